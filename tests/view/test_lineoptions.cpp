// The line options: colours per piece the same in both views, the W view's jump rule, smooth
// lines through the canvas, and the options in the model's undo and in lesson files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "compiledformula.h"
#include "formulamapper.h"
#include "lesson.h"
#include "linestyle.h"
#include "model.h"
#include "pieces.h"
#include "recordedpicture.h"
#include "recordingcanvas.h"
#include "wview.h"
#include "zview.h"

namespace {

// The polylines of a recording: each MoveTo starts one, each LineTo adds a point with its pen.
struct Polyline {
    std::vector<CanvasPoint> Points;
    std::vector<Rgb> Pens;  // of the line to Points[k + 1]
};

std::vector<Polyline> PolylinesOf(const std::vector<CanvasCall>& calls) {
    std::vector<Polyline> lines;
    for (const CanvasCall& c : calls) {
        if (c.Op == CanvasOp::MoveTo) {
            lines.push_back({{{c.Args[0], c.Args[1]}}, {}});
        } else if (c.Op == CanvasOp::LineTo && !lines.empty()) {
            lines.back().Points.push_back({c.Args[0], c.Args[1]});
            lines.back().Pens.push_back(c.PenColor);
        }
    }
    return lines;
}

double Longest(const std::vector<Polyline>& lines) {
    double longest = 0;
    for (const Polyline& l : lines)
        for (std::size_t k = 1; k < l.Points.size(); ++k)
            longest = std::max(longest, std::hypot(l.Points[k].X - l.Points[k - 1].X, l.Points[k].Y - l.Points[k - 1].Y));
    return longest;
}

// The figure alone: no point, axes or rays.
ViewSettings FigureOnly(const std::string& formula, Figure figure, int dx, LineOptions lines, double zoom = 1) {
    ViewSettings s;
    s.Formula = formula;
    s.Shape = std::move(figure);
    s.Dx = dx;
    s.Lines = lines;
    s.Zoom = zoom;
    s.ShowPoint = false;
    s.ShowAxes = false;
    return s;
}

std::vector<CanvasCall> DrawW(const ViewSettings& s) {
    RecordingCanvas canvas;
    PB13Paintwmf(canvas, s);
    return canvas.Calls;
}

constexpr LineOptions Colours{true, false, false};
constexpr LineOptions Jumps{false, true, false};

// A figure of one's own: a segment with a colour of its own and one without.
Figure OwnFigure() {
    const TenthPoint a{Tenths{-5}, Tenths{0}};
    const TenthPoint b{Tenths{5}, Tenths{3}};
    std::vector<PiecePtr> pieces = {std::make_shared<Segment>("own colour", a, b, Rgb{0x123456}),
                                    std::make_shared<Segment>("palette", b, TenthPoint{Tenths{0}, Tenths{-7}})};
    return Figure(std::make_shared<const FigureDefinition>("own", "Eigene", std::move(pieces)));
}

}  // namespace

