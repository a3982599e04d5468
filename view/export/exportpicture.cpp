/*
 * Composes the pictures of the Z and W views to be saved, as pixels or as SVG text. For pixels,
 * each view is copied or drawn anew at the scale, the readout goes onto the W view, the views are
 * joined, and the band is added as a strip below. For SVG, each view and the band is drawn on a
 * canvas of its own and wrapped in a translated, clipped group. Both ways share the layout, the
 * drawing of a view and the note boxes, and take their text measure from the painter, so that
 * boxes and text agree. The band's height depends on the width of the joined views, so it comes
 * after the layout.
 */
#include "exportpicture.h"

#include <algorithm>
#include <memory>

#include "canvasfont.h"
#include "charclass.h"
#include "compiledformula.h"
#include "formulamapper.h"
#include "svgtextcanvas.h"
#include "texts.h"
#include "wview.h"
#include "zview.h"

// Everything measured in pixels grows by the same factor, the pixel ratio included. A length
// missed here would keep its old pixel size in an enlarged picture.
ViewSettings ScaledSettings(const ViewSettings& settings, int scale) {
    if (scale == 1) return settings;
    ViewSettings s = settings;
    s.Width = settings.Width * scale;
    s.Height = settings.Height * scale;
    s.PixelRatio = settings.PixelRatio * scale;
    s.LineWidth = settings.LineWidth * scale;
    s.OffsetX = settings.OffsetX * scale;
    s.OffsetY = settings.OffsetY * scale;
    s.ZOffsetX = settings.ZOffsetX * scale;
    s.ZOffsetY = settings.ZOffsetY * scale;
    // The value is taken from the unscaled settings, before any rounding to the new pixels. The
    // mapping in the next step belongs to the scaled settings, so size, ratio and offsets have to
    // be set by then.
    s.ExactPoint = PointOf(settings);
    const PointPixel p = NearestPointPixel(*s.ExactPoint, s.ZMapping());
    s.PointX = p.X;
    s.PointY = p.Y;
    return s;
}

ExportLayout LayoutOf(ExportPart part, int zWidth, int zHeight, int wWidth, int wHeight, int bevel) {
    switch (part) {
    case ExportPart::ZView: return {zWidth, zHeight, {0, 0, zWidth, zHeight}, {}};
    case ExportPart::WView: return {wWidth, wHeight, {}, {0, 0, wWidth, wHeight}};
    case ExportPart::Both: break;
    }
    // Three bevels lie before the W view: both sides of the Z panel and the left side of its own.
    // Two views of 400 x 300 with bevel 1 give 804 x 302, Z at (1, 1) and W at (403, 1), which
    // ends at 803 and leaves one bevel at the right.
    return {zWidth + wWidth + 4 * bevel, std::max(zHeight, wHeight) + 2 * bevel, {bevel, bevel, zWidth, zHeight},
            {zWidth + 3 * bevel, bevel, wWidth, wHeight}};
}

std::vector<Rgb> ExportBackground(PhaseView view, const ViewSettings& settings, const std::vector<Rgb>& given,
                                  const std::function<void()>& pace) {
    // Only the number of pixels is compared. The cast comes first, so the product is formed in
    // size_t, and a negative side counts as 0.
    if (given.size() == static_cast<std::size_t>(std::max(settings.Width, 0)) * std::max(settings.Height, 0))
        return given;
    std::unique_ptr<PhaseImage> image;
    if (view == PhaseView::Z) {
        const CompiledFormula formula(settings.Formula);
        // A formula that reads parameters is replaced by a copy with the values of the settings
        // bound to it; any other is used as it is. The flag also goes to the image along with the
        // mapper.
        const bool reads = formula.ReadsParameters();
        const auto compiled =
            std::make_shared<const CompiledFormula>(reads ? formula.WithParameters(settings.Parameters) : formula);
        image = PhaseImage::ForZ(settings, MakeFormulaMapper(compiled, settings.Formula.size(), pace), reads);
    } else {
        // No pace is handed on here, so the W background runs without calling it.
        image = PhaseImage::ForW(settings);
    }
    // The pixels are read only after this call, as the picture must hold the finished background.
    image->Complete();
    return image->Pixels();
}

