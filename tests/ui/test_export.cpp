// Saving the views: PNG files read back pixel for pixel, the structure of the SVG against
// the recorded drawing, both views side by side, failures that leave nothing behind, and
// the proposed file names.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <cerrno>
#include <csignal>
#include <functional>
#include <iostream>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "export.h"
#include "exportjob.h"
#include "imagecanvas.h"
#include "recordingcanvas.h"
#include "svgtextcanvas.h"
#include "viewsettings.h"
#include "wview.h"
#include "zview.h"

// Readable failures.
void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

// The lead of each message that a failed save or export has to give. ExpectFailure also wants text
// after it, so the bare prefix does not count as a reason.
const QString FailurePrefix = QStringLiteral("Das Bild konnte nicht gespeichert werden: ");

ViewSettings Settings(Figure shape, const std::string& formula = "Z") {
    ViewSettings s;
    s.Shape = shape;
    s.Formula = formula;
    return s;
}

// The Z view drawn straight onto an image of the size in the settings. At scale 1 the export has
// to match it exactly, so it serves as the reference and as the input of ExportImage.
QImage ZImage(const ViewSettings& s) {
    QImage image = NewViewImage(s.Width, s.Height);
    ImageCanvas canvas(image);
    PB12Paintwmf(canvas, s);
    return image;
}

QImage WImage(const ViewSettings& s) {
    QImage image = NewViewImage(s.Width, s.Height);
    ImageCanvas canvas(image);
    PB13Paintwmf(canvas, s);
    return image;
}

// A file that cannot be opened reads as empty, just like an empty file. The checks compare with
// content that is not empty, so a vanished file still makes them fail.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Truncates a file that is already there. The tests use it both to lay down the old content and to
// find out whether a folder takes new files, so failing to open is an answer here and not an
// error.
bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Hidden and system entries are listed too, so that a temporary file left over from a save shows
// up, even with a dot in front of its name.
QStringList Entries(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// --- PNG -------------------------------------------------------------------------------

TEST(ExportPng, ViewImagesReadBackPixelForPixel) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const ViewSettings s = Settings(Figure::Figur3);
    const QImage z = ZImage(s);
    const QImage w = WImage(s);
    for (const QImage& image : {z, w, ExportImage(ExportPart::Both, 1, s, z, w, false)}) {
        const QString path = dir.filePath(QStringLiteral("view.png"));  // each one replaces the last
        QString error;
        ASSERT_TRUE(SavePng(path, image, &error)) << error.toStdString();
        EXPECT_TRUE(error.isEmpty());
        const QImage back(path);
        ASSERT_FALSE(back.isNull());
        // The PNG reader picks the pixel format itself, and QImage's == takes images of different
        // formats as unequal. The conversion leaves the pixels as the only thing that can differ.
        EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), image);
    }
    // Three saves to one path leave one entry: each replaced the file before it, and none left a
    // temporary file beside it.
    EXPECT_EQ(Entries(dir.path()), QStringList{QStringLiteral("view.png")});
}

// --- both views side by side -----------------------------------------------------------

TEST(ExportSideBySide, EachViewAtItsPlaceOnWhite) {
    const ViewSettings s = Settings(Figure::Kreis, "SIN(Z)");
    const QImage z = ZImage(s);
    const QImage w = WImage(s);
    const QImage both = ExportImage(ExportPart::Both, 1, s, z, w, false);
    // A frame of one pixel and a gap of two: 1 + 502 + 2 + 502 + 1 = 1008 wide and 1 + 622 + 1 =
    // 624 high. The W view therefore starts in column 1 + 502 + 2 = 505.
    ASSERT_EQ(both.size(), QSize(1008, 624));
    const ExportLayout layout = LayoutOf(ExportPart::Both, 502, 622, 502, 622);
    EXPECT_EQ(QPoint(layout.W.X, layout.W.Y), QPoint(505, 1));
    EXPECT_EQ(both.copy(1, 1, 502, 622), z);
    EXPECT_EQ(both.copy(505, 1, 502, 622), w);
    // The frame around the views and the gap between them stay white.
    for (const QRect& strip : {QRect(0, 0, 1008, 1), QRect(0, 623, 1008, 1), QRect(0, 0, 1, 624),
                               QRect(503, 0, 2, 624), QRect(1007, 0, 1, 624)}) {
        // QRect's right() and bottom() are the last column and row inside it, hence <=. The strip
        // (503, 0, 2, 624) covers columns 503 and 504. ASSERT stops at the first wrong pixel
        // instead of reporting hundreds.
        for (int y = strip.top(); y <= strip.bottom(); ++y)
            for (int x = strip.left(); x <= strip.right(); ++x) ASSERT_EQ(both.pixel(x, y), 0xFFFFFFFFu) << x << "," << y;
    }
    // A single view comes without frame or gap: the picture is the view's image itself.
    EXPECT_EQ(ExportImage(ExportPart::ZView, 1, s, z, w, false), z);
    EXPECT_EQ(ExportImage(ExportPart::WView, 1, s, z, w, false), w);
}

