/*
 * Turns the system's language list into a language choice and puts that choice into process-wide
 * state: the default locale, the installed translators and the view layer's text callbacks. Qt's
 * own texts take a separate path, from a system locale to a second translator. Both paths need the
 * application object to exist, since it owns the translators and locates the program's folder.
 * Window placement and reading the lesson argument stand apart and share no state with them.
 */
#include "startup.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QRect>
#include <QScreen>
#include <QTranslator>
#include <QUrl>
#include <QWidget>

#include <string>
#include <string_view>
#include <vector>

#include "languagechoice.h"
#include "windowfit.h"

namespace {

// Room a title bar and borders take, for sizing before the frame is known.
constexpr windowfit::Size FrameAllowance{16, 48};

}  // namespace

TextLanguage ProgramLanguage(const QStringList& uiLanguages) {
    std::vector<std::string> names;
    for (const QString& name : uiLanguages) names.push_back(name.toStdString());
    // The views point into the strings of names, so they are made only once that list has stopped
    // growing.
    return ChooseTextLanguage(std::vector<std::string_view>(names.begin(), names.end()));
}

QLocale LanguageLocale(TextLanguage language) {
    return language == TextLanguage::English ? QLocale(QLocale::English, QLocale::UnitedStates)
                                             : QLocale(QLocale::German, QLocale::Germany);
}

QStringList TranslationFolders() {
    QStringList folders;
#ifdef ABB_INSTALLED_TRANSLATIONS
    // The macro must be a string literal, because it is joined to "/" at compile time.
    folders << QCoreApplication::applicationDirPath() + QStringLiteral("/" ABB_INSTALLED_TRANSLATIONS);
#endif
#ifdef ABB_BUILD_TRANSLATIONS
    folders << QStringLiteral(ABB_BUILD_TRANSLATIONS);
#endif
    return folders;
}

bool InstallProgramLanguage(QCoreApplication& application, TextLanguage language, const QStringList& folders) {
    QLocale::setDefault(LanguageLocale(language));
    bool found = true;
    if (language == TextLanguage::English) {
        auto* translator = new QTranslator(&application);
        found = false;
        for (const QString& folder : folders)
            if (translator->load(QStringLiteral("rarerovi_en"), folder)) {
                found = QCoreApplication::installTranslator(translator);
                break;
            }
        // The application would otherwise keep the unused translator as its child until it ends.
        if (!found) delete translator;
    }
    // The view layer asks Qt for its texts; an empty answer keeps the German text.
    SetTextLanguage(
        language, [](const char* context, const char* text) { return QCoreApplication::translate(context, text).toStdString(); },
        [](const char* context, const char* text, int n) {
            // Passing n lets Qt pick the plural form and replace %n in the text.
            return QCoreApplication::translate(context, text, nullptr, n).toStdString();
        });
    return found;
}

QLocale QtTextLocale(const QLocale& system) {
    if (system.language() == QLocale::C) return QLocale(QLocale::German, QLocale::Germany);
    return system;
}

QTranslator* InstallQtTranslations(QCoreApplication& application, const QLocale& locale) {
    auto* translator = new QTranslator(&application);
    // The order of the two tests matters: a translator is installed only after its file has
    // loaded.
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

void PlaceOnScreen(QWidget& window, int menuBar) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect free = screen->availableGeometry();
    // The menu bar takes its room from the screen as the frame does.
    const windowfit::Size frame = windowfit::WithMenuBar(FrameAllowance, menuBar);
    // The menu bar counts twice: as part of the frame it shrinks the client area that fits, then
    // it is added back because the window's own size includes it.
    const windowfit::Size client = windowfit::WithMenuBar(windowfit::OpeningClient({free.width(), free.height()}, frame), menuBar);
    window.resize(client.Width, client.Height);
    // Needs the resize first, since rect() gives the size really taken. With a free area of 1920 x
    // 1040 at (0, 0) and a window of 800 x 600, the centres (959, 519) and (399, 299) put the
    // corner at (560, 220).
    window.move(free.center() - window.rect().center());
}

QString LessonArgument(const QStringList& arguments) {
    if (arguments.size() < 2) return {};
    const QString& argument = arguments.at(1);
    if (argument.startsWith(QStringLiteral("file:"))) return QUrl(argument).toLocalFile();
    return argument;
}
