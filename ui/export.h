// Saving the views as pictures: the window's side of the one composition of
// exportpicture.h (its canvas and its fonts, PNG encoding), the files, and the clipboard.
// What a picture holds and where (the views side by side, the band and the readout, the
// SVG text) is the view layer's; here it is painted with the window's canvas
// (ImageCanvas), so that a saved PNG is what the views show.
//
// A file is replaced only when the whole new content is written: the content goes to a
// temporary file beside it that is renamed over it at the end, so a failure leaves no
// file behind and an existing one untouched. Only a character device (/dev/null, say),
// which cannot be replaced, is written directly. Failures come back as a message
// for the user.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "exportpicture.h"
#include "figure.h"
#include "rgbacanvas.h"
#include "viewsettings.h"

enum class ExportFormat { Png, Svg };

// How a picture is saved: a PNG at the screen's pixels or drawn anew at 2 or 4 times
// as many each way (SVG is drawn at the screen's size, as vectors); with or without the
// message band beneath the views and the readout on the W view.
struct ExportOptions {
    int Scale = 1;  // one of ExportScales
    bool Extras = false;
};
// The scales: ExportScales (exportpicture.h).

// What a typed file name saves: its suffix chooses the format whatever filter is
// selected (".png", ".svg", in any case); a name without one gets the filter's format
// and suffix. A suffix of another picture type (up to five letters and digits, at least
// one a letter: ".jpg", ".pdf") is refused with a message naming the two
// formats; anything else after a dot (".5" in "Z.5", "Z_Kreis" in "Z.Z_Kreis") is part
// of the name, which then gets the filter's suffix.
struct ExportTarget {
    QString Path;  // the file to write; empty when refused
    ExportFormat Format = ExportFormat::Png;
    QString Refusal;  // why nothing is saved; empty when the name is taken
};
ExportTarget ChooseExportTarget(const QString& typed, ExportFormat filter);

// --- the window's canvas ---------------------------------------------------------------

// The window's painter of saved pictures: ImageCanvas at the text scale, as the views
// are painted, and the text of the band and the readout measured in the window's fonts.
class WindowExportPainter : public ExportPainter {
public:
    void Paint(RgbaImage& image, int lineWidth, int scale, double textScale,
               const std::function<void(Canvas&)>& draw) const override;
    std::unique_ptr<TextMetrics> Metrics(const std::string& family, int points, int scale,
                                         double textScale) const override;
};

// The pixels of a 32-bit image and back.
RgbaImage RgbaOf(const QImage& image);
QImage ImageOfRgba(const RgbaImage& image);

// The picture of a part as ExportRgba composes it, painted by the window: at scale 1 from
// the views' images on screen (null ones drawn anew), with the band and the readout of
// `extras` (none: the views alone). A drawing that fails throws; `pace` as ExportRgba's.
QImage ExportImage(ExportPart part, int scale, const ViewSettings& settings, const QImage& z, const QImage& w,
                   bool phase, const ExportExtras& extras = {}, const std::function<void()>& pace = {});

// --- files and clipboard ---------------------------------------------------------------

// Writes `bytes` to `path` with the guarantees above; false and a message on failure.
bool WriteFileSafely(const QString& path, const QByteArray& bytes, QString* error);

// Why a file could not be written, in the program's language, from the system's error number (errno):
// "der Datenträger ist voll" (ENOSPC, EDQUOT), "das Dateisystem ist schreibgeschützt"
// (EROFS), "keine Berechtigung zum Schreiben" (EACCES, EPERM), "den Ordner gibt es nicht"
// (ENOENT, ENOTDIR), "die Datei wird zu groß" (EFBIG), a generic phrase with the number
// for the others and "nicht alles ließ sich schreiben" for 0 (a short write without one).
QString FileErrorText(int number);

// The image as a PNG file.
bool SavePng(const QString& path, const QImage& image, QString* error);

// A file name for the picture of a formula (its 8-bit bytes) and figure: at most 60
// characters of the trimmed formula, "·" as "." and "É" as "E", every character unsafe in
// a file name (/ \ : * ? " < > |, blanks, control and other non-ASCII characters) and a
// leading "." as "_", "Abbildung" for an empty formula; then "_", the figure and the
// suffix. "SIN(Z)" and Kreis as PNG: "SIN(Z)_Kreis.png".
QString ProposedFileName(const std::string& formula, const Figure& shape, ExportFormat format);

// "png" or "svg", and the filter of a file dialog for the format.
QString FileSuffix(ExportFormat format);
QString FileFilter(ExportFormat format);

// Puts the image on the clipboard; needs a QGuiApplication.
void CopyToClipboard(const QImage& image);
