// Lessons in the window: open, save and save as, the recent list and the title; and the
// examples „Beispiele", which the model opens from the lesson files built into the
// program's resources.
#include "windowlessons.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QWidget>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "lesson.h"
#include "windowconstants.h"

using namespace window;

namespace {

QString LessonFilter() { return QCoreApplication::translate("Tfsortier", "Lektionen (*.vabb)"); }
const QString RecentKey = QStringLiteral("lessons/recent");

// Where the recent list is kept (the user's configuration folder).
QSettings Settings() { return QSettings(QStringLiteral("Vudodore"), QStringLiteral("Abbildungen")); }

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The file name in the system's encoding for file names (UTF-8 here), so that names
// with umlauts reach the file system as they are.
std::filesystem::path FilePath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// A name typed without a suffix gets the lessons' one.
QString WithLessonSuffix(const QString& path) {
    const QFileInfo info(path);
    if (!info.fileName().isEmpty() && info.suffix().isEmpty() && !info.fileName().startsWith(QLatin1Char('.')))
        return path + QString::fromLatin1(LessonFileSuffix.data(), static_cast<qsizetype>(LessonFileSuffix.size()));
    return path;
}

// The folder the dialogs start in: the open lesson's, else the user's documents.
QString StartFolder(const QString& lessonPath) {
    if (!lessonPath.isEmpty()) return QFileInfo(lessonPath).absolutePath();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

}  // namespace

void WindowLessons::Open() {
    const QString path =
        QFileDialog::getOpenFileName(host_.Parent, QCoreApplication::translate("Tfsortier", "Lektion öffnen"),
                                     StartFolder(path_), LessonFilter());
    if (!path.isEmpty()) OpenFile(path);
}

void WindowLessons::Save() {
    if (path_.isEmpty()) return SaveAs();
    SaveFile(path_);
}

void WindowLessons::SaveAs() {
    const QString proposed = path_.isEmpty()
                                 ? QDir(StartFolder(path_)).filePath(QString::fromStdString(NewLessonName()))
                                 : path_;
    const QString path = QFileDialog::getSaveFileName(host_.Parent, QCoreApplication::translate("Tfsortier", "Lektion speichern unter"),
                                                      proposed, LessonFilter());
    if (!path.isEmpty()) SaveFile(path);
}

// Read and checked completely before anything changes: a refused file leaves the
// window as it was, its title and recent list included.
bool WindowLessons::OpenFile(const QString& path) {
    bool opened = false;
    host_.Guarded([&] {
        const LessonOpened answer = model_.OpenLesson(ReadLessonFile(FilePath(path)), QFileInfo(path).fileName().toStdString());
        if (!answer.Opened) {
            host_.Tell(QString::fromStdString(answer.Message));
            return;
        }
        host_.ShowOpened(answer);
        Adopt(path);
        opened = true;
    });
    return opened;
}

bool WindowLessons::SaveFile(const QString& path) {
    bool saved = false;
    host_.Guarded([&] {
        const QString file = WithLessonSuffix(path);
        const Document lesson = model_.LessonOf(host_.SimulationMotion());
        if (const auto failure = WriteLessonFile(FilePath(file), lesson)) {
            host_.Tell(QString::fromStdString(*failure));
            return;
        }
        Adopt(file);
        saved = true;
    });
    return saved;
}

void WindowLessons::Adopt(const QString& path) {
    path_ = QFileInfo(path).absoluteFilePath();
    host_.Parent->setWindowTitle(QFileInfo(path).fileName() + QStringLiteral(" – ") + QString::fromLatin1(Caption));
    QStringList recent = Recent();
    recent.removeAll(path_);
    recent.prepend(path_);
    SetRecent(recent);
}

QStringList WindowLessons::Recent() const {
    QStringList recent = Settings().value(RecentKey).toStringList();
    recent.removeAll(QString());
    return recent.mid(0, MaxRecent);
}

void WindowLessons::SetRecent(const QStringList& paths) {
    QSettings settings = Settings();
    settings.setValue(RecentKey, paths.mid(0, MaxRecent));
    settings.sync();
    host_.RecentChanged();
}

void WindowLessons::OpenRecent(const QString& path) {
    if (QFileInfo::exists(path)) {
        OpenFile(path);
        return;
    }
    QStringList recent = Recent();
    recent.removeAll(path);
    SetRecent(recent);
    host_.Tell(QCoreApplication::translate("Tfsortier", "Die Lektion „%1“ gibt es nicht mehr; sie ist aus der "
                                                        "Liste „Zuletzt geöffnet“ genommen.")
                   .arg(QDir::toNativeSeparators(path)));
}

QString WindowLessons::OpenExample(const QString& id) {
    const LessonOpened answer = model_.OpenExample(id.toStdString(), [](std::string_view name) -> std::optional<std::string> {
        QFile file(QStringLiteral(":/examples/") + Text(name));
        if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
        return file.readAll().toStdString();
    });
    if (!answer.Opened) return QString::fromStdString(answer.Message);
    host_.ShowOpened(answer);
    // An example is no file of the user's: Ctrl+S asks for a name rather than overwrite
    // the lesson opened before it.
    path_.clear();
    host_.Parent->setWindowTitle(QString::fromLatin1(Caption));
    return {};
}
