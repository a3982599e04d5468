// Readable axes of a zoomed or panned W view, and the fit of a figure's image into it.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "axes.h"
#include "fktkomplex.h"
#include "recordingcanvas.h"
#include "pixels.h"
#include "viewsettings.h"

namespace {

// Checks the axes drawn beside the W plane and the automatic fit of an image into the view,
// without a window. Drawings go to a canvas that records its calls, and the tests then read texts,
// lines and polygons back from that record. A tick label is parsed to a number again and compared
// with the pixel its mapping gives for that number, so text and position check each other. The fit
// tests sample a figure, run a formula over the samples and look at where the fitted mapping puts
// the results.
constexpr int ViewWidth = 502;
constexpr int ViewHeight = 622;

// --- round steps and labels --------------------------------------------------------------

struct StepCase {
    // Step is the exact result expected, not an approximate one: each is 1, 2 or 5 times a power
    // of ten, or infinity, or 0 when Minimum is not a positive finite number.
    double Minimum;
    double Step;
};

// A minimum that is itself round is kept (0.5 gives 0.5), while the slightest excess moves on to
// the next one (1.0000001 gives 2). Zero, negative, infinite and NaN minimums all give 0, so a
// caller has to treat 0 as "no step".
TEST(NiceStep, SmallestRoundStepNotBelowTheMinimum) {
    const double inf = std::numeric_limits<double>::infinity();
    const StepCase cases[] = {
        {1, 1},         {1.0000001, 2},   {0.3, 0.5},     {0.5, 0.5},       {0.51, 1},
        {3, 5},         {7, 10},          {0.15, 0.2},    {1e-5, 1e-5},     {2.1e6, 5e6},
        {1e-300, 1e-300}, {1.5e-300, 2e-300}, {9e307, 1e308}, {5e307, 5e307},
        {1.5e308, inf},  // 2E308 is beyond double
        {0, 0},         {-1, 0},          {inf, 0},       {std::nan(""), 0},
    };
    for (const StepCase& c : cases) {
        // Exact comparison also covers the overflow case, since infinity equals infinity; a
        // tolerance would turn that difference into NaN.
        EXPECT_EQ(NiceStep(c.Minimum), c.Step) << "minimum " << c.Minimum;
    }
}

struct LabelCase {
    // Scale can change the notation of the same value: 1E4 at step 1E4 reads "1E4" with scale 0
    // but "10000" with scale 1.5E5.
    double Value, Step, Scale;
    const char* Text;
};

TEST(AxisLabel, DecimalCommaAtTheStepsResolution) {
    const LabelCase cases[] = {
        {0.5, 0.5, 0, "0,5"},
        {-2, 1, 0, "-2"},
        {1, 0.2, 0, "1"},
        {1.2, 0.2, 0, "1,2"},
        {0.1 * 3, 0.1, 0, "0,3"},  // 0.30000000000000004
        {-0.001, 0.001, 0, "-0,001"},
        {0, 1, 0, "0"},
        {1e-17, 0.1, 0, "0"},  // below half a step
        {1000, 500, 0, "1000"},
        {999999, 1, 0, "999999"},
        {4761904762, 1, 0, "4761904762"},       // far pan at scale 1
        {47619.047619, 1e-6, 0, "47619,047619"},  // far pan zoomed in
        // A power of ten where the fixed form would be longer.
        {1e-5, 1e-5, 0, "1E-5"},
        {1e-4, 1e-4, 0, "1E-4"},
        {2.5e6, 5e5, 0, "2,5E6"},
        {1e6, 1e6, 0, "1E6"},
        {1e4, 1e4, 0, "1E4"},
        {-1.1e300, 1e299, 0, "-1,1E300"},
        {5e-301, 5e-301, 0, "5E-301"},
        // The axis's scale decides the notation for all its labels.
        {1e4, 1e4, 1.5e5, "10000"},
        {2e5, 1e5, 1e6, "2E5"},
        {1e6, 5e5, 2.5e6, "1E6"},
        {1.2e-3, 1e-4, 0, "0,0012"},
        {1e-4, 1e-4, 1.2e-3, "0,0001"},
    };
    for (const LabelCase& c : cases) {
        EXPECT_EQ(AxisLabel(c.Value, c.Step, c.Scale), c.Text) << c.Value << " step " << c.Step;
    }
}

// A factor of one is dropped, giving "i" and "-i", and every other factor stands before the i,
// even one with an exponent. LabelValue undoes exactly this form, so a change of notation has to
// be made there too.
TEST(AxisLabel, ImaginaryLabelsCarryI) {
    EXPECT_EQ(ImaginaryAxisLabel(1, 0.5), "i");
    EXPECT_EQ(ImaginaryAxisLabel(-1, 1), "-i");
    EXPECT_EQ(ImaginaryAxisLabel(2, 1), "2i");
    EXPECT_EQ(ImaginaryAxisLabel(-0.5, 0.5), "-0,5i");
    EXPECT_EQ(ImaginaryAxisLabel(1e-5, 1e-5), "1E-5i");
    EXPECT_EQ(ImaginaryAxisLabel(2.5e6, 5e5), "2,5E6i");
}

// --- drawing ------------------------------------------------------------------------------

ViewSettings Settings() {
    // Everything but the size stays at its default. The tests that expect ticks and arrowheads
    // rely on ShowAxes being on by default.
    ViewSettings s;
    s.Width = ViewWidth;
    s.Height = ViewHeight;
    return s;
}

// Offsets are in pixels and move the origin from the centre of the view: 50 and -30 put it at 251
// + 50 = 301 and 311 - 30 = 281. A larger zoom shows more of the plane, as zooming in divides it.
PlaneMapping Mapping(double zoom, double offsetX = 0, double offsetY = 0) {
    return PlaneMapping::Of(ViewWidth, ViewHeight, zoom, offsetX, offsetY);
}

// The mapping has to be made for the same size as the settings, because the two reach the drawing
// separately.
RecordingCanvas Draw(const PlaneMapping& m, const ViewSettings& s = Settings()) {
    RecordingCanvas canvas;
    DrawReadableAxes(canvas, s, m);
    return canvas;
}

// Compares geometry, text and colours call by call, in order. Points has to be included because
// the corners of the arrowheads are kept there.
bool SameCalls(const std::vector<CanvasCall>& a, const std::vector<CanvasCall>& b) {
    // The length check comes first, as the loop indexes b by the size of a.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].Op != b[i].Op || a[i].Args != b[i].Args || a[i].Points != b[i].Points || a[i].Text != b[i].Text ||
            a[i].PenColor != b[i].PenColor || a[i].BrushSolid != b[i].BrushSolid ||
            a[i].BrushColor != b[i].BrushColor) {
            return false;
        }
    }
    return true;
}

