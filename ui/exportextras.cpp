#include "exportextras.h"

#include <QFontMetrics>
#include <QString>
#include <QStringList>
#include <algorithm>

#include "canvasrules.h"
#include "pixels.h"

using namespace canvasrules;

namespace {

// The window's boxes (messageband.cpp, readoutlabel.cpp), logical pixels. Their
// half-transparent backgrounds lie on white here: the band beneath the views, the
// readout as an opaque box over the W view.
constexpr int Border = 1;
constexpr int BandMargin = 4;
constexpr int BandPadding = 2;
constexpr Rgb NoteBackground = 0xFFF9CD;     // rgba(255, 248, 200, 230) on white
constexpr Rgb NoteBorder = 0xC8B45A;
constexpr Rgb FailureBackground = 0xFFDFDF;  // rgba(255, 220, 220, 235) on white
constexpr Rgb FailureBorder = 0xC85A5A;
constexpr int ReadoutMargin = 6;
constexpr int ReadoutPadding = 3;
constexpr double ReadoutWidthShare = 0.7;
constexpr Rgb ReadoutBackground = ClWhite;
constexpr Rgb ReadoutBorder = 0x808080;

QFontMetrics Metrics(const std::string& family, int points, double textScale) {
    return QFontMetrics(CanvasFont(family, points, textScale));
}

int WidestLine(const std::vector<std::string>& lines, const QFontMetrics& metrics) {
    int widest = 0;
    for (const std::string& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(line)));
    return widest;
}

// A box of `border` pixels in its border colour filled with the background.
void DrawBox(Canvas& canvas, int left, int top, int width, int height, int border, Rgb edge, Rgb fill) {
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
    canvas.SetBrushClear();
    for (const std::string& line : lines) {
        canvas.TextOutUtf8(x, y, line);
        y += lineHeight;
    }
}

struct BandLayout {
    std::vector<std::string> Lines;
    int LineHeight = 0;
    int Margin = 0, Border = 0, Padding = 0;
    int BoxHeight = 0;
};

BandLayout LayOutBand(const ExportExtras& extras, int width, ExtrasScale scale) {
    BandLayout b;
    if (extras.Band.empty()) return b;
    b.Margin = DecorationPixels(BandMargin, scale.Ratio);
    b.Border = DecorationPixels(Border, scale.Ratio);
    b.Padding = DecorationPixels(BandPadding, scale.Ratio);
    const int inner = std::max(1, width - 2 * (b.Margin + b.Border + b.Padding));
    b.Lines = WrapLines(extras.Band, extras.Family, extras.Points, scale.TextScale, inner);
    b.LineHeight = Metrics(extras.Family, extras.Points, scale.TextScale).lineSpacing();
    b.BoxHeight = static_cast<int>(b.Lines.size()) * b.LineHeight + 2 * (b.Border + b.Padding);
    return b;
}

}  // namespace

std::vector<std::string> WrapLines(const std::vector<std::string>& lines, const std::string& family, int points,
                                   double textScale, int width) {
    const QFontMetrics metrics = Metrics(family, points, textScale);
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        const QString text = QString::fromStdString(line);
        if (metrics.horizontalAdvance(text) <= width) {
            out.push_back(line);
            continue;
        }
        QString current;
        for (const QString& word : text.split(QLatin1Char(' '))) {
            const QString joined = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
            if (!current.isEmpty() && metrics.horizontalAdvance(joined) > width) {
                out.push_back(current.toStdString());
                current = word;
            } else {
                current = joined;
            }
        }
        out.push_back(current.toStdString());
    }
    return out;
}

int BandStripHeight(const ExportExtras& extras, int width, ExtrasScale scale) {
    const BandLayout b = LayOutBand(extras, width, scale);
    return b.Lines.empty() ? 0 : b.BoxHeight + 2 * b.Margin;
}

void DrawBandStrip(Canvas& canvas, const ExportExtras& extras, int width, ExtrasScale scale) {
    const BandLayout b = LayOutBand(extras, width, scale);
    if (b.Lines.empty()) return;
    DrawBox(canvas, b.Margin, b.Margin, width - 2 * b.Margin, b.BoxHeight, b.Border,
            extras.BandFailure ? FailureBorder : NoteBorder, extras.BandFailure ? FailureBackground : NoteBackground);
    const int inset = b.Border + b.Padding;
    DrawLines(canvas, extras, b.Lines, b.Margin + inset, b.Margin + inset, b.LineHeight);
}

void DrawReadoutBox(Canvas& canvas, const ExportExtras& extras, int viewWidth, int viewHeight, ExtrasScale scale) {
    if (extras.Readout.empty()) return;
    const int margin = DecorationPixels(ReadoutMargin, scale.Ratio);
    const int inset = DecorationPixels(Border, scale.Ratio) + DecorationPixels(ReadoutPadding, scale.Ratio);
    const QFontMetrics metrics = Metrics(extras.Family, extras.Points, scale.TextScale);
    // Long lines wrap within most of the view's width, as in the window.
    std::vector<std::string> lines = extras.Readout;
    const int widest = static_cast<int>(viewWidth * ReadoutWidthShare);
    if (WidestLine(lines, metrics) + 2 * inset > widest)
        lines = WrapLines(lines, extras.Family, extras.Points, scale.TextScale, std::max(1, widest - 2 * inset));
    const int width = WidestLine(lines, metrics) + 2 * inset;
    const int height = static_cast<int>(lines.size()) * metrics.lineSpacing() + 2 * inset;
    const int left = extras.ReadoutLeft ? margin : viewWidth - width - margin;
    const int top = extras.ReadoutTop ? margin : viewHeight - height - margin;
    DrawBox(canvas, left, top, width, height, DecorationPixels(Border, scale.Ratio), ReadoutBorder, ReadoutBackground);
    DrawLines(canvas, extras, lines, left + inset, top + inset, metrics.lineSpacing());
}
