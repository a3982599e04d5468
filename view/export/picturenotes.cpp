/*
 * Lays out and draws the message band and the readout box on any canvas, with text measured by the
 * metrics passed in. For the band, asking for the height and drawing run the same layout, so they
 * agree as long as both calls get the same extras, width, scale and metrics. The readout is sized
 * to its text and placed in a corner of the view. Both wrap long lines first, then draw the box,
 * then the text over it.
 */
#include "picturenotes.h"

#include <algorithm>

#include "canvasfont.h"
#include "pixels.h"

namespace {

// The window's boxes (messageband.cpp, readoutlabel.cpp), logical pixels. Their
// half-transparent backgrounds lie on white here: the band beneath the views, the
// readout as an opaque box over the W view.
constexpr int Border = 1;
constexpr int BandMargin = 4;
constexpr int BandPadding = 2;
// Each channel is blended by its alpha: 248 at 230/255 over white gives about 249, which is 0xF9,
// and 200 gives 205, which is 0xCD.
constexpr Rgb NoteBackground = 0xFFF9CD;     // rgba(255, 248, 200, 230) on white
constexpr Rgb NoteBorder = 0xC8B45A;
constexpr Rgb FailureBackground = 0xFFDFDF;  // rgba(255, 220, 220, 235) on white
constexpr Rgb FailureBorder = 0xC85A5A;
constexpr int ReadoutMargin = 6;
constexpr int ReadoutPadding = 3;
// The limit holds for the whole box, border and padding included: 280 pixels in a view 400 wide.
constexpr double ReadoutWidthShare = 0.7;
constexpr Rgb ReadoutBackground = ClWhite;
constexpr Rgb ReadoutBorder = 0x808080;

int WidestLine(const std::vector<std::string>& lines, const TextMetrics& metrics) {
    int widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, metrics.Advance(line));
    return widest;
}

// A box of `border` pixels in its border colour filled with the background.
void DrawBox(Canvas& canvas, int left, int top, int width, int height, int border, Rgb edge, Rgb fill) {
    // The border is a filled rectangle with a smaller one laid over it, so its thickness does not
    // depend on the canvas's line width. The order matters: the second fill would otherwise be
    // covered.
    canvas.SetPenColor(edge);
    canvas.SetBrushColor(edge);
    canvas.Rectangle(left, top, left + width, top + height);
    canvas.SetPenColor(fill);
    canvas.SetBrushColor(fill);
    canvas.Rectangle(left + border, top + border, left + width - border, top + height - border);
}

void DrawLines(Canvas& canvas, const ExportExtras& extras, const std::vector<std::string>& lines, int x, int y,
               int lineHeight) {
    canvas.SetFont(extras.Family, extras.Points);
    // The box leaves a solid brush behind; with it, each text would paint a background of its own.
    canvas.SetBrushClear();
    for (const std::string& line : lines) {
        canvas.TextOutUtf8(x, y, line);
        y += lineHeight;
    }
}

// Empty Lines stand for no band, and all sizes are then 0.
struct BandLayout {
    std::vector<std::string> Lines;
    int LineHeight = 0;
    int Margin = 0, Border = 0, Padding = 0;
    int BoxHeight = 0;
};

BandLayout LayOutBand(const ExportExtras& extras, int width, ExtrasScale scale, const TextMetrics& metrics) {
    BandLayout b;
    if (extras.Band.empty()) return b;
    b.Margin = DecorationPixels(BandMargin, scale.Ratio);
    b.Border = DecorationPixels(Border, scale.Ratio);
    b.Padding = DecorationPixels(BandPadding, scale.Ratio);
    // Margins of 4, a border of 1 and padding of 2 on both sides take 14 pixels, so a strip 804
    // wide leaves 790 for text. The lower bound of 1 keeps the width positive in very narrow
    // views.
    const int inner = std::max(1, width - 2 * (b.Margin + b.Border + b.Padding));
    b.Lines = WrapLines(extras.Band, metrics, inner);
    b.LineHeight = metrics.LineSpacing();
    // The margin is not included. Two lines of 15 pixels with border 1 and padding 2 make a box of
    // 36, and with margins of 4 a strip of 44.
    b.BoxHeight = static_cast<int>(b.Lines.size()) * b.LineHeight + 2 * (b.Border + b.Padding);
    return b;
}

}  // namespace

