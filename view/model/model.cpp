#include "model.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <thread>

#include "axes.h"
#include "compiledformula.h"
#include "complexinput.h"
#include "formulamapper.h"
#include "fpmath.h"
#include "numberformat.h"
#include "texts.h"
#include "pointreadout.h"
#include "windowfit.h"

namespace {

constexpr long double ZoomStep = 1.1L;  // factor of one zoom button press
constexpr int WheelNotch = 120;         // angle of one wheel notch, in eighths of a degree
constexpr double MaxPan = 1e15;         // pixels; panning further says nothing more

// A slice maps about this much work (characters of the formula read) per thread, a few
// milliseconds for any formula: short enough to let events in often, long enough that
// starting the threads of a slice costs little.
constexpr std::size_t WorkPerSlice = 1 << 19;

// Pixels per step of the W background: its finest level (three quarters of the view)
// in several steps of a few milliseconds, so that no slice of the event loop runs long.
constexpr std::size_t WPhaseBatch = 1 << 15;

// Serves the values a drawing's samples were mapped to beforehand, in the order the
// drawing asks for them, with the failure where the mapping stopped. A sample asked for
// out of that order is mapped by the fallback, so the drawing is never wrong, only slower.
class PremappedMapper : public SampleMapper {
public:
    PremappedMapper(std::span<const ExtComplex> z, std::span<const SampleValue> values, std::size_t done,
                    std::exception_ptr failure, SampleMapper& fallback)
        : z_(z), values_(values), done_(done), failure_(std::move(failure)), fallback_(fallback) {}

    // A value asked for beside the order (a midpoint of the jump rule) is mapped by the
    // fallback and leaves the order as it is.
    SampleValue Evaluate(const ExtComplex& z) override {
        if (next_ < z_.size() && !Same(z_[next_], z)) return fallback_.Evaluate(z);
        SampleValue v;
        const MapOutcome outcome = Map({&z, 1}, {&v, 1});
        if (outcome.Failure) std::rethrow_exception(outcome.Failure);
        return v;
    }

    MapOutcome Map(std::span<const ExtComplex> z, std::span<SampleValue> out) override {
        for (std::size_t i = 0; i < z.size(); ++i) {
            if (next_ < z_.size() && Same(z_[next_], z[i])) {
                if (next_ == done_ && failure_) {
                    ++next_;
                    return {i, failure_};
                }
                if (next_ < done_) {
                    out[i] = values_[next_++];
                    continue;
                }
            }
            next_ = z_.size();  // out of order: the rest is mapped afresh
            const MapOutcome rest = fallback_.Map(z.subspan(i), out.subspan(i));
            return {i + rest.Done, rest.Failure};
        }
        return {z.size(), nullptr};
    }

private:
    static bool Same(const ExtComplex& a, const ExtComplex& b) {
        const auto same = [](long double x, long double y) { return x == y || (x != x && y != y); };
        return same(a.Re, b.Re) && same(a.Im, b.Im);
    }

    std::span<const ExtComplex> z_;
    std::span<const SampleValue> values_;
    std::size_t done_;
    std::exception_ptr failure_;
    SampleMapper& fallback_;
    std::size_t next_ = 0;
};

}  // namespace

// ---------------------------------------------------------------------------------

bool FailureBoxRule::Admit(const std::optional<FailureKey>& key, bool repeating) {
    if (open_) return false;
    if (repeating && key && closed_ == key) return false;
    open_ = true;
    openKey_ = key;
    return true;
}

void FailureBoxRule::Closed() {
    open_ = false;
    closed_ = openKey_;
}

// ---------------------------------------------------------------------------------

WDrawing::~WDrawing() = default;

bool WDrawing::Step() {
    if (done_ == z_.size() || failure_) return true;
    const std::size_t end = std::min(z_.size(), done_ + slice_);
    const MapOutcome outcome = mapper_->Map(std::span<const ExtComplex>(z_).subspan(done_, end - done_),
                                            std::span<SampleValue>(values_).subspan(done_, end - done_));
    done_ += outcome.Done;
    failure_ = outcome.Failure;
    return done_ == z_.size() || failure_;
}

// ---------------------------------------------------------------------------------

Model::Model(PictureMaker make) : zPictures_(make), wPictures_(make), make_(std::move(make)) { committed_ = Capture(); }

Model::~Model() = default;

unsigned Model::SetViewSize(int width, int height) {
    if (width == s_.Width && height == s_.Height) return RedrawNone;
    s_.Width = width;
    s_.Height = height;
    PlaceExactPoint();
    return RedrawBoth;
}

