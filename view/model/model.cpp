#include "model.h"

#include <algorithm>
#include <cmath>

#include "compiledformula.h"
#include "complexinput.h"
#include "numberformat.h"
#include "texts.h"

Model::Model(PictureMaker make) : renderer_(make), make_(std::move(make)) {}

Model::~Model() = default;

unsigned Model::Done(const Change& change) {
    if (change.Step) Record(*change.Step);
    return change.Redraw;
}

unsigned Model::SetViewSize(int width, int height) {
    if (width == s_.Width && height == s_.Height) return RedrawNone;
    s_.Width = width;
    s_.Height = height;
    PointMotion::Place(s_);
    return RedrawBoth;
}

unsigned Model::SetPixelRatio(double ratio) {
    if (ratio == s_.PixelRatio) return RedrawNone;
    s_.PixelRatio = ratio;
    PointMotion::Place(s_);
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
    history_.Typed(text, s_.Formula);
    s_.Formula = std::move(text);
    return RedrawNone;
}

unsigned Model::Redraw() {
    history_.Drawn(s_.Formula);
    Record();
    return RedrawBoth;
}

std::optional<std::string> Model::FormulaUp() { return history_.FormulaUp(s_.Formula); }

std::optional<std::string> Model::FormulaDown() { return history_.FormulaDown(s_.Formula); }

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
    renderer_.SetFullPrecision(on);
    return s_.Readout ? RedrawW : RedrawNone;
}

// Off drops the images: nothing of the colouring runs or is kept.
unsigned Model::SetPhase(bool on) {
    if (on == s_.Phase) return RedrawNone;
    s_.Phase = on;
    if (!on) AbandonPhase();
    return RedrawBoth;
}

unsigned Model::StepPhase() { return phase_.Step(s_.Phase); }

bool Model::PhasePending() const { return phase_.Pending(s_.Phase); }

bool Model::PhaseComplete() const { return phase_.Complete(s_, s_.Phase, cache_); }

unsigned Model::CompletePhase() { return phase_.CompleteAll(s_, s_.Phase, cache_); }

std::vector<Rgb> Model::PhasePixels(PhaseView view, const ViewSettings& settings) const {
    return phase_.Pixels(view, settings, s_.Phase, cache_);
}

void Model::AbandonPhase() { phase_.Abandon(); }

unsigned Model::ZoomIn() { return Done(nav_.ZoomIn(s_)); }

unsigned Model::ZoomOut() { return Done(nav_.ZoomOut(s_)); }

unsigned Model::ZoomReset() { return Done(nav_.ZoomReset(s_)); }

unsigned Model::SetZoom(double zoom) { return Done(nav_.SetZoom(s_, zoom)); }

bool Model::HitsPoint(int x, int y) const { return point_.HitsPoint(s_, x, y); }

unsigned Model::Press(int x, int y) { return point_.Press(s_, x, y); }

unsigned Model::Drag(int x, int y) { return point_.Drag(s_, x, y); }

unsigned Model::Release(int x, int y) { return Done(point_.Release(s_, x, y)); }

unsigned Model::DoubleClick(int x, int y) { return Done(point_.DoubleClick(s_, x, y)); }

unsigned Model::Centre() { return SetPoint(0, 0); }

unsigned Model::SetPoint(std::int32_t x, std::int32_t y) { return Done(point_.SetPoint(s_, x, y)); }

unsigned Model::SetExactPoint(const ExtComplex& z) { return Done(point_.SetExactPoint(s_, z)); }

ExtComplex Model::PointZ() const { return PointOf(s_); }

unsigned Model::PanPress(int x, int y) { return nav_.PanPress(x, y); }

unsigned Model::PanMove(int x, int y) { return nav_.PanMove(s_, x, y); }

unsigned Model::PanRelease(int x, int y) { return Done(nav_.PanRelease(s_, x, y)); }

unsigned Model::Wheel(int angle, int x, int y) { return Done(nav_.Wheel(s_, angle, x, y)); }

unsigned Model::Pinch(double factor, double x, double y, double panX, double panY) {
    return Done(nav_.Pinch(s_, factor, x, y, panX, panY));
}

unsigned Model::ZPinch(double factor, double x, double y, double panX, double panY) {
    return Done(nav_.ZPinch(s_, factor, x, y, panX, panY));
}

unsigned Model::Fit() { return Done(nav_.Fit(s_, renderer_.FigureValues())); }

unsigned Model::ZZoomIn() { return Done(nav_.ZZoomIn(s_)); }

unsigned Model::ZZoomOut() { return Done(nav_.ZZoomOut(s_)); }

unsigned Model::ZZoomReset() { return Done(nav_.ZZoomReset(s_)); }

unsigned Model::ZWheel(int angle, int x, int y) { return Done(nav_.ZWheel(s_, angle, x, y)); }

// A pan of the Z view ends a drag of the point.
unsigned Model::ZPanPress(int x, int y) {
    point_.EndDrag();
    return nav_.ZPanPress(x, y);
}

unsigned Model::ZPanMove(int x, int y) { return nav_.ZPanMove(s_, x, y); }

