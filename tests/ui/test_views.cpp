// Geometry, coordinate system, Z view and W view: exact canvas calls from the recording
// canvas, and pixels of the real image where the rasterization matters.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "fktkomplex.h"
#include "fpmath.h"
#include "imagecanvas.h"
#include "recordingcanvas.h"
#include "axes.h"
#include "figure.h"
#include "pixels.h"
#include "viewsettings.h"
#include "wview.h"
#include "zview.h"

namespace {

constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Black = 0xFF000000;
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Blue = 0xFF0000FF;
constexpr QRgb Yellow = 0xFFFFFF00;

// What the zoom buttons leave as the zoom divisor after one press (1.1 extended, stored as double).
const double ZoomAfterS46 = static_cast<double>(1.0L / 1.1L);
const double ZoomAfterS48 = static_cast<double>(1.0L * 1.1L);

using Line = std::vector<int>;  // x1, y1, x2, y2

// The lines of a recording as (from, to) pairs: each LineTo from the position before it.
std::vector<Line> LinesOf(const RecordingCanvas& canvas, Rgb pen) {
    std::vector<Line> lines;
    int x = 0, y = 0;
    for (const CanvasCall& c : canvas.Calls) {
        if (c.Op == CanvasOp::LineTo && c.PenColor == pen) lines.push_back({x, y, c.Args[0], c.Args[1]});
        if (c.Op == CanvasOp::MoveTo || c.Op == CanvasOp::LineTo) {
            x = c.Args[0];
            y = c.Args[1];
        }
    }
    return lines;
}

int IndexOfFirst(const RecordingCanvas& canvas, CanvasOp op) {
    for (size_t i = 0; i < canvas.Calls.size(); ++i) {
        if (canvas.Calls[i].Op == op) return static_cast<int>(i);
    }
    return -1;
}

ViewSettings Quiet(Figure shape) {
    ViewSettings s;
    s.Shape = shape;
    s.ShowAxes = false;
    s.ShowPoint = false;
    return s;
}

RecordingCanvas RecordZ(const ViewSettings& s) {
    RecordingCanvas canvas;
    PB12Paintwmf(canvas, s);
    return canvas;
}

using FakeEvaluator = ExtComplex (*)(const ExtComplex& z);

void DrawW(RecordingCanvas& canvas, const ViewSettings& s, FakeEvaluator evaluate) {
    PB13Paintwmf(canvas, s, [evaluate](const ExtComplex& z) { return SampleValue{evaluate(z), 0}; });
}

RecordingCanvas RecordW(const ViewSettings& s, FakeEvaluator evaluate) {
    RecordingCanvas canvas;
    DrawW(canvas, s, evaluate);
    return canvas;
}

// With the formula evaluator.
RecordingCanvas RecordW(const ViewSettings& s) {
    RecordingCanvas canvas;
    PB13Paintwmf(canvas, s);
    return canvas;
}

template <class Draw>
QImage Paint(const ViewSettings& s, Draw draw) {
    QImage image = NewViewImage(s.Width, s.Height);
    {
        ImageCanvas canvas(image);
        draw(canvas);
    }
    return image;
}

// --- fake evaluators -------------------------------------------------------------------

int Evaluations = 0;

ExtComplex Identity(const ExtComplex& z) {
    ++Evaluations;
    return z;
}

// The evaluator's out-of-range mark (real part 1E30) where |Re z| < 0.1, else z; its
// imaginary part is NaN to show that the real part alone rejects the sample.
ExtComplex GapNearImaginaryAxis(const ExtComplex& z) {
    if (std::fabs(z.Re) < 0.1L) return {1E30L, std::nanl("")};
    return z;
}

ExtComplex HugeReal(const ExtComplex&) { return {1e308L, 0}; }
ExtComplex HugeImaginary(const ExtComplex&) { return {1E30L, 1e308L}; }
ExtComplex NanReal(const ExtComplex&) { return {std::nanl(""), 0}; }
ExtComplex OutOfRangeMark(const ExtComplex&) { return {1E30L, std::nanl("")}; }
ExtComplex Half(const ExtComplex&) { return {0.5L, 0}; }
ExtComplex Ten(const ExtComplex&) { return {10, 0}; }

// --- geometry ----------------------------------------------------------------------------

struct GeometryCase {
    const char* Name;
    int Width, Height;
    ViewGeometry Expected;
};

class Geometry : public testing::TestWithParam<GeometryCase> {};

TEST_P(Geometry, CentreAndTenthPixelsFromTheLeftView) {
    const GeometryCase c = GetParam();
    const ViewGeometry g = GeometryOf(c.Width, c.Height);
    EXPECT_EQ(g.CenterX, c.Expected.CenterX);
    EXPECT_EQ(g.CenterY, c.Expected.CenterY);
    EXPECT_EQ(g.TenthPixels, c.Expected.TenthPixels);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, Geometry,
    testing::Values(GeometryCase{"Window", 502, 622, {251, 311, 21}},
                    GeometryCase{"OddSize", 503, 623, {251, 311, 21}},
                    GeometryCase{"Wide", 2000, 1000, {1000, 500, 46}},
                    GeometryCase{"Smallest", 100, 100, {50, 50, 1}},
                    // Too small for the figures: still at least one pixel per tenth.
                    GeometryCase{"TooSmall", 60, 90, {30, 45, 1}},
                    GeometryCase{"Empty", 0, 0, {0, 0, 1}}),
    [](const testing::TestParamInfo<GeometryCase>& info) { return std::string(info.param.Name); });

TEST(RoundPixel, HalvesToEvenAndFarValuesHeldAtTheLimit) {
    EXPECT_EQ(RoundPixel(247.5L), 248);
    EXPECT_EQ(RoundPixel(256.5L), 256);
    EXPECT_EQ(RoundPixel(-2.5L), -2);
    EXPECT_EQ(RoundPixel(1e300L), CanvasCoordinateLimit);
    EXPECT_EQ(RoundPixel(-1e300L), -CanvasCoordinateLimit);
    EXPECT_THROW(RoundPixel(std::nanl("")), EInvalidOp);
}

// --- coordinate system ------------------------------------------------------------------

TEST(Konkoord, AxesArrowheadsTicksAndLabelsAtScaleOne) {
    RecordingCanvas canvas;
    konkoord(canvas, ViewSettings{}, 1.0);
    EXPECT_EQ(LinesOf(canvas, ClBlack),
              (std::vector<Line>{{10, 311, 492, 311},
                                 {251, 612, 251, 10},
                                 {41, 307, 41, 315},
                                 {461, 307, 461, 315},
                                 {247, 101, 255, 101},
                                 {247, 521, 255, 521}}));
    const auto polygons = canvas.Of(CanvasOp::Polygon);
    ASSERT_EQ(polygons.size(), 2U);
    EXPECT_EQ(polygons[0].Points, (std::vector<CanvasPoint>{{478, 307}, {492, 311}, {478, 315}}));
    EXPECT_EQ(polygons[1].Points, (std::vector<CanvasPoint>{{247, 24}, {251, 10}, {255, 24}}));
    for (const CanvasCall& p : polygons) {
        EXPECT_TRUE(p.BrushSolid);
        EXPECT_EQ(p.BrushColor, ClBlack);
        EXPECT_EQ(p.PenColor, ClBlack);
    }
    struct Label {
        std::string Text;
        int X, Y;
    };
    const std::vector<Label> expected{{"Im", 231, 20}, {"Re", 472, 321}, {"-1", 31, 316},
                                      {"1", 461, 316},  {"i", 239, 93},   {"-i", 231, 513}};
    const auto texts = canvas.Of(CanvasOp::TextOut);
    ASSERT_EQ(texts.size(), expected.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].Text, expected[i].Text);
        EXPECT_EQ(texts[i].Args, (std::vector<int>{expected[i].X, expected[i].Y})) << expected[i].Text;
        EXPECT_FALSE(texts[i].BrushSolid);  // no background box
    }
    // Shapes drawn afterwards are unfilled unless they set a brush.
    EXPECT_FALSE(canvas.Calls.back().BrushSolid);
    EXPECT_EQ(canvas.Calls.back().PenColor, ClBlack);
}

