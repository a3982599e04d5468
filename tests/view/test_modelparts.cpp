// The model's parts, each built alone: the Farbbild's images, the steps of undo, zoom and
// panning, Q and P on their paths and in their small planes, and the point.
#include <gtest/gtest.h>

#include <string>

#include "curvetool.h"
#include "formulacache.h"
#include "model.h"
#include "modelhistory.h"
#include "navigation.h"
#include "parametermotion.h"
#include "phasebackgrounds.h"
#include "pointmotion.h"
#include "recordedpicture.h"
#include "renderer.h"
#include "wview.h"

namespace {

ViewSettings Small() {
    ViewSettings s;
    s.Width = 64;
    s.Height = 48;
    return s;
}

bool SameValue(const ExtComplex& a, const ExtComplex& b) { return a.Re == b.Re && a.Im == b.Im; }

// ---------------------------------------------------------------------------------

TEST(PhaseBackgrounds, OffMakesNothingAndCountsAsComplete) {
    PhaseBackgrounds phase;
    FormulaCache formulas;
    const ViewSettings s = Small();
    EXPECT_FALSE(phase.For(PhaseView::Z, s, false, formulas));
    EXPECT_EQ(phase.Step(false), RedrawNone);
    EXPECT_FALSE(phase.Pending(false));
    EXPECT_TRUE(phase.Complete(s, false, formulas));
    EXPECT_EQ(phase.CompleteAll(s, false, formulas), RedrawNone);
    EXPECT_EQ(phase.Z(), nullptr);
}

// An image is made once per key: the same settings keep it (and its serial), a new key
// makes a new one; it is pending until complete, and its pixels belong to its settings only.
TEST(PhaseBackgrounds, ImagesFollowTheirKeysFromPendingToComplete) {
    PhaseBackgrounds phase;
    FormulaCache formulas;
    ViewSettings s = Small();
    const auto z = phase.For(PhaseView::Z, s, true, formulas);
    const auto w = phase.For(PhaseView::W, s, true, formulas);
    ASSERT_TRUE(z && w);
    EXPECT_NE(z->Serial, w->Serial);
    EXPECT_EQ(phase.For(PhaseView::Z, s, true, formulas)->Serial, z->Serial);
    EXPECT_TRUE(phase.Pending(true));
    EXPECT_FALSE(phase.Pending(false));  // off: nothing runs
    EXPECT_FALSE(phase.Complete(s, true, formulas));
    EXPECT_TRUE(phase.Pixels(PhaseView::W, s, true, formulas).empty());

    // The W image is refined first; the Z image only once the W one is done.
    const int zBefore = phase.Z()->FinestComplete();
    while (!phase.W()->Done()) phase.Step(true);
    EXPECT_EQ(phase.Z()->FinestComplete(), zBefore);

    EXPECT_EQ(phase.CompleteAll(s, true, formulas), RedrawZ);  // W was complete already
    EXPECT_FALSE(phase.Pending(true));
    EXPECT_TRUE(phase.Complete(s, true, formulas));
    EXPECT_EQ(phase.Pixels(PhaseView::Z, s, true, formulas).size(), std::size_t(64 * 48));
    EXPECT_EQ(phase.Step(true), RedrawNone);

    ViewSettings zoomed = s;
    zoomed.Zoom = 2;
    EXPECT_TRUE(phase.Pixels(PhaseView::W, zoomed, true, formulas).empty());
    EXPECT_FALSE(phase.Pixels(PhaseView::Z, zoomed, true, formulas).empty());  // the W zoom is not the Z key's
    EXPECT_FALSE(phase.Complete(zoomed, true, formulas));
    const auto w2 = phase.For(PhaseView::W, zoomed, true, formulas);
    EXPECT_GT(w2->Serial, w->Serial);
    EXPECT_TRUE(phase.Pending(true));

    phase.Abandon();
    EXPECT_FALSE(phase.Pending(true));
    EXPECT_EQ(phase.Z(), nullptr);
    EXPECT_EQ(phase.W(), nullptr);
}

// Q and P belong to the Z image's key only when the formula reads them.
TEST(PhaseBackgrounds, ParametersChangeTheZImageOnlyWhenRead) {
    for (const auto& [formula, reads] : {std::pair{"SIN(Z)", false}, std::pair{"Z+Q", true}}) {
        PhaseBackgrounds phase;
        FormulaCache formulas;
        ViewSettings s = Small();
        s.Formula = formula;
        const std::uint64_t before = phase.For(PhaseView::Z, s, true, formulas)->Serial;
        s.Parameters.Q = {0.5L, 0};
        EXPECT_EQ(phase.For(PhaseView::Z, s, true, formulas)->Serial != before, reads) << formula;
    }
}

// ---------------------------------------------------------------------------------

Document WithZoom(double zoom, double zZoom = 1) {
    Document d;
    d.Zoom = zoom;
    d.ZZoom = zZoom;
    return d;
}

// A burst of one view's wheel is one step until the pause; the other view's wheel, a
// plain step or a pause starts a new one.
TEST(ModelHistory, WheelBurstsJoinUntilPausedOrInterrupted) {
    ModelHistory history(Document{});
    history.Record(WithZoom(2), StepKind::Wheel);
    history.Record(WithZoom(3), StepKind::Wheel);
    EXPECT_EQ(history.Steps().Steps(), 1u);
    history.Record(WithZoom(3, 2), StepKind::ZWheel);
    EXPECT_EQ(history.Steps().Steps(), 2u);
    history.Record(WithZoom(3, 3), StepKind::ZWheel);
    EXPECT_EQ(history.Steps().Steps(), 2u);
    history.EndWheelBurst();
    history.Record(WithZoom(3, 4), StepKind::ZWheel);
    EXPECT_EQ(history.Steps().Steps(), 3u);
    history.Record(WithZoom(4, 4), StepKind::Plain);
    history.Record(WithZoom(5, 4), StepKind::Wheel);
    EXPECT_EQ(history.Steps().Steps(), 5u);
    history.Record(WithZoom(5, 4));  // nothing changed: no step
    EXPECT_EQ(history.Steps().Steps(), 5u);

    history.Undo();
    history.Undo();
    history.Undo();
    const std::optional<UndoStep> burst = history.Undo();  // the Z wheel's first burst
    ASSERT_TRUE(burst);
    EXPECT_EQ(burst->Before.ZZoom, 1);
    EXPECT_EQ(burst->After.ZZoom, 3);
    const std::optional<UndoStep> first = history.Undo();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Before.Zoom, 1);
    EXPECT_EQ(first->After.Zoom, 3);
    EXPECT_FALSE(history.CanUndo());
}

