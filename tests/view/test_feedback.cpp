// The German texts about the formula and the point: number formatting, the messages about
// the reading and the faults of a drawing, and the values at the point with F′ by
// differences, checked against the formula language's own derivatives.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <limits>
#include <memory>
#include <new>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "compiledformula.h"
#include "feedback.h"
#include "fktkomplex.h"
#include "fpmath.h"

namespace {

constexpr long double Inf = std::numeric_limits<long double>::infinity();
constexpr long double NaN = std::numeric_limits<long double>::quiet_NaN();

// Walks the string one character at a time: the lead byte fixes how many continuation bytes
// follow, and each of those must have the form 10xxxxxx. Lead bytes 0xC0 and 0xC1 are refused
// because they could only begin overlong forms, and those above 0xF4 because they lie beyond
// U+10FFFF. An empty string is valid.
bool ValidUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t extra = 0;
        if (c < 0x80) extra = 0;
        else if ((c & 0xE0) == 0xC0 && c >= 0xC2) extra = 1;
        else if ((c & 0xF0) == 0xE0) extra = 2;
        else if ((c & 0xF8) == 0xF0 && c <= 0xF4) extra = 3;
        else return false;
        // The last continuation byte has to lie inside the string before the loop below reads it.
        // With "\xE2\x82" i is 0 and extra is 2, so 2 >= 2 rejects the cut-off character.
        if (i + extra >= s.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        // No C0 control character may reach the window raw.
        if (c < 0x20) return false;
        i += extra + 1;
    }
    return true;
}

// The report of one evaluation of the text at z (a failure leaves the report it had).
FormulaReport ReportOf(const std::string& text, const ExtComplex& z = {0.5L, 0.25L}) {
    FormulaReport report;
    try {
        // The report is filled through a reference, so whatever was written before a throw is
        // still there for the caller; the exception itself is of no interest to these tests.
        EvaluateFormula(text, z, report);
    } catch (const Exception&) {
    }
    return report;
}

// Compiles the text once and wraps it as a sample function. The lambda holds a shared_ptr, so
// copies of it share one compiled formula and keep it alive after this function returns.
// Exceptions from Evaluate are not caught here; they reach whoever calls the sample function,
// which the tests of failures at a point rely on.
SampleEvaluator Evaluator(const std::string& formula) {
    auto compiled = std::make_shared<const CompiledFormula>(formula);
    return [compiled](const ExtComplex& z) {
        std::uint8_t code = 0;
        const ExtComplex w = compiled->Evaluate(z, code);
        return SampleValue{w, code};
    };
}

// Gives the tests std::abs, std::arg, subtraction and exact comparison on values of the formula
// language.
std::complex<long double> Cx(const ExtComplex& z) { return {z.Re, z.Im}; }

// --- numbers ------------------------------------------------------------------------

