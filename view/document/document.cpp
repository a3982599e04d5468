/*
 * Compares two documents part by part and carries over the parts that differ. SameForUndo answers
 * yes or no for the whole, while TakeDifferences decides part by part between `from` and `other`
 * and writes only into `to`. Both rest on the helpers for views and point, and a part added to one
 * has to be added to the other, or they disagree on what changed.
 */
#include "document.h"

namespace {

// A typed point and a pixel point differ even when they lie on the same pixel.
bool SamePoint(const Document& x, const Document& y) {
    if (x.ExactPoint.has_value() != y.ExactPoint.has_value()) return false;
    if (x.ExactPoint) return x.ExactPoint->Re == y.ExactPoint->Re && x.ExactPoint->Im == y.ExactPoint->Im;
    return x.PointX == y.PointX && x.PointY == y.PointY;
}

// The second value is the same on both sides, so SameParameters' rule is applied to one letter
// alone.
bool SameValue(const ExtComplex& a, const ExtComplex& b) { return SameParameters({a, {}}, {b, {}}); }

bool SameView(const Document& a, const Document& b) {
    return a.Zoom == b.Zoom && a.OffsetX == b.OffsetX && a.OffsetY == b.OffsetY;
}

bool SameZView(const Document& a, const Document& b) {
    return a.ZZoom == b.ZZoom && a.ZOffsetX == b.ZOffsetX && a.ZOffsetY == b.ZOffsetY;
}

}  // namespace

bool SameForUndo(const Document& a, const Document& b) {
    return a.Formula == b.Formula && a.Shape == b.Shape && a.Dx == b.Dx && a.ShowPoint == b.ShowPoint &&
           a.ShowAxes == b.ShowAxes && a.ShowRays == b.ShowRays && SameView(a, b) && SameZView(a, b) &&
           SamePoint(a, b) && SameParameters(a.Parameters, b.Parameters) && a.Lines == b.Lines;
}

bool TakeDifferences(Document& to, const Document& from, const Document& other) {
    bool any = false;
    // Each comparison is finished before its own part is copied and the parts don't overlap, so
    // `to` may be the same object as `other`.
    const auto take = [&any](bool same, auto&& copy) {
        if (same) return;
        copy();
        any = true;
    };
    take(from.Formula == other.Formula, [&] { to.Formula = from.Formula; });
    take(from.Shape == other.Shape, [&] { to.Shape = from.Shape; });
    take(from.Dx == other.Dx, [&] { to.Dx = from.Dx; });
    take(from.ShowPoint == other.ShowPoint, [&] { to.ShowPoint = from.ShowPoint; });
    take(from.ShowAxes == other.ShowAxes, [&] { to.ShowAxes = from.ShowAxes; });
    take(from.ShowRays == other.ShowRays, [&] { to.ShowRays = from.ShowRays; });
    take(SameView(from, other), [&] {
        to.Zoom = from.Zoom;
        to.OffsetX = from.OffsetX;
        to.OffsetY = from.OffsetY;
    });
    take(SameZView(from, other), [&] {
        to.ZZoom = from.ZZoom;
        to.ZOffsetX = from.ZOffsetX;
        to.ZOffsetY = from.ZOffsetY;
    });
    // All three fields go together, since the pixel belongs to the typed value.
    take(SamePoint(from, other), [&] {
        to.PointX = from.PointX;
        to.PointY = from.PointY;
        to.ExactPoint = from.ExactPoint;
    });
    take(SameValue(from.Parameters.Q, other.Parameters.Q), [&] { to.Parameters.Q = from.Parameters.Q; });
    take(SameValue(from.Parameters.P, other.Parameters.P), [&] { to.Parameters.P = from.Parameters.P; });
    take(from.Lines.PieceColours == other.Lines.PieceColours,
         [&] { to.Lines.PieceColours = from.Lines.PieceColours; });
    take(from.Lines.SplitJumps == other.Lines.SplitJumps, [&] { to.Lines.SplitJumps = from.Lines.SplitJumps; });
    take(from.Lines.Smooth == other.Lines.Smooth, [&] { to.Lines.Smooth = from.Lines.Smooth; });
    return any;
}
