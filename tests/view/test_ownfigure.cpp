// Figures of one's own: typed pieces to samples (counts, ends, spacing by dx and the Z
// scale, clipping, gaps), bad input to messages, the sample bound, the six figures as they
// were, the model's operations and lesson files with an own figure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "lesson.h"
#include "model.h"
#include "ownfigure.h"
#include "recordedpicture.h"
#include "recordingcanvas.h"
#include "viewsettings.h"
#include "zview.h"

namespace {

// A view of 240 x 240: centre (120, 120), 80 pixels per unit.
PlaneMapping Small() { return PlaneMapping::Of(240, 240); }
// 480 x 480: 200 pixels per unit.
PlaneMapping Large() { return PlaneMapping::Of(480, 480); }

OwnPiece Typed(OwnPieceKind kind, std::map<std::string, std::string> texts) {
    OwnPiece p = NewOwnPiece(kind);
    for (auto& [key, text] : texts) p.Texts[key] = text;
    return p;
}

Figure Make(const std::vector<OwnPiece>& pieces, int dx = 5, const PlaneMapping& m = Small()) {
    OwnFigureResult r = MakeOwnFigure(pieces, dx, m);
    EXPECT_TRUE(r) << r.Message;
    return r ? *r.Value : Figure(Figure::Kreis);
}

// The distance in pixels of the mapping between two plane points.
long double PixelDistance(const PlaneMapping& m, const ExtComplex& a, const ExtComplex& b) {
    const long double u = m.UnitPixels().Raw();
    return std::hypot((a.Re - b.Re) * u, (a.Im - b.Im) * u);
}

std::size_t RunLength(const SampleRuns& r, std::size_t k) { return r.Ends[k] - (k == 0 ? 0 : r.Ends[k - 1]); }

}  // namespace

// --- kinds and fields ---------------------------------------------------------------------

TEST(OwnKinds, HaveNamesIdsAndFieldsAndTheirDefaultsAreAccepted) {
    for (OwnPieceKind kind : OwnPieceKinds()) {
        SCOPED_TRACE(std::string(OwnPieceKindId(kind)));
        EXPECT_FALSE(OwnPieceKindName(kind).empty());
        EXPECT_EQ(OwnPieceKindOf(OwnPieceKindId(kind)), kind);
        for (const OwnFieldSpec& field : OwnPieceFields(kind)) EXPECT_FALSE(field.Label.empty()) << field.Key;
        if (kind == OwnPieceKind::Drawn) continue;
        EXPECT_EQ(OwnPieceProblem(NewOwnPiece(kind)), std::nullopt);
    }
    EXPECT_EQ(OwnPieceKindOf("stern"), std::nullopt);
    EXPECT_EQ(OwnPieceProblem(DrawnPiece({{0, 0}, {1, 1}})), std::nullopt);
}

// --- bad input -----------------------------------------------------------------------------

struct BadCase {
    const char* Name;
    OwnPiece Bad;
    const char* Says;  // a part of the message after "Stück 2 (kind)"
};

