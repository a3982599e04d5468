// The window's actions with their keys, also in the context menu of both views.
#include <QAction>

#include "zedivuro.h"

QAction* Tfsortier::AddAction(const char* name, const QString& text, const QList<QKeySequence>& keys,
                              void (Tfsortier::*handler)()) {
    auto* action = new QAction(text, this);
    Name(action, name);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    action->setShortcutVisibleInContextMenu(true);
    addAction(action);
    PB12->addAction(action);
    PB13->addAction(action);
    connect(action, &QAction::triggered, this, [this, handler] { Guarded([this, handler] { (this->*handler)(); }); });
    return action;
}

void Tfsortier::CreateActions() {
    PB12->setContextMenuPolicy(Qt::ActionsContextMenu);
    PB13->setContextMenuPolicy(Qt::ActionsContextMenu);
    ActZoomIn = AddAction("ActZoomIn", QStringLiteral("W-Ansicht vergrößern"),
                          {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence::ZoomIn}, &Tfsortier::S46C);
    ActZoomOut = AddAction("ActZoomOut", QStringLiteral("W-Ansicht verkleinern"),
                           {QKeySequence(Qt::CTRL | Qt::Key_Minus), QKeySequence::ZoomOut}, &Tfsortier::S48C);
    ActZoomReset = AddAction("ActZoomReset", QStringLiteral("Zoom und Verschiebung zurücksetzen"),
                             {QKeySequence(Qt::CTRL | Qt::Key_0)}, &Tfsortier::S47C);
    ActFit = AddAction("ActFit", QStringLiteral("Einpassen"), {QKeySequence(Qt::CTRL | Qt::Key_E)}, &Tfsortier::FitView);
    ActSave = AddAction("ActSave", QStringLiteral("Bild speichern …"), {QKeySequence(Qt::CTRL | Qt::Key_S)},
                        &Tfsortier::SavePicture);
    ActCopy = AddAction("ActCopy", QStringLiteral("Bild kopieren"), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
                        &Tfsortier::CopyPicture);
    ActReadout = AddAction("ActReadout", QStringLiteral("Werte am Punkt"), {QKeySequence(Qt::Key_F2)},
                           &Tfsortier::ToggleReadout);
    ActReadout->setCheckable(true);
    ActHelp = AddAction("ActHelp", QStringLiteral("Hilfe"), {QKeySequence(Qt::Key_F1)}, &Tfsortier::OpenHelp);
    ActCentre = AddAction("ActCentre", QStringLiteral("Punkt in die Mitte"), {QKeySequence(Qt::CTRL | Qt::Key_M)},
                          &Tfsortier::CentrePoint);
}
