// The kinds of piece the built-in figures are made of.
#include "pieces.h"

#include <cstdlib>

#include "pixels.h"

namespace {

// long double constant: Spoke multiplies it with a Real, so whole degrees reach Cos and Sin in
// extended precision, not rounded to double first.
constexpr long double DegreeInRadians = Pi / 180;  // extended, as the angles of both views use it
constexpr int ArcRayOffset = 50;  // a half circle's start and end rays pass this far below and above its centre

// Looks at the numerator alone, so the denominator has to be positive; Minus keeps it so by
// multiplying two positive ones.
int Sign(const Tenths& t) { return (t.Num > 0) - (t.Num < 0); }
// Cross-multiplied and not reduced: 1/10 - 1/5 gives -5/50. The difference is exact as long as the
// products fit the integer type.
Tenths Minus(const Tenths& a, const Tenths& b) { return {a.Num * b.Den - b.Num * a.Den, a.Den * b.Den}; }
Tenths Abs(const Tenths& t) { return {std::abs(t.Num), t.Den}; }
bool Less(const Tenths& a, const Tenths& b) { return Sign(Minus(a, b)) < 0; }

// X is compared first, so two equal points count as a vertical line, the same order of cases as in
// SampleStraight.
const char* SegmentFamily(const TenthPoint& a, const TenthPoint& b) {
    if (a.X == b.X) return "vertical line";
    if (a.Y == b.Y) return "horizontal line";
    return "line";
}

// The samples of the straight line from a to b (see Segment).
void SampleStraight(PieceSampler& sampler, const TenthPoint& a, const TenthPoint& b) {
    // Two equal points also end here, which keeps them away from the division by the length at the
    // end.
    if (a.X == b.X) {
        const double x = a.X.PlaneDouble();
        sampler.StraightRun(a.Y.PlaneDouble(), b.Y.PlaneDouble(), [x](Real t) { return ExtComplex{x, t.Raw()}; });
        return;
    }
    if (a.Y == b.Y) {
        const double y = a.Y.PlaneDouble();
        sampler.StraightRun(a.X.PlaneDouble(), b.X.PlaneDouble(), [y](Real t) { return ExtComplex{t.Raw(), y}; });
        return;
    }
    const Tenths dx = Minus(b.X, a.X);
    const Tenths dy = Minus(b.Y, a.Y);
    // Exact fractions decide this, so no rounding can push a 45 degree line into the general case.
    if (Abs(dx) == Abs(dy)) {
        // z = B + (sx t, sy t) for t from -|dx| up to 0.
        const double bx = b.X.PlaneDouble();
        const double by = b.Y.PlaneDouble();
        // From (0, 0) to (1, 1), t runs from -1 to 0 and z = B + (t, t) starts at A. When B lies
        // to the left, B.X - t starts at B.X + |dx|, which is A.X again.
        const bool right = Sign(dx) > 0;
        const bool up = Sign(dy) > 0;
        sampler.StraightRun(-Abs(dx).PlaneDouble(), 0.0, [bx, by, right, up](Real t) {
            return ExtComplex{(right ? Real(bx) + t : Real(bx) - t).Raw(), (up ? Real(by) + t : Real(by) - t).Raw()};
        });
        return;
    }
    // z = A + t (B - A) / |B - A| for t from 0 to |B - A|.
    const Real ax = a.X.Plane(), ay = a.Y.Plane();
    const Real ex = dx.Plane(), ey = dy.Plane();
    // Never zero, since lines with equal X or equal Y have returned above. For dx = 3 and dy = 4
    // the length is 5 and the direction (0.6, 0.8).
    const Real length = Sqrt(ex * ex + ey * ey);
    const Real ux = ex / length, uy = ey / length;
    sampler.StraightRun(0.0, length.ToDouble(), [ax, ay, ux, uy](Real t) {
        return ExtComplex{(ax + ux * t).Raw(), (ay + uy * t).Raw()};
    });
}

}  // namespace

Segment::Segment(std::string id, TenthPoint a, TenthPoint b, std::optional<Rgb> color)
    : Piece(std::move(id), SegmentFamily(a, b), color), a_(a), b_(b) {}

// Only the order of the ends changes for the pen; Sample runs from A to B regardless.
void Segment::Trace(ZPen& pen, bool backward) const {
    if (backward) {
        pen.Line(b_, a_);
    } else {
        pen.Line(a_, b_);
    }
}

