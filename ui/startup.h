// What the program does before its window is shown: Qt's own texts (dialogs, buttons,
// key names) in the user's language, and the window's size and place on the screen.
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

class QCoreApplication;
class QTranslator;
class QWidget;

// The language of Qt's texts: the system's, German where none is set (the C locale),
// since the program's own texts are German.
QLocale QtTextLocale(const QLocale& system);

// Loads Qt's translations (qtbase_*.qm from Qt's translations folder) for the locale and
// installs them in the application; null when there are none for it.
QTranslator* InstallQtTranslations(QCoreApplication& application, const QLocale& locale);

// Today's size where the screen has room, smaller where it has not (never below the
// minimum), centred in the free area of the screen.
void PlaceOnScreen(QWidget& window);

// The lesson file named on the command line (the program's arguments, Qt's own taken
// out): the first argument after the program, a file: URL as its local path; empty
// when there is none.
QString LessonArgument(const QStringList& arguments);
