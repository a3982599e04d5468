// The examples „Beispiele" (a menu of the command table, also in both views' context menus):
// their opening from the lesson files built into the program.
#include <QCoreApplication>
#include <QButtonGroup>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>

#include "examples.h"
#include "lesson.h"
#include "parameterdialog.h"
#include "windowconstants.h"
#include "zedivuro.h"

using namespace window;

namespace {

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

QString Tfsortier::OpenExample(const QString& id) {
    const Example* example = FindExample(id.toStdString());
    if (!example) return QCoreApplication::translate("Tfsortier", "Ein Beispiel „%1“ gibt es nicht.").arg(id);
    QFile file(QStringLiteral(":/examples/") + Text(example->File));
    if (!file.open(QIODevice::ReadOnly)) return QCoreApplication::translate("Tfsortier", "Das Beispiel „%1“ fehlt im Programm.").arg(id);
    const QByteArray bytes = file.readAll();
    const LessonResult read = ReadLesson(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!read) return QString::fromStdString(read.Message);
    std::string refused;
    const unsigned views = model_.ApplyLesson(*read.Value, &refused);
    if (!refused.empty()) return QString::fromStdString(refused);
    ShowLesson(*read.Value, views);
    // An example is no file of the user's: Ctrl+S asks for a name rather than overwrite
    // the lesson opened before it.
    lessonPath_.clear();
    setWindowTitle(QString::fromLatin1(Caption));
    return {};
}
