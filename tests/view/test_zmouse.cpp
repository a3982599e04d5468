// The Z view's mouse and keys as the model routes them: which button and modifier pans,
// draws a curve or moves the point; Enter ending a polyline or drawing the formula; Esc.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "model.h"
#include "ownfigure.h"
#include "recordedpicture.h"

namespace {

constexpr int Cx = 251;  // centre of the 502 x 622 views, where the point starts
constexpr int Cy = 311;
constexpr int OffX = Cx + 60;  // off the point
constexpr int OffY = Cy - 40;

// A model whose views were drawn once, as a front end's are before the first event.
struct Fresh : Model {
    Fresh() : Model([](int w, int h) { return std::make_unique<RecordedPicture>(w, h); }) { Draw(RedrawBoth); }
};

enum class Does { Pan, Freehand, Polyline, Grab, Nothing };

struct PressCase {
    const char* Name;
    ZButton Button;
    ZModifiers Modifiers;
    bool Polyline;  // the polyline mode is on
    bool OnPoint;
    Does Outcome;
};

Does WhatHappened(const Model& m) {
    if (m.ZPanning()) return Does::Pan;
    if (m.Curve()) return m.Curve()->Kind() == CurveKind::Freehand ? Does::Freehand : Does::Polyline;
    if (m.Dragging()) return Does::Grab;
    return Does::Nothing;
}

TEST(ZMouseRouting, APressDoesWhatItsButtonAndModifiersSay) {
    const ZModifiers none, shift{.Shift = true}, ctrl{.Ctrl = true}, both{.Shift = true, .Ctrl = true};
    const PressCase cases[] = {
        {"middle pans", ZButton::Middle, none, false, true, Does::Pan},
        {"middle with Shift pans", ZButton::Middle, shift, false, false, Does::Pan},
        {"middle pans in the polyline mode", ZButton::Middle, none, true, false, Does::Pan},
        {"Ctrl+left pans, also on the point", ZButton::Left, ctrl, false, true, Does::Pan},
        {"Ctrl wins over Shift", ZButton::Left, both, false, false, Does::Pan},
        {"Ctrl+left pans in the polyline mode", ZButton::Left, ctrl, true, false, Does::Pan},
        {"Shift+left draws freehand", ZButton::Left, shift, false, false, Does::Freehand},
        {"Shift+left on the point draws too", ZButton::Left, shift, false, true, Does::Freehand},
        {"left in the polyline mode adds a vertex", ZButton::Left, none, true, true, Does::Polyline},
        {"Shift+left in the polyline mode adds a vertex", ZButton::Left, shift, true, false, Does::Polyline},
        {"left on the point grabs it", ZButton::Left, none, false, true, Does::Grab},
        {"left off the point does nothing", ZButton::Left, none, false, false, Does::Nothing},
        {"right on the point grabs it", ZButton::Right, none, false, true, Does::Grab},
        {"right with Shift draws nothing", ZButton::Right, shift, false, false, Does::Nothing},
        {"right with Ctrl does not pan", ZButton::Right, ctrl, false, false, Does::Nothing},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Fresh m;
        m.SetPolylineMode(c.Polyline);
        const ZMouse r = m.ZPress(c.OnPoint ? Cx : OffX, c.OnPoint ? Cy : OffY, c.Button, c.Modifiers);
        EXPECT_EQ(WhatHappened(m), c.Outcome);
        EXPECT_EQ(r.Cursor, c.Outcome == Does::Pan         ? ZCursor::ClosedHand
                            : c.Outcome == Does::Freehand ? ZCursor::Arrow
                            : c.Outcome == Does::Polyline ? ZCursor::Cross
                                                          : ZCursor::Keep);
        const bool curve = c.Outcome == Does::Freehand || c.Outcome == Does::Polyline;
        EXPECT_EQ(r.CurveChanged, curve);
        // A curve's first vertex shows at once on both pictures; nothing else draws at a press.
        EXPECT_EQ(r.Z != nullptr && r.W != nullptr, curve);
        EXPECT_EQ(r.Views, RedrawNone);
    }
}

TEST(ZMouseRouting, TheCursorOfAMoveTellsWhatAPressWouldDo) {
    Fresh m;
    EXPECT_EQ(m.ZMove(Cx + 1, Cy - 1).Cursor, ZCursor::PointingHand);
    EXPECT_EQ(m.ZMove(OffX, OffY).Cursor, ZCursor::Arrow);
    m.SetPolylineMode(true);
    EXPECT_EQ(m.ZMove(Cx, Cy).Cursor, ZCursor::Cross);
}

// Ctrl and the left button: the Z view pans, the point keeps its value; another button let
// go leaves the pan going; the second press of a double click pans, the double click is no
// point's.
TEST(ZMouseRouting, ACtrlDragPansTheZViewOneStep) {
    Fresh m;
    const ExtComplex value = m.PointZ();
    m.ZPress(OffX, OffY, ZButton::Left, {.Ctrl = true});
    const ZMouse moved = m.ZMove(OffX + 30, OffY + 10);
    EXPECT_EQ(moved.Views, RedrawZ);
    EXPECT_EQ(moved.Cursor, ZCursor::Keep);
    EXPECT_EQ(m.ZRelease(OffX + 30, OffY + 10, ZButton::Right).Views, RedrawNone);
    EXPECT_TRUE(m.ZPanning());
    const ZMouse released = m.ZRelease(OffX + 40, OffY + 10, ZButton::Left);
    EXPECT_EQ(released.Views, RedrawZ);
    EXPECT_EQ(released.Cursor, ZCursor::Arrow);
    EXPECT_FALSE(m.ZPanning());
    EXPECT_EQ(m.Settings().ZOffsetX, 40);
    EXPECT_EQ(m.Settings().ZOffsetY, 10);
    EXPECT_EQ(m.PointZ().Re, value.Re);
    EXPECT_EQ(m.PointZ().Im, value.Im);

    // A double click with Ctrl: press, release, press, double click, release.
    const auto [px, py] = std::pair(m.Settings().PointX, m.Settings().PointY);
    m.ZPress(OffX, OffY, ZButton::Left, {.Ctrl = true});
    m.ZRelease(OffX, OffY, ZButton::Left);
    m.ZPress(OffX, OffY, ZButton::Left, {.Ctrl = true});
    EXPECT_EQ(m.ZDoubleClick(OffX, OffY, ZButton::Left, {.Ctrl = true}).Views, RedrawNone);
    m.ZRelease(OffX, OffY, ZButton::Left);
    // A page sends the double click after the second release: Ctrl alone keeps it the pan's.
    EXPECT_EQ(m.ZDoubleClick(OffX, OffY, ZButton::Left, {.Ctrl = true}).Views, RedrawNone);
    EXPECT_EQ(m.Settings().PointX, px);
    EXPECT_EQ(m.Settings().PointY, py);

    m.Undo();
    EXPECT_EQ(m.Settings().ZOffsetX, 0);
    EXPECT_FALSE(m.CanUndo());
}

TEST(ZMouseRouting, AShiftDragDrawsACurveThatEndsAtTheRelease) {
    Fresh m;
    ASSERT_TRUE(m.ZPress(OffX, OffY, ZButton::Left, {.Shift = true}).Z);
    const ZMouse grown = m.ZMove(OffX + 30, OffY + 20);
    EXPECT_TRUE(grown.Z && grown.W);
    EXPECT_TRUE(grown.CurveChanged);
    EXPECT_FALSE(grown.CurveEnded);
    m.ZMove(OffX + 60, OffY);
    const ZMouse ended = m.ZRelease(OffX + 60, OffY, ZButton::Left);
    EXPECT_TRUE(ended.CurveEnded);
    EXPECT_EQ(ended.Views, RedrawBoth);
    EXPECT_FALSE(m.Curve());
    ASSERT_TRUE(m.OwnFigureInUse()) << m.CurveRefused();
    ASSERT_EQ(m.OwnPieces().size(), 1u);
    EXPECT_EQ(m.OwnPieces()[0].Points.size(), 3u);
    EXPECT_EQ(m.Settings().PointX, 0);  // the point stays
    EXPECT_EQ(m.Settings().PointY, 0);
}

TEST(ZMouseRouting, ThePointIsDraggedAndPut) {
    Fresh m;
    m.ZPress(Cx, Cy, ZButton::Left, {});
    EXPECT_EQ(m.ZMove(Cx + 20, Cy + 5).Views, RedrawBoth);
    EXPECT_EQ(m.ZRelease(Cx + 20, Cy + 5, ZButton::Left).Views, RedrawBoth);
    EXPECT_EQ(m.Settings().PointX, 20);
    EXPECT_EQ(m.Settings().PointY, 5);
    m.ZPress(OffX, OffY, ZButton::Left, {});
    EXPECT_EQ(m.ZDoubleClick(OffX, OffY, ZButton::Left, {}).Views, RedrawBoth);
    EXPECT_EQ(m.Settings().PointX, OffX - Cx);
    // Only the left button's double click puts it.
    EXPECT_EQ(m.ZDoubleClick(Cx, Cy, ZButton::Right, {}).Views, RedrawNone);
    EXPECT_EQ(m.Settings().PointX, OffX - Cx);
}

// The polyline: a click's release adds nothing and ends nothing; Enter or a double click
// ends it, Esc drops it; without one Enter draws the formula and Esc does nothing.
TEST(ZMouseRouting, EnterAndEscWithAndWithoutAPolyline) {
    Fresh m;
    m.SetPolylineMode(true);
    const auto click = [&m](int x, int y) {
        m.ZPress(x, y, ZButton::Left, {});
        return m.ZRelease(x, y, ZButton::Left);
    };
    click(OffX, OffY);
    const ZMouse released = click(OffX + 40, OffY);
    EXPECT_TRUE(released.CurveChanged);
    EXPECT_FALSE(released.CurveEnded);
    EXPECT_EQ(released.Cursor, ZCursor::Cross);
    click(OffX + 40, OffY + 40);

    const ZMouse ended = m.ZKey(ZViewKey::Enter);
    EXPECT_TRUE(ended.CurveEnded);
    EXPECT_TRUE(m.Formulas().Formulas().empty());  // no formula drawn
    EXPECT_EQ(ended.Views, RedrawBoth);
    ASSERT_EQ(m.OwnPieces().size(), 1u) << m.CurveRefused();
    EXPECT_EQ(m.OwnPieces()[0].Points.size(), 3u);
    const Figure drawn = m.Settings().Shape;

    // Esc drops the next one; no step, the figure stays.
    click(OffX, OffY + 80);
    click(OffX + 40, OffY + 80);
    const ZMouse dropped = m.ZKey(ZViewKey::Escape);
    EXPECT_TRUE(dropped.CurveChanged);
    EXPECT_FALSE(dropped.CurveEnded);
    EXPECT_EQ(dropped.Views, RedrawBoth);
    EXPECT_FALSE(m.Curve());
    EXPECT_EQ(m.Settings().Shape, drawn);

    // A double click ends one; its second press lands on the last vertex.
    click(OffX, OffY + 80);
    click(OffX + 40, OffY + 80);
    m.ZPress(OffX + 40, OffY + 80, ZButton::Left, {});
    EXPECT_TRUE(m.ZDoubleClick(OffX + 40, OffY + 80, ZButton::Left, {}).CurveEnded);
    m.ZRelease(OffX + 40, OffY + 80, ZButton::Left);
    EXPECT_EQ(m.OwnPieces().size(), 2u);
    const Figure twoPieces = m.Settings().Shape;
    // A double click without a polyline under way is the mode's: the point stays.
    const ZMouse idle = m.ZDoubleClick(OffX, OffY, ZButton::Left, {});
    EXPECT_FALSE(idle.CurveEnded);
    EXPECT_EQ(m.Settings().PointX, 0);

    // Without a polyline: Esc does nothing, Enter draws the formula typed, one step.
    const ZMouse esc = m.ZKey(ZViewKey::Escape);
    EXPECT_EQ(esc.Views, RedrawNone);
    EXPECT_FALSE(esc.CurveChanged);
    m.SetFormula("Z^2");
    const ZMouse enter = m.ZKey(ZViewKey::Enter);
    EXPECT_EQ(m.Formulas().Formulas(), std::deque<std::string>{"Z^2"});  // drawn, and walked with Up
    EXPECT_FALSE(enter.CurveEnded);
    EXPECT_EQ(enter.Views, RedrawBoth);
    m.Undo();
    EXPECT_EQ(m.Settings().Formula, "SIN(Z)");
    EXPECT_EQ(m.Settings().Shape, twoPieces);
}

// Esc is the polyline's alone: a freehand curve under way goes on to its release.
TEST(ZMouseRouting, EscLeavesAFreehandCurve) {
    Fresh m;
    m.ZPress(OffX, OffY, ZButton::Left, {.Shift = true});
    const ZMouse esc = m.ZKey(ZViewKey::Escape);
    EXPECT_FALSE(esc.CurveChanged);
    ASSERT_TRUE(m.Curve());
    m.ZMove(OffX + 30, OffY);
    EXPECT_TRUE(m.ZRelease(OffX + 30, OffY, ZButton::Left).CurveEnded);
    EXPECT_TRUE(m.OwnFigureInUse());
}

}  // namespace
