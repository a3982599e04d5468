// The Z view's mouse, wheel and keys in the window, and the curves drawn in it: the model
// decides what a button does and grows a curve's pictures; this hands it the events and
// shows the answer (pictures, drawings, the cursor, the polyline's state).
#pragma once

#include <Qt>

#include <functional>

#include "model.h"

class QString;
class ViewWidget;

class ZViewMouse {
public:
    // What it asks of the window.
    struct Host {
        ViewWidget* View = nullptr;                      // the Z view: its cursor and modifiers
        std::function<void(const Frame&)> ShowFrame;     // a curve's grown pictures, at once
        std::function<void(unsigned)> Redraw;            // asks for a drawing
        std::function<void()> WheelPause;                // a wheel notch: the burst's pause starts anew
        std::function<void()> ShowControls;              // the controls as the model holds them
        std::function<void()> ShowCommandStates;         // the commands' on and ticked states
        std::function<void(const QString&)> Report;      // a failure in a box
        std::function<void(const std::function<void()>&)> Guarded;  // runs an event; no exception gets out
    };

    // Takes the view's mouse and wheel events, each one guarded.
    ZViewMouse(Model& model, Host host);

    void Press(Qt::MouseButton button, int x, int y);
    void Move(int x, int y);
    void Release(Qt::MouseButton button, int x, int y);
    void DoubleClick(Qt::MouseButton button, int x, int y);
    // A burst of the wheel is one step of undo, as over the W view.
    void Wheel(int angle, int x, int y);
    // Enter: ends a polyline under way, else draws the formula; Esc drops the polyline.
    void Enter();
    void Escape();
    // The polyline mode on or off; a polyline under way ends with it.
    void SetPolylineMode(bool on);
    // The polyline under way becomes a piece of the figure.
    void EndCurve();
    // The cursor and the commands after the curve changed (undo, redo, a lesson).
    void ShowCurveState();

private:
    void Show(const ZMouse& answer);
    // A curve ended: the own figure checks none of the six; a refused one is told.
    void CurveEnded();

    Model& model_;
    Host host_;
};
