#include "startup.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QRect>
#include <QScreen>
#include <QTranslator>
#include <QUrl>
#include <QWidget>

#include "windowfit.h"

namespace {

// Room a title bar and borders take, for sizing before the frame is known.
constexpr windowfit::Size FrameAllowance{16, 48};

}  // namespace

QLocale QtTextLocale(const QLocale& system) {
    if (system.language() == QLocale::C) return QLocale(QLocale::German, QLocale::Germany);
    return system;
}

QTranslator* InstallQtTranslations(QCoreApplication& application, const QLocale& locale) {
    auto* translator = new QTranslator(&application);
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

void PlaceOnScreen(QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect free = screen->availableGeometry();
    const windowfit::Size client = windowfit::OpeningClient({free.width(), free.height()}, FrameAllowance);
    window.resize(client.Width, client.Height);
    window.move(free.center() - window.rect().center());
}

QString LessonArgument(const QStringList& arguments) {
    if (arguments.size() < 2) return {};
    const QString& argument = arguments.at(1);
    if (argument.startsWith(QStringLiteral("file:"))) return QUrl(argument).toLocalFile();
    return argument;
}