CanvasFontMetrics::CanvasFontMetrics(int points, int scale) : points_(points), scale_(std::max(1, scale)) {}

int CanvasFontMetrics::Advance(const std::string& utf8) const {
    // The font is measured on Latin-1 text, so the UTF-8 is converted first. Scaling the finished
    // sum matches glyphs magnified by whole pixels.
    return canvasfont::TextWidth(canvasfont::FaceOf(points_), Canvas::Latin1Of(utf8)) * scale_;
}

int CanvasFontMetrics::LineSpacing() const { return canvasfont::FaceOf(points_).Height * scale_; }

std::vector<std::string> WrapLines(const std::vector<std::string>& lines, const TextMetrics& metrics, int width) {
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        // A line that fits is passed on untouched, with its blanks as they are.
        if (metrics.Advance(line) <= width) {
            out.push_back(line);
            continue;
        }
        std::string current;
        std::size_t start = 0;
        // Takes words greedily. With one pixel per character and a width of 5, "aa bb cc" gives
        // "aa bb" and "cc".
        while (true) {
            const std::size_t blank = line.find(' ', start);
            const std::string word = line.substr(start, blank == std::string::npos ? std::string::npos : blank - start);
            const std::string joined = current.empty() ? word : current + ' ' + word;
            // The test for an empty line keeps a first word that is too wide from pushing out a
            // blank line before it.
            if (!current.empty() && metrics.Advance(joined) > width) {
                out.push_back(current);
                current = word;
            } else {
                current = joined;
            }
            if (blank == std::string::npos) break;
            start = blank + 1;
        }
        // The last words are still pending when the loop ends and would be lost without this.
        out.push_back(current);
    }
    return out;
}

int BandStripHeight(const ExportExtras& extras, int width, ExtrasScale scale, const TextMetrics& metrics) {
    const BandLayout b = LayOutBand(extras, width, scale, metrics);
    // Adds the margins above and below the box, which the drawing leaves free.
    return b.Lines.empty() ? 0 : b.BoxHeight + 2 * b.Margin;
}

void DrawBandStrip(Canvas& canvas, const ExportExtras& extras, int width, ExtrasScale scale, const TextMetrics& metrics) {
    const BandLayout b = LayOutBand(extras, width, scale, metrics);
    if (b.Lines.empty()) return;
    DrawBox(canvas, b.Margin, b.Margin, width - 2 * b.Margin, b.BoxHeight, b.Border,
            extras.BandFailure ? FailureBorder : NoteBorder, extras.BandFailure ? FailureBackground : NoteBackground);
    const int inset = b.Border + b.Padding;
    DrawLines(canvas, extras, b.Lines, b.Margin + inset, b.Margin + inset, b.LineHeight);
}

void DrawReadoutBox(Canvas& canvas, const ExportExtras& extras, int viewWidth, int viewHeight, ExtrasScale scale,
                    const TextMetrics& metrics) {
    if (extras.Readout.empty()) return;
    const int margin = DecorationPixels(ReadoutMargin, scale.Ratio);
    const int inset = DecorationPixels(Border, scale.Ratio) + DecorationPixels(ReadoutPadding, scale.Ratio);
    // Long lines wrap within most of the view's width, as in the window.
    std::vector<std::string> lines = extras.Readout;
    const int widest = static_cast<int>(viewWidth * ReadoutWidthShare);
    // The insets count towards the limit and are taken off again for the wrapping width.
    if (WidestLine(lines, metrics) + 2 * inset > widest) lines = WrapLines(lines, metrics, std::max(1, widest - 2 * inset));
    // Measured again after wrapping, so the box closes around the text. One overlong word can
    // still make it wider than the limit.
    const int width = WidestLine(lines, metrics) + 2 * inset;
    const int height = static_cast<int>(lines.size()) * metrics.LineSpacing() + 2 * inset;
    // At the right, a box 120 wide with margin 6 in a view of 400 starts at 274.
    const int left = extras.ReadoutLeft ? margin : viewWidth - width - margin;
    const int top = extras.ReadoutTop ? margin : viewHeight - height - margin;
    DrawBox(canvas, left, top, width, height, DecorationPixels(Border, scale.Ratio), ReadoutBorder, ReadoutBackground);
    DrawLines(canvas, extras, lines, left + inset, top + inset, metrics.LineSpacing());
}