unsigned Model::SetPixelRatio(double ratio) {
    if (ratio == s_.PixelRatio) return RedrawNone;
    s_.PixelRatio = ratio;
    PlaceExactPoint();
    return RedrawBoth;
}

unsigned Model::SetLineWidth(int width) {
    if (width == s_.LineWidth) return RedrawNone;
    s_.LineWidth = width;
    return RedrawBoth;
}

unsigned Model::SetLineOptions(const LineOptions& lines) {
    if (lines == s_.Lines) return RedrawNone;
    s_.Lines = lines;
    Record();
    return RedrawBoth;
}

unsigned Model::SetFormula(std::string text) {
    text = FormulaCapitals(text);
    // The same text again is the field shown anew (after an undo, say), no typing.
    if (text != s_.Formula) walked_ = text;
    s_.Formula = std::move(text);
    return RedrawNone;
}

unsigned Model::Redraw() {
    formulas_.Add(s_.Formula);
    Record();
    return RedrawBoth;
}

std::optional<std::string> Model::FormulaUp() {
    if (s_.Formula != walked_) formulas_.EndWalk();
    const std::optional<std::string> shown = formulas_.Up(s_.Formula);
    if (shown) s_.Formula = *shown;
    walked_ = s_.Formula;
    return shown;
}

std::optional<std::string> Model::FormulaDown() {
    if (s_.Formula != walked_) formulas_.EndWalk();
    const std::optional<std::string> shown = formulas_.Down();
    if (shown) s_.Formula = *shown;
    walked_ = s_.Formula;
    return shown;
}

unsigned Model::SetFigure(Figure figure) {
    s_.Shape = figure;
    Record();
    return RedrawBoth;
}

unsigned Model::SetOwnFigure(const std::vector<OwnPiece>& pieces, std::string* refused) {
    OwnFigureResult made;
    const unsigned views = SetOwnFigure(pieces, made);
    if (refused && !made.Message.empty()) *refused = made.Message;
    return views;
}

unsigned Model::SetOwnFigure(const std::vector<OwnPiece>& pieces, OwnFigureResult& refused) {
    // Bounded at the finest dx, so that no later choice of dx samples beyond the bound.
    OwnFigureResult made = MakeOwnFigure(pieces, 1, s_.ZMapping());
    if (!made) {
        refused = std::move(made);
        return RedrawNone;
    }
    refused = {};
    ownFigure_ = *made.Value;
    return SetFigure(*made.Value);
}

unsigned Model::UseOwnFigure() {
    if (!ownFigure_) return RedrawNone;
    return SetFigure(*ownFigure_);
}

unsigned Model::AppendOwnPiece(const OwnPiece& piece, std::string* refused) {
    std::vector<OwnPiece> pieces = OwnFigureInUse() ? OwnPiecesOf(s_.Shape) : std::vector<OwnPiece>{};
    pieces.push_back(piece);
    return SetOwnFigure(pieces, refused);
}

bool Model::OwnFigureInUse() const { return IsOwnFigure(s_.Shape); }

std::vector<OwnPiece> Model::OwnPieces() const { return ownFigure_ ? OwnPiecesOf(*ownFigure_) : std::vector<OwnPiece>{}; }

unsigned Model::SetDx(int dx) {
    s_.Dx = std::clamp(dx, MinDx, MaxDx);
    Record();
    return RedrawBoth;
}

unsigned Model::SetShowPoint(bool on) {
    s_.ShowPoint = on;
    Record();
    return RedrawBoth;
}

unsigned Model::SetShowAxes(bool on) {
    s_.ShowAxes = on;
    Record();
    return RedrawBoth;
}

unsigned Model::SetShowRays(bool on) {
    s_.ShowRays = on;
    Record();
    return RedrawBoth;
}

unsigned Model::SetReadout(bool on) {
    s_.Readout = on;
    return RedrawW;
}

unsigned Model::SetFullPrecision(bool on) {
    fullPrecision_ = on;
    return s_.Readout ? RedrawW : RedrawNone;
}

// Off drops the images: nothing of the colouring runs or is kept.
unsigned Model::SetPhase(bool on) {
    if (on == s_.Phase) return RedrawNone;
    s_.Phase = on;
    if (!on) AbandonPhase();
    return RedrawBoth;
}

