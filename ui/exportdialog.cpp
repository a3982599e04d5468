// Saving and copying the pictures of the views.
#include <QFileDialog>
#include <QMessageBox>

#include <algorithm>
#include <exception>
#include <vector>

#include "formulamapper.h"
#include "wview.h"
#include "zedivuro.h"
#include "zview.h"

bool Tfsortier::ExportTo(const QString& path, ExportPart part, ExportFormat format, QString* error) {
    const QImage& z = PB12->Picture();
    const QImage& w = PB13->Picture();
    if (format == ExportFormat::Png) return SavePng(path, ExportImage(part, z, w), error);
    const ViewSettings settings = CurrentSettings();
    const auto drawZ = [&settings](Canvas& canvas) { PB12Paintwmf(canvas, settings); };
    const auto drawW = [&settings](Canvas& canvas) {
        const auto mapper = MakeFormulaMapper(settings.Formula, nullptr);
        PB13Paintwmf(canvas, settings, *mapper);
    };
    const QString title = QStringLiteral("F(Z) = ") + QString::fromLatin1(settings.Formula.data(),
                                                                        static_cast<qsizetype>(settings.Formula.size()));
    try {
        return SaveSvg(path, ExportSize(part, z.size(), w.size()),
                       ExportSvgViews(part, z.size(), w.size(), drawZ, drawW), title, error);
    } catch (const std::exception& e) {
        if (error)
            *error = QStringLiteral("Das Bild konnte nicht gespeichert werden: ") + QString::fromStdString(e.what());
        return false;
    }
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
    for (const Choice& c : choices) filters << c.Filter;
    const ViewSettings settings = CurrentSettings();
    QString chosen = filters.front();
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Bild speichern"),
                                                      ProposedFileName(settings.Formula, settings.Shape, ExportFormat::Png),
                                                      filters.join(QStringLiteral(";;")), &chosen);
    if (path.isEmpty()) return;
    const Choice& choice = choices[static_cast<std::size_t>(std::max<qsizetype>(0, filters.indexOf(chosen)))];
    QString file = path;
    const QString suffix = QLatin1Char('.') + FileSuffix(choice.Format);
    if (!file.endsWith(suffix, Qt::CaseInsensitive)) file += suffix;
    QString error;
    if (!ExportTo(file, choice.Part, choice.Format, &error))
        QMessageBox::warning(this, windowTitle(), error);
}

void Tfsortier::CopyPicture() { CopyToClipboard(ExportImage(ExportPart::Both, PB12->Picture(), PB13->Picture())); }
