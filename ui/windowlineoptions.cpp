// The line options in both views' context menus, after the line widths: each a tick that
// draws both views anew and is a step of undo.
#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>

#include "lineoptions.h"
#include "zedivuro.h"

void Tfsortier::CreateLineOptionActions() {
    const auto add = [this](const char* name, const QString& text, const QKeySequence& key,
                            bool LineOptions::*option) {
        QAction* action = AddAction(name, text, {key}, nullptr);
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, option](bool on) {
            Guarded([this, option, on] {
                LineOptions lines = model_.Lines();
                lines.*option = on;
                Redraw(model_.SetLineOptions(lines));
            });
        });
        return action;
    };
    ActPieceColours = add("ActPieceColours", QCoreApplication::translate("Tfsortier", "Farben zuordnen"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A),
                          &LineOptions::PieceColours);
    ActSplitJumps = add("ActSplitJumps", QCoreApplication::translate("Tfsortier", "Sprünge trennen"), QKeySequence(Qt::CTRL | Qt::Key_J),
                        &LineOptions::SplitJumps);
    ActSmoothLines = add("ActSmoothLines", QCoreApplication::translate("Tfsortier", "Glatte Linien"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G),
                         &LineOptions::Smooth);
}

// setChecked does not trigger: the model is not told again.
void Tfsortier::ShowLineOptions() {
    if (!ActPieceColours) return;  // before the actions are made
    const LineOptions& lines = model_.Lines();
    ActPieceColours->setChecked(lines.PieceColours);
    ActSplitJumps->setChecked(lines.SplitJumps);
    ActSmoothLines->setChecked(lines.Smooth);
}
