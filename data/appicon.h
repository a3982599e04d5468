// The program's icon, built into the binary as a Qt resource.
#pragma once

#include <QIcon>

// Resource path of the scalable icon; the same picture installs into the icon theme
// as de.vudodore.Abbildungen.
inline constexpr char AppIconPath[] = ":/icons/de.vudodore.Abbildungen.svg";

// The icon for the window (QApplication::setWindowIcon). Empty when the SVG icon
// engine plugin is missing.
QIcon AppIcon();
