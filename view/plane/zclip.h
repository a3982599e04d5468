// Lines and circles of any size, drawn on a canvas whose coordinates are held within
// CanvasCoordinateLimit: a zoomed Z view puts figure points far outside the view, where
// rounding a far-off end to the limit would turn a line. What lies in the view (widened
// by a margin) is drawn exactly; the rest is left out.
#pragma once

#include "canvas.h"
#include "planemapping.h"

// A box of pixel coordinates, y down.
struct PixelBox {
    double Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// The view of this geometry (its size 2 cx + 1 by 2 cy + 1 at most) widened by ClipMargin.
PixelBox ClipBoxOf(const ViewGeometry& g);
inline constexpr double ClipMargin = 64;

// Cuts the line to the part inside the box; false when none of it lies inside.
bool ClipLine(const PixelBox& box, double& x0, double& y0, double& x1, double& y1);

// Moves to the clipped start and draws to the clipped end, both rounded; false (and
// nothing drawn) when the line misses the box.
bool DrawClippedLine(Canvas& canvas, const PixelBox& box, double x0, double y0, double x1, double y1);

// Pixel radius up to which a circle is handed to the canvas as an ellipse whole.
inline constexpr double LargeRadius = 100000;

// The arc of the circle about (cx, cy) of radius r pixels counterclockwise (on the screen)
// from angle a0 to a1 (radians, 0 pointing right), as a polyline of the part inside the
// box, close to the true circle within a quarter of a pixel.
void DrawLargeArc(Canvas& canvas, const PixelBox& box, double cx, double cy, double r, double a0, double a1);
