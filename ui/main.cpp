// rarerovi [FILE]: opens the mapping window, with the lesson FILE if one is named, and
// runs until it is closed.
#include <QApplication>

#include "appicon.h"
#include "startup.h"
#include "windowgone.h"
#include "zedivuro.h"

int main(int argc, char* argv[]) {
    // High-DPI scaling is on: the views draw their pictures at device pixels.
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vudodore Abbildungen"));
    QApplication::setWindowIcon(AppIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("de.vudodore.Abbildungen"));
    // The program speaks English for English locales and German otherwise; Qt's own texts
    // follow the system's language.
    InstallProgramLanguage(application, ProgramLanguage(QLocale::system().uiLanguages()));
    InstallQtTranslations(application, QtTextLocale(QLocale::system()));
    Tfsortier fsortier;
    WindowGoneFilter windowGone(&fsortier);
    application.installNativeEventFilter(&windowGone);
    PlaceOnScreen(fsortier, fsortier.Actions().MenuBarHeight());
    fsortier.show();
    // A lesson named on the command line (as a file manager passes it) opens once the
    // window shows its start state; a bad one leaves that and says why in a box.
    const QString lesson = LessonArgument(QCoreApplication::arguments());
    if (!lesson.isEmpty()) fsortier.Lessons().OpenFile(lesson);
    return application.exec();
}
