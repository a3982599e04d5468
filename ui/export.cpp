/*
 * Draws export pictures with the window's own Qt canvas and fonts, and puts the results into files
 * or onto the clipboard. Pixels cross between QImage and RgbaImage through RgbaOf and ImageOfRgba:
 * ExportImage converts the two views, hands them to ExportRgba with a WindowExportPainter, and
 * converts the result back. For a file, ChooseExportTarget first settles path and format, SavePng
 * encodes in memory, and WriteFileSafely puts the bytes in place. Failures come back as false plus
 * a German message, whose reason FileErrorText derives from the system's error number.
 */
#include "export.h"

#include <QCoreApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSaveFile>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "canvasrules.h"
#include "imagecanvas.h"

namespace {

// --- files -----------------------------------------------------------------------------

QString Quoted(const QString& path) {
    return QCoreApplication::translate("Export", "„%1“").arg(QDir::toNativeSeparators(path));
}

// Returns false in every case, so that a caller can report and leave in one statement; a null
// error pointer just drops the message.
bool Fail(QString* error, const QString& reason) {
    if (error) *error = QString::fromStdString(PictureNotSaved(reason.toStdString()));
    return false;
}

// The overload with an error code makes a path that cannot be examined count as no device instead
// of throwing.
bool IsCharacterDevice(const QString& path) {
    std::error_code ec;
    return std::filesystem::is_character_file(std::filesystem::path(QFile::encodeName(path).toStdString()), ec);
}

// The system's error number of a failed file operation, read at once after it; a
// short write that Qt reports as lack of resources is a full disk.
int FailureNumber(const QFileDevice& file) {
    const int number = errno;
    if (file.error() == QFileDevice::ResourceError) return ENOSPC;
    return number;
}

// A device cannot be replaced by a new file: it is written as it is.
bool WriteDevice(const QString& path, const QByteArray& bytes, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        const int number = FailureNumber(file);
        return Fail(error, QCoreApplication::translate("Export", "%1 kann nicht geöffnet werden: %2.").arg(Quoted(path), FileErrorText(number)));
    }
    // Cleared so that a write that falls short without a system error yields 0, which
    // FileErrorText words as not everything written, and not a stale number.
    errno = 0;
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    // Taken before close(), which may itself change errno.
    const int number = FailureNumber(file);
    file.close();
    if (!written || file.error() != QFileDevice::NoError)
        return Fail(error, QCoreApplication::translate("Export", "Fehler beim Schreiben von %1: %2.").arg(Quoted(path), FileErrorText(number)));
    return true;
}

// The window's font as its canvas draws text in it.
class QtTextMetrics : public TextMetrics {
public:
    // textScale enlarges the pixel size, not the points: 10 points give 13 pixels, and at scale 2
    // the font has 26.
    QtTextMetrics(const std::string& family, int points, double textScale)
        : metrics_(canvasrules::CanvasFont(family, points, textScale)) {}
    int Advance(const std::string& utf8) const override { return metrics_.horizontalAdvance(QString::fromStdString(utf8)); }
    int LineSpacing() const override { return metrics_.lineSpacing(); }

private:
    QFontMetrics metrics_;
};

}  // namespace

// --- the window's canvas ---------------------------------------------------------------

void WindowExportPainter::Paint(RgbaImage& image, int lineWidth, int, double textScale,
                                const std::function<void(Canvas&)>& draw) const {
    QImage painted = ImageOfRgba(image);
    {
        // The inner block ends the canvas's life before the pixels are read back below.
        ImageCanvas canvas(painted, lineWidth, textScale);
        draw(canvas);
    }
    image = RgbaOf(painted);
}

std::unique_ptr<TextMetrics> WindowExportPainter::Metrics(const std::string& family, int points, int,
                                                          double textScale) const {
    return std::make_unique<QtTextMetrics>(family, points, textScale);
}

RgbaImage RgbaOf(const QImage& image) {
    // RGB32 stores each pixel as one 32-bit QRgb, which is what makes the cast of the scan line
    // valid; the mask then strips the top byte, leaving 0xRRGGBB.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    RgbaImage out(rgb.width(), rgb.height());
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) out.Set(x, y, row[x] & 0xFFFFFF);
    }
    return out;
}

QImage ImageOfRgba(const RgbaImage& image) {
    // An image without pixels becomes a null QImage, the form that SavePng refuses.
    if (image.Width() <= 0 || image.Height() <= 0) return {};
    // This QImage only borrows the caller's bytes, in rows of four bytes per pixel without padding
    // (100 pixels: 400 bytes). The conversion to another format is what detaches the result from
    // them.
    const QImage bytes(image.Bytes(), image.Width(), image.Height(), image.Width() * 4, QImage::Format_RGBX8888);
    return bytes.convertToFormat(QImage::Format_RGB32);  // a copy that owns its pixels
}

QImage ExportImage(ExportPart part, int scale, const ViewSettings& settings, const QImage& z, const QImage& w,
                   bool phase, const ExportExtras& extras, const std::function<void()>& pace) {
    // A null view is passed on as a null pointer, not as an empty picture. The converted copies
    // are locals, so the pointers hold only during the call to ExportRgba.
    const RgbaImage zPixels = z.isNull() ? RgbaImage() : RgbaOf(z);
    const RgbaImage wPixels = w.isNull() ? RgbaImage() : RgbaOf(w);
    return ImageOfRgba(ExportRgba(part, scale, settings, z.isNull() ? nullptr : &zPixels,
                                  w.isNull() ? nullptr : &wPixels, phase, extras, pace, WindowExportPainter()));
}

// --- files and clipboard ---------------------------------------------------------------

