// The Z view: the selected figure's pieces, the rays about the point, the coordinate
// system through the Z mapping, the point itself and its marker at the edge.
#include "zview.h"

#include <algorithm>
#include <cmath>

#include "axes.h"
#include "fpmath.h"
#include "linestyle.h"
#include "pixels.h"
#include "zclip.h"

namespace {

constexpr long double DegreeInRadians = Pi / 180;  // extended, as the angles of both views use it
constexpr int RayDegrees = 15;
constexpr int RayCount = 12;      // each way from 0 degrees
constexpr int RayTenths = 6;      // ray length in units of TenthPixels

// Endpoint (cos a * length + x0, y0 - sin a * length) of a line at angle a, rounded.
CanvasPoint RayEnd(Real x0, Real y0, Real a, int length) {
    return {RoundPixel((Cos(a) * length + x0).Raw()), RoundPixel((y0 - Sin(a) * length).Raw())};
}

// 25 rays of length 6u every 15 degrees from the point (the first and last coincide).
// Zoomed or panned, they keep their plane length of 0.6 and are cut to the view.
void DrawRays(Canvas& canvas, const PlaneMapping& m, int px, int py) {
    const ViewGeometry& g = m.Geometry;
    const Real x0 = Real(px) + g.CenterX;
    const Real y0 = Real(py) + g.CenterY;
    const bool home = m.IsHome();
    const Real length = m.UnitPixels() * RayTenths / PlaneMapping::TenthsPerUnit;
    for (int k = -RayCount; k <= RayCount; ++k) {
        const Real alpha = Real(RayDegrees * k) * DegreeInRadians;
        if (!home) {
            DrawClippedLine(canvas, ClipBoxOf(g), x0.ToDouble(), y0.ToDouble(), (Cos(alpha) * length + x0).ToDouble(),
                            (y0 - Sin(alpha) * length).ToDouble());
            continue;
        }
        const CanvasPoint end = RayEnd(x0, y0, alpha, RayTenths * g.TenthPixels);
        canvas.MoveTo(g.CenterX + px, g.CenterY + py);
        canvas.LineTo(end.X, end.Y);
    }
}

}  // namespace

void DrawZFigure(Canvas& canvas, const ViewSettings& settings) {
    ApplySmooth(canvas, settings.Lines);
    canvas.SetFont("Verdana", 10);
    canvas.SetPenColor(ClRed);
    canvas.SetBrushClear();
    if (settings.Lines.PieceColours) {
        DrawColouredFigure(canvas, settings.ZMapping(), settings.Shape, settings.Dx);
    } else {
        DrawFigurePieces(canvas, settings.ZMapping(), settings.Shape.Definition(), ClRed);
    }
}

void DrawZOverlay(Canvas& canvas, const ViewSettings& settings) {
    ApplySmooth(canvas, settings.Lines);
    const PlaneMapping m = settings.ZMapping();
    const ViewGeometry& g = m.Geometry;
    if (settings.ShowRays) {
        canvas.SetPenColor(ClFuchsia);
        DrawRays(canvas, m, settings.PointX, settings.PointY);
    }
    // At home the classic coordinate system; zoomed or panned the readable axes of the W
    // view, through the Z mapping.
    if (m.IsHome()) {
        konkoord(canvas, settings, 1.0);
    } else {
        DrawReadableAxes(canvas, settings, m);
    }
    if (settings.ShowPoint) {
        canvas.SetBrushColor(ClYellow);
        canvas.SetPenColor(ClBlack);
        const int x = g.CenterX + settings.PointX;
        const int y = g.CenterY + settings.PointY;
        const PointDisc disc = PointDisc::At(x, y, settings.PixelRatio);
        canvas.Ellipse(disc.Left, disc.Top, disc.Right, disc.Bottom);
    }
    DrawPointMarker(canvas, settings);
}

// When the point's disc lies wholly outside the view: a yellow arrowhead at the view's edge,
// on the line from the centre to the point, pointing at it.
void DrawPointMarker(Canvas& canvas, const ViewSettings& settings) {
    const ViewGeometry g = settings.ZMapping().Geometry;
    const double ratio = settings.PixelRatio;
    const int cx = g.CenterX + settings.PointX;
    const int cy = g.CenterY + settings.PointY;
    // While any of the disc shows (and the mouse can still grab it), no marker: the
    // straight simulation turns one step past the edge, half a disc out.
    const PointDisc disc = PointDisc::At(cx, cy, ratio);
    if (disc.Right > 0 && disc.Left < settings.Width && disc.Bottom > 0 && disc.Top < settings.Height) return;
    const double Inset = DecorationPixels(3, ratio);    // the tip stays this far inside the edge
    const double Length = DecorationPixels(14, ratio);  // from the tip to the base
    const double Half = DecorationPixels(7, ratio);     // half the base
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
