// The window's side of a figure of one's own: the editor, opened by the left button of
// „Bearbeiten" and by its action.
#include "figureeditor.h"
#include "zedivuro.h"

void Tfsortier::OpenFigureEditor() {
    if (!figureEditor_) {
        FigureEditor::Host host;
        host.Redraw = [this](unsigned views) { Redraw(views); };
        // An applied figure checks none of the six buttons; choosing one goes back to it.
        host.FigureChanged = [this] { ShowControls(); };
        host.Guarded = [this](const std::function<void()>& handler) { Guarded(handler); };
        figureEditor_ = new FigureEditor(this, model_, std::move(host));
    }
    figureEditor_->Refresh();
    figureEditor_->show();
    figureEditor_->raise();
    figureEditor_->activateWindow();
}