void Segment::Sample(PieceSampler& sampler) const { SampleStraight(sampler, a_, b_); }

RectanglePiece::RectanglePiece(std::string id, TenthPoint a, TenthPoint b, std::optional<Rgb> color)
    : Piece(std::move(id), "rectangle", color), a_(a), b_(b) {}

void RectanglePiece::Trace(ZPen& pen, bool) const { pen.Rectangle(a_, b_); }

void RectanglePiece::Sample(PieceSampler& sampler) const {
    // A and B may be any two opposite corners, so the sides are sorted first: (1, -1) and (-1, 1)
    // give left -1, right 1, bottom -1, top 1.
    const Tenths left = Less(a_.X, b_.X) ? a_.X : b_.X;
    const Tenths right = Less(a_.X, b_.X) ? b_.X : a_.X;
    const Tenths bottom = Less(a_.Y, b_.Y) ? a_.Y : b_.Y;
    const Tenths top = Less(a_.Y, b_.Y) ? b_.Y : a_.Y;
    // Four separate runs, not one closed outline; each corner is an end of two of them.
    SampleStraight(sampler, {left, top}, {right, top});
    SampleStraight(sampler, {left, bottom}, {right, bottom});
    SampleStraight(sampler, {left, bottom}, {left, top});
    SampleStraight(sampler, {right, bottom}, {right, top});
}

CirclePiece::CirclePiece(std::string id, TenthPoint c, Tenths r, std::optional<Rgb> color)
    : Piece(std::move(id), "circle", color), c_(c), r_(r) {}

void CirclePiece::Trace(ZPen& pen, bool) const { pen.Circle(c_, r_); }

void CirclePiece::Sample(PieceSampler& sampler) const {
    const double cx = c_.X.PlaneDouble();
    const double cy = c_.Y.PlaneDouble();
    const double r = r_.PlaneDouble();
    // The minus before the sine makes the turn clockwise: t = pi/2 gives the lowest point, C - iR.
    sampler.ClosedRun(0.0, Real(2) * Pi, [cx, cy, r](Real t) {
        return ExtComplex{(Real(cx) + Real(r) * Cos(t)).Raw(), (Real(cy) - Real(r) * Sin(t)).Raw()};
    });
}

OriginArc::OriginArc(std::string id, Tenths r, bool half, std::optional<Rgb> color)
    : Piece(std::move(id), half ? "half circle" : "circle", color), r_(r), half_(half) {}

void OriginArc::Trace(ZPen& pen, bool) const {
    const TenthPoint origin{};
    if (!half_) {
        pen.Circle(origin, r_);
        return;
    }
    // The rays are pixel points and pixel Y grows downwards, so the start ray points down and the
    // end ray up. Their order selects the right half.
    const CanvasPoint c = pen.Pixel(origin);
    pen.Arc(origin, r_, {c.X, c.Y + ArcRayOffset}, {c.X, c.Y - ArcRayOffset});
}

void OriginArc::Sample(PieceSampler& sampler) const {
    // The half runs from -ir over r to ir; the full circle starts and ends at -r on the negative
    // real axis.
    const Real phi = half_ ? Real(Pi) / 2 : Real(Pi);
    const Real r = r_.Plane();
    sampler.ClosedRun((-phi).ToDouble(), phi,
                      [r](Real t) { return ExtComplex{(r * Cos(t)).Raw(), (r * Sin(t)).Raw()}; });
}

Spoke::Spoke(std::string id, int degrees, Tenths length, std::optional<Rgb> color)
    : Piece(std::move(id), "spoke", color), degrees_(degrees), length_(length) {}

void Spoke::Trace(ZPen& pen, bool) const { pen.Spoke(Real(degrees_) * DegreeInRadians, length_); }

void Spoke::Sample(PieceSampler& sampler) const {
    // Cosine and sine are computed once for the whole run, and t is the distance from the origin:
    // 30 degrees and length 1 end near (0.866, 0.5).
    const Real alpha = Real(degrees_) * DegreeInRadians;
    const Real c = Cos(alpha);
    const Real s = Sin(alpha);
    sampler.StraightRun(0.0, length_.PlaneDouble(), [c, s](Real t) { return ExtComplex{(t * c).Raw(), (t * s).Raw()}; });
}
