// The figure editor's draft on its own: what adding, moving, hiding and deleting do to the
// pieces and the selection, the pieces' lines in the list, the piece and field a refusal
// marks (the model's answer, kept with its piece), and loading the model's figure again
// after it changed.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model.h"
#include "ownfiguredraft.h"
#include "recordedpicture.h"
#include "texts.h"
#include "translationtable.h"

namespace {

using K = OwnPieceKind;

Model RecordingModel() {
    return Model{[](int w, int h) { return std::make_unique<RecordedPicture>(w, h); }};
}

OwnPiece Typed(K kind, const std::map<std::string, std::string>& texts) {
    OwnPiece piece = NewOwnPiece(kind);
    for (const auto& [key, text] : texts) piece.Texts[key] = text;
    return piece;
}

std::vector<K> Kinds(const OwnFigureDraft& draft) {
    std::vector<K> kinds;
    for (const OwnPiece& p : draft.Pieces()) kinds.push_back(p.Kind);
    return kinds;
}

}  // namespace

TEST(OwnFigureDraft, OffersEveryKindButTheDrawnCurveInTheListsOrder) {
    const std::vector<K> kinds = OwnFigureDraft::AddableKinds();
    EXPECT_EQ(kinds, (std::vector<K>{K::CartesianGrid, K::PolarGrid, K::Segment, K::Circle, K::Polygon, K::Parametric}));
}

// A new piece goes after the selected one and is selected; moving carries the selection
// along and stops at the ends; deleting keeps the selection on its row, or the last row.
TEST(OwnFigureDraft, AddMoveHideAndDeleteKeepTheSelectionWhereTheEditorShowsIt) {
    OwnFigureDraft d;
    EXPECT_EQ(d.Selected(), -1);
    EXPECT_FALSE(d.CanDelete() || d.CanMoveUp() || d.CanMoveDown());
    EXPECT_FALSE(d.DeleteSelected());
    EXPECT_FALSE(d.Move(1));
    EXPECT_FALSE(d.Edited());

    EXPECT_EQ(d.Add(K::Circle), 0);
    EXPECT_EQ(d.Add(K::Segment), 1);
    EXPECT_TRUE(d.Edited());
    EXPECT_EQ(d.Pieces()[0], NewOwnPiece(K::Circle));  // with its default texts
    d.Select(0);
    EXPECT_EQ(d.Add(K::Polygon), 1);  // after the selected piece, not at the end
    EXPECT_EQ(Kinds(d), (std::vector<K>{K::Circle, K::Polygon, K::Segment}));
    EXPECT_EQ(d.Selected(), 1);
    d.Select(-1);
    EXPECT_EQ(d.Add(K::Parametric), 3);  // nothing selected: at the end
    d.Select(7);
    EXPECT_EQ(d.Selected(), -1);

    d.Select(2);
    EXPECT_TRUE(d.Move(-1));
    EXPECT_TRUE(d.Move(-1));
    EXPECT_EQ(d.Selected(), 0);
    EXPECT_FALSE(d.CanMoveUp());
    EXPECT_FALSE(d.Move(-1));
    EXPECT_EQ(Kinds(d), (std::vector<K>{K::Segment, K::Circle, K::Polygon, K::Parametric}));
    d.Select(3);
    EXPECT_FALSE(d.CanMoveDown());
    EXPECT_FALSE(d.Move(1));
    EXPECT_TRUE(d.CanMoveUp());

    EXPECT_TRUE(d.SetDrawn(1, false));
    EXPECT_TRUE(d.Pieces()[1].Hidden);
    EXPECT_TRUE(d.SetDrawn(1, true));
    EXPECT_FALSE(d.Pieces()[1].Hidden);
    EXPECT_FALSE(d.SetDrawn(4, false));
    EXPECT_FALSE(d.SetText(-1, "radius", "2"));

    d.Select(1);
    EXPECT_TRUE(d.DeleteSelected());
    EXPECT_EQ(d.Selected(), 1);  // the row stays: now the polygon
    EXPECT_EQ(Kinds(d), (std::vector<K>{K::Segment, K::Polygon, K::Parametric}));
    d.Select(2);
    EXPECT_TRUE(d.DeleteSelected());
    EXPECT_EQ(d.Selected(), 1);  // the last row went: the new last
    EXPECT_TRUE(d.DeleteSelected());
    EXPECT_TRUE(d.DeleteSelected());
    EXPECT_EQ(d.Selected(), -1);
    EXPECT_TRUE(d.Pieces().empty());
}

