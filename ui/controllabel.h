// A text of the controls both front ends show (view/texts/controltexts.h) as the window
// shows it: in the text language, as a QString.
#pragma once

#include <QString>

#include "controltexts.h"

inline QString ControlLabel(const char* german) { return QString::fromStdString(ControlText(german)); }