std::optional<Background> Model::PhaseFor(PhaseView view, const ViewSettings& settings) {
    if (!s_.Phase) return std::nullopt;
    std::unique_ptr<PhaseImage>& image = view == PhaseView::Z ? zPhase_ : wPhase_;
    std::uint64_t& serial = view == PhaseView::Z ? zPhaseSerial_ : wPhaseSerial_;
    if (!image || !(image->Key() == PhaseKeyFor(view, settings))) {
        image.reset();
        if (view == PhaseView::Z) {
            const bool reads = Compiled(settings.Formula)->ReadsParameters();
            image = PhaseImage::ForZ(settings,
                                     MakeFormulaMapper(WithParameters(settings.Formula, settings.Parameters),
                                                       settings.Formula.size(), nullptr),
                                     reads);
        } else {
            // Its coarse level costs a few thousand colours and no evaluation: a pan or a
            // zoom shows a background at once rather than a white one for a moment.
            image = PhaseImage::ForW(settings);
            image->SetBatchSize(WPhaseBatch);
            image->CompleteLevel(PhaseImage::CoarsestBlock);
        }
        serial = ++phaseSerials_;
    }
    return Background{image.get(), serial};
}

PhaseKey Model::PhaseKeyFor(PhaseView view, const ViewSettings& settings) const {
    bool reads = false;
    if (view == PhaseView::Z) {
        reads = compiled_ && compiledText_ == settings.Formula ? compiled_->ReadsParameters()
                                                               : CompiledFormula(settings.Formula).ReadsParameters();
    }
    return PhaseKeyOf(settings, view, reads);
}

unsigned Model::StepPhase() {
    if (!s_.Phase) return RedrawNone;
    for (const auto& [image, view] : {std::pair{wPhase_.get(), RedrawW}, std::pair{zPhase_.get(), RedrawZ}}) {
        if (!image || image->Done()) continue;
        const int before = image->FinestComplete();
        image->Step();
        return image->FinestComplete() != before ? view : RedrawNone;
    }
    return RedrawNone;
}

bool Model::PhasePending() const {
    return s_.Phase && ((zPhase_ && !zPhase_->Done()) || (wPhase_ && !wPhase_->Done()));
}

bool Model::PhaseComplete() const {
    if (!s_.Phase) return true;
    const auto complete = [this](const std::unique_ptr<PhaseImage>& image, PhaseView view) {
        return image && image->Done() && image->Key() == PhaseKeyFor(view, s_);
    };
    return complete(zPhase_, PhaseView::Z) && complete(wPhase_, PhaseView::W);
}

unsigned Model::CompletePhase() {
    if (!s_.Phase) return RedrawNone;
    unsigned views = RedrawNone;
    for (const auto& [view, redraw] : {std::pair{PhaseView::Z, RedrawZ}, std::pair{PhaseView::W, RedrawW}}) {
        PhaseFor(view, s_);
        PhaseImage& image = view == PhaseView::Z ? *zPhase_ : *wPhase_;
        if (image.Done()) continue;
        image.Complete();
        views |= redraw;
    }
    return views;
}

std::vector<Rgb> Model::PhasePixels(PhaseView view, const ViewSettings& settings) const {
    const PhaseImage* image = view == PhaseView::Z ? zPhase_.get() : wPhase_.get();
    if (!s_.Phase || !image || !image->Done() || !(image->Key() == PhaseKeyFor(view, settings))) return {};
    return image->Pixels();
}

void Model::AbandonPhase() {
    zPhase_.reset();
    wPhase_.reset();
}

// The divisor / 1.1 in extended precision, stored as a double: the W picture grows.
unsigned Model::ZoomIn() { return SetZoomAbout((Real(s_.Zoom) / Real(ZoomStep)).ToDouble()); }

unsigned Model::ZoomOut() { return SetZoomAbout((Real(s_.Zoom) * Real(ZoomStep)).ToDouble()); }

unsigned Model::ZoomReset() {
    s_.Zoom = 1.0;
    s_.OffsetX = s_.OffsetY = 0;
    Record();
    return RedrawW;
}

unsigned Model::SetZoom(double zoom) {
    s_.Zoom = zoom;
    Record();
    return RedrawW;
}

unsigned Model::SetZoomAbout(double zoom) {
    const PlaneMapping m = s_.WMapping();
    SetMapping(ZoomedAbout(m, zoom, m.Geometry.CenterX, m.Geometry.CenterY));
    Record();
    return RedrawW;
}

