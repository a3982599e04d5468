// Zoom and panning of the Z view. The point keeps its plane value while the plane moves
// under it: its pixel follows the plane, and its value is held exactly while the pixel's
// own value differs from it.
#include <algorithm>

#include "fpmath.h"
#include "model.h"
#include "wview.h"

namespace {

constexpr long double ZoomStep = 1.1L;  // factor of one press, as the W view's
constexpr int WheelNotch = 120;         // angle of one wheel notch, in eighths of a degree

}  // namespace

void Model::SetZMapping(const PlaneMapping& mapping) {
    const ExtComplex value = PointOf(s_);
    s_.ZZoom = mapping.Zoom;
    s_.ZOffsetX = std::clamp(mapping.OffsetX, -MaxZPan, MaxZPan);
    s_.ZOffsetY = std::clamp(mapping.OffsetY, -MaxZPan, MaxZPan);
    s_.ExactPoint = value;
    PlaceExactPoint();
    // A value its pixel gives back exactly is no typed value: the point is that pixel.
    const ExtComplex pixel = PointValue(s_.PointX, s_.PointY, s_.ZMapping());
    if (pixel.Re == value.Re && pixel.Im == value.Im) s_.ExactPoint.reset();
}

unsigned Model::SetZZoomAbout(double zoom) {
    zoom = std::clamp(zoom, ZZoomMin, ZZoomMax);
    if (zoom == s_.ZZoom) return RedrawNone;
    const PlaneMapping m = s_.ZMapping();
    SetZMapping(ZoomedAbout(m, zoom, m.Geometry.CenterX, m.Geometry.CenterY));
    Record();
    return RedrawZ;
}

// The divisor / 1.1 in extended precision, stored as a double: the Z picture grows.
unsigned Model::ZZoomIn() { return SetZZoomAbout((Real(s_.ZZoom) / Real(ZoomStep)).ToDouble()); }

unsigned Model::ZZoomOut() { return SetZZoomAbout((Real(s_.ZZoom) * Real(ZoomStep)).ToDouble()); }

unsigned Model::ZZoomReset() {
    if (s_.ZMapping().IsHome()) return RedrawNone;
    SetZMapping(PlaneMapping{s_.ZMapping().Geometry});
    Record();
    return RedrawZ;
}

// 1.1 per notch of 120, in proportion for finer wheels and touchpads.
unsigned Model::ZWheel(int angle, int x, int y) {
    if (angle == 0) return RedrawNone;
    const double factor = Power(Real(ZoomStep), Real(angle) / WheelNotch).ToDouble();
    const double zoom = std::clamp(s_.ZZoom / factor, ZZoomMin, ZZoomMax);
    if (zoom == s_.ZZoom) return RedrawNone;
    SetZMapping(ZoomedAbout(s_.ZMapping(), zoom, x, y));
    Record(StepKind::ZWheel);
    return RedrawZ;
}

unsigned Model::ZPanPress(int x, int y) {
    dragging_ = false;
    zPanning_ = true;
    zPanFromX_ = x;
    zPanFromY_ = y;
    return RedrawNone;
}

unsigned Model::ZPanMove(int x, int y) {
    if (!zPanning_ || (x == zPanFromX_ && y == zPanFromY_)) return RedrawNone;
    PlaneMapping m = s_.ZMapping();
    m.OffsetX += x - zPanFromX_;
    m.OffsetY += y - zPanFromY_;
    zPanFromX_ = x;
    zPanFromY_ = y;
    SetZMapping(m);
    return RedrawZ;
}

unsigned Model::ZPanRelease(int x, int y) {
    if (!zPanning_) return RedrawNone;
    const unsigned redraw = ZPanMove(x, y);
    zPanning_ = false;
    Record();
    return redraw;
}
