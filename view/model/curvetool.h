// Curves drawn in the Z view: freehand (a press with Shift, moves, the release) or a
// polyline in the drawing mode (click by click, ended by a double click or Enter, dropped
// by Esc). A curve under way grows on the pictures shown, by its new segment alone, and
// draws itself over each drawing; its end hands its piece to the model, which makes it a
// piece of the figure.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "curvedraft.h"
#include "ownpiece.h"
#include "phasebackgrounds.h"
#include "renderer.h"

class FormulaCache;
class PointMotion;

// What a curve under way is drawn with: the document, its Farbbild and formula, and the
// maker of pictures for a drawing without the six's figure.
struct CurveContext {
    const ViewSettings& Now;
    PhaseBackgrounds& Phase;
    FormulaCache& Formulas;
    const PictureMaker& Make;
};

class CurveTool {
public:
    // Leaving the mode drops a polyline under way.
    void SetPolylineMode(bool on);
    bool PolylineMode() const { return polylineMode_; }
    const CurveDraft* Curve() const { return curve_.get(); }
    bool Polyline() const { return curve_ && curve_->Kind() == CurveKind::Polyline; }
    bool Freehand() const { return curve_ && curve_->Kind() == CurveKind::Freehand; }

    // The Z view's mouse; none when the event is not the drawing's. A press starts a curve
    // (ending a drag of the point) on the pictures `shown` gave, or adds a polyline's vertex.
    std::optional<Frame> Press(int x, int y, bool shift, const CurveContext& context, const Renderer& shown,
                               PointMotion& point);
    std::optional<Frame> Move(int x, int y, const ViewSettings& s);
    // True: the freehand curve took its last vertex and is to end (Model::EndCurve).
    std::optional<bool> Release(int x, int y, const ViewSettings& s);
    // Drops the curve under way: the views to draw anew.
    unsigned Cancel();
    // Takes the curve under way: none without one; else its piece, none for a click
    // without a line. The refusal of the last end is cleared.
    std::optional<std::optional<OwnPiece>> Take();
    // Why the last curve ended was dropped, set by the model; empty when it became a piece.
    std::string& Refused() { return refused_; }
    const std::string& Refused() const { return refused_; }

    // A curve under way draws itself over the pictures of a drawing.
    void Over(Frame& frame, const ViewSettings& settings, std::shared_ptr<const CompiledFormula> compiled,
              const CurveContext& context);

private:
    void OverEmptyFigure(ViewSettings settings, std::shared_ptr<const CompiledFormula> compiled, bool zView,
                         bool wView, const CurveContext& context);
    Frame Grown();

    std::unique_ptr<CurveDraft> curve_;  // a curve being drawn
    bool polylineMode_ = false;
    std::string refused_;
};