TEST(ModelHistory, GesturesMakeOneStepAndTheLimitDropsTheOldest) {
    ModelHistory history(Document{}, 3);
    history.BeginGesture();
    for (double zoom : {2.0, 3.0, 4.0}) history.Record(WithZoom(zoom));
    EXPECT_FALSE(history.CanUndo());
    history.EndGesture(WithZoom(4));
    EXPECT_EQ(history.Steps().Steps(), 1u);
    history.EndGesture(WithZoom(5));  // no gesture: nothing recorded
    EXPECT_EQ(history.Steps().Steps(), 1u);

    for (double zoom : {5.0, 6.0, 7.0, 8.0}) history.Record(WithZoom(zoom));
    EXPECT_EQ(history.Steps().Steps(), 3u);
    EXPECT_EQ(history.Undo()->Before.Zoom, 7);
    EXPECT_EQ(history.Committed().Zoom, 8);  // undo leaves the last step's document to the model
}

// A stopped path is a step from its start value to where the ticks left the letter.
TEST(ModelHistory, AStoppedPathStepsFromItsStart) {
    ModelHistory history(Document{});
    history.Ticked(Parameter::Q, {0.5L, 0});
    history.PathStopped(Parameter::Q, {1, 0});
    const std::optional<UndoStep> step = history.Undo();
    ASSERT_TRUE(step);
    EXPECT_TRUE(SameValue(step->Before.Parameters.Q, {1, 0}));
    EXPECT_TRUE(SameValue(step->After.Parameters.Q, {0.5L, 0}));
    // Stopped at its start: no step.
    history.PathStopped(Parameter::Q, {0.5L, 0});
    EXPECT_FALSE(history.CanUndo());
}

// The walk goes on while the field holds what it or typing left; another change ends it.
TEST(ModelHistory, TheFormulaWalkEndsWhenTheFieldChangesOtherwise) {
    ModelHistory history(Document{});
    history.Drawn("A");
    history.Drawn("B");
    std::string field = "X";
    history.Typed(field, "B");
    EXPECT_EQ(history.FormulaUp(field), "B");
    EXPECT_EQ(history.FormulaUp(field), "A");
    EXPECT_EQ(field, "A");
    field = "C";  // put by undo, say
    EXPECT_EQ(history.FormulaUp(field), "B");  // anew from the newest
    EXPECT_EQ(history.FormulaDown(field), "C");
    EXPECT_EQ(history.FormulaDown(field), std::nullopt);
    EXPECT_EQ(field, "C");
}

