// The Model's part of drawing curves in the Z view (declared in model.h): the curve tool
// with what it draws on, and the end of a curve as a piece of the figure.
#include "model.h"

void Model::CurveOver(Frame& frame, const ViewSettings& settings, std::shared_ptr<const CompiledFormula> compiled) {
    curves_.Over(frame, settings, std::move(compiled), {s_, phase_, cache_, make_});
}

void Model::SetPolylineMode(bool on) { curves_.SetPolylineMode(on); }

std::optional<Frame> Model::CurvePress(int x, int y, bool shift) {
    return curves_.Press(x, y, shift, {s_, phase_, cache_, make_}, renderer_, point_);
}

std::optional<Frame> Model::CurveMove(int x, int y) { return curves_.Move(x, y, s_); }

std::optional<unsigned> Model::CurveRelease(int x, int y) {
    const std::optional<bool> ends = curves_.Release(x, y, s_);
    if (!ends) return std::nullopt;
    return *ends ? EndCurve() : RedrawNone;
}

std::optional<unsigned> Model::CurveDoubleClick(int, int) {
    if (!curves_.PolylineMode()) return std::nullopt;
    return curves_.Curve() ? EndCurve() : RedrawNone;
}

unsigned Model::CancelCurve() { return curves_.Cancel(); }

// The finished curve is a drawn piece of the own figure when that is in use; over one of
// the six it starts an own figure of its own (the six stay a click or an undo away), which
// is why the six's figure is not shown while such a curve is drawn.
unsigned Model::EndCurve() {
    const std::optional<std::optional<OwnPiece>> piece = curves_.Take();
    if (!piece) return RedrawNone;
    if (!*piece) return RedrawBoth;  // a click without a line: nothing
    std::vector<OwnPiece> pieces = OwnFigureInUse() ? OwnPiecesOf(s_.Shape) : std::vector<OwnPiece>{};
    pieces.push_back(**piece);
    return SetOwnFigure(pieces, &curves_.Refused()) | RedrawBoth;
}
