// The window's state, shared by its handlers for the life of the program.
#pragma once

#include <cstdint>

extern double ZoomDivisor;    // scale divisor of the W view
extern std::int32_t PointX;   // point's offset from the view centre, pixels, right positive
extern std::int32_t PointY;   // pixels, down positive
extern bool Dragging;         // a drag of the point is under way
extern std::int32_t SimStep;  // signed step of the straight simulation motions
