// The choices of a saved picture: the typed suffix that picks the format, a PNG drawn
// anew at 2 and 4 times the pixels, and the message band and the readout in PNG and SVG.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "export.h"
#include "exportjob.h"
#include "imagecanvas.h"
#include "phaseimage.h"
#include "wview.h"
#include "zview.h"

namespace {

// --- the typed suffix ------------------------------------------------------------------

struct SuffixCase {
    const char* Typed;
    ExportFormat Filter;
    const char* Path;  // empty: refused
    ExportFormat Format;
};

TEST(ExportSuffix, TheTypedSuffixChoosesTheFormat) {
    const ExportFormat Png = ExportFormat::Png, Svg = ExportFormat::Svg;
    const SuffixCase cases[] = {
        {"/d/bild.svg", Png, "/d/bild.svg", Svg},      // not "bild.svg.png"
        {"/d/bild.PNG", Svg, "/d/bild.PNG", Png},
        {"/d/bild.svg.png", Svg, "/d/bild.svg.png", Png},
        {"/d/bild", Png, "/d/bild.png", Png},          // no suffix: the filter's
        {"/d/bild", Svg, "/d/bild.svg", Svg},
        {"/d/bild.", Svg, "/d/bild.svg", Svg},
        {"/d/Z.Z_Kreis", Png, "/d/Z.Z_Kreis.png", Png},  // a dot of the formula, not a suffix
        {"/d/Z.5", Svg, "/d/Z.5.svg", Svg},
        {"/d/x.svg/bild", Png, "/d/x.svg/bild.png", Png},  // a folder's dot is no suffix
        {"/d/.svg", Png, "/d/.svg", Svg},
        {"/d/bild.jpg", Png, "", Png},                 // another picture type: refused
        {"/d/bild.JPEG", Svg, "", Svg},
        {"/d/bild.pdf", Png, "", Png},
    };
    for (const SuffixCase& c : cases) {
        const ExportTarget target = ChooseExportTarget(QString::fromLatin1(c.Typed), c.Filter);
        EXPECT_EQ(target.Path, QString::fromLatin1(c.Path)) << c.Typed;
        EXPECT_EQ(target.Refusal.isEmpty(), *c.Path != '\0') << c.Typed;
        if (*c.Path) {
            EXPECT_EQ(target.Format, c.Format) << c.Typed;
        }
    }
    const QString refusal = ChooseExportTarget(QStringLiteral("bild.jpg"), ExportFormat::Png).Refusal;
    for (const char* part : {".jpg", "PNG", "SVG"}) EXPECT_TRUE(refusal.contains(QString::fromLatin1(part))) << part;
}

// --- PNG at 2 and 4 times the pixels ---------------------------------------------------

ViewSettings Settings(const std::string& formula = "SIN(Z)") {
    ViewSettings s;
    s.Formula = formula;
    s.ShowRays = true;
    s.PointX = 40;
    s.PointY = -30;
    return s;
}

// A request as the window makes it: the pictures on screen at the settings.
ExportRequest Request(const QString& path, ExportPart part, const ViewSettings& s) {
    ExportRequest r;
    r.Path = path;
    r.Part = part;
    r.Settings = s;
    r.Z = NewViewImage(s.Width, s.Height);
    r.W = NewViewImage(s.Width, s.Height);
    {
        ImageCanvas z(r.Z, s.LineWidth, s.PixelRatio);
        PB12Paintwmf(z, s);
        ImageCanvas w(r.W, s.LineWidth, s.PixelRatio);
        PB13Paintwmf(w, s);
    }
    return r;
}

// Both views side by side on white as the window has always saved them: each at the
// corner of its panel, whose bevel of `bevel` pixels is not drawn.
QImage SideBySide(const QImage& z, const QImage& w, int bevel = 1) {
    QImage image(z.width() + w.width() + 4 * bevel, std::max(z.height(), w.height()) + 2 * bevel, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(bevel, bevel, z);
    painter.drawImage(z.width() + 3 * bevel, bevel, w);
    return image;
}
const QPoint ZOrigin(1, 1), WOrigin(505, 1);

QImage Saved(const ExportRequest& request) {
    QString error;
    EXPECT_TRUE(RunExport(request, {}, &error)) << error.toStdString();
    return QImage(request.Path).convertToFormat(QImage::Format_RGB32);
}

QSet<QRgb> Colours(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y) & 0xFFFFFF);
    return colours;
}

class ExportScale : public testing::Test {
protected:
    QString Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir_;
};

TEST_F(ExportScale, ScreenSizeIsTodaysPicture) {
    const ExportRequest r = Request(Path("both.png"), ExportPart::Both, Settings());
    EXPECT_EQ(Saved(r), SideBySide(r.Z, r.W));
}

