// The window's actions with their keys, also in the context menu of both views. Every
// key is registered once: two registrations of one key make Qt call it ambiguous and
// run neither.
#include <QCoreApplication>
#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>

#include "windowfit.h"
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
    if (handler)
        connect(action, &QAction::triggered, this, [this, handler] { Guarded([this, handler] { (this->*handler)(); }); });
    return action;
}

void Tfsortier::CreateActions() {
    PB12->setContextMenuPolicy(Qt::ActionsContextMenu);
    PB13->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Lessons first, as in a file menu, set off from the rest by a line.
    ActOpenLesson = AddAction("ActOpenLesson", QCoreApplication::translate("Tfsortier", "Lektion öffnen …"), {QKeySequence(Qt::CTRL | Qt::Key_O)},
                              &Tfsortier::OpenLesson);
    ActSaveLesson = AddAction("ActSaveLesson", QCoreApplication::translate("Tfsortier", "Lektion speichern"), {QKeySequence(Qt::CTRL | Qt::Key_S)},
                              &Tfsortier::SaveLesson);
    ActSaveLessonAs = AddAction("ActSaveLessonAs", QCoreApplication::translate("Tfsortier", "Lektion speichern unter …"),
                                {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}, &Tfsortier::SaveLessonAs);
    recentMenu_ = new QMenu(this);
    recentMenu_->setObjectName(QStringLiteral("RecentLessons"));
    ActRecentLessons = AddAction("ActRecentLessons", QCoreApplication::translate("Tfsortier", "Zuletzt geöffnet"), {}, nullptr);
    ActRecentLessons->setMenu(recentMenu_);
    FillRecentMenu();
    auto* line = new QAction(this);
    line->setSeparator(true);
    PB12->addAction(line);
    PB13->addAction(line);
    ActZoomIn = AddAction("ActZoomIn", QCoreApplication::translate("Tfsortier", "W-Ansicht vergrößern"),
                          {QKeySequence(Qt::CTRL | Qt::Key_Plus)}, &Tfsortier::S46C);
    ActZoomOut = AddAction("ActZoomOut", QCoreApplication::translate("Tfsortier", "W-Ansicht verkleinern"),
                           {QKeySequence(Qt::CTRL | Qt::Key_Minus)}, &Tfsortier::S48C);
    ActZoomReset = AddAction("ActZoomReset", QCoreApplication::translate("Tfsortier", "Zoom und Verschiebung zurücksetzen"),
                             {QKeySequence(Qt::CTRL | Qt::Key_0)}, &Tfsortier::S47C);
    CreateZViewActions();
    ActFit = AddAction("ActFit", QCoreApplication::translate("Tfsortier", "Einpassen"), {QKeySequence(Qt::CTRL | Qt::Key_E)}, &Tfsortier::FitView);
    ActSave = AddAction("ActSave", QCoreApplication::translate("Tfsortier", "Bild speichern …"), {QKeySequence(Qt::CTRL | Qt::Key_B)},
                        &Tfsortier::SavePicture);
    ActCopy = AddAction("ActCopy", QCoreApplication::translate("Tfsortier", "Bild kopieren"), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
                        &Tfsortier::CopyPicture);
    ActReadout = AddAction("ActReadout", QCoreApplication::translate("Tfsortier", "Werte am Punkt"), {QKeySequence(Qt::Key_F2)},
                           &Tfsortier::ToggleReadout);
    ActReadout->setCheckable(true);
    ActFullPrecision = AddAction("ActFullPrecision", QCoreApplication::translate("Tfsortier", "Volle Genauigkeit"),
                                 {QKeySequence(Qt::SHIFT | Qt::Key_F2)}, &Tfsortier::ToggleFullPrecision);
    ActFullPrecision->setCheckable(true);
    ActCopyValues = AddAction("ActCopyValues", QCoreApplication::translate("Tfsortier", "Werte kopieren"),
                              {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C)}, &Tfsortier::CopyValues);
    ActPointInput = AddAction("ActPointInput", QCoreApplication::translate("Tfsortier", "Punkt eingeben …"), {QKeySequence(Qt::CTRL | Qt::Key_G)},
                              &Tfsortier::EnterPoint);
    ActPhase = AddAction("ActPhase", QCoreApplication::translate("Tfsortier", "Farbbild"), {QKeySequence(Qt::CTRL | Qt::Key_F)},
                         &Tfsortier::TogglePhase);
    ActPhase->setCheckable(true);
    ActHelp = AddAction("ActHelp", QCoreApplication::translate("Tfsortier", "Hilfe"), {QKeySequence(Qt::Key_F1)}, &Tfsortier::OpenHelp);
    ActCentre = AddAction("ActCentre", QCoreApplication::translate("Tfsortier", "Punkt in die Mitte"), {QKeySequence(Qt::CTRL | Qt::Key_M)},
                          &Tfsortier::CentrePoint);
    ActUndo = AddAction("ActUndo", QCoreApplication::translate("Tfsortier", "Rückgängig"), {QKeySequence(Qt::CTRL | Qt::Key_Z)}, &Tfsortier::Undo);
    ActRedo = AddAction("ActRedo", QCoreApplication::translate("Tfsortier", "Wiederholen"),
                        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
                        &Tfsortier::Redo);
    ActParameters = AddAction("ActParameters", QCoreApplication::translate("Tfsortier", "Parameter …"), {QKeySequence(Qt::CTRL | Qt::Key_P)},
                              &Tfsortier::OpenParameters);
    ActFigureEditor = AddAction("ActFigureEditor", QCoreApplication::translate("Tfsortier", "Figur bearbeiten …"),
                                {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F)}, &Tfsortier::OpenFigureEditor);

    // Full screen, for a projector; leaving it restores a maximised window as it was.
    QAction* fullScreen = AddAction("ActFullScreen", QCoreApplication::translate("Tfsortier", "Vollbild"), {QKeySequence(Qt::Key_F11)}, nullptr);
    fullScreen->setCheckable(true);
    // The window's state decides, not the tick: the window manager may have ended it.
    connect(fullScreen, &QAction::triggered, this, [this, fullScreen] {
        Guarded([this, fullScreen] {
            const bool on = !(windowState() & Qt::WindowFullScreen);
            setWindowState(on ? windowState() | Qt::WindowFullScreen : windowState() & ~Qt::WindowFullScreen);
            fullScreen->setChecked(on);
        });
    });
    // Line widths, for a projector: the pictures are drawn anew.
    auto* widths = new QActionGroup(this);
    widths->setObjectName(QStringLiteral("LineWidths"));
    for (const int width : windowfit::LineWidths) {
        const QByteArray name = "ActLineWidth" + QByteArray::number(width);
        QAction* action = AddAction(name.constData(), QCoreApplication::translate("Tfsortier", "Linienbreite %1 px").arg(width),
                                    {QKeySequence(QKeyCombination(Qt::ControlModifier, Qt::Key(Qt::Key_0 + width)))}, nullptr);
        action->setCheckable(true);
        action->setChecked(width == windowfit::LineWidths[0]);
        widths->addAction(action);
        connect(action, &QAction::triggered, this, [this, width] { Guarded([this, width] { Redraw(model_.SetLineWidth(width)); }); });
    }
    CreateLineOptionActions();
    CreateCurveActions();
    CreateExamplesMenu();
}
