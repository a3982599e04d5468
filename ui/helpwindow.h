// The help window: the German help page in a browser of its own, beside the main window.
#pragma once

#include <QString>

class QWidget;

// Opens the help window, or raises it when it is already open. There is one at a time; it is
// not modal, closes with Escape and goes with its parent.
void ShowHelp(QWidget* parent);

// The help page as HTML, as the window shows it.
QString HelpHtml();