void Model::SetMapping(const PlaneMapping& mapping) {
    s_.Zoom = mapping.Zoom;
    s_.OffsetX = mapping.OffsetX;
    s_.OffsetY = mapping.OffsetY;
}

bool Model::HitsPoint(int x, int y) const {
    const ViewGeometry g = s_.ZMapping().Geometry;
    const int radius = windowfit::DevicePixels(HitRadius, s_.PixelRatio);
    return std::abs(s_.PointX + g.CenterX - x) <= radius && std::abs(s_.PointY + g.CenterY - y) <= radius;
}

unsigned Model::Press(int x, int y) {
    if (HitsPoint(x, y)) dragging_ = true;
    return RedrawNone;
}

unsigned Model::Drag(int x, int y) {
    if (!dragging_) return RedrawNone;
    MovePointTo(x, y);
    return RedrawBoth;
}

unsigned Model::Release(int x, int y) {
    if (!dragging_) return RedrawNone;
    MovePointTo(x, y);
    dragging_ = false;
    Record();
    return RedrawBoth;
}

unsigned Model::DoubleClick(int x, int y) {
    dragging_ = false;
    MovePointTo(x, y);
    Record();
    return RedrawBoth;
}

unsigned Model::Centre() { return SetPoint(0, 0); }

unsigned Model::SetPoint(std::int32_t x, std::int32_t y) {
    s_.PointX = x;
    s_.PointY = y;
    s_.ExactPoint.reset();
    Record();
    return RedrawBoth;
}

unsigned Model::SetExactPoint(const ExtComplex& z) {
    s_.ExactPoint = z;
    PlaceExactPoint();
    Record();
    return RedrawBoth;
}

ExtComplex Model::PointZ() const { return PointOf(s_); }

void Model::PlaceExactPoint() {
    if (!s_.ExactPoint) return;
    const PointPixel p = NearestPointPixel(*s_.ExactPoint, s_.ZMapping());
    s_.PointX = p.X;
    s_.PointY = p.Y;
}

void Model::MovePointTo(int x, int y) {
    const ViewGeometry g = s_.ZMapping().Geometry;
    s_.PointX = x - g.CenterX;
    s_.PointY = y - g.CenterY;
    s_.ExactPoint.reset();
}

unsigned Model::PanPress(int x, int y) {
    panning_ = true;
    panFromX_ = x;
    panFromY_ = y;
    return RedrawNone;
}

unsigned Model::PanMove(int x, int y) {
    if (!panning_) return RedrawNone;
    s_.OffsetX = std::clamp(s_.OffsetX + (x - panFromX_), -MaxPan, MaxPan);
    s_.OffsetY = std::clamp(s_.OffsetY + (y - panFromY_), -MaxPan, MaxPan);
    panFromX_ = x;
    panFromY_ = y;
    return RedrawW;
}

unsigned Model::PanRelease(int x, int y) {
    if (!panning_) return RedrawNone;
    const unsigned redraw = PanMove(x, y);
    panning_ = false;
    Record();
    return redraw;
}

// 1.1 per notch of 120, in proportion for finer wheels and touchpads.
unsigned Model::Wheel(int angle, int x, int y) {
    if (angle == 0) return RedrawNone;
    const double factor = Power(Real(ZoomStep), Real(angle) / WheelNotch).ToDouble();
    const double zoom = std::clamp(s_.Zoom / factor, WheelZoomMin, WheelZoomMax);
    if (zoom == s_.Zoom) return RedrawNone;
    PlaneMapping m = ZoomedAbout(s_.WMapping(), zoom, x, y);
    m.OffsetX = std::clamp(m.OffsetX, -MaxPan, MaxPan);
    m.OffsetY = std::clamp(m.OffsetY, -MaxPan, MaxPan);
    SetMapping(m);
    Record(StepKind::Wheel);
    return RedrawW;
}

unsigned Model::Fit() {
    const auto fit = FitMapping(s_.ZMapping().Geometry, s_.Width, s_.Height, wPictures_.FigureValues());
    if (!fit) return RedrawNone;
    SetMapping(*fit);
    Record();
    return RedrawW;
}

