// The pixels of an arc outline drawn with the 1-pixel pen of the window's image canvas,
// for canvases that paint pixels themselves (RgbaCanvas). The arc is built as the
// window's painter builds it: the ellipse split at its quarter points into cubic
// Béziers (control length 0.5523 of the half-axis), the first and last piece cut
// where the angle lies; each piece is halved until it is flat enough, and the corners
// joined by straight lines on a grid of 1/64 pixel. A line walks its longer axis pixel
// by pixel: a rising line (both axes growing together) is sampled at pixel centres, a
// falling one at the pixels' left (or top) edges, the other axis taken by the floor;
// the ends of the whole outline reach half a pixel further along the longer axis.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace arcpixels {

struct Point {
    double X;
    double Y;
};

inline long long FloorDiv(long long a, long long b) {
    long long q = a / b;
    if (a % b != 0 && ((a < 0) != (b < 0))) --q;
    return q;
}

// One line from (x1, y1) to (x2, y2) in 1/64 pixel; `capStart` and `capEnd` extend its
// ends by half a pixel along its longer axis.
template <class Plot>
void Line64(long long x1, long long y1, long long x2, long long y2, bool capStart, bool capEnd, Plot&& plot) {
    long long dx = x2 - x1;
    long long dy = y2 - y1;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    if (!xMajor) {
        std::swap(x1, y1);
        std::swap(x2, y2);
        std::swap(dx, dy);
    }
    if (dx < 0) {
        std::swap(x1, x2);
        std::swap(y1, y2);
        dx = -dx;
        dy = -dy;
        std::swap(capStart, capEnd);
    }
    if (dx == 0) return;
    const long long sampleOffset = dy >= 0 ? 32 : 0;
    const long long from = x1 - (capStart ? 32 : 0);
    const long long to = x2 + (capEnd ? 32 : 0);
    const long long slope = dy * 65536 / dx;  // 16.16, truncated
    bool first = true;
    long long minor = 0;  // 16.16
    for (long long i = FloorDiv(from, 64); i <= FloorDiv(to, 64); ++i) {
        const long long centre = i * 64 + 32;
        if (centre <= from || centre > to) continue;
        if (first) {
            minor = y1 * 1024 + FloorDiv((i * 64 + sampleOffset - x1) * dy * 1024, dx);
            first = false;
        } else {
            minor += slope;
        }
        const long long j = FloorDiv(minor, 65536);
        if (xMajor) {
            plot(static_cast<int>(i), static_cast<int>(j));
        } else {
            plot(static_cast<int>(j), static_cast<int>(i));
        }
    }
}

