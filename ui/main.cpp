// rarerovi: opens the mapping window and runs until it is closed.
#include <QApplication>

#include "appicon.h"
#include "windowgone.h"
#include "zedivuro.h"

int main(int argc, char* argv[]) {
    // The views are pixel images of a fixed size: no scaling for the screen's resolution.
    if (!qEnvironmentVariableIsSet("QT_ENABLE_HIGHDPI_SCALING")) qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vudodore Abbildungen"));
    QApplication::setWindowIcon(AppIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("de.vudodore.Abbildungen"));
    Tfsortier fsortier;
    WindowGoneFilter windowGone(&fsortier);
    application.installNativeEventFilter(&windowGone);
    fsortier.show();
    return application.exec();
}
