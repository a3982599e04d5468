// rarerovi: opens the mapping window and runs until it is closed.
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
    // Qt's own texts follow the system's language; the program's own are German.
    InstallQtTranslations(application, QtTextLocale(QLocale::system()));
    Tfsortier fsortier;
    WindowGoneFilter windowGone(&fsortier);
    application.installNativeEventFilter(&windowGone);
    PlaceOnScreen(fsortier);
    fsortier.show();
    return application.exec();
}
