/*
 * Feeds mouse events in the Z view into one curve draft and keeps the pictures it grows on. The
 * first press creates the draft and gives it base pictures, later events add vertices, and Take
 * hands the result out as a piece. The draft pointer is the state shared by all methods: null
 * means no curve is under way. An empty frame answers an event that was used but changed no
 * picture, while no value at all leaves the event to others.
 */
#include "curvetool.h"

#include "compiledformula.h"
#include "formulacache.h"
#include "formulamapper.h"
#include "ownfigure.h"
#include "pointmotion.h"

void CurveTool::Over(Frame& frame, const ViewSettings& settings, std::shared_ptr<const CompiledFormula> compiled,
                     const CurveContext& context) {
    // Without a curve, or with neither view drawn, the frame passes through untouched.
    if (!curve_ || (!frame.Z && !frame.W)) return;
    if (IsOwnFigure(context.Now.Shape))
        curve_->Over(frame.Z, frame.W, settings, std::move(compiled));
    else
        OverEmptyFigure(settings, std::move(compiled), frame.Z != nullptr, frame.W != nullptr, context);
    // Only a view that was drawn gets the curve's picture; the other pointer stays null.
    if (frame.Z) frame.Z = curve_->ZPicture();
    if (frame.W) frame.W = curve_->WPicture();
}

// Over one of the six the curve starts a figure of its own: it grows on pictures without
// the six's figure, as the finished curve will be drawn.
void CurveTool::OverEmptyFigure(ViewSettings settings, std::shared_ptr<const CompiledFormula> compiled, bool zView,
                                bool wView, const CurveContext& context) {
    // The settings came by value, so the empty figure replaces the shape in this copy alone and
    // the document keeps its own.
    settings.Shape = Figure(std::make_shared<const FigureDefinition>("", "", std::vector<PiecePtr>{}));
    std::shared_ptr<const Picture> z;
    std::shared_ptr<const Picture> w;
    try {
        if (zView) {
            ZPictures zPictures(context.Make);
            const std::optional<Background> zBackground =
                context.Phase.For(PhaseView::Z, context.Now, context.Now.Phase, context.Formulas);
            z = zPictures.Draw(settings, zBackground ? &*zBackground : nullptr);
        }
        // With no W picture wanted, the mapper is not built and the curve gets no formula.
        if (!wView) return curve_->Over(z, nullptr, settings, nullptr);
        WPictures wPictures(context.Make);
        const std::unique_ptr<SampleMapper> mapper = MakeFormulaMapper(compiled, settings.Formula.size(), nullptr);
        const std::optional<Background> wBackground =
            context.Phase.For(PhaseView::W, settings, context.Now.Phase, context.Formulas);
        w = wPictures.Draw(settings, *mapper, nullptr, wBackground ? &*wBackground : nullptr);
    } catch (const std::exception&) {
        // The point's image failed: the W view does not grow; the end reports the failure.
    }
    curve_->Over(z, w, settings, std::move(compiled));
}

void CurveTool::SetPolylineMode(bool on) {
    // A freehand curve under way survives leaving the mode.
    if (!on && Polyline()) curve_.reset();
    polylineMode_ = on;
}

Frame CurveTool::Grown() {
    Frame frame;
    frame.Z = curve_->ZPicture();
    frame.W = curve_->WPicture();
    return frame;
}

std::optional<Frame> CurveTool::Press(int x, int y, bool shift, const CurveContext& context, const Renderer& shown,
                                      PointMotion& point) {
    const CurveKind kind = polylineMode_ ? CurveKind::Polyline : CurveKind::Freehand;
    // Shift matters only for starting a freehand curve; once one is under way, every press goes to
    // Add.
    if (!curve_ && !polylineMode_ && !shift) return std::nullopt;
    if (!curve_) {
        // Grows on the pictures shown; the W picture only when it is of the settings now
        // (not older, kept after a failure).
        point.EndDrag();
        const ViewSettings settings = Renderer::DrawingSettings(context.Now, context.Formulas);
        curve_ = std::make_unique<CurveDraft>(kind, settings);
        const auto compiled = context.Formulas.WithParameters(settings.Formula, settings.Parameters);
        if (IsOwnFigure(context.Now.Shape))
            curve_->Over(shown.ShownZ(), shown.Stale() ? nullptr : shown.ShownW(), settings, compiled);
        else
            OverEmptyFigure(settings, compiled, true, true, context);
    }
    if (curve_->Add(x, y, context.Now)) return Grown();
    return Frame{};
}

std::optional<Frame> CurveTool::Move(int x, int y, const ViewSettings& s) {
    if (!curve_) return std::nullopt;
    // In a polyline a move is used up without adding a vertex, since its vertices come from
    // presses.
    if (curve_->Kind() != CurveKind::Freehand || !curve_->Add(x, y, s)) return Frame{};
    return Grown();
}

std::optional<bool> CurveTool::Release(int x, int y, const ViewSettings& s) {
    // In the polyline mode a release without a curve is still claimed, with false, so nothing
    // ends.
    if (!curve_) return polylineMode_ ? std::optional<bool>(false) : std::nullopt;
    if (curve_->Kind() != CurveKind::Freehand) return false;
    // The answer of Add is ignored: the curve ends here whether or not this vertex was taken.
    curve_->Add(x, y, s);
    return true;
}

unsigned CurveTool::Cancel() {
    if (!curve_) return RedrawNone;
    curve_.reset();
    return RedrawBoth;
}

std::optional<std::optional<OwnPiece>> CurveTool::Take() {
    refused_.clear();
    if (!curve_) return std::nullopt;
    // Moving the draft out empties the member first, so each way out below leaves no curve under
    // way.
    const std::unique_ptr<CurveDraft> curve = std::move(curve_);
    if (curve->Vertices().size() < 2) return std::optional<OwnPiece>{};  // a click without a line: nothing
    return std::optional<OwnPiece>(DrawnPiece(curve->Vertices()));
}
