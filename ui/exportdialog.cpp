// Saving and copying the pictures of the views.
#include <QFileDialog>

#include <algorithm>
#include <utility>
#include <vector>

#include "zedivuro.h"

// Copies what an export reads while still on the window's thread, so that a worker need not touch
// the widgets or the model. Options and Extras keep their defaults here: scale 1, without the band
// and the readout.
ExportRequest Tfsortier::ExportSnapshot(const QString& path, ExportPart part, ExportFormat format) const {
    const ViewSettings& settings = CurrentSettings();
    ExportRequest request{path, part, format, settings, PB12->Picture(), PB13->Picture()};
    request.Phase = model_.Phase();
    if (request.Phase && format == ExportFormat::Svg) {  // a PNG has them in its pictures
        request.ZBackground = model_.PhasePixels(PhaseView::Z, settings);
        request.WBackground = model_.PhasePixels(PhaseView::W, settings);
    }
    return request;
}

// At once: a colouring under way is completed here and both views are shown with it.
bool Tfsortier::ExportTo(const QString& path, ExportPart part, ExportFormat format, QString* error) {
    if (model_.Phase() && !PhaseShown()) {
        model_.CompletePhase();
        ShowFrame(model_.Draw(RedrawBoth));
    }
    // With no pace the export runs to its end on the calling thread and cannot be cancelled.
    return RunExport(ExportSnapshot(path, part, format), {}, error);
}

ExportRunner& Tfsortier::Exports() {
    // Made at the first export and owned by the window as its parent; when the window goes,
    // ~ExportRunner cancels a running worker and joins it.
    if (!exports_) exports_ = new ExportRunner(this);
    return *exports_;
}

void Tfsortier::StartExport(const QString& path, ExportPart part, ExportFormat format) {
    if (model_.Phase() && !PhaseShown()) {
        // The latest wish wins; a drawing makes the images should they be missing.
        pendingExport_ = WaitingExport{path, part, format};
        Redraw(model_.PhasePending() ? RedrawNone : RedrawBoth);
        return;
    }
    // Cleared before the start, even if that is then refused: StartWaitingExport comes through
    // here too, and a wish left standing would be run again at its next call.
    pendingExport_.reset();
    // The callback comes later, from the event loop. A picture that was saved brings no message,
    // and a cancelled export does not call it.
    const bool started = Exports().Start(ExportSnapshot(path, part, format), [this](bool saved, const QString& error) {
        if (!saved) failures_.Tell(this, error);
    });
    if (!started)
        failures_.Tell(this, QStringLiteral("Das Bild konnte nicht gespeichert werden: Ein anderes Bild wird noch "
                                            "gespeichert."));
}

// One filter per part and format; the chosen filter says what is saved.
void Tfsortier::SavePicture() {
    struct Choice {
        QString Filter;
        ExportPart Part;
        ExportFormat Format;
    };
    const std::vector<Choice> choices = {
        {QStringLiteral("Beide Ansichten als PNG (*.png)"), ExportPart::Both, ExportFormat::Png},
        {QStringLiteral("Beide Ansichten als SVG (*.svg)"), ExportPart::Both, ExportFormat::Svg},
        {QStringLiteral("Z-Ansicht als PNG (*.png)"), ExportPart::ZView, ExportFormat::Png},
        {QStringLiteral("Z-Ansicht als SVG (*.svg)"), ExportPart::ZView, ExportFormat::Svg},
        {QStringLiteral("W-Ansicht als PNG (*.png)"), ExportPart::WView, ExportFormat::Png},
        {QStringLiteral("W-Ansicht als SVG (*.svg)"), ExportPart::WView, ExportFormat::Svg}};
    QStringList filters;
    // The filters keep the order of the choices, so the index of the chosen filter is also that of
    // its choice.
    for (const Choice& c : choices) filters << c.Filter;
    const ViewSettings settings = CurrentSettings();
    QString chosen = filters.front();
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Bild speichern"),
                                                      ProposedFileName(settings.Formula, settings.Shape, ExportFormat::Png),
                                                      filters.join(QStringLiteral(";;")), &chosen);
    if (path.isEmpty()) return;
    // A filter text not in the list gives -1, which becomes 0: both views as PNG.
    const Choice& choice = choices[static_cast<std::size_t>(std::max<qsizetype>(0, filters.indexOf(chosen)))];
    QString file = path;
    const QString suffix = QLatin1Char('.') + FileSuffix(choice.Format);
    // With a PNG filter "Bild.PNG" stays as typed and "Z.5" becomes "Z.5.png".
    if (!file.endsWith(suffix, Qt::CaseInsensitive)) file += suffix;
    StartExport(file, choice.Part, choice.Format);
}

void Tfsortier::StartWaitingExport() {
    if (!PhaseShown()) return;
    if (std::exchange(copyWaiting_, false)) CopyPicture();
    if (!pendingExport_) return;
    // A copy, since StartExport resets pendingExport_ and afterwards still reads the path it was
    // given by reference.
    const WaitingExport waiting = *pendingExport_;
    StartExport(waiting.Path, waiting.Part, waiting.Format);
}

// As shown; with the colouring under way, once it is complete.
void Tfsortier::CopyPicture() {
    if (model_.Phase() && !PhaseShown()) {
        // A flag is enough, as the copy takes the pictures shown when it is made; several requests
        // while waiting give one copy.
        copyWaiting_ = true;
        Redraw(model_.PhasePending() ? RedrawNone : RedrawBoth);
        return;
    }
    CopyToClipboard(ExportImage(ExportPart::Both, PB12->Picture(), PB13->Picture()));
}