// ---------------------------------------------------------------------------------

// The wheel answers a step of its burst while it zooms and nothing at its bounds; the
// buttons are not bounded.
TEST(Navigation, WheelStopsAtItsBoundsWithoutAStep) {
    Navigation nav;
    ViewSettings s = Small();
    const Change zoomed = nav.Wheel(s, 120, 10, 10);
    EXPECT_EQ(zoomed.Redraw, RedrawW);
    EXPECT_EQ(zoomed.Step, StepKind::Wheel);
    EXPECT_FALSE(nav.Wheel(s, 0, 10, 10).Step);
    s.Zoom = Navigation::WheelZoomMin;
    const Change bounded = nav.Wheel(s, 120, 10, 10);
    EXPECT_EQ(bounded.Redraw, RedrawNone);
    EXPECT_FALSE(bounded.Step);
    EXPECT_EQ(nav.ZoomIn(s).Step, StepKind::Plain);
    EXPECT_LT(s.Zoom, Navigation::WheelZoomMin);

    s.ZZoom = Navigation::ZZoomMax;
    EXPECT_FALSE(nav.ZWheel(s, -120, 0, 0).Step);
    EXPECT_FALSE(nav.ZZoomOut(s).Step);  // the Z view's buttons are bounded too
    s.ZZoom = 1;
    EXPECT_FALSE(nav.ZZoomReset(s).Step);  // at home already
}

// A pan of the Z view is bounded, keeps the point's plane value and makes one step at its
// release; moves without a press do nothing.
TEST(Navigation, ZPanIsBoundedAndKeepsThePointsValue) {
    Navigation nav;
    ViewSettings s = Small();
    s.PointX = 3;
    s.PointY = -2;
    const ExtComplex value = PointOf(s);
    EXPECT_EQ(nav.ZPanMove(s, 5, 5), RedrawNone);
    EXPECT_FALSE(nav.ZPanRelease(s, 5, 5).Step);

    nav.ZPanPress(0, 0);
    EXPECT_TRUE(nav.ZPanning());
    EXPECT_EQ(nav.ZPanMove(s, 7, 0), RedrawZ);
    EXPECT_EQ(s.PointX, 10);  // the point moves with the plane
    EXPECT_TRUE(SameValue(PointOf(s), value));
    EXPECT_EQ(nav.ZPanMove(s, 7, 0), RedrawNone);  // not moved
    const Change released = nav.ZPanRelease(s, 2000000000, -2000000000);
    EXPECT_EQ(released.Step, StepKind::Plain);
    EXPECT_FALSE(nav.ZPanning());
    EXPECT_EQ(s.ZOffsetX, Navigation::MaxZPan);
    EXPECT_EQ(s.ZOffsetY, -Navigation::MaxZPan);
    EXPECT_TRUE(SameValue(PointOf(s), value));

    nav.PanPress(0, 0);
    nav.ZPanPress(0, 0);
    nav.EndPans();
    EXPECT_FALSE(nav.Panning() || nav.ZPanning());
}

// ---------------------------------------------------------------------------------

ParameterPath Circle() {
    ParameterPath path;
    path.Centre = {0, 0};
    path.Radius = 1;
    return path;
}

// Outside the small plane nothing is taken and the path runs on; inside, the path stops
// with a step from its start, and the value there is answered.
TEST(ParameterMotion, ThePlaneStopsARunningPathOnlyInside) {
    ParameterMotion motion;
    ModelHistory history(Document{});
    const ParameterPlane plane;
    ASSERT_EQ(motion.Start(Parameter::P, Circle()), "");
    for (int i = 0; i < 5; ++i) history.Ticked(Parameter::P, *motion.Advance(Parameter::P));

    const ParameterMotion::PlaneValue outside = motion.PlaneAt(Parameter::P, -1, 10, plane, history);
    EXPECT_FALSE(outside.Value);
    EXPECT_FALSE(outside.Stopped);
    EXPECT_TRUE(motion.Animation(Parameter::P).Running());
    EXPECT_FALSE(history.CanUndo());

    const ParameterMotion::PlaneValue inside = motion.PlaneAt(Parameter::P, plane.Size - 1, 0, plane, history);
    ASSERT_TRUE(inside.Value);
    EXPECT_TRUE(SameValue(*inside.Value, plane.ValueAt(plane.Size - 1, 0)));
    EXPECT_TRUE(inside.Stopped);
    EXPECT_FALSE(motion.Animating());
    EXPECT_FALSE(motion.Advance(Parameter::P));
    const std::optional<UndoStep> step = history.Undo();
    ASSERT_TRUE(step);
    EXPECT_TRUE(SameValue(step->Before.Parameters.P, PathValue(Circle(), 0)));
    EXPECT_TRUE(SameValue(step->After.Parameters.P, PathValue(Circle(), 5)));

    // Again inside: no path runs, nothing stops.
    EXPECT_FALSE(motion.PlaneAt(Parameter::P, 10, 10, plane, history).Stopped);
}

