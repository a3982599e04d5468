// The Z view's mouse, wheel and keys on the page: the model routes them as it does the
// desktop's (Model::ZPress and the rest, view/model/modelzmouse.cpp); the page only passes them on.
// A growing curve's pictures become the page's pictures at once, without a drawing.
#include <emscripten/emscripten.h>

#include "model.h"
#include "webapp.h"

namespace {

// Answer bits beside the views to draw anew (RedrawViews, bits 0 and 1).
enum : unsigned {
    ZPictureNew = 4,    // the Z picture is new: paint it
    WPictureNew = 8,    // the W picture is new
    CurveEnded = 16,    // a curve ended: the controls follow; abb_curve_refused says why it was dropped
    CurveChanged = 32,  // a curve began, grew, ended or was dropped
};
constexpr unsigned CursorShift = 8;  // bits 8 to 11: the cursor (ZCursor; 0 keeps it)

unsigned Answer(const ZMouse& r) {
    if (r.Z) app->z = r.Z;
    if (r.W) app->w = r.W;
    return r.Views | (r.Z ? ZPictureNew : 0u) | (r.W ? WPictureNew : 0u) | (r.CurveEnded ? CurveEnded : 0u) |
           (r.CurveChanged ? CurveChanged : 0u) | (static_cast<unsigned>(r.Cursor) << CursorShift);
}

// The page's MouseEvent.button: 0 left, 1 middle, 2 right.
ZButton ButtonOf(int button) {
    switch (button) {
    case 0: return ZButton::Left;
    case 1: return ZButton::Middle;
    case 2: return ZButton::Right;
    default: return ZButton::Other;
    }
}

// Bit 0 Shift, bit 1 Ctrl.
ZModifiers ModifiersOf(int modifiers) { return {.Shift = (modifiers & 1) != 0, .Ctrl = (modifiers & 2) != 0}; }

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE unsigned abb_z_press(int x, int y, int button, int modifiers) {
    return Guarded([&] { return Answer(app->model.ZPress(x, y, ButtonOf(button), ModifiersOf(modifiers))); });
}
EMSCRIPTEN_KEEPALIVE unsigned abb_z_move(int x, int y) {
    return Guarded([&] { return Answer(app->model.ZMove(x, y)); });
}
EMSCRIPTEN_KEEPALIVE unsigned abb_z_release(int x, int y, int button) {
    return Guarded([&] { return Answer(app->model.ZRelease(x, y, ButtonOf(button))); });
}
EMSCRIPTEN_KEEPALIVE unsigned abb_z_double_click(int x, int y, int button, int modifiers) {
    return Guarded([&] { return Answer(app->model.ZDoubleClick(x, y, ButtonOf(button), ModifiersOf(modifiers))); });
}
// 0 Enter (ends a polyline under way, else draws the formula as typed), 1 Esc.
EMSCRIPTEN_KEEPALIVE unsigned abb_z_key(int key) {
    return Guarded([&] { return Answer(app->model.ZKey(key == 0 ? ZViewKey::Enter : ZViewKey::Escape)); });
}
// The wheel over the Z view zooms it about the cursor (eighths of a degree); a burst is
// one step of undo, as the W view's wheel (abb_end_wheel_burst).
EMSCRIPTEN_KEEPALIVE unsigned abb_z_wheel(int angle, int x, int y) {
    return Guarded([&] { return app->model.ZWheel(angle, x, y); });
}
// The polyline mode: clicks in the Z view add vertices. Leaving it drops a polyline under
// way: the answer is then both views.
EMSCRIPTEN_KEEPALIVE unsigned abb_set_polyline_mode(int on) {
    return Guarded([&]() -> unsigned {
        const bool drawing = app->model.Curve() != nullptr;
        app->model.SetPolylineMode(on != 0);
        return drawing && !app->model.Curve() ? RedrawBoth : RedrawNone;
    });
}
EMSCRIPTEN_KEEPALIVE int abb_polyline_mode() { return app->model.PolylineMode(); }
// Why the curve that ended last was dropped, German UTF-8; empty when it became a piece.
EMSCRIPTEN_KEEPALIVE const char* abb_curve_refused() { return app->model.CurveRefused().c_str(); }

}  // extern "C"