// The test for an empty text comes first because back() on an empty string is undefined.
bool IsImaginary(const std::string& text) { return !text.empty() && text.back() == 'i'; }
bool IsAxisName(const std::string& text) { return text == "Re" || text == "Im"; }

// The value a tick label stands for.
double LabelValue(std::string text) {
    // The bare "i" and "-i" have no digits left once the i is gone, and strtod would read 0 from
    // them, so they are answered here. "-0,5i" goes on as "-0,5".
    if (IsImaginary(text)) {
        text.pop_back();
        if (text.empty()) return 1;
        if (text == "-") return -1;
    }
    // strtod expects a point in the C locale and would stop at the comma, reading "2,5E6" as 2.
    for (char& c : text) {
        if (c == ',') c = '.';
    }
    return std::strtod(text.c_str(), nullptr);
}

struct Labels {
    std::vector<CanvasCall> Real, Imaginary;
};

// Sorts the texts into the two axes and keeps the order in which they were drawn, so that
// neighbours in a list can be compared for their distance.
Labels TickLabels(const RecordingCanvas& canvas) {
    Labels labels;
    for (const CanvasCall& call : canvas.Of(CanvasOp::TextOut)) {
        // The axis names do not end in i and would otherwise be filed as real labels with the
        // value 0.
        if (IsAxisName(call.Text)) continue;
        (IsImaginary(call.Text) ? labels.Imaginary : labels.Real).push_back(call);
    }
    return labels;
}