TEST(ExportSideBySide, ViewsOfDifferentSizes) {
    QImage z = NewViewImage(100, 50);
    z.fill(Qt::red);
    QImage w = NewViewImage(80, 70);
    w.fill(Qt::blue);
    const QImage both = ExportImage(ExportPart::Both, 1, ViewSettings(), z, w, false);
    // The size follows the two images and not the settings, which are left at their defaults: 1 +
    // 100 + 2 + 80 + 1 = 184 wide, and the taller view decides the height, 70 + 2 = 72.
    ASSERT_EQ(both.size(), QSize(184, 72));
    EXPECT_EQ(both.copy(1, 1, 100, 50), z);
    EXPECT_EQ(both.copy(103, 1, 80, 70), w);
    // The Z view covers rows 1 to 50, so row 60 in its columns is background.
    EXPECT_EQ(both.pixel(50, 60), 0xFFFFFFFFu);  // below the shorter view
    const ExportLayout layout = LayoutOf(ExportPart::Both, 100, 50, 80, 70);
    EXPECT_EQ(QSize(layout.Width, layout.Height), both.size());
}

// --- SVG -------------------------------------------------------------------------------

// A piece of lines: a MoveTo and the LineTo calls right after it, with their pen.
struct Piece {
    std::vector<QPoint> Points;
    Rgb Pen = ClBlack;
    // Pieces are equal when points, their order and the pen all agree, which lets the tests
    // compare whole lists with ==.
    friend bool operator==(const Piece&, const Piece&) = default;
};

// Rebuilds from the flat list of calls what the SVG should hold as polylines. A call other than
// LineTo ends the piece, and only a MoveTo opens the next one. So MoveTo (1, 1), LineTo (5, 1),
// SetPenColor, LineTo (9, 9) gives the single piece (1, 1), (5, 1); the last line belongs to no
// piece, because no MoveTo comes before it.
std::vector<Piece> PiecesOf(const RecordingCanvas& recording) {
    std::vector<Piece> pieces;
    Piece current;
    bool open = false;
    auto close = [&] {
        // A MoveTo without a LineTo leaves one point, which draws nothing and must not count as a
        // piece. Clearing current afterwards keeps its points out of the next one.
        if (open && current.Points.size() >= 2) pieces.push_back(current);
        open = false;
        current = {};
    };
    for (const CanvasCall& call : recording.Calls) {
        if (call.Op == CanvasOp::LineTo && open) {
            current.Points.emplace_back(call.Args[0], call.Args[1]);
            // The pen is taken from the LineTo and not from the MoveTo, since the line is what
            // gets painted. It cannot change within a piece, as a SetPenColor in between would
            // have closed it.
            current.Pen = call.PenColor;
            continue;
        }
        close();
        if (call.Op == CanvasOp::MoveTo) {
            open = true;
            current.Points.emplace_back(call.Args[0], call.Args[1]);
        }
    }
    // The last piece has no call after it to close it.
    close();
    return pieces;
}

std::vector<std::string> TextsOf(const RecordingCanvas& recording) {
    std::vector<std::string> texts;
    for (const CanvasCall& call : recording.Of(CanvasOp::TextOut)) texts.push_back(call.Text);
    return texts;
}

// The parts of an SVG picture the tests look at.
struct SvgGroup {
    QString Id, Transform, ClipPath;
    std::vector<Piece> Polylines;  // the pen: the stroke in force
    std::vector<std::string> Texts;
};

struct ParsedSvg {
    bool Ok = false;
    QString Width, Height, ViewBox, Title;
    std::vector<QSize> Clips;
    std::vector<SvgGroup> Groups;  // the groups right inside the root
};

// Skips the leading # and reads the rest as hexadecimal, so #FF0000 becomes 0xFF0000. Text that is
// no number gives 0.
Rgb ParseColor(const QString& text) { return text.mid(1).toUInt(nullptr, 16); }

