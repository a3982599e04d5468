/*
 * Turns the Z view's mouse and wheel events into calls of the model and carries out what it
 * answers. The constructor hooks the view's callbacks, each run through Guarded. Buttons, moves
 * and keys end in Show, which hands on pictures and redraws first, then the curve's state and the
 * cursor. The wheel and the polyline commands pass their redraws to the host themselves. Whether a
 * curve is under way is asked of the model, with no copy kept here.
 */
#include "windowzview.h"

#include <QString>

#include "viewwidget.h"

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

ZViewMouse::ZViewMouse(Model& model, Host host) : model_(model), host_(std::move(host)) {
    ViewWidget* view = host_.View;
    // The callbacks hold `this`, so the object must stay in place as long as the view can call
    // them.
    view->OnMouseDown = [this](Qt::MouseButton b, int x, int y) { host_.Guarded([=, this] { Press(b, x, y); }); };
    view->OnMouseMove = [this](int x, int y) { host_.Guarded([=, this] { Move(x, y); }); };
    view->OnMouseUp = [this](Qt::MouseButton b, int x, int y) { host_.Guarded([=, this] { Release(b, x, y); }); };
    view->OnDoubleClick = [this](Qt::MouseButton b, int x, int y) { host_.Guarded([=, this] { DoubleClick(b, x, y); }); };
    view->OnWheel = [this](int angle, int x, int y) { host_.Guarded([=, this] { Wheel(angle, x, y); }); };
}

void ZViewMouse::Press(Qt::MouseButton button, int x, int y) {
    Show(model_.ZPress(x, y, ButtonOf(button), ModifiersOf(host_.View->PressModifiers())));
}

void ZViewMouse::Move(int x, int y) { Show(model_.ZMove(x, y)); }

void ZViewMouse::Release(Qt::MouseButton button, int x, int y) { Show(model_.ZRelease(x, y, ButtonOf(button))); }

void ZViewMouse::DoubleClick(Qt::MouseButton button, int x, int y) {
    Show(model_.ZDoubleClick(x, y, ButtonOf(button), ModifiersOf(host_.View->PressModifiers())));
}

void ZViewMouse::Wheel(int angle, int x, int y) {
    host_.Redraw(model_.ZWheel(angle, x, y));
    host_.WheelPause();
}

void ZViewMouse::Enter() { Show(model_.ZKey(ZViewKey::Enter)); }
void ZViewMouse::Escape() { Show(model_.ZKey(ZViewKey::Escape)); }

void ZViewMouse::SetPolylineMode(bool on) {
    // Asked before the mode changes, since the change may drop the curve: only a curve there
    // before and gone after needs both views drawn.
    const bool drawing = model_.Curve() != nullptr;
    model_.SetPolylineMode(on);
    if (drawing && !model_.Curve()) host_.Redraw(RedrawBoth);  // the polyline under way is gone
    ShowCurveState();
}

void ZViewMouse::EndCurve() {
    host_.Redraw(model_.EndCurve());
    CurveEnded();
}

// The report comes last, when controls and commands already show the state after the curve.
void ZViewMouse::CurveEnded() {
    host_.ShowControls();
    ShowCurveState();
    if (!model_.CurveRefused().empty()) host_.Report(QString::fromStdString(model_.CurveRefused()));
}

// Ending and Esc are the polyline's only while one is under way (the command table's rule).
void ZViewMouse::ShowCurveState() {
    host_.ShowCommandStates();
    host_.View->setCursor(model_.PolylineMode() ? Qt::CrossCursor : Qt::ArrowCursor);
}

void ZViewMouse::Show(const ZMouse& answer) {
    if (answer.Z || answer.W) {
        Frame frame;
        frame.Z = answer.Z;
        frame.W = answer.W;
        host_.ShowFrame(frame);
    }
    host_.Redraw(answer.Views);
    // CurveEnded calls ShowCurveState itself, hence either one or the other.
    if (answer.CurveEnded)
        CurveEnded();
    else if (answer.CurveChanged)
        ShowCurveState();
    // Must follow the curve's state, which sets cross or arrow: an answer with PointingHand then
    // replaces that, while Keep leaves it.
    switch (answer.Cursor) {
    case ZCursor::Keep: break;
    case ZCursor::Arrow: host_.View->setCursor(Qt::ArrowCursor); break;
    case ZCursor::PointingHand: host_.View->setCursor(Qt::PointingHandCursor); break;
    case ZCursor::ClosedHand: host_.View->setCursor(Qt::ClosedHandCursor); break;
    case ZCursor::Cross: host_.View->setCursor(Qt::CrossCursor); break;
    }
}