// What every drawing away from home keeps: coordinates near the view, labels inside it
// and apart from each other, a bounded number of ticks, and every label standing at the
// pixel of its own value.
void ExpectReadable(const RecordingCanvas& canvas, const PlaneMapping& m) {
    for (const CanvasCall& call : canvas.Calls) {
        for (int v : call.Args) EXPECT_LE(std::abs(v), CanvasCoordinateLimit);
        if (call.Op == CanvasOp::MoveTo || call.Op == CanvasOp::LineTo) {
            // The visible pixels run from 0 to ViewWidth - 1, so a line may end one pixel outside
            // on either side, but no further.
            EXPECT_GE(call.Args[0], -1);
            EXPECT_LE(call.Args[0], ViewWidth);
            EXPECT_GE(call.Args[1], -1);
            EXPECT_LE(call.Args[1], ViewHeight);
        }
    }
    const std::vector<CanvasCall> texts = canvas.Of(CanvasOp::TextOut);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const CanvasCall& a = texts[i];
        // The recording holds only the position of a text, so its box is built from the estimated
        // width and the fixed label height.
        const int aw = EstimatedLabelWidth(a.Text);
        EXPECT_GE(a.Args[0], 0) << a.Text;
        EXPECT_LE(a.Args[0] + aw, ViewWidth) << a.Text;
        EXPECT_GE(a.Args[1], 0) << a.Text;
        EXPECT_LE(a.Args[1] + AxisLabelHeight, ViewHeight) << a.Text;
        // Starting at i + 1 tests each pair once and never a label against itself.
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const CanvasCall& b = texts[j];
            const int bw = EstimatedLabelWidth(b.Text);
            // Two boxes are apart if one ends before the other begins in at least one direction.
            // Touching edges count as apart: a label from 10 to 30 may be followed by one starting
            // at 30.
            const bool apart = a.Args[0] + aw <= b.Args[0] || b.Args[0] + bw <= a.Args[0] ||
                               a.Args[1] + AxisLabelHeight <= b.Args[1] || b.Args[1] + AxisLabelHeight <= a.Args[1];
            EXPECT_TRUE(apart) << '"' << a.Text << "\" and \"" << b.Text << "\" overlap";
        }
    }
    const Labels labels = TickLabels(canvas);
    EXPECT_LE(labels.Real.size(), static_cast<std::size_t>(MaxAxisTicks));
    EXPECT_LE(labels.Imaginary.size(), static_cast<std::size_t>(MaxAxisTicks));
    // Room for a full set of ticks on both axes and one line for each axis.
    EXPECT_LE(canvas.Count(CanvasOp::LineTo), 2 * MaxAxisTicks + 2);
    for (const CanvasCall& call : labels.Real) {
        // The width is halved in whole pixels, so a label 15 wide has its centre 7 pixels from its
        // left edge. The tolerance of half a pixel then covers the rounding of the position, and
        // the 1E-6 the arithmetic.
        const double centre = call.Args[0] + EstimatedLabelWidth(call.Text) / 2;
        EXPECT_NEAR(m.PixelX(LabelValue(call.Text)), centre, 0.5 + 1e-6) << call.Text;
    }
    for (const CanvasCall& call : labels.Imaginary) {
        const double centre = call.Args[1] + AxisLabelHeight / 2;
        EXPECT_NEAR(m.PixelY(LabelValue(call.Text)), centre, 0.5 + 1e-6) << call.Text;
    }
}

TEST(ReadableAxes, AtHomeTheClassicCoordinateSystem) {
    for (bool show : {true, false}) {
        for (auto [w, h] : {std::pair{ViewWidth, ViewHeight}, std::pair{300, 200}}) {
            ViewSettings s = Settings();
            s.ShowAxes = show;
            s.Width = w;
            s.Height = h;
            RecordingCanvas classic;
            // The classic drawing is the reference, so the expected calls need not be listed here
            // and follow any change to konkoord.
            konkoord(classic, s, 1.0);
            const RecordingCanvas readable = Draw(PlaneMapping::Of(w, h), s);
            EXPECT_TRUE(SameCalls(readable.Calls, classic.Calls)) << w << "x" << h << " show " << show;
            // Two empty recordings would also count as the same, so this makes sure that something
            // was drawn whenever the axes are shown.
            EXPECT_EQ(readable.Calls.empty(), !show);
        }
    }
}

TEST(ReadableAxes, NothingWithoutTheTickBox) {
    ViewSettings s = Settings();
    s.ShowAxes = false;
    // A mapping away from home is used because the test above already covers the switch at home.
    EXPECT_TRUE(Draw(Mapping(2.0, 30, -40), s).Calls.empty());
}