// Reads a list such as "1,1 5,1" into (1, 1), (5, 1). The canvas draws on whole pixels, so a
// fraction is reported before the cast would cut it off. The checks do not stop the loop: a bad
// pair still adds a point, and value() gives an empty string where a part is missing.
std::vector<QPoint> ParsePoints(const QString& text) {
    std::vector<QPoint> points;
    for (const QString& pair : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList xy = pair.split(QLatin1Char(','));
        bool okX = false, okY = false;
        const double x = xy.value(0).toDouble(&okX);
        const double y = xy.value(1).toDouble(&okY);
        EXPECT_TRUE(okX && okY && xy.size() == 2) << pair.toStdString();
        EXPECT_EQ(x, std::round(x));
        EXPECT_EQ(y, std::round(y));
        points.emplace_back(static_cast<int>(x), static_cast<int>(y));
    }
    return points;
}

// Walks the document once, keeping depth and strokes in step: each start element adds one to both,
// each end element takes one away. Branches that read past their own end element must do that step
// by hand, or all later depths would be off by one. Polylines and texts go to the latest group
// directly inside the root, however deeply they are nested in it.
ParsedSvg ParseSvg(const QByteArray& document) {
    ParsedSvg svg;
    QXmlStreamReader reader(document);
    std::vector<QString> strokes;  // the stroke in force at each open element
    int depth = 0;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::EndElement) {
            --depth;
            strokes.pop_back();
            continue;
        }
        if (token != QXmlStreamReader::StartElement) continue;
        ++depth;
        const QXmlStreamAttributes a = reader.attributes();
        // An element without its own stroke inherits that of its parent, as in SVG. The stack
        // holds the effective value, so a polyline finds its pen at the top without searching
        // outwards.
        strokes.push_back(a.hasAttribute(QLatin1String("stroke")) ? a.value(QLatin1String("stroke")).toString()
                                                    : (strokes.empty() ? QString() : strokes.back()));
        const auto name = reader.name();
        if (depth == 1) {
            svg.Width = a.value(QLatin1String("width")).toString();
            svg.Height = a.value(QLatin1String("height")).toString();
            svg.ViewBox = a.value(QLatin1String("viewBox")).toString();
        } else if (depth == 2 && name == u"title") {
            // readElementText also consumes the closing tag, so the loop never sees that end
            // element and the two counters are set back here.
            svg.Title = reader.readElementText();
            --depth;
            strokes.pop_back();
        } else if (name == u"clipPath") {
            reader.readNextStartElement();  // its rect
            svg.Clips.emplace_back(reader.attributes().value(QLatin1String("width")).toInt(),
                                   reader.attributes().value(QLatin1String("height")).toInt());
            // The first skip reads to the end of the rect, the second to the end of the clipPath
            // around it. Only one level is taken back below, because the rect never went through
            // the start of the loop.
            reader.skipCurrentElement();
            reader.skipCurrentElement();
            --depth;
            strokes.pop_back();
        } else if (depth == 2 && name == u"g") {
            svg.Groups.push_back({a.value(QLatin1String("id")).toString(), a.value(QLatin1String("transform")).toString(),
                                  a.value(QLatin1String("clip-path")).toString(), {}, {}});
        } else if (name == u"polyline") {
            // EXPECT reports but does not return, so the group list is tested again before back()
            // is called on it.
            EXPECT_FALSE(svg.Groups.empty());
            if (!svg.Groups.empty())
                svg.Groups.back().Polylines.push_back(
                    {ParsePoints(a.value(QLatin1String("points")).toString()), ParseColor(strokes.back())});
        } else if (name == u"text") {
            const std::string text = reader.readElementText().toStdString();
            if (!svg.Groups.empty()) svg.Groups.back().Texts.push_back(text);
            --depth;
            strokes.pop_back();
        }
    }
    // atEnd() is also true after a parse error, so the loop ends the same way for a broken
    // document and a complete one. Only hasError() tells them apart.
    svg.Ok = !reader.hasError();
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return svg;
}

struct SvgCase {
    const char* Name;
    bool WView;
    Figure Shape;
};

class ExportSvgView : public testing::TestWithParam<SvgCase> {};

