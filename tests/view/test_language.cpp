// The view layer's texts in English: numbers, quotation marks and axis labels follow the
// text language by themselves; the sentences come from the translator, placed by Fill so
// that a translation may order the arguments its own way. Values meant to be typed back
// keep the formula language's notation in both languages. German is restored after each.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "axes.h"
#include "compiledformula.h"
#include "complexinput.h"
#include "controltexts.h"
#include "exportpicture.h"
#include "feedback.h"
#include "fktkomplex.h"
#include "fpmath.h"
#include "lesson.h"
#include "texts.h"
#include "translationtable.h"

namespace {

constexpr long double Inf = std::numeric_limits<long double>::infinity();
constexpr long double NaN = std::numeric_limits<long double>::quiet_NaN();

// A translator for a few texts, as Qt's would answer them; an unknown text gets nothing.
TextTranslator Fake(std::map<std::pair<std::string, std::string>, std::string> texts) {
    return [texts = std::move(texts)](const char* context, const char* text) {
        const auto it = texts.find({context, text});
        return it == texts.end() ? std::string() : it->second;
    };
}

class English : public testing::Test {
protected:
    void SetUp() override { SetTextLanguage(TextLanguage::English); }
    void TearDown() override { SetTextLanguage(TextLanguage::German); }
};

TEST_F(English, NumbersWithPointCommasAndWords) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {FormatNumber(1234.5L), "1234.5"},
        {FormatNumber(-0.95L), "\u22120.95"},
        {FormatNumber(1.5e-7L), "1.5E\u22127"},
        {FormatScientific(1e10L), "1E10"},
        {FormatNumber(NaN), "undefined"},
        {FormatNumber(Inf), "infinity"},
        {FormatNumber(-Inf), "\u2212infinity"},
        {FormatCount(1000000), "1,000,000"},
        {FormatCount(999), "999"},
        {FormatComplex({1.2L, -3.4L}), "1.2 \u2212 3.4i"},
        {FormatComplex({Inf, 0}), "(infinity, 0)"},
        {Quoted("SIN"), "\u201CSIN\u201D"},
        {AxisLabel(2.5, 0.5), "2.5"},
    };
    for (const auto& [got, want] : cases) EXPECT_EQ(got, want);
}

// What is typed back into a field stays in the formula language: its decimal comma and
// "-" are read there, whatever the language of the window.
TEST_F(English, ValuesToTypeBackKeepTheFormulaNotation) {
    const ExtComplex z{0.5L, -0.25L};
    const std::string english = FormatAsValue(z);
    SetTextLanguage(TextLanguage::German);
    EXPECT_EQ(english, FormatAsValue(z));
    const ComplexInput back = ReadComplexValue(english);
    ASSERT_TRUE(back.Ok) << back.Message;
    EXPECT_EQ(back.Value.Re, z.Re);
    EXPECT_EQ(back.Value.Im, z.Im);
}

// A band message: the patterns translated, their arguments (quoted excerpts, places)
// filled in; a text the translator does not know stays German.
TEST_F(English, BandMessagesFromTheirPatterns) {
    SetTextLanguage(TextLanguage::English,
                    Fake({{{"Reading", "Unbekannter Funktionsname %1 %2 (ohne %3 dahinter)"},
                           "Unknown function name %1 %2 (without %3 after it)"},
                          {{"Reading", "bei Zeichen %1"}, "at character %1"},
                          {{"Faults", "%1 an %2 von %3 Punkten: Ersatzwert %4"}, "%1 at %2 of %3 points: substitute value %4"},
                          {{"Faults", "Division durch null"}, "Division by zero"},
                          // The arguments in another order than the German.
                          {{"Faults", "Zeichnung abgebrochen bei z = %1: %2"}, "%2 stopped the drawing at z = %1"}}));
    FormulaReport report;
    try {
        EvaluateFormula("FOO", {0.5L, 0.25L}, report);
    } catch (const Exception&) {
    }
    EXPECT_EQ(DescribeReading("FOO", report).Text,
              "Unknown function name \u201CFOO\u201D at character 1 (without \u201C(\u201D after it)");

    SampleTally tally;
    tally.Samples = 3492;
    tally.Faults[FaultCause::ZeroDivisor] = 1200;
    EXPECT_EQ(DescribeSamples(tally).Text, "Division by zero at 1,200 of 3,492 points: substitute value 1E10");

    EXPECT_EQ(DescribeFailure({0.5L, 0}, EZeroDivide()), "Gleitkommadivision durch null stopped the drawing at z = 0.5 + 0i");
}

