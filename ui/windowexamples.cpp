// The examples „Beispiele" (a menu of the command table, also in both views' context menus):
// the model opens them from the lesson files built into the program's resources.
#include <QFile>

#include <optional>
#include <string>
#include <string_view>

#include "windowconstants.h"
#include "zedivuro.h"

using namespace window;

namespace {

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

QString Tfsortier::OpenExample(const QString& id) {
    const LessonOpened answer = model_.OpenExample(id.toStdString(), [](std::string_view name) -> std::optional<std::string> {
        QFile file(QStringLiteral(":/examples/") + Text(name));
        if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
        return file.readAll().toStdString();
    });
    if (!answer.Opened) return QString::fromStdString(answer.Message);
    ShowLesson(answer);
    // An example is no file of the user's: Ctrl+S asks for a name rather than overwrite
    // the lesson opened before it.
    lessonPath_.clear();
    setWindowTitle(QString::fromLatin1(Caption));
    return {};
}
