// The pictures of the three zoom buttons, drawn in code.
#pragma once

#include <QIcon>

enum class ZoomPicture {
    Outward,  // four arrows pointing out to the corners: enlarge
    Reset,    // a curved arrow: back to scale 1
    Inward,   // four arrows pointing in to the centre: reduce
};

QIcon ZoomIcon(ZoomPicture kind);
