// The phase colouring: the colour rule, the windings of the hue around zeros and poles,
// the progressive levels, failing samples and the background on a canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "compiledformula.h"
#include "formulamapper.h"
#include "fpmath.h"
#include "parallelmapper.h"
#include "phasecolour.h"
#include "phaseimage.h"
#include "recordingcanvas.h"

namespace {

constexpr double Pi = std::numbers::pi;

// The HSV hue of a colour, radians in [0, 2 pi).
double HueOf(Rgb c) {
    const double r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    const double hi = std::max({r, g, b}), lo = std::min({r, g, b});
    if (hi == lo) return 0;
    double h;  // sixths of a turn
    if (hi == r) {
        h = (g - b) / (hi - lo);
    } else if (hi == g) {
        h = 2 + (b - r) / (hi - lo);
    } else {
        h = 4 + (r - g) / (hi - lo);
    }
    h *= Pi / 3;
    return h < 0 ? h + 2 * Pi : h;
}

double BrightnessOf(Rgb c) { return std::max({(c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF}) / 255.0; }

// The difference of two hues, wrapped to (-pi, pi].
double HueStep(double from, double to) {
    double d = std::fmod(to - from, 2 * Pi);
    if (d > Pi) d -= 2 * Pi;
    if (d <= -Pi) d += 2 * Pi;
    return d;
}

ExtComplex Polar(long double modulus, double argument) {
    return {modulus * std::cos(argument), modulus * std::sin(argument)};
}

ViewSettings Settings(int width, int height, std::string formula) {
    ViewSettings s;
    s.Width = width;
    s.Height = height;
    s.Formula = std::move(formula);
    return s;
}

std::unique_ptr<PhaseImage> CompleteZ(const ViewSettings& s) {
    auto image = PhaseImage::ForZ(s, MakeFormulaMapper(s.Formula, nullptr));
    image->Complete();
    return image;
}

// --- the colour rule -----------------------------------------------------------------

TEST(PhaseColour, HuesOfTheSixMainArgumentsCounterclockwise) {
    struct Case { double Argument; Rgb Dominant; };  // the channels that lead at that argument
    const Case cases[] = {{0, ClRed}, {Pi / 3, ClYellow}, {2 * Pi / 3, ClLime},
                          {Pi, 0x00FFFF}, {4 * Pi / 3, ClBlue}, {5 * Pi / 3, ClFuchsia}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Argument);
        const Rgb colour = PhaseColour(Polar(1.5L, c.Argument));
        EXPECT_LT(std::fabs(HueStep(c.Argument, HueOf(colour))), Pi / 180);
        for (int shift : {16, 8, 0}) {
            const Rgb channel = (colour >> shift) & 0xFF;
            if ((c.Dominant >> shift) & 0xFF) {
                EXPECT_GE(channel + 2, BrightnessOf(colour) * 255) << shift;
            } else {
                EXPECT_LT(channel, BrightnessOf(colour) * 255 * 0.3) << shift;
            }
        }
    }
}

// Continuous and counterclockwise: every degree of argument moves the hue a little
// forward, and a turn of argument is a turn of hue.
TEST(PhaseColour, HueTurnsOnceWithTheArgumentWithoutJumps) {
    double total = 0;
    double last = HueOf(PhaseColour(Polar(1.5L, 0)));
    for (int degree = 1; degree <= 360; ++degree) {
        const double hue = HueOf(PhaseColour(Polar(1.5L, degree * Pi / 180)));
        const double step = HueStep(last, hue);
        EXPECT_GE(step, 0) << degree;
        EXPECT_LT(step, 4 * Pi / 180) << degree;
        total += step;
        last = hue;
    }
    EXPECT_NEAR(total, 2 * Pi, 1e-9);
}

// Darkest just above 2^k, brightest just below, rising in between; far beyond the range
// of double too.
TEST(PhaseColour, BrightnessStepsAtEveryPowerOfTwo) {
    for (int k : {-1000, -20, -1, 0, 1, 10, 60, 2000}) {
        SCOPED_TRACE(k);
        const long double power = std::ldexp(1.0L, k);
        // At argument 0 the wheel's red channel is full.
        const double below = BrightnessOf(PhaseColour(Polar(power * (1 - 1e-9L), 0)));
        const double above = BrightnessOf(PhaseColour(Polar(power * (1 + 1e-9L), 0)));
        const double middle = BrightnessOf(PhaseColour(Polar(power * 1.5L, 0)));
        EXPECT_NEAR(below, PhaseBrightest, 0.01);
        EXPECT_NEAR(above, PhaseDarkest, 0.01);
        EXPECT_GT(middle, above + 0.1);
        EXPECT_LT(middle, below - 0.1);
        // The hue does not depend on the modulus.
        EXPECT_NEAR(HueOf(PhaseColour(Polar(power * 1.5L, 0.3))), HueOf(PhaseColour(Polar(1.5L, 0.3))), 0.02);
    }
}

TEST(PhaseColour, FaultsAndValuesWithoutAnArgument) {
    const ExtComplex w{0.5L, -2.0L};
    EXPECT_EQ(PhaseColour(SampleValue{w, FormulaGuard, FaultCause::None}), PhaseGrey);
    EXPECT_EQ(PhaseColour(SampleValue{w, FormulaOutOfRange, FaultCause::None}), PhaseGrey);
    EXPECT_EQ(PhaseColour(SampleValue{w, FormulaOk, FaultCause::None}), PhaseColour(w));
    EXPECT_NE(PhaseColour(w), PhaseGrey);
    EXPECT_EQ(PhaseColour(ExtComplex{std::nanl(""), 1}), PhaseGrey);
    EXPECT_EQ(PhaseColour(ExtComplex{0, 0}), ClBlack);
    EXPECT_EQ(PhaseColour(ExtComplex{HUGE_VALL, 1}), ClWhite);
}

// --- zeros and poles -----------------------------------------------------------------

struct WindingCase {
    const char* Name;
    const char* Formula;
    double Re, Im;  // the zero or pole
    int Turns;      // of the hue once around it counterclockwise: order of a zero, minus that of a pole
};

class PhaseWinding : public testing::TestWithParam<WindingCase> {};

// The hue along a circle of pixels around the point turns as often as F winds there.
TEST_P(PhaseWinding, HueTurnsAroundZerosAndPoles) {
    const WindingCase c = GetParam();
    const ViewSettings s = Settings(160, 160, c.Formula);  // 40 pixels per unit
    const auto image = CompleteZ(s);
    const PlaneMapping m = s.ZMapping();
    const double cx = m.PixelX(c.Re), cy = m.PixelY(c.Im);
    constexpr double Radius = 8;
    constexpr int Steps = 96;
    double total = 0;
    double last = 0;
    for (int i = 0; i <= Steps; ++i) {
        const double t = 2 * Pi * i / Steps;  // counterclockwise in the plane: up on the screen
        const int x = static_cast<int>(std::lround(cx + Radius * std::cos(t)));
        const int y = static_cast<int>(std::lround(cy - Radius * std::sin(t)));
        const Rgb colour = image->Pixels()[static_cast<std::size_t>(y) * s.Width + x];
        ASSERT_NE(colour, PhaseGrey);
        const double hue = HueOf(colour);
        if (i > 0) total += HueStep(last, hue);
        last = hue;
    }
    EXPECT_NEAR(total / (2 * Pi), c.Turns, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Formulas, PhaseWinding,
    testing::Values(WindingCase{"ZeroOfZ", "Z", 0, 0, 1}, WindingCase{"DoubleZeroOfZSquared", "SQR(Z)", 0, 0, 2},
                    WindingCase{"ZeroOfZZMinus1AtPlus1", "Z*Z-1", 1, 0, 1},
                    WindingCase{"ZeroOfZZMinus1AtMinus1", "Z*Z-1", -1, 0, 1},
                    WindingCase{"PoleOfOneOverZ", "1/Z", 0, 0, -1},
                    WindingCase{"DoublePoleOfOneOverZZ", "1/(Z*Z)", 0, 0, -2},
                    WindingCase{"NothingAwayFromThem", "Z*Z-1", 0, 0.5, 0}),
    [](const testing::TestParamInfo<WindingCase>& info) { return std::string(info.param.Name); });

// The pole itself is a substitute value of the evaluator: grey.
TEST(PhaseImage, SubstituteValueAtAPoleIsGrey) {
    const ViewSettings s = Settings(160, 160, "1/Z");
    const auto image = CompleteZ(s);
    const PlaneMapping m = s.ZMapping();
    const int x = static_cast<int>(m.PixelX(0)), y = static_cast<int>(m.PixelY(0));
    EXPECT_EQ(image->Pixels()[static_cast<std::size_t>(y) * s.Width + x], PhaseGrey);
    EXPECT_EQ(image->Failures(), 0u);
}

// --- progressive levels --------------------------------------------------------------

// Counts the samples it is asked for, across threads.
std::unique_ptr<SampleMapper> CountingMapper(const std::string& formula, std::atomic<std::size_t>& count,
                                             bool failOnDiagonal = false) {
    auto compiled = std::make_shared<const CompiledFormula>(formula);
    return std::make_unique<ParallelMapper>(
        [compiled, &count, failOnDiagonal](const ExtComplex& z) {
            ++count;
            // The diagonal x == y of a square view: re == -im there.
            if (failOnDiagonal && z.Re == -z.Im) RaiseInvalidOp();
            return EvaluateSample(*compiled, z);
        },
        nullptr, formula.size(), 2);
}

// A size that no block divides, so the last blocks are cut off.
constexpr int OddWidth = 37;
constexpr int OddHeight = 29;

TEST(PhaseImage, CoarseLevelFillsEveryPixelFromItsBlocksSample) {
    const ViewSettings s = Settings(OddWidth, OddHeight, "SIN(Z)");
    std::atomic<std::size_t> count = 0;
    PhaseImage image(PhaseKeyOf(s, PhaseView::Z), s.ZMapping(), CountingMapper(s.Formula, count));
    EXPECT_EQ(image.FinestComplete(), 0);
    image.CompleteLevel(8);
    EXPECT_EQ(image.FinestComplete(), 8);
    EXPECT_EQ(image.Sampled(), 5u * 4u);  // ceil(37 / 8) * ceil(29 / 8)
    EXPECT_EQ(count, image.Sampled());
    for (int y = 0; y < OddHeight; ++y) {
        for (int x = 0; x < OddWidth; ++x) {
            const Rgb pixel = image.Pixels()[y * OddWidth + x];
            ASSERT_EQ(pixel, image.Pixels()[(y / 8 * 8) * OddWidth + x / 8 * 8]) << x << "," << y;
            ASSERT_NE(pixel, ClWhite);
        }
    }
}

// Every pixel is sampled once, and the last level is the picture pixel by pixel.
TEST(PhaseImage, FinalLevelIsTheDirectComputationOfEveryPixel) {
    const ViewSettings s = Settings(OddWidth, OddHeight, "SIN(Z)*Z-1/Z");
    std::atomic<std::size_t> count = 0;
    PhaseImage image(PhaseKeyOf(s, PhaseView::Z), s.ZMapping(), CountingMapper(s.Formula, count));
    image.SetBatchSize(7);  // the coarse level takes three steps
    std::vector<int> levels;
    while (!image.Done()) {
        const std::size_t before = image.Sampled();
        image.Step();
        EXPECT_LE(image.Sampled() - before, 7u);
        if (levels.empty() || levels.back() != image.FinestComplete()) levels.push_back(image.FinestComplete());
    }
    EXPECT_EQ(levels, (std::vector<int>{0, 8, 4, 2, 1}));
    EXPECT_EQ(count, static_cast<std::size_t>(OddWidth * OddHeight));
    EXPECT_TRUE(image.Step());  // nothing left

    const CompiledFormula compiled(s.Formula);
    const PlaneMapping m = s.ZMapping();
    for (int y = 0; y < OddHeight; ++y) {
        for (int x = 0; x < OddWidth; ++x) {
            const SampleValue v = EvaluateSample(compiled, {m.PlaneX(x), m.PlaneY(y)});
            ASSERT_EQ(image.Pixels()[y * OddWidth + x], PhaseColour(v)) << x << "," << y;
        }
    }
}

// A floating-point failure greys its sample only: the batch goes on after it.
TEST(PhaseImage, FailingSamplesAreGreyAndTheRestIsRight) {
    constexpr int Size = 41;
    const ViewSettings s = Settings(Size, Size, "Z");
    std::atomic<std::size_t> count = 0;
    PhaseImage image(PhaseKeyOf(s, PhaseView::Z), s.ZMapping(), CountingMapper(s.Formula, count, true));
    image.Complete();
    EXPECT_EQ(image.Failures(), static_cast<std::size_t>(Size));
    const PlaneMapping m = s.ZMapping();
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const Rgb expected = x == y ? PhaseGrey : PhaseColour(ExtComplex{m.PlaneX(x), m.PlaneY(y)});
            ASSERT_EQ(image.Pixels()[y * Size + x], expected) << x << "," << y;
        }
    }
}

