// What a saved picture may hold besides the views: the message band, beneath the views
// with its lines and tone, and the readout box on the W view in the corner where the
// window shows it. Both are drawn through Canvas, so that PNG and SVG get them alike
// (SVG with its text as text). Sizes are the window's logical ones (margins, borders,
// padding) times the picture's device pixels per logical one. Text is measured by the
// front end's metrics of the canvas's font (Qt's in the window, the canvas font's on
// the page).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "canvas.h"

struct ExportExtras {
    std::vector<std::string> Band;  // UTF-8 lines; none: no band
    bool BandFailure = false;       // the band's tone: a failure (red) or a note (yellow)
    std::vector<std::string> Readout;  // UTF-8 lines; none: no readout
    bool ReadoutLeft = false;       // the corner of the W view the readout sits in
    bool ReadoutTop = true;
    std::string Family = "Sans Serif";  // the font of both, as the window has it
    int Points = 9;

    bool Empty() const { return Band.empty() && Readout.empty(); }
};

// How the boxes are laid out: `ratio` device pixels per logical pixel; `textScale` the
// text scale of the canvas drawn on (ImageCanvas's, SvgTextCanvas's), by which the text is
// measured.
struct ExtrasScale {
    double Ratio = 1.0;
    double TextScale = 1.0;
};

// The widths and line spacing of the font the boxes' text is drawn in, in pixels.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual int Advance(const std::string& utf8) const = 0;
    virtual int LineSpacing() const = 0;
};

// The canvas font's (canvasfont.h) at a size in points, `scale` times its pixels each way
// (the RgbaCanvas draws it so; ScaledTextCanvas magnified).
class CanvasFontMetrics : public TextMetrics {
public:
    CanvasFontMetrics(int points, int scale);
    int Advance(const std::string& utf8) const override;
    int LineSpacing() const override;

private:
    int points_;
    int scale_;
};

// The height of the strip the band takes beneath views `width` pixels wide; 0 without a band.
int BandStripHeight(const ExportExtras& extras, int width, ExtrasScale scale, const TextMetrics& metrics);
// The band in its strip, whose top-left corner is the canvas's (0, 0).
void DrawBandStrip(Canvas& canvas, const ExportExtras& extras, int width, ExtrasScale scale, const TextMetrics& metrics);
// The readout box over a W view of this size; nothing without readout lines.
void DrawReadoutBox(Canvas& canvas, const ExportExtras& extras, int viewWidth, int viewHeight, ExtrasScale scale,
                    const TextMetrics& metrics);

// Lines broken at blanks so that none is wider than `width` pixels where that can be
// (a word wider than that stands alone).
std::vector<std::string> WrapLines(const std::vector<std::string>& lines, const TextMetrics& metrics, int width);
