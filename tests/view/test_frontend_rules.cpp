// What the window and the page both follow, decided once in the model: the formula's
// capitals, the bounds of dx, which of point and Q or P a timer's tick moves, the corner
// of the readout and the formulas walked with Up and Down.
#include <gtest/gtest.h>

#include <climits>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "complexinput.h"
#include "lesson.h"
#include "model.h"
#include "recordedpicture.h"

namespace {

class RulesTest : public ::testing::Test {
protected:
    Model m{[](int w, int h) { return std::make_unique<RecordedPicture>(w, h); }};
};

// Typed in either front end, the letters become capitals (Windows-1252 bytes): the page's
// field sending "sin(z)" draws SIN(Z), and the drawing is SIN(Z)'s.
TEST_F(RulesTest, AFormulaTypedTakesTheCapitalsRule) {
    const std::pair<std::string, std::string> cases[] = {
        {"sin(z)", "SIN(Z)"},
        {"z+\xE9\xE0\xFE", "Z+\xC9\xC0\xDE"},          // é à þ have Latin-1 capitals
        {"\xDF\xFF\xB5\xF7", "\xDF\xFF\xB5\xF7"},      // ß ÿ µ have none there, ÷ is no letter
        {"\x9A\x9C", "\x9A\x9C"},                      // neither have Windows-1252's š œ
    };
    for (const auto& [typed, kept] : cases) {
        m.SetFormula(typed);
        EXPECT_EQ(m.Settings().Formula, kept) << typed;
    }
    m.SetFormula("sin(z)");
    const Frame lower = m.Draw(RedrawW);
    Model upper{[](int w, int h) { return std::make_unique<RecordedPicture>(w, h); }};
    const Frame capitals = upper.Draw(RedrawW);
    EXPECT_FALSE(lower.FormulaFault);
    EXPECT_TRUE(lower.Band.empty());
    EXPECT_TRUE(SameCalls(CallsOf(lower.W), CallsOf(capitals.W)));
}

// dx stays within MinDx..MaxDx, which lesson files are held to as well.
TEST_F(RulesTest, DxStaysWithinItsBounds) {
    EXPECT_EQ(m.Settings().Dx, StartDx);
    const std::pair<int, int> cases[] = {{MinDx, MinDx}, {MaxDx, MaxDx}, {0, MinDx}, {-7, MinDx},
                                         {MaxDx + 1, MaxDx}, {INT_MAX, MaxDx}, {INT_MIN, MinDx}};
    for (const auto& [asked, kept] : cases) {
        m.SetDx(asked);
        EXPECT_EQ(m.Settings().Dx, kept) << asked;
    }
    Document lesson;
    lesson.Dx = MaxDx;
    EXPECT_FALSE(LessonProblem(lesson));
    lesson.Dx = MaxDx + 1;
    EXPECT_TRUE(LessonProblem(lesson));
    lesson.Dx = MinDx - 1;
    EXPECT_TRUE(LessonProblem(lesson));
}

// A timer's tick moves the point in the direction chosen, but not while only Q or P moves;
// Q on its path moves at every tick.
TEST_F(RulesTest, ATimersTickLeavesThePointWhileOnlyQMoves) {
    struct Case {
        const char* Name;
        bool Simulating;
        bool QMoving;
        bool PointMoves;
    };
    for (const Case& c : {Case{"simulation", true, false, true}, Case{"Q alone", false, true, false},
                          Case{"both", true, true, true}, Case{"a tick of its own", false, false, true}}) {
        Model model{[](int w, int h) { return std::make_unique<RecordedPicture>(w, h); }};
        model.SetFormula("Z+Q");
        if (c.QMoving) {
            ParameterPath circle;
            circle.Centre = {1, 0};
            circle.Radius = 2;
            circle.Speed = 0.5;
            std::string refused;
            model.StartAnimation(Parameter::Q, circle, refused);
            ASSERT_TRUE(refused.empty()) << refused;
        }
        model.SetSimulating(c.Simulating);
        const ExtComplex q = model.Parameters().Q;
        for (int i = 0; i < 3; ++i) model.TimerTick(Motion::Waagerecht);
        EXPECT_EQ(model.Settings().PointX != 0, c.PointMoves) << c.Name;
        EXPECT_EQ(model.Settings().PointY, 0) << c.Name;
        EXPECT_EQ(!SameParameters({model.Parameters().Q, {}}, {q, {}}), c.QMoving) << c.Name;
    }
}

// The readout sits in the corner of the W view away from the point's image, top right
// when the image is outside the view.
TEST_F(RulesTest, TheReadoutsCornerIsAwayFromThePointsImage) {
    struct Case {
        const char* Name;
        std::string Formula;
        int X, Y;  // the point's offset from the centre (F(z) = z: its image there too)
        bool Left, Top;
    };
    const Case cases[] = {
        {"image top left", "Z", -100, -100, false, false},
        {"image top right", "Z", 100, -100, true, false},
        {"image bottom left", "Z", -100, 100, false, true},
        {"image bottom right", "Z", 100, 100, true, true},
        {"image at the centre", "Z", 0, 0, true, true},
        {"image outside the view", "Z+1000", 100, -100, false, true},
    };
    m.SetReadout(true);
    for (const Case& c : cases) {
        m.SetFormula(c.Formula);
        m.SetPoint(c.X, c.Y);
        const Frame frame = m.Draw(RedrawW);
        ASSERT_TRUE(frame.Readout) << c.Name;
        EXPECT_EQ(frame.Readout->Left, c.Left) << c.Name;
        EXPECT_EQ(frame.Readout->Top, c.Top) << c.Name;
    }
}

// Up and Down walk the formulas drawn (with Enter, „Darstellung" or Enter in the Z view),
// setting the formula as typed; Down past the newest gives back the text typed.
TEST_F(RulesTest, UpAndDownWalkTheFormulasTheModelDrew) {
    EXPECT_FALSE(m.FormulaUp());
    m.SetFormula("z^2");
    m.Redraw();
    m.SetFormula("Z+1");
    m.ZKey(ZViewKey::Enter);
    m.SetFormula("ln");
    EXPECT_EQ(m.Formulas().Formulas(), (std::deque<std::string>{"Z^2", "Z+1"}));
    const auto walk = [this](const char* keys) {
        std::string shown;
        for (const char* k = keys; *k; ++k) {
            const std::optional<std::string> text = *k == 'U' ? m.FormulaUp() : m.FormulaDown();
            shown += (text ? *text : "-") + " ";
            if (text) EXPECT_EQ(m.Settings().Formula, *text);
        }
        return shown;
    };
    EXPECT_EQ(walk("UUUDDD"), "Z+1 Z^2 - Z+1 LN - ");
    EXPECT_EQ(m.Settings().Formula, "LN");

    // Typing during a walk goes on with it; the text as the walk started comes back.
    EXPECT_EQ(walk("U"), "Z+1 ");
    m.SetFormula("Z+12");
    EXPECT_EQ(walk("UDD"), "Z^2 Z+1 LN ");
}

// The formula changed by anything but typing and walking ends a walk: Up starts anew
// from the newest, with that text to come back to. The field shown anew is no typing.
TEST_F(RulesTest, AnUndoEndsTheWalk) {
    m.SetFormula("A");
    m.Redraw();
    m.SetFormula("B");
    m.Redraw();
    m.SetFormula("C");
    EXPECT_EQ(m.FormulaUp(), "B");
    m.Undo();  // the drawing of B: the formula is A again
    ASSERT_EQ(m.Settings().Formula, "A");
    m.SetFormula("A");  // the window's field shows it
    EXPECT_EQ(m.FormulaUp(), "B");
    EXPECT_EQ(m.FormulaDown(), "A");
}

}  // namespace
