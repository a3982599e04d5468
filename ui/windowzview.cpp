// Zoom and panning of the Z view in the window: its actions with their keys (also in
// the context menu of both views) and the wheel over it. The keys are Alt with +, − and
// 0: Ctrl with them belongs to the W view.
#include <QAction>
#include <QCoreApplication>
#include <QTimer>

#include "zedivuro.h"

void Tfsortier::CreateZViewActions() {
    ActZZoomIn = AddAction("ActZZoomIn", QCoreApplication::translate("Tfsortier", "Z-Ansicht vergrößern"),
                           {QKeySequence(Qt::ALT | Qt::Key_Plus)}, &Tfsortier::ZZoomIn);
    ActZZoomOut = AddAction("ActZZoomOut", QCoreApplication::translate("Tfsortier", "Z-Ansicht verkleinern"),
                            {QKeySequence(Qt::ALT | Qt::Key_Minus)}, &Tfsortier::ZZoomOut);
    ActZZoomReset = AddAction("ActZZoomReset", QCoreApplication::translate("Tfsortier", "Z-Ansicht zurücksetzen"),
                              {QKeySequence(Qt::ALT | Qt::Key_0)}, &Tfsortier::ZZoomReset);
}

void Tfsortier::ZZoomIn() { Redraw(model_.ZZoomIn()); }
void Tfsortier::ZZoomOut() { Redraw(model_.ZZoomOut()); }
void Tfsortier::ZZoomReset() { Redraw(model_.ZZoomReset()); }

// A burst of the wheel is one step of undo, as over the W view.
void Tfsortier::PB12Wheel(int angle, int x, int y) {
    Redraw(model_.ZWheel(angle, x, y));
    wheelPause_->start();
}
