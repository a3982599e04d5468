// Decorations at a device pixel ratio: the point's disc and edge marker, the axes' margins,
// arrowheads, ticks and label offsets keep their logical size in a picture drawn at device
// pixels, as its text does; the figures follow the plane's unit, which scales alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "axes.h"
#include "pixels.h"
#include "recordingcanvas.h"
#include "viewsettings.h"
#include "wview.h"
#include "windowfit.h"
#include "zview.h"

namespace {

struct RatioCase {
    double Ratio;
    int Disc;        // the point's disc, picture pixels across
    int TickHalf;    // konkoord's ticks, picture pixels each side of the axis
    int Arrow;       // arrowhead, tip to base corner
    int TenthPixels; // the plane's unit / 10
};

// Ratio 1 is today's picture; 1.5 rounds each logical size on its own.
const RatioCase Cases[] = {
    {1.0, 9, 4, 14, 21},
    {1.5, 14, 6, 21, 31},
    {2.0, 18, 8, 28, 42},
};

// Today's 502 x 622 view at the given ratio.
ViewSettings At(double ratio) {
    ViewSettings s;
    s.Width = windowfit::DevicePixels(502, ratio);
    s.Height = windowfit::DevicePixels(622, ratio);
    s.PixelRatio = ratio;
    return s;
}

std::string Name(const RatioCase& c) { return "ratio " + std::to_string(c.Ratio); }

struct Box {
    double Left, Top, Right, Bottom;
    bool Intersects(const Box& o) const {
        return Left < o.Right && o.Left < Right && Top < o.Bottom && o.Top < Bottom;
    }
};

// A generous box for a label of the views' font: 10 logical pixels per character
// (Verdana 10 points has none wider than 9 among digits, signs and "Rei"), 16 high.
Box TextBox(const CanvasCall& text, double ratio) {
    const double w = 10 * ratio * static_cast<double>(text.Text.size());
    return {static_cast<double>(text.Args[0]), static_cast<double>(text.Args[1]), text.Args[0] + w,
            text.Args[1] + 16 * ratio};
}

// Longest distance from the tip (the vertex shared with the axis's end) to a base corner.
double ArrowLength(const CanvasCall& polygon) {
    const CanvasPoint tip = polygon.Points[1];
    double longest = 0;
    for (const CanvasPoint& p : polygon.Points)
        longest = std::max(longest, std::hypot(double(p.X - tip.X), double(p.Y - tip.Y)));
    return longest;
}

TEST(PixelRatio, DecorationPixelsIsTheIdentityAtRatioOne) {
    for (int logical : {-40, -1, 0, 1, 4, 9, 14, 1000}) EXPECT_EQ(DecorationPixels(logical, 1.0), logical);
    EXPECT_EQ(DecorationPixels(9, 2.0), 18);
    EXPECT_EQ(DecorationPixels(9, 1.5), 14);  // 13.5 away from zero
    EXPECT_EQ(DecorationPixels(-20, 1.5), -30);
}

// The geometry keeps its logical margin, so that the unit is the logical one's times the ratio.
TEST(PixelRatio, TheUnitScalesWithTheRatio) {
    for (const RatioCase& c : Cases) {
        const ViewSettings s = At(c.Ratio);
        EXPECT_EQ(s.ZMapping().Geometry.TenthPixels, c.TenthPixels) << Name(c);
        EXPECT_EQ(s.WMapping().Geometry.TenthPixels, c.TenthPixels) << Name(c);
    }
    // Without a ratio the geometry is today's.
    EXPECT_EQ(GeometryOf(1004, 1244).TenthPixels, 46);
}

// The point's disc in both views: DecorationPixels(9) across, about the point's pixel.
TEST(PixelRatio, ThePointsDiscKeepsItsLogicalSize) {
    for (const RatioCase& c : Cases) {
        ViewSettings s = At(c.Ratio);
        s.Formula = "Z";
        s.PointX = 30;
        s.PointY = -20;
        RecordingCanvas z;
        PB12Paintwmf(z, s);
        RecordingCanvas w;
        PB13Paintwmf(w, s);
        for (const RecordingCanvas* view : {&z, &w}) {
            std::vector<CanvasCall> discs;  // the yellow ellipses (the circle figures draw some)
            for (const CanvasCall& e : view->Of(CanvasOp::Ellipse))
                if (e.BrushSolid && e.BrushColor == ClYellow) discs.push_back(e);
            ASSERT_EQ(discs.size(), 1U) << Name(c);
            const std::vector<int>& a = discs[0].Args;
            EXPECT_EQ(a[2] - a[0], c.Disc) << Name(c);
            EXPECT_EQ(a[3] - a[1], c.Disc) << Name(c);
            // The point's pixel lies in the disc's middle (the lower middle of an even one).
            const int x = s.ZMapping().Geometry.CenterX + s.PointX;
            const int y = s.ZMapping().Geometry.CenterY + s.PointY;
            EXPECT_EQ(a[0], x - (c.Disc - 1) / 2) << Name(c);
            EXPECT_EQ(a[1], y - (c.Disc - 1) / 2) << Name(c);
        }
    }
}

// konkoord at a ratio: ticks and arrowheads scaled, labels at scaled offsets, none of
// them overlapping ("1" and "Re" nearly touch at ratio 1).
TEST(PixelRatio, KonkoordScalesTicksArrowsAndLabelOffsets) {
    for (const RatioCase& c : Cases) {
        const ViewSettings s = At(c.Ratio);
        RecordingCanvas canvas;
        konkoord(canvas, s, 1.0);
        const auto polygons = canvas.Of(CanvasOp::Polygon);
        ASSERT_EQ(polygons.size(), 2U) << Name(c);
        for (const CanvasCall& p : polygons) EXPECT_NEAR(ArrowLength(p), c.Arrow, 1.0) << Name(c);
        // The axes end DecorationPixels(10) from the edges.
        const auto moves = canvas.Of(CanvasOp::MoveTo);
        ASSERT_EQ(moves.size(), 6U) << Name(c);
        EXPECT_EQ(moves[0].Args[0], windowfit::DevicePixels(10, c.Ratio)) << Name(c);
        // The four ticks: the lines after the two axes.
        const auto ends = canvas.Of(CanvasOp::LineTo);
        for (std::size_t i = 2; i < 6; ++i) {
            const int length = std::abs(ends[i].Args[0] - moves[i].Args[0]) + std::abs(ends[i].Args[1] - moves[i].Args[1]);
            EXPECT_EQ(length, 2 * c.TickHalf) << Name(c) << " tick " << i;
        }
        const auto texts = canvas.Of(CanvasOp::TextOut);
        ASSERT_EQ(texts.size(), 6U);
        for (std::size_t i = 0; i < texts.size(); ++i)
            for (std::size_t j = i + 1; j < texts.size(); ++j)
                EXPECT_FALSE(TextBox(texts[i], c.Ratio).Intersects(TextBox(texts[j], c.Ratio)))
                    << Name(c) << ": \"" << texts[i].Text << "\" and \"" << texts[j].Text << "\"";
        // "1" at its tick, "Re" left of the axis's end by 30 logical pixels.
        const auto re = std::find_if(texts.begin(), texts.end(), [](const CanvasCall& t) { return t.Text == "Re"; });
        ASSERT_NE(re, texts.end());
        EXPECT_EQ(re->Args[0], s.Width / 2 * 2 - windowfit::DevicePixels(30, c.Ratio)) << Name(c);
    }
}

// The readable axes of a zoomed and panned W view: at ratio 2 the same ticks with the
// same labels as at ratio 1, at twice the pixels, the tick marks twice as long.
TEST(PixelRatio, ReadableAxesAtRatioTwoAreRatioOnesDoubled) {
    auto draw = [](double ratio) {
        ViewSettings s = At(ratio);
        PlaneMapping m = s.WMapping();
        m.Zoom = 0.37;
        m.OffsetX = -60 * ratio;
        m.OffsetY = 45 * ratio;
        RecordingCanvas canvas;
        DrawReadableAxes(canvas, s, m);
        return canvas;
    };
    const RecordingCanvas one = draw(1.0);
    const RecordingCanvas two = draw(2.0);
    const auto t1 = one.Of(CanvasOp::TextOut);
    const auto t2 = two.Of(CanvasOp::TextOut);
    ASSERT_GT(t1.size(), 6U);
    ASSERT_EQ(t1.size(), t2.size());
    for (std::size_t i = 0; i < t1.size(); ++i) {
        EXPECT_EQ(t1[i].Text, t2[i].Text);
        EXPECT_NEAR(t2[i].Args[0], 2 * t1[i].Args[0], 3) << t1[i].Text;
        EXPECT_NEAR(t2[i].Args[1], 2 * t1[i].Args[1], 3) << t1[i].Text;
    }
    const auto m1 = one.Of(CanvasOp::MoveTo), m2 = two.Of(CanvasOp::MoveTo);
    const auto l1 = one.Of(CanvasOp::LineTo), l2 = two.Of(CanvasOp::LineTo);
    ASSERT_EQ(m1.size(), m2.size());
    for (std::size_t i = 2; i < m1.size(); ++i) {  // the ticks, after the two axes
        const int a = std::abs(l1[i].Args[0] - m1[i].Args[0]) + std::abs(l1[i].Args[1] - m1[i].Args[1]);
        const int b = std::abs(l2[i].Args[0] - m2[i].Args[0]) + std::abs(l2[i].Args[1] - m2[i].Args[1]);
        EXPECT_EQ(a, 8);
        EXPECT_EQ(b, 16);
    }
    for (const CanvasCall& p : two.Of(CanvasOp::Polygon)) EXPECT_NEAR(ArrowLength(p), 28, 1.0);
}

// The marker at the edge for a point far outside: tip inset and size scaled.
TEST(PixelRatio, TheEdgeMarkerKeepsItsLogicalSize) {
    for (const RatioCase& c : Cases) {
        ViewSettings s = At(c.Ratio);
        s.PointX = windowfit::DevicePixels(2000, c.Ratio);
        s.PointY = 0;
        RecordingCanvas canvas;
        DrawPointMarker(canvas, s);
        const auto polygons = canvas.Of(CanvasOp::Polygon);
        ASSERT_EQ(polygons.size(), 1U) << Name(c);
        const std::vector<CanvasPoint>& p = polygons[0].Points;
        EXPECT_EQ(p[1].X, s.Width - 1 - windowfit::DevicePixels(3, c.Ratio)) << Name(c);
        EXPECT_EQ(p[1].X - p[0].X, windowfit::DevicePixels(14, c.Ratio)) << Name(c);
        EXPECT_EQ(std::abs(p[2].Y - p[0].Y), 2 * windowfit::DevicePixels(7, c.Ratio)) << Name(c);
    }
    // While a scaled disc still shows at the edge, no marker.
    ViewSettings s = At(2.0);
    s.PointX = s.Width / 2 + 7;  // the centre 8 pixels right of the last column, the disc's 8 back
    RecordingCanvas canvas;
    DrawPointMarker(canvas, s);
    EXPECT_EQ(canvas.Count(CanvasOp::Polygon), 0);
}

}  // namespace
