/*
 * Maps between plane values and the pixels of a square picture with the origin at its centre, and
 * draws that picture. Values become pixels through one rounding and clamping helper, which both
 * the drawing and the hit test use. The way back, from a pixel to a value, rounds to hundredths.
 * Drawing goes from back to front: background, axes, letter, path and last the dot, so that the
 * dot stays on top.
 */
#include "parameterplane.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr Rgb Grey = 0xA0A0A0;
constexpr Rgb Frame = 0x808080;

// Rounded to a pixel and held within a margin of the square; a value without a pixel
// (not a number) stands at the origin.
int ToPixel(long double p, int size, int centre) {
    // Tested first, because clamping lets a NaN through and rounding it to an integer has no
    // defined result.
    if (std::isnan(p)) return centre;
    // Clamping comes before rounding, so that a value like 1E300 cannot overflow the integer. With
    // a size of 200 the result lies from -200 to 400.
    return static_cast<int>(std::lround(std::clamp(p, -1.0L * size, 2.0L * size)));
}

}  // namespace

int ParameterPlane::PixelX(long double re) const { return ToPixel(Centre() + re * Scale(), Size, Centre()); }

// Subtracted, since imaginary parts grow upward but pixel rows downward.
int ParameterPlane::PixelY(long double im) const { return ToPixel(Centre() - im * Scale(), Size, Centre()); }

ExtComplex ParameterPlane::ValueAt(int x, int y) const {
    const auto hundredths = [](long double v) { return std::round(v * 100) / 100; };
    const long double re = hundredths((x - Centre()) / static_cast<long double>(Scale()));
    const long double im = hundredths((Centre() - y) / static_cast<long double>(Scale()));
    // A value like -0.004 rounds to −0; adding +0 makes it plain 0 and changes no other value.
    return {re + 0.0L, im + 0.0L};  // never −0
}

// The target is a square around the dot's centre, borders included, so its corners count as hits
// too.
bool ParameterPlane::HitsDot(const ExtComplex& value, int x, int y) const {
    return std::abs(PixelX(value.Re) - x) <= DotRadius && std::abs(PixelY(value.Im) - y) <= DotRadius;
}

bool ParameterPlane::Shows(const ExtComplex& value) const {
    return std::fabs(value.Re) <= Extent && std::fabs(value.Im) <= Extent;
}

void DrawParameterPlane(Canvas& canvas, const ParameterPlane& plane, const std::string& letter,
                        const ExtComplex& value, const ParameterPath* path) {
    const int n = plane.Size;
    const int c = plane.Centre();
    canvas.SetPenColor(Frame);
    canvas.SetBrushColor(ClWhite);
    canvas.Rectangle(0, 0, n, n);

    // Axes through the origin with a tick at each unit.
    canvas.SetPenColor(ClBlack);
    canvas.MoveTo(1, c);
    canvas.LineTo(n - 1, c);
    canvas.MoveTo(c, 1);
    canvas.LineTo(c, n - 1);
    // Cut to whole units: an extent of 2.5 would give ticks from -2 to 2.
    const int units = static_cast<int>(plane.Extent);
    for (int k = -units; k <= units; ++k) {
        if (k == 0) continue;
        // One position serves both axes, as they share centre and scale and the ticks lie
        // symmetrically.
        const int p = static_cast<int>(std::lround(c + k * plane.Scale()));
        canvas.MoveTo(p, c - 2);
        canvas.LineTo(p, c + 3);
        canvas.MoveTo(c - 2, p);
        canvas.LineTo(c + 3, p);
    }
    // Without this the path's ellipse would be filled white and cover the axes.
    canvas.SetBrushClear();
    canvas.SetFont("Verdana", 8);
    canvas.TextOut(4, 2, letter);

    if (path) {
        canvas.SetPenColor(Grey);
        if (path->Shape == PathShape::Circle) {
            const int x1 = plane.PixelX(path->Centre.Re - path->Radius);
            const int x2 = plane.PixelX(path->Centre.Re + path->Radius);
            const int y1 = plane.PixelY(path->Centre.Im + path->Radius);
            const int y2 = plane.PixelY(path->Centre.Im - path->Radius);
            canvas.Ellipse(x1, y1, x2 + 1, y2 + 1);
        } else {
            canvas.MoveTo(plane.PixelX(path->From.Re), plane.PixelY(path->From.Im));
            canvas.LineTo(plane.PixelX(path->To.Re), plane.PixelY(path->To.Im));
        }
    }

    // The dot, held on the edge when the value lies outside.
    const int x = std::clamp(plane.PixelX(value.Re), 0, n - 1);
    const int y = std::clamp(plane.PixelY(value.Im), 0, n - 1);
    const int r = ParameterPlane::DotRadius;
    canvas.SetPenColor(ClRed);
    // A hollow dot tells that the value lies beyond the extent and the edge position is not its
    // true place.
    if (plane.Shows(value)) canvas.SetBrushColor(ClRed);
    else canvas.SetBrushClear();
    canvas.Ellipse(x - r, y - r, x + r + 1, y + r + 1);
    canvas.SetBrushClear();
}