void DrawExportView(Canvas& canvas, PhaseView view, const ViewSettings& settings, const std::vector<Rgb>& background,
                    const std::function<void()>& pace) {
    // The raster goes first, since it covers the whole view and would hide lines drawn before it.
    // It must hold Width x Height pixels of these same settings.
    if (!background.empty()) canvas.DrawRaster(0, 0, settings.Width, settings.Height, background);
    if (view == PhaseView::Z) {
        PB12Paintwmf(canvas, settings);
    } else {
        // Only the W view needs a mapper, because it shows the figure's image under the formula.
        // It is built anew for each drawing, with the parameters of the settings, and calls pace
        // as it works.
        const auto mapper = MakeFormulaMapper(settings.Formula, pace, settings.Parameters);
        PB13Paintwmf(canvas, settings, *mapper);
    }
}

// --- text at a scale -----------------------------------------------------------------------

ScaledTextCanvas::ScaledTextCanvas(RgbaImage& image, int lineWidth, int scale)
    : RgbaCanvas(image, lineWidth), image_(image), scale_(std::max(1, scale)) {}

void ScaledTextCanvas::SetPenColor(Rgb color) { RgbaCanvas::SetPenColor(color); }
// The brush is remembered here as well, because TextOut draws on a second canvas that has to be
// given the same state.
void ScaledTextCanvas::SetBrushColor(Rgb color) {
    RgbaCanvas::SetBrushColor(color);
    brush_ = color;
    brushSolid_ = true;
}
void ScaledTextCanvas::SetBrushClear() {
    RgbaCanvas::SetBrushClear();
    // The colour stays in brush_ but has no effect until a brush colour is set again.
    brushSolid_ = false;
}
void ScaledTextCanvas::SetFont(const std::string& family, int points) {
    RgbaCanvas::SetFont(family, points);
    // Only the size is kept for the magnified text; the family goes to the base class alone.
    points_ = points;
}

// The text drawn at its size on a small image, then every inked pixel as a square of
// scale x scale; the box of a solid brush likewise.
void ScaledTextCanvas::TextOut(int x, int y, const std::string& text) {
    if (scale_ == 1) return RgbaCanvas::TextOut(x, y, text);
    const canvasfont::CanvasFontFace& face = canvasfont::FaceOf(points_);
    const int width = canvasfont::TextWidth(face, text) + face.Height;  // room for overhangs
    const int height = face.Height + 2;
    if (width <= 0 || text.empty()) return;
    // Marks pixels the text did not touch. A text or brush colour equal to it would be skipped
    // when copying, so it has to differ from the colours in use.
    constexpr Rgb Blank = 0x010203;  // no ink here
    RgbaImage small(width, height);
    for (int row = 0; row < height; ++row) small.Span(0, width, row, Blank);
    RgbaCanvas pen(small);
    pen.SetFont("Verdana", points_);
    // With a solid brush the text's box is painted on the small image too, and is then magnified
    // together with the glyphs.
    if (brushSolid_) {
        pen.SetBrushColor(brush_);
    } else {
        pen.SetBrushClear();
    }
    pen.TextOut(0, 0, text);
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col) {
            const Rgb c = small.Pixel(col, row);
            if (c == Blank) continue;
            // At scale 4 and position (10, 20), the small pixel (3, 2) fills columns 22 to 25 of
            // rows 28 to 31. The position itself is not multiplied, as it is already in pixels of
            // the large image.
            for (int k = 0; k < scale_; ++k) image_.Span(x + col * scale_, scale_, y + row * scale_ + k, c);
        }
}

// --- the front end's canvas ------------------------------------------------------------------