TEST(FormatNumber, GermanNotation) {
    struct Case {
        long double x;
        int significant;
        const char* want;
    };
    // With six digits, plain notation holds from 0.0001 up to below 1E6 and the exponent form
    // takes over outside. 999999.7 rounds to 1000000 and so becomes 1E6, while 123456.7 rounds to
    // 123457 and stays plain. The minus is U+2212, in the exponent too, and negative zero loses
    // its sign. The text for denorm_min holds for the 80-bit extended format; another long double
    // would need other expectations.
    const Case cases[] = {
        {0.95L, 6, "0,95"},
        {-1.5L, 6, "\u22121,5"},
        {0, 6, "0"},
        {-0.0L, 6, "0"},
        {1, 6, "1"},
        {1.0L / 3, 6, "0,333333"},
        {2.0L / 3, 3, "0,667"},
        {123456.7L, 6, "123457"},
        {999999.7L, 6, "1E6"},  // the rounded value decides the notation
        {0.0001L, 6, "0,0001"},
        {0.00009999999L, 6, "0,0001"},
        {0.00009999L, 6, "9,999E\u22125"},
        {1E10L, 6, "1E10"},
        {-1.234E10L, 6, "\u22121,234E10"},
        {1.5E-7L, 6, "1,5E\u22127"},
        {1E30L, 6, "1E30"},
        {12345678, 6, "1,23457E7"},
        {std::numeric_limits<long double>::max(), 6, "1,18973E4932"},
        {std::numeric_limits<long double>::denorm_min(), 3, "3,65E\u22124951"},
        {0.95L, 0, "0,9"},  // fewer than one digit counts as one (0,95 is a little less in binary)
        {Pi, 20, "3,1415926535897932385"},
        {NaN, 6, "nicht definiert"},
        {Inf, 6, "unendlich"},
        {-Inf, 6, "\u2212unendlich"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatNumber(c.x, c.significant), c.want) << static_cast<double>(c.x);
}

// At most FullDigits, and those give the long double back exactly: every bit of the
// mantissa, the smallest and largest magnitudes included.
TEST(FormatNumber, FullDigitsGiveTheValueBack) {
    // A request for more than FullDigits is cut to FullDigits, so 40 digits of Pi read the same as
    // the full ones.
    EXPECT_EQ(FormatNumber(Pi, 40), FormatNumber(Pi, FullDigits));
    // Undoes the German notation so that strtold can read it: comma to point, U+2212 to an ASCII
    // hyphen. That minus sign takes three bytes in UTF-8, hence the length 3, and the loop is
    // needed because mantissa and exponent can each carry one.
    const auto readBack = [](std::string s) {
        for (std::size_t at; (at = s.find(",")) != std::string::npos;) s.replace(at, 1, ".");
        for (std::size_t at; (at = s.find("\u2212")) != std::string::npos;) s.replace(at, 3, "-");
        return std::strtold(s.c_str(), nullptr);
    };
    // The neighbour of 1 differs from it in the last mantissa bit alone, so one digit too few
    // would read back as 1. The minimum and denorm_min test the same at the lower end, where the
    // exponent has four digits.
    const long double values[] = {Pi, -1.0L / 3, 0.1L, std::nextafter(1.0L, 2.0L), 123456.789L, 1E-5L,
                                  std::numeric_limits<long double>::max(), std::numeric_limits<long double>::min(),
                                  std::numeric_limits<long double>::denorm_min()};
    for (const long double x : values) {
        const std::string s = FormatNumber(x, FullDigits);
        // Exact equality is intended: a tolerance would hide a lost last bit.
        EXPECT_EQ(readBack(s), x) << s;
    }
}

TEST(FormatNumber, ComplexAndCount) {
    EXPECT_EQ(FormatComplex({0.95L, 0}), "0,95 + 0i");
    // The sign of the imaginary part becomes the operator between the parts, so −3.4 is written as
    // a minus followed by 3,4i. A negative zero counts as zero and gets the plus.
    EXPECT_EQ(FormatComplex({1.2L, -3.4L}), "1,2 \u2212 3,4i");
    EXPECT_EQ(FormatComplex({0, -0.0L}), "0 + 0i");
    EXPECT_EQ(FormatComplex({-1E10L, 1E-5L}), "\u22121E10 + 1E\u22125i");
    // One part that is not finite is enough to switch to the bracketed pair. Its separator is a
    // semicolon because the comma is already the decimal sign.
    EXPECT_EQ(FormatComplex({Inf, 0}), "(unendlich; 0)");
    EXPECT_EQ(FormatComplex({1, NaN}), "(1; nicht definiert)");

    EXPECT_EQ(FormatCount(0), "0");
    EXPECT_EQ(FormatCount(999), "999");
    EXPECT_EQ(FormatCount(3492), "3.492");
    EXPECT_EQ(FormatCount(1000000), "1.000.000");
    // This is 2^64 − 1, so the expectation needs a 64-bit size_t. It also covers a group with a
    // leading zero, 073, which must keep its three digits.
    EXPECT_EQ(FormatCount(std::numeric_limits<std::size_t>::max()), "18.446.744.073.709.551.615");
}

// --- formula text -------------------------------------------------------------------

TEST(QuoteFormula, Windows1252AsUtf8) {
    EXPECT_EQ(QuoteFormula("Z\xB7Z"), "Z\u00B7Z");
    EXPECT_EQ(QuoteFormula("\xC9"), "\u00C9");
    // Bytes from 0x80 to 0x9F are where Windows-1252 departs from Latin-1: 0x80 must become
    // U+20AC, not the control character U+0080. 0xFF maps to the code point of the same number.
    EXPECT_EQ(QuoteFormula("\x80\x84\x9F\xFF"), "\u20AC\u201E\u0178\u00FF");
    // Control bytes and undefined bytes never pass raw.
    EXPECT_EQ(QuoteFormula(std::string("Z\x01\x00\x7F\x81", 5)), "Z\\x01\\x00\\x7F\\x81");
    // The default excerpt holds 20 characters; the ellipsis is added after them and shows that
    // text was cut.
    EXPECT_EQ(QuoteFormula(std::string(30, 'Z')), std::string(20, 'Z') + "\u2026");
    // The start is a zero-based offset: 4 skips "SIN(" and leaves "Z)". Positions in messages
    // count from 1 instead, so the two must not be mixed. A start beyond the end gives an empty
    // excerpt.
    EXPECT_EQ(QuoteFormula("SIN(Z)", 4), "Z)");
    EXPECT_EQ(QuoteFormula("SIN(Z)", 9), "");
}

// --- messages about the reading -----------------------------------------------------

struct ReadingCase {
    std::string text;
    MessageKind kind;
    // One-based place of the character concerned. One more than the length means the text ended
    // too early, as 5 for "SIN(". 0 means that there is no such place: empty text, a sound formula
    // or a fault of the final result.
    std::size_t pos;
    std::string excerpt;  // must appear in the message (UTF-8)
    // The default point is away from 0, so formulas such as 1/Z raise no guard unless a case sets
    // its own point.
    ExtComplex z = {0.5L, 0.25L};
};

// GoogleTest prints parameters through this operator. Quoting turns the Windows-1252 and control
// bytes of the cases into readable UTF-8.
std::ostream& operator<<(std::ostream& os, const ReadingCase& c) {
    return os << '"' << QuoteFormula(c.text) << '"';
}

class Reading : public testing::TestWithParam<ReadingCase> {};

// Evaluates the text first and then has the report described, as the message is built from both.
// The check on emptiness works in both directions: a kind other than None must have a text, and
// None must have none.
TEST_P(Reading, KindPlaceAndExcerpt) {
    const ReadingCase& c = GetParam();
    const FormulaMessage m = DescribeReading(c.text, ReportOf(c.text, c.z));
    EXPECT_EQ(m.Kind, c.kind) << m.Text;
    EXPECT_EQ(m.Pos, c.pos) << m.Text;
    EXPECT_NE(m.Text.find(c.excerpt), std::string::npos) << m.Text;
    EXPECT_EQ(m.Text.empty(), c.kind == MessageKind::None) << m.Text;
    EXPECT_TRUE(ValidUtf8(m.Text)) << m.Text;
}

using K = MessageKind;
// Opens more groups than MaxGroupDepth allows, so reading has to stop at that depth and not at the
// end of the text.
const std::string Opening600(600, '(');

// A syntax fault wins over a guard even if the guard's place comes first: in "1/0+X" the division
// stands at 2, yet the message points to the X at 5. For an unknown name the place is where the
// name begins, and the excerpt may show the rest that was left unread, as "+1" after X.
INSTANTIATE_TEST_SUITE_P(Syntax, Reading, testing::Values(
    ReadingCase{"FOO(Z)", K::Syntax, 1, "\u201EFOO\u201C"},
    ReadingCase{"SIN Z", K::Syntax, 1, "\u201ESIN Z\u201C"},  // the name runs to the end
    ReadingCase{"Z**2", K::Syntax, 3, "\u201E*\u201C"},
    ReadingCase{"X+1", K::Syntax, 1, "\u201E+1\u201C"},     // and the rest is not read
    ReadingCase{"SIN(", K::Syntax, 5, "\u201ESIN(\u201C"},
    ReadingCase{"SIN", K::Syntax, 4, "\u201ESIN\u201C"},
    ReadingCase{"", K::Syntax, 0, "leer"},
    ReadingCase{Opening600, K::Syntax, MaxGroupDepth, "499"},
    ReadingCase{"sin(Z)", K::Syntax, 1, "\u201Es\u201C"},
    ReadingCase{"Z\xB7\xB7Z", K::Syntax, 3, "\u201E\u00B7\u201C"},
    ReadingCase{"SIN(Z,2)", K::Syntax, 6, "\u201E2)\u201C"},  // the comma ends the argument
    ReadingCase{"1/0+X", K::Syntax, 5, "\u201EX\u201C"}));    // before the guard

// The place is the first character that was not read: in "|Z|*2|+1" reading ends after the 2, so
// the third bar at 6 is reported. The excerpt starts there and obeys the limit of 20 characters;
// in the last case the blank and 19 ones fill it.
INSTANTIATE_TEST_SUITE_P(UnreadRest, Reading, testing::Values(
    ReadingCase{"Z + 1", K::UnreadRest, 2, "\u201E + 1\u201C"},
    ReadingCase{"2Z+1", K::UnreadRest, 2, "\u201EZ+1\u201C"},
    ReadingCase{"2Z", K::UnreadRest, 2, "\u201EZ\u201C"},  // the last character, no fault
    ReadingCase{"Z2", K::UnreadRest, 2, "\u201E2\u201C"},
    ReadingCase{"(Z2", K::UnreadRest, 3, "\u201E2\u201C"},  // inside a group
    ReadingCase{"2P", K::UnreadRest, 2, "\u201EP\u201C"},
    ReadingCase{"Z+", K::UnreadRest, 2, "\u201E+\u201C"},
    ReadingCase{"1E5", K::UnreadRest, 2, "*10^"},
    ReadingCase{"Z)+1", K::UnreadRest, 2, "\u201E)+1\u201C"},
    ReadingCase{"|Z|*2|+1", K::UnreadRest, 6, "\u201E|+1\u201C"},
    ReadingCase{std::string("Z\x01+1", 4), K::UnreadRest, 2, "\\x01"},
    ReadingCase{"Z " + std::string(100, '1'), K::UnreadRest, 2,
                "\u201E " + std::string(19, '1') + "\u2026\u201C"}));

// The excerpt is empty here, and finding an empty string succeeds in whatever text there is. What
// really tests these cases is the demand that kind None goes with an empty message.
INSTANTIATE_TEST_SUITE_P(Sound, Reading, testing::Values(
    ReadingCase{"SIN(Z)", K::None, 0, ""},
    ReadingCase{"(Z+1", K::None, 0, ""},    // a missing closer at the end is harmless
    ReadingCase{"Z ", K::None, 0, ""},      // so is a final blank
    ReadingCase{"2*P", K::None, 0, ""},     // a final P is the operand P
    ReadingCase{"2*PI", K::None, 0, ""},
    ReadingCase{"0,5*Z", K::None, 0, ""},
    ReadingCase{"2i", K::None, 0, ""}));    // part of the number

// The place is that of the operator or of the function name: 2 for the slash in "1/0", 3 for LN in
// "2+LN(Z)". With several faults the first one sets kind and place, and the later one is named
// with its own position, as the power sign at 6. GAMMA at 0 fails as a final result, which has no
// place in the text. SQR(Z)*0 shows that a fault is reported even if a later factor is zero.
INSTANTIATE_TEST_SUITE_P(GuardAndRange, Reading, testing::Values(
    ReadingCase{"1/0", K::Guard, 2, "1E10"},
    ReadingCase{"1/Z", K::Guard, 2, "Division durch null", {0, 0}},
    ReadingCase{"1/0+2^2", K::Guard, 2, "Potenz nach einem Fehler bei Zeichen 6: Ersatzwert 0"},
    ReadingCase{"2+LN(Z)", K::Guard, 3, "Logarithmus", {0, 0}},
    ReadingCase{"EXP(1000)", K::Range, 1, "1E5"},
    ReadingCase{"GAMMA(Z)", K::Range, 0, "1E30", {0, 0}},
    ReadingCase{"SQR(Z)*0", K::Guard, 1, "1E20", {1E30L, 0}}));

TEST(Reading, FirstSyntaxFaultBeforeTheRest) {
    // The unknown name is the cause; the rest it leaves is named as well.
    const FormulaMessage m = DescribeReading("FOO(Z)+1", ReportOf("FOO(Z)+1"));
    EXPECT_EQ(m.Kind, K::Syntax);
    EXPECT_EQ(m.Pos, 1u);
    EXPECT_NE(m.Text.find("\u201EZ)+1\u201C"), std::string::npos) << m.Text;
}

// --- faults of a drawing ------------------------------------------------------------

TEST(Samples, CountsAndSubstituteValues) {
    SampleTally tally;
    // Without samples and faults there is nothing to say, so the message is empty and not a report
    // about 0 points.
    EXPECT_EQ(DescribeSamples(tally).Kind, K::None);
    EXPECT_TRUE(DescribeSamples(tally).Text.empty());

    tally.Samples = 3492;
    tally.Faults[FaultCause::ZeroDivisor] = 12;
    // At 400 this would lead the message if it counted, so the exact text expected below proves
    // that it is left out.
    tally.Faults[FaultCause::UnknownName] = 400;  // not a guard: not counted
    FormulaMessage m = DescribeSamples(tally);
    EXPECT_EQ(m.Kind, K::Guard);
    EXPECT_EQ(m.Text, "Division durch null an 12 von 3.492 Punkten: Ersatzwert 1E10");

    // The most frequent cause first, and it decides the kind.
    tally.Faults[FaultCause::ExpRange] = 40;
    // The counts are now 40, 12 and 3, deliberately entered in another order than the one expected
    // in the text. EXP leads with 40 and turns the kind from Guard to Range.
    tally.Faults[FaultCause::LogOfZero] = 3;
    m = DescribeSamples(tally);
    EXPECT_EQ(m.Kind, K::Range);
    // Position 0 means that the message begins with this cause, not merely that it contains it.
    EXPECT_EQ(m.Text.find("EXP au\u00DFerhalb des Bereichs an 40 von 3.492 Punkten: Ersatzwert 1E5"), 0u)
        << m.Text;
    EXPECT_LT(m.Text.find("Division"), m.Text.find("Logarithmus von null an 3 von"));

    tally = {};
    tally.Samples = 7;
    tally.Faults[FaultCause::FinalRange] = 7;
    // A cause that hits all the samples is worded "an allen 7 Punkten" instead of "an 7 von 7".
    EXPECT_EQ(DescribeSamples(tally).Text,
              "Ergebnis au\u00DFerhalb des Bereichs an allen 7 Punkten: Ersatzwert 1E30");
}

TEST(Samples, EveryCauseNamedWithItsValue) {
    const std::pair<FaultCause, const char*> causes[] = {
        {FaultCause::FactorTooLarge, "1E10"}, {FaultCause::ZeroDivisor, "1E10"},
        {FaultCause::PowerAfterFault, "0"},   {FaultCause::SqrRange, "1E20"},
        {FaultCause::LogOfZero, "0"},         {FaultCause::ExpRange, "1E5"},
        {FaultCause::FinalRange, "1E30"}};
    for (const auto& [cause, value] : causes) {
        EXPECT_FALSE(FaultCauseText(cause).empty()) << FaultCauseName(cause);
        EXPECT_EQ(SubstituteText(cause), value) << FaultCauseName(cause);
    }
    // Causes that are not tallied have neither a text nor a substitute value; a caller can
    // recognise them by the empty string.
    EXPECT_TRUE(FaultCauseText(FaultCause::UnknownName).empty());
    EXPECT_TRUE(SubstituteText(FaultCause::None).empty());
}

TEST(Samples, TalliedFromReports) {
    // "1/Z" over the points -2..2 on the real axis: the pole at 0 is one sample.
    const CompiledFormula formula("1/Z");
    SampleTally tally;
    for (int k = -2; k <= 2; ++k) {
        FormulaReport report;
        formula.Evaluate({static_cast<long double>(k), 0}, report);
        // Called once per report, with or without a fault, since the number of samples is the base
        // of "an 1 von 6". The five points add five samples but only one fault, at k = 0.
        TallySample(tally, report);
    }
    FormulaReport syntax;
    EvaluateFormula("X", {0, 0}, syntax);
    // A report with a syntax fault still counts as a sample, which makes six, but adds no entry to
    // the faults.
    TallySample(tally, syntax);
    EXPECT_EQ(tally.Samples, 6u);
    // Must stand before the lookup below: operator[] inserts a missing cause and would change the
    // size being checked.
    EXPECT_EQ(tally.Faults.size(), 1u);
    EXPECT_EQ(tally.Faults[FaultCause::ZeroDivisor], 1u);
    EXPECT_EQ(DescribeSamples(tally).Text, "Division durch null an 1 von 6 Punkten: Ersatzwert 1E10");
}

// Every kind of failure has a German name; the band's line says where it arose.
TEST(Failure, NamesEveryKindInGerman) {
    struct Case {
        // An exception_ptr keeps the concrete type, so exceptions of different classes fit in one
        // table.
        std::exception_ptr Failure;
        const char* Text;
    };
    // The last case is an exception without a text of its own: it gets the general wording, and
    // its English message must not show through.
    const Case cases[] = {
        {std::make_exception_ptr(EInvalidOp()), "ung\u00FCltige Gleitkommaoperation"},
        {std::make_exception_ptr(EZeroDivide()), "Gleitkommadivision durch null"},
        {std::make_exception_ptr(EOverflow()), "Gleitkomma\u00FCberlauf"},
        {std::make_exception_ptr(EComplexZeroDivide("x")), "komplexe Division durch null"},
        {std::make_exception_ptr(EComplexInvalidOp("x")), "ung\u00FCltige komplexe Operation"},
        {std::make_exception_ptr(std::bad_alloc()), "Speicher ersch\u00F6pft"},
        {std::make_exception_ptr(std::runtime_error("Unknown failure")), "unerwarteter Fehler"},
    };
    for (const Case& c : cases) {
        try {
            // Rethrowing and catching by reference to the base class keeps the dynamic type, which
            // is all FailureText has to tell the kinds apart by. A catch by value would slice it
            // away.
            std::rethrow_exception(c.Failure);
        } catch (const std::exception& e) {
            EXPECT_EQ(FailureText(e), c.Text) << e.what();
            EXPECT_EQ(DescribeFailure({0.95L, 0}, e), std::string("Zeichnung abgebrochen bei z = 0,95 + 0i: ") + c.Text);
            EXPECT_EQ(DescribeFailure(e), std::string("Zeichnung abgebrochen: ") + c.Text);
        }
    }
}

// --- values at the point ------------------------------------------------------------

struct DerivativeCase {
    std::string formula;
    std::string derivative;  // the same derivative in the formula language
    // The derivative must not vanish at these points, because the error is measured relative to
    // its size. Zeros of F′ belong to the test of critical points.
    std::vector<ExtComplex> points;
};

std::ostream& operator<<(std::ostream& os, const DerivativeCase& c) { return os << c.formula; }

class Derivative : public testing::TestWithParam<DerivativeCase> {};

TEST_P(Derivative, MatchesTheKnownDerivative) {
    const DerivativeCase& c = GetParam();
    const SampleEvaluator f = Evaluator(c.formula);
    const SampleEvaluator reference = Evaluator(c.derivative);
    for (const ExtComplex& z : c.points) {
        SCOPED_TRACE(FormatComplex(z));
        const PointReadout r = ReadPoint(f, z);
        // ASSERT leaves the test at the first point without a derivative, as the comparisons below
        // would then be meaningless. The last readout line says why it failed.
        ASSERT_EQ(r.Status, ReadoutStatus::Ok) << ReadoutLines(r).back();
        const SampleValue want = reference(z);
        ASSERT_EQ(want.Code, 0);
        const SampleValue value = f(z);
        // Compared without tolerance: F must be the value computed at z itself, not one derived
        // from the neighbouring samples.
        EXPECT_EQ(Cx(r.F), Cx(value.W));
        // A relative error, so that one bound serves small and large derivatives alike: for Z^2 it
        // covers 0.002 at z = 0.001 and about 2.8E5 at 1E5 + 1E5i.
        const long double error = std::abs(Cx(r.Derivative) - Cx(want.W)) / std::abs(Cx(want.W));
        EXPECT_LE(error, 1e-8L) << FormatComplex(r.Derivative, 17) << " vs " << FormatComplex(want.W, 17);
        EXPECT_NEAR(static_cast<double>(r.Stretch), static_cast<double>(std::abs(Cx(want.W))),
                    1e-8 * static_cast<double>(std::abs(Cx(want.W))));
        // The angle is compared as it stands, without reducing it by full turns. For Z^2 at −1 the
        // derivative is −2 and the turn 180°; an answer of −180° would miss by 360.
        EXPECT_NEAR(static_cast<double>(r.TurnDegrees),
                    static_cast<double>(std::arg(Cx(want.W)) * 180 / Pi), 1e-6);
    }
}

INSTANTIATE_TEST_SUITE_P(Functions, Derivative, testing::Values(
    DerivativeCase{"SIN(Z)", "COS(Z)", {{0.5L, 0.25L}, {2, -1}, {-3, 0.5L}, {10, 2}, {0, 0}}},
    DerivativeCase{"EXP(Z)", "EXP(Z)", {{0.3L, 0.7L}, {-2, 5}, {20, -3}, {0, 0}}},
    DerivativeCase{"Z^2", "2*Z", {{1, 1}, {-3, 0.5L}, {100, -50}, {1E5L, 1E5L}, {-1, 0}, {0.001L, 0}}},
    DerivativeCase{"(Z-1)/(Z+1)", "2/(Z+1)^2", {{0, 0.5L}, {2, 1}, {-3, 2}, {0.5L, 0}}},
    DerivativeCase{"LN(Z)", "1/Z", {{1, 0}, {0.5L, 0.5L}, {-2, 1}, {1E3L, 1E3L}, {0.1L, 0}, {0, -1}}},
    DerivativeCase{"GAMMA(Z)", "GAMMA(Z)*DIGAMMA(Z)",
                   {{1.5L, 0.5L}, {3.2L, -1}, {-0.5L, 0.5L}, {5, 5}, {2, 0}}},
    // Close to a pole the step shrinks until the quotients agree.
    DerivativeCase{"1/Z", "-1/Z^2", {{0.001L, 0}, {0, -0.01L}}}));

TEST(ReadPoint, CriticalPoints) {
    // F′ vanishes at these points, to different orders. The constant 1000000 adds rounding noise
    // to the differences, which must not pass for a derivative. The point for GAMMA is a rounded
    // decimal, so a test for exactly zero would not be enough there.
    const std::pair<const char*, ExtComplex> cases[] = {
        {"Z^2", {0, 0}}, {"Z*Z*Z", {0, 0}}, {"COS(Z)", {0, 0}}, {"Z^2+1000000", {0, 0}},
        {"GAMMA(Z)", {1.4616321449683623L, 0}},  // the minimum of Gamma on the positive axis
    };
    for (const auto& [formula, z] : cases) {
        const PointReadout r = ReadPoint(Evaluator(formula), z);
        EXPECT_EQ(r.Status, ReadoutStatus::Critical) << formula << ": " << ReadoutLines(r).back();
        const auto lines = ReadoutLines(r);
        EXPECT_EQ(lines.back(), "Kritischer Punkt: Winkel werden hier nicht erhalten") << formula;
    }
    // Near it, and with a large constant, F′ is still resolved.
    EXPECT_EQ(ReadPoint(Evaluator("Z^2"), {1E-3L, 0}).Status, ReadoutStatus::Ok);
    // With a 64-bit mantissa the values near 1E10 are 2^−30 apart, about 1E−9. A step that is too
    // small would drown the slope of 1 in that spacing and could look like a critical point.
    EXPECT_EQ(ReadPoint(Evaluator("10000000000+Z"), {1, 1}).Status, ReadoutStatus::Ok);
}

TEST(ReadPoint, ValueCannotBeFormed) {
    // A pole: the guard's code at z.
    PointReadout r = ReadPoint(Evaluator("1/Z"), {0, 0});
    EXPECT_EQ(r.Status, ReadoutStatus::NoValue);
    EXPECT_EQ(r.Problem, ReadoutProblem::FaultCode);
    EXPECT_EQ(r.ProblemCode, FormulaGuard);
    auto lines = ReadoutLines(r);
    // Three lines: the point, the problem and the substitute. The substitute is shown because the
    // guard did return a number, which must not be taken for F(z).
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[1].find("Fehlercode 2"), std::string::npos) << lines[1];
    EXPECT_EQ(lines[2], "Ersatzwert F(z) = 1E10 + 0i");

    // EXP catches its overflow: code 4.
    r = ReadPoint(Evaluator("EXP(Z*1000)"), {1, 0});
    EXPECT_EQ(r.Status, ReadoutStatus::NoValue);
    EXPECT_EQ(r.ProblemCode, FormulaOutOfRange);

    // A floating-point failure at z is reported, not thrown.
    r = ReadPoint(Evaluator("Z*Z"), {0, 1E200L});
    EXPECT_EQ(r.Status, ReadoutStatus::NoValue);
    EXPECT_EQ(r.Problem, ReadoutProblem::Failure);
    EXPECT_EQ(r.Failure, "Gleitkomma\u00FCberlauf");
    lines = ReadoutLines(r);
    // Only two lines here: an exception leaves no substitute value to show, unlike a fault code.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("Gleitkomma\u00FCberlauf"), std::string::npos) << lines[1];

    // A syntax fault is a code too.
    EXPECT_EQ(ReadPoint(Evaluator("2Z+1"), {1, 0}).ProblemCode, FormulaSyntax);
}

