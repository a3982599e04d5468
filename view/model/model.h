// Everything the window decides, without Qt: the point and the simulation, zoom and
// panning, dragging, the formula and its compiled form, the kept pictures, the lines of
// the message band, the readout and the rule for failure boxes. A front end hands its
// events to the operations below; each answers which views must be drawn anew, and
// drawing answers one frame to show.
//
// The model holds the document and hands each operation to its parts, each of which owns
// its own state and is given the document (and any other part it needs) per call: the
// point (PointMotion), zoom and panning (Navigation), Q and P on their paths
// (ParameterMotion), undo and the formula walk (ModelHistory), the compiled formula
// (FormulaCache), the Farbbild (PhaseBackgrounds), the drawings (Renderer) and the curves
// drawn in the Z view (CurveTool). What needs the whole document stays here: undo's
// restore, lessons, the figure of one's own and the values of Q and P.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "curvetool.h"
#include "formulacache.h"
#include "lesson.h"
#include "modelchange.h"
#include "modelhistory.h"
#include "navigation.h"
#include "ownfigure.h"
#include "parameterinput.h"
#include "parametermotion.h"
#include "phasebackgrounds.h"
#include "pointmotion.h"
#include "renderer.h"
#include "wview.h"
#include "zmouse.h"

// What a front end shows after a lesson or an example was opened (Model::OpenLesson,
// Model::OpenExample): the views to draw anew, the direction of the simulation to choose
// (none: no direction is chosen) and whether the simulation runs; or, refused, the message
// why, in the text language, and nothing changed.
struct LessonOpened {
    bool Opened = false;
    unsigned Redraw = RedrawNone;
    Motion SimulationMotion = Motion::Waagerecht;
    bool Simulating = false;
    std::string Message;  // when refused
};

// The bytes of an example's lesson file (Example::File) as the front end holds them (the
// window's resources, the page's files); none when it has no such file.
using ExampleFiles = std::function<std::optional<std::string>(std::string_view file)>;

// What a front end shows after a typed value of Q or P or the start of a path: the views
// to draw anew, or, refused, the message for the letter's field ("Q: …", "Radius: …")
// and nothing changed.
struct ParameterAnswer {
    bool Taken = false;
    unsigned Redraw = RedrawNone;
    std::string Message;  // when refused
};

class Model {
public:
    explicit Model(PictureMaker make);
    ~Model();

    // The state a drawing reads.
    const ViewSettings& Settings() const { return s_; }
    SimState Simulation() const { return {s_.PointX, s_.PointY, s_.SimulationStep}; }
    bool Dragging() const { return point_.Dragging(); }
    bool Panning() const { return nav_.Panning(); }
    bool ReadoutShown() const { return s_.Readout; }

    // The size of either view, pixels; both views have the geometry of this size.
    unsigned SetViewSize(int width, int height);
    // Device pixels per logical pixel: the size above is in device pixels, text and the
    // point's grab square keep their logical size.
    unsigned SetPixelRatio(double ratio);
    // Width of lines, pixels (1 at start; 2 or 3 for a projector).
    unsigned SetLineWidth(int width);

    // The line options (lineoptions.h), each a step of undo; both views are drawn anew.
    unsigned SetLineOptions(const LineOptions& lines);
    const LineOptions& Lines() const { return s_.Lines; }

    // Controls. A typed formula is read by the next drawing; typing alone draws nothing.
    // Its letters become capitals (FormulaCapitals): "sin(z)" is drawn as SIN(Z).
    unsigned SetFormula(std::string text);
    // Enter or „Darstellung": the formula as typed is drawn, a step of undo, and joins the
    // formulas that Up and Down walk.
    unsigned Redraw();
    // Up and Down in the formula field walk the formulas drawn (FormulaHistory): the
    // formula as typed becomes the one they give, which they answer; none: it stays. A walk
    // starts at the text as typed and goes on while the formula is the walk's or typed
    // over; drawn, or changed by anything else (undo, a lesson), the next Up starts anew.
    std::optional<std::string> FormulaUp();
    std::optional<std::string> FormulaDown();
    const FormulaHistory& Formulas() const { return history_.Formulas(); }
    unsigned SetFigure(Figure figure);

