#include "export.h"

#include <QCoreApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "svgcanvas.h"
#include "wview.h"

namespace {

constexpr int SvgResolution = 96;        // one SVG user unit per pixel
const char* const SvgNamespace = "http://www.w3.org/2000/svg";

// --- files -----------------------------------------------------------------------------

QString Quoted(const QString& path) {
    return QCoreApplication::translate("Export", "„%1“").arg(QDir::toNativeSeparators(path));
}

bool Fail(QString* error, const QString& reason) {
    if (error) *error = QCoreApplication::translate("Export", "Das Bild konnte nicht gespeichert werden: %1").arg(reason);
    return false;
}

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
    errno = 0;
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    const int number = FailureNumber(file);
    file.close();
    if (!written || file.error() != QFileDevice::NoError)
        return Fail(error, QCoreApplication::translate("Export", "Fehler beim Schreiben von %1: %2.").arg(Quoted(path), FileErrorText(number)));
    return true;
}

// --- SVG -------------------------------------------------------------------------------

// Text that may stand in an XML document: without control characters other than tab
// and line breaks, and without unpaired surrogates.
QString XmlText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
            continue;
        }
        const char16_t u = c.unicode();
        const bool control = u < 0x20 && u != '\t' && u != '\n' && u != '\r';
        if (control || c.isSurrogate() || u == 0xFFFE || u == 0xFFFF) continue;
        out += c;
    }
    return out;
}

// What the generator writes for one view, drawn at (0, 0).
QByteArray GeneratedView(const SvgView& view) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(view.Size);
    generator.setViewBox(QRect(QPoint(0, 0), view.Size));
    generator.setResolution(SvgResolution);
    {
        QPainter painter(&generator);
        SvgCanvas canvas(painter, {}, view.TextScale);
        if (view.Draw) view.Draw(canvas);
        canvas.Flush();
    }
    return buffer.data();
}

// Copies the content of a generated document's root, without its title and description,
// into the writer. False if the document cannot be read.
bool CopyContent(const QByteArray& document, QXmlStreamWriter& writer) {
    QXmlStreamReader reader(document);
    int depth = 0;  // inside the root: 1
    int textDepth = 0;  // inside a <text> element: its content is kept as it is
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            if (depth == 1) continue;
            if (depth == 2 && (reader.name() == u"title" || reader.name() == u"desc")) {
                reader.skipCurrentElement();
                --depth;
                continue;
            }
            if (reader.name() == u"text" || textDepth > 0) ++textDepth;
            writer.writeCurrentToken(reader);
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
            if (depth == 0) continue;
            if (textDepth > 0) --textDepth;
            writer.writeCurrentToken(reader);
        } else if (token == QXmlStreamReader::Characters) {
            if (depth >= 2 && (textDepth > 0 || !reader.isWhitespace())) writer.writeCurrentToken(reader);
        }
    }
    return !reader.hasError();
}

QString ClipId(std::size_t index) { return QStringLiteral("clip%1").arg(index + 1); }

}  // namespace

// --- layout ----------------------------------------------------------------------------

QSize SideBySideSize(const QSize& z, const QSize& w, int bevel) {
    return {z.width() + w.width() + 4 * bevel, std::max(z.height(), w.height()) + 2 * bevel};
}

QPoint SideBySideZOrigin(int bevel) { return {bevel, bevel}; }

QPoint SideBySideWOrigin(const QSize& z, int bevel) { return {z.width() + 3 * bevel, bevel}; }

