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
        w->OpenFigureEditor();
        FigureEditor* editor = w->FigureEditorWindow();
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
    ASSERT_EQ(w->FigureEditorWindow(), nullptr);
    w->E18->setFocus();
    QTest::keyClick(w->E18, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    FigureEditor* editor = w->FigureEditorWindow();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_FALSE(editor->isModal());
    EXPECT_EQ(w->E18->text(), QStringLiteral("SIN(Z)"));  // the key was no typing
    editor->close();

    QTest::mouseClick(w->RG3Items->button(0), Qt::LeftButton);
    EXPECT_EQ(w->FigureEditorWindow(), editor);  // the same dialog, made once
    EXPECT_TRUE(editor->isVisible());
    // Opening draws nothing and leaves the figure as it was.
    EXPECT_TRUE(w->RB4->isChecked());
    EXPECT_TRUE(w->ActFigureEditor->shortcut() == QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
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
    ASSERT_EQ(w->State().OwnFigure().size(), 2u);
    EXPECT_EQ(w->State().OwnFigure()[0].Kind, OwnPieceKind::Circle);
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
}

// A decimal comma and a decimal point give the same figure.
TEST_F(FigureEditorTest, NumbersTakeACommaOrAPoint) {
    FigureEditor& editor = Open();
    AddKind(editor, OwnPieceKind::Circle);
    Type(editor, "radius", QStringLiteral("0,25"));
    Apply(editor);
    ASSERT_FALSE(editor.Message->isVisible()) << editor.Message->text().toStdString();
    const QImage comma = w->PB13->Picture();
    Type(editor, "radius", QStringLiteral("0.25"));
    Apply(editor);
    ASSERT_FALSE(editor.Message->isVisible()) << editor.Message->text().toStdString();
    EXPECT_EQ(w->PB13->Picture(), comma);
    Type(editor, "radius", QStringLiteral("0.5"));
    Apply(editor);
    EXPECT_NE(w->PB13->Picture(), comma);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
