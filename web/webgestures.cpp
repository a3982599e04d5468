// Two fingers on either view of the page (web/pinch.js): zoom about their midpoint and
// panning with it, one step of undo per pinch.
#include <emscripten/emscripten.h>

#include "webapp.h"

extern "C" {

// A move of a pinch on the Z view (0) or the W view (1): the distance of the fingers
// changed by `factor`, their midpoint moved by (panX, panY) to (x, y).
EMSCRIPTEN_KEEPALIVE unsigned abb_pinch(int view, double factor, double x, double y, double panX, double panY) {
    return Guarded([&] {
        return view == 0 ? app->model.ZPinch(factor, x, y, panX, panY) : app->model.Pinch(factor, x, y, panX, panY);
    });
}
// The fingers are lifted: the next pinch is a new step of undo.
EMSCRIPTEN_KEEPALIVE void abb_pinch_end() { app->model.EndWheelBurst(); }

}  // extern "C"