struct TickCase {
    const char* Name;
    double Zoom;
    int XMinus, XPlus, YPlus, YMinus;
};

class KonkoordTicks : public testing::TestWithParam<TickCase> {};

// The ticks mark +-1 and +-i at s = 10 u / zoom from the centre; far-off ticks are
// held at the canvas limit instead of failing.
TEST_P(KonkoordTicks, AtTheViewsScale) {
    const TickCase c = GetParam();
    RecordingCanvas canvas;
    konkoord(canvas, ViewSettings{}, c.Zoom);
    const auto lines = LinesOf(canvas, ClBlack);
    ASSERT_EQ(lines.size(), 6U);
    EXPECT_EQ(lines[0], (Line{10, 311, 492, 311}));  // the axes stay put
    EXPECT_EQ(lines[2], (Line{c.XMinus, 307, c.XMinus, 315}));
    EXPECT_EQ(lines[3], (Line{c.XPlus, 307, c.XPlus, 315}));
    EXPECT_EQ(lines[4], (Line{247, c.YPlus, 255, c.YPlus}));
    EXPECT_EQ(lines[5], (Line{247, c.YMinus, 255, c.YMinus}));
}

INSTANTIATE_TEST_SUITE_P(
    Zooms, KonkoordTicks,
    testing::Values(TickCase{"One", 1.0, 41, 461, 101, 521},
                    TickCase{"AfterS46", ZoomAfterS46, 20, 482, 80, 542},
                    TickCase{"AfterS48", ZoomAfterS48, 60, 442, 120, 502},
                    TickCase{"FarOut", 1e-300, -CanvasCoordinateLimit, CanvasCoordinateLimit,
                             -CanvasCoordinateLimit, CanvasCoordinateLimit}),
    [](const testing::TestParamInfo<TickCase>& info) { return std::string(info.param.Name); });

