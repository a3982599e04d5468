// Lessons in the window: open, save and save as, the recent list and the title. The file
// itself is read and written by the Qt-free lesson code; the window turns paths into
// file names, shows what it opened and tells what went wrong.
#include <QCoreApplication>
#include <QAction>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStandardPaths>

#include <algorithm>
#include <filesystem>

#include "lesson.h"
#include "parameterdialog.h"
#include "windowconstants.h"
#include "zedivuro.h"

using namespace window;

namespace {

QString LessonFilter() { return QCoreApplication::translate("Tfsortier", "Lektionen (*.vabb)"); }
const QString RecentKey = QStringLiteral("lessons/recent");

// Where the recent list is kept (the user's configuration folder).
QSettings Settings() { return QSettings(QStringLiteral("Vudodore"), QStringLiteral("Abbildungen")); }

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

void Tfsortier::OpenLesson() {
    const QString path =
        QFileDialog::getOpenFileName(this, QCoreApplication::translate("Tfsortier", "Lektion öffnen"),
                                     StartFolder(lessonPath_), LessonFilter());
    if (!path.isEmpty()) OpenLessonFile(path);
}

void Tfsortier::SaveLesson() {
    if (lessonPath_.isEmpty()) return SaveLessonAs();
    SaveLessonFile(lessonPath_);
}

void Tfsortier::SaveLessonAs() {
    const QString proposed = lessonPath_.isEmpty()
                                 ? QDir(StartFolder(lessonPath_)).filePath(QString::fromStdString(NewLessonName()))
                                 : lessonPath_;
    const QString path = QFileDialog::getSaveFileName(this, QCoreApplication::translate("Tfsortier", "Lektion speichern unter"), proposed,
                                                      LessonFilter());
    if (!path.isEmpty()) SaveLessonFile(path);
}

// Read and checked completely before anything changes: a refused file leaves the
// window as it was, its title and recent list included.
bool Tfsortier::OpenLessonFile(const QString& path) {
    bool opened = false;
    Guarded([&] {
        const LessonOpened answer = model_.OpenLesson(ReadLessonFile(FilePath(path)), QFileInfo(path).fileName().toStdString());
        if (!answer.Opened) {
            failures_.Tell(this, QString::fromStdString(answer.Message));
            return;
        }
        ShowLesson(answer);
        AdoptLesson(path);
        opened = true;
    });
    return opened;
}

bool Tfsortier::SaveLessonFile(const QString& path) {
    bool saved = false;
    Guarded([&] {
        const QString file = WithLessonSuffix(path);
        const Document lesson = model_.LessonOf(static_cast<Motion>(RG2Items->checkedId()));
        if (const auto failure = WriteLessonFile(FilePath(file), lesson)) {
            failures_.Tell(this, QString::fromStdString(*failure));
            return;
        }
        AdoptLesson(file);
        saved = true;
    });
    return saved;
}

// The controls follow the model without telling it again: their signals are blocked.
void Tfsortier::ShowLesson(const LessonOpened& opened) {
    ShowControls();  // formula, figure, dx, the three options, Q and P, the timer
    if (parameters_) parameters_->ShowPaths();  // the lesson's paths, ready to start again
    if (QAbstractButton* motion = RG2Items->button(static_cast<int>(opened.SimulationMotion))) {
        motion->setChecked(true);
    } else if (QAbstractButton* checked = RG2Items->checkedButton()) {  // no direction chosen
        RG2Items->setExclusive(false);
        checked->setChecked(false);
        RG2Items->setExclusive(true);
    }
    ShowCommandStates();  // the readout, the Farbbild and the line width as the lesson has them
    ShowSimulationState();
    UpdateTimer();
    Redraw(opened.Redraw);
}

void Tfsortier::AdoptLesson(const QString& path) {
    lessonPath_ = QFileInfo(path).absoluteFilePath();
    setWindowTitle(QFileInfo(path).fileName() + QStringLiteral(" – ") + QString::fromLatin1(Caption));
    QStringList recent = RecentLessons();
    recent.removeAll(lessonPath_);
    recent.prepend(lessonPath_);
    SetRecentLessons(recent);
}

QStringList Tfsortier::RecentLessons() const {
    QStringList recent = Settings().value(RecentKey).toStringList();
    recent.removeAll(QString());
    return recent.mid(0, MaxRecentLessons);
}

void Tfsortier::SetRecentLessons(const QStringList& paths) {
    QSettings settings = Settings();
    settings.setValue(RecentKey, paths.mid(0, MaxRecentLessons));
    settings.sync();
    FillRecentMenu();
}

// Numbered entries with the file's name; the full path shows as the tip.
void Tfsortier::FillRecentMenu() {
    recentMenu_->clear();
    const QStringList recent = RecentLessons();
    for (qsizetype i = 0; i < recent.size(); ++i) {
        const QString path = recent[i];
        QString name = QFileInfo(path).fileName();
        name.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* entry = recentMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(name));
        entry->setToolTip(QDir::toNativeSeparators(path));
        entry->setStatusTip(entry->toolTip());
        connect(entry, &QAction::triggered, this, [this, path] { Guarded([this, path] { OpenRecentLesson(path); }); });
    }
    recentMenu_->setToolTipsVisible(true);
    ShowCommandStates();  // „Zuletzt geöffnet" is off while the list is empty
}

void Tfsortier::OpenRecentLesson(const QString& path) {
    if (QFileInfo::exists(path)) {
        OpenLessonFile(path);
        return;
    }
    QStringList recent = RecentLessons();
    recent.removeAll(path);
    SetRecentLessons(recent);
    failures_.Tell(this, QCoreApplication::translate("Tfsortier", "Die Lektion „%1“ gibt es nicht mehr; sie ist aus der "
                                                                  "Liste „Zuletzt geöffnet“ genommen.")
                             .arg(QDir::toNativeSeparators(path)));
}