TEST(OwnFigureDraft, SummaryLinesGiveTheKindAndTheGivenFields) {
    struct Case {
        const char* Name;
        OwnPiece Piece;
        const char* Line;
    };
    OwnPiece drawn = DrawnPiece({{0, 0}, {1, 0}, {1, 1}});
    drawn.Hidden = true;  // hidden or not: the same line
    const Case cases[] = {
        {"defaults", NewOwnPiece(K::Circle), "Kreis: Mittelpunkt 0; Radius 1"},
        {"blanks trimmed, a decimal comma kept", Typed(K::Circle, {{"centre", " \t1+I "}, {"radius", "0,5\xA0"}}),
         "Kreis: Mittelpunkt 1+I; Radius 0,5"},
        {"an empty field left out", Typed(K::Circle, {{"centre", "  "}}), "Kreis: Radius 1"},
        {"nothing given: the kind alone", Typed(K::Segment, {{"from", ""}, {"to", ""}}), "Strecke"},
        {"notes in brackets dropped, an optional field left out", NewOwnPiece(K::CartesianGrid),
         "Kartesisches Gitter: x von -1; x bis 1; Linien Re z = konstant 11; y von -1; y bis 1; Linien Im z = konstant 11"},
        {"an optional field given", Typed(K::CartesianGrid, {{"x_count", ""}, {"y_count", ""}, {"x_step", "0,5"}}),
         "Kartesisches Gitter: x von -1; x bis 1; oder ihr Abstand 0,5; y von -1; y bis 1"},
        {"a set flag by its label", NewOwnPiece(K::Polygon), "Polygon: Ecken 0; 1; 1+I; geschlossen"},
        {"a cleared flag left out", Typed(K::Polygon, {{"closed", "0"}}), "Polygon: Ecken 0; 1; 1+I"},
        {"Latin-1 as UTF-8", Typed(K::Parametric, {{"formula", "Z\xB2"}, {"from", "0"}, {"to", "1"}}),
         "Parameterkurve: Kurve z(Z) Z\xC2\xB2; Z von 0; Z bis 1"},
        {"a drawn curve: its points", drawn, "Gezeichnete Kurve: 3 Punkte"},
    };
    for (const Case& c : cases) EXPECT_EQ(OwnFigureDraft::Summary(c.Piece), c.Line) << c.Name;
}

// The drawn curve's count in English, from the program's own table: singular and plural.
TEST(OwnFigureDraft, SummaryCountsInTheTextLanguage) {
    SetTextLanguage(
        TextLanguage::English, [](const char* c, const char* t) { return Translate(EnglishTranslations(), c, t); },
        [](const char* c, const char* t, int n) { return Translate(EnglishTranslations(), c, t, n); });
    const std::string one = OwnFigureDraft::Summary(DrawnPiece({{0, 0}}));
    const std::string two = OwnFigureDraft::Summary(DrawnPiece({{0, 0}, {1, 1}}));
    SetTextLanguage(TextLanguage::German);
    EXPECT_EQ(one, "Drawn curve: 1 point");
    EXPECT_EQ(two, "Drawn curve: 2 points");
}