    // Figures of one's own (ownfigure.h). SetOwnFigure reads the pieces and uses them as
    // the figure, one step of undo; refused (MakeOwnFigure's message in `refused`), it
    // changes nothing and answers RedrawNone. Its samples are bounded at dx 1 in the view as
    // it is, so that no choice of dx exceeds the bound. The last own figure is kept while one of the
    // six is chosen with SetFigure; UseOwnFigure chooses it again (RedrawNone without one).
    unsigned SetOwnFigure(const std::vector<OwnPiece>& pieces, std::string* refused = nullptr);
    // The same; refused, `refused` holds the message with the piece and field at fault.
    unsigned SetOwnFigure(const std::vector<OwnPiece>& pieces, OwnFigureResult& refused);
    unsigned UseOwnFigure();
    // Appends one piece (a drawn curve, say) to the own figure in use (over one of the six:
    // a new one of that piece alone) and uses it, as the end of a drawn curve does, so that
    // undo takes back exactly what was shown; refused like SetOwnFigure.
    unsigned AppendOwnPiece(const OwnPiece& piece, std::string* refused = nullptr);
    // Whether the figure in use is the own one; its pieces as typed (empty when there is none).
    bool OwnFigureInUse() const;
    std::vector<OwnPiece> OwnPieces() const;
    // dx within MinDx..MaxDx (figure.h): a value beyond is taken as the nearer bound.
    unsigned SetDx(int dx);
    unsigned SetShowPoint(bool on);
    unsigned SetShowAxes(bool on);
    unsigned SetShowRays(bool on);
    unsigned SetReadout(bool on);
    // The readout's numbers at full precision (enough digits to give the long double back)
    // instead of six significant digits.
    unsigned SetFullPrecision(bool on);
    bool FullPrecision() const { return renderer_.FullPrecision(); }

    // The phase colouring ("Farbbild") as the background of both views: off at start.
    // The drawings make a new image of a view whenever its key changes and show what it
    // holds so far; StepPhase refines them between drawings.
    unsigned SetPhase(bool on);
    bool Phase() const { return s_.Phase; }
    // One batch of the colouring, the W background first (it evaluates nothing); answers
    // the views whose finest complete level changed. Nothing while the option is off.
    unsigned StepPhase();
    // An image made by a drawing is not complete yet.
    bool PhasePending() const;
    // The option is off, or both images are complete and belong to the current settings.
    bool PhaseComplete() const;
    // Makes the images of the current settings and completes them (for an export that
    // cannot wait); answers the views to draw anew.
    unsigned CompletePhase();
    // The complete background of a view for these settings; empty when the option is
    // off or the image is not complete or belongs to other settings.
    std::vector<Rgb> PhasePixels(PhaseView view, const ViewSettings& settings) const;
    // Drops the images after a failure of the colouring: nothing is pending until the
    // next drawing makes them again.
    void AbandonPhase();
    // The images as they are (none while the option is off or before a drawing).
    const PhaseImage* ZPhase() const { return phase_.Z(); }
    const PhaseImage* WPhase() const { return phase_.W(); }

    // Zoom of the W view: by 1.1 about the centre, and back to scale 1 without panning.
    unsigned ZoomIn();
    unsigned ZoomOut();
    unsigned ZoomReset();
    // The zoom divisor as it is, kept only if the W view can be drawn with it.
    unsigned SetZoom(double zoom);

    // The Z view's mouse: a press on the point starts a drag, moves carry it, the release
    // places it; a double click puts it where it is.
    bool HitsPoint(int x, int y) const;
    unsigned Press(int x, int y);
    unsigned Drag(int x, int y);
    unsigned Release(int x, int y);
    unsigned DoubleClick(int x, int y);
    unsigned Centre();
    // The point at this offset from the view's centre, as the simulation leaves it.
    unsigned SetPoint(std::int32_t x, std::int32_t y);
    // The point at the typed value z, as it is: the W view, its rays and the readout take z,
    // the Z view shows the pixel nearest to it (or, outside the view, the marker at its
    // edge). It stays until the point is moved: dragged, double-clicked, centred, set or
    // moved by the simulation. z is a value ReadComplexValue gave (finite, parts up to 1E300).
    unsigned SetExactPoint(const ExtComplex& z);
    // The point's value as the W view and the readout take it.
    ExtComplex PointZ() const;

