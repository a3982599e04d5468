// The window's actions with their keys, also in the context menu of both views. Every
// key is registered once: two registrations of one key make Qt call it ambiguous and
// run neither.
#include <QAction>
#include <QActionGroup>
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
    ActOpenLesson = AddAction("ActOpenLesson", QStringLiteral("Lektion öffnen …"), {QKeySequence(Qt::CTRL | Qt::Key_O)},
                              &Tfsortier::OpenLesson);
    ActSaveLesson = AddAction("ActSaveLesson", QStringLiteral("Lektion speichern"), {QKeySequence(Qt::CTRL | Qt::Key_S)},
                              &Tfsortier::SaveLesson);
    ActSaveLessonAs = AddAction("ActSaveLessonAs", QStringLiteral("Lektion speichern unter …"),
                                {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}, &Tfsortier::SaveLessonAs);
    recentMenu_ = new QMenu(this);
    recentMenu_->setObjectName(QStringLiteral("RecentLessons"));
    ActRecentLessons = AddAction("ActRecentLessons", QStringLiteral("Zuletzt geöffnet"), {}, nullptr);
    ActRecentLessons->setMenu(recentMenu_);
    FillRecentMenu();
    auto* line = new QAction(this);
    line->setSeparator(true);
    PB12->addAction(line);
    PB13->addAction(line);
    ActZoomIn = AddAction("ActZoomIn", QStringLiteral("W-Ansicht vergrößern"),
                          {QKeySequence(Qt::CTRL | Qt::Key_Plus)}, &Tfsortier::S46C);
    ActZoomOut = AddAction("ActZoomOut", QStringLiteral("W-Ansicht verkleinern"),
                           {QKeySequence(Qt::CTRL | Qt::Key_Minus)}, &Tfsortier::S48C);
    ActZoomReset = AddAction("ActZoomReset", QStringLiteral("Zoom und Verschiebung zurücksetzen"),
                             {QKeySequence(Qt::CTRL | Qt::Key_0)}, &Tfsortier::S47C);
    ActFit = AddAction("ActFit", QStringLiteral("Einpassen"), {QKeySequence(Qt::CTRL | Qt::Key_E)}, &Tfsortier::FitView);
    ActSave = AddAction("ActSave", QStringLiteral("Bild speichern …"), {QKeySequence(Qt::CTRL | Qt::Key_B)},
                        &Tfsortier::SavePicture);
    ActCopy = AddAction("ActCopy", QStringLiteral("Bild kopieren"), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
                        &Tfsortier::CopyPicture);
    ActReadout = AddAction("ActReadout", QStringLiteral("Werte am Punkt"), {QKeySequence(Qt::Key_F2)},
                           &Tfsortier::ToggleReadout);
    ActReadout->setCheckable(true);
    ActFullPrecision = AddAction("ActFullPrecision", QStringLiteral("Volle Genauigkeit"),
                                 {QKeySequence(Qt::SHIFT | Qt::Key_F2)}, &Tfsortier::ToggleFullPrecision);
    ActFullPrecision->setCheckable(true);
    ActCopyValues = AddAction("ActCopyValues", QStringLiteral("Werte kopieren"),
                              {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C)}, &Tfsortier::CopyValues);
    ActPointInput = AddAction("ActPointInput", QStringLiteral("Punkt eingeben …"), {QKeySequence(Qt::CTRL | Qt::Key_G)},
                              &Tfsortier::EnterPoint);
    ActPhase = AddAction("ActPhase", QStringLiteral("Farbbild"), {QKeySequence(Qt::CTRL | Qt::Key_F)},
                         &Tfsortier::TogglePhase);
    ActPhase->setCheckable(true);
    ActHelp = AddAction("ActHelp", QStringLiteral("Hilfe"), {QKeySequence(Qt::Key_F1)}, &Tfsortier::OpenHelp);
    ActCentre = AddAction("ActCentre", QStringLiteral("Punkt in die Mitte"), {QKeySequence(Qt::CTRL | Qt::Key_M)},
                          &Tfsortier::CentrePoint);
    ActUndo = AddAction("ActUndo", QStringLiteral("Rückgängig"), {QKeySequence(Qt::CTRL | Qt::Key_Z)}, &Tfsortier::Undo);
    ActRedo = AddAction("ActRedo", QStringLiteral("Wiederholen"),
                        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
                        &Tfsortier::Redo);
    ActParameters = AddAction("ActParameters", QStringLiteral("Parameter …"), {QKeySequence(Qt::CTRL | Qt::Key_P)},
                              &Tfsortier::OpenParameters);

    // Full screen, for a projector; leaving it restores a maximised window as it was.
    QAction* fullScreen = AddAction("ActFullScreen", QStringLiteral("Vollbild"), {QKeySequence(Qt::Key_F11)}, nullptr);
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
        QAction* action = AddAction(name.constData(), QStringLiteral("Linienbreite %1 px").arg(width),
                                    {QKeySequence(QKeyCombination(Qt::ControlModifier, Qt::Key(Qt::Key_0 + width)))}, nullptr);
        action->setCheckable(true);
        action->setChecked(width == windowfit::LineWidths[0]);
        widths->addAction(action);
        connect(action, &QAction::triggered, this, [this, width] { Guarded([this, width] { Redraw(model_.SetLineWidth(width)); }); });
    }
    CreateCurveActions();
    CreateExamplesMenu();
}