TEST(Konkoord, NothingWithoutKoordinatensystem) {
    ViewSettings s;
    s.ShowAxes = false;
    RecordingCanvas canvas;
    konkoord(canvas, s, 1.0);
    EXPECT_TRUE(canvas.Calls.empty());
}

// Either view without "Koordinatensystem": no arrowheads, labels or black lines.
TEST(Konkoord, NeitherViewShowsAxesWhenUnticked) {
    ViewSettings s;
    s.ShowAxes = false;
    for (const RecordingCanvas& canvas : {RecordZ(s), RecordW(s, Identity)}) {
        EXPECT_EQ(canvas.Count(CanvasOp::Polygon), 0);
        EXPECT_EQ(canvas.Count(CanvasOp::TextOut), 0);
        EXPECT_TRUE(LinesOf(canvas, ClBlack).empty());
        EXPECT_EQ(canvas.Count(CanvasOp::Ellipse) > 0, true);  // the point is still there
    }
}

// --- Z view --------------------------------------------------------------------------------

TEST(ZView, DefaultPictureCirclesSpokesAxesPoint) {
    const RecordingCanvas canvas = RecordZ(ViewSettings{});
    ASSERT_FALSE(canvas.Calls.empty());
    EXPECT_EQ(canvas.Calls[0].Op, CanvasOp::SetFont);
    EXPECT_EQ(canvas.Calls[0].Text, "Verdana");
    EXPECT_EQ(canvas.Calls[0].Args[0], 10);

    const auto ellipses = canvas.Of(CanvasOp::Ellipse);
    ASSERT_EQ(ellipses.size(), 11U);
    for (int j = 1; j <= 10; ++j) {
        const int r = 21 * j;
        EXPECT_EQ(ellipses[j - 1].Args, (std::vector<int>{251 - r, 311 - r, 252 + r, 312 + r}));
        EXPECT_EQ(ellipses[j - 1].PenColor, ClRed);
        EXPECT_FALSE(ellipses[j - 1].BrushSolid);
    }
    const CanvasCall& point = ellipses[10];
    EXPECT_EQ(point.Args, (std::vector<int>{247, 307, 256, 316}));
    EXPECT_EQ(point.BrushColor, ClYellow);
    EXPECT_TRUE(point.BrushSolid);
    EXPECT_EQ(point.PenColor, ClBlack);
    EXPECT_EQ(canvas.Calls.back().Op, CanvasOp::Ellipse);  // the point comes last

    const auto spokes = LinesOf(canvas, ClRed);
    ASSERT_EQ(spokes.size(), 37U);
    for (const Line& l : spokes) {
        EXPECT_EQ(l[0], 251);
        EXPECT_EQ(l[1], 311);
        EXPECT_NEAR(std::hypot(l[2] - 251, l[3] - 311), 210, 0.71);
    }
    EXPECT_EQ(spokes[0], (Line{251, 311, 41, 311}));     // -180 degrees
    EXPECT_EQ(spokes[9], (Line{251, 311, 251, 521}));    // -90
    EXPECT_EQ(spokes[18], (Line{251, 311, 461, 311}));   // 0
    EXPECT_EQ(spokes[21], (Line{251, 311, 433, 206}));   // 30: 181.87 across, 105 up
    EXPECT_EQ(spokes[27], (Line{251, 311, 251, 101}));   // 90
    EXPECT_EQ(spokes[36], spokes[0]);
    EXPECT_EQ(LinesOf(canvas, ClBlack).size(), 6U);
}

