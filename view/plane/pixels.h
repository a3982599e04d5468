// Pixel coordinates as handed to a canvas, and the lines with arrowheads the axes have.
#pragma once

#include "canvas.h"
#include "windowfit.h"

// The decorations (the point's disc and edge marker, the axes' margins, arrowheads, ticks
// and label offsets, the margin kept around the unit square) have fixed sizes in logical
// pixels, so that a picture at device pixels shows them at their logical size as its text.
// A length of `logical` such pixels in the pixels of a picture at `ratio` device pixels
// per logical one: unchanged at ratio 1, rounded otherwise.
inline int DecorationPixels(int logical, double ratio) { return windowfit::DevicePixels(logical, ratio); }

// A real pixel coordinate as handed to the canvas: nearest integer, halves to even;
// whatever lies beyond +-CanvasCoordinateLimit is held there (far outside any view).
// A NaN is an invalid operation.
inline constexpr int CanvasCoordinateLimit = 1000000;
int RoundPixel(long double value);

// Moves to (x1, y1) and draws to (x2, y2).
void DrawLine(Canvas& canvas, int x1, int y1, int x2, int y2);
// A line from (x1, y1) with a filled arrowhead in the pen colour at (x2, y2), as the axes have,
// the arrowhead sized for a picture at `ratio` device pixels per logical one.
void DrawArrow(Canvas& canvas, Rgb penColor, int x1, int y1, int x2, int y2, double ratio);

// The box of the point's disc (in both views) about the picture pixel (x, y): 9 logical
// pixels across, the centre pixel's right and bottom neighbours outside it as Ellipse has them.
struct PointDisc {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    static constexpr int Diameter = 9;  // logical pixels
    static PointDisc At(int x, int y, double ratio) {
        const int d = DecorationPixels(Diameter, ratio);
        const int half = (d - 1) / 2;
        return {x - half, y - half, x - half + d, y - half + d};
    }
};
