// The Model's part of drawing curves in the Z view (declared in model.h).
#include "model.h"

#include "compiledformula.h"

// Replaces the frame's new pictures with the curve's own versions of them. A picture the frame
// lacks stays absent, and a frame with neither leaves the curve untouched.
void Model::CurveOver(Frame& frame, const ViewSettings& settings, std::shared_ptr<const CompiledFormula> compiled) {
    if (!curve_ || (!frame.Z && !frame.W)) return;
    curve_->Over(frame.Z, frame.W, settings, std::move(compiled));
    if (frame.Z) frame.Z = curve_->ZPicture();
    if (frame.W) frame.W = curve_->WPicture();
}

// Leaving the mode drops an unfinished polyline, but a freehand curve in progress is kept.
void Model::SetPolylineMode(bool on) {
    if (!on && curve_ && curve_->Kind() == CurveKind::Polyline) curve_.reset();
    polylineMode_ = on;
}

std::optional<Frame> Model::CurvePress(int x, int y, bool shift) {
    // Counts only when a curve is begun below; a press during an existing curve adds to that one,
    // whatever its kind.
    const CurveKind kind = polylineMode_ ? CurveKind::Polyline : CurveKind::Freehand;
    if (!curve_ && !polylineMode_ && !shift) return std::nullopt;
    Frame frame;
    if (!curve_) {
        // Grows on the pictures shown; the W picture only when it is of the settings now
        // (not older, kept after a failure).
        dragging_ = false;
        const ViewSettings settings = DrawingSettings();
        curve_ = std::make_unique<CurveDraft>(kind, settings);
        curve_->Over(shownZ_, staleLine_.empty() ? shownW_ : nullptr, settings,
                     WithParameters(settings.Formula, settings.Parameters));
    }
    curve_->Add(x, y, s_);
    frame.Z = curve_->ZPicture();
    frame.W = curve_->WPicture();
    return frame;
}

// No value means no curve is in progress. An empty frame means the curve takes the move but no
// picture changes, as for a polyline, which gains points by presses alone.
std::optional<Frame> Model::CurveMove(int x, int y) {
    if (!curve_) return std::nullopt;
    Frame frame;
    if (curve_->Kind() != CurveKind::Freehand || !curve_->Add(x, y, s_)) return frame;
    frame.Z = curve_->ZPicture();
    frame.W = curve_->WPicture();
    return frame;
}

std::optional<unsigned> Model::CurveRelease(int x, int y) {
    // Polyline mode claims the release even without a curve, since another release follows the
    // double click that ended the polyline.
    if (!curve_) return polylineMode_ ? std::optional<unsigned>(RedrawNone) : std::nullopt;
    if (curve_->Kind() != CurveKind::Freehand) return RedrawNone;
    curve_->Add(x, y, s_);
    return EndCurve();
}

std::optional<unsigned> Model::CurveDoubleClick(int, int) {
    if (!polylineMode_) return std::nullopt;
    return curve_ ? EndCurve() : RedrawNone;
}

unsigned Model::CancelCurve() {
    if (!curve_) return RedrawNone;
    curve_.reset();
    return RedrawBoth;
}

unsigned Model::EndCurve() {
    if (!curve_) return RedrawNone;
    // Placeholder until the figure's drawn pieces exist.
    return CancelCurve();
}
