// The view geometry and the coordinate system of both views.
#include <algorithm>
#include <cmath>
#include <vector>

#include "axes.h"
#include "fpmath.h"
#include "pixels.h"
#include "planemapping.h"
#include "viewsettings.h"

namespace {

constexpr int AxisMargin = 10;       // the axes stop this far from the view's edges
constexpr int GeometryMargin = 40;   // kept free around the unit square
constexpr int TickHalfLength = 4;
constexpr long double ArrowHalfAngle = 0.264346095279206L;  // radians, about 15.15 degrees
constexpr int ArrowLength = 14;                             // pixels from the tip to each base corner

// One base corner of an arrowhead at (x2, y2): ArrowLength along phi, y pointing up.
CanvasPoint ArrowCorner(int x1, int x2, int y2, Real phi) {
    long long dx = Round(Cos(phi) * ArrowLength);
    long long dy = Round(Sin(phi) * ArrowLength);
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
void DrawArrow(Canvas& canvas, Rgb penColor, int x1, int y1, int x2, int y2) {
    DrawLine(canvas, x1, y1, x2, y2);
    if (x1 == x2 && y1 == y2) return;
    // Direction of the reversed line, y pointing up.
    double theta = 0;
    if (x2 != x1) {
        theta = (Real(Pi) - ArcTan(Real(y2 - y1) / Real(x2 - x1))).ToDouble();
    } else {
        theta = static_cast<double>(y2 < y1 ? -Pi / 2 : Pi / 2);
    }
    const CanvasPoint first = ArrowCorner(x1, x2, y2, Real(theta) - ArrowHalfAngle);
    const CanvasPoint second = ArrowCorner(x1, x2, y2, Real(theta) + ArrowHalfAngle);
    canvas.SetBrushColor(penColor);
    canvas.Polygon({first, {x2, y2}, second});
    canvas.SetBrushClear();
}


ViewGeometry GeometryOf(int width, int height) {
    ViewGeometry g;
    g.CenterX = width / 2;
    g.CenterY = height / 2;
    g.TenthPixels = std::max(1, (std::min(g.CenterX, g.CenterY) - GeometryMargin) / 10);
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

// Axes with arrowheads at fixed pixels, ticks and labels at +-1 and +-i of the view's
// plane at scale divisor zoom: s = 10 u / zoom pixels from the centre.
void konkoord(Canvas& canvas, const ViewSettings& settings, double zoom) {
    if (!settings.ShowAxes) return;
    const ViewGeometry g = GeometryOf(settings.Width, settings.Height);
    const int cx = g.CenterX;
    const int cy = g.CenterY;
    canvas.SetPenColor(ClBlack);
    canvas.SetBrushClear();
    DrawArrow(canvas, ClBlack, AxisMargin, cy, 2 * cx - AxisMargin, cy);
    DrawArrow(canvas, ClBlack, cx, 2 * cy - AxisMargin, cx, AxisMargin);
    canvas.TextOut(cx - 20, 20, "Im");
    canvas.TextOut(2 * cx - 30, cy + 10, "Re");

    const Real s = PlaneMapping{g, zoom}.UnitPixels();
    const int xm = RoundPixel((Real(cx) - s).Raw());
    const int xp = RoundPixel((s + cx).Raw());
    DrawLine(canvas, xm, cy - TickHalfLength, xm, cy + TickHalfLength);
    DrawLine(canvas, xp, cy - TickHalfLength, xp, cy + TickHalfLength);
    canvas.TextOut(xm - 10, cy + 5, "-1");
    canvas.TextOut(xp, cy + 5, "1");

    const int yp = RoundPixel((Real(cy) - s).Raw());
    const int ym = RoundPixel((s + cy).Raw());
    DrawLine(canvas, cx - TickHalfLength, yp, cx + TickHalfLength, yp);
    DrawLine(canvas, cx - TickHalfLength, ym, cx + TickHalfLength, ym);
    canvas.TextOut(cx - 12, yp - 8, "i");
    canvas.TextOut(cx - 20, ym - 8, "-i");
}