TEST(ReadPoint, DerivativeCannotBeFormed) {
    // TANH overflows for real parts above about 355.238: z is just below, every stencil
    // reaches beyond.
    PointReadout r = ReadPoint(Evaluator("TANH(Z)"), {355.23L, 0});
    EXPECT_EQ(r.Status, ReadoutStatus::NoDerivative);
    EXPECT_EQ(r.Problem, ReadoutProblem::Failure);
    // ProblemAt is the sample that failed, to the right of z, and not z itself.
    EXPECT_GT(r.ProblemAt.Re, 355.23L);
    auto lines = ReadoutLines(r);
    ASSERT_EQ(lines.size(), 3u);
    // The value at z was formed and stays in the readout; only the lines that depend on F′ give
    // way to the problem.
    EXPECT_EQ(lines[1], "F(z) = 1 + 0i");
    EXPECT_NE(lines[2].find("Gleitkomma\u00FCberlauf"), std::string::npos) << lines[2];
    // Only the leading digits are checked, because the exact place depends on the step in use when
    // the sample failed.
    EXPECT_NE(lines[2].find("bei z = 355,2"), std::string::npos) << lines[2];

    // A guard next to z.
    r = ReadPoint(Evaluator("1/(Z-0.0000001)"), {0, 0});
    EXPECT_EQ(r.Status, ReadoutStatus::NoDerivative) << ReadoutLines(r).back();

    // Not complex differentiable: the x and y quotients disagree. LN on its cut too.
    for (const auto& [formula, z] : {std::pair<const char*, ExtComplex>{"ABS(Z)", {1, 1}},
                                     {"TRE(Z)", {0.5L, 0}},
                                     {"LN(Z)", {-1, 0}}}) {
        // For ABS at 1 + i the quotient along x is about 0.707, while the one along y, divided by
        // i, is about −0.707i. For LN at −1 the samples above and below the cut differ by nearly
        // 2πi, which no smaller step removes.
        r = ReadPoint(Evaluator(formula), z);
        EXPECT_EQ(r.Status, ReadoutStatus::NoDerivative) << formula;
        EXPECT_EQ(r.Problem, ReadoutProblem::Inconsistent) << formula;
    }
}