// Away from home the arrowheads are konkoord's, moved with the origin.
TEST(ReadableAxes, ArrowheadsAsTheClassicOnesFollowingTheOrigin) {
    RecordingCanvas classic;
    konkoord(classic, Settings(), 1.0);
    const std::vector<CanvasCall> heads = classic.Of(CanvasOp::Polygon);
    // The corners are indexed below, so the test has to stop here if a head is missing.
    ASSERT_EQ(heads.size(), 2u);

    const std::vector<CanvasCall> zoomed = Draw(Mapping(2.0)).Of(CanvasOp::Polygon);
    ASSERT_EQ(zoomed.size(), 2u);
    // Zooming keeps the origin at the centre, so both heads stay exactly where they are at home.
    EXPECT_EQ(zoomed[0].Points, heads[0].Points);
    EXPECT_EQ(zoomed[1].Points, heads[1].Points);
    EXPECT_TRUE(zoomed[0].BrushSolid);
    EXPECT_EQ(zoomed[0].BrushColor, ClBlack);

    const RecordingCanvas panned = Draw(Mapping(1.0, 50, -30));
    const std::vector<CanvasCall> moved = panned.Of(CanvasOp::Polygon);
    ASSERT_EQ(moved.size(), 2u);
    for (std::size_t k = 0; k < 3; ++k) {
        // Each head moves in one direction only: the first follows the vertical offset, the second
        // the horizontal one, and each stays at its end of the view along its own axis.
        EXPECT_EQ(moved[0].Points[k], (CanvasPoint{heads[0].Points[k].X, heads[0].Points[k].Y - 30}));
        EXPECT_EQ(moved[1].Points[k], (CanvasPoint{heads[1].Points[k].X + 50, heads[1].Points[k].Y}));
    }
    // Pen black, brush clear once drawn; the axis names move with the axes.
    EXPECT_EQ(panned.Calls.back().PenColor, ClBlack);
    EXPECT_FALSE(panned.Calls.back().BrushSolid);
    for (const CanvasCall& call : panned.Of(CanvasOp::TextOut)) {
        if (call.Text == "Im") {
            EXPECT_EQ(call.Args, (std::vector<int>{251 + 50 - 20, 20}));
        }
        if (call.Text == "Re") {
            EXPECT_EQ(call.Args, (std::vector<int>{472, 311 - 30 + 10}));
        }
    }
}

// The zoom after repeated presses of a zoom button: divided (in) or multiplied (out) by 1.1.
double Pressed(bool in, int times) {
    // Multiplies step by step, as the presses do. As 1.1 to the power of 100 is about 13781, a
    // hundred presses reach zooms of about 7.3E-5 and 1.4E4.
    double zoom = 1.0;
    for (int k = 0; k < times; ++k) zoom = in ? zoom / 1.1 : zoom * 1.1;
    return zoom;
}

TEST(ReadableAxes, LabelsApartAtEveryZoom) {
    for (int presses : {1, 5, 20, 100}) {
        for (bool in : {true, false}) {
            const PlaneMapping m = Mapping(Pressed(in, presses));
            const RecordingCanvas canvas = Draw(m);
            SCOPED_TRACE("zoom " + std::to_string(m.Zoom));
            ExpectReadable(canvas, m);
            // Without a pan the origin stays at the centre at every zoom, so both axes are in view
            // and each has its head.
            EXPECT_EQ(canvas.Count(CanvasOp::Polygon), 2);
            const Labels labels = TickLabels(canvas);
            EXPECT_GE(labels.Real.size(), 2u);
            EXPECT_GE(labels.Imaginary.size(), 2u);
        }
    }
}

