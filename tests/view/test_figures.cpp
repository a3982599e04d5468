// The figure model: the six figures as pieces, their identity, the checks of a
// definition, the Z view's pen, and a kind of piece of a test's own drawn in both views.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "figure.h"
#include "pieces.h"
#include "recordingcanvas.h"
#include "viewsettings.h"
#include "wview.h"
#include "zview.h"

namespace {

TenthPoint At(int x, int y) { return {Tenths{x}, Tenths{y}}; }

// A view of 240 x 240: centre (120, 120), 8 pixels per tenth.
ViewSettings Bare(const Figure& figure) {
    ViewSettings s;
    s.Width = 240;
    s.Height = 240;
    s.Shape = figure;
    s.ShowPoint = false;
    s.ShowAxes = false;
    s.ShowRays = false;
    return s;
}

RecordingCanvas RecordZ(const ViewSettings& s) {
    RecordingCanvas canvas;
    DrawZFigure(canvas, s);
    return canvas;
}

std::vector<std::vector<int>> ArgsOf(const RecordingCanvas& canvas, CanvasOp op) {
    std::vector<std::vector<int>> args;
    for (const CanvasCall& call : canvas.Of(op)) args.push_back(call.Args);
    return args;
}

SampleValue Identity(const ExtComplex& z) { return {z, 0, FaultCause::None}; }

std::shared_ptr<const FigureDefinition> Define(std::vector<PiecePtr> pieces, const std::vector<ZStroke>& z = {},
                                               unsigned revision = 0) {
    return std::make_shared<const FigureDefinition>("own", "Eigene", std::move(pieces), z, revision);
}

}  // namespace

// --- the six figures --------------------------------------------------------------------

struct BuiltinCase {
    const char* Id;
    const char* Name;
    std::size_t Pieces;
    std::size_t Runs;  // at any dx: a rectangle is sampled as four runs
    int ZMoves;        // the Z view's moves: lines that go on from the last draw on
    std::set<std::string> Families;
};

class BuiltinFigureTest : public testing::TestWithParam<BuiltinCase> {};