void RgbaExportPainter::Paint(RgbaImage& image, int lineWidth, int scale, double,
                              const std::function<void(Canvas&)>& draw) const {
    // The canvas lives only for this call, so the callback must not keep a reference to it. The
    // text scale is ignored: glyphs grow by the whole-numbered scale.
    ScaledTextCanvas canvas(image, lineWidth, scale);
    draw(canvas);
}

// Family and text scale are ignored, as in Paint. Measuring with anything else would make boxes
// that do not fit the text drawn.
std::unique_ptr<TextMetrics> RgbaExportPainter::Metrics(const std::string&, int points, int scale, double) const {
    return std::make_unique<CanvasFontMetrics>(points, scale);
}

ExportExtras FrameExtras(const Frame& frame) {
    ExportExtras extras;
    extras.Band = frame.Band;
    extras.BandFailure = frame.Tone == BandTone::Failure;
    // Without a readout its lines stay empty, and the default corner is then never used for
    // drawing.
    if (frame.Readout) {
        const ReadoutFrame& r = *frame.Readout;
        extras.Readout = r.Lines;
        extras.ReadoutLeft = r.Left;  // the corner the model chose for it
        extras.ReadoutTop = r.Top;
    }
    return extras;
}

// --- pictures --------------------------------------------------------------------------------