// The disc reaches every side of its box (247..255 x 307..315) and nothing beyond:
// its middle row and column are yellow inside a black outline.
TEST(ZView, PointIsAYellowDiscOverTheBox) {
    const ViewSettings s;
    const QImage image = Paint(s, [&](Canvas& c) { PB12Paintwmf(c, s); });
    for (int i = 245; i <= 257; ++i) {
        const QRgb across = image.pixel(i, 311);
        const QRgb down = image.pixel(251, i + 60);  // rows 305..317
        const bool inside = i >= 248 && i <= 254;
        const bool outline = i == 247 || i == 255;
        EXPECT_EQ(across == Yellow, inside) << i;
        EXPECT_EQ(down == Yellow, inside) << i;
        if (outline) {
            EXPECT_EQ(across, Black) << i;
            EXPECT_EQ(down, Black) << i;
        }
    }
    for (int y = 300; y <= 322; ++y) {
        for (int x = 240; x <= 262; ++x) {
            const bool inBox = x >= 247 && x <= 255 && y >= 307 && y <= 315;
            if (!inBox) {
                EXPECT_NE(image.pixel(x, y), Yellow) << x << "," << y;
            }
        }
    }
}

struct FigureShapes {
    const char* Name;
    Figure Shape;
    int Lines, Ellipses, Arcs, Rectangles;
};

class ZViewFigure : public testing::TestWithParam<FigureShapes> {};

TEST_P(ZViewFigure, DrawsItsShapesInRed) {
    const FigureShapes c = GetParam();
    const RecordingCanvas canvas = RecordZ(Quiet(c.Shape));
    EXPECT_EQ(static_cast<int>(LinesOf(canvas, ClRed).size()), c.Lines);
    EXPECT_EQ(canvas.Count(CanvasOp::LineTo), c.Lines);
    EXPECT_EQ(canvas.Count(CanvasOp::Ellipse), c.Ellipses);
    EXPECT_EQ(canvas.Count(CanvasOp::Arc), c.Arcs);
    EXPECT_EQ(canvas.Count(CanvasOp::Rectangle), c.Rectangles);
    for (const CanvasCall& call : canvas.Calls) {
        if (call.Op == CanvasOp::SetFont || call.Op == CanvasOp::SetPenColor ||
            call.Op == CanvasOp::SetBrushClear) {
            continue;
        }
        EXPECT_EQ(call.PenColor, ClRed);
        EXPECT_FALSE(call.BrushSolid);
    }
}

INSTANTIATE_TEST_SUITE_P(Figures, ZViewFigure,
                         testing::Values(FigureShapes{"Halbkreis", Figure::Halbkreis, 19, 0, 10, 0},
                                         FigureShapes{"Kreis", Figure::Kreis, 37, 10, 0, 0},
                                         FigureShapes{"Quadrat", Figure::Quadrat, 42, 0, 0, 0},
                                         FigureShapes{"Figur", Figure::Figur, 9, 0, 0, 1},
                                         FigureShapes{"Figur2", Figure::Figur2, 0, 4, 0, 1},
                                         FigureShapes{"Figur3", Figure::Figur3, 17, 0, 0, 0}),
                         [](const testing::TestParamInfo<FigureShapes>& info) {
                             return std::string(info.param.Name);
                         });

TEST(ZView, HalbkreisArcsRunFromBelowToAbove) {
    const RecordingCanvas canvas = RecordZ(Quiet(Figure::Halbkreis));
    const auto arcs = canvas.Of(CanvasOp::Arc);
    ASSERT_EQ(arcs.size(), 10U);
    EXPECT_EQ(arcs[0].Args, (std::vector<int>{230, 290, 273, 333, 251, 361, 251, 261}));
    EXPECT_EQ(arcs[9].Args, (std::vector<int>{41, 101, 462, 522, 251, 361, 251, 261}));
    const auto spokes = LinesOf(canvas, ClRed);
    EXPECT_EQ(spokes.front(), (Line{251, 311, 251, 521}));
    EXPECT_EQ(spokes.back(), (Line{251, 311, 251, 101}));
}

// Nothing red left of the imaginary axis; the half circles reach it at top and bottom.
TEST(ZView, HalbkreisPaintsNothingLeftOfTheImaginaryAxis) {
    ViewSettings s;
    s.Shape = Figure::Halbkreis;
    const QImage image = Paint(s, [&](Canvas& c) { PB12Paintwmf(c, s); });
    for (int y = 0; y < s.Height; ++y) {
        for (int x = 0; x < 251; ++x) ASSERT_NE(image.pixel(x, y), Red) << x << "," << y;
    }
    int nearRightmost = 0, nearTopsAndBottoms = 0;
    for (int y = 0; y < s.Height; ++y) {
        for (int x = 252; x <= 253; ++x) nearTopsAndBottoms += image.pixel(x, y) == Red;
        for (int x = 458; x < s.Width; ++x) nearRightmost += image.pixel(x, y) == Red;
    }
    EXPECT_GT(nearRightmost, 0);
    EXPECT_GT(nearTopsAndBottoms, 0);
}