TEST(ParameterMotion, LessonPathsArePlacedAndHandedBack) {
    ParameterMotion motion;
    const DocumentPath running{Circle(), true, 7};
    motion.Place(running, std::nullopt);
    EXPECT_TRUE(motion.Animation(Parameter::Q).Running());
    EXPECT_EQ(motion.Animation(Parameter::Q).Ticks(), 7);
    EXPECT_FALSE(motion.Animation(Parameter::P).HasPath());
    Document lesson;
    motion.PathsInto(lesson);
    ASSERT_TRUE(lesson.QPath);
    EXPECT_EQ(lesson.QPath->Ticks, 7);
    EXPECT_FALSE(lesson.PPath);

    FormulaParameters before;
    FormulaParameters after;
    after.P = {1, 0};  // only P changed: Q runs on
    motion.StopChanged(before, after);
    EXPECT_TRUE(motion.Animation(Parameter::Q).Running());
    after.Q = {1, 0};
    motion.StopChanged(before, after);
    EXPECT_FALSE(motion.Animating());
}

// The model's answer to a drag in the small plane, as both front ends show it: a press
// outside takes nothing, the drag inside stops the path and sets the value, and the
// whole drag is one step of undo at the release.
TEST(ParameterMotion, TheModelsPlaneDragIsOneStep) {
    Model m([](int w, int h) { return std::make_unique<RecordedPicture>(w, h); });
    m.SetFormula("Z+P");
    m.Redraw();
    std::string refused;
    m.StartAnimation(Parameter::P, Circle(), refused);
    ASSERT_TRUE(refused.empty());
    m.Tick(Motion::None);
    const ExtComplex started = m.Parameters().P;

    const PlaneAnswer outside = m.ParameterPlanePress(Parameter::P, -5, -5);
    EXPECT_FALSE(outside.Inside);
    EXPECT_EQ(outside.Redraw, RedrawNone);
    EXPECT_TRUE(m.Animating());

    const ParameterPlane plane;
    const PlaneAnswer first = m.ParameterPlaneMove(Parameter::P, 100, 30);
    EXPECT_TRUE(first.Inside);
    EXPECT_TRUE(first.Stopped);
    EXPECT_EQ(first.Redraw, RedrawW);
    EXPECT_FALSE(m.Animating());
    const PlaneAnswer second = m.ParameterPlaneMove(Parameter::P, 20, 120);
    EXPECT_FALSE(second.Stopped);
    EXPECT_TRUE(SameValue(m.Parameters().P, plane.ValueAt(20, 120)));
    EXPECT_EQ(m.ParameterPlaneRelease().Redraw, RedrawNone);

    m.Undo();  // the drag
    EXPECT_TRUE(SameValue(m.Parameters().P, started));
    m.Undo();  // the stop: back to where the path started
    EXPECT_TRUE(SameValue(m.Parameters().P, PathValue(Circle(), 0)));

    // A formula without P: the value is taken, nothing is drawn anew.
    m.SetFormula("Z");
    m.Redraw();
    const PlaneAnswer unread = m.ParameterPlanePress(Parameter::P, 70, 70);
    m.ParameterPlaneRelease();
    EXPECT_TRUE(unread.Inside);
    EXPECT_EQ(unread.Redraw, RedrawNone);
}

// ---------------------------------------------------------------------------------

