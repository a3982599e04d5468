// The Z view's mouse and keys as a front end hands them to the model (Model::ZPress and
// the rest, modelzmouse.cpp), and what the front end does after one: the views to draw anew,
// the pictures of a growing curve to show at once, the cursor, the curve's controls.
// Plain C++ without Qt.
#pragma once

#include <memory>

#include "picture.h"

enum class ZButton { Left, Middle, Right, Other };

// The modifiers held at a press (or at the press of a double click).
struct ZModifiers {
    bool Shift = false;
    bool Ctrl = false;
};

enum class ZViewKey { Enter, Escape };

// Keep: leave the cursor as it is.
enum class ZCursor { Keep, Arrow, PointingHand, ClosedHand, Cross };

struct ZMouse {
    unsigned Views = 0;  // RedrawViews to draw anew
    // A curve that grew: its pictures, shown at once without a drawing (none: unchanged).
    std::shared_ptr<const Picture> Z;
    std::shared_ptr<const Picture> W;
    ZCursor Cursor = ZCursor::Keep;
    // A curve began, grew, ended or was dropped: the controls of the polyline follow
    // (whether one is under way is Model::Curve()).
    bool CurveChanged = false;
    // A curve ended: the figure may be an own one now; Model::CurveRefused says why the
    // curve was dropped instead.
    bool CurveEnded = false;
};