// One polyline per piece of lines, with the piece's points and pen, in drawing order; the
// texts as drawn; the document as big as the view.
TEST_P(ExportSvgView, OnePolylinePerPieceAsRecorded) {
    const SvgCase c = GetParam();
    const ViewSettings s = Settings(c.Shape);
    const PhaseView view = c.WView ? PhaseView::W : PhaseView::Z;
    RecordingCanvas recording;
    // The expected drawing comes from the same settings through a recording canvas, so the test
    // holds no coordinates of its own and follows changes to the drawing.
    DrawExportView(recording, view, s, {});
    const std::vector<Piece> pieces = PiecesOf(recording);
    // Two empty lists would be equal, and the comparison below would pass without a single line
    // drawn.
    ASSERT_FALSE(pieces.empty());

    const ExportPart part = c.WView ? ExportPart::WView : ExportPart::ZView;
    const QByteArray document = QByteArray::fromStdString(ExportSvg(part, s, {}, {}));
    const ParsedSvg svg = ParseSvg(document);
    ASSERT_TRUE(svg.Ok);
    EXPECT_EQ(svg.Width, QStringLiteral("502"));
    EXPECT_EQ(svg.Height, QStringLiteral("622"));
    EXPECT_EQ(svg.ViewBox, QStringLiteral("0 0 502 622"));
    EXPECT_EQ(svg.Title, QStringLiteral("F(Z) = Z"));
    ASSERT_EQ(svg.Groups.size(), 1u);
    EXPECT_EQ(svg.Groups[0].Id, c.WView ? QStringLiteral("w-ebene") : QStringLiteral("z-ebene"));
    EXPECT_EQ(svg.Groups[0].Transform, QStringLiteral("translate(0,0)"));
    EXPECT_EQ(svg.Groups[0].Polylines.size(), pieces.size());
    EXPECT_EQ(svg.Groups[0].Polylines, pieces);
    EXPECT_EQ(svg.Groups[0].Texts, TextsOf(recording));
    // Counted in the raw bytes as well, independently of what ParseSvg sorted into groups.
    EXPECT_EQ(document.count("<polyline"), static_cast<qsizetype>(pieces.size()));
}

INSTANTIATE_TEST_SUITE_P(Views, ExportSvgView,
                         testing::Values(SvgCase{"WKreis", true, Figure::Kreis},
                                         SvgCase{"WFigur3", true, Figure::Figur3},
                                         SvgCase{"ZKreis", false, Figure::Kreis},
                                         SvgCase{"ZFigur3", false, Figure::Figur3}),
                         [](const testing::TestParamInfo<SvgCase>& info) { return std::string(info.param.Name); });

// Both views: each in its group at its place, clipped to its own area, with its pieces.
TEST(ExportSvg, BothViewsSideBySideEachClippedToItsArea) {
    const ViewSettings s = Settings(Figure::Figur3, "1/Z");
    RecordingCanvas z, w;
    DrawExportView(z, PhaseView::Z, s, {});
    DrawExportView(w, PhaseView::W, s, {});
    const QSize size(s.Width, s.Height);
    const ParsedSvg svg = ParseSvg(QByteArray::fromStdString(ExportSvg(ExportPart::Both, s, {}, {})));
    ASSERT_TRUE(svg.Ok);
    EXPECT_EQ(svg.Width, QStringLiteral("1008"));
    EXPECT_EQ(svg.Height, QStringLiteral("624"));
    EXPECT_EQ(svg.Title, QStringLiteral("F(Z) = 1/Z"));
    EXPECT_EQ(svg.Clips, (std::vector<QSize>{size, size}));
    ASSERT_EQ(svg.Groups.size(), 2u);
    EXPECT_EQ(svg.Groups[0].Transform, QStringLiteral("translate(1,1)"));
    EXPECT_EQ(svg.Groups[1].Transform, QStringLiteral("translate(505,1)"));
    EXPECT_EQ(svg.Groups[0].ClipPath, QStringLiteral("url(#clip1)"));
    EXPECT_EQ(svg.Groups[1].ClipPath, QStringLiteral("url(#clip2)"));
    // The offset stands only in the group's transform. The points inside keep the view's own
    // coordinates and can be compared with the recording unchanged.
    EXPECT_EQ(svg.Groups[0].Polylines, PiecesOf(z));
    EXPECT_EQ(svg.Groups[1].Polylines, PiecesOf(w));
}

// The elements of a drawing on the SVG canvas as a document of their own.
QByteArray SvgOf(const std::function<void(Canvas&)>& draw) {
    SvgTextCanvas canvas;
    draw(canvas);
    return QByteArray::fromStdString("<svg xmlns=\"http://www.w3.org/2000/svg\" "
                                     "xmlns:xlink=\"http://www.w3.org/1999/xlink\">\n" +
                                     canvas.Elements() + "</svg>\n");
}