// Every piece of the six figures traces as one shape or line in the Z view, so the first
// calls that draw give each piece's pen there; under the formula Z the W view's run k
// then has the pen of its piece, its first steps in the tint, and the tinted start lies
// where the Z view shows it.
TEST(PieceColours, EachWRunHasItsZPiecesColourAndStartsLighterAtTheSamePlace) {
    std::vector<Figure> figures = BuiltinFigures();
    figures.push_back(OwnFigure());
    for (const Figure& figure : figures) {
        const ViewSettings s = FigureOnly("Z", figure, 5, Colours);
        RecordingCanvas z;
        PB12Paintwmf(z, s);
        const std::size_t pieces = figure->Pieces().size();
        std::vector<Rgb> zPen(pieces);
        std::size_t traced = 0;
        for (const CanvasCall& c : z.Calls) {
            if (traced == pieces) break;
            if (c.Op != CanvasOp::LineTo && c.Op != CanvasOp::Ellipse && c.Op != CanvasOp::Arc &&
                c.Op != CanvasOp::Rectangle)
                continue;
            zPen[figure->ZOrder()[traced++].first] = c.PenColor;
        }
        ASSERT_EQ(traced, pieces) << figure.Id();
        // Neighbours in the figure's order differ; a piece's own colour is kept.
        for (std::size_t k = 1; k < pieces; ++k) EXPECT_NE(zPen[k], zPen[k - 1]) << figure.Id() << " piece " << k;
        if (figure.Id() == "own") {
            EXPECT_EQ(zPen[0], Rgb{0x123456});
        }

        // The Z view's tinted starts, in the order of the runs.
        std::vector<Polyline> zStarts;
        for (const Polyline& l : PolylinesOf(z.Calls))
            if (!l.Pens.empty() && l.Pens.front() != zPen[0] &&
                std::find(zPen.begin(), zPen.end(), l.Pens.front()) == zPen.end())
                zStarts.push_back(l);

        const SampleRuns runs = FigureSamples(figure, s.Dx);
        const std::vector<Polyline> w = PolylinesOf(DrawW(s));
        ASSERT_EQ(w.size(), runs.Ends.size()) << figure.Id();
        std::size_t start = 0, tintedRun = 0;
        for (std::size_t r = 0; r < w.size(); ++r) {
            const Rgb pen = zPen[runs.Pieces[r]];
            const std::size_t tinted = StartSteps(runs.Ends[r] - start);
            for (std::size_t k = 0; k < w[r].Pens.size(); ++k)
                EXPECT_EQ(w[r].Pens[k], k < tinted ? StartTint(pen) : pen) << figure.Id() << " run " << r << " step " << k;
            if (tinted > 0) {
                ASSERT_LT(tintedRun, zStarts.size()) << figure.Id();
                const Polyline& zStart = zStarts[tintedRun++];
                EXPECT_EQ(zStart.Pens.front(), StartTint(pen)) << figure.Id() << " run " << r;
                EXPECT_TRUE(std::equal(zStart.Points.begin(), zStart.Points.end(), w[r].Points.begin()))
                    << figure.Id() << " run " << r;
            }
            start = runs.Ends[r];
        }
        EXPECT_EQ(tintedRun, zStarts.size()) << figure.Id();
    }
}

TEST(PieceColours, PaletteAndTint) {
    const FigureDefinition& kreis = Figure(Figure::Kreis).Definition();
    EXPECT_EQ(PieceColour(kreis, 0), PiecePalette[0]);
    EXPECT_EQ(PieceColour(kreis, PiecePalette.size() + 2), PiecePalette[2]);
    EXPECT_EQ(StartTint(0x000000), Rgb{0x7F7F7F});
    EXPECT_EQ(StartTint(0x0072B2), Rgb{0x7FB8D8});
    EXPECT_EQ(StartTint(0xFFFFFF), Rgb{0xFFFFFF});
    EXPECT_EQ(StartSteps(2), 0u);
    EXPECT_EQ(StartSteps(3), 1u);
    EXPECT_EQ(StartSteps(253), 63u);
}

// The jump rule against the drawing without it, on the same samples.
TEST(SplitJumps, BreaksAtCutsPolesAndSubstitutesAndJoinsWhatIsContinuous) {
    struct Case {
        const char* Name;
        const char* Formula;
        Figure Shape;
        int Dx;
        double Zoom;
        int ExtraBreaks;    // polylines more than without the rule (-1: some)
        bool LongLinesOff;  // without the rule some line is longer than JumpPixels
    };
    const Case cases[] = {
        // Each circle crosses the cut once, near its end; the spokes start at 0, whose
        // substitute value 0 was joined to them.
        {"ln", "LN(Z)", Figure::Kreis, 5, 1, 10, true},
        {"sqrt", "SQRT(Z)", Figure::Kreis, 5, 1, 10, true},
        // The pole lies between two samples of the real axis, whose images lie far apart
        // on either side of the view.
        {"pole", "1/(Z-0.02)", Figure::Quadrat, 5, 50, -1, true},
        // The pole of 1/Z lies on samples (the substitute 1E10 breaks the lines anyway);
        // its steep branches near it converge and stay joined.
        {"pole on a sample", "1/Z", Figure::Kreis, 5, 10, 0, true},
        {"star", "EXP(Z*1000)", Figure::Kreis, 5, 1, -1, true},
        {"sin", "SIN(Z)", Figure::Kreis, 5, 1, 0, false},
        {"sin coarse", "SIN(Z)", Figure::Kreis, 25, 1, 0, true},
        {"exp coarse", "EXP(Z)", Figure::Kreis, 25, 1, 0, true},
        {"exp", "EXP(Z)", Figure::Quadrat, 5, 1, 0, false},
    };
    for (const Case& c : cases) {
        const ViewSettings off = FigureOnly(c.Formula, c.Shape, c.Dx, {}, c.Zoom);
        const ViewSettings on = FigureOnly(c.Formula, c.Shape, c.Dx, Jumps, c.Zoom);
        const double jump = JumpPixels(on.WMapping());
        const std::vector<Polyline> before = PolylinesOf(DrawW(off));
        const std::vector<Polyline> after = PolylinesOf(DrawW(on));
        EXPECT_EQ(Longest(before) > jump, c.LongLinesOff) << c.Name;
        // Rounding to pixels lengthens a line by less than one and a half.
        EXPECT_LE(Longest(after), jump + 1.5) << c.Name;
        if (c.ExtraBreaks >= 0) {
            EXPECT_EQ(after.size(), before.size() + c.ExtraBreaks) << c.Name;
        } else {
            EXPECT_GT(after.size(), before.size()) << c.Name;
        }
    }
}

