// Saving the views as pictures: PNG files of the view images, SVG files drawn anew
// through SvgCanvas, and the clipboard.
//
// Both views side by side are laid out as the window shows them: each view sits in a
// panel with a 1-pixel bevel, the Z view's panel at the left and the W view's right
// after it, so the Z view stands at (1, 1) and the W view at (z width + 3, 1) of a white
// picture (z width + w width + 4) x (the taller height + 2). The bevel itself is not
// drawn. For views of 502 x 622: 1008 x 624, the W view at (505, 1).
//
// A file is replaced only when the whole new content is written: the content goes to a
// temporary file beside it that is renamed over it at the end, so a failure leaves no
// file behind and an existing one untouched. Only a character device (/dev/null, say),
// which cannot be replaced, is written directly. Failures come back as a message
// for the user.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "canvas.h"
#include "exportpicture.h"
#include "figure.h"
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

// --- layout of both views --------------------------------------------------------------

// A picture drawn at `scale` times the screen's pixels has a bevel of `scale` pixels,
// so that all of it is `scale` times the screen's picture.
QSize SideBySideSize(const QSize& z, const QSize& w, int bevel = 1);
QPoint SideBySideZOrigin(int bevel = 1);
QPoint SideBySideWOrigin(const QSize& z, int bevel = 1);

// Both view images side by side on white, as laid out above.
QImage SideBySide(const QImage& z, const QImage& w, int bevel = 1);

// The picture of a part: a view image alone, or both side by side.
QImage ExportImage(ExportPart part, const QImage& z, const QImage& w, int bevel = 1);
QSize ExportSize(ExportPart part, const QSize& z, const QSize& w, int bevel = 1);

// ScaledSettings, the settings of a drawing at a scale: exportpicture.h.

// --- SVG -------------------------------------------------------------------------------

using ViewDrawing = std::function<void(Canvas&)>;

// One view of an SVG picture: drawn in its own coordinates (0, 0)-(Size) and placed with
// its top-left corner at Origin; nothing it draws shows outside its area.
struct SvgView {
    QString Id;  // the id of its group in the SVG (an XML name), may be empty
    QPoint Origin;
    QSize Size;
    ViewDrawing Draw;
    double TextScale = 1.0;  // of its SvgCanvas
};

// The views of a part: the drawing of the Z view, of the W view or of both side by side.
std::vector<SvgView> ExportSvgViews(ExportPart part, const QSize& z, const QSize& w, const ViewDrawing& drawZ,
                                    const ViewDrawing& drawW);

// An SVG 1.1 document of the given size in pixels: a white background, then per view a
// group translated to its origin and clipped to its area, holding what QSvgGenerator
// writes for the drawing (a polyline per piece of lines, circle/ellipse, rect, path for
// arcs and polygons, text). A drawing that throws (a floating-point failure of the
// formula, say) propagates; nothing is made. Empty only if the generator's output could
// not be read back.
QByteArray SvgDocument(const QSize& size, const std::vector<SvgView>& views, const QString& title,
                       const QString& description = {});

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

// The views as an SVG file (SvgDocument). A drawing that throws propagates and nothing
// is written.
bool SaveSvg(const QString& path, const QSize& size, const std::vector<SvgView>& views, const QString& title,
             QString* error, const QString& description = {});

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
