/*
 * Binds the view layer's text layout to the window's fonts. The functions outside the namespace
 * build a QtTextMetrics from the family, the points and the text scale they are given and pass it
 * to the overload of the same name that takes metrics as well, which does the work.
 */
#include "exportextras.h"

#include <QFontMetrics>
#include <QString>

#include "canvasrules.h"

using namespace canvasrules;

namespace {

// The window's font as the canvases draw text in it.
class QtTextMetrics : public TextMetrics {
public:
    QtTextMetrics(const std::string& family, int points, double textScale)
        : metrics_(CanvasFont(family, points, textScale)) {}
    int Advance(const std::string& utf8) const override { return metrics_.horizontalAdvance(QString::fromStdString(utf8)); }
    int LineSpacing() const override { return metrics_.lineSpacing(); }

private:
    QFontMetrics metrics_;
};

QtTextMetrics MetricsOf(const ExportExtras& extras, ExtrasScale scale) {
    return {extras.Family, extras.Points, scale.TextScale};
}

}  // namespace

std::vector<std::string> WrapLines(const std::vector<std::string>& lines, const std::string& family, int points,
                                   double textScale, int width) {
    // The metrics argument selects the other overload, so this is no recursion.
    return WrapLines(lines, QtTextMetrics(family, points, textScale), width);
}

int BandStripHeight(const ExportExtras& extras, int width, ExtrasScale scale) {
    // Measured as in DrawBandStrip: with the same extras and scale the lines wrap alike, and the
    // strip fits the band drawn in it.
    return BandStripHeight(extras, width, scale, MetricsOf(extras, scale));
}

void DrawBandStrip(Canvas& canvas, const ExportExtras& extras, int width, ExtrasScale scale) {
    DrawBandStrip(canvas, extras, width, scale, MetricsOf(extras, scale));
}

void DrawReadoutBox(Canvas& canvas, const ExportExtras& extras, int viewWidth, int viewHeight, ExtrasScale scale) {
    DrawReadoutBox(canvas, extras, viewWidth, viewHeight, scale, MetricsOf(extras, scale));
}
