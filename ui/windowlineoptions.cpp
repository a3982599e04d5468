// The line options in both views' context menus, after the line widths: each a tick that
// draws both views anew and is a step of undo.
#include <QAction>

#include "lineoptions.h"
#include "zedivuro.h"

void Tfsortier::CreateLineOptionActions() {
    const auto add = [this](const char* name, const QString& text, bool LineOptions::*option) {
        QAction* action = AddAction(name, text, {}, nullptr);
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
    ActPieceColours = add("ActPieceColours", tr("Farben zuordnen"), &LineOptions::PieceColours);
    ActSplitJumps = add("ActSplitJumps", tr("Sprünge trennen"), &LineOptions::SplitJumps);
    ActSmoothLines = add("ActSmoothLines", tr("Glatte Linien"), &LineOptions::Smooth);
}

// setChecked does not trigger: the model is not told again.
void Tfsortier::ShowLineOptions() {
    if (!ActPieceColours) return;  // before the actions are made
    const LineOptions& lines = model_.Lines();
    ActPieceColours->setChecked(lines.PieceColours);
    ActSplitJumps->setChecked(lines.SplitJumps);
    ActSmoothLines->setChecked(lines.Smooth);
}
