// The parameters Q and P without Qt: where a path puts a value after n ticks, which paths
// are refused, and the small plane of the dialog (pixels and values, hit test, drawing).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "parameterpath.h"
#include "parameterplane.h"
#include "recordingcanvas.h"

namespace {

ParameterPath Circle(ExtComplex centre, long double radius, double speed) {
    ParameterPath p;
    p.Shape = PathShape::Circle;
    p.Centre = centre;
    p.Radius = radius;
    p.Speed = speed;
    return p;
}

ParameterPath Segment(ExtComplex from, ExtComplex to, double speed) {
    ParameterPath p;
    p.Shape = PathShape::Segment;
    p.From = from;
    p.To = to;
    p.Speed = speed;
    return p;
}

// At 0.5 turns a second a tick is 1/100 of a turn: 25 ticks are a quarter turn, exactly.
TEST(ParameterPath, CirclePositionsAfterTicks) {
    const ParameterPath path = Circle({1, -1}, 2, 0.5);
    const struct {
        std::int64_t Ticks;
        long double Re, Im;
    } cases[] = {
        {0, 3, -1},   {25, 1, 1},   {50, -1, -1},  {75, 1, -3},
        {100, 3, -1}, {125, 1, 1},  {1000075, 1, -3},
    };
    for (const auto& c : cases) {
        const ExtComplex v = PathValue(path, c.Ticks);
        EXPECT_EQ(v.Re, c.Re) << c.Ticks;
        EXPECT_EQ(v.Im, c.Im) << c.Ticks;
    }
    // An eighth of a turn lies on the diagonal.
    const ExtComplex eighth = PathValue(Circle({0, 0}, 1, 0.5), 50 / 4);  // 12 ticks: 0.12 turns
    EXPECT_NEAR(eighth.Re, std::cos(2 * M_PI * 0.12), 1e-15);
    EXPECT_NEAR(eighth.Im, std::sin(2 * M_PI * 0.12), 1e-15);
}

// One pass a second: 50 ticks from one end to the other, then back.
TEST(ParameterPath, SegmentRunsBackAndForth) {
    const ParameterPath path = Segment({-1, 2}, {3, -2}, 1);
    const struct {
        std::int64_t Ticks;
        long double Re, Im;
    } cases[] = {
        {0, -1, 2}, {25, 1, 0}, {50, 3, -2}, {75, 1, 0}, {100, -1, 2}, {150, 3, -2}, {5000050, 3, -2},
        {10, -0.2L, 1.2L},
    };
    for (const auto& c : cases) {
        const ExtComplex v = PathValue(path, c.Ticks);
        EXPECT_NEAR(v.Re, c.Re, 1e-15) << c.Ticks;
        EXPECT_NEAR(v.Im, c.Im, 1e-15) << c.Ticks;
    }
    // The ends are met exactly, whatever rounding the way there leaves.
    const ParameterPath odd = Segment({0.1L, 0.3L}, {0.7L, -0.9L}, 10);  // 5 ticks a pass
    EXPECT_EQ(PathValue(odd, 5).Re, 0.7L);
    EXPECT_EQ(PathValue(odd, 5).Im, -0.9L);
    EXPECT_EQ(PathValue(odd, 10).Re, 0.1L);
}

TEST(ParameterPath, RefusesSpeedsAndNumbersOutOfBounds) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const long double inf = std::numeric_limits<long double>::infinity();
    struct Case {
        ParameterPath Path;
        bool Refused;
    };
    const Case cases[] = {
        {Circle({0, 0}, 1, 0.01), false},  {Circle({0, 0}, 1, 10), false},
        {Circle({0, 0}, 1, 0.0099), true}, {Circle({0, 0}, 1, 10.01), true},
        {Circle({0, 0}, 1, 0), true},      {Circle({0, 0}, 1, -1), true},
        {Circle({0, 0}, 1, nan), true},    {Circle({0, 0}, 0, 1), false},
        {Circle({0, 0}, -1, 1), true},     {Circle({0, 0}, 1e301L, 1), true},
        {Circle({inf, 0}, 1, 1), true},    {Circle({1e300L, -1e300L}, 1e300L, 1), false},
        {Segment({0, 0}, {0, inf}, 1), true}, {Segment({-1e300L, 0}, {1e300L, 0}, 1), false},
        {Segment({2e300L, 0}, {0, 0}, 1), true},
    };
    for (const Case& c : cases) EXPECT_EQ(!CheckPath(c.Path).empty(), c.Refused) << c.Path.Speed << " " << c.Path.Radius;
    EXPECT_EQ(CheckPath(Circle({0, 0}, 1, 11)), "Die Geschwindigkeit muss zwischen 0,01 und 10 liegen.");

    // The widest bounded segment runs without overflow.
    const ExtComplex far = PathValue(Segment({-1e300L, 0}, {1e300L, 0}, 1), 25);
    EXPECT_EQ(far.Re, 0);
}

