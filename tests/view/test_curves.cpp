// Curves drawn in the Z view: the samples of a stroke, the pictures growing by the new
// segment alone, the end as a drawn piece of the figure with its undo, and the polyline's
// clicks, end and cancel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "curvedraft.h"
#include "model.h"
#include "ownfigure.h"
#include "recordedpicture.h"
#include "recordingcanvas.h"

namespace {

constexpr int Cx = 251;  // centre of the 502 x 622 views
constexpr int Cy = 311;

class CurveTest : public ::testing::Test {
protected:
    CurveTest() { m.Draw(RedrawBoth); }

    static std::size_t Count(const std::vector<CanvasCall>& calls, CanvasOp op) {
        return static_cast<std::size_t>(std::count_if(calls.begin(), calls.end(), [op](const CanvasCall& c) { return c.Op == op; }));
    }
    // A freehand stroke from the first point through the rest, released at the last.
    unsigned Stroke(const std::vector<CanvasPoint>& points) {
        EXPECT_TRUE(m.CurvePress(points[0].X, points[0].Y, true));
        for (std::size_t i = 1; i < points.size(); ++i) EXPECT_TRUE(m.CurveMove(points[i].X, points[i].Y));
        return *m.CurveRelease(points.back().X, points.back().Y);
    }
    std::vector<OwnPiece> Pieces() const { return OwnPiecesOf(m.Settings().Shape); }