// One step of the motion; the straight motions turn one step past the edge. Q and P
// move one tick along their running paths. A tick is no step of undo: what it moves
// counts as the state after the last step.
unsigned Model::Tick(Motion motion) {
    unsigned redraw = RedrawNone;
    for (const Parameter which : {Parameter::Q, Parameter::P}) {
        if (!Moving(which).Running()) continue;
        redraw |= ChangeParameter(which, Moving(which).Advance());
        (which == Parameter::Q ? committed_.Parameters.Q : committed_.Parameters.P) =
            which == Parameter::Q ? s_.Parameters.Q : s_.Parameters.P;
    }
    const auto next = SimulationStep(Simulation(), motion, s_.Width, s_.Height);
    if (!next) return redraw;  // no direction chosen: the point stays, nothing of it is redrawn
    s_.PointX = next->PointX;
    s_.PointY = next->PointY;
    s_.ExactPoint.reset();  // the motion goes on from the pixel, on the lattice
    s_.SimulationStep = next->Step;
    committed_.PointX = s_.PointX;
    committed_.PointY = s_.PointY;
    committed_.ExactPoint.reset();
    return RedrawBoth;
}

// ---------------------------------------------------------------------------------

void Model::Record(StepKind kind) {
    if (gesture_) return;
    const bool joins = kind != StepKind::Plain && wheelBurst_ && burstKind_ == kind && undo_.Newest();
    wheelBurst_ = kind != StepKind::Plain;
    burstKind_ = kind;
    Document now = Capture();
    if (SameForUndo(now, committed_)) return;
    if (joins)
        undo_.Newest()->After = now;
    else
        undo_.Push({std::move(committed_), now});
    committed_ = std::move(now);
}

void Model::EndGesture() {
    if (!gesture_) return;
    gesture_ = false;
    Record();
}

// Only what the step changed goes back; the rest stays as it is. A typed point goes on
// the pixel nearest to it in the view as it is now; a path of Q or P whose value goes back
// stops. What differs from the last step (a formula typed and not drawn) stays a difference.
unsigned Model::Restore(const Document& to, const Document& from) {
    const Document before = Capture();
    Document state = before;
    TakeDifferences(state, to, from);
    TakeDifferences(committed_, to, from);
    if (IsOwnFigure(state.Shape)) ownFigure_ = state.Shape;
    if (!SameParameters({before.Parameters.Q, {}}, {state.Parameters.Q, {}})) animateQ_.Stop();
    if (!SameParameters({before.Parameters.P, {}}, {state.Parameters.P, {}})) animateP_.Stop();
    static_cast<Document&>(s_) = state;
    PlaceExactPoint();

    if (SameForUndo(before, state)) return RedrawNone;
    // The Z view shows the figure, the options and the point; the formula, Q and P only
    // under the Farbbild.
    Document zOnly = state;
    zOnly.Zoom = before.Zoom;
    zOnly.OffsetX = before.OffsetX;
    zOnly.OffsetY = before.OffsetY;
    if (!s_.Phase) {
        zOnly.Formula = before.Formula;
        zOnly.Parameters = before.Parameters;
    }
    return SameForUndo(before, zOnly) ? RedrawW : RedrawBoth;
}

unsigned Model::Undo() {
    dragging_ = panning_ = zPanning_ = gesture_ = wheelBurst_ = false;
    if (curve_) return CancelCurve();  // a curve under way is dropped, and only that
    const std::optional<UndoStep> step = undo_.Undo();
    return step ? Restore(step->Before, step->After) : RedrawNone;
}

unsigned Model::Redo() {
    dragging_ = panning_ = zPanning_ = gesture_ = wheelBurst_ = false;
    if (curve_) return CancelCurve();  // a curve under way is dropped, and only that
    const std::optional<UndoStep> step = undo_.Redo();
    return step ? Restore(step->After, step->Before) : RedrawNone;
}

// ---------------------------------------------------------------------------------

bool Model::FormulaReadsParameters() { return Compiled(s_.Formula)->ReadsParameters(); }

unsigned Model::SetParameter(Parameter which, const ExtComplex& value) {
    const unsigned redraw = ChangeParameter(which, value);
    Record();
    return redraw;
}

unsigned Model::ChangeParameter(Parameter which, const ExtComplex& value) {
    FormulaParameters next = s_.Parameters;
    (which == Parameter::Q ? next.Q : next.P) = value;
    if (SameParameters(next, s_.Parameters)) return RedrawNone;
    s_.Parameters = next;
    return ParametersRedraw();
}

unsigned Model::ResetParameters() {
    animateQ_.Stop();
    animateP_.Stop();
    if (SameParameters(s_.Parameters, FormulaParameters{})) return RedrawNone;
    s_.Parameters = FormulaParameters{};
    Record();
    return ParametersRedraw();
}

