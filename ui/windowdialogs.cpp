// The window's dialogs.
#include "windowdialogs.h"

#include <QDialog>

#include "complexinput.h"
#include "figureeditor.h"
#include "helpwindow.h"
#include "parameterdialog.h"
#include "pointdialog.h"

// The window's side of a figure of one's own: the editor, opened by the left button of
// „Bearbeiten" and by its action.
void WindowDialogs::OpenFigureEditor() {
    if (!figureEditor_) {
        FigureEditor::Host host;
        host.Redraw = host_.Redraw;
        // An applied figure checks none of the six buttons; choosing one goes back to it.
        host.FigureChanged = host_.FigureChanged;
        host.Guarded = host_.Guarded;
        figureEditor_ = new FigureEditor(host_.Parent, model_, std::move(host));
    }
    figureEditor_->Refresh();
    figureEditor_->show();
    figureEditor_->raise();
    figureEditor_->activateWindow();
}

void WindowDialogs::OpenParameters() {
    if (!parameters_) {
        ParameterDialog::Host host;
        host.Redraw = host_.Redraw;
        host.MotionChanged = host_.MotionChanged;
        host.Guarded = host_.Guarded;
        parameters_ = new ParameterDialog(host_.Parent, model_, std::move(host));
    }
    parameters_->Refresh();
    parameters_->show();
    parameters_->raise();
    parameters_->activateWindow();
}

void WindowDialogs::EnterPoint() {
    auto* dialog = new PointDialog(QString::fromStdString(FormatAsValue(model_.PointZ())), host_.Parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QDialog::accepted, host_.Parent, [this, dialog] {
        host_.Guarded([this, dialog] {
            if (dialog->Value()) host_.Redraw(model_.SetExactPoint(*dialog->Value()));
        });
    });
    dialog->open();
}

// The help's links to examples open them here, guarded like every handler.
void WindowDialogs::OpenHelp() {
    ShowHelp(host_.Parent, [this](const QString& id) { host_.Guarded([this, id] { host_.OpenExample(id); }); });
}

void WindowDialogs::Refresh() {
    if (parameters_) parameters_->Refresh();
    if (figureEditor_) figureEditor_->Refresh();  // an opened lesson's figure, say
}

void WindowDialogs::RefreshParameters() {
    if (parameters_) parameters_->Refresh();
}

void WindowDialogs::ShowPaths() {
    if (parameters_) parameters_->ShowPaths();
}

void WindowDialogs::Close() {
    if (parameters_) parameters_->close();
    if (figureEditor_) figureEditor_->close();
}