    Model m{[](int w, int h) { return std::make_unique<RecordedPicture>(w, h); }};
};

// Each move maps the samples of its segment alone and draws only what is new on the
// picture shown: a frame's calls are those its buffer held two frames before, then the
// lines since, one per new sample of the W view and one per vertex of the Z view.
TEST_F(CurveTest, EachMoveMapsAndDrawsOnlyWhatIsNew) {
    const std::optional<Frame> first = m.CurvePress(Cx + 20, Cy, true);
    ASSERT_TRUE(first && first->Z && first->W);
    const std::size_t baseW = Count(CallsOf(first->W), CanvasOp::LineTo);
    const std::size_t baseZ = Count(CallsOf(first->Z), CanvasOp::LineTo);
    EXPECT_EQ(m.Curve()->SamplesMapped(), 0u) << "a vertex alone is no segment";
    std::vector<std::vector<CanvasCall>> ws = {CallsOf(first->W)};
    std::vector<std::vector<CanvasCall>> zs = {CallsOf(first->Z)};
    const CanvasPoint moves[] = {{Cx + 30, Cy}, {Cx + 30, Cy + 1}, {Cx + 60, Cy - 40}, {Cx - 100, Cy + 80}, {Cx - 90, Cy + 80}};
    for (const CanvasPoint p : moves) {
        const std::size_t mapped = m.Curve()->SamplesMapped();
        const std::size_t before = m.Curve()->Samples().size();
        const std::optional<Frame> frame = m.CurveMove(p.X, p.Y);
        ASSERT_TRUE(frame && frame->Z && frame->W);
        EXPECT_EQ(m.Curve()->SamplesMapped() - mapped, m.Curve()->Samples().size() - before);
        ws.push_back(CallsOf(frame->W));
        zs.push_back(CallsOf(frame->Z));
        if (ws.size() >= 3) {
            const auto& older = ws[ws.size() - 3];
            EXPECT_TRUE(SameCalls({ws.back().begin(), ws.back().begin() + static_cast<std::ptrdiff_t>(older.size())}, older));
            const auto& olderZ = zs[zs.size() - 3];
            EXPECT_TRUE(SameCalls({zs.back().begin(), zs.back().begin() + static_cast<std::ptrdiff_t>(olderZ.size())}, olderZ));
        }
        // One run: the image of SIN of a short stroke stays in view.
        EXPECT_EQ(Count(ws.back(), CanvasOp::LineTo), baseW + m.Curve()->Samples().size() - 1);
        EXPECT_EQ(Count(zs.back(), CanvasOp::LineTo), baseZ + m.Curve()->Vertices().size() - 1);
        EXPECT_EQ(zs.back().back().Args, (std::vector<int>{p.X, p.Y}));
        EXPECT_EQ(zs.back().back().PenColor, ClRed);
        EXPECT_EQ(ws.back().back().PenColor, ClBlue);
    }
    // A move onto the last vertex adds nothing and shows nothing new.
    const std::optional<Frame> same = m.CurveMove(Cx - 90, Cy + 80);
    ASSERT_TRUE(same);
    EXPECT_FALSE(same->Z || same->W);
}

// The draft's runs are the finished piece's samples: segment by segment, a stroke gives
// what the walk of the whole curve gives, also where it leaves the view and comes back.
TEST_F(CurveTest, TheSamplesAreThoseOfTheFinishedPiece) {
    struct Case {
        const char* Name;
        int Dx;
        std::vector<CanvasPoint> Points;
    };
    const std::vector<Case> cases = {
        {"a zigzag at dx 5", 5, {{Cx, Cy}, {Cx + 10, Cy}, {Cx + 21, Cy + 3}, {Cx + 22, Cy + 3}, {Cx - 80, Cy - 120}}},
        {"steps of a pixel at dx 1", 1, {{Cx, Cy}, {Cx + 1, Cy}, {Cx + 1, Cy + 1}, {Cx + 2, Cy + 2}, {Cx + 40, Cy + 2}}},
        {"segments shorter than dx 25", 25, {{Cx, Cy}, {Cx + 3, Cy}, {Cx + 6, Cy + 1}, {Cx + 100, Cy + 1}}},
        {"out of the view and back", 5,
         {{400, 300}, {480, 300}, {700, 300}, {900, 320}, {700, 340}, {480, 340}, {400, 340}}},
        {"starting outside", 5, {{-300, 50}, {-100, 60}, {40, 60}, {60, 80}}},
    };
    for (const Case& c : cases) {
        m.SetFigure(Figure::Kreis);
        m.SetDx(c.Dx);
        ASSERT_TRUE(m.CurvePress(c.Points[0].X, c.Points[0].Y, true));
        for (std::size_t i = 1; i < c.Points.size(); ++i) m.CurveMove(c.Points[i].X, c.Points[i].Y);
        const SampleRuns drawn = m.Curve()->Runs();
        m.CurveRelease(c.Points.back().X, c.Points.back().Y);
        ASSERT_TRUE(IsOwnFigure(m.Settings().Shape)) << c.Name << ": " << m.CurveRefused();
        const SampleRuns full = FigureSamples(m.Settings().Shape, c.Dx, m.Settings().ZMapping());
        EXPECT_EQ(drawn.Ends, full.Ends) << c.Name;
        ASSERT_EQ(drawn.Z.size(), full.Z.size()) << c.Name;
        for (std::size_t i = 0; i < full.Z.size(); ++i)
            EXPECT_TRUE(drawn.Z[i].Re == full.Z[i].Re && drawn.Z[i].Im == full.Z[i].Im) << c.Name << " sample " << i;
    }
}

// Over one of the six, the curve starts a figure of its own, shown without the six's
// pieces from the press on; undo gives the six back, redo the curve.
TEST_F(CurveTest, AStrokeBecomesADrawnPieceOneStepOfUndo) {
    const std::optional<Frame> first = m.CurvePress(Cx, Cy - 50, true);
    ASSERT_TRUE(first && first->Z);
    EXPECT_EQ(Count(CallsOf(first->Z), CanvasOp::Ellipse), 1u) << "the point's disc; no circle of Kreis";
    m.CurveMove(Cx + 40, Cy - 50);
    m.CurveMove(Cx + 40, Cy + 10);
    const std::vector<ExtComplex> vertices = m.Curve()->Vertices();
    EXPECT_EQ(*m.CurveRelease(Cx + 40, Cy + 10), RedrawBoth);
    EXPECT_FALSE(m.Curve());
    ASSERT_TRUE(IsOwnFigure(m.Settings().Shape)) << m.CurveRefused();
    ASSERT_EQ(Pieces().size(), 1u);
    EXPECT_EQ(Pieces()[0], DrawnPiece(vertices));

    Stroke({{Cx - 30, Cy}, {Cx - 30, Cy + 30}});
    ASSERT_EQ(Pieces().size(), 2u) << "a curve over the own figure joins it";
    EXPECT_EQ(Pieces()[0], DrawnPiece(vertices));

    m.Undo();
    EXPECT_EQ(Pieces().size(), 1u);
    m.Undo();
    EXPECT_EQ(m.Settings().Shape, Figure::Kreis);
    m.Redo();
    EXPECT_EQ(Pieces().size(), 1u);
}

TEST_F(CurveTest, WhatIsNoCurve) {
    // A press without Shift is the point's, as before.
    EXPECT_FALSE(m.CurvePress(Cx, Cy, false));
    EXPECT_FALSE(m.CurveMove(Cx + 5, Cy));
    EXPECT_FALSE(m.CurveRelease(Cx + 5, Cy));
    EXPECT_FALSE(m.CurveDoubleClick(Cx + 5, Cy));
    // A Shift click without a move draws nothing and makes no step.
    EXPECT_TRUE(m.CurvePress(Cx + 50, Cy, true));
    EXPECT_EQ(*m.CurveRelease(Cx + 50, Cy), RedrawBoth);
    EXPECT_EQ(m.Settings().Shape, Figure::Kreis);
    EXPECT_FALSE(m.CanUndo());
    // Undo while a stroke is under way drops the stroke alone.
    m.SetDx(7);
    m.CurvePress(Cx, Cy, true);
    m.CurveMove(Cx + 30, Cy);
    EXPECT_EQ(m.Undo(), RedrawBoth);
    EXPECT_FALSE(m.Curve());
    EXPECT_EQ(m.Settings().Dx, 7);
}

TEST_F(CurveTest, PolylineClicksEndAndCancel) {
    m.SetPolylineMode(true);
    // Clicks add vertices; moves and releases between them draw nothing.
    for (const CanvasPoint p : {CanvasPoint{Cx, Cy}, CanvasPoint{Cx + 50, Cy}, CanvasPoint{Cx + 50, Cy - 50}}) {
        const std::optional<Frame> frame = m.CurvePress(p.X, p.Y, false);
        ASSERT_TRUE(frame && frame->Z && frame->W);
        const std::optional<Frame> move = m.CurveMove(p.X + 7, p.Y + 3);
        ASSERT_TRUE(move);
        EXPECT_FALSE(move->Z || move->W);
        EXPECT_EQ(m.CurveRelease(p.X + 7, p.Y + 3), RedrawNone);
    }
    ASSERT_EQ(m.Curve()->Kind(), CurveKind::Polyline);
    // A double click: its press lands on the last vertex, the double click ends the curve.
    EXPECT_FALSE(m.CurvePress(Cx + 50, Cy - 50, false)->Z);
    EXPECT_EQ(m.CurveDoubleClick(Cx + 50, Cy - 50), RedrawBoth);
    ASSERT_EQ(Pieces().size(), 1u) << m.CurveRefused();
    EXPECT_EQ(Pieces()[0].Points.size(), 3u);
    const Figure drawn = m.Settings().Shape;

    // Esc drops a polyline under way, and no step is made.
    m.CurvePress(Cx, Cy + 40, false);
    m.CurvePress(Cx + 40, Cy + 40, false);
    EXPECT_EQ(m.CancelCurve(), RedrawBoth);
    EXPECT_FALSE(m.Curve());
    EXPECT_EQ(m.Settings().Shape, drawn);
    // Enter ends one; with a single vertex it is dropped.
    m.CurvePress(Cx, Cy + 40, false);
    m.EndCurve();
    EXPECT_EQ(m.Settings().Shape, drawn);
    m.CurvePress(Cx, Cy + 40, false);
    m.CurvePress(Cx + 40, Cy + 80, false);
    m.EndCurve();
    EXPECT_EQ(Pieces().size(), 2u);
    // Leaving the mode drops a polyline under way; a double click outside a polyline is
    // the mode's and does not move the point.
    m.CurvePress(Cx, Cy, false);
    m.SetPolylineMode(false);
    EXPECT_FALSE(m.Curve());
    m.SetPolylineMode(true);
    EXPECT_EQ(m.CurveDoubleClick(Cx + 9, Cy + 9), RedrawNone);
    EXPECT_EQ(m.Settings().PointX, 0);
}

// A drawing of the views while a curve is under way (a tick, a zoom) shows the curve on
// its new pictures, from the values mapped already.
TEST_F(CurveTest, ADrawingUnderWayKeepsTheCurve) {
    m.CurvePress(Cx, Cy, true);
    m.CurveMove(Cx + 40, Cy);
    m.CurveMove(Cx + 40, Cy - 40);
    const std::size_t mapped = m.Curve()->SamplesMapped();
    const std::size_t samples = m.Curve()->Samples().size();
    m.ZoomIn();
    const Frame frame = m.Draw(RedrawBoth);
    EXPECT_EQ(m.Curve()->SamplesMapped(), mapped);
    const std::vector<CanvasCall> w = CallsOf(frame.W);
    // The curve's lines come last, after the overlay's point disc.
    const auto disc = std::find_if(w.rbegin(), w.rend(), [](const CanvasCall& c) { return c.Op == CanvasOp::Ellipse; });
    ASSERT_NE(disc, w.rend());
    EXPECT_EQ(Count({disc.base(), w.end()}, CanvasOp::LineTo), samples - 1);
    // A new formula maps the curve anew.
    m.SetFormula("Z^2");
    m.Redraw();
    m.Draw(RedrawBoth);
    EXPECT_EQ(m.Curve()->SamplesMapped(), mapped + samples);
}

}  // namespace
