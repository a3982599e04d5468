// Saving and copying the pictures of the views.
#include "windowexport.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFontInfo>
#include <QGridLayout>
#include <QLabel>

#include <algorithm>
#include <utility>
#include <vector>

#include "controllabel.h"


// The band and the readout of the frame shown, in the font the window shows them in.
ExportExtras WindowExport::ShownExtras() const {
    ExportExtras extras = FrameExtras(host_.ShownFrame());
    const QFontInfo font(host_.NotesFont());
    extras.Family = font.family().toStdString();
    extras.Points = std::max(1, font.pointSize());
    return extras;
}

ExportRequest WindowExport::Snapshot(const QString& path, ExportPart part, ExportFormat format,
                                     const ExportOptions& options) const {
    const ViewSettings& settings = model_.Settings();
    ExportRequest request;  // the rest keep their defaults until set below
    request.Path = path;
    request.Part = part;
    request.Format = format;
    request.Settings = settings;
    request.Z = host_.ZPicture();
    request.W = host_.WPicture();
    // SVG is drawn at the screen's size.
    request.Options = {format == ExportFormat::Png ? options.Scale : 1, options.Extras};
    if (options.Extras) request.Extras = ShownExtras();
    request.Phase = model_.Phase();
    if (request.Phase && format == ExportFormat::Svg) {  // a PNG has them in its pictures
        request.ZBackground = model_.PhasePixels(PhaseView::Z, settings);
        request.WBackground = model_.PhasePixels(PhaseView::W, settings);
    }
    return request;
}

// At once: a colouring under way is completed here and both views are shown with it.
bool WindowExport::ExportTo(const QString& path, ExportPart part, ExportFormat format, QString* error,
                            const ExportOptions& options) {
    if (model_.Phase() && !host_.PhaseShown()) {
        model_.CompletePhase();
        host_.ShowFrame(model_.Draw(RedrawBoth));
    }
    return RunExport(Snapshot(path, part, format, options), {}, error);
}

ExportRunner& WindowExport::Runner() {
    if (!runner_) runner_ = new ExportRunner(host_.Parent);
    return *runner_;
}

void WindowExport::StartExport(const QString& path, ExportPart part, ExportFormat format, const ExportOptions& options) {
    if (model_.Phase() && !host_.PhaseShown()) {
        // The latest wish wins; a drawing makes the images should they be missing.
        pending_ = Pending{path, part, format, options};
        host_.Redraw(model_.PhasePending() ? RedrawNone : RedrawBoth);
        return;
    }
    pending_.reset();
    const bool started = Runner().Start(Snapshot(path, part, format, options), [this](bool saved, const QString& error) {
        if (!saved) host_.Tell(error);
    });
    if (!started)
        host_.Tell(QCoreApplication::translate("Export", "Das Bild konnte nicht gespeichert werden: Ein anderes Bild "
                                                                  "wird noch gespeichert."));
}

// One filter per part and format; the chosen filter says what is saved, unless the typed
// name's suffix says the format. Below the file list: the size of a PNG and whether the
// band and the readout go with the picture (Qt's own dialog, which takes further
// controls; the choice is kept for the next time).
void WindowExport::SavePicture() {
    struct Choice {
        QString Filter;
        ExportPart Part;
        ExportFormat Format;
    };
    const std::vector<Choice> choices = {
        {QCoreApplication::translate("Export", "Beide Ansichten als PNG (*.png)"), ExportPart::Both, ExportFormat::Png},
        {QCoreApplication::translate("Export", "Beide Ansichten als SVG (*.svg)"), ExportPart::Both, ExportFormat::Svg},
        {QCoreApplication::translate("Export", "Z-Ansicht als PNG (*.png)"), ExportPart::ZView, ExportFormat::Png},
        {QCoreApplication::translate("Export", "Z-Ansicht als SVG (*.svg)"), ExportPart::ZView, ExportFormat::Svg},
        {QCoreApplication::translate("Export", "W-Ansicht als PNG (*.png)"), ExportPart::WView, ExportFormat::Png},
        {QCoreApplication::translate("Export", "W-Ansicht als SVG (*.svg)"), ExportPart::WView, ExportFormat::Svg}};
    QStringList filters;
    for (const Choice& c : choices) filters << c.Filter;
    const ViewSettings settings = model_.Settings();

    QFileDialog dialog(host_.Parent, ControlLabel(controls::SavePicture));
    dialog.setObjectName(QStringLiteral("ExportDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.front());
    dialog.selectFile(ProposedFileName(settings.Formula, settings.Shape, ExportFormat::Png));

    auto* size = new QComboBox(&dialog);
    size->setObjectName(QStringLiteral("ExportSize"));
    for (const int scale : ExportScales)
        size->addItem(scale == 1 ? ControlLabel(controls::ScreenSize) : QStringLiteral("%1×").arg(scale), scale);
    size->setCurrentIndex(std::max(0, size->findData(choice_.Scale)));
    auto* extras = new QCheckBox(ControlLabel(controls::WithNotes), &dialog);
    extras->setObjectName(QStringLiteral("ExportExtras"));
    extras->setChecked(choice_.Extras);
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
        const int row = grid->rowCount();
        grid->addWidget(new QLabel(ControlLabel(controls::PngSize), &dialog), row, 0);
        grid->addWidget(size, row, 1);
        grid->addWidget(extras, row + 1, 1);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    choice_ = {size->currentData().toInt(), extras->isChecked()};

    const qsizetype index = std::max<qsizetype>(0, filters.indexOf(dialog.selectedNameFilter()));
    const Choice& choice = choices[static_cast<std::size_t>(index)];
    const ExportTarget target = ChooseExportTarget(dialog.selectedFiles().front(), choice.Format);
    if (!target.Refusal.isEmpty()) {
        host_.Tell(target.Refusal);
        return;
    }
    StartExport(target.Path, choice.Part, target.Format, choice_);
}

void WindowExport::StartWaiting() {
    if (!host_.PhaseShown()) return;
    if (std::exchange(copyWaiting_, false)) CopyPicture();
    if (!pending_) return;
    const Pending waiting = *pending_;
    StartExport(waiting.Path, waiting.Part, waiting.Format, waiting.Options);
}

// As shown; with the colouring under way, once it is complete.
void WindowExport::CopyPicture() {
    if (model_.Phase() && !host_.PhaseShown()) {
        copyWaiting_ = true;
        host_.Redraw(model_.PhasePending() ? RedrawNone : RedrawBoth);
        return;
    }
    CopyToClipboard(ExportImage(ExportPart::Both, 1, model_.Settings(), host_.ZPicture(), host_.WPicture(), false));
}