// --- the W background and the keys ---------------------------------------------------

// With F = Z and the W view at scale 1 both backgrounds are the same picture; panned and
// zoomed, a W pixel shows the colour of its own point.
TEST(PhaseImage, WBackgroundColoursEachPointByItself) {
    ViewSettings s = Settings(OddWidth, OddHeight, "Z");
    const auto z = CompleteZ(s);
    auto w = PhaseImage::ForW(s);
    w->Complete();
    EXPECT_EQ(w->Pixels(), z->Pixels());

    s.Zoom = 0.37;
    s.OffsetX = 5;
    s.OffsetY = -3;
    w = PhaseImage::ForW(s);
    w->CompleteLevel(8);
    EXPECT_EQ(w->FinestComplete(), 8);
    w->Complete();
    const PlaneMapping m = s.WMapping();
    for (int y = 0; y < OddHeight; ++y) {
        for (int x = 0; x < OddWidth; ++x)
            ASSERT_EQ(w->Pixels()[y * OddWidth + x], PhaseColour(ExtComplex{m.PlaneX(x), m.PlaneY(y)}));
    }
}

// A mapping that fails (a zoom divisor of 0 divides by zero) greys the view instead of
// leaving the Step.
TEST(PhaseImage, PointsTheMappingCannotComputeAreGrey) {
    ViewSettings s = Settings(OddWidth, OddHeight, "Z");
    s.Zoom = 0;
    const auto w = PhaseImage::ForW(s);
    w->Complete();
    EXPECT_EQ(w->Pixels(), std::vector<Rgb>(OddWidth * OddHeight, PhaseGrey));
}