// Polylines end at every state change and MoveTo; a MoveTo alone draws nothing.
TEST(ExportSvg, PolylinesBreakAtStateChanges) {
    const ParsedSvg svg = ParseSvg(SvgOf([](Canvas& canvas) {
        canvas.SetPenColor(ClRed);
        canvas.MoveTo(1, 1);
        canvas.LineTo(5, 1);
        canvas.LineTo(5, 5);
        canvas.SetPenColor(ClBlue);
        canvas.LineTo(9, 9);  // goes on from (5, 5) with the new pen
        canvas.MoveTo(20, 20);
        canvas.MoveTo(30, 30);
        canvas.LineTo(30, 40);
        canvas.Ellipse(0, 0, 10, 10);
        canvas.LineTo(40, 40);
    }));
    ASSERT_EQ(svg.Groups.size(), 1u);
    // The colour change splits the first run at (5, 5), and both pieces hold that point, so the
    // line has no gap. MoveTo (20, 20) leaves nothing behind. The ellipse ends a polyline but does
    // not move the pen position: the last piece starts at (30, 40), where the line before it
    // stopped.
    const std::vector<Piece> expected = {{{{1, 1}, {5, 1}, {5, 5}}, ClRed},
                                         {{{5, 5}, {9, 9}}, ClBlue},
                                         {{{30, 30}, {30, 40}}, ClBlue},
                                         {{{30, 40}, {40, 40}}, ClBlue}};
    EXPECT_EQ(svg.Groups[0].Polylines, expected);
}

// A raster is an <image> with a PNG data URL holding its pixels, at its place, beneath
// what is drawn after it.
TEST(ExportSvg, RasterIsAnEmbeddedPngBeneathTheLines) {
    const std::vector<Rgb> pixels = {0x102030, 0x405060, 0x708090, 0xA0B0C0, 0xD0E0F0, 0x0A0B0C};
    const QByteArray document = SvgOf([&](Canvas& canvas) {
        canvas.DrawRaster(4, 7, 3, 2, pixels);
        canvas.MoveTo(1, 1);
        canvas.LineTo(5, 1);
    });
    const qsizetype image = document.indexOf("<image");
    ASSERT_GE(image, 0) << document.toStdString();
    // SVG paints in document order, so what stands earlier lies beneath.
    EXPECT_LT(image, document.indexOf("<polyline"));
    const QByteArray prefix = "data:image/png;base64,";
    const qsizetype data = document.indexOf(prefix, image);
    ASSERT_GE(data, 0);
    const qsizetype end = document.indexOf('"', data);
    // The Base64 text runs from the end of the prefix to the closing quote of the attribute, which
    // gives the length end - data - prefix.size().
    const QImage png = QImage::fromData(QByteArray::fromBase64(document.mid(data + prefix.size(), end - data - prefix.size())), "PNG");
    ASSERT_EQ(png.size(), QSize(3, 2));
    for (int y = 0; y < 2; ++y) {
        // pixel() carries the alpha in its top byte and the raster's values do not, so it is
        // masked off. Rows follow one another in the list: pixel (1, 1) is entry 1 * 3 + 1 = 4.
        for (int x = 0; x < 3; ++x) EXPECT_EQ(png.pixel(x, y) & 0xFFFFFFu, pixels[y * 3 + x]) << x << "," << y;
    }
    // Its corner is the pixel's corner: the group's half-pixel shift taken back.
    QXmlStreamReader reader(document);
    // The condition does all the work. It stops on the image element, or at the end of the
    // document, where the assertion below fails.
    while (!reader.atEnd() && !(reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"image")) {
    }
    ASSERT_TRUE(reader.isStartElement());
    // The raster was put at (4, 7). Lines run through pixel centres, so the group is shifted by
    // half a pixel; an image is placed by its corner and needs 4 - 0.5 = 3.5 and 7 - 0.5 = 6.5.
    EXPECT_EQ(reader.attributes().value(QLatin1String("x")).toDouble(), 3.5);
    EXPECT_EQ(reader.attributes().value(QLatin1String("y")).toDouble(), 6.5);
    EXPECT_EQ(reader.attributes().value(QLatin1String("width")).toDouble(), 3);
    EXPECT_EQ(reader.attributes().value(QLatin1String("height")).toDouble(), 2);
}

