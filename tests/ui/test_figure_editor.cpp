// The editor of a figure of one's own in the window (offscreen): how it opens, what an
// applied figure does to both views and to the figure choice, refusals, and the list's
// order, hiding and deleting as the model receives them.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "figureeditor.h"
#include "windowconstants.h"
#include "zedivuro.h"

namespace {

class FigureEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        w = std::make_unique<Tfsortier>();
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        Settle();
    }
    void TearDown() override { w.reset(); }

    void Settle() const {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        ASSERT_TRUE(QTest::qWaitFor([this] { return w->Settled(); }, 60000));
    }
    FigureEditor& Open() {
        w->Dialogs().OpenFigureEditor();
        FigureEditor* editor = w->Dialogs().FigureEditorWindow();
        EXPECT_NE(editor, nullptr);
        return *editor;
    }
    // Adds a piece through the menu of „Hinzufügen", as a user chooses it.
    void AddKind(FigureEditor& editor, OwnPieceKind kind) {
        const QString name = QString::fromStdString(OwnPieceKindName(kind));
        for (QAction* action : editor.AddMenu->actions())
            if (action->text() == name) return action->trigger();
        ADD_FAILURE() << "no menu entry " << name.toStdString();
    }
    // Types into a field of the selected piece as a user does.
    void Type(FigureEditor& editor, const char* key, const QString& text) {
        QLineEdit* field = editor.Field(key);
        ASSERT_NE(field, nullptr) << key;
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }
    void Apply(FigureEditor& editor) {
        QTest::mouseClick(editor.Apply, Qt::LeftButton);
        Settle();
    }
    bool AnyOfTheSixChecked() const {
        for (QRadioButton* b : {w->RB3, w->RB4, w->RB5, w->RB6, w->Rb7, w->rb8})
            if (b->isChecked()) return true;
        return false;
    }

    std::unique_ptr<Tfsortier> w;
};