    // The W view's mouse: the left button pans, the wheel zooms about the cursor (angle
    // in eighths of a degree, 120 per notch).
    unsigned PanPress(int x, int y);
    unsigned PanMove(int x, int y);
    unsigned PanRelease(int x, int y);
    unsigned Wheel(int angle, int x, int y);
    // Two fingers on the W view (pinchzoom.cpp): the plane moves with their midpoint by
    // (panX, panY) pixels and is zoomed by `factor` (the ratio of their distances, above 1
    // when they spread) about the midpoint (x, y) where it is now, within the wheel's
    // bounds. A pinch is one step of undo until EndWheelBurst. ZPinch does the same in
    // the Z view, within its bounds, the point keeping its value.
    unsigned Pinch(double factor, double x, double y, double panX, double panY);
    unsigned ZPinch(double factor, double x, double y, double panX, double panY);
    // Zoom and panning so that the image of the figure fills the W view.
    unsigned Fit();

    // Zoom and panning of the Z view, as the W view has them: by 1.1 about the view's
    // centre, back to scale 1 without panning, the wheel about the cursor, a pan with the
    // mouse (a press, moves and the release). The point keeps its plane value and moves on
    // screen with the plane: off the pixels' lattice its value is held as ExactPoint (and
    // dropped again when it is its pixel's value). A drawing of the W view depends on the
    // point's value alone, so these redraw the Z view only.
    unsigned ZZoomIn();
    unsigned ZZoomOut();
    unsigned ZZoomReset();
    unsigned ZWheel(int angle, int x, int y);
    unsigned ZPanPress(int x, int y);
    unsigned ZPanMove(int x, int y);
    unsigned ZPanRelease(int x, int y);
    bool ZPanning() const { return nav_.ZPanning(); }
    // The Z view's divisors stay within these (1000 times either way: the figures stay
    // recognisable and their pixels within the canvas's reach), its panning within MaxZPan.
    static constexpr double ZZoomMin = Navigation::ZZoomMin;
    static constexpr double ZZoomMax = Navigation::ZZoomMax;
    static constexpr double MaxZPan = Navigation::MaxZPan;  // pixels

    // The values of Q and P, typed or dragged. Only a formula that reads Q or P is drawn
    // anew (the W view and the readout, and the Z view under the Farbbild); P = Q = 0 draws
    // what a model that never had them draws.
    const FormulaParameters& Parameters() const { return s_.Parameters; }
    unsigned SetParameter(Parameter which, const ExtComplex& value);
    unsigned SetQ(const ExtComplex& q) { return SetParameter(Parameter::Q, q); }
    unsigned SetP(const ExtComplex& p) { return SetParameter(Parameter::P, p); }
    // P = Q = 0 (positive zeros) and both animations stopped.
    unsigned ResetParameters();
    // Whether the formula as typed reads Q or P at all.
    bool FormulaReadsParameters();

    // Q or P moving along a path, one step per Tick. Start puts the value at the path's
    // beginning; a path that cannot run leaves everything as it was and answers why in
    // `refused` (in the text language).
    unsigned StartAnimation(Parameter which, const ParameterPath& path, std::string& refused);
    // The value stays where the path left it. A stop is a step from the path's beginning
    // to there: undone, the value goes back to where the path started it.
    void StopAnimation(Parameter which);
    const ParameterAnimation& Animation(Parameter which) const { return motion_.Animation(which); }
    bool Animating() const { return motion_.Animating(); }
    // The field of Q or P typed and Enter (modelopening.cpp): the text (8-bit, as typed)
    // read as ReadParameterValue reads it; taken, the letter's path stops and the value is
    // set, one step of undo.
    ParameterAnswer TypeParameter(Parameter which, std::string_view text);
    // Start with the path fields as typed: read by ReadPathFields, then StartAnimation;
    // refused, the field's message and nothing changed.
    ParameterAnswer StartPath(Parameter which, const PathFields& fields);
    // The button pressed in the small plane of Q or P (ParameterPlane, as both front ends
    // show it), moved with the button down, and released: the whole drag is one step of
    // undo, ended at the release. Inside the plane the value there is taken and the letter's
    // path stops; outside nothing is taken.
    PlaneAnswer ParameterPlanePress(Parameter which, int x, int y, const ParameterPlane& plane = {});
    PlaneAnswer ParameterPlaneMove(Parameter which, int x, int y, const ParameterPlane& plane = {});
    PlaneAnswer ParameterPlaneRelease();