TEST(ParameterAnimation, StartsStopsAndRefuses) {
    ParameterAnimation a;
    EXPECT_FALSE(a.Running());
    EXPECT_FALSE(a.Start(Circle({0, 0}, 1, 20)).empty());
    EXPECT_FALSE(a.Running());
    ASSERT_TRUE(a.Start(Circle({0, 0}, 1, 0.5)).empty());
    EXPECT_EQ(a.Value().Re, 1);
    for (int i = 0; i < 25; ++i) a.Advance();
    EXPECT_EQ(a.Value().Re, 0);
    EXPECT_EQ(a.Value().Im, 1);
    a.Stop();
    a.Advance();  // stopped: stays
    EXPECT_EQ(a.Ticks(), 25);
    ASSERT_TRUE(a.Start(Segment({0, 0}, {1, 0}, 1)).empty());  // a new start begins at tick 0
    EXPECT_EQ(a.Ticks(), 0);
    EXPECT_EQ(a.Value().Re, 0);
}

// ----------------------------------------------------------------------------------
// The parameter plane

TEST(ParameterPlane, EveryPixelRoundTripsThroughItsValue) {
    for (const ParameterPlane plane : {ParameterPlane{}, ParameterPlane{140, 5}, ParameterPlane{141, 2}}) {
        for (int p = 0; p < plane.Size; ++p) {
            const ExtComplex v = plane.ValueAt(p, p);
            EXPECT_EQ(plane.PixelX(v.Re), p) << plane.Size << " " << plane.Extent;
            EXPECT_EQ(plane.PixelY(v.Im), p) << plane.Size << " " << plane.Extent;
        }
    }
    const ParameterPlane plane;
    EXPECT_EQ(plane.ValueAt(70, 70).Re, 0);
    EXPECT_FALSE(std::signbit(plane.ValueAt(70, 70).Re));
    EXPECT_EQ(plane.ValueAt(0, 0).Re, -2);
    EXPECT_EQ(plane.ValueAt(0, 0).Im, 2);
    EXPECT_EQ(plane.ValueAt(105, 87).Re, 1);  // 35 pixels a unit
    EXPECT_EQ(plane.ValueAt(105, 87).Im, -0.49L);
    // Far values stay on representable pixels.
    EXPECT_EQ(plane.PixelX(1e300L), 280);
    EXPECT_EQ(plane.PixelY(1e300L), -140);
}

TEST(ParameterPlane, HitTestCoversTheDotsSquare) {
    const ParameterPlane plane;
    const ExtComplex v{1, 1};  // pixel (105, 35)
    for (const auto& [dx, dy, hit] : {std::tuple{0, 0, true}, {4, -4, true}, {5, 0, false}, {0, -5, false}})
        EXPECT_EQ(plane.HitsDot(v, 105 + dx, 35 + dy), hit) << dx << "," << dy;
    EXPECT_TRUE(plane.Inside(0, 139));
    EXPECT_FALSE(plane.Inside(140, 0));
    EXPECT_FALSE(plane.Inside(-1, 5));
}

// The dot is a filled disc where the value lies, a ring on the edge when it lies outside;
// the path is drawn only when given.
TEST(ParameterPlane, DrawsTheDotAndThePath) {
    const ParameterPlane plane;
    const auto lastEllipse = [](const RecordingCanvas& c) {
        for (auto it = c.Calls.rbegin(); it != c.Calls.rend(); ++it)
            if (it->Op == CanvasOp::Ellipse) return *it;
        return CanvasCall{};
    };
    RecordingCanvas inside;
    DrawParameterPlane(inside, plane, "Q", {0.5L, 0}, nullptr);
    CanvasCall dot = lastEllipse(inside);
    EXPECT_EQ(dot.Args, (std::vector<int>{84, 66, 93, 75}));  // pixel (88, 70)
    EXPECT_TRUE(dot.BrushSolid);
    EXPECT_EQ(dot.BrushColor, ClRed);
    int ellipses = 0;
    for (const CanvasCall& c : inside.Calls) ellipses += c.Op == CanvasOp::Ellipse;
    EXPECT_EQ(ellipses, 1);

    RecordingCanvas outside;
    const ParameterPath path = Circle({0, 0}, 1, 1);
    DrawParameterPlane(outside, plane, "P", {10, 0}, &path);
    dot = lastEllipse(outside);
    EXPECT_EQ(dot.Args, (std::vector<int>{135, 66, 144, 75}));  // held at pixel 139
    EXPECT_FALSE(dot.BrushSolid);
    ellipses = 0;
    for (const CanvasCall& c : outside.Calls) ellipses += c.Op == CanvasOp::Ellipse;
    EXPECT_EQ(ellipses, 2);
}

}  // namespace