// The step is the smallest round one that clears the widest label: one step finer would
// bring two neighbouring labels closer than their width and the gap.
TEST(ReadableAxes, StepIsTheFinestThatKeepsLabelsApart) {
    for (double zoom : {Pressed(false, 20), Pressed(true, 5), Pressed(true, 100), Pressed(false, 100)}) {
        const PlaneMapping m = Mapping(zoom);
        const Labels labels = TickLabels(Draw(m));
        ASSERT_GE(labels.Real.size(), 2u);
        // Both axes share the step; 0 is not labelled.
        double step = std::numeric_limits<double>::infinity();
        for (const std::vector<CanvasCall>* axis : {&labels.Real, &labels.Imaginary}) {
            for (std::size_t k = 1; k < axis->size(); ++k) {
                // Because 0 has no label, its two neighbours lie two steps apart; taking the
                // smallest distance gives the true step. Labels -1, 1, 2 have distances 2 and 1,
                // and the step is 1.
                step = std::min(step, std::fabs(LabelValue((*axis)[k].Text) - LabelValue((*axis)[k - 1].Text)));
            }
        }
        // The factor fits all three kinds of round step: 1 gives 0.39 and so 0.5, 2 gives 0.78 and
        // so 1, 5 gives 1.95 and so 2. With 0.4 the last case would sit right on 2, where rounding
        // could tip it back to 5.
        const double finer = NiceStep(step * 0.39);  // the next round step below
        ASSERT_LT(finer, step);
        int widest = 0;
        // Real labels stand side by side, so their width is what limits the step; imaginary ones
        // are stacked and need just their height.
        for (const CanvasCall& call : labels.Real) widest = std::max(widest, EstimatedLabelWidth(call.Text));
        const double spacing = static_cast<double>(m.UnitPixels().Raw()) * step;
        EXPECT_GE(spacing, widest + 8);  // the widest label and a gap
        // Labels of the finer step are at least as wide as these; a height of 16 pixels
        // and at most 100 ticks bound the step from below too.
        EXPECT_TRUE(static_cast<double>(m.UnitPixels().Raw()) * finer < widest + 12 ||
                    static_cast<double>(m.UnitPixels().Raw()) * finer < AxisLabelHeight + 4)
            << "zoom " << zoom;
    }
}

TEST(ReadableAxes, OriginOutOfViewLeavesLabelsAtTheEdge) {
    struct EdgeCase {
        const char* Name;
        double OffsetX, OffsetY;
        // The number of axes still in view: each has one arrowhead and one long line, so the same
        // number is expected for both.
        int Arrows;
        bool Below, Left;  // where the real and the imaginary axis lie (when out of view)
    };
    const EdgeCase cases[] = {
        {"below left", -3000, 2000, 0, true, true},
        {"above right", 3000, -2000, 0, false, false},
        {"right only", 3000, 0, 1, false, false},
        {"below only", 0, 2000, 1, true, false},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A positive vertical offset moves the origin down, so 2000 puts the real axis below the
        // view.
        const PlaneMapping m = Mapping(1.0, c.OffsetX, c.OffsetY);
        const RecordingCanvas canvas = Draw(m);
        ExpectReadable(canvas, m);
        EXPECT_EQ(canvas.Count(CanvasOp::Polygon), c.Arrows);
        // No axis line: nothing longer than a tick at the edge.
        const std::vector<CanvasCall> moves = canvas.Of(CanvasOp::MoveTo);
        const std::vector<CanvasCall> lines = canvas.Of(CanvasOp::LineTo);
        ASSERT_EQ(moves.size(), lines.size());
        int longLines = 0;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            // The sum of both differences is the true length for a horizontal or vertical line.
            const int length = std::abs(lines[k].Args[0] - moves[k].Args[0]) + std::abs(lines[k].Args[1] - moves[k].Args[1]);
            if (length > 2 * 4) ++longLines;
        }
        EXPECT_EQ(longLines, c.Arrows);

        const Labels labels = TickLabels(canvas);
        // The origin starts at the centre, so an offset larger than the whole height puts it out
        // of view in either direction.
        const bool realOut = std::fabs(c.OffsetY) > ViewHeight;
        const bool imagOut = std::fabs(c.OffsetX) > ViewWidth;
        if (realOut) {
            ASSERT_GE(labels.Real.size(), 2u);
            for (const CanvasCall& call : labels.Real) {
                // The labels have to hug the edge nearest to the hidden axis, here within 30
                // pixels.
                if (c.Below) EXPECT_GE(call.Args[1], ViewHeight - 30) << call.Text;
                else EXPECT_LE(call.Args[1] + AxisLabelHeight, 30) << call.Text;
            }
        }
        if (imagOut) {
            ASSERT_GE(labels.Imaginary.size(), 2u);
            for (const CanvasCall& call : labels.Imaginary) {
                if (c.Left) EXPECT_LE(call.Args[0], 12) << call.Text;
                else EXPECT_GE(call.Args[0] + EstimatedLabelWidth(call.Text), ViewWidth - 12) << call.Text;
            }
        }
    }
}