TEST(PhaseImage, KeysChangeWithWhatTheBackgroundDependsOn) {
    const ViewSettings s = Settings(100, 80, "SIN(Z)");
    const auto changed = [&](auto change, PhaseView view) {
        ViewSettings t = s;
        change(t);
        return !(PhaseKeyOf(t, view) == PhaseKeyOf(s, view));
    };
    const auto formula = [](ViewSettings& t) { t.Formula = "COS(Z)"; };
    const auto size = [](ViewSettings& t) { t.Width = 101; };
    const auto ratio = [](ViewSettings& t) { t.PixelRatio = 2; };
    const auto zoom = [](ViewSettings& t) { t.Zoom = 2; };
    const auto pan = [](ViewSettings& t) { t.OffsetY = 1; };
    const auto point = [](ViewSettings& t) { t.PointX = 10; t.Dx = 3; t.Shape = Figure::Figur3; };
    EXPECT_TRUE(changed(formula, PhaseView::Z));
    EXPECT_TRUE(changed(size, PhaseView::Z));
    EXPECT_TRUE(changed(ratio, PhaseView::Z));
    EXPECT_TRUE(changed(ratio, PhaseView::W));
    EXPECT_FALSE(changed(zoom, PhaseView::Z));
    EXPECT_FALSE(changed(pan, PhaseView::Z));
    EXPECT_FALSE(changed(point, PhaseView::Z));
    EXPECT_FALSE(changed(formula, PhaseView::W));
    EXPECT_TRUE(changed(size, PhaseView::W));
    EXPECT_TRUE(changed(zoom, PhaseView::W));
    EXPECT_TRUE(changed(pan, PhaseView::W));
    EXPECT_FALSE(changed(point, PhaseView::W));
    EXPECT_FALSE(PhaseKeyOf(s, PhaseView::Z) == PhaseKeyOf(s, PhaseView::W));
}