TEST(OwnFigureInput, IsRefusedWithTheNumberKindAndFieldOfThePiece) {
    using K = OwnPieceKind;
    const BadCase cases[] = {
        {"zero radius", Typed(K::Circle, {{"radius", "0"}}), "Feld „Radius“: der Radius muss größer als 0 sein"},
        {"negative radius", Typed(K::Circle, {{"radius", "-1"}}), "Radius"},
        {"complex radius", Typed(K::Circle, {{"radius", "I"}}), "muss reell sein"},
        {"equal ends", Typed(K::Segment, {{"from", "1+I"}, {"to", "1,0+1.0*I"}}), "Feld „Ende“: das Ende ist gleich"},
        {"empty end", Typed(K::Segment, {{"to", "  "}}), "Feld „Ende“: Kein Wert eingegeben"},
        {"unreadable", Typed(K::Segment, {{"to", "1+"}}), "Feld „Ende“: Kein Wert"},
        {"Z in a number", Typed(K::Segment, {{"to", "Z"}}), "weder Z noch Q oder P"},
        {"huge", Typed(K::Segment, {{"to", "2*10^300"}}), "Kein Wert: Faktor mit zu großem"},
        {"no value", Typed(K::Circle, {{"centre", "0/0"}}), "Feld „Mittelpunkt“: Kein Wert"},
        {"equal vertices", Typed(K::Polygon, {{"vertices", "0; 1; 1; 2"}}), "Ecke 3 ist gleich Ecke 2"},
        {"bad vertex", Typed(K::Polygon, {{"vertices", "0; 1;; 2"}}), "Ecke 3: Kein Wert eingegeben"},
        {"one vertex", Typed(K::Polygon, {{"vertices", "1"}}), "mindestens zwei Ecken"},
        {"bad flag", Typed(K::Polygon, {{"closed", "ja"}}), "„1“ oder „0“ erwartet"},
        {"a = b", Typed(K::Parametric, {{"from", "PI"}, {"to", "PI"}}), "Feld „Z bis“: muss größer sein als „Z von“"},
        {"a > b", Typed(K::CartesianGrid, {{"x_from", "2"}}), "muss größer sein als „x von“"},
        {"syntax", Typed(K::Parametric, {{"formula", "SIM(Z)"}}), "Feld „Kurve z(Z)“: Unbekannter Funktionsname"},
        {"unread rest", Typed(K::Parametric, {{"formula", "Z)+1"}}), "wird nicht gelesen"},
        {"empty formula", Typed(K::Parametric, {{"formula", ""}}), "Die Formel ist leer"},
        {"Q in a curve", Typed(K::Parametric, {{"formula", "Z+Q"}}), "Q und P gibt es nur"},
        {"million lines", Typed(K::CartesianGrid, {{"x_count", "1000000"}}), "höchstens 10.000"},
        {"million by step", Typed(K::CartesianGrid, {{"x_step", "10^(-6)"}}), "mehr als 10.000 Linien"},
        {"count not whole", Typed(K::CartesianGrid, {{"y_count", "2,5"}}), "eine ganze Zahl ab 0"},
        {"zero step", Typed(K::PolarGrid, {{"r_step", "0"}}), "Abstand muss größer als 0"},
        {"no lines", Typed(K::CartesianGrid, {{"x_count", "0"}, {"y_count", "0"}}), "das Gitter hat keine Linie"},
        {"more than a turn", Typed(K::PolarGrid, {{"phi_to", "7"}}), "höchstens eine volle Umdrehung"},
        {"negative radius range", Typed(K::PolarGrid, {{"r_from", "-1"}}), "nicht negativ"},
        {"one drawn point", DrawnPiece({{0.5L, 0.5L}, {0.5L, 0.5L}}), "zwei verschiedene Punkte"},
        {"NaN drawn", DrawnPiece({{0, 0}, {NAN, 0}}), "Punkt 2 ist kein Wert"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const OwnFigureResult r = MakeOwnFigure({NewOwnPiece(OwnPieceKind::Circle), c.Bad}, 5, Small());
        ASSERT_FALSE(r);
        EXPECT_EQ(r.Message.rfind("Stück 2 (" + OwnPieceKindName(c.Bad.Kind) + ")", 0), 0u) << r.Message;
        EXPECT_NE(r.Message.find(c.Says), std::string::npos) << r.Message;
    }
    EXPECT_EQ(MakeOwnFigure({}, 5, Small()).Message, "Die Figur hat kein Stück.");
    EXPECT_NE(MakeOwnFigure(std::vector<OwnPiece>(MaxOwnPieces + 1, NewOwnPiece(OwnPieceKind::Segment)), 5, Small())
                  .Message.find("mehr als 1.000 Stücke"),
              std::string::npos);
}

// --- sampling ------------------------------------------------------------------------------

struct SegmentCase {
    int Dx;
    PlaneMapping Mapping;
    std::size_t Samples;  // 2 units at 80 or 200 pixels a unit, every dx pixels, both ends
};

TEST(OwnSampling, StepsDxPixelsOfTheZViewFromEndToEnd) {
    const SegmentCase cases[] = {{5, Small(), 33}, {1, Small(), 161}, {25, Small(), 8}, {5, Large(), 81}};
    for (const SegmentCase& c : cases) {
        SCOPED_TRACE(c.Dx);
        const Figure f = Make({Typed(OwnPieceKind::Segment, {{"from", "-1-0,5*I"}, {"to", "1-0,5*I"}})}, c.Dx, c.Mapping);
        const SampleRuns r = FigureSamples(f, c.Dx, c.Mapping);
        ASSERT_EQ(r.Ends, std::vector<std::size_t>{c.Samples});
        EXPECT_EQ(r.Z.front().Re, -1.0L);
        EXPECT_EQ(r.Z.back().Re, 1.0L);
        EXPECT_EQ(r.Z.back().Im, -0.5L);
        long double most = 0, least = 1e9;
        for (std::size_t i = 0; i + 1 < r.Z.size(); ++i) {
            const long double d = PixelDistance(c.Mapping, r.Z[i], r.Z[i + 1]);
            most = std::max(most, d);
            least = std::min(least, d);
        }
        EXPECT_LE(most, c.Dx + 1e-9L);
        EXPECT_GE(least, c.Dx * 0.5L);
        EXPECT_EQ(EstimateFigureSamples(f, c.Dx, c.Mapping), r.Z.size());
    }
}

TEST(OwnSampling, KeepsToTheViewAndAFewDxBeyondIt) {
    const PlaneMapping m = Small();
    // A line across far beyond both edges: from pixel -15 to 255 (three dx of 5 beyond).
    const Figure f = Make({Typed(OwnPieceKind::Segment, {{"from", "-1000000"}, {"to", "1000000"}}),
                           Typed(OwnPieceKind::Segment, {{"from", "5+5*I"}, {"to", "6+5*I"}}),
                           Typed(OwnPieceKind::Circle, {{"centre", "0"}, {"radius", "10^6"}})});
    const SampleRuns r = FigureSamples(f, 5, m);
    ASSERT_EQ(r.Ends.size(), 1u);  // the others lie outside or round the view
    EXPECT_EQ(r.Z.size(), 55u);
    EXPECT_NEAR(static_cast<double>(r.Z.front().Re), -135.0 / 80, 1e-12);
    EXPECT_NEAR(static_cast<double>(r.Z.back().Re), 135.0 / 80, 1e-12);

    // A circle cut by the right edge: the part inside, a little beyond the edge, as one run.
    const Figure c = Make({Typed(OwnPieceKind::Circle, {{"centre", "1,5"}, {"radius", "0,5"}})});
    const SampleRuns rc = FigureSamples(c, 5, m);
    ASSERT_EQ(rc.Ends.size(), 1u);
    for (const ExtComplex& z : rc.Z) {
        EXPECT_LE(m.PixelX(z.Re), 255 + 1e-6);
        EXPECT_NEAR(static_cast<double>(std::hypot(z.Re - 1.5L, z.Im)), 0.5, 1e-15);
    }
    EXPECT_NEAR(m.PixelX(rc.Z.front().Re), 255, 1e-6);
    EXPECT_NEAR(m.PixelX(rc.Z.back().Re), 255, 1e-6);
    EXPECT_EQ(EstimateFigureSamples(c, 5, m), rc.Z.size());
}

TEST(OwnSampling, ClosedShapesAndGridsGiveTheirRuns) {
    const PlaneMapping m = Small();
    using K = OwnPieceKind;
    // A circle: 2 pi 80 pixels in 101 steps, closing on its start.
    const SampleRuns circle = FigureSamples(Make({Typed(K::Circle, {})}), 5, m);
    ASSERT_EQ(circle.Ends, std::vector<std::size_t>{102});
    EXPECT_NEAR(static_cast<double>(circle.Z.back().Re), 1, 1e-15);
    EXPECT_NEAR(static_cast<double>(circle.Z.back().Im), 0, 1e-15);
    EXPECT_NEAR(static_cast<double>(circle.Z[1].Im), 0.0622, 1e-3);  // counterclockwise

    // A closed triangle is one run back to its first vertex; open, it ends at the last.
    const SampleRuns closed = FigureSamples(Make({Typed(K::Polygon, {{"vertices", "0; 1; I"}})}), 5, m);
    ASSERT_EQ(closed.Ends.size(), 1u);
    EXPECT_EQ(closed.Z.back().Re, 0.0L);
    EXPECT_EQ(closed.Z.back().Im, 0.0L);
    const SampleRuns open = FigureSamples(Make({Typed(K::Polygon, {{"vertices", "0; 1; I;"}, {"closed", "0"}})}), 5, m);
    EXPECT_EQ(open.Z.back().Im, 1.0L);
    EXPECT_EQ(open.Z.size(), 17u + static_cast<std::size_t>(std::ceil(std::sqrt(2.0L) * 80 / 5)));

    // A grid of 3 x 2 lines: the lines Re z = c upwards, then Im z = c rightwards.
    const SampleRuns grid = FigureSamples(
        Make({Typed(K::CartesianGrid, {{"x_count", "3"}, {"y_count", "0"}, {"y_step", "2"}})}), 5, m);
    ASSERT_EQ(grid.Ends.size(), 5u);
    EXPECT_EQ(grid.Z[0].Re, -1.0L);
    EXPECT_EQ(grid.Z[RunLength(grid, 0)].Re, 0.0L);
    EXPECT_EQ(grid.Z[grid.Ends[2]].Im, -1.0L);  // y from -1 by 2: -1 and 1
    EXPECT_EQ(grid.Z.back().Im, 1.0L);
    EXPECT_EQ(grid.Z.back().Re, 1.0L);

    // A polar grid of a full turn: 10 circles and 12 rays, the end ray not repeated.
    const Figure polar = Make({NewOwnPiece(K::PolarGrid)});
    const SampleRuns pr = FigureSamples(polar, 5, m);
    ASSERT_EQ(pr.Ends.size(), 22u);
    EXPECT_NEAR(static_cast<double>(pr.Z[pr.Ends[9] - 1].Re), 1, 1e-15);  // the last circle closes
    EXPECT_EQ(EstimateFigureSamples(polar, 5, m), pr.Z.size());
}

TEST(OwnSampling, ParametricCurvesStepDxAlongTheCurveAndBreakWhereTheTextFails) {
    const PlaneMapping m = Small();
    // The circle of a Joukowski profile: every sample on it, dx pixels apart or closer.
    const Figure f = Make({NewOwnPiece(OwnPieceKind::Parametric)});
    const SampleRuns r = FigureSamples(f, 2, m);
    ASSERT_EQ(r.Ends.size(), 1u);
    for (std::size_t i = 0; i < r.Z.size(); ++i) {
        EXPECT_NEAR(static_cast<double>(std::hypot(r.Z[i].Re + 0.1L, r.Z[i].Im - 0.1L)), 1.1, 1e-12);
        if (i > 0) {
            EXPECT_LE(PixelDistance(m, r.Z[i - 1], r.Z[i]), 2.0L + 1e-9L);
        }
    }
    // At most dx apart, and not much closer: the way along the curve over dx, give or take.
    const long double steps = 2 * 3.14159265358979L * 1.1L * 80 / 2;
    EXPECT_GE(r.Z.size(), steps);
    EXPECT_LE(r.Z.size(), steps * 1.3L);
    EXPECT_LE(EstimateFigureSamples(f, 2, m), r.Z.size() + 1);

    // 0/Z faults (a guard) at Z = 0 only: the curve Z breaks there into two runs.
    const SampleRuns gap = FigureSamples(
        Make({Typed(OwnPieceKind::Parametric, {{"formula", "z+i*0/z"}, {"from", "-1"}, {"to", "1"}})}), 5, m);
    ASSERT_EQ(gap.Ends.size(), 2u);
    EXPECT_EQ(gap.Z.front().Re, -1.0L);
    EXPECT_EQ(gap.Z.back().Re, 1.0L);
    EXPECT_LT(gap.Z[gap.Ends[0] - 1].Re, 0.0L);
    EXPECT_GT(gap.Z[gap.Ends[0]].Re, 0.0L);
}

TEST(OwnSampling, HiddenPiecesAreKeptButNeitherDrawnNorSampled) {
    OwnPiece hidden = NewOwnPiece(OwnPieceKind::Circle);
    hidden.Hidden = true;
    const Figure f = Make({hidden, NewOwnPiece(OwnPieceKind::Segment)});
    EXPECT_EQ(OwnPiecesOf(f), (std::vector<OwnPiece>{hidden, NewOwnPiece(OwnPieceKind::Segment)}));
    EXPECT_EQ(FigureSamples(f, 5, Small()).Ends.size(), 1u);
    ViewSettings s;
    s.Width = s.Height = 240;
    s.Shape = f;
    RecordingCanvas z;
    DrawZFigure(z, s);
    EXPECT_TRUE(z.Of(CanvasOp::Ellipse).empty());
    // -1 - i to 1 + i: from pixel (40, 200) to (200, 40), no other line.
    ASSERT_EQ(z.Of(CanvasOp::LineTo).size(), 1u);
    EXPECT_EQ(z.Of(CanvasOp::MoveTo)[0].Args, (std::vector<int>{40, 200}));
    EXPECT_EQ(z.Of(CanvasOp::LineTo)[0].Args, (std::vector<int>{200, 40}));

    // Each figure made is new to the caches, even from the same pieces.
    const Figure again = Make({hidden, NewOwnPiece(OwnPieceKind::Segment)});
    EXPECT_FALSE(again == f);
    EXPECT_TRUE(ZScaleKeyOf(f, Small()) != ZScaleKeyOf(f, Large()));
}

TEST(OwnDrawing, CurvesAreClosedPolylinesInPixelsOfTheZView) {
    ViewSettings s;
    s.Width = s.Height = 240;
    s.Shape = Make({NewOwnPiece(OwnPieceKind::Circle), NewOwnPiece(OwnPieceKind::Parametric)});
    RecordingCanvas z;
    DrawZFigure(z, s);
    // Two polylines, each from one move: the circle about (120, 120) of 80 pixels, then
    // the Joukowski circle about (112, 112) of 88; each ends where it began.
    std::vector<std::vector<std::vector<int>>> polylines;
    for (const CanvasCall& call : z.Calls) {
        if (call.Op == CanvasOp::MoveTo) polylines.push_back({call.Args});
        if (call.Op == CanvasOp::LineTo) polylines.back().push_back(call.Args);
    }
    ASSERT_EQ(polylines.size(), 2u);
    EXPECT_EQ(polylines[0][0], (std::vector<int>{200, 120}));
    const int circles[2][3] = {{120, 120, 80}, {112, 112, 88}};
    for (int i = 0; i < 2; ++i) {
        const auto& line = polylines[i];
        EXPECT_GT(line.size(), 240u);  // about every 2 pixels
        EXPECT_EQ(line.back(), line.front());
        for (const auto& p : line)
            EXPECT_NEAR(std::hypot(p[0] - circles[i][0], p[1] - circles[i][1]), circles[i][2], 1.0);
    }
}

TEST(OwnSampling, TheSamplesOfAWholeFigureAreBoundedBeforeAnyIsMade) {
    // 2 x 2000 lines of 401 samples at dx 1: 1.6 million pass; 2 x 3000 do not.
    const auto grid = [](const char* count) {
        return Typed(OwnPieceKind::CartesianGrid, {{"x_count", count}, {"y_count", count}});
    };
    EXPECT_TRUE(MakeOwnFigure({grid("2000")}, 1, Large()));
    const OwnFigureResult r = MakeOwnFigure({grid("3000")}, 1, Large());
    ASSERT_FALSE(r);
    EXPECT_NE(r.Message.find("etwa 2.406.000 Abtastpunkte, höchstens 2.000.000"), std::string::npos) << r.Message;
    EXPECT_TRUE(MakeOwnFigure({grid("3000")}, 2, Large()));
}

TEST(BuiltinFigures, SampleAsBeforeWithAZMappingAndDoNotFollowIt) {
    for (const Figure& f : BuiltinFigures()) {
        SCOPED_TRACE(f.Id());
        EXPECT_FALSE(ZScaleKeyOf(f, Large()));
        EXPECT_FALSE(IsOwnFigure(f));
        for (int dx : {1, 5, 25}) {
            const SampleRuns a = FigureSamples(f, dx);
            const SampleRuns b = FigureSamples(f, dx, Large());
            ASSERT_EQ(a.Ends, b.Ends);
            for (std::size_t i = 0; i < a.Z.size(); ++i)
                ASSERT_TRUE(a.Z[i].Re == b.Z[i].Re && a.Z[i].Im == b.Z[i].Im) << i;
            EXPECT_EQ(EstimateFigureSamples(f, dx, Large()), a.Z.size());
        }
    }
}

// --- the model -----------------------------------------------------------------------------

namespace {

Model RecordingModel() {
    return Model{[](int w, int h) { return std::make_unique<RecordedPicture>(w, h); }};
}

}  // namespace

TEST(OwnFigureModel, SetsReadsBackUndoesAndGoesBackToTheSix) {
    Model m = RecordingModel();
    const std::vector<OwnPiece> pieces = {NewOwnPiece(OwnPieceKind::CartesianGrid),
                                          NewOwnPiece(OwnPieceKind::Parametric)};
    std::string refused;
    EXPECT_EQ(m.SetOwnFigure(pieces, &refused), RedrawBoth);
    EXPECT_TRUE(refused.empty());
    EXPECT_TRUE(m.OwnFigureInUse());
    EXPECT_EQ(m.OwnPieces(), pieces);
    EXPECT_EQ(m.Settings().Shape.Name(), "Eigene Figur");

    // Refused: nothing changes, no step.
    const Figure before = m.Settings().Shape;
    EXPECT_EQ(m.SetOwnFigure({Typed(OwnPieceKind::Circle, {{"radius", "0"}})}, &refused), RedrawNone);
    EXPECT_NE(refused.find("Stück 1 (Kreis)"), std::string::npos);
    EXPECT_TRUE(m.Settings().Shape == before);
    EXPECT_EQ(m.OwnPieces(), pieces);

    // Back to one of the six, the own one kept and chosen again.
    m.SetFigure(Figure::Quadrat);
    EXPECT_FALSE(m.OwnFigureInUse());
    EXPECT_EQ(m.OwnPieces(), pieces);
    EXPECT_EQ(m.UseOwnFigure(), RedrawBoth);
    EXPECT_TRUE(m.Settings().Shape == before);

    // One drawn piece appended; each change is one step of undo.
    EXPECT_EQ(m.AppendOwnPiece(DrawnPiece({{0, 0}, {0.5L, 0.25L}, {1, 0}})), RedrawBoth);
    EXPECT_EQ(m.OwnPieces().size(), 3u);
    m.Undo();
    EXPECT_TRUE(m.Settings().Shape == before);
    m.Undo();
    EXPECT_TRUE(m.Settings().Shape == Figure(Figure::Quadrat));
    m.Undo();
    EXPECT_TRUE(m.Settings().Shape == before);
    m.Undo();
    EXPECT_TRUE(m.Settings().Shape == Figure(Figure::Kreis));
    EXPECT_FALSE(m.CanUndo());
    m.Redo();
    EXPECT_TRUE(m.OwnFigureInUse());
}

// A refusal names the piece (from 0) and the key of the field at fault, for an editor to
// tint: none for a fault of the piece as a whole or of the whole figure.
TEST(OwnFigureModel, ARefusalCarriesThePieceAndTheFieldKey) {
    using K = OwnPieceKind;
    struct Case {
        const char* Name;
        std::vector<OwnPiece> Pieces;
        std::optional<std::size_t> Piece;
        const char* Field;
    };
    const OwnPiece good = NewOwnPiece(K::Circle);
    const Case cases[] = {
        {"zero radius", {good, Typed(K::Circle, {{"radius", "0"}})}, 1, "radius"},
        {"empty end", {Typed(K::Segment, {{"to", " "}}), good}, 0, "to"},
        {"equal ends", {good, good, Typed(K::Segment, {{"from", "1"}, {"to", "1"}})}, 2, "to"},
        {"a = b names the end", {Typed(K::Parametric, {{"from", "PI"}, {"to", "PI"}})}, 0, "to"},
        {"formula", {good, Typed(K::Parametric, {{"formula", "SIM(Z)"}})}, 1, "formula"},
        {"bad vertex", {Typed(K::Polygon, {{"vertices", "0; 1;; 2"}})}, 0, "vertices"},
        {"bad flag", {Typed(K::Polygon, {{"closed", "ja"}})}, 0, "closed"},
        {"step", {Typed(K::PolarGrid, {{"r_step", "0"}})}, 0, "r_step"},
        {"hidden pieces are read too", {good, [&] { OwnPiece p = Typed(K::Circle, {{"centre", "0/0"}}); p.Hidden = true; return p; }()}, 1, "centre"},
        {"a grid without lines: the piece", {good, Typed(K::CartesianGrid, {{"x_count", "0"}, {"y_count", "0"}})}, 1, ""},
        {"one drawn point: the piece", {DrawnPiece({{0.5L, 0.5L}, {0.5L, 0.5L}})}, 0, ""},
        {"no pieces: the figure", {}, std::nullopt, ""},
        {"too many samples: the figure", {Typed(K::CartesianGrid, {{"x_count", "3000"}, {"y_count", "3000"}})}, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Model m = RecordingModel();
        OwnFigureResult refused;
        EXPECT_EQ(m.SetOwnFigure(c.Pieces, refused), RedrawNone);
        EXPECT_FALSE(refused.Message.empty());
        EXPECT_EQ(refused.Piece, c.Piece) << refused.Message;
        EXPECT_EQ(refused.Field, c.Field) << refused.Message;
        EXPECT_FALSE(m.OwnFigureInUse());
        EXPECT_FALSE(m.CanUndo());
    }
    Model m = RecordingModel();
    OwnFigureResult refused;
    refused.Piece = 3;
    EXPECT_EQ(m.SetOwnFigure({good}, refused), RedrawBoth);
    EXPECT_TRUE(refused.Message.empty());
    EXPECT_FALSE(refused.Piece);
}

// An appended piece joins the pieces shown, as a drawn curve does: over one of the six it
// starts a figure of its own (the kept one is not what is shown), and undo and redo give
// back exactly what was shown before and after.
TEST(OwnFigureModel, AppendTakesThePiecesShownAndUndoesExactly) {
    Model m = RecordingModel();
    const std::vector<OwnPiece> kept = {NewOwnPiece(OwnPieceKind::Circle), NewOwnPiece(OwnPieceKind::Segment)};
    ASSERT_EQ(m.SetOwnFigure(kept), RedrawBoth);
    m.SetFigure(Figure::Quadrat);
    const OwnPiece drawn = DrawnPiece({{0, 0}, {0.5L, 0.25L}, {1, 0}});
    EXPECT_EQ(m.AppendOwnPiece(drawn), RedrawBoth);
    ASSERT_TRUE(m.OwnFigureInUse());
    EXPECT_EQ(OwnPiecesOf(m.Settings().Shape), std::vector<OwnPiece>{drawn});
    const Figure appended = m.Settings().Shape;
    EXPECT_EQ(m.Undo(), RedrawBoth);
    EXPECT_TRUE(m.Settings().Shape == Figure(Figure::Quadrat));
    m.Redo();
    EXPECT_TRUE(m.Settings().Shape == appended);

    // Over an own figure in use: appended to it; undo gives that figure and its pieces back.
    const Figure before = m.Settings().Shape;
    const OwnPiece circle = NewOwnPiece(OwnPieceKind::Circle);
    EXPECT_EQ(m.AppendOwnPiece(circle), RedrawBoth);
    EXPECT_EQ(m.OwnPieces(), (std::vector<OwnPiece>{drawn, circle}));
    m.Undo();
    EXPECT_TRUE(m.Settings().Shape == before);
    EXPECT_EQ(m.OwnPieces(), std::vector<OwnPiece>{drawn});

    // Refused: nothing changes.
    std::string refused;
    EXPECT_EQ(m.AppendOwnPiece(Typed(OwnPieceKind::Circle, {{"radius", "0"}}), &refused), RedrawNone);
    EXPECT_FALSE(refused.empty());
    EXPECT_TRUE(m.Settings().Shape == before);
}

TEST(OwnFigureModel, IsDrawnMappedAndFittedLikeTheSix) {
    Model m = RecordingModel();
    m.SetFormula("Z");
    m.SetOwnFigure({Typed(OwnPieceKind::Segment, {{"from", "0"}, {"to", "1"}})});
    const Frame frame = m.Draw(RedrawBoth);
    ASSERT_TRUE(frame.Z);
    ASSERT_TRUE(frame.W);
    // Under Z both views draw the segment from the centre 210 pixels to the right.
    bool zLine = false, wLine = false;
    for (const CanvasCall& call : CallsOf(frame.Z))
        zLine = zLine || (call.Op == CanvasOp::LineTo && call.Args == std::vector<int>{251 + 210, 311});
    for (const CanvasCall& call : CallsOf(frame.W))
        wLine = wLine || (call.Op == CanvasOp::LineTo && call.Args == std::vector<int>{251 + 210, 311});
    EXPECT_TRUE(zLine);
    EXPECT_TRUE(wLine);
    EXPECT_EQ(m.FigureValues().size(), 43u);  // 210 pixels at dx 5
    EXPECT_EQ(m.Fit(), RedrawW);

    // A new view size changes the Z scale: the samples follow it.
    m.SetViewSize(240, 240);
    m.Draw(RedrawBoth);
    EXPECT_EQ(m.FigureValues().size(), 17u);  // 80 pixels at dx 5
}

// --- lesson files --------------------------------------------------------------------------

TEST(OwnFigureLesson, SavesAndOpensThePiecesAsVersion2) {
    Model m = RecordingModel();
    OwnPiece curve = Typed(OwnPieceKind::Parametric, {{"formula", "Z*EXP(I*Z)/10"}, {"to", "6*PI"}});
    curve.Hidden = true;
    OwnPiece polygon = Typed(OwnPieceKind::Polygon, {{"vertices", "0; 1,5; 1+I"}});
    polygon.Texts["closed"] = "0";
    polygon.Texts["unused"] = "\xE9";  // é: a Windows-1252 byte, in a key no kind has
    const std::vector<OwnPiece> good = {curve, polygon, DrawnPiece({{1.0L / 3, -0.0L}, {-2.5L, 1E-300L}})};
    ASSERT_EQ(m.SetOwnFigure(good), RedrawBoth);

    const Document lesson = m.LessonOf(Motion::Waagerecht);
    const std::string text = WriteLesson(lesson);
    EXPECT_NE(text.find("\"version\": 2"), std::string::npos);
    EXPECT_NE(text.find("\"kind\": \"parametric\""), std::string::npos);
    const LessonResult read = ReadLesson(text);
    ASSERT_TRUE(read) << read.Message;
    // The unknown field is not kept; everything else is.
    std::vector<OwnPiece> expected = good;
    expected[1].Texts.erase("unused");
    EXPECT_EQ(OwnPiecesOf(read.Value->Shape), expected);
    EXPECT_EQ(OwnPiecesOf(read.Value->Shape)[2].Points[0].Re, 1.0L / 3);

    Model other = RecordingModel();
    std::string refused;
    EXPECT_EQ(other.ApplyLesson(*read.Value, &refused), RedrawBoth) << refused;
    EXPECT_TRUE(other.OwnFigureInUse());
    EXPECT_EQ(other.OwnPieces(), expected);

    // A lesson with one of the six stays version 1.
    other.SetFigure(Figure::Kreis);
    EXPECT_NE(WriteLesson(other.LessonOf(Motion::Waagerecht)).find("\"version\": 1"), std::string::npos);
}

TEST(OwnFigureLesson, BadPiecesAreRefusedWithAMessage) {
    const std::string head =
        R"({"format": "vudodore-abbildungen-lektion", "version": 2, "formula": "Z", "figure": {"id": "eigene", )";
    std::string many = head + R"("pieces": [)";
    for (int i = 0; i < 1001; ++i) many += std::string(i ? "," : "") + R"({"kind": "segment"})";
    many += "]}}";
    std::string points = head + R"("pieces": [{"kind": "drawn", "points": [)";
    for (int i = 0; i < 10001; ++i) points += std::string(i ? "," : "") + R"({"re": "0", "im": "0"})";
    points += "]}]}}";
    const std::pair<std::string, const char*> cases[] = {
        {head.substr(0, head.size() - 2) + "}}", "fehlt „figure.pieces“"},
        {head + R"("pieces": []}})", "hat kein Stück"},
        {many, "mehr als 1.000 Stücke"},
        {points, "mehr als 10.000 Einträgen"},
        {head + R"("pieces": [{"kind": "stern"}]}})", "Unbekannte Art „stern“"},
        {head + R"("pieces": [{"kind": "circle", "texts": {"centre": "0", "radius": "0"}}]}})",
         "Stück 1 (Kreis), Feld „Radius“"},
        {head + R"("pieces": [{"kind": "drawn", "points": [{"re": "1", "im": "x"}]}]}})", "Dezimalzahl"},
        {head + R"("pieces": [{"kind": "segment", "texts": {"from": "0", "to": "1€"}}]}})",
         "Stück 1 (Strecke), Feld „Ende“"},
        {R"({"format": "vudodore-abbildungen-lektion", "version": 3, "formula": "Z", "figure": {"id": "kreis"}})",
         "neueren Version des Programms (Format 3)"},
    };
    for (const auto& [file, says] : cases) {
        SCOPED_TRACE(says);
        const LessonResult r = ReadLesson(file);
        ASSERT_FALSE(r);
        EXPECT_NE(r.Message.find(says), std::string::npos) << r.Message;
    }
}

// The bound on the samples depends on the view: a file holds any figure MakeOwnFigure
// reads, and the model bounds it in its own view when it opens the lesson.
TEST(OwnFigureLesson, TheSamplesAreBoundedByTheViewThatOpensIt) {
    const LessonResult r = ReadLesson(
        R"({"format": "vudodore-abbildungen-lektion", "version": 2, "formula": "Z", "figure": {"id": "eigene",
            "pieces": [{"kind": "cartesian_grid", "texts": {"x_count": "3000", "y_count": "3000"}}]}, "dx": 7})");
    ASSERT_TRUE(r) << r.Message;
    Model m = RecordingModel();
    m.SetViewSize(480, 480);
    const Document before = m.LessonOf(Motion::Waagerecht);
    std::string refused;
    EXPECT_EQ(m.ApplyLesson(*r.Value, &refused), RedrawNone);
    EXPECT_NE(refused.find("Abtastpunkte"), std::string::npos) << refused;
    EXPECT_TRUE(SameLesson(m.LessonOf(Motion::Waagerecht), before));
    m.SetViewSize(240, 240);
    EXPECT_EQ(m.ApplyLesson(*r.Value, &refused), RedrawBoth) << refused;
    EXPECT_TRUE(m.OwnFigureInUse());
    EXPECT_EQ(m.Settings().Dx, 7);
}

// A piece's text left out of the file takes the value a new piece of its kind starts
// with, as every missing key of a lesson takes the window's start value.
TEST(OwnFigureLesson, MissingTextsTakeTheNewPiecesValues) {
    const LessonResult r = ReadLesson(
        R"({"format": "vudodore-abbildungen-lektion", "version": 2, "formula": "Z", "figure": {"id": "eigene",
            "pieces": [{"kind": "polar_grid", "texts": {"r_to": "2"}}, {"kind": "circle"}]}})");
    ASSERT_TRUE(r) << r.Message;
    OwnPiece grid = NewOwnPiece(OwnPieceKind::PolarGrid);
    grid.Texts["r_to"] = "2";
    const std::vector<OwnPiece> expected = {grid, NewOwnPiece(OwnPieceKind::Circle)};
    EXPECT_EQ(OwnPiecesOf(r.Value->Shape), expected);
}