TEST(ReadableAxes, ExtremeScalesAndPansStayBounded) {
    // Includes the smallest positive double and the largest finite one, where a product or
    // quotient with the zoom can underflow or overflow.
    const double zooms[] = {1e-300, 1e300, 1.0, 4.9e-324, DBL_MAX};
    const double offsets[] = {0, 1e12, -1e12, 1e300};
    for (double zoom : zooms) {
        for (double ox : offsets) {
            for (double oy : {0.0, -1e12}) {
                // std::to_string writes six decimals, so the tiny zooms appear as 0.000000 in this
                // trace.
                SCOPED_TRACE("zoom " + std::to_string(zoom) + " offsets " + std::to_string(ox) + ", " +
                             std::to_string(oy));
                const PlaneMapping m = Mapping(zoom, ox, oy);
                // Zoom 1 without offsets gives the classic drawing, to which the rules of
                // ExpectReadable do not apply.
                if (m.IsHome()) continue;
                RecordingCanvas canvas;
                ASSERT_NO_THROW(DrawReadableAxes(canvas, Settings(), m));
                ExpectReadable(canvas, m);
            }
        }
    }
    // A far pan at scale 1 still labels its ticks, with all the digits they need.
    const PlaneMapping far = Mapping(1.0, -1e12, 0);
    const Labels labels = TickLabels(Draw(far));
    ASSERT_GE(labels.Real.size(), 2u);
    EXPECT_EQ(labels.Real[0].Text.substr(0, 4), "4761");
    // Extreme scales at the origin keep both axes labelled.
    for (double zoom : {1e-300, 1e300}) {
        const Labels extreme = TickLabels(Draw(Mapping(zoom)));
        EXPECT_GE(extreme.Real.size(), 2u) << zoom;
        EXPECT_GE(extreme.Imaginary.size(), 2u) << zoom;
    }
}

TEST(ReadableAxes, AMappingThatCannotMapDrawsNothing) {
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    // The zoom has to be positive and finite and both offsets finite; each mapping here breaks one
    // of these conditions.
    for (const PlaneMapping& m : {Mapping(0), Mapping(-1), Mapping(nan), Mapping(inf), Mapping(2, inf, 0),
                                  Mapping(2, 0, nan)}) {
        RecordingCanvas canvas;
        ASSERT_NO_THROW(DrawReadableAxes(canvas, Settings(), m));
        EXPECT_TRUE(canvas.Calls.empty());
    }
}

// --- fit ---------------------------------------------------------------------------------

std::vector<SampleValue> Images(std::string_view formula, Figure shape = Figure::Kreis) {
    // Evaluates the formula at every sample of the figure, keeping failed points in the list so
    // that the fit has to deal with them.
    const SampleRuns runs = FigureSamples(shape, 5);
    std::vector<SampleValue> values;
    for (const ExtComplex& z : runs.Z) {
        const ExtComplex w = EvaluateFormula(formula, z);
        // The code is stored before the next point is evaluated, so each value keeps the one that
        // stood after its own evaluation.
        values.push_back({w, FormulaError});
    }
    return values;
}

// A failed evaluation shows in its code or in a marker value in the real part; either is enough,
// and the imaginary part is not looked at.
bool Substitute(const SampleValue& v) {
    return v.Code == FormulaGuard || v.Code == FormulaOutOfRange || v.W.Re == ExpFaultValue ||
           v.W.Re == GuardFaultValue || v.W.Re == SqrFaultValue || v.W.Re == RangeFaultValue;
}

// Share of the usable values whose pixel lies in the view, and the extent of those pixels.
struct Coverage {
    double InView = 0;
    double Width = 0, Height = 0;
};