// A drawing that fails part way (here the formula's samples) comes back as a message, and
// no file is written.
TEST(ExportSvg, FailingDrawingWritesNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ExportRequest request;
    request.Path = dir.filePath(QStringLiteral("w.svg"));
    request.Part = ExportPart::WView;
    request.Format = ExportFormat::Svg;
    request.Settings = Settings(Figure::Kreis, "SIN(Z)");
    int paces = 0;
    QString error;
    // The callback runs while the view is being drawn. Throwing at its third call puts the failure
    // in the middle of the work, and RunExport has to turn the exception into its return value and
    // message.
    EXPECT_FALSE(RunExport(request, [&paces] {
        if (++paces == 3) throw std::runtime_error("failure");
    }, &error));
    // Shows that the export got as far as the throw. A run that failed earlier for some other
    // reason would pass the remaining checks.
    EXPECT_GE(paces, 3);
    EXPECT_TRUE(error.startsWith(FailurePrefix)) << error.toStdString();
    EXPECT_TRUE(Entries(dir.path()).isEmpty());
}

// --- failures --------------------------------------------------------------------------

void ExpectFailure(bool saved, const QString& error) {
    EXPECT_FALSE(saved);
    EXPECT_TRUE(error.startsWith(FailurePrefix)) << error.toStdString();
    EXPECT_GT(error.size(), FailurePrefix.size());
}

// Each test gets a new fixture and with it an empty folder, which QTemporaryDir removes at the
// end. If the assertion in SetUp fails, the test body does not run.
class ExportFailure : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        image_ = ZImage(Settings(Figure::Kreis));
    }
    QTemporaryDir dir_;
    QImage image_;
    // No valid PNG or SVG, so any replacement, even a partial one, differs from it.
    const QByteArray old_ = "old content";
};

TEST_F(ExportFailure, MissingFolderOrFolderAsFile) {
    for (const QString& path : {dir_.filePath(QStringLiteral("nope/view.png")), dir_.path(), QString()}) {
        QString error;
        ExpectFailure(SavePng(path, image_, &error), error);
        // Cleared so that the second check cannot pass on the message of the first call.
        error.clear();
        ExpectFailure(WriteFileSafely(path, "<svg/>", &error), error);
    }
    EXPECT_TRUE(Entries(dir_.path()).isEmpty());
}

// Where no file can be made, nothing is written and an existing file stays as it was.
TEST_F(ExportFailure, ReadOnlyFolder) {
    const QString existing = dir_.filePath(QStringLiteral("view.png"));
    ASSERT_TRUE(WriteAll(existing, old_));
    ASSERT_TRUE(QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::ExeOwner));
    // Asks the system by trying instead of comparing user ids. If the probe succeeds, the
    // permissions have no effect here, so they are put back and /proc takes the folder's place.
    const bool writable = WriteAll(dir_.filePath(QStringLiteral("probe")), "x");
    if (writable) {
        QFile::remove(dir_.filePath(QStringLiteral("probe")));
        QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Folder permissions do not bind root; nobody creates files in /proc.
        if (!QFileInfo(QStringLiteral("/proc")).isDir()) GTEST_SKIP() << "no folder that takes no files";
        QString error;
        ExpectFailure(SavePng(QStringLiteral("/proc/view.png"), image_, &error), error);
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/proc/view.png")));
        return;
    }
    QString error;
    ExpectFailure(SavePng(dir_.filePath(QStringLiteral("new.png")), image_, &error), error);
    error.clear();
    // The old file itself is still writable; only its folder is locked. The save has to fail all
    // the same and must not fall back to overwriting the file in place.
    ExpectFailure(SavePng(existing, image_, &error), error);
    // Restored before the last checks, as the temporary folder cannot be emptied without write
    // permission.
    QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(ReadAll(existing), old_);
    EXPECT_EQ(Entries(dir_.path()), QStringList{QStringLiteral("view.png")});
}

// A write that fails part way (here: the file size limit of the process) leaves the
// existing file as it was and no temporary file behind.
TEST_F(ExportFailure, WriteFailingPartWayKeepsExistingFile) {
    const QString existing = dir_.filePath(QStringLiteral("view.png"));
    ASSERT_TRUE(WriteAll(existing, old_));
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
    // write fail with EFBIG, and the code under test sees an ordinary error.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    // Only the soft limit is lowered. An ordinary process may raise that again up to the hard
    // limit, but could not restore a lowered hard limit.
    limited.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    QString pngError, svgError;
    const bool png = SavePng(existing, image_, &pngError);
    ExportRequest request;
    request.Path = existing;
    request.Part = ExportPart::ZView;
    request.Format = ExportFormat::Svg;
    request.Settings = Settings(Figure::Kreis);
    // The format comes from the request and not from the file's ending, so the SVG export can aim
    // at the same .png file. The empty callback means that nothing is called during the drawing.
    const bool svg = RunExport(request, {}, &svgError);
    // The limit holds for the whole process, including test output redirected to a file. So both
    // results are only stored above and checked once limit and signal handler are back.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    ExpectFailure(png, pngError);
    ExpectFailure(svg, svgError);
    EXPECT_EQ(ReadAll(existing), old_);
    EXPECT_EQ(Entries(dir_.path()), QStringList{QStringLiteral("view.png")});
}