    // Undo and redo of the formula as drawn, the figure, dx, the three options of the
    // list, the three line options, zoom and panning, the point (exactly as it was) and Q and P. Each change made
    // by an operation above is one step; a drag of the point or a pan is one step at its
    // release, a burst of wheel zoom one step until EndWheelBurst, a gesture one step at
    // its end. The simulation's ticks and Q or P moving on a path are not steps (starting
    // a path is). Undo puts back exactly what its step changed, and only that; at most
    // UndoLimit steps are kept. Undo and Redo answer the views to draw anew; a new step
    // after an undo forgets what could be redone.
    unsigned Undo();
    unsigned Redo();
    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }
    // The wheel paused: the next wheel zoom is a new step. Both front ends call it once the
    // wheel rested this long after its last notch (over either view).
    void EndWheelBurst() { history_.EndWheelBurst(); }
    static constexpr int WheelPauseMilliseconds = 500;
    // A drag in a plane of Q or P: the values it sets make one step, at EndGesture.
    void BeginGesture() { history_.BeginGesture(); }
    void EndGesture();
    static constexpr std::size_t UndoLimit = 200;

    // The simulation: whether it runs (a failure it repeats is boxed once), and one step:
    // the point moves with `motion` (none: it stays), Q and P along their running paths.
    void SetSimulating(bool on) { s_.Simulating = on; }
    bool Simulating() const { return s_.Simulating; }
    unsigned Tick(Motion motion);
    // One tick of a front end's timer, which runs while the simulation or a path of Q or P
    // runs: while only Q or P moves, the point stays where it is; else it moves in the
    // chosen direction.
    unsigned TimerTick(Motion chosen) { return Tick(PointMotion::TickMotion(chosen, Animating(), Simulating())); }
    static constexpr int TickMilliseconds = 20;  // the timer's interval
    // The point and the step of the straight motions as they were left.
    unsigned SetSimulation(const SimState& state);

    // Lessons: the whole document, as a lesson file holds it. The direction of the
    // simulation is chosen in the window, so it is handed in here; the paths of Q and P that
    // were started (running or stopped, with their tick) come from the animations.
    Document LessonOf(Motion motion) const;
    // Why this lesson cannot be opened (LessonProblem, or a zoom of the Z view beyond
    // ZZoomMin..ZZoomMax or a panning beyond MaxZPan); nothing when it can.
    static std::optional<std::string> LessonRefusal(const Document& lesson);
    // Opens a lesson: checked first, then applied at once; a refused one changes nothing
    // and answers RedrawNone with its message in `refused`. Q and P take the
    // lesson's paths (none where it has none), a running one from its tick; a drag or pan
    // ends; the view size and pixel ratio stay. A front end opens lessons with OpenLesson,
    // whose answer holds the direction of the simulation and whether it runs.
    unsigned ApplyLesson(const Document& lesson, std::string* refused = nullptr);
    // Opens a lesson for a front end (modelopening.cpp): a lesson file's text, the page's
    // address, or what ReadLessonFile read; with the file's `name`, a lesson the model
    // refuses says so in the message „Die Lektion „name“ kann nicht geöffnet werden: …“.
    // A text that is no lesson gives ReadLesson's message.
    LessonOpened OpenLesson(std::string_view text, std::string_view name = {});
    LessonOpened OpenLesson(const LessonResult& read, std::string_view name = {});
    // Opens the example of this id (examples.h), its lesson file's bytes from `files`; an
    // unknown id or a missing file is refused with its message.
    LessonOpened OpenExample(std::string_view id, const ExampleFiles& files);

    // Drawing. DrawZ and a W drawing (BeginW, its Steps, FinishW) make one frame each;
    // Draw does both at once.
    Frame DrawZ();
    std::unique_ptr<WDrawing> BeginW();
    Frame FinishW(WDrawing& drawing);
    Frame Draw(unsigned views);

    // z, F(z) and F′(z) of the formula last drawn in the W view, at the point, at full
    // precision, with Q and P after z when either is not zero: plain text lines (UTF-8,
    // ending in a line break) to copy.
    std::string ValuesText();

    // Curves drawn in the Z view (modelcurves.cpp): freehand, a press with Shift, then
    // moves, then the release; or a polyline in the drawing mode, click by click, ended by
    // a double click or EndCurve (Enter), dropped by CancelCurve (Esc). A curve that grows
    // answers a frame at once, its pictures grown by the new segment alone; the end makes
    // it a drawn piece of the figure, one step of undo.
    void SetPolylineMode(bool on);  // leaving the mode drops a polyline under way
    bool PolylineMode() const { return curves_.PolylineMode(); }
    // The Z view's mouse with the drawing: none when the event is not the drawing's (it is
    // then the point's, as Press, Drag, Release and DoubleClick).
    std::optional<Frame> CurvePress(int x, int y, bool shift);
    std::optional<Frame> CurveMove(int x, int y);
    std::optional<unsigned> CurveRelease(int x, int y);
    std::optional<unsigned> CurveDoubleClick(int x, int y);
    unsigned EndCurve();
    // Why the last curve ended was dropped (the figure cannot take it: too many samples,
    // say), in German; empty when it became a piece.
    const std::string& CurveRefused() const { return curves_.Refused(); }
    unsigned CancelCurve();
    const CurveDraft* Curve() const { return curves_.Curve(); }

    // The Z view's mouse and keys, routed (modelzmouse.cpp): the middle button, or the left one
    // with Ctrl, pans the Z view; the left button with Shift draws a freehand curve, and in
    // the polyline mode each click adds a vertex, a double click or Enter ends the polyline
    // and Esc drops it; otherwise a press grabs the point (when it hits it), moves drag it,
    // the release places it and a double click with the left button puts it there. Enter
    // without a polyline under way draws the formula as typed (Redraw). A front end
    // forwards its events as they come (the second press of a double click too, before
    // ZDoubleClick) and shows what the answer asks for.
    ZMouse ZPress(int x, int y, ZButton button, ZModifiers modifiers);
    ZMouse ZMove(int x, int y);
    ZMouse ZRelease(int x, int y, ZButton button);
    ZMouse ZDoubleClick(int x, int y, ZButton button, ZModifiers modifiers);
    ZMouse ZKey(ZViewKey key);

    FailureBoxRule& Boxes() { return renderer_.Boxes(); }
    // Samples the last W drawing mapped: the figure's are kept while they stay valid.
    std::size_t WSamplesMapped() const { return renderer_.WSamplesMapped(); }
    // The figure's values as last mapped completely, for the fit.
    std::span<const SampleValue> FigureValues() const { return renderer_.FigureValues(); }

    // Wheel zoom stays within these divisors (the buttons are not bounded).
    static constexpr double WheelZoomMin = Navigation::WheelZoomMin;
    static constexpr double WheelZoomMax = Navigation::WheelZoomMax;
    static constexpr int HitRadius = PointMotion::HitRadius;  // half side of the square that grabs the point

