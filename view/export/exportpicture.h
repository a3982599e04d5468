// Pictures of the views to save, without Qt: which part, at which scale, laid out how,
// the views drawn anew at a scale, the band and the readout of the frame shown, and the
// whole picture as RGBA pixels or as SVG text. The window's export (ui/export.*,
// ui/exportjob.*) and the page (web/webfiles.cpp) both compose their pictures here; a
// front end only gives its canvas and its measure of text (ExportPainter), and encodes
// or hands on the result.
//
// Both views side by side are laid out as the window shows them: each view sits in a
// panel with a bevel (1 pixel at scale 1, `scale` pixels at a larger scale), the Z view's
// panel at the left and the W view's right after it, so the Z view stands at (b, b) and
// the W view at (z width + 3b, b) of a white picture (z width + w width + 4b) x (the
// taller height + 2b). The bevel itself is not drawn.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "canvas.h"
#include "model.h"
#include "phaseimage.h"
#include "picturenotes.h"
#include "rgbacanvas.h"
#include "viewsettings.h"

enum class ExportPart { Both, ZView, WView };
// A PNG at the screen's pixels or drawn anew at 2 or 4 times as many each way; SVG is
// drawn at the screen's size, as vectors.
inline constexpr int ExportScales[] = {1, 2, 4};

// The settings of a drawing at `scale` times the pixels each way, through the pixel ratio
// (viewsettings.h): the views show the same part of the planes, the point keeps its value
// (the Z view shows the pixel nearest to it), text and decorations keep their size
// relative to the view, and lines are `scale` times as wide. Scale 1: the settings as
// they are.
ViewSettings ScaledSettings(const ViewSettings& settings, int scale);

// Where the views of a part stand: a view left out has width and height 0.
struct ExportRect {
    int X = 0, Y = 0, Width = 0, Height = 0;
};
struct ExportLayout {
    int Width = 0, Height = 0;
    ExportRect Z, W;
};
ExportLayout LayoutOf(ExportPart part, int zWidth, int zHeight, int wWidth, int wHeight, int bevel = 1);

// The complete phase background of a view for these settings: `given` when it has the
// view's size, else computed now (the Z view's samples call `pace`, which may throw to
// end it).
std::vector<Rgb> ExportBackground(PhaseView view, const ViewSettings& settings, const std::vector<Rgb>& given,
                                  const std::function<void()>& pace = {});

// One view drawn as the export draws it: the background beneath (when not empty), then
// the Z view's figure or the W view's image of it through a mapper of the formula.
void DrawExportView(Canvas& canvas, PhaseView view, const ViewSettings& settings, const std::vector<Rgb>& background,
                    const std::function<void()>& pace = {});

// A canvas onto an RGBA image whose text is `scale` times its size: the glyphs of the
// canvas font magnified pixel by pixel (the font has no larger faces). Everything else is
// the RgbaCanvas's at `lineWidth`.
class ScaledTextCanvas : public RgbaCanvas {
public:
    ScaledTextCanvas(RgbaImage& image, int lineWidth, int scale);
    void SetPenColor(Rgb color) override;
    void SetBrushColor(Rgb color) override;
    void SetBrushClear() override;
    void SetFont(const std::string& family, int points) override;
    void TextOut(int x, int y, const std::string& text) override;

private:
    RgbaImage& image_;
    int scale_;
    Rgb brush_ = ClWhite;
    bool brushSolid_ = true;
    int points_ = 10;
};

// How a front end paints the pixels of a picture to save: through its own canvas, so
// that a saved picture is what its views show, and with the text of the band and the
// readout measured as that canvas draws it.
class ExportPainter {
public:
    virtual ~ExportPainter() = default;
    // Runs `draw` on a canvas onto `image` whose lines are `lineWidth` pixels wide, for a
    // picture at `scale` times the screen's pixels and `textScale` (the settings' pixel
    // ratio times the scale) device pixels per logical one.
    virtual void Paint(RgbaImage& image, int lineWidth, int scale, double textScale,
                       const std::function<void(Canvas&)>& draw) const = 0;
    // The widths and line spacing of the band's and the readout's font as Paint's canvas
    // draws it at `scale` and `textScale`; scale 1 and textScale 1 for SVG text.
    virtual std::unique_ptr<TextMetrics> Metrics(const std::string& family, int points, int scale,
                                                 double textScale) const = 0;
};

// The page's painter: ScaledTextCanvas, and the canvas font's metrics (CanvasFontMetrics).
class RgbaExportPainter : public ExportPainter {
public:
    void Paint(RgbaImage& image, int lineWidth, int scale, double textScale,
               const std::function<void(Canvas&)>& draw) const override;
    std::unique_ptr<TextMetrics> Metrics(const std::string& family, int points, int scale,
                                         double textScale) const override;
};

// The band and the readout of the frame a front end shows now (the last one whose W
// view was tried): the band's lines and tone, the readout's lines in the corner the model
// chose for them (ReadoutFrame::Left, Top), as the views show them. The font is
// ExportExtras's default until the front end sets its own.
ExportExtras FrameExtras(const Frame& frame);

// The PNG picture's pixels: at scale 1 the views' pictures as they are, at 2 or 4 (or
// at 1 when a view's picture is null) drawn anew from the settings through the painter,
// with their complete phase backgrounds when `phase` is on. With extras, the readout box
// on the W view and the band in a strip beneath. A drawing that fails throws; `pace`
// runs as the formula's samples go and may throw to end it.
RgbaImage ExportRgba(ExportPart part, int scale, const ViewSettings& settings, const RgbaImage* z,
                     const RgbaImage* w, bool phase, const ExportExtras& extras = {},
                     const std::function<void()>& pace = {}, const ExportPainter& painter = RgbaExportPainter());

// The SVG document of a part at the screen's size, written by SvgTextCanvas: a white
// background, per view a group with the id "z-ebene" or "w-ebene" translated to its
// place and clipped to it, and with extras the readout box in the W view's group and the
// band in a group "meldungen" beneath (laid out by the painter's metrics). The
// backgrounds go beneath the lines as images when not empty. Title: the formula. A
// drawing that fails throws; `pace` as for ExportRgba.
std::string ExportSvg(ExportPart part, const ViewSettings& settings, const std::vector<Rgb>& zBackground,
                      const std::vector<Rgb>& wBackground, const ExportExtras& extras = {},
                      const std::function<void()>& pace = {}, const ExportPainter& painter = RgbaExportPainter());

// A file name for the picture of a formula (its 8-bit bytes) and figure (its name in the
// user's language, UTF-8): at most 60 characters of the trimmed formula, "·" as "." and
// "É" as "E", every character unsafe in a file name (/ \ : * ? " < > |, blanks, control
// and other non-ASCII characters) and a leading "." as "_", `fallback` for an empty
// formula; then "_", the figure without blanks (`figureFallback` when nothing is left),
// "." and the suffix. "SIN(Z)" and Kreis as png: "SIN(Z)_Kreis.png".
std::string ProposedPictureName(const std::string& formula, const std::string& figureName, std::string_view suffix,
                                const std::string& fallback, const std::string& figureFallback);
// The name both front ends propose: the figure's shown name, "Abbildung" and "Figur" as
// the fallbacks, all in the text language.
std::string ProposedPictureName(const std::string& formula, const Figure& figure, std::string_view suffix);

// The message of a picture that could not be saved, with its reason.
std::string PictureNotSaved(std::string_view reason);
