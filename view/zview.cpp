// The Z view: the selected figure drawn with the canvas's shapes, the rays about the
// point, the coordinate system at scale 1 and the point itself.
#include <algorithm>
#include <cmath>

#include "fpmath.h"
#include "views.h"

namespace {

constexpr long double DegreeInRadians = Pi / 180;  // extended, as the angles of both views use it
constexpr int CircleCount = 10;
constexpr int SpokeDegrees = 10;
constexpr int RayDegrees = 15;
constexpr int RayCount = 12;      // each way from 0 degrees
constexpr int RayTenths = 6;      // ray length in units of TenthPixels
constexpr int ArcRayOffset = 50;  // the half circles' start and end points lie this far below and above the centre
constexpr int PointHalf = 4;      // the point's disc spans 9 pixels about its centre

// Endpoint (cos a * length + x0, y0 - sin a * length) of a line at angle a, rounded.
CanvasPoint RayEnd(Real x0, Real y0, Real a, int length) {
    return {RoundPixel((Cos(a) * length + x0).Raw()), RoundPixel((y0 - Sin(a) * length).Raw())};
}

// Ten circles (or their right halves) of radius j u and spokes every 10 degrees.
void DrawCircles(Canvas& canvas, const ViewGeometry& g, bool half) {
    const int cx = g.CenterX;
    const int cy = g.CenterY;
    for (int j = 1; j <= CircleCount; ++j) {
        const int r = j * g.TenthPixels;
        if (half) {
            canvas.Arc(cx - r, cy - r, cx + r + 1, cy + r + 1, cx, cy + ArcRayOffset, cx,
                       cy - ArcRayOffset);
        } else {
            canvas.Ellipse(cx - r, cy - r, cx + r + 1, cy + r + 1);
        }
    }
    const int n = half ? 9 : 18;
    for (int k = -n; k <= n; ++k) {
        const Real alpha = Real(SpokeDegrees * k) * DegreeInRadians;
        const CanvasPoint end = RayEnd(cx, cy, alpha, 10 * g.TenthPixels);
        canvas.MoveTo(cx, cy);
        canvas.LineTo(end.X, end.Y);
    }
}

// Square grid from -1 - i to 1 + i, vertical and horizontal lines alternating.
void DrawSquare(Canvas& canvas, const ViewGeometry& g) {
    const int cx = g.CenterX;
    const int cy = g.CenterY;
    const int u = g.TenthPixels;
    for (int j = 0; j <= 20; ++j) {
        canvas.MoveTo(cx - 10 * u + j * u, cy - 10 * u);
        canvas.LineTo(cx - 10 * u + j * u, cy + 10 * u);
        canvas.MoveTo(cx - 10 * u, cy - 10 * u + j * u);
        canvas.LineTo(cx + 10 * u, cy - 10 * u + j * u);
    }
}

// The house: walls and roof, door, window.
void DrawHouse(Canvas& canvas, const ViewGeometry& g) {
    const int cx = g.CenterX;
    const int cy = g.CenterY;
    const int u = g.TenthPixels;
    canvas.MoveTo(cx + 5 * u, cy - 5 * u);
    canvas.LineTo(cx - 5 * u, cy - 5 * u);
    canvas.LineTo(cx - 5 * u, cy + 5 * u);
    canvas.LineTo(cx + 5 * u, cy + 5 * u);
    canvas.LineTo(cx + 5 * u, cy - 5 * u);
    canvas.LineTo(cx, cy - 10 * u);
    canvas.LineTo(cx - 5 * u, cy - 5 * u);

    canvas.MoveTo(cx + u, cy + 5 * u);
    canvas.LineTo(cx + u, cy + u);
    canvas.LineTo(cx + 4 * u, cy + u);
    canvas.LineTo(cx + 4 * u, cy + 5 * u);

    canvas.Rectangle(cx - 4 * u, cy - u, cx - u + 1, cy - 4 * u + 1);
}

// The face: head, nose, eyes and mouth.
void DrawFace(Canvas& canvas, const ViewGeometry& g) {
    const int cx = g.CenterX;
    const int cy = g.CenterY;
    const int u = g.TenthPixels;
    canvas.Ellipse(cx - 10 * u, cy - 10 * u, cx + 10 * u + 1, cy + 10 * u + 1);
    canvas.Ellipse(cx - 2 * u, cy - 2 * u, cx + 2 * u + 1, cy + 2 * u + 1);
    canvas.Ellipse(cx - 6 * u, cy - 6 * u, cx - 2 * u + 1, cy - 2 * u + 1);
    canvas.Ellipse(cx + 2 * u, cy - 6 * u, cx + 6 * u + 1, cy - 2 * u + 1);
    canvas.Rectangle(cx - 4 * u, cy + 4 * u, cx + 4 * u + 1, cy + 6 * u + 1);
}

// Triangle of 17 horizontal strokes, the j-th at height (9 - j) u, (j u) div 2 to each side.
void DrawStrokes(Canvas& canvas, const ViewGeometry& g) {
    for (int j = 1; j <= 17; ++j) {
        const int y = g.CenterY - g.TenthPixels * (9 - j);
        const int h = (j * g.TenthPixels) / 2;
        canvas.MoveTo(g.CenterX - h, y);
        canvas.LineTo(g.CenterX + h, y);
    }
}

void DrawFigure(Canvas& canvas, const ViewGeometry& g, Figure shape) {
    switch (shape) {
        case Figure::Halbkreis: DrawCircles(canvas, g, true); break;
        case Figure::Kreis: DrawCircles(canvas, g, false); break;
        case Figure::Quadrat: DrawSquare(canvas, g); break;
        case Figure::Figur: DrawHouse(canvas, g); break;
        case Figure::Figur2: DrawFace(canvas, g); break;
        case Figure::Figur3: DrawStrokes(canvas, g); break;
    }
}

// 25 rays of length 6u every 15 degrees from the point (the first and last coincide).
void DrawRays(Canvas& canvas, const ViewGeometry& g, int px, int py) {
    const Real x0 = Real(px) + g.CenterX;
    const Real y0 = Real(py) + g.CenterY;
    for (int k = -RayCount; k <= RayCount; ++k) {
        const Real alpha = Real(RayDegrees * k) * DegreeInRadians;
        const CanvasPoint end = RayEnd(x0, y0, alpha, RayTenths * g.TenthPixels);
        canvas.MoveTo(g.CenterX + px, g.CenterY + py);
        canvas.LineTo(end.X, end.Y);
    }
}

}  // namespace