TEST(ReadPoint, Lines) {
    struct Case {
        const char* formula;
        ExtComplex z;
        std::vector<std::string> lines;
    };
    // The lines are compared whole, so rounding noise must not show: for I*Z the real part of F′
    // has to print as 0 and not as something like 1E−20. For 0-Z the turn must read 180 and not
    // −180. For (1-I)*Z the stretch is the root of 2, cut to six digits.
    const Case cases[] = {
        {"2*Z", {1, 0},
         {"z = 1 + 0i", "F(z) = 2 + 0i", "F\u2032(z) = 2 + 0i", "Streckung |F\u2032(z)| = 2",
          "Drehung arg F\u2032(z) = 0\u00B0"}},
        {"I*Z", {0.5L, 0.25L},
         {"z = 0,5 + 0,25i", "F(z) = \u22120,25 + 0,5i", "F\u2032(z) = 0 + 1i",
          "Streckung |F\u2032(z)| = 1", "Drehung arg F\u2032(z) = 90\u00B0"}},
        {"0-Z", {1, 1},
         {"z = 1 + 1i", "F(z) = \u22121 \u2212 1i", "F\u2032(z) = \u22121 + 0i",
          "Streckung |F\u2032(z)| = 1", "Drehung arg F\u2032(z) = 180\u00B0"}},
        {"(1-I)*Z", {0, 0},
         {"z = 0 + 0i", "F(z) = 0 + 0i", "F\u2032(z) = 1 \u2212 1i",
          "Streckung |F\u2032(z)| = 1,41421", "Drehung arg F\u2032(z) = \u221245\u00B0"}},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadoutLines(ReadPoint(Evaluator(c.formula), c.z)), c.lines);
}

