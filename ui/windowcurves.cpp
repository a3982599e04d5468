// Drawing curves in the Z view: the window forwards the mouse and the keys, the model
// decides and grows the pictures.
#include <QAction>
#include <QCoreApplication>

#include "zedivuro.h"

void Tfsortier::CreateCurveActions() {
    ActPolyline = AddAction("ActPolyline", QCoreApplication::translate("Tfsortier", "Polygonzug zeichnen"),
                            {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L)}, &Tfsortier::TogglePolyline);
    ActPolyline->setCheckable(true);
    // Enter is M5's key (it draws the formula); M5 ends a polyline under way instead. With
    // no key of its own the action stays out of the context menus, where every entry shows
    // its key; a double click ends a polyline there.
    ActEndCurve = AddAction("ActEndCurve", QCoreApplication::translate("Tfsortier", "Polygonzug beenden"), {},
                            &Tfsortier::EndCurve);
    PB12->removeAction(ActEndCurve);
    PB13->removeAction(ActEndCurve);
    ActCancelCurve = AddAction("ActCancelCurve", QCoreApplication::translate("Tfsortier", "Polygonzug verwerfen"),
                               {QKeySequence(Qt::Key_Escape)}, &Tfsortier::CancelCurve);
    ShowCurveState();
}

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

void Tfsortier::ShowCurveState() {
    const bool polyline = model_.Curve() && model_.Curve()->Kind() == CurveKind::Polyline;
    ActEndCurve->setEnabled(polyline);
    ActCancelCurve->setEnabled(polyline);
    if (ActPolyline->isChecked() != model_.PolylineMode()) ActPolyline->setChecked(model_.PolylineMode());
    PB12->setCursor(model_.PolylineMode() ? Qt::CrossCursor : Qt::ArrowCursor);
}