// Only a press in the grab square (its logical size at the pixel ratio) starts a drag;
// moves carry the point and the release is the step.
TEST(PointMotion, ADragStartsOnThePointAndEndsAsAStep) {
    PointMotion point;
    ViewSettings s = Small();
    s.PixelRatio = 2;
    const ViewGeometry g = s.ZMapping().Geometry;
    const int cx = g.CenterX;
    const int cy = g.CenterY;
    EXPECT_TRUE(point.HitsPoint(s, cx + 2 * PointMotion::HitRadius, cy));
    EXPECT_FALSE(point.HitsPoint(s, cx + 2 * PointMotion::HitRadius + 1, cy));

    point.Press(s, cx + 20, cy);
    EXPECT_EQ(point.Drag(s, cx + 5, cy + 5), RedrawNone);
    EXPECT_FALSE(point.Release(s, cx + 5, cy + 5).Step);
    EXPECT_EQ(s.PointX, 0);

    s.ExactPoint = ExtComplex{0, 0};
    point.Press(s, cx - 3, cy + 3);
    EXPECT_TRUE(point.Dragging());
    EXPECT_EQ(point.Drag(s, cx + 5, cy + 6), RedrawBoth);
    EXPECT_EQ(s.PointX, 5);
    EXPECT_EQ(s.PointY, 6);
    EXPECT_FALSE(s.ExactPoint);  // dragged: the pixel's value
    const Change released = point.Release(s, cx + 7, cy + 6);
    EXPECT_EQ(released.Step, StepKind::Plain);
    EXPECT_EQ(s.PointX, 7);
    EXPECT_FALSE(point.Dragging());
}

TEST(PointMotion, TypedPointsSitOnTheirNearestPixel) {
    PointMotion point;
    ViewSettings s = Small();
    const ExtComplex z = PointValue(4, -3, s.ZMapping());
    const ExtComplex nearby{z.Re + 1e-9L, z.Im};
    EXPECT_EQ(point.SetExactPoint(s, nearby).Step, StepKind::Plain);
    EXPECT_EQ(s.PointX, 4);
    EXPECT_EQ(s.PointY, -3);
    ASSERT_TRUE(s.ExactPoint);
    EXPECT_TRUE(SameValue(PointOf(s), nearby));
    s.ZZoom = 0.5;  // the view zoomed by hand, without the model: Place follows
    PointMotion::Place(s);
    EXPECT_EQ(s.PointX, 8);
    EXPECT_EQ(s.PointY, -6);
}

TEST(PointMotion, TheTimerMovesThePointUnlessOnlyAPathRuns) {
    struct Case {
        bool Animating, Simulating;
        Motion Expected;
    };
    for (const Case& c : {Case{false, false, Motion::Senkrecht}, Case{true, false, Motion::None},
                          Case{true, true, Motion::Senkrecht}, Case{false, true, Motion::Senkrecht}})
        EXPECT_EQ(PointMotion::TickMotion(Motion::Senkrecht, c.Animating, c.Simulating), c.Expected)
            << c.Animating << c.Simulating;

    ViewSettings s = Small();
    s.ExactPoint = ExtComplex{0.25L, 0};
    EXPECT_FALSE(PointMotion::Step(s, Motion::None));
    EXPECT_TRUE(s.ExactPoint);
    EXPECT_TRUE(PointMotion::Step(s, Motion::Waagerecht));
    EXPECT_FALSE(s.ExactPoint);  // the motion goes on from the pixel
}

// ---------------------------------------------------------------------------------

const PictureMaker Recorded = [](int w, int h) { return std::make_unique<RecordedPicture>(w, h); };

// The Renderer with the parts it draws with, and the document it draws.
struct Drawings {
    Renderer renderer{Recorded};
    FormulaCache formulas;
    PhaseBackgrounds phase;
    ViewSettings s = Small();

    Frame W(const DrawingMotion& motion, bool readout = false) {
        const std::unique_ptr<WDrawing> drawing = renderer.BeginW(s, formulas);
        while (!drawing->Step()) {
        }
        return renderer.FinishW(*drawing, false, readout, motion, phase, formulas);
    }
};