TEST(ZView, Figur3StrokesWidenDownward) {
    const auto strokes = LinesOf(RecordZ(Quiet(Figure::Figur3)), ClRed);
    ASSERT_EQ(strokes.size(), 17U);
    EXPECT_EQ(strokes[0], (Line{241, 143, 261, 143}));    // j = 1: h = 10
    EXPECT_EQ(strokes[8], (Line{157, 311, 345, 311}));    // j = 9: h = 94
    EXPECT_EQ(strokes[16], (Line{73, 479, 429, 479}));    // j = 17: h = 178
}

TEST(ZView, FigurHouseDoorAndWindow) {
    const RecordingCanvas canvas = RecordZ(Quiet(Figure::Figur));
    EXPECT_EQ(LinesOf(canvas, ClRed),
              (std::vector<Line>{{356, 206, 146, 206},
                                 {146, 206, 146, 416},
                                 {146, 416, 356, 416},
                                 {356, 416, 356, 206},
                                 {356, 206, 251, 101},
                                 {251, 101, 146, 206},
                                 {272, 416, 272, 332},
                                 {272, 332, 335, 332},
                                 {335, 332, 335, 416}}));
    EXPECT_EQ(canvas.Of(CanvasOp::Rectangle)[0].Args, (std::vector<int>{167, 290, 231, 228}));
}

TEST(ZView, Figur2FaceBoxes) {
    const RecordingCanvas canvas = RecordZ(Quiet(Figure::Figur2));
    const auto e = canvas.Of(CanvasOp::Ellipse);
    ASSERT_EQ(e.size(), 4U);
    EXPECT_EQ(e[0].Args, (std::vector<int>{41, 101, 462, 522}));
    EXPECT_EQ(e[1].Args, (std::vector<int>{209, 269, 294, 354}));
    EXPECT_EQ(e[2].Args, (std::vector<int>{125, 185, 210, 270}));
    EXPECT_EQ(e[3].Args, (std::vector<int>{293, 185, 378, 270}));
    EXPECT_EQ(canvas.Of(CanvasOp::Rectangle)[0].Args, (std::vector<int>{167, 395, 336, 438}));
}

TEST(ZView, RaysAboutTheDraggedPointUnderAxesAndPoint) {
    ViewSettings s;
    s.ShowRays = true;
    s.PointX = 10;
    s.PointY = -20;
    const RecordingCanvas canvas = RecordZ(s);
    const auto rays = LinesOf(canvas, ClFuchsia);
    ASSERT_EQ(rays.size(), 25U);
    for (const Line& r : rays) {
        EXPECT_EQ(r[0], 261);
        EXPECT_EQ(r[1], 291);
        EXPECT_NEAR(std::hypot(r[2] - 261, r[3] - 291), 126, 0.71);
    }
    EXPECT_EQ(rays[12], (Line{261, 291, 387, 291}));  // 0 degrees
    EXPECT_EQ(rays[0], rays[24]);
    // After the figure, before the coordinate system; the disc follows the point.
    int lastRay = 0;
    for (size_t i = 0; i < canvas.Calls.size(); ++i) {
        if (canvas.Calls[i].PenColor == ClFuchsia) lastRay = static_cast<int>(i);
    }
    EXPECT_LT(lastRay, IndexOfFirst(canvas, CanvasOp::Polygon));
    EXPECT_EQ(canvas.Calls.back().Args, (std::vector<int>{257, 287, 266, 296}));
}

// --- W view ---------------------------------------------------------------------------------

struct SampleCountCase {
    const char* Name;
    Figure Shape;
    int Dx;
    int Samples;
};

class WViewSamples : public testing::TestWithParam<SampleCountCase> {};

// One evaluation per sample; with the identity every sample is in range, so each gives
// a move or a line. Circles take floor((2 phi + step) / step) + 1 samples, straight runs
// their steps up to the end plus the end itself.
TEST_P(WViewSamples, OneEvaluationPerSample) {
    const SampleCountCase c = GetParam();
    ViewSettings s = Quiet(c.Shape);
    s.Dx = c.Dx;
    Evaluations = 0;
    const RecordingCanvas canvas = RecordW(s, Identity);
    EXPECT_EQ(Evaluations, c.Samples);
    EXPECT_EQ(canvas.Count(CanvasOp::MoveTo) + canvas.Count(CanvasOp::LineTo), c.Samples);
}