unsigned Model::ZPanRelease(int x, int y) { return Done(nav_.ZPanRelease(s_, x, y)); }

// One step of the motion; the straight motions turn one step past the edge. Q and P
// move one tick along their running paths. A tick is no step of undo: what it moves
// counts as the state after the last step.
unsigned Model::Tick(Motion motion) {
    unsigned redraw = RedrawNone;
    for (const Parameter which : {Parameter::Q, Parameter::P}) {
        const std::optional<ExtComplex> next = motion_.Advance(which);
        if (!next) continue;
        redraw |= ChangeParameter(which, *next);
        history_.Ticked(which, which == Parameter::Q ? s_.Parameters.Q : s_.Parameters.P);
    }
    // No direction chosen: the point stays, nothing of it is redrawn.
    if (!PointMotion::Step(s_, motion)) return redraw;
    history_.PointTicked(s_.PointX, s_.PointY);
    return RedrawBoth;
}

// ---------------------------------------------------------------------------------

void Model::EndGesture() { history_.EndGesture(s_); }

// Only what the step changed goes back; the rest stays as it is. A typed point goes on
// the pixel nearest to it in the view as it is now; a path of Q or P whose value goes back
// stops. What differs from the last step (a formula typed and not drawn) stays a difference.
unsigned Model::Restore(const Document& to, const Document& from) {
    const Document before = Capture();
    Document state = before;
    TakeDifferences(state, to, from);
    history_.Restored(to, from);
    if (IsOwnFigure(state.Shape)) ownFigure_ = state.Shape;
    motion_.StopChanged(before.Parameters, state.Parameters);
    static_cast<Document&>(s_) = state;
    PointMotion::Place(s_);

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
    point_.EndDrag();
    nav_.EndPans();
    history_.Interrupt();
    if (curves_.Curve()) return CancelCurve();  // a curve under way is dropped, and only that
    const std::optional<UndoStep> step = history_.Undo();
    return step ? Restore(step->Before, step->After) : RedrawNone;
}

unsigned Model::Redo() {
    point_.EndDrag();
    nav_.EndPans();
    history_.Interrupt();
    if (curves_.Curve()) return CancelCurve();  // a curve under way is dropped, and only that
    const std::optional<UndoStep> step = history_.Redo();
    return step ? Restore(step->After, step->Before) : RedrawNone;
}

// ---------------------------------------------------------------------------------

bool Model::FormulaReadsParameters() { return cache_.Compiled(s_.Formula)->ReadsParameters(); }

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
    motion_.StopAll();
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
    refused = motion_.Start(which, path);
    if (!refused.empty()) return RedrawNone;
    return SetParameter(which, motion_.Animation(which).Value());
}

void Model::StopAnimation(Parameter which) { motion_.Stop(which, history_); }

// The drag in a small plane is one gesture from the press to the release, whether the
// press was inside the plane or not.
PlaneAnswer Model::ParameterPlanePress(Parameter which, int x, int y, const ParameterPlane& plane) {
    history_.BeginGesture();
    const ParameterMotion::PlaneValue taken = motion_.PlaneAt(which, x, y, plane, history_);
    PlaneAnswer out;
    if (!taken.Value) return out;
    out.Inside = true;
    out.Stopped = taken.Stopped;
    out.Redraw = SetParameter(which, *taken.Value);
    return out;
}

PlaneAnswer Model::ParameterPlaneMove(Parameter which, int x, int y, const ParameterPlane& plane) {
    return ParameterPlanePress(which, x, y, plane);
}

PlaneAnswer Model::ParameterPlaneRelease() {
    EndGesture();
    return {};
}

unsigned Model::SetSimulation(const SimState& state) {
    s_.SimulationStep = state.Step;
    return SetPoint(state.PointX, state.PointY);
}

// ---------------------------------------------------------------------------------

Document Model::LessonOf(Motion motion) const {
    Document lesson = s_;
    lesson.SimulationMotion = motion;
    motion_.PathsInto(lesson);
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
    motion_.Place(lesson.QPath, lesson.PPath);
    point_.EndDrag();
    nav_.EndPans();
    curves_.Cancel();
    SetPhase(lesson.Phase);
    Record();  // opening a lesson is one step of undo
    return RedrawBoth;
}

// ---------------------------------------------------------------------------------

Frame Model::DrawZ() {
    Frame frame = renderer_.DrawZ(s_, phase_, cache_);
    CurveOver(frame, s_, nullptr);
    return frame;
}

std::unique_ptr<WDrawing> Model::BeginW() { return renderer_.BeginW(s_, cache_); }

Frame Model::FinishW(WDrawing& drawing) {
    const DrawingMotion motion{Animation(Parameter::Q).Running(), Animation(Parameter::P).Running(),
                               s_.Simulating || Animating()};
    Frame frame = renderer_.FinishW(drawing, s_.Phase, s_.Readout, motion, phase_, cache_);
    CurveOver(frame, drawing.settings_, drawing.compiled_);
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


std::string Model::ValuesText() { return renderer_.ValuesText(s_, cache_); }