QImage SideBySide(const QImage& z, const QImage& w, int bevel) {
    QImage image(SideBySideSize(z.size(), w.size(), bevel), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(SideBySideZOrigin(bevel), z);
    painter.drawImage(SideBySideWOrigin(z.size(), bevel), w);
    return image;
}

QImage ExportImage(ExportPart part, const QImage& z, const QImage& w, int bevel) {
    switch (part) {
        case ExportPart::ZView: return z;
        case ExportPart::WView: return w;
        case ExportPart::Both: break;
    }
    return SideBySide(z, w, bevel);
}

QSize ExportSize(ExportPart part, const QSize& z, const QSize& w, int bevel) {
    switch (part) {
        case ExportPart::ZView: return z;
        case ExportPart::WView: return w;
        case ExportPart::Both: break;
    }
    return SideBySideSize(z, w, bevel);
}

std::vector<SvgView> ExportSvgViews(ExportPart part, const QSize& z, const QSize& w, const ViewDrawing& drawZ,
                                    const ViewDrawing& drawW) {
    const QString zId = QStringLiteral("z-ebene");
    const QString wId = QStringLiteral("w-ebene");
    switch (part) {
        case ExportPart::ZView: return {{zId, QPoint(0, 0), z, drawZ}};
        case ExportPart::WView: return {{wId, QPoint(0, 0), w, drawW}};
        case ExportPart::Both: break;
    }
    return {{zId, SideBySideZOrigin(), z, drawZ}, {wId, SideBySideWOrigin(z), w, drawW}};
}

// --- SVG -------------------------------------------------------------------------------

QByteArray SvgDocument(const QSize& size, const std::vector<SvgView>& views, const QString& title,
                       const QString& description) {
    std::vector<QByteArray> generated;
    generated.reserve(views.size());
    for (const SvgView& view : views) generated.push_back(GeneratedView(view));

    QByteArray out;
    QXmlStreamWriter writer(&out);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeDefaultNamespace(QString::fromLatin1(SvgNamespace));
    writer.writeStartElement(QString::fromLatin1(SvgNamespace), QStringLiteral("svg"));
    writer.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
    writer.writeAttribute(QStringLiteral("width"), QString::number(size.width()));
    writer.writeAttribute(QStringLiteral("height"), QString::number(size.height()));
    writer.writeAttribute(QStringLiteral("viewBox"),
                          QStringLiteral("0 0 %1 %2").arg(size.width()).arg(size.height()));
    writer.writeTextElement(QStringLiteral("title"), XmlText(title));
    if (!description.isEmpty()) writer.writeTextElement(QStringLiteral("desc"), XmlText(description));

    writer.writeStartElement(QStringLiteral("defs"));
    for (std::size_t i = 0; i < views.size(); ++i) {
        writer.writeStartElement(QStringLiteral("clipPath"));
        writer.writeAttribute(QStringLiteral("id"), ClipId(i));
        writer.writeEmptyElement(QStringLiteral("rect"));
        writer.writeAttribute(QStringLiteral("x"), QStringLiteral("0"));
        writer.writeAttribute(QStringLiteral("y"), QStringLiteral("0"));
        writer.writeAttribute(QStringLiteral("width"), QString::number(views[i].Size.width()));
        writer.writeAttribute(QStringLiteral("height"), QString::number(views[i].Size.height()));
        writer.writeEndElement();
    }
    writer.writeEndElement();

    writer.writeEmptyElement(QStringLiteral("rect"));
    writer.writeAttribute(QStringLiteral("x"), QStringLiteral("0"));
    writer.writeAttribute(QStringLiteral("y"), QStringLiteral("0"));
    writer.writeAttribute(QStringLiteral("width"), QString::number(size.width()));
    writer.writeAttribute(QStringLiteral("height"), QString::number(size.height()));
    writer.writeAttribute(QStringLiteral("fill"), QStringLiteral("#ffffff"));

    for (std::size_t i = 0; i < views.size(); ++i) {
        writer.writeStartElement(QStringLiteral("g"));
        if (!views[i].Id.isEmpty()) writer.writeAttribute(QStringLiteral("id"), views[i].Id);
        writer.writeAttribute(QStringLiteral("transform"),
                              QStringLiteral("translate(%1,%2)").arg(views[i].Origin.x()).arg(views[i].Origin.y()));
        writer.writeAttribute(QStringLiteral("clip-path"), QStringLiteral("url(#%1)").arg(ClipId(i)));
        if (!CopyContent(generated[i], writer)) return {};
        writer.writeEndElement();
    }
    writer.writeEndElement();
    writer.writeEndDocument();
    if (writer.hasError()) return {};
    return out;
}

// --- files and clipboard ---------------------------------------------------------------

bool WriteFileSafely(const QString& path, const QByteArray& bytes, QString* error) {
    if (path.isEmpty()) return Fail(error, QCoreApplication::translate("Export", "Es ist kein Dateiname angegeben."));
    const QFileInfo info(path);
    if (info.isDir()) return Fail(error, QCoreApplication::translate("Export", "%1 ist ein Ordner.").arg(Quoted(path)));
    if (!info.absoluteDir().exists())
        return Fail(error, QCoreApplication::translate("Export", "Den Ordner %1 gibt es nicht.").arg(Quoted(info.absolutePath())));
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
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) return Fail(error, QCoreApplication::translate("Export", "Das Bild lässt sich nicht als PNG schreiben."));
    buffer.close();
    return WriteFileSafely(path, bytes, error);
}

bool SaveSvg(const QString& path, const QSize& size, const std::vector<SvgView>& views, const QString& title,
             QString* error, const QString& description) {
    const QByteArray document = SvgDocument(size, views, title, description);
    if (document.isEmpty()) return Fail(error, QCoreApplication::translate("Export", "Die SVG-Grafik ließ sich nicht erzeugen."));
    return WriteFileSafely(path, document, error);
}

QString ProposedFileName(const std::string& formula, const Figure& shape, ExportFormat format) {
    return QString::fromStdString(ProposedPictureName(
        formula, QCoreApplication::translate("Figures", shape.Name().c_str()).toStdString(),
        FileSuffix(format).toStdString(), QCoreApplication::translate("Export", "Abbildung").toStdString(),
        QCoreApplication::translate("Export", "Figur").toStdString()));
}

ExportTarget ChooseExportTarget(const QString& typed, ExportFormat filter) {
    const QString name = QFileInfo(typed).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString suffix = dot < 0 ? QString() : name.mid(dot + 1);
    for (const ExportFormat format : {ExportFormat::Png, ExportFormat::Svg})
        if (suffix.compare(FileSuffix(format), Qt::CaseInsensitive) == 0) return {typed, format, {}};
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

QString FileSuffix(ExportFormat format) {
    return format == ExportFormat::Svg ? QStringLiteral("svg") : QStringLiteral("png");
}

QString FileFilter(ExportFormat format) {
    return format == ExportFormat::Svg ? QCoreApplication::translate("Export", "SVG-Grafik (*.svg)") : QCoreApplication::translate("Export", "PNG-Bild (*.png)");
}

void CopyToClipboard(const QImage& image) {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setImage(image);
}