// New values of Q and P change the W view, and the Z view's Farbbild, when the formula
// reads them.
unsigned Model::ParametersRedraw() {
    if (!FormulaReadsParameters()) return RedrawNone;
    return s_.Phase ? RedrawBoth : RedrawW;
}

unsigned Model::StartAnimation(Parameter which, const ParameterPath& path, std::string& refused) {
    refused = Moving(which).Start(path);
    if (!refused.empty()) return RedrawNone;
    return SetParameter(which, Moving(which).Value());
}

void Model::StopAnimation(Parameter which) {
    ParameterAnimation& moving = Moving(which);
    if (!moving.Running()) return;
    moving.Stop();
    wheelBurst_ = false;
    Document started = committed_;
    (which == Parameter::Q ? started.Parameters.Q : started.Parameters.P) = PathValue(moving.Path(), 0);
    if (!SameForUndo(started, committed_)) undo_.Push({std::move(started), committed_});
}

unsigned Model::SetSimulation(const SimState& state) {
    s_.SimulationStep = state.Step;
    return SetPoint(state.PointX, state.PointY);
}

// ---------------------------------------------------------------------------------

Document Model::LessonOf(Motion motion) const {
    Document lesson = s_;
    lesson.SimulationMotion = motion;
    for (const auto& [moving, path] : {std::pair{&animateQ_, &lesson.QPath}, std::pair{&animateP_, &lesson.PPath}})
        if (moving->HasPath()) *path = DocumentPath{moving->Path(), moving->Running(), moving->Ticks()};
    return lesson;
}

std::optional<std::string> Model::LessonRefusal(const Document& lesson) {
    if (auto problem = LessonProblem(lesson)) return problem;
    if (!(lesson.ZZoom >= ZZoomMin && lesson.ZZoom <= ZZoomMax))
        return Fill(Tr("Lesson", "Die Z-Ansicht der Lektion ist zu stark vergrößert oder verkleinert "
                                  "(z_view.zoom muss zwischen %1 und %2 liegen)."),
                    {FormatNumber(ZZoomMin), FormatNumber(ZZoomMax)});
    if (!(std::abs(lesson.ZOffsetX) <= MaxZPan && std::abs(lesson.ZOffsetY) <= MaxZPan))
        return Fill(Tr("Lesson", "Die Z-Ansicht der Lektion ist zu weit verschoben "
                                  "(z_view.offset_x und z_view.offset_y höchstens %1 Pixel)."),
                    {FormatNumber(MaxZPan)});
    return std::nullopt;
}

// Everything is checked before anything changes, so a refused lesson leaves the model
// as it was; after the checks nothing here can fail but the placing of a typed point,
// which works in extended precision on values within the lesson's limits.
unsigned Model::ApplyLesson(const Document& lesson, std::string* refused) {
    if (auto why = LessonRefusal(lesson)) {
        if (refused) *refused = *why;
        return RedrawNone;
    }
    ViewSettings next = s_;  // keeps the view size and pixel ratio
    static_cast<Document&>(next) = lesson;
    // A figure of one's own is bounded in the view as it is (as SetOwnFigure bounds it).
    if (IsOwnFigure(lesson.Shape)) {
        OwnFigureResult made = MakeOwnFigure(OwnPiecesOf(lesson.Shape), 1, s_.ZMapping());
        if (!made) {
            if (refused) *refused = made.Message;
            return RedrawNone;
        }
        next.Shape = *made.Value;
        ownFigure_ = next.Shape;
    }
    if (refused) refused->clear();
    // The Z view's -0 is its 0: a lesson at home draws as home.
    next.ZOffsetX += 0.0;
    next.ZOffsetY += 0.0;
    // The model runs the paths in its animations (LessonOf puts them back); SetPhase below
    // makes or drops the images.
    next.QPath.reset();
    next.PPath.reset();
    next.Phase = s_.Phase;
    if (next.ExactPoint) {
        const PointPixel p = NearestPointPixel(*next.ExactPoint, next.ZMapping());
        next.PointX = p.X;
        next.PointY = p.Y;
    }

    s_ = std::move(next);
    // A path runs on from its tick; the letter keeps the lesson's value until the next tick.
    // LessonProblem checked the paths, so placing them cannot be refused.
    for (const auto& [moving, path] : {std::pair{&animateQ_, &lesson.QPath}, std::pair{&animateP_, &lesson.PPath}}) {
        *moving = ParameterAnimation{};
        if (*path) moving->Place((*path)->Path, (*path)->Ticks, (*path)->Running);
    }
    dragging_ = panning_ = zPanning_ = false;
    curve_.reset();
    SetPhase(lesson.Phase);
    Record();  // opening a lesson is one step of undo
    return RedrawBoth;
}