INSTANTIATE_TEST_SUITE_P(
    Figures, WViewSamples,
    testing::Values(SampleCountCase{"Kreis1", Figure::Kreis, 1, 17242},  // 10 x 1258 + 37 x 126
                    SampleCountCase{"Kreis5", Figure::Kreis, 5, 3492},    // 10 x 253 + 37 x 26
                    SampleCountCase{"Kreis25", Figure::Kreis, 25, 779},   // 10 x 52 + 37 x 7
                    SampleCountCase{"Halbkreis1", Figure::Halbkreis, 1, 8694},
                    SampleCountCase{"Halbkreis5", Figure::Halbkreis, 5, 1764},
                    SampleCountCase{"Halbkreis25", Figure::Halbkreis, 25, 403},
                    SampleCountCase{"Quadrat1", Figure::Quadrat, 1, 10542},
                    SampleCountCase{"Quadrat5", Figure::Quadrat, 5, 2142},
                    SampleCountCase{"Quadrat25", Figure::Quadrat, 25, 504},
                    SampleCountCase{"Figur1", Figure::Figur, 1, 929},
                    SampleCountCase{"Figur5", Figure::Figur, 5, 205},
                    SampleCountCase{"Figur25", Figure::Figur, 25, 57},
                    SampleCountCase{"Figur2_1", Figure::Figur2, 1, 5286},
                    SampleCountCase{"Figur2_5", Figure::Figur2, 5, 1068},
                    SampleCountCase{"Figur2_25", Figure::Figur2, 25, 224},
                    SampleCountCase{"Figur3_1", Figure::Figur3, 1, 1934},
                    SampleCountCase{"Figur3_5", Figure::Figur3, 5, 410},
                    SampleCountCase{"Figur3_25", Figure::Figur3, 25, 106}),
    [](const testing::TestParamInfo<SampleCountCase>& info) { return std::string(info.param.Name); });

// 25 rays of 16 or 17 samples each at dx 5, and one evaluation for the point.
TEST(WView, RaysAndPointAddTheirEvaluations) {
    ViewSettings s = Quiet(Figure::Figur);
    s.ShowRays = true;
    Evaluations = 0;
    RecordW(s, Identity);
    EXPECT_EQ(Evaluations, 205 + 425);
    s.ShowPoint = true;
    Evaluations = 0;
    RecordW(s, Identity);
    EXPECT_EQ(Evaluations, 205 + 425 + 1);
}

TEST(WView, PensBlueForFigureLimeForRaysBlackAfter) {
    ViewSettings s;
    s.Shape = Figure::Figur3;
    s.ShowRays = true;
    const RecordingCanvas canvas = RecordW(s, Identity);
    EXPECT_EQ(canvas.Calls[0].Op, CanvasOp::SetFont);
    const auto blue = LinesOf(canvas, ClBlue);
    const auto lime = LinesOf(canvas, ClLime);
    EXPECT_EQ(blue.size(), 410U - 17U);  // every sample but the first of a stroke is a line
    EXPECT_EQ(lime.size(), 425U - 25U);
    EXPECT_EQ(lime.front()[0], 251);  // rays start at the point's image
    EXPECT_EQ(lime.front()[1], 311);
    EXPECT_EQ(canvas.Calls.back().Args, (std::vector<int>{247, 307, 256, 316}));
}

// The identity at scale 1 puts the samples where the Z view draws the figure.
TEST(WView, IdentityLandsOnTheZFigure) {
    ViewSettings s = Quiet(Figure::Quadrat);
    for (const Line& l : LinesOf(RecordW(s, Identity), ClBlue)) {
        const bool vertical = l[0] == l[2];
        const int across = vertical ? l[0] : l[1];
        EXPECT_EQ((across - (vertical ? 41 : 101)) % 21, 0) << across;
        EXPECT_TRUE(vertical || l[1] == l[3]);
    }
    s.Shape = Figure::Figur3;
    const auto strokes = RecordW(s, Identity);
    const auto moves = strokes.Of(CanvasOp::MoveTo);
    EXPECT_EQ(moves[0].Args, (std::vector<int>{240, 143}));  // -0.05: 240.5 rounds to even
    EXPECT_EQ(moves[16].Args, (std::vector<int>{72, 479}));  // -0.85: 72.5 rounds to even
}

TEST(WView, ZoomScalesAboutTheCentre) {
    ViewSettings s = Quiet(Figure::Quadrat);
    s.Zoom = ZoomAfterS46;
    const auto moves = RecordW(s, Identity).Of(CanvasOp::MoveTo);
    EXPECT_EQ(moves[0].Args, (std::vector<int>{20, 542}));  // -1 - i at 231 pixels per unit
}

