// The help window: the help page in the program's language (English for English, German
// otherwise) in a browser of its own, beside the main window.
#pragma once

#include <QString>

#include <functional>

class QWidget;

// Opens an example by its id (view/examples.h); the help's links "beispiel:ID" call it.
using ExampleOpener = std::function<void(const QString& id)>;

// Opens the help window, or raises it when it is already open. There is one at a time; it is
// not modal, closes with Escape and goes with its parent. A link to an example calls
// `openExample` (nothing happens without one) and leaves the page where it is.
void ShowHelp(QWidget* parent, ExampleOpener openExample = {});

// The help page as HTML, as the window shows it, in the language of QLocale().
QString HelpHtml();