// Q and P belong to the Z key only when the formula reads them, and the Z background
// evaluates with them: Z-Q with Q = 1 is the background of Z-1.
TEST(PhaseImage, QAndPBelongToTheZBackgroundWhenTheFormulaReadsThem) {
    const ViewSettings s = Settings(OddWidth, OddHeight, "Z-Q");
    ViewSettings t = s;
    t.Parameters.Q = {1, 0};
    EXPECT_FALSE(PhaseKeyOf(s, PhaseView::Z, true) == PhaseKeyOf(t, PhaseView::Z, true));
    EXPECT_TRUE(PhaseKeyOf(s, PhaseView::Z, false) == PhaseKeyOf(t, PhaseView::Z, false));
    EXPECT_TRUE(PhaseKeyOf(s, PhaseView::W, true) == PhaseKeyOf(t, PhaseView::W, true));

    const CompiledFormula formula(t.Formula);
    ASSERT_TRUE(formula.ReadsParameters());
    auto withQ = std::make_shared<const CompiledFormula>(formula.WithParameters(t.Parameters));
    const auto image = PhaseImage::ForZ(t, MakeFormulaMapper(withQ, t.Formula.size(), nullptr), true);
    image->Complete();
    EXPECT_TRUE(image->Key() == PhaseKeyOf(t, PhaseView::Z, true));
    EXPECT_EQ(image->Pixels(), CompleteZ(Settings(OddWidth, OddHeight, "Z-1"))->Pixels());
    EXPECT_NE(image->Pixels(), CompleteZ(s)->Pixels());
}