// ---------------------------------------------------------------------------------

const std::shared_ptr<const CompiledFormula>& Model::Compiled(const std::string& formula) {
    if (!compiled_ || compiledText_ != formula) {
        compiled_.reset();
        compiledText_ = formula;
        compiled_ = std::make_shared<const CompiledFormula>(formula);
    }
    return compiled_;
}

std::shared_ptr<const CompiledFormula> Model::WithParameters(const std::string& formula,
                                                             const FormulaParameters& parameters) {
    const std::shared_ptr<const CompiledFormula>& text = Compiled(formula);
    if (SameParameters(parameters, FormulaParameters{})) return text;
    if (!withParameters_ || withBase_ != text || !SameParameters(parameters_, parameters)) {
        withParameters_.reset();
        withParameters_ = std::make_shared<const CompiledFormula>(text->WithParameters(parameters));
        withBase_ = text;
        parameters_ = parameters;
    }
    return withParameters_;
}

ViewSettings Model::DrawingSettings() {
    ViewSettings settings = s_;
    if (!FormulaReadsParameters()) settings.Parameters = FormulaParameters{};
    return settings;
}

Frame Model::DrawZ() {
    Frame frame;
    try {
        const std::optional<Background> background = PhaseFor(PhaseView::Z, s_);
        frame.Z = zPictures_.Draw(s_, background ? &*background : nullptr);
    } catch (const std::exception& e) {
        if (boxes_.Admit(std::nullopt, false)) frame.Box = e.what();
    }
    shownZ_ = frame.Z;
    CurveOver(frame, s_, nullptr);
    return frame;
}

std::unique_ptr<WDrawing> Model::BeginW() {
    std::unique_ptr<WDrawing> drawing(new WDrawing);
    drawing->settings_ = DrawingSettings();
    drawing->compiled_ = WithParameters(s_.Formula, drawing->settings_.Parameters);
    drawing->mapper_ = MakeFormulaMapper(drawing->compiled_, s_.Formula.size(), nullptr);
    drawing->z_ = wPictures_.SamplesToMap(drawing->settings_);
    drawing->values_.resize(drawing->z_.size());
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    drawing->slice_ = std::max<std::size_t>(1, WorkPerSlice / (s_.Formula.size() + 1)) * threads;
    return drawing;
}

// A failure keeps the last good picture, says so in the view, and is boxed unless the
// user closed the box of this very failure while the simulation repeats it.
Frame Model::FinishW(WDrawing& drawing) {
    const ViewSettings& settings = drawing.settings_;
    Frame frame;
    frame.WTried = true;
    DrawFailure failure;
    try {
        PremappedMapper premapped(drawing.z_, drawing.values_, drawing.done_, drawing.failure_, *drawing.mapper_);
        const std::optional<Background> background = PhaseFor(PhaseView::W, settings);
        frame.W = wPictures_.Draw(settings, premapped, &failure, background ? &*background : nullptr);
        staleLine_.clear();
        samplesLine_ = DescribeSamples(wPictures_.Tally()).Text;
    } catch (const std::exception& e) {
        staleLine_ = failure.Failed ? DescribeFailure(failure.At, e) : DescribeFailure(e);
        samplesLine_.clear();
        FailureKey key{settings.Formula, settings.Shape.Key(), settings.Dx, settings.Zoom, settings.Parameters,
                       animateQ_.Running(), animateP_.Running(), ZScaleKeyOf(settings.Shape, settings.ZMapping())};
        if (key.QMoving) key.Parameters.Q = {};
        if (key.PMoving) key.Parameters.P = {};
        if (boxes_.Admit(key, s_.Simulating || Animating())) frame.Box = e.what();
    }
    if (!readingDone_ || readingText_ != settings.Formula || readingCut_ ||
        !SameParameters(readingParameters_, settings.Parameters))
        ReadFormula(settings, *drawing.compiled_);
    FillMessages(frame);
    frame.Readout = MakeReadout(settings, *drawing.compiled_);
    shownW_ = frame.W;
    CurveOver(frame, settings, drawing.compiled_);
    drawnFormula_ = settings.Formula;
    drawnParameters_ = settings.Parameters;
    drawn_ = true;
    return frame;
}