TEST(WView, PointImageDiscRoundedAfterTheAddition) {
    ViewSettings s = Quiet(Figure::Figur3);
    s.ShowPoint = true;
    s.PointX = 21;
    s.PointY = -42;  // p = 0.1 + 0.2i
    EXPECT_EQ(RecordW(s, Identity).Calls.back().Args, (std::vector<int>{268, 265, 277, 274}));
    // x = 251.5: x - 4 = 247.5 and x + 5 = 256.5 both round to even.
    s.Zoom = 210;
    const CanvasCall disc = RecordW(s, Half).Calls.back();
    EXPECT_EQ(disc.Op, CanvasOp::Ellipse);
    EXPECT_EQ(disc.Args, (std::vector<int>{248, 307, 256, 316}));
    EXPECT_EQ(disc.BrushColor, ClYellow);
}

TEST(WView, PointImageOutOfRangeIsNotDrawn) {
    ViewSettings s = Quiet(Figure::Figur3);
    s.ShowPoint = true;
    EXPECT_EQ(RecordW(s, Ten).Count(CanvasOp::Ellipse), 0);  // x = 2351
}

// A sample out of range breaks the line: no line crosses the gap, and drawing resumes
// with a move on the other side.
TEST(WView, SamplesOutOfRangeBreakTheLine) {
    const RecordingCanvas canvas = RecordW(Quiet(Figure::Figur3), GapNearImaginaryAxis);
    for (const Line& l : LinesOf(canvas, ClBlue)) {
        EXPECT_EQ(l[0] < 251, l[2] < 251) << l[0] << " to " << l[2];
    }
    int leftStarts = 0, rightStarts = 0;
    for (const CanvasCall& m : canvas.Of(CanvasOp::MoveTo)) {
        (m.Args[0] < 251 ? leftStarts : rightStarts) += 1;
    }
    EXPECT_EQ(leftStarts, 16);  // every stroke but the shortest reaches |Re z| >= 0.1
    EXPECT_EQ(rightStarts, 16);
}

TEST(WView, EvaluatorsOutOfRangeMarkDrawsNothing) {
    ViewSettings s;
    s.ShowAxes = false;
    const RecordingCanvas canvas = RecordW(s, OutOfRangeMark);
    EXPECT_EQ(canvas.Count(CanvasOp::MoveTo) + canvas.Count(CanvasOp::LineTo), 0);
    EXPECT_EQ(canvas.Count(CanvasOp::Ellipse), 0);
}

struct FailureCase {
    const char* Name;
    FakeEvaluator Evaluate;
    enum { Overflow, Invalid } Kind;
};

class WViewFailure : public testing::TestWithParam<FailureCase> {};

// A failure while a sample is mapped ends the drawing at once and reaches the caller.
TEST_P(WViewFailure, PropagatesFromPlotSample) {
    const FailureCase c = GetParam();
    RecordingCanvas canvas;
    if (c.Kind == FailureCase::Overflow) {
        EXPECT_THROW(DrawW(canvas, ViewSettings{}, c.Evaluate), EOverflow);
    } else {
        EXPECT_THROW(DrawW(canvas, ViewSettings{}, c.Evaluate), EInvalidOp);
    }
    EXPECT_EQ(canvas.Count(CanvasOp::MoveTo) + canvas.Count(CanvasOp::LineTo), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, WViewFailure,
    testing::Values(FailureCase{"RealPartTimes210LeavesDouble", HugeReal, FailureCase::Overflow},
                    FailureCase{"ImaginaryPartTimes210LeavesDouble", HugeImaginary, FailureCase::Overflow},
                    FailureCase{"NanComparedWithTheLimit", NanReal, FailureCase::Invalid}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.Name); });

// --- W view with the formula evaluator ----------------------------------------------------

// Every blue pixel of `blue` lies within one pixel of a red pixel of `red`.
bool BlueNearRed(const QImage& blue, const QImage& red, int& misses) {
    misses = 0;
    for (int y = 1; y + 1 < blue.height(); ++y) {
        for (int x = 1; x + 1 < blue.width(); ++x) {
            if (blue.pixel(x, y) != Blue) continue;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy) {
                for (int dx = -1; dx <= 1 && !near; ++dx) near = red.pixel(x + dx, y + dy) == Red;
            }
            misses += !near;
        }
    }
    return misses == 0;
}

class WViewFormulaZ : public testing::TestWithParam<Figure> {};