TEST_F(ExportFailure, EmptyImageKeepsExistingFile) {
    const QString existing = dir_.filePath(QStringLiteral("view.png"));
    ASSERT_TRUE(WriteAll(existing, old_));
    QString error;
    ExpectFailure(SavePng(existing, QImage(), &error), error);
    EXPECT_EQ(ReadAll(existing), old_);
}

// A device cannot be replaced: it is written directly, and a device that takes nothing
// is a failure.
TEST_F(ExportFailure, Devices) {
    namespace fs = std::filesystem;
    // Without this check a missing /dev/null could be created as an ordinary file, and the test
    // would say nothing about devices.
    if (!fs::is_character_file("/dev/full") || !fs::is_character_file("/dev/null"))
        GTEST_SKIP() << "no /dev/full or /dev/null";
    QString error;
    ExpectFailure(SavePng(QStringLiteral("/dev/full"), image_, &error), error);
    // Still a device: a save that renames a finished temporary file over its target would have put
    // a regular file here, given the rights to do so.
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    error.clear();
    EXPECT_TRUE(SavePng(QStringLiteral("/dev/null"), image_, &error)) << error.toStdString();
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    // Through a link as well.
    const QString link = dir_.filePath(QStringLiteral("full.png"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), link));
    error.clear();
    ExpectFailure(SavePng(link, image_, &error), error);
    // The link has to survive too. Replacing it by a new file would succeed, although the device
    // behind it takes nothing.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

// Each reason a file cannot be written is named in German, a full disk as such; the
// system's English reason never shows. Rows that this machine cannot bring about are
// skipped: folder permissions do not bind root, and a read-only file system is taken
// from ABB_TEST_READONLY_DIR (a folder on one) when set.
TEST_F(ExportFailure, ReasonsAreNamedInGerman) {
    namespace fs = std::filesystem;
    struct Row {
        const char* Case;
        // Called only when the row's turn comes, so the locked folder is made just before it is
        // needed.
        std::function<QString()> Path;  // empty: the row cannot be shown here
        const char* Reason;
    };
    const QString locked = dir_.filePath(QStringLiteral("locked"));
    const QByteArray readOnly = qgetenv("ABB_TEST_READONLY_DIR");
    const std::vector<Row> rows = {
        {"full disk",
         [] { return fs::is_character_file("/dev/full") ? QStringLiteral("/dev/full") : QString(); },
         "der Datenträger ist voll"},
        {"folder missing", [this] { return dir_.filePath(QStringLiteral("nope/view.png")); }, "gibt es nicht"},
        {"no permission",
         [&] {
             if (geteuid() == 0 || !QDir().mkdir(locked)) return QString();
             QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
             return locked + QStringLiteral("/view.png");
         },
         "keine Berechtigung zum Schreiben"},
        {"read-only file system",
         [&] { return readOnly.isEmpty() ? QString() : QFile::decodeName(readOnly) + QStringLiteral("/view.png"); },
         "das Dateisystem ist schreibgeschützt"},
    };
    for (const Row& row : rows) {
        const QString path = row.Path();
        if (path.isEmpty()) {
            std::cout << "[  SKIPPED ] " << row.Case << ": not possible here\n";
            continue;
        }
        QString error;
        ExpectFailure(SavePng(path, image_, &error), error);
        EXPECT_TRUE(error.contains(QString::fromUtf8(row.Reason))) << row.Case << ": " << error.toStdString();
        // FileErrorText puts the error number in brackets when it has no phrase of its own, as for
        // EIO below. No bracket means that the reason was recognised.
        EXPECT_FALSE(error.contains(QStringLiteral("("))) << row.Case << ": " << error.toStdString();
    }
    // Makes the folder removable again for the cleanup. If the row was skipped there is no such
    // folder, and the call merely returns false.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // A file that grows beyond the process's size limit: the system's reason, in German.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    QString error;
    const bool saved_ = SavePng(dir_.filePath(QStringLiteral("big.png")), image_, &error);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    ExpectFailure(saved_, error);
    EXPECT_TRUE(error.contains(QStringLiteral("die Datei wird zu groß"))) << error.toStdString();
}