namespace {

// Copies pixel by pixel without checking the target's size; the callers make it large enough
// beforehand.
void Blit(RgbaImage& to, const RgbaImage& from, int x0, int y0) {
    for (int y = 0; y < from.Height(); ++y)
        for (int x = 0; x < from.Width(); ++x) to.Set(x0 + x, y0 + y, from.Pixel(x, y));
}

// Bytes below 0x80 stay, others become two bytes: 0xC9 gives 0xC3 0x89. The loop variable is
// unsigned so that the shift works on 0 to 255 and not on a negative char.
std::string Utf8OfLatin1(const std::string& latin1) {
    std::string out;
    for (const unsigned char c : latin1) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace

RgbaImage ExportRgba(ExportPart part, int scale, const ViewSettings& settings, const RgbaImage* z,
                     const RgbaImage* w, bool phase, const ExportExtras& extras, const std::function<void()>& pace,
                     const ExportPainter& painter) {
    const bool zShown = part != ExportPart::WView, wShown = part != ExportPart::ZView;
    const double ratio = settings.PixelRatio * scale;
    RgbaImage zImage, wImage;
    // The given pictures are used only if every view shown has one. If one is missing, both are
    // drawn anew, so the two halves come from the same painter and settings.
    if (scale == 1 && (!zShown || z) && (!wShown || w)) {
        if (zShown) zImage = *z;
        // A copy, since the readout is painted onto it below and the caller's picture must stay as
        // it was.
        if (wShown) wImage = *w;
    } else {
        const ViewSettings s = ScaledSettings(settings, scale);
        const auto draw = [&](PhaseView view) {
            RgbaImage image(s.Width, s.Height);
            // The empty list makes the background be computed at the scaled size; one at the
            // screen's size would not fit these pixels.
            const std::vector<Rgb> background = phase ? ExportBackground(view, s, {}, pace) : std::vector<Rgb>();
            painter.Paint(image, s.LineWidth, scale, ratio,
                          [&](Canvas& canvas) { DrawExportView(canvas, view, s, background, pace); });
            return image;
        };
        if (zShown) zImage = draw(PhaseView::Z);
        if (wShown) wImage = draw(PhaseView::W);
    }
    // Boxes and text grow alike: a pixel ratio of 1.5 at scale 2 gives 3 for both.
    const ExtrasScale extrasScale{ratio, ratio};
    const std::unique_ptr<TextMetrics> metrics = painter.Metrics(extras.Family, extras.Points, scale, ratio);
    // The readout is drawn before the views are joined, so its corner is measured from the W
    // view's own edges.
    if (wShown && !extras.Readout.empty())
        painter.Paint(wImage, 1, scale, ratio, [&](Canvas& canvas) {
            DrawReadoutBox(canvas, extras, wImage.Width(), wImage.Height(), extrasScale, *metrics);
        });
    RgbaImage picture;
    if (part == ExportPart::ZView) {
        picture = std::move(zImage);
    } else if (part == ExportPart::WView) {
        picture = std::move(wImage);
    } else {
        // The scale serves as the bevel, so the gaps grow with the views. A single view skips this
        // step and gets no border.
        const ExportLayout layout =
            LayoutOf(part, zImage.Width(), zImage.Height(), wImage.Width(), wImage.Height(), scale);
        picture = RgbaImage(layout.Width, layout.Height);
        Blit(picture, zImage, layout.Z.X, layout.Z.Y);
        Blit(picture, wImage, layout.W.X, layout.W.Y);
    }
    // Measured at the width of the finished picture, because the line breaks, and with them the
    // height, depend on it. 0 means there is no band and nothing to append.
    const int band = BandStripHeight(extras, picture.Width(), extrasScale, *metrics);
    if (band == 0) return picture;
    RgbaImage whole(picture.Width(), picture.Height() + band);
    Blit(whole, picture, 0, 0);
    // The band gets an image of its own because it is drawn from (0, 0); the copy then moves it
    // below the views.
    RgbaImage strip(picture.Width(), band);
    painter.Paint(strip, 1, scale, ratio,
                  [&](Canvas& canvas) { DrawBandStrip(canvas, extras, picture.Width(), extrasScale, *metrics); });
    Blit(whole, strip, 0, picture.Height());
    return whole;
}

std::string ExportSvg(ExportPart part, const ViewSettings& settings, const std::vector<Rgb>& zBackground,
                      const std::vector<Rgb>& wBackground, const ExportExtras& extras,
                      const std::function<void()>& pace, const ExportPainter& painter) {
    const ExportLayout layout = LayoutOf(part, settings.Width, settings.Height, settings.Width, settings.Height);
    // Text at its size; the boxes take the screen's pixel ratio.
    const ExtrasScale extrasScale{settings.PixelRatio, 1.0};
    const std::unique_ptr<TextMetrics> metrics = painter.Metrics(extras.Family, extras.Points, 1, 1.0);
    const int band = BandStripHeight(extras, layout.Width, extrasScale, *metrics);
    const int height = layout.Height + band;
    // The formula holds 8-bit characters while the document declares UTF-8, so it is converted
    // before it is escaped.
    const std::string title = "F(Z) = " + Utf8OfLatin1(settings.Formula);
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                      "version=\"1.1\" width=\"" +
                      std::to_string(layout.Width) + "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " +
                      std::to_string(layout.Width) + ' ' + std::to_string(height) + "\">\n<title>" + XmlEscaped(title) +
                      "</title>\n";
    struct View {
        std::string Id;
        ExportRect Place;
        std::function<void(Canvas&)> Draw;
    };
    // The drawing functions capture local variables by reference, so they have to run before this
    // function returns, as they do in the last loop.
    std::vector<View> views;
    if (part != ExportPart::WView)
        views.push_back(
            {"z-ebene", layout.Z, [&](Canvas& c) { DrawExportView(c, PhaseView::Z, settings, zBackground, pace); }});
    if (part != ExportPart::ZView)
        views.push_back({"w-ebene", layout.W, [&](Canvas& c) {
                             DrawExportView(c, PhaseView::W, settings, wBackground, pace);
                             // Comes after the view so that the box lies on top of its lines.
                             // Coordinates are those of the W view, since the group is translated
                             // as a whole.
                             DrawReadoutBox(c, extras, layout.W.Width, layout.W.Height, extrasScale, *metrics);
                         }});
    if (band > 0)
        views.push_back({"meldungen", {0, layout.Height, layout.Width, band},
                         [&](Canvas& c) { DrawBandStrip(c, extras, layout.Width, extrasScale, *metrics); }});
    out += "<defs>\n";
    // Clip ids count from 1 and are matched to the groups by position, so both loops must walk the
    // same list in the same order. The rectangles start at (0, 0) because a clip path applies in
    // the translated coordinates of its group.
    for (std::size_t i = 0; i < views.size(); ++i)
        out += "<clipPath id=\"clip" + std::to_string(i + 1) + "\"><rect x=\"0\" y=\"0\" width=\"" +
               std::to_string(views[i].Place.Width) + "\" height=\"" + std::to_string(views[i].Place.Height) +
               "\"/></clipPath>\n";
    out += "</defs>\n<rect x=\"0\" y=\"0\" width=\"" + std::to_string(layout.Width) + "\" height=\"" +
           std::to_string(height) + "\" fill=\"#ffffff\"/>\n";
    for (std::size_t i = 0; i < views.size(); ++i) {
        // A fresh canvas per group keeps pen, brush and font from carrying over and makes Elements
        // return this group's drawing alone.
        SvgTextCanvas canvas;  // a pen of 1 pixel at the screen's size
        views[i].Draw(canvas);
        out += "<g id=\"" + views[i].Id + "\" transform=\"translate(" + std::to_string(views[i].Place.X) + ',' +
               std::to_string(views[i].Place.Y) + ")\" clip-path=\"url(#clip" + std::to_string(i + 1) + ")\">\n" +
               canvas.Elements() + "</g>\n";
    }
    return out + "</svg>\n";
}

std::string ProposedPictureName(const std::string& formula, const std::string& figureName, std::string_view suffix,
                                const std::string& fallback, const std::string& figureFallback) {
    constexpr std::size_t NameFormulaChars = 60;
    // Takes an unsigned char so that bytes from 0x80 up count as large values and are caught by
    // the upper bound.
    const auto unsafe = [](unsigned char c) {
        static constexpr std::string_view Unsafe = "/\\:*?\"<>| ";
        return c < 0x20 || c >= 0x7F || Unsafe.find(static_cast<char>(c)) != std::string_view::npos;
    };
    std::size_t first = 0, last = formula.size();
    while (first < last && static_cast<unsigned char>(formula[first]) <= 0x20) ++first;
    while (last > first && static_cast<unsigned char>(formula[last - 1]) <= 0x20) --last;
    // The cut follows the trimming, so leading blanks do not use up the limit: with two of them in
    // 72 bytes, bytes 2 to 61 remain. One byte is one character here, so no character is split.
    last = std::min(last, first + NameFormulaChars);
    std::string name;
    for (std::size_t i = first; i < last; ++i) {
        const unsigned char c = static_cast<unsigned char>(formula[i]);
        // The two special characters are tested first, since the check for unsafe bytes would turn
        // them into "_". "Z·2/3" becomes "Z.2_3".
        name += c == MiddleDot ? '.' : c == CapitalEAcute ? 'E' : unsafe(c) ? '_' : static_cast<char>(c);
    }
    // Done after the replacement, because a leading "·" has become a dot as well.
    if (!name.empty() && name[0] == '.') name[0] = '_';  // no hidden file
    // The fallbacks are inserted unchecked, so callers have to pass text that is fit for a file
    // name.
    if (name.empty()) name = fallback;
    std::string figure;
    for (const char ch : figureName) {
        // Blanks are dropped before the check that would make them "_". The name is UTF-8 and
        // handled byte by byte, so a two-byte letter leaves two underscores.
        if (ch == ' ') continue;
        figure += unsafe(static_cast<unsigned char>(ch)) ? '_' : ch;
    }
    if (figure.empty()) figure = figureFallback;
    return name + '_' + figure + '.' + std::string(suffix);
}

std::string ProposedPictureName(const std::string& formula, const Figure& figure, std::string_view suffix) {
    return ProposedPictureName(formula, figure.ShownName(), suffix, Tr("Export", "Abbildung"), Tr("Export", "Figur"));
}

std::string PictureNotSaved(std::string_view reason) {
    return Fill(Tr("Export", "Das Bild konnte nicht gespeichert werden: %1"), {reason});
}