// "Z" repeats the Z view's figure at the same place and size, in blue.
TEST_P(WViewFormulaZ, ReproducesTheZFigure) {
    ViewSettings s = Quiet(GetParam());
    s.Formula = "Z";
    const QImage z = Paint(s, [&](Canvas& c) { PB12Paintwmf(c, s); });
    const QImage w = Paint(s, [&](Canvas& c) { PB13Paintwmf(c, s); });
    QImage zAsBlue = z;
    QImage wAsRed = w;
    for (int y = 0; y < z.height(); ++y) {
        for (int x = 0; x < z.width(); ++x) {
            zAsBlue.setPixel(x, y, z.pixel(x, y) == Red ? Blue : White);
            wAsRed.setPixel(x, y, w.pixel(x, y) == Blue ? Red : White);
        }
    }
    int misses = 0;
    EXPECT_TRUE(BlueNearRed(w, z, misses)) << misses << " blue pixels off the figure";
    EXPECT_TRUE(BlueNearRed(zAsBlue, wAsRed, misses)) << misses << " red pixels not covered";
}

INSTANTIATE_TEST_SUITE_P(Figures, WViewFormulaZ,
                         testing::Values(Figure::Kreis, Figure::Quadrat, Figure::Figur, Figure::Figur2));

// 1/Z on "Kreis": the inner circles map beyond 1000 pixels in part, and only the
// stretches in range are drawn, each as a piece of its own.
TEST(WViewFormula, ReciprocalBreaksTheLargeCircles) {
    ViewSettings s = Quiet(Figure::Kreis);
    s.Formula = "1/Z";
    const RecordingCanvas canvas = RecordW(s);
    for (const CanvasCall& c : canvas.Calls) {
        if (c.Op != CanvasOp::MoveTo && c.Op != CanvasOp::LineTo) continue;
        EXPECT_LT(std::abs(c.Args[0]), 1000);
        EXPECT_LT(std::abs(c.Args[1]), 1000);
    }
    // 10 circles and 37 spokes; the circle of radius 0.2 (1,050 pixels) and every spoke
    // (through the pole at 0) leave the range, the circle of radius 0.1 never enters it.
    const auto moves = canvas.Of(CanvasOp::MoveTo);
    int onRadius5 = 0;
    for (const CanvasCall& m : moves) {
        onRadius5 += std::abs(std::hypot(m.Args[0] - 251, m.Args[1] - 311) - 1050) < 2;
    }
    EXPECT_GE(onRadius5, 2);
    EXPECT_EQ(canvas.Count(CanvasOp::LineTo) + static_cast<int>(moves.size()) < 3492, true);
}

TEST(WViewFormula, DefaultSinPictureHasPointAtTheCentre) {
    const ViewSettings s;
    const QImage image = Paint(s, [&](Canvas& c) { PB13Paintwmf(c, s); });
    EXPECT_EQ(image.pixel(251, 311), Yellow);  // sin 0 = 0
    int blue = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) blue += image.pixel(x, y) == Blue;
    }
    EXPECT_GT(blue, 1000);
    EXPECT_EQ(image.pixel(41, 307), Black);  // tick at -1
}

// At a device pixel ratio the point's disc keeps its logical size: its yellow (the disc
// less its 1-pixel outline) spans 7 pixels across and down at ratio 1, 16 at ratio 2.
TEST(ZView, PointsDiscAtAPixelRatio) {
    struct Case {
        double Ratio;
        int Across;  // yellow pixels across and down the middle
    };
    for (const Case c : {Case{1.0, 7}, Case{1.5, 12}, Case{2.0, 16}}) {
        ViewSettings s;
        s.Width = static_cast<int>(std::lround(502 * c.Ratio));
        s.Height = static_cast<int>(std::lround(622 * c.Ratio));
        s.PixelRatio = c.Ratio;
        s.ShowAxes = false;
        QImage image = NewViewImage(s.Width, s.Height);
        {
            ImageCanvas canvas(image, 1, c.Ratio);
            PB12Paintwmf(canvas, s);
        }
        int widest = 0, rows = 0, area = 0;
        for (int y = 0; y < image.height(); ++y) {
            int row = 0;
            for (int x = 0; x < image.width(); ++x) row += image.pixel(x, y) == Yellow;
            widest = std::max(widest, row);
            rows += row > 0;
            area += row;
        }
        EXPECT_EQ(widest, c.Across) << "ratio " << c.Ratio;
        EXPECT_EQ(rows, c.Across) << "ratio " << c.Ratio;
        // A round disc: about pi / 4 of its square.
        EXPECT_NEAR(area, 0.785 * c.Across * c.Across, 0.12 * c.Across * c.Across) << "ratio " << c.Ratio;
    }
}

}  // namespace