TEST(SplitJumps, ASmoothPictureAtTheDefaultStepIsUnchanged) {
    for (const char* formula : {"SIN(Z)", "EXP(Z)", "Z^2"}) {
        ViewSettings on;
        on.Formula = formula;
        on.Lines = Jumps;
        ViewSettings off = on;
        off.Lines = {};
        EXPECT_TRUE(SameCalls(DrawW(on), DrawW(off))) << formula;
    }
}

// LN(0) is the substitute 0 (code 2): without the rule the 37 spokes start at the centre.
TEST(SplitJumps, NoLinesIntoTheSubstituteAtZero) {
    const auto startsAtCentre = [](const std::vector<Polyline>& lines, const ViewSettings& s) {
        const ViewGeometry g = s.WMapping().Geometry;
        return std::count_if(lines.begin(), lines.end(), [&](const Polyline& l) {
            return l.Points.front() == CanvasPoint{g.CenterX, g.CenterY};
        });
    };
    const ViewSettings off = FigureOnly("LN(Z)", Figure::Kreis, 5, {});
    const ViewSettings on = FigureOnly("LN(Z)", Figure::Kreis, 5, Jumps);
    EXPECT_EQ(startsAtCentre(PolylinesOf(DrawW(off)), off), 37);
    EXPECT_EQ(startsAtCentre(PolylinesOf(DrawW(on)), on), 0);
}

// The gap of the cut lies where the cut is: each circle, from its leftmost point round to
// just past it, ends its first part at Im w = pi and starts its second at -pi, to within
// a pixel after the bisection (without it, the last step joins the two).
TEST(SplitJumps, TheGapNarrowsToTheCut) {
    const ViewSettings on = FigureOnly("LN(Z)", Figure::Kreis, 5, Jumps);
    const PlaneMapping m = on.WMapping();
    const long double pi = 3.14159265358979323846L;
    const std::vector<Polyline> lines = PolylinesOf(DrawW(on));
    for (int circle = 0; circle < 10; ++circle) {
        EXPECT_NEAR(lines[2 * circle].Points.back().Y, m.PixelY(pi), 1.0) << circle;
        EXPECT_NEAR(lines[2 * circle + 1].Points.front().Y, m.PixelY(-pi), 1.0) << circle;
    }
}

// Midpoints go through the drawing's own mapper: with a counting one the drawing asks for
// more values than it has samples, and those are the ones it draws.
TEST(SplitJumps, MidpointsUseTheDrawingsEvaluator) {
    const ViewSettings on = FigureOnly("SQRT(Z)", Figure::Kreis, 5, Jumps);
    const CompiledFormula compiled(on.Formula);
    std::size_t asked = 0;
    RecordingCanvas viaMapper;
    PB13Paintwmf(viaMapper, on, SampleEvaluator([&](const ExtComplex& z) {
                     ++asked;
                     return EvaluateSample(compiled, z);
                 }));
    EXPECT_GT(asked, FigureSamples(on.Shape, on.Dx).Z.size());
    EXPECT_TRUE(SameCalls(viaMapper.Calls, DrawW(on)));

    // The model maps the samples ahead, in slices, and its midpoints are the same values.
    Model model{[](int w, int h) { return std::make_unique<RecordedPicture>(w, h); }};
    model.SetFormula("SQRT(Z)");
    model.SetShowRays(true);
    model.SetPoint(-60, 10);
    model.SetLineOptions(Jumps);
    const Frame frame = model.Draw(RedrawW);
    RecordingCanvas reference;
    PB13Paintwmf(reference, model.Settings(), SampleEvaluator([&](const ExtComplex& z) { return EvaluateSample(compiled, z); }));
    EXPECT_TRUE(SameCalls(CallsOf(frame.W), reference.Calls));
    // The midpoints are no samples: the band counts what it counted without them.
    EXPECT_EQ(model.WSamplesMapped(), FigureSamples(on.Shape, on.Dx).Z.size() + RaySamples(-60, 10, on.WMapping().Geometry, 5).Z.size() + 1);
}