Coverage CoverageOf(const PlaneMapping& m, const std::vector<SampleValue>& values) {
    int usable = 0;
    int inside = 0;
    // The limits start reversed, so the first point inside sets all four. With no point inside,
    // the extents come out negative and cannot pass for a filled view.
    double left = ViewWidth, right = 0, top = ViewHeight, bottom = 0;
    for (const SampleValue& v : values) {
        if (Substitute(v)) continue;
        ++usable;
        const double x = m.PixelX(v.W.Re);
        const double y = m.PixelY(v.W.Im);
        // Points outside still count as usable, which lowers the share, but they do not widen the
        // extent.
        if (x < 0 || x >= ViewWidth || y < 0 || y >= ViewHeight) continue;
        ++inside;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    return {static_cast<double>(inside) / usable, right - left, bottom - top};
}

// Belongs to the same size that is passed beside it to FitMapping; the two have to be changed
// together.
const ViewGeometry Geometry = GeometryOf(ViewWidth, ViewHeight);

void ExpectFilled(const std::vector<SampleValue>& values, double share) {
    const std::optional<PlaneMapping> m = FitMapping(Geometry, ViewWidth, ViewHeight, values);
    // Leaves this helper only, not the calling test, and keeps an empty result from being
    // dereferenced below.
    ASSERT_TRUE(m.has_value());
    const Coverage c = CoverageOf(*m, values);
    EXPECT_GE(c.InView, share);
    // Filling: the image spans most of the view in one direction.
    EXPECT_TRUE(c.Width > 0.8 * ViewWidth || c.Height > 0.8 * ViewHeight) << c.Width << " x " << c.Height;
}

TEST(FitMapping, RiemannImageFarFromTheOrigin) {
    const std::vector<SampleValue> values = Images("RIEMANN(Z)");
    // At home the image lies far off the view.
    EXPECT_LT(CoverageOf(Mapping(1.0), values).InView, 0.5);
    // Near the pole at 1 the values run off: the percentiles may trim up to 1 % on each
    // side of each part, the margin takes most of it back.
    ExpectFilled(values, 0.97);
}

TEST(FitMapping, SubstituteValuesAreLeftOut) {
    const std::vector<SampleValue> values = Images("1/Z");
    std::vector<SampleValue> plain;
    int substitutes = 0;
    for (const SampleValue& v : values) {
        if (v.W.Re == GuardFaultValue) ++substitutes;
        else plain.push_back(v);
    }
    // Without any substitutes both lists would be the same and the comparison would show nothing.
    ASSERT_GT(substitutes, 0);  // the spokes' samples at 0
    ExpectFilled(values, 0.98);
    const std::optional<PlaneMapping> withSubstitutes = FitMapping(Geometry, ViewWidth, ViewHeight, values);
    const std::optional<PlaneMapping> without = FitMapping(Geometry, ViewWidth, ViewHeight, plain);
    ASSERT_TRUE(withSubstitutes && without);
    // Exact equality is meant: substitutes must not enter the calculation at all, not merely have
    // little effect.
    EXPECT_EQ(withSubstitutes->Zoom, without->Zoom);
    EXPECT_EQ(withSubstitutes->OffsetX, without->OffsetX);
    EXPECT_EQ(withSubstitutes->OffsetY, without->OffsetY);

    // As many substitutes as real values, by value or by code, change nothing either.
    const std::vector<SampleValue> identity = Images("Z");
    std::vector<SampleValue> mixed = identity;
    for (std::size_t k = 0; k < identity.size(); ++k) {
        const std::uint8_t codes[] = {FormulaOk, FormulaGuard, FormulaOutOfRange};
        const long double faults[] = {ExpFaultValue, GuardFaultValue, SqrFaultValue, RangeFaultValue};
        // Marker and code run through cycles of four and three, so all twelve pairs occur. At k =
        // 6 the value is RangeFaultValue with FormulaOk, which can be recognised by its value
        // alone.
        if (k % 2 == 0) mixed.push_back({{faults[k / 2 % 4], 0}, codes[k / 2 % 3]});
        else mixed.push_back({{5, -7}, codes[1 + k % 2]});
    }
    const std::optional<PlaneMapping> a = FitMapping(Geometry, ViewWidth, ViewHeight, identity);
    const std::optional<PlaneMapping> b = FitMapping(Geometry, ViewWidth, ViewHeight, mixed);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->Zoom, b->Zoom);
    EXPECT_EQ(a->OffsetX, b->OffsetX);
    EXPECT_EQ(a->OffsetY, b->OffsetY);
}

TEST(FitMapping, IdentityStaysNearHome) {
    const std::vector<SampleValue> values = Images("Z");
    const std::optional<PlaneMapping> m = FitMapping(Geometry, ViewWidth, ViewHeight, values);
    ASSERT_TRUE(m.has_value());
    // At most the unit disc widened by 5 % each side across the narrower width,
    // 210 / (502 / 2.2); a little less, as the percentiles trim the extremes.
    EXPECT_LE(m->Zoom, 210.0 / (502 / 2.2));
    EXPECT_GT(m->Zoom, 0.8);
    // One pixel is allowed because the percentiles need not trim both sides equally.
    EXPECT_NEAR(m->OffsetX, 0, 1);
    EXPECT_NEAR(m->OffsetY, 0, 1);
}

