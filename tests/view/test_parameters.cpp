// The parameters Q and P without Qt: where a path puts a value after n ticks, which paths
// are refused, the typed fields of a value and a path, and the small plane of the dialog
// (pixels and values, hit test, drawing).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "parameterinput.h"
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

// The fields a front end hands over: the shape's own fields read as typed values, the
// other shape's fields never looked at, the first refusal named by its field.
TEST(PathFields, ReadsTheShapesFieldsAndNamesTheFirstRefusal) {
    PathFields circle;
    circle.Centre = " 0,5-i ";
    circle.Radius = "2";
    circle.From = "Z";  // not the circle's
    circle.Speed = 1;
    const PathInput c = ReadPathFields(circle);
    ASSERT_TRUE(c.Path) << c.Message;
    EXPECT_EQ(c.Path->Shape, PathShape::Circle);
    EXPECT_EQ(c.Path->Centre.Re, 0.5L);
    EXPECT_EQ(c.Path->Centre.Im, -1.0L);
    EXPECT_EQ(c.Path->Radius, 2.0L);
    EXPECT_EQ(c.Path->Speed, 1.0);

    PathFields segment;
    segment.Shape = PathShape::Segment;
    segment.From = "-1";
    segment.To = "1+I";
    segment.Radius = "I";  // not the segment's
    const PathInput s = ReadPathFields(segment);
    ASSERT_TRUE(s.Path) << s.Message;
    EXPECT_EQ(s.Path->To.Re, 1.0L);
    EXPECT_EQ(s.Path->To.Im, 1.0L);

    const struct {
        PathShape Shape;
        const char* Centre;
        const char* Radius;
        const char* From;
        const char* To;
        double Speed;
        const char* Starts;
    } refused[] = {
        {PathShape::Circle, "Z", "1", "", "", 0.25, "Mitte: "},
        {PathShape::Circle, "0", "", "", "", 0.25, "Radius: "},
        {PathShape::Circle, "0", "1+I", "", "", 0.25, "Radius: eine reelle Zahl"},
        {PathShape::Circle, "0", "-1", "", "", 0.25, "Der Radius muss"},
        {PathShape::Circle, "Z", "I", "", "", 0.25, "Mitte: "},  // the first field's refusal
        {PathShape::Segment, "", "", "1", "1,5,2", 0.25, "bis: "},
        {PathShape::Segment, "", "", "Q", "1", 0.25, "von: "},
        {PathShape::Segment, "", "", "0", "1", 0, "Die Geschwindigkeit"},
        {PathShape::Circle, "0", "1", "", "", std::numeric_limits<double>::quiet_NaN(), "Die Geschwindigkeit"},
        {PathShape::Circle, "0", "1", "", "", 10.5, "Die Geschwindigkeit"},
    };
    for (const auto& r : refused) {
        PathFields f;
        f.Shape = r.Shape;
        f.Centre = r.Centre;
        f.Radius = r.Radius;
        f.From = r.From;
        f.To = r.To;
        f.Speed = r.Speed;
        const PathInput in = ReadPathFields(f);
        EXPECT_FALSE(in.Path) << r.Starts;
        EXPECT_EQ(in.Message.rfind(r.Starts, 0), 0u) << in.Message;
    }
}

TEST(ParameterValue, ReadsAsTypedAndShowsWhatReadsBack) {
    const ParameterInput q = ReadParameterValue("Q", "0.5+i/4");
    ASSERT_TRUE(q.Value) << q.Message;
    EXPECT_EQ(q.Value->Re, 0.5L);
    EXPECT_EQ(q.Value->Im, 0.25L);
    for (const char* bad : {"", "Z", "P*2", "1,5,2", "10^400"}) {
        const ParameterInput p = ReadParameterValue("P", bad);
        EXPECT_FALSE(p.Value) << bad;
        EXPECT_EQ(p.Message.rfind("P: ", 0), 0u) << p.Message;
    }
    // The field's text reads back as the value to six digits.
    for (const ExtComplex v : {ExtComplex{0, 0}, ExtComplex{-0.25L, 0}, ExtComplex{0.5L, -1}, ExtComplex{0, 1.0L / 3},
                               ExtComplex{1e-30L, 2.5e10L}}) {
        const std::string text = ParameterValueText(v);
        const ParameterInput back = ReadParameterValue("Q", text);
        ASSERT_TRUE(back.Value) << text << ": " << back.Message;
        EXPECT_NEAR(static_cast<double>(back.Value->Re), static_cast<double>(v.Re), 1e-6 * std::fabs(static_cast<double>(v.Re))) << text;
        EXPECT_NEAR(static_cast<double>(back.Value->Im), static_cast<double>(v.Im), 1e-6 * std::fabs(static_cast<double>(v.Im))) << text;
    }
    EXPECT_EQ(ParameterValueText({0.5L, 1}), "0,5+1*I");
}

// The one notation of the fields of both front ends: six significant digits, a power of
// ten outside 1E-4 .. 1E6, ties rounded away from zero.
TEST(ParameterValue, FieldTextsOfBothFrontEnds) {
    const struct {
        ExtComplex Value;
        const char* Text;
    } cases[] = {
        {{0, 0}, "0"},
        {{-0.0L, 1}, "1*I"},
        {{0, -0.0L}, "0"},
        {{-0.25L, 0}, "-0,25"},
        {{0.5L, -1}, "0,5-1*I"},
        {{0, -2}, "-2*I"},
        {{1.0L / 3, 0}, "0,333333"},
        {{0.1 + 0.2, 0}, "0,3"},
        {{1e-4L, 0}, "0,0001"},
        {{9.99999e-5L, 0}, "9,99999*10^(-5)"},
        {{1.5e-7L, 0}, "1,5*10^(-7)"},
        {{1e6L, 0}, "1*10^6"},
        {{2.5e10L, 0}, "2,5*10^10"},
        {{-1e300L, 1e-300L}, "-1*10^300+1*10^(-300)*I"},
        {{999999.5L, 0}, "999999,5"},  // rounds to 1E6 in six digits: six decimals instead
        {{12345.25L, 0}, "12345,3"},   // an exact tie
        {{-12345.25L, 0}, "-12345,3"},
        {{123456.5L, 0}, "123457"},
    };
    for (const auto& c : cases) EXPECT_EQ(ParameterValueText(c.Value), c.Text);
}

}  // namespace
