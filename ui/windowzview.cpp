// Zoom and panning of the Z view in the window: what its commands do (their keys are Alt
// with +, − and 0 in the command table: Ctrl with them belongs to the W view) and the
// wheel over it.
#include <QTimer>

#include "zedivuro.h"

void Tfsortier::ZZoomIn() { Redraw(model_.ZZoomIn()); }
void Tfsortier::ZZoomOut() { Redraw(model_.ZZoomOut()); }
void Tfsortier::ZZoomReset() { Redraw(model_.ZZoomReset()); }

// A burst of the wheel is one step of undo, as over the W view.
void Tfsortier::PB12Wheel(int angle, int x, int y) {
    Redraw(model_.ZWheel(angle, x, y));
    wheelPause_->start();
}

// The Z view's mouse: the model decides what a button does (modelzmouse.cpp); the window
// hands the events over and shows the answer.
namespace {

ZButton ButtonOf(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton: return ZButton::Left;
    case Qt::MiddleButton: return ZButton::Middle;
    case Qt::RightButton: return ZButton::Right;
    default: return ZButton::Other;
    }
}

ZModifiers ModifiersOf(Qt::KeyboardModifiers modifiers) {
    return {.Shift = (modifiers & Qt::ShiftModifier) != 0, .Ctrl = (modifiers & Qt::ControlModifier) != 0};
}

}  // namespace

void Tfsortier::PB12MD(Qt::MouseButton button, int x, int y) {
    ShowZMouse(model_.ZPress(x, y, ButtonOf(button), ModifiersOf(PB12->PressModifiers())));
}

void Tfsortier::PB12MM(int x, int y) { ShowZMouse(model_.ZMove(x, y)); }

void Tfsortier::PB12MU(Qt::MouseButton button, int x, int y) { ShowZMouse(model_.ZRelease(x, y, ButtonOf(button))); }

void Tfsortier::PB12DoubleClick(Qt::MouseButton button, int x, int y) {
    ShowZMouse(model_.ZDoubleClick(x, y, ButtonOf(button), ModifiersOf(PB12->PressModifiers())));
}

void Tfsortier::ShowZMouse(const ZMouse& answer) {
    if (answer.Z || answer.W) {
        Frame frame;
        frame.Z = answer.Z;
        frame.W = answer.W;
        ShowFrame(frame);
    }
    Redraw(answer.Views);
    if (answer.CurveEnded)
        CurveEnded();
    else if (answer.CurveChanged)
        ShowCurveState();
    switch (answer.Cursor) {
    case ZCursor::Keep: break;
    case ZCursor::Arrow: PB12->setCursor(Qt::ArrowCursor); break;
    case ZCursor::PointingHand: PB12->setCursor(Qt::PointingHandCursor); break;
    case ZCursor::ClosedHand: PB12->setCursor(Qt::ClosedHandCursor); break;
    case ZCursor::Cross: PB12->setCursor(Qt::CrossCursor); break;
    }
}
