// The formulas walked with Up and Down, and the bounded stack of undo steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "history.h"

namespace {

// Keys pressed from a field holding `typed`: what the field shows after each.
struct Walk {
    const char* Name;
    std::vector<std::string> Drawn;
    std::string Typed;
    std::string Keys;  // U: Up, D: Down
    std::vector<std::string> Shown;  // "-": the field keeps its text
};

TEST(FormulaHistory, UpAndDownWalkTheFormulasDrawn) {
    const Walk walks[] = {
        {"nothing drawn yet", {}, "Z", "UD", {"-", "-"}},
        {"up to the oldest and no further", {"A", "B", "C"}, "X", "UUUU", {"C", "B", "A", "-"}},
        {"down past the newest gives the typed text back", {"A", "B"}, "X+", "UUDDD", {"B", "A", "B", "X+", "-"}},
        {"down without a walk keeps the text", {"A"}, "X", "D", {"-"}},
        {"the newest in the field: up goes one further", {"A", "B"}, "B", "UD", {"A", "B"}},
        {"a repeat in a row is kept once", {"A", "A", "B", "B", "A"}, "X", "UUUU", {"A", "B", "A", "-"}},
    };
    for (const Walk& w : walks) {
        FormulaHistory history;
        for (const std::string& f : w.Drawn) history.Add(f);
        std::string field = w.Typed;
        for (std::size_t i = 0; i < w.Keys.size(); ++i) {
            const auto shown = w.Keys[i] == 'U' ? history.Up(field) : history.Down();
            EXPECT_EQ(shown.value_or("-"), w.Shown[i]) << w.Name << ", key " << i;
            if (shown) field = *shown;
        }
    }
}

// Drawing ends the walk: the next Up starts at the newest again.
TEST(FormulaHistory, DrawingEndsTheWalkAndTheListIsBounded) {
    FormulaHistory history(3);
    for (const char* f : {"A", "B", "C", "D"}) history.Add(f);
    EXPECT_EQ(history.Formulas(), (std::deque<std::string>{"B", "C", "D"}));
    EXPECT_EQ(history.Up("X"), "D");
    EXPECT_EQ(history.Up("D"), "C");
    history.Add("C2");
    EXPECT_EQ(history.Up("C2"), "D");
    EXPECT_EQ(history.Down(), "C2");
}

Document WithDx(int dx) {
    Document s;
    s.Dx = dx;
    return s;
}

TEST(UndoStack, KeepsTheNewestStepsAndANewStepForgetsTheRedo) {
    UndoStack stack(2);
    for (int dx = 1; dx <= 3; ++dx) stack.Push({WithDx(dx), WithDx(dx + 1)});
    EXPECT_EQ(stack.Steps(), 2u);
    EXPECT_EQ(stack.Undo()->Before.Dx, 3);
    EXPECT_EQ(stack.Undo()->Before.Dx, 2);
    EXPECT_FALSE(stack.Undo());  // the first step was forgotten
    EXPECT_EQ(stack.Redo()->After.Dx, 3);
    stack.Push({WithDx(3), WithDx(9)});
    EXPECT_FALSE(stack.CanRedo());
    EXPECT_FALSE(stack.Redo());
}

// Only the parts a step changed are taken; a typed point by its value, not its pixel.
TEST(UndoStack, TakeDifferencesCopiesOnlyTheChangedParts) {
    Document from, other, to;
    from.Dx = 9;
    from.ExactPoint = ExtComplex{0.1L, -0.3L};
    from.PointX = 3;
    other.ExactPoint = from.ExactPoint;  // same value on another pixel
    other.PointX = 5;
    to.Formula = "Z^2";
    to.PointX = 7;
    EXPECT_TRUE(TakeDifferences(to, from, other));
    EXPECT_EQ(to.Dx, 9);
    EXPECT_EQ(to.Formula, "Z^2");
    EXPECT_EQ(to.PointX, 7);
    EXPECT_FALSE(to.ExactPoint);
    other.Dx = 9;
    EXPECT_FALSE(TakeDifferences(to, from, other));
    EXPECT_TRUE(SameForUndo(from, other));
}

// The parts of the document that are no steps of undo are neither compared nor taken.
TEST(UndoStack, TheDocumentsOtherPartsAreNoStep) {
    Document from, other, to;
    from.Phase = from.Readout = from.Simulating = true;
    from.LineWidth = 3;
    from.SimulationMotion = Motion::None;
    from.SimulationStep = -2;
    from.QPath = DocumentPath{};
    EXPECT_TRUE(SameForUndo(from, other));
    EXPECT_FALSE(TakeDifferences(to, from, other));
    EXPECT_FALSE(to.Phase || to.Readout || to.Simulating || to.QPath);
    EXPECT_EQ(to.LineWidth, 1);
}

}  // namespace