TEST_F(English, ReadoutLines) {
    SetTextLanguage(TextLanguage::English, Fake({{{"Readout", "Streckung |F\u2032(z)| = %1"}, "Stretch |F\u2032(z)| = %1"},
                                                 {{"Readout", "Drehung arg F\u2032(z) = %1\u00B0"}, "Turn arg F\u2032(z) = %1\u00B0"}}));
    auto compiled = std::make_shared<const CompiledFormula>("(1-I)*Z");
    const PointReadout r = ReadPoint(
        [compiled](const ExtComplex& z) {
            std::uint8_t code = 0;
            const ExtComplex w = compiled->Evaluate(z, code);
            return SampleValue{w, code};
        },
        {0.5L, 0});
    EXPECT_EQ(ReadoutLines(r), (std::vector<std::string>{"z = 0.5 + 0i", "F(z) = 0.5 \u2212 0.5i", "F\u2032(z) = 1 \u2212 1i",
                                                         "Stretch |F\u2032(z)| = 1.41421", "Turn arg F\u2032(z) = \u221245\u00B0"}));
}

// The texts both front ends show, from the view layer in the English of the .ts (the
// page's table): the controls' texts, each listed once, the figures' names, the lesson's
// and the picture's proposed names and the picture's failure.
TEST(SharedTexts, EachOnceAndInEnglishFromTheTable) {
    const std::vector<std::string_view> all(controls::All().begin(), controls::All().end());
    EXPECT_EQ(std::set<std::string_view>(all.begin(), all.end()).size(), all.size());
    EXPECT_EQ(ControlText(controls::Draw), "Darstellung");
    SetTextLanguage(TextLanguage::English,
                    [](const char* context, const char* text) { return Translate(EnglishTranslations(), context, text); });
    for (const char* german : controls::All())
        EXPECT_NE(FindTranslation(EnglishTranslations(), controls::Context, german), nullptr) << german;
    EXPECT_EQ(ControlText(controls::Draw), "Display");
    EXPECT_EQ(ControlText(controls::StopSimulation), "Stop");
    EXPECT_EQ(Figure(Figure::Halbkreis).ShownName(), "Half circle");
    EXPECT_EQ(NewLessonName(), "Lesson.vabb");
    EXPECT_EQ(ProposedPictureName("", Figure(Figure::Kreis), "svg"), "Mapping_Circle.svg");
    EXPECT_EQ(PictureNotSaved("x"), "The picture could not be saved: x");
    SetTextLanguage(TextLanguage::German);
    EXPECT_EQ(ProposedPictureName("SIN(Z)", Figure(Figure::Figur2), "png"), "SIN(Z)_Figur2.png");
}

// Back in German, nothing of the English is left.
TEST(German, IsTheStartAndComesBack) {
    EXPECT_EQ(CurrentTextLanguage(), TextLanguage::German);
    SetTextLanguage(TextLanguage::English, Fake({{{"Reading", "Die Formel ist leer"}, "The formula is empty"}}));
    SetTextLanguage(TextLanguage::German);
    EXPECT_EQ(FormatNumber(-1234.5L), "\u22121234,5");
    EXPECT_EQ(FormatCount(3492), "3.492");
    EXPECT_EQ(DescribeReading("", FormulaReport{}).Text, "Die Formel ist leer");
}

}  // namespace