// The phrases of the error numbers that no test above can bring about everywhere.
TEST(FileErrorText, NamesTheSystemsReasons) {
    const std::pair<int, const char*> rows[] = {
        {ENOSPC, "der Datenträger ist voll"},
        {EDQUOT, "der Datenträger ist voll"},
        {EROFS, "das Dateisystem ist schreibgeschützt"},
        {EACCES, "keine Berechtigung zum Schreiben"},
        {EPERM, "keine Berechtigung zum Schreiben"},
        {ENOENT, "den Ordner gibt es nicht"},
        {EFBIG, "die Datei wird zu groß"},
        {EIO, "Ein-/Ausgabefehler (Fehlernummer 5)"},
        {0, "nicht alles ließ sich schreiben"},
    };
    // Calls the function directly, without a file. Several numbers share a phrase, such as an
    // exceeded quota and a full disk, and 0 stands for a short write for which the system gave no
    // error.
    for (const auto& [number, text] : rows) EXPECT_EQ(FileErrorText(number), QString::fromUtf8(text)) << number;
}

// --- file names ------------------------------------------------------------------------

struct NameCase {
    const char* Name;
    std::string Formula;
    Figure Shape;
    ExportFormat Format;
    QString Expected;
};

class ExportFileName : public testing::TestWithParam<NameCase> {};

TEST_P(ExportFileName, SafeAndRecognisable) {
    const NameCase& c = GetParam();
    EXPECT_EQ(ProposedFileName(c.Formula, c.Shape, c.Format), c.Expected);
}

// Each unsuitable character becomes one underscore, so the tab, line feed, two control bytes and
// \xE4 in "Control" give five, and a sixth joins the figure's name. Blanks at the ends go, those
// inside become underscores. The bytes are Latin-1: \xB7 turns into a dot and \xC9 into E, but a
// dot in first place is replaced, as it would hide the file. Long formulas are cut to 60
// characters, and an empty one gives "Abbildung".
INSTANTIATE_TEST_SUITE_P(
    Names, ExportFileName,
    testing::Values(
        NameCase{"Plain", "SIN(Z)", Figure::Kreis, ExportFormat::Png, "SIN(Z)_Kreis.png"},
        NameCase{"Svg", "Z^2", Figure::Figur3, ExportFormat::Svg, "Z^2_Figur3.svg"},
        NameCase{"Slashes", "1/Z\\2", Figure::Quadrat, ExportFormat::Png, "1_Z_2_Quadrat.png"},
        NameCase{"Unsafe", "a:b*c?d\"e<f>g|h", Figure::Figur, ExportFormat::Png, "a_b_c_d_e_f_g_h_Figur.png"},
        NameCase{"Blanks", "  SIN (Z) + 1 ", Figure::Halbkreis, ExportFormat::Png, "SIN_(Z)_+_1_Halbkreis.png"},
        NameCase{"DotAndE", "2\xB7Z+\xC9", Figure::Figur2, ExportFormat::Png, "2.Z+E_Figur2.png"},
        NameCase{"LeadingDot", "\xB7Z", Figure::Kreis, ExportFormat::Png, "_Z_Kreis.png"},
        NameCase{"Control", std::string("Z\t1\n\x01\x7F\xE4", 7), Figure::Kreis, ExportFormat::Png,
                 "Z_1_____Kreis.png"},
        NameCase{"Long", std::string(32767, 'Z'), Figure::Kreis, ExportFormat::Png,
                 QString(60, QLatin1Char('Z')) + "_Kreis.png"},
        NameCase{"Empty", "", Figure::Kreis, ExportFormat::Png, "Abbildung_Kreis.png"},
        NameCase{"OnlyBlanks", "   ", Figure::Kreis, ExportFormat::Svg, "Abbildung_Kreis.svg"}),
    [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.Name); });

// --- clipboard -------------------------------------------------------------------------

TEST(ExportClipboard, HoldsTheImage) {
    const QImage image = ZImage(Settings(Figure::Kreis));
    CopyToClipboard(image);
    const QImage back = QGuiApplication::clipboard()->image();
    // A null image is how a platform without a working clipboard shows itself, so this skips
    // rather than fails.
    if (back.isNull()) GTEST_SKIP() << "this platform keeps no clipboard";
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), image);
}

}  // namespace

int main(int argc, char** argv) {
    // Must exist before any test runs, because drawing text and the clipboard need it. Qt first
    // takes its own options out of argc and argv, then GoogleTest reads the rest.
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