void DrawZFigure(Canvas& canvas, const ViewSettings& settings) {
    canvas.SetFont("Verdana", 10);
    const ViewGeometry g = GeometryOf(settings.Width, settings.Height);
    canvas.SetPenColor(ClRed);
    canvas.SetBrushClear();
    DrawFigure(canvas, g, settings.Shape);
}

void DrawZOverlay(Canvas& canvas, const ViewSettings& settings) {
    const ViewGeometry g = GeometryOf(settings.Width, settings.Height);
    if (settings.ShowRays) {
        canvas.SetPenColor(ClFuchsia);
        DrawRays(canvas, g, settings.PointX, settings.PointY);
    }
    konkoord(canvas, settings, 1.0);
    if (settings.ShowPoint) {
        canvas.SetBrushColor(ClYellow);
        canvas.SetPenColor(ClBlack);
        const int x = g.CenterX + settings.PointX;
        const int y = g.CenterY + settings.PointY;
        canvas.Ellipse(x - PointHalf, y - PointHalf, x + PointHalf + 1, y + PointHalf + 1);
    }
}

// When the point's disc lies wholly outside the view: a yellow arrowhead at the view's edge,
// on the line from the centre to the point, pointing at it.
void DrawPointMarker(Canvas& canvas, const ViewSettings& settings) {
    const ViewGeometry g = GeometryOf(settings.Width, settings.Height);
    const double x = static_cast<double>(g.CenterX) + settings.PointX;
    const double y = static_cast<double>(g.CenterY) + settings.PointY;
    // While any of the disc shows (and the mouse can still grab it), no marker: the
    // straight simulation turns one step past the edge, half a disc out.
    if (x + PointHalf >= 0 && x - PointHalf < settings.Width && y + PointHalf >= 0 && y - PointHalf < settings.Height)
        return;
    constexpr double Inset = 3;    // the tip stays this far inside the edge
    constexpr double Length = 14;  // from the tip to the base
    constexpr double Half = 7;     // half the base
    const double dx = settings.PointX;
    const double dy = settings.PointY;
    // The largest t with centre + t (dx, dy) still inside the inset view.
    const double tx = dx != 0 ? ((dx > 0 ? settings.Width - 1 - Inset : Inset) - g.CenterX) / dx : 1e300;
    const double ty = dy != 0 ? ((dy > 0 ? settings.Height - 1 - Inset : Inset) - g.CenterY) / dy : 1e300;
    const double t = std::min(tx, ty);
    const double tipX = g.CenterX + t * dx;
    const double tipY = g.CenterY + t * dy;
    const double norm = std::hypot(dx, dy);
    const double ux = dx / norm, uy = dy / norm;
    const double baseX = tipX - ux * Length, baseY = tipY - uy * Length;
    canvas.SetBrushColor(ClYellow);
    canvas.SetPenColor(ClBlack);
    canvas.Polygon({{static_cast<int>(std::lround(baseX - uy * Half)), static_cast<int>(std::lround(baseY + ux * Half))},
                    {static_cast<int>(std::lround(tipX)), static_cast<int>(std::lround(tipY))},
                    {static_cast<int>(std::lround(baseX + uy * Half)), static_cast<int>(std::lround(baseY - ux * Half))}});
}

void PB12Paintwmf(Canvas& canvas, const ViewSettings& settings) {
    DrawZFigure(canvas, settings);
    DrawZOverlay(canvas, settings);
}