// Twice and four times the pixels each way, the bevel too; drawn anew, not enlarged:
// the point's disc and the text keep their share of the view, no colour is mixed, and
// the figure stands where the screen's stands, scaled.
TEST_F(ExportScale, DrawnAnewAtTheResolution) {
    const ViewSettings s = Settings();
    ExportRequest both = Request(Path("both.png"), ExportPart::Both, s);
    const QImage screen = SideBySide(both.Z, both.W);
    for (const int scale : {2, 4}) {
        both.Options.Scale = scale;
        const QImage picture = Saved(both);
        ASSERT_EQ(picture.size(), screen.size() * scale) << scale;
        EXPECT_NE(picture, screen.scaled(screen.size() * scale)) << scale;
        EXPECT_TRUE(Colours(screen).contains(Colours(picture))) << scale;
        // A red pixel of the Z view's circle on screen is red near its place at the scale.
        const QPoint origin = ZOrigin;
        int checked = 0;
        for (int x = 0; x < s.Width && checked < 20; x += 7)
            for (int y = 0; y < s.Height && checked < 20; ++y) {
                if ((both.Z.pixel(x, y) & 0xFFFFFF) != ClRed) continue;
                bool near = false;
                for (int dy = -scale; dy <= 2 * scale && !near; ++dy)
                    for (int dx = -scale; dx <= 2 * scale && !near; ++dx)
                        near = (picture.pixel((origin.x() + x) * scale + dx, (origin.y() + y) * scale + dy) & 0xFFFFFF) ==
                               ClRed;
                EXPECT_TRUE(near) << scale << ": " << x << "," << y;
                ++checked;
                break;
            }
        EXPECT_EQ(checked, 20);
    }
    // A view alone is exactly twice its size.
    ExportRequest w = Request(Path("w.png"), ExportPart::WView, s);
    w.Options.Scale = 2;
    EXPECT_EQ(Saved(w).size(), QSize(2 * s.Width, 2 * s.Height));
}

// Drawn anew, a view is what the window's canvas paints at the resolution, its text in
// the window's font, as the views on screen are painted.
TEST_F(ExportScale, DrawnAnewByTheWindowsCanvas) {
    const ViewSettings s = Settings();
    ExportRequest r = Request(Path("w.png"), ExportPart::WView, s);
    r.Options.Scale = 2;
    const ViewSettings twice = ScaledSettings(s, 2);
    QImage expected = NewViewImage(twice.Width, twice.Height);
    {
        ImageCanvas canvas(expected, twice.LineWidth, twice.PixelRatio);
        DrawExportView(canvas, PhaseView::W, twice, {});
    }
    EXPECT_EQ(Saved(r), expected);
}

// Twice the pixels show the same part of both planes, with the point at its value.
TEST_F(ExportScale, ScaledSettingsKeepThePlanesAndThePoint) {
    ViewSettings s = Settings();
    s.Zoom = 0.5;
    s.OffsetX = 12;
    s.OffsetY = -7;
    const ViewSettings twice = ScaledSettings(s, 2);
    EXPECT_EQ(twice.Width, 1004);
    EXPECT_EQ(twice.PixelRatio, 2.0);
    EXPECT_EQ(twice.LineWidth, 2);
    const ExtComplex p = PointOf(s), q = PointOf(twice);
    EXPECT_EQ(p.Re, q.Re);
    EXPECT_EQ(p.Im, q.Im);
    EXPECT_EQ(twice.PointX, 2 * s.PointX);
    EXPECT_EQ(twice.OffsetX, 24);
    EXPECT_EQ(twice.WMapping().Geometry.TenthPixels, 2 * s.WMapping().Geometry.TenthPixels);
    EXPECT_EQ(ScaledSettings(s, 1).Width, s.Width);

    // A zoomed and panned Z view: its panning doubles, the point stays on its value and
    // on the doubled pixel.
    s.ZZoom = 2.5;
    s.ZOffsetX = -30;
    s.ZOffsetY = 11;
    const ViewSettings zoomed = ScaledSettings(s, 2);
    EXPECT_EQ(zoomed.ZZoom, 2.5);
    EXPECT_EQ(zoomed.ZOffsetX, -60);
    EXPECT_EQ(zoomed.ZOffsetY, 22);
    EXPECT_EQ(PointOf(zoomed).Re, PointOf(s).Re);
    EXPECT_EQ(PointOf(zoomed).Im, PointOf(s).Im);
    EXPECT_NEAR(zoomed.PointX, 2 * s.PointX, 1);
    EXPECT_NEAR(zoomed.PointY, 2 * s.PointY, 1);
}

// The Farbbild of a view drawn anew is computed at the new resolution.
TEST_F(ExportScale, TheFarbbildIsComputedAtTheResolution) {
    const ViewSettings s = Settings("Z");
    ExportRequest r = Request(Path("z.png"), ExportPart::ZView, s);
    r.Phase = true;
    r.Options.Scale = 2;
    const QImage picture = Saved(r);
    const ViewSettings twice = ScaledSettings(s, 2);
    const auto image = PhaseImage::ForW(twice);  // for F = Z the Z colouring is the W one's at scale 1
    image->Complete();
    ASSERT_EQ(picture.size(), QSize(image->Width(), image->Height()));
    std::size_t same = 0;
    for (int y = 0; y < image->Height(); ++y)
        for (int x = 0; x < image->Width(); ++x)
            same += (picture.pixel(x, y) & 0xFFFFFF) == image->Pixels()[static_cast<std::size_t>(y) * image->Width() + x];
    EXPECT_GT(static_cast<double>(same) / image->Pixels().size(), 0.9);
}