// A failing W drawing keeps no picture, says why in the band and is boxed; while Q moves
// its values count as one, so a failure the path repeats is not boxed again once closed.
TEST(Renderer, AFailureIsBoxedOnceWhileTheMovingLetterRepeatsIt) {
    Drawings d;
    d.s.Formula = "10^400+Q";
    d.s.Parameters.Q = {1, 0};
    const DrawingMotion qMoving{true, false, true};
    const Frame failed = d.W(qMoving);
    EXPECT_TRUE(failed.WTried);
    EXPECT_FALSE(failed.W);
    ASSERT_TRUE(failed.Box);
    EXPECT_EQ(failed.Tone, BandTone::Failure);
    EXPECT_FALSE(failed.Band.empty());
    EXPECT_TRUE(d.renderer.Stale());
    EXPECT_EQ(d.renderer.ShownW(), nullptr);
    d.renderer.Boxes().Closed();

    d.s.Parameters.Q = {2, 0};
    EXPECT_FALSE(d.W(qMoving).Box);
    EXPECT_TRUE(d.W({false, false, true}).Box);  // Q stopped: another failure
    d.renderer.Boxes().Closed();

    d.s.Formula = "Z+Q";
    const Frame drawn = d.W({}, true);
    EXPECT_TRUE(drawn.W);
    EXPECT_EQ(drawn.Tone, BandTone::Note);
    EXPECT_FALSE(d.renderer.Stale());
    ASSERT_TRUE(drawn.Readout);
    EXPECT_FALSE(d.W({}, false).Readout);
}

// The reading of the formula: a fault of the text leads the band; values of Q and P the
// formula does not read are no part of what is drawn.
TEST(Renderer, TheBandAndTheSettingsOfADrawing) {
    Drawings d;
    d.s.Formula = "Z + 1";  // a rest the reading leaves unread
    const Frame fault = d.W({});
    EXPECT_TRUE(fault.FormulaFault);
    ASSERT_FALSE(fault.Band.empty());
    EXPECT_NE(fault.Band.front().find("+ 1"), std::string::npos);

    d.s.Formula = "SIN(Z)";
    d.s.Parameters.P = {3, 0};
    EXPECT_TRUE(SameParameters(Renderer::DrawingSettings(d.s, d.formulas).Parameters, FormulaParameters{}));
    d.s.Formula = "SIN(Z)+P";
    EXPECT_TRUE(SameValue(Renderer::DrawingSettings(d.s, d.formulas).Parameters.P, {3, 0}));
    EXPECT_FALSE(d.W({}).FormulaFault);
    EXPECT_NE(d.renderer.ValuesText(d.s, d.formulas).find("P = "), std::string::npos);
}

// ---------------------------------------------------------------------------------

// Freehand: only a press with Shift starts a curve (and ends a drag of the point); its
// release ends it, and its piece is taken once.
TEST(CurveTool, FreehandFromShiftPressToRelease) {
    Drawings d;
    CurveTool curves;
    PointMotion point;
    const CurveContext context{d.s, d.phase, d.formulas, Recorded};
    EXPECT_FALSE(curves.Press(10, 10, false, context, d.renderer, point));
    const ViewGeometry g = d.s.ZMapping().Geometry;
    point.Press(d.s, g.CenterX, g.CenterY);
    ASSERT_TRUE(point.Dragging());
    ASSERT_TRUE(curves.Press(10, 10, true, context, d.renderer, point));
    EXPECT_FALSE(point.Dragging());
    EXPECT_TRUE(curves.Freehand());
    EXPECT_TRUE(curves.Move(20, 12, d.s));
    EXPECT_EQ(curves.Release(30, 15, d.s), true);
    const auto piece = curves.Take();
    ASSERT_TRUE(piece && *piece);
    EXPECT_FALSE(curves.Curve());
    EXPECT_FALSE(curves.Take());
    EXPECT_FALSE(curves.Release(1, 1, d.s));  // no curve, no mode: the point's
}

// A polyline grows click by click; a click alone gives no piece, and leaving the mode
// drops a polyline under way.
TEST(CurveTool, PolylineClicksAndTheMode) {
    Drawings d;
    CurveTool curves;
    PointMotion point;
    const CurveContext context{d.s, d.phase, d.formulas, Recorded};
    curves.SetPolylineMode(true);
    EXPECT_EQ(curves.Release(5, 5, d.s), false);  // the mode's, nothing to end
    ASSERT_TRUE(curves.Press(5, 5, false, context, d.renderer, point));
    EXPECT_EQ(curves.Release(5, 5, d.s), false);
    const auto click = curves.Take();
    ASSERT_TRUE(click);
    EXPECT_FALSE(*click);

    curves.Press(5, 5, false, context, d.renderer, point);
    curves.Press(15, 25, false, context, d.renderer, point);
    EXPECT_TRUE(curves.Polyline());
    curves.SetPolylineMode(false);
    EXPECT_FALSE(curves.Curve());
    EXPECT_EQ(curves.Cancel(), RedrawNone);
}

}  // namespace