private:
    // The document as it is now (undo takes back a part of it).
    const Document& Capture() const { return s_; }
    // Ends an operation: a change since the last step becomes a new step (or, for the
    // wheel within a burst, joins the burst's step).
    void Record(StepKind kind = StepKind::Plain) { history_.Record(s_, kind); }
    // A part's answer: its step recorded, its views answered.
    unsigned Done(const Change& change);
    // Puts back the parts of `to` in which it differs from `from`.
    unsigned Restore(const Document& to, const Document& from);
    // Q or P set without making a step (a tick of its path).
    unsigned ChangeParameter(Parameter which, const ExtComplex& value);
    unsigned ParametersRedraw();

    ViewSettings s_;  // the document, with the size of the views
    ModelHistory history_{s_, UndoLimit};
    Navigation nav_;
    PointMotion point_;
    ParameterMotion motion_;
    PhaseBackgrounds phase_;
    FormulaCache cache_;  // the compiled formula
    Renderer renderer_;
    PictureMaker make_;  // for a curve's pictures
    CurveTool curves_;
    std::optional<Figure> ownFigure_;  // the last figure of one's own, in use or not

    // A curve under way draws itself on the pictures of a drawing.
    void CurveOver(Frame& frame, const ViewSettings& settings, std::shared_ptr<const CompiledFormula> compiled);
};