// --- bad input ----------------------------------------------------------------------

// Whatever the text and the report, the message is short valid UTF-8.
void ExpectSane(const std::string& text, const FormulaReport& report) {
    const FormulaMessage m = DescribeReading(text, report);
    EXPECT_TRUE(ValidUtf8(m.Text)) << m.Text;
    // Counted in bytes. The bound is fixed whatever the length of the text, so messages have to
    // use excerpts and must not list faults without limit.
    EXPECT_LE(m.Text.size(), 600u) << m.Text;
    EXPECT_EQ(m.Text.empty(), m.Kind == MessageKind::None) << m.Text;
}

TEST(BadInput, EveryByte) {
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        // Puts the byte alone, after an operand, before one, between operand and operator, and
        // inside an unclosed call, so that it meets the reader in different states.
        for (const std::string& text : {one, "Z" + one, one + "Z", "Z" + one + "+1", "SIN(" + one})
            ExpectSane(text, ReportOf(text));
    }
    std::string all;
    for (int b = 255; b >= 0; --b) all += static_cast<char>(b);
    ExpectSane(all, ReportOf(all));
    // The explicit length lifts the limit of 20, so all 256 bytes go through the conversion.
    EXPECT_TRUE(ValidUtf8(QuoteFormula(all, 0, all.size())));
}

