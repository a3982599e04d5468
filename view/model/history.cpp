#include "history.h"

#include <utility>

void FormulaHistory::Add(const std::string& formula) {
    at_.reset();
    if (!formulas_.empty() && formulas_.back() == formula) return;
    formulas_.push_back(formula);
    if (formulas_.size() > limit_) formulas_.pop_front();
}

std::optional<std::string> FormulaHistory::Up(const std::string& typed) {
    if (formulas_.empty()) return std::nullopt;
    if (!at_) {
        typed_ = typed;
        at_ = formulas_.size() - 1;
        // The newest formula is already in the field: Up goes one further.
        if (typed == formulas_.back() && *at_ > 0) --*at_;
        return formulas_[*at_];
    }
    if (*at_ == 0) return std::nullopt;
    return formulas_[--*at_];
}

std::optional<std::string> FormulaHistory::Down() {
    if (!at_) return std::nullopt;
    if (*at_ + 1 < formulas_.size()) return formulas_[++*at_];
    at_.reset();
    return typed_;
}

// ---------------------------------------------------------------------------------

namespace {

bool SamePoint(const UndoState& x, const UndoState& y) {
    if (x.ExactPoint.has_value() != y.ExactPoint.has_value()) return false;
    if (x.ExactPoint) return x.ExactPoint->Re == y.ExactPoint->Re && x.ExactPoint->Im == y.ExactPoint->Im;
    return x.PointX == y.PointX && x.PointY == y.PointY;
}

bool SameValue(const ExtComplex& a, const ExtComplex& b) { return SameParameters({a, {}}, {b, {}}); }

bool SameView(const UndoState& a, const UndoState& b) {
    return a.Zoom == b.Zoom && a.OffsetX == b.OffsetX && a.OffsetY == b.OffsetY;
}

bool SameZView(const UndoState& a, const UndoState& b) {
    return a.ZZoom == b.ZZoom && a.ZOffsetX == b.ZOffsetX && a.ZOffsetY == b.ZOffsetY;
}

}  // namespace

bool SameUndoState(const UndoState& a, const UndoState& b) {
    return a.Formula == b.Formula && a.Shape == b.Shape && a.Dx == b.Dx && a.ShowPoint == b.ShowPoint &&
           a.ShowAxes == b.ShowAxes && a.ShowRays == b.ShowRays && SameView(a, b) && SameZView(a, b) && SamePoint(a, b) &&
           SameParameters(a.Parameters, b.Parameters) && a.Lines == b.Lines;
}

bool TakeDifferences(UndoState& to, const UndoState& from, const UndoState& other) {
    bool any = false;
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

void UndoStack::Bounded(std::deque<UndoStep>& steps, std::size_t limit) {
    while (steps.size() > limit) steps.pop_front();
}

void UndoStack::Push(UndoStep step) {
    undo_.push_back(std::move(step));
    Bounded(undo_, limit_);
    redo_.clear();
}

std::optional<UndoStep> UndoStack::Undo() {
    if (undo_.empty()) return std::nullopt;
    redo_.push_back(std::move(undo_.back()));
    undo_.pop_back();
    return redo_.back();
}

std::optional<UndoStep> UndoStack::Redo() {
    if (redo_.empty()) return std::nullopt;
    undo_.push_back(std::move(redo_.back()));
    redo_.pop_back();
    return undo_.back();
}

UndoState UndoStateOf(const ViewSettings& s) {
    UndoState state;
    state.Formula = s.Formula;
    state.Shape = s.Shape;
    state.Dx = s.Dx;
    state.ShowPoint = s.ShowPoint;
    state.ShowAxes = s.ShowAxes;
    state.ShowRays = s.ShowRays;
    state.Zoom = s.Zoom;
    state.OffsetX = s.OffsetX;
    state.OffsetY = s.OffsetY;
    state.ZZoom = s.ZZoom;
    state.ZOffsetX = s.ZOffsetX;
    state.ZOffsetY = s.ZOffsetY;
    state.PointX = s.PointX;
    state.PointY = s.PointY;
    state.ExactPoint = s.ExactPoint;
    state.Parameters = s.Parameters;
    state.Lines = s.Lines;
    return state;
}