Frame Model::Draw(unsigned views) {
    Frame frame;
    if (views & RedrawZ) frame = DrawZ();
    if (views & RedrawW) {
        const std::unique_ptr<WDrawing> drawing = BeginW();
        while (!drawing->Step()) {
        }
        Frame w = FinishW(*drawing);
        w.Z = frame.Z;
        if (!w.Box) w.Box = frame.Box;
        frame = std::move(w);
    }
    return frame;
}

// What the reading of the formula met: faults of the text and its rest. They depend on
// the text and the values of Q and P it reads, so this runs when those change, not at
// every drawing; only a reading cut short by a failure at the point is tried again at the
// next drawing.
void Model::ReadFormula(const ViewSettings& settings, const CompiledFormula& compiled) {
    FormulaReport report;
    readingText_ = settings.Formula;
    readingParameters_ = settings.Parameters;
    readingDone_ = true;
    readingCut_ = false;
    try {
        compiled.Evaluate(PointOf(settings), report);
    } catch (const EMathError&) {
        // The failure is told by the stale line; the report holds the faults before it.
        readingCut_ = true;
    }
    reading_ = DescribeReading(settings.Formula, report);
}

// Faults of the text first; guard and range faults as counted over the samples, which
// include the point; then why the picture is stale.
void Model::FillMessages(Frame& frame) const {
    frame.FormulaFault = reading_.Kind == MessageKind::Syntax || reading_.Kind == MessageKind::UnreadRest;
    if (frame.FormulaFault) frame.Band.push_back(reading_.Text);
    if (!samplesLine_.empty()) frame.Band.push_back(samplesLine_);
    if (!staleLine_.empty()) frame.Band.push_back(staleLine_);
    frame.Tone = staleLine_.empty() ? BandTone::Note : BandTone::Failure;
}

namespace {

// With Q or P not zero (and read by the formula), their values follow the line of z.
void InsertParameterLines(std::vector<std::string>& lines, const FormulaParameters& parameters, int digits) {
    const auto zero = [](const ExtComplex& v) { return v.Re == 0 && v.Im == 0; };
    if (lines.empty() || (zero(parameters.Q) && zero(parameters.P))) return;
    lines.insert(lines.begin() + 1,
                 {"Q = " + FormatComplex(parameters.Q, digits), "P = " + FormatComplex(parameters.P, digits)});
}

}  // namespace

// z, F(z) and the derivative, and where the point's image lies in the W view.
// With Q or P not zero (and read by the formula), their values follow the line of z.
std::optional<ReadoutFrame> Model::MakeReadout(const ViewSettings& settings, const CompiledFormula& compiled) const {
    if (!s_.Readout) return std::nullopt;
    const PlaneMapping mapping = settings.WMapping();
    const PointReadout values =
        ReadPoint([&compiled](const ExtComplex& z) { return EvaluateSample(compiled, z); }, PointOf(settings));
    ReadoutFrame readout;
    const int digits = fullPrecision_ ? FullDigits : ReadoutDigits;
    readout.Lines = ReadoutLines(values, digits);
    InsertParameterLines(readout.Lines, settings.Parameters, digits);
    if (values.Status != ReadoutStatus::NoValue) {
        try {
            readout.X = mapping.PixelX(values.F.Re);
            readout.Y = mapping.PixelY(values.F.Im);
        } catch (const EMathError&) {
            readout.X = readout.Y = -1;
        }
    }
    readout.InView = readout.X >= 0 && readout.X < settings.Width && readout.Y >= 0 && readout.Y < settings.Height;
    readout.Left = readout.InView && readout.X >= settings.Width / 2.0;
    readout.Top = !(readout.InView && readout.Y < settings.Height / 2.0);
    if (!readout.InView && values.Status != ReadoutStatus::NoValue)
        readout.Lines.push_back(Tr("Readout", "Bildpunkt außerhalb der Ansicht"));
    return readout;
}

std::string Model::ValuesText() {
    const ViewSettings settings = DrawingSettings();
    const auto compiled = drawn_ ? WithParameters(drawnFormula_, drawnParameters_)
                                 : WithParameters(settings.Formula, settings.Parameters);
    const PointReadout values =
        ReadPoint([&compiled](const ExtComplex& z) { return EvaluateSample(*compiled, z); }, PointOf(s_));
    std::vector<std::string> lines = ReadoutValueLines(values, FullDigits);
    InsertParameterLines(lines, drawn_ ? drawnParameters_ : settings.Parameters, FullDigits);
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}