// --- on a canvas ---------------------------------------------------------------------

TEST(PhaseBackground, DrawsThePixelsSoFarAsOneRaster) {
    const ViewSettings s = Settings(OddWidth, OddHeight, "EXP(Z)");
    auto image = PhaseImage::ForZ(s, MakeFormulaMapper(s.Formula, nullptr));
    RecordingCanvas before;
    DrawPhaseBackground(before, *image);
    EXPECT_TRUE(before.Calls.empty());

    image->CompleteLevel(8);
    RecordingCanvas canvas;
    DrawPhaseBackground(canvas, *image);
    ASSERT_EQ(canvas.Calls.size(), 1u);
    EXPECT_EQ(canvas.Calls[0].Op, CanvasOp::DrawRaster);
    EXPECT_EQ(canvas.Calls[0].Args, (std::vector<int>{0, 0, OddWidth, OddHeight}));
    EXPECT_EQ(canvas.Calls[0].Pixels, image->Pixels());
}

TEST(PhaseBackground, EmptyViewDrawsNothing) {
    auto image = PhaseImage::ForW(Settings(0, 50, "Z"));
    EXPECT_TRUE(image->Step());
    RecordingCanvas canvas;
    DrawPhaseBackground(canvas, *image);
    EXPECT_TRUE(canvas.Calls.empty());
}

}  // namespace