TEST(BadInput, LongTexts) {
    constexpr std::size_t Long = 32767;
    // The seed is fixed and the generator's sequence is laid down by the standard, so a failure
    // can be repeated with the same noise.
    std::mt19937 random(20240611);
    std::string noise(Long, ' ');
    for (char& c : noise) c = static_cast<char>(random() & 0xFF);
    std::string sums;
    while (sums.size() < Long) sums += "Z+";
    // Cutting to 32767 characters removes the last plus, so the text ends in Z and is a complete
    // sum. In the same way the guards end in "1/0", which makes 8192 divisions by zero in one
    // text.
    sums.resize(Long);
    std::string calls;
    while (calls.size() < Long) calls += "SIN(";
    calls.resize(Long);
    std::string guards;
    while (guards.size() < Long) guards += "1/0+";
    guards.resize(Long);
    const std::string texts[] = {noise, sums, calls, guards, std::string(Long, '('),
                                 "Z" + std::string(Long - 1, ' '), std::string(Long, '\xFF'),
                                 std::string(Long, 'Q'), "Z " + std::string(Long - 2, 'A')};
    for (const std::string& text : texts) {
        const FormulaReport report = ReportOf(text);
        ExpectSane(text, report);
        // Goes through compiling and the readout as well, so these texts must not make either of
        // them throw.
        for (const std::string& line : ReadoutLines(ReadPoint(Evaluator(text), {0.5L, 0.25L})))
            EXPECT_TRUE(ValidUtf8(line)) << line;
        // Reports that do not fit the text: places beyond it, any cause.
        for (std::size_t pos : {std::size_t{0}, text.size(), text.size() + 1, text.size() + 2,
                                std::numeric_limits<std::size_t>::max()}) {
            // Runs through the numeric values of the enumeration from 0 to FinalRange, None and
            // the syntax causes included. Combined with the largest size_t as a place, this also
            // catches arithmetic such as pos + 1, which would wrap to 0.
            for (int cause = 0; cause <= static_cast<int>(FaultCause::FinalRange); ++cause) {
                const FaultCause fc = static_cast<FaultCause>(cause);
                const FormulaFault f{FaultCode(fc), fc, pos};
                ExpectSane(text, {f, f, pos});
                // Sets the same fault against a text of three characters at most, so that places
                // which fitted the long text may now lie outside.
                ExpectSane(text.substr(0, 3), {f, {}, 0});
            }
        }
    }
}

