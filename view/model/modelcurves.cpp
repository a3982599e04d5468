// The Model's part of drawing curves in the Z view (declared in model.h).
#include "model.h"

#include "compiledformula.h"
#include "formulamapper.h"
#include "ownfigure.h"

void Model::CurveOver(Frame& frame, const ViewSettings& settings, std::shared_ptr<const CompiledFormula> compiled) {
    if (!curve_ || (!frame.Z && !frame.W)) return;
    if (OwnFigureInUse())
        curve_->Over(frame.Z, frame.W, settings, std::move(compiled));
    else
        OverEmptyFigure(settings, std::move(compiled), frame.Z != nullptr, frame.W != nullptr);
    if (frame.Z) frame.Z = curve_->ZPicture();
    if (frame.W) frame.W = curve_->WPicture();
}

// Over one of the six the curve starts a figure of its own: it grows on pictures without
// the six's figure, as the finished curve will be drawn.
void Model::OverEmptyFigure(ViewSettings settings, std::shared_ptr<const CompiledFormula> compiled, bool zView,
                            bool wView) {
    settings.Shape = Figure(std::make_shared<const FigureDefinition>("", "", std::vector<PiecePtr>{}));
    std::shared_ptr<const Picture> z;
    std::shared_ptr<const Picture> w;
    try {
        if (zView) {
            ZPictures zPictures(make_);
            const std::optional<Background> zBackground = PhaseFor(PhaseView::Z, s_);
            z = zPictures.Draw(settings, zBackground ? &*zBackground : nullptr);
        }
        if (!wView) return curve_->Over(z, nullptr, settings, nullptr);
        WPictures wPictures(make_);
        const std::unique_ptr<SampleMapper> mapper = MakeFormulaMapper(compiled, settings.Formula.size(), nullptr);
        const std::optional<Background> wBackground = PhaseFor(PhaseView::W, settings);
        w = wPictures.Draw(settings, *mapper, nullptr, wBackground ? &*wBackground : nullptr);
    } catch (const std::exception&) {
        // The point's image failed: the W view does not grow; the end reports the failure.
    }
    curve_->Over(z, w, settings, std::move(compiled));
}

void Model::SetPolylineMode(bool on) {
    if (!on && curve_ && curve_->Kind() == CurveKind::Polyline) curve_.reset();
    polylineMode_ = on;
}

std::optional<Frame> Model::CurvePress(int x, int y, bool shift) {
    const CurveKind kind = polylineMode_ ? CurveKind::Polyline : CurveKind::Freehand;
    if (!curve_ && !polylineMode_ && !shift) return std::nullopt;
    Frame frame;
    if (!curve_) {
        // Grows on the pictures shown; the W picture only when it is of the settings now
        // (not older, kept after a failure).
        point_.EndDrag();
        const ViewSettings settings = DrawingSettings();
        curve_ = std::make_unique<CurveDraft>(kind, settings);
        const auto compiled = cache_.WithParameters(settings.Formula, settings.Parameters);
        if (OwnFigureInUse())
            curve_->Over(shownZ_, staleLine_.empty() ? shownW_ : nullptr, settings, compiled);
        else
            OverEmptyFigure(settings, compiled, true, true);
    }
    if (curve_->Add(x, y, s_)) {
        frame.Z = curve_->ZPicture();
        frame.W = curve_->WPicture();
    }
    return frame;
}

std::optional<Frame> Model::CurveMove(int x, int y) {
    if (!curve_) return std::nullopt;
    Frame frame;
    if (curve_->Kind() != CurveKind::Freehand || !curve_->Add(x, y, s_)) return frame;
    frame.Z = curve_->ZPicture();
    frame.W = curve_->WPicture();
    return frame;
}

std::optional<unsigned> Model::CurveRelease(int x, int y) {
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

// The finished curve is a drawn piece of the own figure when that is in use; over one of
// the six it starts an own figure of its own (the six stay a click or an undo away), which
// is why the six's figure is not shown while such a curve is drawn.
unsigned Model::EndCurve() {
    curveRefused_.clear();
    if (!curve_) return RedrawNone;
    const std::unique_ptr<CurveDraft> curve = std::move(curve_);
    if (curve->Vertices().size() < 2) return RedrawBoth;  // a click without a line: nothing
    std::vector<OwnPiece> pieces = OwnFigureInUse() ? OwnPiecesOf(s_.Shape) : std::vector<OwnPiece>{};
    pieces.push_back(DrawnPiece(curve->Vertices()));
    return SetOwnFigure(pieces, &curveRefused_) | RedrawBoth;
}