// --- the band and the readout ----------------------------------------------------------

ExportExtras Extras() {
    ExportExtras e;
    e.Band = {"Überlauf bei z = 1,5 \u2013 die Zeichnung endet dort.", "Zweite Zeile"};
    e.BandFailure = true;
    e.Readout = {"z = 0,4 \u2212 0,3i", "F\u2032(z) = 1"};
    e.ReadoutLeft = false;
    e.ReadoutTop = true;
    return e;
}

// A canvas without UTF-8 text gets the Latin-1 characters as bytes, the others as "?".
TEST(ExportExtrasText, CanvasesWithoutUtf8TextGetLatin1) {
    EXPECT_EQ(Canvas::Latin1Of("\u00DCberlauf 1,5\u00B0 \u2013 F\u2032(z)"), "\xDC" "berlauf 1,5\xB0 ? F?(z)");
    EXPECT_EQ(Canvas::Latin1Of(std::string("a\xFF\xC3", 3)), "a??");  // broken sequences
    EXPECT_EQ(Canvas::Latin1Of("\U0001F600!"), "?!");
}

constexpr QRgb FailureBackground = 0xFFDFDF;
constexpr QRgb ReadoutBorder = 0x808080;

int CountColour(const QImage& image, const QRect& area, QRgb colour) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == colour;
    return n;
}

// The band stands beneath the views in its tone with black text; the readout box sits
// in the W view's top right corner. At twice the pixels the band is about twice as tall.
TEST_F(ExportScale, PngHoldsTheBandAndTheReadout) {
    const ViewSettings s = Settings();
    ExportRequest r = Request(Path("both.png"), ExportPart::Both, s);
    const QImage plain = SideBySide(r.Z, r.W);
    r.Options.Extras = true;
    r.Extras = Extras();
    const QImage picture = Saved(r);
    ASSERT_EQ(picture.width(), plain.width());
    ASSERT_GT(picture.height(), plain.height() + 20);
    const QRect band(0, plain.height(), picture.width(), picture.height() - plain.height());
    EXPECT_GT(CountColour(picture, band, FailureBackground), picture.width() * 20);
    EXPECT_GT(CountColour(picture, band, ClBlack), 100);  // the text
    const QPoint w = WOrigin;
    EXPECT_GT(CountColour(picture, QRect(w.x() + s.Width / 2, w.y(), s.Width / 2, s.Height / 4), ReadoutBorder), 100);
    EXPECT_EQ(CountColour(picture, QRect(w.x(), w.y(), s.Width / 2, s.Height), ReadoutBorder), 0);
    // The Z view is as on screen.
    EXPECT_EQ(picture.copy(QRect(ZOrigin, r.Z.size())), r.Z);

    r.Options.Scale = 2;
    const QImage twice = Saved(r);
    const int strip = picture.height() - plain.height(), strip2 = twice.height() - 2 * plain.height();
    EXPECT_GE(strip2, 2 * strip - 6);
    EXPECT_LE(strip2, 2 * strip + 6);

    // Without lines there is nothing to add.
    r.Options.Scale = 1;
    r.Extras.Band.clear();
    r.Extras.Readout.clear();
    EXPECT_EQ(Saved(r), plain);
}

// SVG keeps the text as text: the band in a group of its own beneath the views.
TEST_F(ExportScale, SvgHoldsTheBandAndTheReadoutAsText) {
    ExportRequest r = Request(Path("both.svg"), ExportPart::Both, Settings("Z"));
    r.Format = ExportFormat::Svg;
    r.Options.Extras = true;
    r.Extras = Extras();
    QString error;
    ASSERT_TRUE(RunExport(r, {}, &error)) << error.toStdString();
    QFile file(r.Path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString svg = QString::fromUtf8(file.readAll());
    for (const std::string& line : {r.Extras.Band[0], r.Extras.Band[1], r.Extras.Readout[1]})
        EXPECT_TRUE(svg.contains(QStringLiteral(">") + QString::fromStdString(line) + QStringLiteral("<")))
            << line;
    EXPECT_TRUE(svg.contains(QStringLiteral("id=\"meldungen\"")));
    // Laid out in the window's font at the screen's size.
    const auto metrics = WindowExportPainter().Metrics(r.Extras.Family, r.Extras.Points, 1, 1.0);
    EXPECT_TRUE(svg.contains(QStringLiteral("height=\"%1\"").arg(624 + BandStripHeight(r.Extras, 1008, {}, *metrics))));
    EXPECT_TRUE(svg.contains(QStringLiteral("#ffdfdf"), Qt::CaseInsensitive));
}

}  // namespace
