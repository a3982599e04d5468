// Pixel coordinates as handed to a canvas, and the lines with arrowheads the axes have.
#pragma once

#include "canvas.h"

// A real pixel coordinate as handed to the canvas: nearest integer, halves to even;
// whatever lies beyond +-CanvasCoordinateLimit is held there (far outside any view).
// A NaN is an invalid operation.
inline constexpr int CanvasCoordinateLimit = 1000000;
int RoundPixel(long double value);

// Moves to (x1, y1) and draws to (x2, y2).
void DrawLine(Canvas& canvas, int x1, int y1, int x2, int y2);
// A line from (x1, y1) with a filled arrowhead in the pen colour at (x2, y2), as the axes have.
void DrawArrow(Canvas& canvas, Rgb penColor, int x1, int y1, int x2, int y2);