bool WriteFileSafely(const QString& path, const QByteArray& bytes, QString* error) {
    if (path.isEmpty()) return Fail(error, QCoreApplication::translate("Export", "Es ist kein Dateiname angegeben."));
    const QFileInfo info(path);
    if (info.isDir()) return Fail(error, QCoreApplication::translate("Export", "%1 ist ein Ordner.").arg(Quoted(path)));
    if (!info.absoluteDir().exists())
        return Fail(error, QCoreApplication::translate("Export", "Den Ordner %1 gibt es nicht.").arg(Quoted(info.absolutePath())));
    // What exists here and is no regular file is either a character device, written directly, or
    // something like a pipe or socket, which is refused. Folders have already been turned away
    // with their own message.
    if (info.exists() && !info.isFile()) {
        if (IsCharacterDevice(path)) return WriteDevice(path, bytes, error);
        return Fail(error, QCoreApplication::translate("Export", "%1 ist keine gewöhnliche Datei.").arg(Quoted(path)));
    }

    // Unbuffered: a short write shows at once. (A buffered one would show only when
    // commit() flushes, and commit() would then still rename the short file into place.)
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const int number = FailureNumber(file);
        return Fail(error,
                    QCoreApplication::translate("Export", "Die Datei %1 kann nicht angelegt werden: %2.").arg(Quoted(path), FileErrorText(number)));
    }
    if (file.write(bytes) != bytes.size() || file.error() != QFileDevice::NoError) {
        // Read before cancelWriting(), whose own system calls could overwrite errno.
        const int number = FailureNumber(file);
        file.cancelWriting();
        return Fail(error, QCoreApplication::translate("Export", "Fehler beim Schreiben von %1: %2.").arg(Quoted(path), FileErrorText(number)));
    }
    errno = 0;
    if (!file.commit()) {
        const int number = FailureNumber(file);
        return Fail(error, QCoreApplication::translate("Export", "Fehler beim Schreiben von %1: %2.").arg(Quoted(path), FileErrorText(number)));
    }
    return true;
}

QString FileErrorText(int number) {
    switch (number) {
        // Reached when errno was cleared beforehand and no system call set it.
        case 0: return QCoreApplication::translate("Export", "nicht alles ließ sich schreiben");
        case ENOSPC:
        case EDQUOT: return QCoreApplication::translate("Export", "der Datenträger ist voll");
        case EROFS: return QCoreApplication::translate("Export", "das Dateisystem ist schreibgeschützt");
        case EACCES:
        case EPERM: return QCoreApplication::translate("Export", "keine Berechtigung zum Schreiben");
        case ENOENT:
        case ENOTDIR: return QCoreApplication::translate("Export", "den Ordner gibt es nicht");
        case EFBIG: return QCoreApplication::translate("Export", "die Datei wird zu groß");
        default: return QCoreApplication::translate("Export", "Ein-/Ausgabefehler (Fehlernummer %1)").arg(number);
    }
}

bool SavePng(const QString& path, const QImage& image, QString* error) {
    if (image.isNull()) return Fail(error, QCoreApplication::translate("Export", "Es gibt kein Bild."));
    // Encoding into memory first means that a failed encoding never touches the target file.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) return Fail(error, QCoreApplication::translate("Export", "Das Bild lässt sich nicht als PNG schreiben."));
    buffer.close();
    return WriteFileSafely(path, bytes, error);
}

QString ProposedFileName(const std::string& formula, const Figure& shape, ExportFormat format) {
    return QString::fromStdString(ProposedPictureName(formula, shape, FileSuffix(format).toStdString()));
}

ExportTarget ChooseExportTarget(const QString& typed, ExportFormat filter) {
    // Only the last path component is searched, so a dot in a folder's name is not taken for the
    // start of a suffix.
    const QString name = QFileInfo(typed).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString suffix = dot < 0 ? QString() : name.mid(dot + 1);
    // A known suffix outranks the chosen filter: "bild.SVG" under the PNG filter is saved as SVG,
    // with the path left as typed.
    for (const ExportFormat format : {ExportFormat::Png, ExportFormat::Svg})
        if (suffix.compare(FileSuffix(format), Qt::CaseInsensitive) == 0) return {typed, format, {}};
    // One to five letters or digits, at least one of them a letter. "bild.jpg" is therefore
    // refused with an empty path and a message, while "kreis1.5" is a name whose "5" is no suffix
    // and becomes "kreis1.5.png".
    static const QRegularExpression PictureType(QStringLiteral("^(?=.*[A-Za-z])[A-Za-z0-9]{1,5}$"));
    if (dot > 0 && PictureType.match(suffix).hasMatch())
        return {{}, filter,
                QCoreApplication::translate("Export", "Das Bild wurde nicht gespeichert: „.%1“ ist keine Endung, "
                                                      "die das Programm schreiben kann. Bilder werden als PNG (.png) oder "
                                                      "SVG (.svg) gespeichert.")
                    .arg(suffix)};
    // A name ending in a dot takes the suffix after it.
    const QString path = typed.endsWith(QLatin1Char('.')) ? typed : typed + QLatin1Char('.');
    return {path + FileSuffix(filter), filter, {}};
}

// The suffix comes without its dot; ChooseExportTarget compares it in that form and adds the dot
// itself.
QString FileSuffix(ExportFormat format) {
    return format == ExportFormat::Svg ? QStringLiteral("svg") : QStringLiteral("png");
}

QString FileFilter(ExportFormat format) {
    return format == ExportFormat::Svg ? QCoreApplication::translate("Export", "SVG-Grafik (*.svg)") : QCoreApplication::translate("Export", "PNG-Bild (*.png)");
}

void CopyToClipboard(const QImage& image) {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setImage(image);
}
