#include "zclip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "pixels.h"

namespace {

constexpr double TwoPi = 2 * std::numbers::pi;
constexpr double MaxSagitta = 0.25;     // pixels between a chord and its arc
constexpr long MaxArcSegments = 200000;  // a bound however large the circle

double Wrapped(double a) {  // into (-pi, pi]
    a = std::remainder(a, TwoPi);
    return a <= -std::numbers::pi ? a + TwoPi : a;
}

}  // namespace

PixelBox ClipBoxOf(const ViewGeometry& g) {
    return {-ClipMargin, -ClipMargin, 2.0 * g.CenterX + 1 + ClipMargin, 2.0 * g.CenterY + 1 + ClipMargin};
}

// Liang-Barsky: the parameter range of the line inside each pair of edges.
bool ClipLine(const PixelBox& box, double& x0, double& y0, double& x1, double& y1) {
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return false;
    const double dx = x1 - x0, dy = y1 - y0;
    double t0 = 0, t1 = 1;
    const auto edge = [&t0, &t1](double p, double q) {
        if (p == 0) return q >= 0;
        const double t = q / p;
        if (p < 0) {
            if (t > t1) return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return false;
            t1 = std::min(t1, t);
        }
        return true;
    };
    if (!edge(-dx, x0 - box.Left) || !edge(dx, box.Right - x0) || !edge(-dy, y0 - box.Top) ||
        !edge(dy, box.Bottom - y0))
        return false;
    const double sx = x0, sy = y0;
    if (t1 < 1) {
        x1 = sx + t1 * dx;
        y1 = sy + t1 * dy;
    }
    if (t0 > 0) {
        x0 = sx + t0 * dx;
        y0 = sy + t0 * dy;
    }
    return true;
}

bool DrawClippedLine(Canvas& canvas, const PixelBox& box, double x0, double y0, double x1, double y1) {
    if (!ClipLine(box, x0, y0, x1, y1)) return false;
    canvas.MoveTo(RoundPixel(x0), RoundPixel(y0));
    canvas.LineTo(RoundPixel(x1), RoundPixel(y1));
    return true;
}

void DrawLargeArc(Canvas& canvas, const PixelBox& box, double cx, double cy, double r, double a0, double a1) {
    if (!(r > 0) || !std::isfinite(r) || !std::isfinite(cx) || !std::isfinite(cy)) return;
    // The circle meets the box only between the nearest and the farthest distance of it.
    const double nx = std::clamp(cx, box.Left, box.Right) - cx;
    const double ny = std::clamp(cy, box.Top, box.Bottom) - cy;
    double farthest = 0;
    const double corners[4][2] = {{box.Left, box.Top}, {box.Right, box.Top}, {box.Left, box.Bottom}, {box.Right, box.Bottom}};
    for (const auto& c : corners) farthest = std::max(farthest, std::hypot(c[0] - cx, c[1] - cy));
    if (r < std::hypot(nx, ny) || r > farthest) return;
    double from = a0, to = a0 + std::fmod(std::fmod(a1 - a0, TwoPi) + TwoPi, TwoPi);
    if (to == from) to = from + TwoPi;
    const double step = 2 * std::sqrt(2 * MaxSagitta / r);
    const auto piece = [&](double lo, double hi) {
        const long segments = std::clamp<long>(static_cast<long>(std::ceil((hi - lo) / step)), 1, MaxArcSegments);
        double px = cx + r * std::cos(lo), py = cy - r * std::sin(lo);
        for (long k = 1; k <= segments; ++k) {
            const double t = lo + (hi - lo) * k / segments;
            const double qx = cx + r * std::cos(t), qy = cy - r * std::sin(t);
            DrawClippedLine(canvas, box, px, py, qx, qy);
            px = qx;
            py = qy;
        }
    };
    if (nx == 0 && ny == 0) return piece(from, to);
    // Seen from outside the box, only the angles (y up) within its corners' span can be in
    // view: that window, at each of its turns that meet the arc.
    const double towards = std::atan2(-((box.Top + box.Bottom) / 2 - cy), (box.Left + box.Right) / 2 - cx);
    double lo = 0, hi = 0;
    for (const auto& c : corners) {
        const double d = Wrapped(std::atan2(-(c[1] - cy), c[0] - cx) - towards);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
    double window = towards + lo;
    window -= TwoPi * std::ceil((window + (hi - lo) - from) / TwoPi);  // its last turn ending before from
    for (window += TwoPi; window <= to; window += TwoPi) {
        const double a = std::max(from, window), b = std::min(to, window + (hi - lo));
        if (a < b) piece(a, b);
    }
}
