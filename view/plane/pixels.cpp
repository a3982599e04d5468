// The view geometry, pixel rounding and the lines with arrowheads.
#include <algorithm>
#include <cmath>
#include <vector>

#include "fpmath.h"
#include "pixels.h"
#include "planemapping.h"

namespace {

// Logical pixels; a picture at device pixels scales them with DecorationPixels.
constexpr int GeometryMargin = 40;   // kept free around the unit square
constexpr long double ArrowHalfAngle = 0.264346095279206L;  // radians, about 15.15 degrees
constexpr int ArrowLength = 14;                             // pixels from the tip to each base corner
constexpr long double PixelLimit = 1000;  // samples at a pixel coordinate this large break the line
constexpr int PixelLimitExtent = 622;     // ... in a view up to this size; a larger one moves it out as far

// One base corner of an arrowhead at (x2, y2): `length` along phi, y pointing up.
CanvasPoint ArrowCorner(int x1, int x2, int y2, Real phi, int length) {
    long long dx = Round(Cos(phi) * length);
    long long dy = Round(Sin(phi) * length);
    if (x1 > x2) {
        dx = -dx;
        dy = -dy;
    }
    return {static_cast<int>(x2 + dx), static_cast<int>(y2 - dy)};
}

}  // namespace

// Moves to (x1, y1) and draws to (x2, y2).
void DrawLine(Canvas& canvas, int x1, int y1, int x2, int y2) {
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

// A line from (x1, y1) with a filled arrowhead in the pen colour at (x2, y2).
void DrawArrow(Canvas& canvas, Rgb penColor, int x1, int y1, int x2, int y2, double ratio) {
    DrawLine(canvas, x1, y1, x2, y2);
    if (x1 == x2 && y1 == y2) return;
    // Direction of the reversed line, y pointing up.
    double theta = 0;
    if (x2 != x1) {
        theta = (Real(Pi) - ArcTan(Real(y2 - y1) / Real(x2 - x1))).ToDouble();
    } else {
        theta = static_cast<double>(y2 < y1 ? -Pi / 2 : Pi / 2);
    }
    const int length = DecorationPixels(ArrowLength, ratio);
    const CanvasPoint first = ArrowCorner(x1, x2, y2, Real(theta) - ArrowHalfAngle, length);
    const CanvasPoint second = ArrowCorner(x1, x2, y2, Real(theta) + ArrowHalfAngle, length);
    canvas.SetBrushColor(penColor);
    canvas.Polygon({first, {x2, y2}, second});
    canvas.SetBrushClear();
}


ViewGeometry GeometryOf(int width, int height, double pixelRatio) {
    ViewGeometry g;
    g.CenterX = width / 2;
    g.CenterY = height / 2;
    const int margin = DecorationPixels(GeometryMargin, pixelRatio);
    g.TenthPixels = std::max(1, (std::min(g.CenterX, g.CenterY) - margin) / 10);
    return g;
}

// Held within the limit before rounding, so that far-off ticks at extreme scales stay
// drawable instead of leaving the 64-bit range of Round.
int RoundPixel(long double value) {
    const Real v(value);  // a NaN fails at the first comparison
    if (v > CanvasCoordinateLimit) return CanvasCoordinateLimit;
    if (v < -CanvasCoordinateLimit) return -CanvasCoordinateLimit;
    // Within the limit lrintl rounds to nearest, halves to even, as Round does, without
    // Round's saving of the floating-point environment: it runs twice per sample.
    return static_cast<int>(std::lrint(value));
}

bool InViewRange(const PlaneMapping& m, double x, double y) {
    const int extent = 2 * std::max(m.Geometry.CenterX, m.Geometry.CenterY);
    const long double limit = PixelLimit + std::max(0, extent - PixelLimitExtent);
    return Abs(Real(x)) < limit && Abs(Real(y)) < limit;
}
