// Zoom and panning of the W view, and the fit.
#include "navigation.h"

#include <algorithm>

#include "axes.h"
#include "fpmath.h"

namespace {

constexpr long double ZoomStep = 1.1L;  // factor of one zoom button press
constexpr int WheelNotch = 120;         // angle of one wheel notch, in eighths of a degree

}  // namespace

void Navigation::SetMapping(ViewSettings& s, const PlaneMapping& mapping) {
    s.Zoom = mapping.Zoom;
    s.OffsetX = mapping.OffsetX;
    s.OffsetY = mapping.OffsetY;
}

Change Navigation::SetZoomAbout(ViewSettings& s, double zoom) {
    const PlaneMapping m = s.WMapping();
    SetMapping(s, ZoomedAbout(m, zoom, m.Geometry.CenterX, m.Geometry.CenterY));
    return {RedrawW, StepKind::Plain};
}

// The divisor / 1.1 in extended precision, stored as a double: the W picture grows.
Change Navigation::ZoomIn(ViewSettings& s) { return SetZoomAbout(s, (Real(s.Zoom) / Real(ZoomStep)).ToDouble()); }

Change Navigation::ZoomOut(ViewSettings& s) { return SetZoomAbout(s, (Real(s.Zoom) * Real(ZoomStep)).ToDouble()); }

Change Navigation::ZoomReset(ViewSettings& s) {
    s.Zoom = 1.0;
    s.OffsetX = s.OffsetY = 0;
    return {RedrawW, StepKind::Plain};
}

Change Navigation::SetZoom(ViewSettings& s, double zoom) {
    s.Zoom = zoom;
    return {RedrawW, StepKind::Plain};
}

// 1.1 per notch of 120, in proportion for finer wheels and touchpads.
Change Navigation::Wheel(ViewSettings& s, int angle, int x, int y) {
    if (angle == 0) return {};
    const double factor = Power(Real(ZoomStep), Real(angle) / WheelNotch).ToDouble();
    const double zoom = std::clamp(s.Zoom / factor, WheelZoomMin, WheelZoomMax);
    if (zoom == s.Zoom) return {};
    PlaneMapping m = ZoomedAbout(s.WMapping(), zoom, x, y);
    m.OffsetX = std::clamp(m.OffsetX, -MaxPan, MaxPan);
    m.OffsetY = std::clamp(m.OffsetY, -MaxPan, MaxPan);
    SetMapping(s, m);
    return {RedrawW, StepKind::Wheel};
}

unsigned Navigation::PanPress(int x, int y) {
    panning_ = true;
    panFromX_ = x;
    panFromY_ = y;
    return RedrawNone;
}

unsigned Navigation::PanMove(ViewSettings& s, int x, int y) {
    if (!panning_) return RedrawNone;
    s.OffsetX = std::clamp(s.OffsetX + (x - panFromX_), -MaxPan, MaxPan);
    s.OffsetY = std::clamp(s.OffsetY + (y - panFromY_), -MaxPan, MaxPan);
    panFromX_ = x;
    panFromY_ = y;
    return RedrawW;
}

Change Navigation::PanRelease(ViewSettings& s, int x, int y) {
    if (!panning_) return {};
    const unsigned redraw = PanMove(s, x, y);
    panning_ = false;
    return {redraw, StepKind::Plain};
}

Change Navigation::Fit(ViewSettings& s, std::span<const SampleValue> figureValues) {
    const auto fit = FitMapping(s.ZMapping().Geometry, s.Width, s.Height, figureValues);
    if (!fit) return {};
    SetMapping(s, *fit);
    return {RedrawW, StepKind::Plain};
}