TEST_F(FigureEditorTest, OpensByItsKeyAndByTheLeftButtonOfBearbeiten) {
    ASSERT_EQ(w->Dialogs().FigureEditorWindow(), nullptr);
    w->E18->setFocus();
    QTest::keyClick(w->E18, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    FigureEditor* editor = w->Dialogs().FigureEditorWindow();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_FALSE(editor->isModal());
    EXPECT_EQ(w->E18->text(), QStringLiteral("SIN(Z)"));  // the key was no typing
    editor->close();

    QTest::mouseClick(w->RG3Items->button(0), Qt::LeftButton);
    EXPECT_EQ(w->Dialogs().FigureEditorWindow(), editor);  // the same dialog, made once
    EXPECT_TRUE(editor->isVisible());
    // Opening draws nothing and leaves the figure as it was.
    EXPECT_TRUE(w->RB4->isChecked());
    // Also in both views' context menus.
    EXPECT_TRUE(w->PB12->actions().contains(w->Actions().FigureEditor));
    EXPECT_TRUE(w->PB13->actions().contains(w->Actions().FigureEditor));
}

// A circle and a grid applied change both pictures and uncheck the six; a click on one of
// the six brings its pictures back exactly, and the own figure, still in the editor,
// applies again to the same pictures.
TEST_F(FigureEditorTest, ACircleAndAGridAppliedChangeBothViews) {
    const QImage z0 = w->PB12->Picture(), w0 = w->PB13->Picture();
    FigureEditor& editor = Open();
    AddKind(editor, OwnPieceKind::Circle);
    AddKind(editor, OwnPieceKind::CartesianGrid);
    ASSERT_EQ(editor.List->count(), 2);
    EXPECT_EQ(editor.List->currentRow(), 1);
    Apply(editor);
    EXPECT_FALSE(editor.Message->isVisible());
    EXPECT_NE(w->PB12->Picture(), z0);
    EXPECT_NE(w->PB13->Picture(), w0);
    EXPECT_FALSE(AnyOfTheSixChecked());
    ASSERT_EQ(w->State().OwnPieces().size(), 2u);
    EXPECT_EQ(w->State().OwnPieces()[0].Kind, OwnPieceKind::Circle);
    const QImage zOwn = w->PB12->Picture(), wOwn = w->PB13->Picture();

    QTest::mouseClick(w->RB4, Qt::LeftButton);
    Settle();
    EXPECT_TRUE(w->RB4->isChecked());
    EXPECT_EQ(w->PB12->Picture(), z0);
    EXPECT_EQ(w->PB13->Picture(), w0);
    EXPECT_EQ(editor.List->count(), 2);

    Apply(editor);
    EXPECT_FALSE(AnyOfTheSixChecked());
    EXPECT_EQ(w->PB12->Picture(), zOwn);
    EXPECT_EQ(w->PB13->Picture(), wOwn);

    // Undo and redo take the figure choice along; the editor keeps its pieces.
    w->Actions().Undo->trigger();
    Settle();
    EXPECT_TRUE(w->RB4->isChecked());
    EXPECT_EQ(w->PB13->Picture(), w0);
    w->Actions().Redo->trigger();
    Settle();
    EXPECT_FALSE(AnyOfTheSixChecked());
    EXPECT_EQ(w->PB13->Picture(), wOwn);
    EXPECT_EQ(editor.List->count(), 2);
}

// A decimal comma and a decimal point give the same figure; Enter in a field applies.
TEST_F(FigureEditorTest, NumbersTakeACommaOrAPoint) {
    FigureEditor& editor = Open();
    AddKind(editor, OwnPieceKind::Circle);
    Type(editor, "radius", QStringLiteral("0,25"));
    Apply(editor);
    ASSERT_FALSE(editor.Message->isVisible()) << editor.Message->text().toStdString();
    const QImage comma = w->PB13->Picture();
    Type(editor, "radius", QStringLiteral("0.25"));
    QTest::keyClick(editor.Field("radius"), Qt::Key_Return);  // Enter in a field applies too
    Settle();
    ASSERT_EQ(w->State().OwnPieces().size(), 1u);
    EXPECT_EQ(w->State().OwnPieces()[0].Texts.at("radius"), "0.25");
    ASSERT_FALSE(editor.Message->isVisible()) << editor.Message->text().toStdString();
    EXPECT_EQ(w->PB13->Picture(), comma);
    Type(editor, "radius", QStringLiteral("0.5"));
    Apply(editor);
    EXPECT_NE(w->PB13->Picture(), comma);
}

struct BadPiece {
    const char* Case;
    OwnPieceKind Kind;
    const char* Key;  // the field typed into
    const char* Text;
};

void PrintTo(const BadPiece& bad, std::ostream* os) { *os << bad.Case; }

class BadPieceTest : public FigureEditorTest, public ::testing::WithParamInterface<BadPiece> {};

// A bad piece, applied after a good figure: the dialog shows the model's message, selects
// the piece and tints the field (again when the piece is chosen again); the model's
// figure and both pictures stay as they were. Mended, the message goes and the figure is
// drawn.
TEST_P(BadPieceTest, ShowsTheModelsMessageAndChangesNothing) {
    const BadPiece& bad = GetParam();
    FigureEditor& editor = Open();
    AddKind(editor, OwnPieceKind::Segment);
    AddKind(editor, bad.Kind);
    Apply(editor);
    ASSERT_FALSE(editor.Message->isVisible()) << editor.Message->text().toStdString();
    const FigureKey figure = w->CurrentSettings().Shape.Key();
    const std::vector<OwnPiece> applied = w->State().OwnPieces();
    const QImage z0 = w->PB12->Picture(), w0 = w->PB13->Picture();
    const int zc = w->PB12->PictureCount(), wc = w->PB13->PictureCount();

    QLineEdit* field = editor.Field(bad.Key);
    ASSERT_NE(field, nullptr);
    const QString good = field->text();
    editor.List->setCurrentRow(0);  // the refusal selects the bad piece again
    editor.List->setCurrentRow(1);
    Type(editor, bad.Key, QString::fromLatin1(bad.Text));
    editor.List->setCurrentRow(0);
    Apply(editor);

    const std::string said = MakeOwnFigure(editor.Pieces(), w->CurrentSettings().Dx, w->CurrentSettings().ZMapping()).Message;
    ASSERT_FALSE(said.empty());
    EXPECT_TRUE(editor.Message->isVisible());
    EXPECT_EQ(editor.Message->text(), QString::fromStdString(said));
    EXPECT_EQ(editor.List->currentRow(), 1);
    field = editor.Field(bad.Key);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->palette().color(QPalette::Base), window::FaultTint);
    EXPECT_TRUE(w->CurrentSettings().Shape.Key() == figure);
    EXPECT_EQ(w->State().OwnPieces(), applied);
    EXPECT_EQ(w->PB12->PictureCount(), zc);
    EXPECT_EQ(w->PB13->PictureCount(), wc);
    EXPECT_EQ(w->PB12->Picture(), z0);
    EXPECT_EQ(w->PB13->Picture(), w0);

    // The tint stays with its piece: chosen again, its field is tinted again.
    editor.List->setCurrentRow(0);
    editor.List->setCurrentRow(1);
    field = editor.Field(bad.Key);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->palette().color(QPalette::Base), window::FaultTint);

    Type(editor, bad.Key, good);
    EXPECT_NE(field->palette().color(QPalette::Base), window::FaultTint);  // typing clears the tint
    Apply(editor);
    EXPECT_FALSE(editor.Message->isVisible());
    EXPECT_FALSE(w->CurrentSettings().Shape.Key() == figure);  // a new revision
}

