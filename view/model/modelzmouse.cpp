// The Model's routing of the Z view's mouse and keys (declared in model.h): which button
// and modifier pan the view, draw a curve or move the point.
#include "model.h"

namespace {

bool Pans(ZButton button, ZModifiers modifiers) {
    return button == ZButton::Middle || (button == ZButton::Left && modifiers.Ctrl);
}

ZCursor CurveCursor(bool polylineMode) { return polylineMode ? ZCursor::Cross : ZCursor::Arrow; }

// A curve's event: its grown pictures, if any, to show at once.
ZMouse CurveShown(const Frame& frame, bool polylineMode) {
    ZMouse r;
    r.Z = frame.Z;
    r.W = frame.W;
    r.CurveChanged = true;
    r.Cursor = CurveCursor(polylineMode);
    return r;
}

ZMouse CurveStep(unsigned views, bool ended, bool polylineMode) {
    ZMouse r;
    r.Views = views;
    r.CurveChanged = true;
    r.CurveEnded = ended;
    r.Cursor = CurveCursor(polylineMode);
    return r;
}

}  // namespace

ZMouse Model::ZPress(int x, int y, ZButton button, ZModifiers modifiers) {
    ZMouse r;
    if (Pans(button, modifiers)) {
        r.Views = ZPanPress(x, y);
        r.Cursor = ZCursor::ClosedHand;
        return r;
    }
    if (button == ZButton::Left)
        if (const std::optional<Frame> frame = CurvePress(x, y, modifiers.Shift))
            return CurveShown(*frame, curves_.PolylineMode());
    r.Views = Press(x, y);
    return r;
}

ZMouse Model::ZMove(int x, int y) {
    ZMouse r;
    if (nav_.ZPanning()) {
        r.Views = ZPanMove(x, y);
        return r;
    }
    if (const std::optional<Frame> frame = CurveMove(x, y)) return CurveShown(*frame, curves_.PolylineMode());
    // The cursor tells what a press here would do, before a drag moves the point.
    r.Cursor = curves_.PolylineMode() ? ZCursor::Cross : HitsPoint(x, y) ? ZCursor::PointingHand : ZCursor::Arrow;
    r.Views = Drag(x, y);
    return r;
}

ZMouse Model::ZRelease(int x, int y, ZButton button) {
    ZMouse r;
    if (nav_.ZPanning()) {
        // Another button let go during a pan leaves it going.
        if (button != ZButton::Middle && button != ZButton::Left) return r;
        r.Views = ZPanRelease(x, y);
        r.Cursor = ZCursor::Arrow;
        return r;
    }
    if (button == ZButton::Left) {
        // Only a freehand curve ends at the release; a polyline's click just added its vertex.
        const bool ends = curves_.Freehand();
        if (const std::optional<unsigned> views = CurveRelease(x, y))
            return CurveStep(*views, ends, curves_.PolylineMode());
    }
    r.Views = Release(x, y);
    return r;
}

ZMouse Model::ZDoubleClick(int x, int y, ZButton button, ZModifiers modifiers) {
    // The second press of Ctrl and the left button pans: the double click is the pan's.
    if (nav_.ZPanning() || Pans(button, modifiers) || button != ZButton::Left) return {};
    const bool ends = curves_.PolylineMode() && curves_.Curve();
    if (const std::optional<unsigned> views = CurveDoubleClick(x, y))
        return CurveStep(*views, ends, curves_.PolylineMode());
    ZMouse r;
    r.Views = DoubleClick(x, y);
    return r;
}

ZMouse Model::ZKey(ZViewKey key) {
    const bool polyline = curves_.Polyline();
    if (key == ZViewKey::Escape) {
        // Esc is the polyline's only: a freehand curve ends with its release.
        if (!polyline) return {};
        return CurveStep(CancelCurve(), false, curves_.PolylineMode());
    }
    if (polyline) return CurveStep(EndCurve(), true, curves_.PolylineMode());
    ZMouse r;
    r.Views = Redraw();
    return r;
}
