/*
 * Builds a fresh QIcon from the ASCII resource path on each call.
 */
#include "appicon.h"

QIcon AppIcon() { return QIcon(QString::fromLatin1(AppIconPath)); }
