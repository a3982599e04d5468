// What the program does before its window is shown: its language (German or English),
// Qt's own texts (dialogs, buttons, key names) in the user's language, and the window's
// size and place on the screen.
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

#include "texts.h"

class QCoreApplication;
class QTranslator;
class QWidget;

// The program's language for the system's list of user interface languages, in order of
// preference ("en-US", "de", "fr-FR", ...; QLocale::system().uiLanguages()): the first
// that is English or German; German where none is (the C locale, French, ...).
TextLanguage ProgramLanguage(const QStringList& uiLanguages);

// The locale that stands for the language: the default locale of the program, which the
// help window and number formats follow.
QLocale LanguageLocale(TextLanguage language);

// Where the program's translations (rarerovi_<lang>.qm) are looked for: next to the
// installed program (../share/vudodore-abbildungen/translations), then the build tree's.
QStringList TranslationFolders();

// Sets the program's language: the default QLocale, the program's translator (English
// from rarerovi_en.qm; German needs none) installed in the application, and the view
// layer's texts following it. False when the English translation was not found; the
// texts then stay German, while numbers and the locale follow the language.
bool InstallProgramLanguage(QCoreApplication& application, TextLanguage language,
                            const QStringList& folders = TranslationFolders());

// The language of Qt's texts: the system's, German where none is set (the C locale),
// as the program's own texts then are.
QLocale QtTextLocale(const QLocale& system);

// Loads Qt's translations (qtbase_*.qm from Qt's translations folder) for the locale and
// installs them in the application; null when there are none for it.
QTranslator* InstallQtTranslations(QCoreApplication& application, const QLocale& locale);

// Today's size where the screen has room, smaller where it has not (never below the
// minimum), centred in the free area of the screen; a menu bar of `menuBar` pixels comes
// on top of that size.
void PlaceOnScreen(QWidget& window, int menuBar = 0);

// The lesson file named on the command line (the program's arguments, Qt's own taken
// out): the first argument after the program, a file: URL as its local path; empty
// when there is none.
QString LessonArgument(const QStringList& arguments);