// A few far outliers (under 1 %) do not decide the box.
TEST(FitMapping, OutliersBeyondThePercentilesAreCut) {
    std::vector<SampleValue> values = Images("Z");
    const std::optional<PlaneMapping> plain = FitMapping(Geometry, ViewWidth, ViewHeight, values);
    // Adds about half a percent, below the 1 % that is cut on each side: 1000 values get 5
    // outliers.
    for (std::size_t k = 0; k < values.size() / 200; ++k) values.push_back({{1e6L, -1e6L}, FormulaOk});
    const std::optional<PlaneMapping> m = FitMapping(Geometry, ViewWidth, ViewHeight, values);
    ASSERT_TRUE(plain && m);
    EXPECT_NEAR(m->Zoom, plain->Zoom, 0.05 * plain->Zoom);
    // The outliers are usable values outside the view, so the share cannot reach 1.
    EXPECT_GE(CoverageOf(*m, values).InView, 0.98);
}

TEST(FitMapping, DegenerateSets) {
    const double nan = std::nan("");
    const long double inf = std::numeric_limits<long double>::infinity();
    auto fit = [](const std::vector<SampleValue>& v) { return FitMapping(Geometry, ViewWidth, ViewHeight, v); };

    EXPECT_FALSE(fit({}).has_value());
    // None of the four is usable: the first by its code, then a NaN, an infinite imaginary part,
    // and a value beyond the range of double.
    EXPECT_FALSE(fit({{{1e10L, 3}, FormulaGuard}, {{nan, 0}, FormulaOk}, {{0, inf}, FormulaOk}, {{1e400L, 0}, FormulaOk}})
                     .has_value());

    // One point: scale 1, centred on it.
    const std::optional<PlaneMapping> point = fit({{{3, -2}, FormulaOk}, {{3, -2}, FormulaOk}});
    ASSERT_TRUE(point.has_value());
    // A single point has no extent from which a scale could follow, so the scale of home is kept
    // and only the offset is fitted.
    EXPECT_EQ(point->Zoom, 1.0);
    EXPECT_NEAR(point->PixelX(3), ViewWidth / 2.0, 1e-9);
    EXPECT_NEAR(point->PixelY(-2), ViewHeight / 2.0, 1e-9);

    // A segment: its length fills the width.
    const std::optional<PlaneMapping> segment = fit({{{-4, 1}, FormulaOk}, {{6, 1}, FormulaOk}});
    ASSERT_TRUE(segment.has_value());
    // The length of 10 gets a margin of 5 % on each side, so the view runs from -4.5 to 6.5. The
    // missing height must not lead to a division by zero.
    EXPECT_NEAR(segment->PixelX(-4.5), 0, 1e-6);
    EXPECT_NEAR(segment->PixelX(6.5), ViewWidth, 1e-6);

    // Extremes: a finite mapping or none, never an overflow.
    const std::optional<PlaneMapping> wide = fit({{{-1e308, -DBL_MAX}, FormulaOk}, {{DBL_MAX, 1e308}, FormulaOk}});
    ASSERT_TRUE(wide.has_value());
    EXPECT_TRUE(std::isfinite(wide->Zoom) && std::isfinite(wide->OffsetX) && std::isfinite(wide->OffsetY));
    // At scale 1 the offset would be 210 * 1E306 = 2.1E308 pixels, more than DBL_MAX of about
    // 1.8E308.
    EXPECT_FALSE(fit({{{1e306, 0}, FormulaOk}}).has_value());            // offset beyond double
    EXPECT_FALSE(fit({{{0, 0}, FormulaOk}, {{1e-320, 0}, FormulaOk}}).has_value());  // zoom below normal
    // Far away, but as large as it is far: the centre at 1.5E300 lies only about 342 pixels from
    // the origin at the fitted scale, so a mapping exists.
    const std::optional<PlaneMapping> distant = fit({{{1e300, 1e300}, FormulaOk}, {{-1e300, 2e300}, FormulaOk}});
    ASSERT_TRUE(distant.has_value());
    EXPECT_TRUE(std::isfinite(distant->Zoom) && std::isfinite(distant->OffsetX) && std::isfinite(distant->OffsetY));
}

}  // namespace
