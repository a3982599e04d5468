// The small plane of a parameter's value in the parameter dialog: the square
// [−Extent, Extent]² on Size × Size pixels, with axes, the value as a dot and the path of
// its animation. The arithmetic between pixels and values, the hit test and the drawing
// live here, without Qt; the widget only shows the picture and passes the mouse on.
#pragma once

#include <string>

#include "canvas.h"
#include "extcomplex.h"
#include "parameterpath.h"

struct ParameterPlane {
    int Size = 140;       // pixels, square
    double Extent = 2;    // the plane shows [−Extent, Extent]²

    // Pixels per unit, and the pixel of the origin.
    double Scale() const { return Size / (2 * Extent); }
    int Centre() const { return Size / 2; }
    // The pixel of a value, clamped to a little beyond the square (so a value far
    // outside stays representable).
    int PixelX(long double re) const;
    int PixelY(long double im) const;
    // The value of a pixel, rounded to hundredths: a drag gives values that read well.
    ExtComplex ValueAt(int x, int y) const;
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < Size && y < Size; }
    // Whether the pixel lies in the dot's grab square.
    bool HitsDot(const ExtComplex& value, int x, int y) const;
    // Whether the value lies in the square shown.
    bool Shows(const ExtComplex& value) const;

    static constexpr int DotRadius = 4;
};

// The plane: white ground, frame, axes with a tick at each unit, the letter in the upper
// left corner, the path (grey) when given, and the value as a red disc (an open ring on
// the edge when the value lies outside the square).
void DrawParameterPlane(Canvas& canvas, const ParameterPlane& plane, const std::string& letter,
                        const ExtComplex& value, const ParameterPath* path);