TEST_P(BuiltinFigureTest, HasItsIdentityPiecesAndRuns) {
    const BuiltinCase& c = GetParam();
    const Figure figure(BuiltinFigure{c.Id});
    EXPECT_EQ(figure.Id(), c.Id);
    EXPECT_EQ(figure.Name(), c.Name);
    EXPECT_EQ(figure.Key(), (FigureKey{c.Id, 0}));
    ASSERT_EQ(figure->Pieces().size(), c.Pieces);

    std::set<std::string> ids;
    std::set<std::string> families;
    for (const PiecePtr& piece : figure->Pieces()) {
        ids.insert(piece->Id());
        families.insert(piece->Family());
        EXPECT_FALSE(piece->Color()) << piece->Id();  // the figures' own red and blue
    }
    EXPECT_EQ(ids.size(), c.Pieces) << "piece ids are unique";
    EXPECT_EQ(families, c.Families);

    // The Z view traces every piece once.
    std::set<std::size_t> traced;
    for (const auto& [index, backward] : figure->ZOrder()) traced.insert(index);
    EXPECT_EQ(traced.size(), c.Pieces);
    EXPECT_EQ(figure->ZOrder().size(), c.Pieces);
    EXPECT_EQ(RecordZ(Bare(figure)).Count(CanvasOp::MoveTo), c.ZMoves);

    for (int dx : {1, 5, 25}) {
        const SampleRuns runs = FigureSamples(figure, dx);
        ASSERT_EQ(runs.Ends.size(), c.Runs) << dx;
        std::size_t begin = 0;
        for (std::size_t end : runs.Ends) {
            EXPECT_GE(end, begin + 2) << "every run is a line";
            begin = end;
        }
        EXPECT_EQ(begin, runs.Z.size());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Six, BuiltinFigureTest,
    testing::Values(BuiltinCase{"halbkreis", "Halbkreis", 29, 29, 19, {"half circle", "spoke"}},
                    BuiltinCase{"kreis", "Kreis", 47, 47, 37, {"circle", "spoke"}},
                    BuiltinCase{"quadrat", "Quadrat", 42, 42, 42, {"vertical line", "horizontal line"}},
                    BuiltinCase{"figur", "Figur", 10, 13, 2, {"vertical line", "horizontal line", "line", "rectangle"}},
                    BuiltinCase{"figur2", "Figur 2", 5, 8, 0, {"circle", "rectangle"}},
                    BuiltinCase{"figur3", "Figur 3", 17, 17, 17, {"horizontal line"}}),
    [](const testing::TestParamInfo<BuiltinCase>& info) { return std::string(info.param.Id); });

TEST(BuiltinFigures, AreTheSixInTheButtonsOrderAndNamedByTheirTags) {
    const std::vector<Figure>& six = BuiltinFigures();
    ASSERT_EQ(six.size(), 6u);
    const Figure tags[] = {Figure::Halbkreis, Figure::Kreis, Figure::Quadrat,
                           Figure::Figur,     Figure::Figur2, Figure::Figur3};
    for (std::size_t i = 0; i < six.size(); ++i) {
        EXPECT_EQ(six[i], tags[i]);
        EXPECT_EQ(&six[i].Definition(), &tags[i].Definition()) << "one shared definition";
    }
    EXPECT_THROW(Figure(BuiltinFigure{"achteck"}), std::invalid_argument);
}

// The runs go the way the figures were always sampled: the house's roof from the apex
// down, both window edges left to right, the face's head clockwise from 1, the strokes
// left to right.
TEST(BuiltinFigures, SampleTheirPiecesFromTheirEnds) {
    struct Run {
        const char* Figure;
        std::size_t Index;
        long double FirstRe, FirstIm, LastRe, LastIm;
    };
    const Run runs[] = {
        {"figur", 0, -0.5, -0.5, -0.5, 0.5},  // left wall upwards
        {"figur", 3, -0.5, 0.5, 0.5, 0.5},    // eaves
        {"figur", 4, -0.4, 0.4, -0.1, 0.4},   // window's top edge
        {"figur", 5, -0.4, 0.1, -0.1, 0.1},   // its bottom edge
        {"figur", 8, 0, 1, 0.5, 0.5},         // right roof
        {"figur", 9, 0, 1, -0.5, 0.5},        // left roof
        {"figur2", 4, -0.4, -0.4, 0.4, -0.4}, // mouth's top edge
        {"figur2", 6, -0.4, -0.6, -0.4, -0.4},
        {"figur3", 0, -0.05, 0.8, 0.05, 0.8},
        {"figur3", 16, -0.85, -0.8, 0.85, -0.8},
        {"quadrat", 0, -1, -1, -1, 1},
        {"quadrat", 21, -1, -1, 1, -1},
    };
    for (const Run& r : runs) {
        const SampleRuns samples = FigureSamples(Figure(BuiltinFigure{r.Figure}), 5);
        const std::size_t first = r.Index == 0 ? 0 : samples.Ends[r.Index - 1];
        const std::size_t last = samples.Ends[r.Index] - 1;
        SCOPED_TRACE(std::string(r.Figure) + " run " + std::to_string(r.Index));
        EXPECT_NEAR(samples.Z[first].Re, r.FirstRe, 1e-15L);
        EXPECT_NEAR(samples.Z[first].Im, r.FirstIm, 1e-15L);
        EXPECT_NEAR(samples.Z[last].Re, r.LastRe, 1e-15L);
        EXPECT_NEAR(samples.Z[last].Im, r.LastIm, 1e-15L);
    }
    const SampleRuns face = FigureSamples(Figure::Figur2, 5);
    EXPECT_EQ(face.Z[0].Re, 1.0L);
    EXPECT_EQ(face.Z[0].Im, 0.0L);
    EXPECT_LT(face.Z[1].Im, 0.0L) << "clockwise";
}

// --- identity and checks ----------------------------------------------------------------

TEST(FigureIdentity, KeysCompareIdAndRevision) {
    const std::vector<PiecePtr> pieces = {std::make_shared<Segment>("a", At(0, 0), At(1, 0))};
    const Figure first(Define(pieces));
    const Figure same(Define(pieces));
    const Figure edited(Define(pieces, {}, 1));
    EXPECT_EQ(first, same);
    EXPECT_NE(first, edited);
    EXPECT_NE(first, Figure(Figure::Kreis));

    ViewSettings s;
    EXPECT_EQ(s.Shape, Figure::Kreis) << "the window starts with the circles";
}

TEST(FigureDefinitionChecks, RefuseDuplicateUnknownOrMissingPieces) {
    const PiecePtr a = std::make_shared<Segment>("a", At(0, 0), At(1, 0));
    const PiecePtr alsoA = std::make_shared<CirclePiece>("a", At(0, 0), Tenths{1});
    EXPECT_THROW(Define({a, alsoA}), std::invalid_argument);
    EXPECT_THROW(Define({a}, {{"b", false}}), std::invalid_argument);
    EXPECT_THROW(Define({a, nullptr}), std::invalid_argument);
    EXPECT_THROW(Figure{std::shared_ptr<const FigureDefinition>{}}, std::invalid_argument);

    const Figure plain(Define({a, std::make_shared<CirclePiece>("c", At(0, 0), Tenths{1})}));
    ASSERT_EQ(plain->ZOrder().size(), 2u);
    EXPECT_EQ(plain->ZOrder()[0], std::make_pair(std::size_t{0}, false)) << "by default the pieces' order";
    EXPECT_EQ(plain->ZOrder()[1], std::make_pair(std::size_t{1}, false));
}

// --- the Z view's pen -------------------------------------------------------------------

// Lines that go on from the last one's end draw without a move; a shape between them
// breaks the chain. Half tenths fall on whole pixels towards the centre.
TEST(ZPen, JoinsLinesThatGoOnAndPlacesHalfTenthsTowardsTheCentre) {
    const Figure figure(Define({
        std::make_shared<Segment>("s1", At(0, 0), At(1, 0)),
        std::make_shared<Segment>("s2", At(1, 0), TenthPoint{Tenths{1}, Tenths{-3, 2}}),
        std::make_shared<CirclePiece>("c", At(1, 0), Tenths{1}),
        std::make_shared<Segment>("s3", TenthPoint{Tenths{1}, Tenths{-3, 2}}, At(2, 2)),
    }));
    ViewSettings s = Bare(figure);
    s.Width = s.Height = 260;  // 9 pixels per tenth, centre (130, 130): -1.5 tenths are 13 pixels down
    const RecordingCanvas canvas = RecordZ(s);
    EXPECT_EQ(ArgsOf(canvas, CanvasOp::MoveTo), (std::vector<std::vector<int>>{{130, 130}, {139, 143}}));
    EXPECT_EQ(ArgsOf(canvas, CanvasOp::LineTo),
              (std::vector<std::vector<int>>{{139, 130}, {139, 143}, {148, 112}}));
    EXPECT_EQ(ArgsOf(canvas, CanvasOp::Ellipse), (std::vector<std::vector<int>>{{130, 121, 149, 140}}));
}

// --- a kind of piece of one's own ------------------------------------------------------------

namespace {

// A curve through given plane points: drawn as a polyline, sampled at those points.
class PolylinePiece : public Piece {
public:
    PolylinePiece(std::string id, std::vector<ExtComplex> points, std::optional<Rgb> color = std::nullopt)
        : Piece(std::move(id), "polyline", color), points_(std::move(points)) {}
    void Trace(ZPen& pen, bool) const override {
        pen.MoveTo(pen.Pixel(points_[0].Re, points_[0].Im));
        for (std::size_t i = 1; i < points_.size(); ++i) pen.LineTo(pen.Pixel(points_[i].Re, points_[i].Im));
    }
    void Sample(PieceSampler& sampler) const override { sampler.Run(points_); }

private:
    std::vector<ExtComplex> points_;
};

}  // namespace

TEST(OwnPiece, IsDrawnAndSampledByBothViews) {
    const Figure figure(Define({
        std::make_shared<PolylinePiece>("zigzag", std::vector<ExtComplex>{{0, 0}, {0.5L, 0.25L}, {1, 0}}, ClLime),
        std::make_shared<Segment>("base", At(0, -2), At(10, -2)),
    }));
    const ViewSettings s = Bare(figure);

    // Z: red for the figure, the piece's own green for the zigzag, red again after it.
    const RecordingCanvas z = RecordZ(s);
    std::vector<Rgb> pens;
    for (const CanvasCall& call : z.Of(CanvasOp::SetPenColor)) pens.push_back(static_cast<Rgb>(call.Args[0]));
    EXPECT_EQ(pens, (std::vector<Rgb>{ClRed, ClLime, ClRed}));
    EXPECT_EQ(ArgsOf(z, CanvasOp::MoveTo), (std::vector<std::vector<int>>{{120, 120}, {120, 136}}));
    EXPECT_EQ(ArgsOf(z, CanvasOp::LineTo), (std::vector<std::vector<int>>{{160, 100}, {200, 120}, {200, 136}}));
    EXPECT_EQ(z.Of(CanvasOp::LineTo)[1].PenColor, ClLime);
    EXPECT_EQ(z.Of(CanvasOp::LineTo)[2].PenColor, ClRed);

    // W: the points themselves, then the segment's steps (all in the W view's blue).
    const SampleRuns runs = FigureSamples(figure, 5);
    ASSERT_EQ(runs.Ends.size(), 2u);
    EXPECT_EQ(runs.Ends[0], 3u);
    EXPECT_EQ(runs.Z[1].Re, 0.5L);
    EXPECT_EQ(runs.Z[1].Im, 0.25L);
    EXPECT_EQ(runs.Z.back().Re, 1.0L);

    // Under the identity the W view lands where the Z view drew.
    RecordingCanvas w;
    PB13Paintwmf(w, s, SampleEvaluator(Identity));
    const auto lines = ArgsOf(w, CanvasOp::LineTo);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], (std::vector<int>{160, 100}));
    EXPECT_EQ(lines[1], (std::vector<int>{200, 120}));
    EXPECT_EQ(lines.back(), (std::vector<int>{200, 136}));
}

// --- the Z view in one place ------------------------------------------------------------

// The whole Z view is the figure layer and then the overlay, the marker of a point
// outside the view included.
TEST(ZView, IsTheFigureLayerThenTheOverlayWithTheMarker) {
    ViewSettings s = Bare(Figure::Figur2);
    s.ShowPoint = true;
    s.ShowAxes = true;
    s.ShowRays = true;
    s.PointX = 400;  // beyond the right edge
    RecordingCanvas whole;
    PB12Paintwmf(whole, s);
    RecordingCanvas layers;
    DrawZFigure(layers, s);
    DrawZOverlay(layers, s);
    ASSERT_EQ(whole.Calls.size(), layers.Calls.size());
    for (std::size_t i = 0; i < whole.Calls.size(); ++i) {
        EXPECT_EQ(whole.Calls[i].Op, layers.Calls[i].Op) << i;
        EXPECT_EQ(whole.Calls[i].Args, layers.Calls[i].Args) << i;
    }
    ASSERT_FALSE(whole.Calls.empty());
    EXPECT_EQ(whole.Calls.back().Op, CanvasOp::Polygon) << "the marker comes last";
    EXPECT_EQ(whole.Calls.back().BrushColor, ClYellow);
}
