// Drawing curves in the Z view: the window forwards the mouse and the keys, the model
// decides and grows the pictures.
#include <QAction>

#include "zedivuro.h"

void Tfsortier::TogglePolyline() {
    const bool drawing = model_.Curve() != nullptr;
    model_.SetPolylineMode(ActPolyline->isChecked());
    if (drawing && !model_.Curve()) Redraw(RedrawBoth);  // the polyline under way is gone
    ShowCurveState();
}

void Tfsortier::EndCurve() {
    Redraw(model_.EndCurve());
    CurveEnded();
}

void Tfsortier::CurveEnded() {
    ShowControls();  // the own figure checks none of the six
    ShowCurveState();
    if (!model_.CurveRefused().empty()) ReportFailure(QString::fromStdString(model_.CurveRefused()));
}

void Tfsortier::CancelCurve() { ShowZMouse(model_.ZKey(ZViewKey::Escape)); }

// Ending and Esc are the polyline's only while one is under way (the command table's rule).
void Tfsortier::ShowCurveState() {
    ShowCommandStates();
    PB12->setCursor(model_.PolylineMode() ? Qt::CrossCursor : Qt::ArrowCursor);
}