TEST(BadInput, ReadPointNeverThrows) {
    // The return type has to be written out: a body that only throws would be deduced as void.
    const SampleEvaluator failing = [](const ExtComplex&) -> SampleValue { throw EInvalidOp(); };
    PointReadout r = ReadPoint(failing, {1, 1});
    EXPECT_EQ(r.Status, ReadoutStatus::NoValue);
    EXPECT_EQ(r.Failure, "ung\u00FCltige Gleitkommaoperation");

    // The code is 0, so only a check of the number itself can reject this sample.
    const SampleEvaluator notFinite = [](const ExtComplex&) { return SampleValue{{NaN, 0}, 0}; };
    EXPECT_EQ(ReadPoint(notFinite, {1, 1}).Problem, ReadoutProblem::NotFinite);

    // Fails everywhere but at z itself.
    const SampleEvaluator onlyAtOne = [](const ExtComplex& z) -> SampleValue {
        // Gives F a value at z but makes each neighbouring sample fail, which separates the lack
        // of a derivative from the lack of a value.
        if (z.Re != 1 || z.Im != 0) throw EOverflow();
        return {{1, 0}, 0};
    };
    r = ReadPoint(onlyAtOne, {1, 0});
    EXPECT_EQ(r.Status, ReadoutStatus::NoDerivative);
    EXPECT_EQ(r.Problem, ReadoutProblem::Failure);

    const SampleEvaluator identity = [](const ExtComplex& z) { return SampleValue{z, 0}; };
    // For the infinite, undefined and largest points only the text is checked, not the status.
    for (const ExtComplex z : {ExtComplex{Inf, 0}, ExtComplex{NaN, NaN},
                               ExtComplex{std::numeric_limits<long double>::max(), 0},
                               ExtComplex{std::numeric_limits<long double>::denorm_min(), 0}}) {
        r = ReadPoint(identity, z);
        for (const std::string& line : ReadoutLines(r)) EXPECT_TRUE(ValidUtf8(line)) << line;
    }
    // A step taken in proportion to |z| alone would vanish here and leave a quotient of 0 by 0;
    // the identity must still yield its derivative.
    EXPECT_EQ(ReadPoint(identity, {std::numeric_limits<long double>::denorm_min(), 0}).Status,
              ReadoutStatus::Ok);
}

}  // namespace
