// Zoom and panning of the Z view. The point keeps its plane value while the plane moves
// under it: its pixel follows the plane, and its value is held exactly while the pixel's
// own value differs from it.
#include <algorithm>

#include "fpmath.h"
#include "navigation.h"
#include "pointmotion.h"
#include "wview.h"

namespace {

constexpr long double ZoomStep = 1.1L;  // factor of one press, as the W view's
constexpr int WheelNotch = 120;         // angle of one wheel notch, in eighths of a degree

}  // namespace

void Navigation::SetZMapping(ViewSettings& s, const PlaneMapping& mapping) {
    const ExtComplex value = PointOf(s);
    s.ZZoom = mapping.Zoom;
    s.ZOffsetX = std::clamp(mapping.OffsetX, -MaxZPan, MaxZPan);
    s.ZOffsetY = std::clamp(mapping.OffsetY, -MaxZPan, MaxZPan);
    s.ExactPoint = value;
    PointMotion::Place(s);
    // A value its pixel gives back exactly is no typed value: the point is that pixel.
    const ExtComplex pixel = PointValue(s.PointX, s.PointY, s.ZMapping());
    if (pixel.Re == value.Re && pixel.Im == value.Im) s.ExactPoint.reset();
}

Change Navigation::SetZZoomAbout(ViewSettings& s, double zoom) {
    zoom = std::clamp(zoom, ZZoomMin, ZZoomMax);
    if (zoom == s.ZZoom) return {};
    const PlaneMapping m = s.ZMapping();
    SetZMapping(s, ZoomedAbout(m, zoom, m.Geometry.CenterX, m.Geometry.CenterY));
    return {RedrawZ, StepKind::Plain};
}

// The divisor / 1.1 in extended precision, stored as a double: the Z picture grows.
Change Navigation::ZZoomIn(ViewSettings& s) { return SetZZoomAbout(s, (Real(s.ZZoom) / Real(ZoomStep)).ToDouble()); }

Change Navigation::ZZoomOut(ViewSettings& s) { return SetZZoomAbout(s, (Real(s.ZZoom) * Real(ZoomStep)).ToDouble()); }

Change Navigation::ZZoomReset(ViewSettings& s) {
    if (s.ZMapping().IsHome()) return {};
    SetZMapping(s, PlaneMapping{s.ZMapping().Geometry});
    return {RedrawZ, StepKind::Plain};
}

// 1.1 per notch of 120, in proportion for finer wheels and touchpads.
Change Navigation::ZWheel(ViewSettings& s, int angle, int x, int y) {
    if (angle == 0) return {};
    const double factor = Power(Real(ZoomStep), Real(angle) / WheelNotch).ToDouble();
    const double zoom = std::clamp(s.ZZoom / factor, ZZoomMin, ZZoomMax);
    if (zoom == s.ZZoom) return {};
    SetZMapping(s, ZoomedAbout(s.ZMapping(), zoom, x, y));
    return {RedrawZ, StepKind::ZWheel};
}

unsigned Navigation::ZPanPress(int x, int y) {
    zPanning_ = true;
    zPanFromX_ = x;
    zPanFromY_ = y;
    return RedrawNone;
}

unsigned Navigation::ZPanMove(ViewSettings& s, int x, int y) {
    if (!zPanning_ || (x == zPanFromX_ && y == zPanFromY_)) return RedrawNone;
    PlaneMapping m = s.ZMapping();
    m.OffsetX += x - zPanFromX_;
    m.OffsetY += y - zPanFromY_;
    zPanFromX_ = x;
    zPanFromY_ = y;
    SetZMapping(s, m);
    return RedrawZ;
}

Change Navigation::ZPanRelease(ViewSettings& s, int x, int y) {
    if (!zPanning_) return {};
    const unsigned redraw = ZPanMove(s, x, y);
    zPanning_ = false;
    return {redraw, StepKind::Plain};
}