TEST(SmoothLines, EachDrawingTurnsItOnOnlyWhenAsked) {
    for (const bool smooth : {false, true}) {
        ViewSettings s;
        s.ShowRays = true;
        s.Lines.Smooth = smooth;
        RecordingCanvas z, w;
        PB12Paintwmf(z, s);
        PB13Paintwmf(w, s);
        for (const RecordingCanvas* canvas : {&z, &w}) {
            EXPECT_EQ(canvas->Count(CanvasOp::SetSmooth) > 0, smooth);
            // Every line is drawn with the option's state.
            for (const CanvasCall& c : canvas->Of(CanvasOp::LineTo)) EXPECT_EQ(c.Smooth, smooth);
        }
    }
    // The model's kept layers as well.
    Model model{[](int w, int h) { return std::make_unique<RecordedPicture>(w, h); }};
    model.SetLineOptions({false, false, true});
    const Frame frame = model.Draw(RedrawBoth);
    for (const auto& picture : {frame.Z, frame.W}) {
        const std::vector<CanvasCall> calls = CallsOf(picture);
        EXPECT_TRUE(std::all_of(calls.begin(), calls.end(), [](const CanvasCall& c) {
            return c.Op != CanvasOp::LineTo || c.Smooth;
        }));
    }
}

// Each option is a step of undo that takes back that option alone; the pictures follow.
TEST(LineOptionsModel, UndoAndRedoEachOption) {
    Model model{[](int w, int h) { return std::make_unique<RecordedPicture>(w, h); }};
    model.SetFormula("LN(Z)");
    model.Redraw();
    const Frame plain = model.Draw(RedrawBoth);
    EXPECT_EQ(model.SetLineOptions({true, false, false}), unsigned(RedrawBoth));
    EXPECT_EQ(model.SetLineOptions({true, true, false}), unsigned(RedrawBoth));
    EXPECT_EQ(model.SetLineOptions({true, true, true}), unsigned(RedrawBoth));
    EXPECT_EQ(model.SetLineOptions({true, true, true}), unsigned(RedrawNone));
    const Frame all = model.Draw(RedrawBoth);
    EXPECT_FALSE(SameCalls(CallsOf(all.W), CallsOf(plain.W)));
    model.SetDx(7);
    model.Undo();
    EXPECT_EQ(model.Lines(), (LineOptions{true, true, true}));
    model.Undo();
    EXPECT_EQ(model.Lines(), (LineOptions{true, true, false}));
    model.Undo();
    model.Undo();
    EXPECT_EQ(model.Lines(), LineOptions{});
    const Frame back = model.Draw(RedrawBoth);
    EXPECT_TRUE(SameCalls(CallsOf(back.W), CallsOf(plain.W)));
    EXPECT_TRUE(SameCalls(CallsOf(back.Z), CallsOf(plain.Z)));
    model.Redo();
    EXPECT_EQ(model.Lines(), (LineOptions{true, false, false}));
}

// Lessons carry the options under "options"; a lesson without them reads them off, and
// one saved with them off is written as before.
TEST(LineOptionsLesson, SavedAndOpened) {
    Document lesson;
    lesson.Formula = "LN(Z)";
    const std::string plain = WriteLesson(lesson);
    for (const char* key : {"piece_colours", "split_jumps", "smooth_lines"})
        EXPECT_EQ(plain.find(key), std::string::npos) << key;
    lesson.Lines = {true, false, true};
    const std::string text = WriteLesson(lesson);
    const LessonResult read = ReadLesson(text);
    ASSERT_TRUE(read) << read.Message;
    const std::optional<Document>& back = read.Value;
    EXPECT_EQ(back->Lines, lesson.Lines);
    EXPECT_TRUE(SameLesson(*back, lesson));

    const LessonResult old = ReadLesson(plain);
    ASSERT_TRUE(old) << old.Message;
    EXPECT_EQ(old.Value->Lines, LineOptions{});

    Model model{[](int w, int h) { return std::make_unique<RecordedPicture>(w, h); }};
    model.ApplyLesson(*back);
    EXPECT_EQ(model.Lines(), lesson.Lines);
    EXPECT_EQ(model.LessonOf(Motion::Waagerecht).Lines, lesson.Lines);
    model.Undo();
    EXPECT_EQ(model.Lines(), LineOptions{});
}