INSTANTIATE_TEST_SUITE_P(
    Editor, BadPieceTest,
    ::testing::Values(BadPiece{"NegativeRadius", OwnPieceKind::Circle, "radius", "-0,5"},
                      BadPiece{"RadiusNoNumber", OwnPieceKind::Circle, "radius", "ZWEI"},
                      BadPiece{"EmptyCentre", OwnPieceKind::Circle, "centre", ""},
                      BadPiece{"ComplexRadius", OwnPieceKind::Circle, "radius", "1+I"},
                      BadPiece{"GridCountNotWhole", OwnPieceKind::CartesianGrid, "x_count", "2,5"},
                      BadPiece{"PolygonOneVertex", OwnPieceKind::Polygon, "vertices", "1+I"},
                      BadPiece{"CurveSyntax", OwnPieceKind::Parametric, "formula", "Z+*2"},
                      BadPiece{"CurveReadsQ", OwnPieceKind::Parametric, "formula", "Q*Z"},
                      BadPiece{"CurveEmptyRange", OwnPieceKind::Parametric, "to", "0"}),
    [](const auto& info) { return std::string(info.param.Case); });

// Nothing to apply: an empty list is refused with the model's message.
TEST_F(FigureEditorTest, AnEmptyFigureIsRefused) {
    FigureEditor& editor = Open();
    const QImage w0 = w->PB13->Picture();
    Apply(editor);
    EXPECT_TRUE(editor.Message->isVisible());
    EXPECT_FALSE(editor.Message->text().isEmpty());
    EXPECT_TRUE(w->RB4->isChecked());
    EXPECT_EQ(w->PB13->Picture(), w0);
}

std::vector<OwnPieceKind> Kinds(const std::vector<OwnPiece>& pieces) {
    std::vector<OwnPieceKind> kinds;
    for (const OwnPiece& p : pieces) kinds.push_back(p.Kind);
    return kinds;
}

// Moving, hiding and deleting change the list at once and the model only when applied;
// a hidden piece is kept but not drawn, and drawing it again gives its picture back.
TEST_F(FigureEditorTest, OrderHidingAndDeletingReachTheModelWhenApplied) {
    using K = OwnPieceKind;
    FigureEditor& editor = Open();
    for (const K kind : {K::Segment, K::Circle, K::Parametric}) AddKind(editor, kind);
    Apply(editor);
    ASSERT_EQ(Kinds(w->State().OwnPieces()), (std::vector<K>{K::Segment, K::Circle, K::Parametric}));
    const QImage wAll = w->PB13->Picture();

    // The parametric curve up, past the circle; Up stops at the top.
    ASSERT_EQ(editor.List->currentRow(), 2);
    QTest::mouseClick(editor.Up, Qt::LeftButton);
    EXPECT_EQ(editor.List->currentRow(), 1);
    EXPECT_EQ(Kinds(editor.Pieces()), (std::vector<K>{K::Segment, K::Parametric, K::Circle}));
    EXPECT_EQ(Kinds(w->State().OwnPieces()), (std::vector<K>{K::Segment, K::Circle, K::Parametric}));
    QTest::mouseClick(editor.Up, Qt::LeftButton);
    EXPECT_FALSE(editor.Up->isEnabled());
    Apply(editor);
    EXPECT_EQ(Kinds(w->State().OwnPieces()), (std::vector<K>{K::Parametric, K::Segment, K::Circle}));
    EXPECT_EQ(editor.List->item(0)->text().left(14), QString::fromStdString(OwnPieceKindName(K::Parametric)).left(14));

    // The circle's check box off: kept, hidden, and the W picture changes.
    editor.List->item(2)->setCheckState(Qt::Unchecked);
    Apply(editor);
    ASSERT_EQ(w->State().OwnPieces().size(), 3u);
    EXPECT_TRUE(w->State().OwnPieces()[2].Hidden);
    EXPECT_FALSE(w->State().OwnPieces()[0].Hidden);
    EXPECT_NE(w->PB13->Picture(), wAll);
    editor.List->item(2)->setCheckState(Qt::Checked);
    Apply(editor);
    EXPECT_FALSE(w->State().OwnPieces()[2].Hidden);
    EXPECT_EQ(w->PB13->Picture(), wAll);  // the order does not change the picture

    // Deleting the segment; the selection stays on the row, now the circle.
    editor.List->setCurrentRow(1);
    QTest::mouseClick(editor.Delete, Qt::LeftButton);
    EXPECT_EQ(editor.List->count(), 2);
    EXPECT_EQ(editor.List->currentRow(), 1);
    EXPECT_FALSE(editor.Down->isEnabled());
    Apply(editor);
    EXPECT_EQ(Kinds(w->State().OwnPieces()), (std::vector<K>{K::Parametric, K::Circle}));
    EXPECT_NE(w->PB13->Picture(), wAll);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