// Refused: the model's message, its piece selected and its field marked; the model and the
// draft's pieces as they were. The marked field is the model's answer, also where two
// fields share a label or the message quotes another field.
TEST(OwnFigureDraft, ARefusalMarksThePieceAndFieldTheModelNames) {
    struct Case {
        const char* Name;
        std::vector<OwnPiece> Pieces;
        int Selected;  // after the refusal
        std::optional<OwnFigureFault> Fault;
    };
    const OwnPiece good = NewOwnPiece(K::Circle);
    const Case cases[] = {
        {"negative radius", {good, Typed(K::Circle, {{"radius", "-0,5"}})}, 1, OwnFigureFault{1, "radius"}},
        {"the second of two fields labelled alike", {Typed(K::CartesianGrid, {{"y_step", "0"}}), good}, 0,
         OwnFigureFault{0, "y_step"}},
        {"the end, though the message quotes the start", {good, good, Typed(K::Parametric, {{"to", "-1"}})}, 2,
         OwnFigureFault{2, "to"}},
        {"a grid without lines: the piece alone", {good, Typed(K::CartesianGrid, {{"x_count", "0"}, {"y_count", "0"}})}, 1,
         OwnFigureFault{1, ""}},
        {"no pieces: nothing to mark", {}, -1, std::nullopt},
        {"too many samples: the selection stays", {good, Typed(K::CartesianGrid, {{"x_count", "3000"}, {"y_count", "3000"}})},
         0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Model m = RecordingModel();
        OwnFigureDraft d;
        d.Load(c.Pieces);
        EXPECT_EQ(d.Apply(m), RedrawNone);
        EXPECT_FALSE(d.Message().empty());
        EXPECT_EQ(d.Message(), MakeOwnFigure(c.Pieces, 1, m.Settings().ZMapping()).Message);
        EXPECT_EQ(d.Fault(), c.Fault);
        EXPECT_EQ(d.Selected(), c.Selected);
        if (c.Fault) {
            EXPECT_EQ(d.FaultyField(c.Selected), c.Fault->Field);
            EXPECT_EQ(d.FaultyField(c.Selected == 0 ? 1 : 0), "");
        }
        EXPECT_EQ(d.Pieces(), c.Pieces);
        EXPECT_FALSE(m.OwnFigureInUse());
    }
}

// The fault stays with its piece while the list changes and other fields are typed; typing
// in its field ends it, deleting its piece too; an applied figure drops message and fault.
TEST(OwnFigureDraft, TheFaultFollowsItsPieceUntilItsFieldIsTyped) {
    Model m = RecordingModel();
    OwnFigureDraft d;
    d.Load({NewOwnPiece(K::Segment), Typed(K::Circle, {{"radius", "0"}}), NewOwnPiece(K::Polygon)});
    d.Apply(m);
    ASSERT_EQ(d.Fault(), (OwnFigureFault{1, "radius"}));
    ASSERT_EQ(d.Selected(), 1);

    EXPECT_TRUE(d.Move(1));
    EXPECT_EQ(d.Fault(), (OwnFigureFault{2, "radius"}));
    d.Select(0);
    d.Add(K::Segment);  // before it
    EXPECT_EQ(d.Fault(), (OwnFigureFault{3, "radius"}));
    d.Select(3);
    EXPECT_TRUE(d.Move(-1));  // past the polygon
    EXPECT_EQ(d.Fault(), (OwnFigureFault{2, "radius"}));
    d.Select(0);
    EXPECT_TRUE(d.Move(1));  // two others change places
    EXPECT_EQ(d.Fault(), (OwnFigureFault{2, "radius"}));
    d.Select(0);
    EXPECT_TRUE(d.DeleteSelected());  // one before it
    EXPECT_EQ(d.Fault(), (OwnFigureFault{1, "radius"}));
    ASSERT_EQ(d.Pieces()[1].Kind, K::Circle);

    EXPECT_TRUE(d.SetText(1, "centre", "1"));  // another field of it
    EXPECT_TRUE(d.SetDrawn(1, false));
    EXPECT_EQ(d.FaultyField(1), "radius");
    EXPECT_FALSE(d.Message().empty());  // the message stays until the next apply
    EXPECT_TRUE(d.SetText(1, "radius", "2"));
    EXPECT_FALSE(d.Fault());
    EXPECT_FALSE(d.Message().empty());

    d.SetText(1, "radius", "-2");
    d.Apply(m);
    EXPECT_EQ(d.Fault(), (OwnFigureFault{1, "radius"}));
    d.Select(1);
    EXPECT_TRUE(d.DeleteSelected());
    EXPECT_FALSE(d.Fault());

    d.Apply(m);
    EXPECT_TRUE(d.Message().empty());
    EXPECT_FALSE(d.Edited());
    EXPECT_EQ(m.OwnPieces(), d.Pieces());
    EXPECT_TRUE(m.OwnFigureInUse());
}

// The model's figure is taken when the draft has no changes of its own: a different figure
// selects its first piece and drops the message, the same keeps the selection; changes not
// yet applied stay through undo until they are applied.
TEST(OwnFigureDraft, RefreshTakesTheModelsFigureUnlessEdited) {
    Model m = RecordingModel();
    OwnFigureDraft d;
    EXPECT_FALSE(d.Refresh(m));  // none on either side
    const std::vector<OwnPiece> first = {NewOwnPiece(K::Circle), NewOwnPiece(K::Segment)};
    const std::vector<OwnPiece> second = {NewOwnPiece(K::Polygon)};
    ASSERT_EQ(m.SetOwnFigure(first), RedrawBoth);
    EXPECT_TRUE(d.Refresh(m));
    EXPECT_EQ(d.Pieces(), first);
    EXPECT_EQ(d.Selected(), 0);
    EXPECT_FALSE(d.Edited());
    d.Select(1);
    EXPECT_FALSE(d.Refresh(m));
    EXPECT_EQ(d.Selected(), 1);

    // Applied from elsewhere (a lesson, say), then undone: the draft follows both.
    ASSERT_EQ(m.SetOwnFigure(second), RedrawBoth);
    EXPECT_TRUE(d.Refresh(m));
    EXPECT_EQ(d.Pieces(), second);
    m.Undo();
    EXPECT_TRUE(d.Refresh(m));
    EXPECT_EQ(d.Pieces(), first);
    EXPECT_EQ(d.Selected(), 0);

    // A refusal's message goes when a different figure is taken.
    d.Load({});
    d.Apply(m);
    ASSERT_FALSE(d.Message().empty());
    EXPECT_TRUE(d.Refresh(m));
    EXPECT_TRUE(d.Message().empty());

    // Edited: the model's changes wait until the draft is applied.
    d.SetDrawn(0, false);
    m.Redo();
    EXPECT_FALSE(d.Refresh(m));
    EXPECT_TRUE(d.Pieces()[0].Hidden);
    EXPECT_EQ(d.Apply(m), RedrawBoth);
    EXPECT_EQ(m.OwnPieces(), d.Pieces());
    ASSERT_EQ(m.SetOwnFigure(second), RedrawBoth);
    EXPECT_TRUE(d.Refresh(m));
    EXPECT_EQ(d.Pieces(), second);
}