// The corners of the flattened arc of the ellipse in the box (left, top, width, height:
// the painter's rectangle) from `start` through `span` sixteenths of a degree,
// counterclockwise on the screen for a positive span.
inline std::vector<Point> ArcCorners(double left, double top, double width, double height, int start, int span) {
    constexpr double kappa = 0.5522847498;
    constexpr double flatness = 0.4967;  // measured against the painter: a hair under half a pixel
    constexpr int maxHalvings = 9;
    const double cx = left + width / 2;
    const double cy = top + height / 2;
    const double rx = width / 2;
    const double ry = height / 2;
    const double a0 = start / 16.0;
    const double a1 = (start + span) / 16.0;
    std::vector<Point> out;
    // Parameter of the quarter curve at `degrees` (0..90) into it: where its x meets the cosine.
    const auto parameterOf = [](double degrees) {
        if (degrees <= 0) return 0.0;
        if (degrees >= 90) return 1.0;
        const double target = std::cos(degrees * std::numbers::pi / 180);
        double t = degrees / 90;
        for (int k = 0; k < 8; ++k) {
            const double mt = 1 - t;
            const double x = mt * mt * mt + 3 * mt * mt * t + 3 * mt * t * t * kappa;
            const double dxdt = 3 * (2 * mt * t * (kappa - 1) + t * t * (-kappa));
            if (dxdt == 0) break;
            t -= (x - target) / dxdt;
        }
        return std::clamp(t, 0.0, 1.0);
    };
    const auto lerp = [](Point a, Point b, double t) { return Point{a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t}; };
    // de Casteljau: the part of the curve c from t0 to t1.
    const auto subRange = [&](const Point* c, double t0, double t1, Point* r) {
        Point q[4] = {c[0], c[1], c[2], c[3]};
        if (t1 < 1) {
            const Point ab = lerp(q[0], q[1], t1), bc = lerp(q[1], q[2], t1), cd = lerp(q[2], q[3], t1);
            const Point abc = lerp(ab, bc, t1), bcd = lerp(bc, cd, t1);
            q[1] = ab;
            q[2] = abc;
            q[3] = lerp(abc, bcd, t1);
        }
        if (t0 > 0) {
            const double u = t0 / t1;
            const Point ab = lerp(q[0], q[1], u), bc = lerp(q[1], q[2], u), cd = lerp(q[2], q[3], u);
            const Point abc = lerp(ab, bc, u), bcd = lerp(bc, cd, u);
            q[0] = lerp(abc, bcd, u);
            q[1] = bcd;
            q[2] = cd;
        }
        std::copy(q, q + 4, r);
    };
    // Flat enough: the control points' offsets across the chord, as cross products with
    // the chord, small against the chord's length measured along the axes; a chord of at
    // most one pixel compares the control points' distances from the start with 1.
    const auto flatEnough = [&](const Point* c) {
        const double ex = c[3].X - c[0].X;
        const double ey = c[3].Y - c[0].Y;
        double length = std::fabs(ex) + std::fabs(ey);
        double offset = 0;
        if (length > 1) {
            offset = std::fabs(ex * (c[0].Y - c[1].Y) - ey * (c[0].X - c[1].X)) +
                     std::fabs(ex * (c[0].Y - c[2].Y) - ey * (c[0].X - c[2].X));
        } else {
            offset = std::fabs(c[0].X - c[1].X) + std::fabs(c[0].Y - c[1].Y) + std::fabs(c[0].X - c[2].X) +
                     std::fabs(c[0].Y - c[2].Y);
            length = 1;
        }
        return offset < flatness * length;
    };
    const auto flatten = [&](auto&& self, const Point* c, int depth) -> void {
        if (depth >= maxHalvings || flatEnough(c)) {
            out.push_back(c[3]);
            return;
        }
        Point half[4];
        subRange(c, 0, 0.5, half);
        self(self, half, depth + 1);
        subRange(c, 0.5, 1, half);
        self(self, half, depth + 1);
    };
    const auto onScreen = [&](double ux, double uy) { return Point{cx + rx * ux, cy - ry * uy}; };
    const bool forward = span >= 0;
    const double lo = std::min(a0, a1);
    const double hi = std::max(a0, a1);
    // Quarters in drawing order, each cut to the arc.
    double quarter = forward ? std::floor(lo / 90) * 90 : std::ceil(hi / 90) * 90 - 90;
    bool started = false;
    for (int guard = 0; guard < 64; ++guard) {
        const double from = std::max(lo, quarter);
        const double to = std::min(hi, quarter + 90);
        if (to > from || (span == 0 && !started)) {
            const double turn = quarter * std::numbers::pi / 180;
            const double cs = std::cos(turn);
            const double sn = std::sin(turn);
            const auto rotated = [&](double x, double y) {
                const double rx2 = std::round((x * cs - y * sn) * 1e12) / 1e12;
                const double ry2 = std::round((x * sn + y * cs) * 1e12) / 1e12;
                return onScreen(rx2, ry2);
            };
            const Point c[4] = {rotated(1, 0), rotated(1, kappa), rotated(kappa, 1), rotated(0, 1)};
            const double t0 = parameterOf(from - quarter);
            const double t1 = parameterOf(to - quarter);
            Point piece[4];
            subRange(c, t0, t1, piece);
            if (!forward) std::reverse(piece, piece + 4);
            if (!started) {
                out.push_back(piece[0]);
                started = true;
            }
            if (to > from) flatten(flatten, piece, 0);
        }
        if (forward) {
            quarter += 90;
            if (quarter >= hi) break;
        } else {
            if (quarter <= lo) break;
            quarter -= 90;
        }
    }
    return out;
}

// The pixels of the arc (box, start and span as ArcCorners takes them), possibly
// repeated, clipping left to the caller. Where one line's first pixel does not touch the
// previous line's last one (a corner where the longer axis changes), the pixel of the
// corner itself closes the gap, as the painter's outline has no gaps. A whole ellipse
// is closed: its ends reach no further.
template <class Plot>
void ForArcPixels(double left, double top, double width, double height, int start, int span, Plot&& plot) {
    const std::vector<Point> corners = ArcCorners(left, top, width, height, start, span);
    const auto grid = [](double v) { return static_cast<long long>(std::floor(v * 64)); };
    const bool closed = corners.size() > 2 && corners.front().X == corners.back().X && corners.front().Y == corners.back().Y;
    bool drawn = false;
    int lastX = 0;
    int lastY = 0;
    for (std::size_t i = 1; i < corners.size(); ++i) {
        const long long x1 = grid(corners[i - 1].X);
        const long long y1 = grid(corners[i - 1].Y);
        const long long x2 = grid(corners[i].X);
        const long long y2 = grid(corners[i].Y);
        // Line64 walks its longer axis upwards: from the end backwards for some lines.
        const bool backwards = std::llabs(x2 - x1) >= std::llabs(y2 - y1) ? x2 < x1 : y2 < y1;
        bool any = false;
        int walkFirstX = 0, walkFirstY = 0, walkLastX = 0, walkLastY = 0;
        Line64(x1, y1, x2, y2, i == 1 && !closed, i + 1 == corners.size() && !closed, [&](int x, int y) {
            if (!any) {
                walkFirstX = x;
                walkFirstY = y;
                any = true;
            }
            walkLastX = x;
            walkLastY = y;
            plot(x, y);
        });
        if (!any) continue;
        const int firstX = backwards ? walkLastX : walkFirstX;
        const int firstY = backwards ? walkLastY : walkFirstY;
        if (drawn && (std::abs(firstX - lastX) > 1 || std::abs(firstY - lastY) > 1)) {
            plot(static_cast<int>(std::floor(corners[i - 1].X)), static_cast<int>(std::floor(corners[i - 1].Y)));
        }
        drawn = true;
        lastX = backwards ? walkFirstX : walkLastX;
        lastY = backwards ? walkFirstY : walkLastY;
    }
}

}  // namespace arcpixels
