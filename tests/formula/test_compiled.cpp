// What compiling does once: constants and operations on constants are computed then, a
// power never (it reads the fault code of its moment), faults the reading finds become
// steps, and the program grows no faster than the text. That the results are the
// reader's is the sameness test's part.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "compiledformula.h"
#include "formula_cases.h"

namespace {

TEST(Compiled, StepsLeftAfterReadingOnce) {
    const struct {
        std::string text;
        std::size_t steps;
    } cases[] = {
        {"Z", 0},           {"SIN(Z)", 1},      {"(Z-1)/(Z+1)", 3},   {"2*PI*Z", 1},
        {"(1+2)*3", 0},     {"SIN(-1)", 0},     {"|3+4*I|", 0},       {"-Z", 1},
        {"2^2", 1},         {"LN(0)", 1},       {"1/0", 1},           {"EXP(1000)", 1},
        {"X+1", 2},         {"FOO(Z)", 2},      {"", 0},
        {"Z*Z+1" + std::string(5000, '0'), 1},  // the literal overflows: the program ends there
    };
    for (const auto& c : cases) EXPECT_EQ(CompiledFormula(c.text).Steps(), c.steps) << c.text;
}

TEST(Compiled, ProgramGrowsLinearly) {
    for (const std::string piece : {"Z*Z+", "X ", "SIN(", "(-", "|Z|*", "+", "1.5*Z-"}) {
        const std::string text = Repeat(piece, 32767 / piece.size());
        EXPECT_LE(CompiledFormula(text).Steps(), 2 * text.size()) << piece;
    }
}

// Constants are told apart by value, whatever the format of long double: values whose
// bytes agree in part (the same significand at another exponent, as 0.1, 0.2 and 0.4),
// that differ in the last place only, or zeros of either sign, each keep a slot of their
// own. Wherever two shared a slot the compiled value would not be the reader's.
TEST(Compiled, ConstantsKeptByValue) {
    const struct {
        std::string text;
        ExtComplex z;
        ExtComplex about;  // the value within 1e-15; the reader's bits are the test
    } cases[] = {
        {"0.2+0.1", {0, 0}, {0.3L, 0}},
        {"0.1-0.2", {0, 0}, {-0.1L, 0}},
        {"0.1*Z+0.2", {0.5L, 0.25L}, {0.25L, 0.025L}},
        {"0.3*Z-0.6+1.2*Z", {1, 0}, {0.9L, 0}},
        {"Z*0.1+Z*0.4+Z*0.8+Z*1.6", {1, 1}, {2.9L, 2.9L}},
        {"(Z+0.1)*(Z-0.2)", {0, 1}, {-1.02L, -0.1L}},
        {"0.1*Z-0.10000000000000000001", {1, 0}, {0, 0}},
        // -(0 + 0i) and 0 + 0i: with one slot for both a sign of zero would change.
        {"-0*Z-0", {1, 0}, {0, -0.0L}},
        {"-0-0*Z", {1, 0}, {-0.0L, -0.0L}},
    };
    for (const auto& c : cases) {
        const ExtComplex want = EvaluateFormula(c.text, c.z);
        std::uint8_t code = 99;
        const ExtComplex got = CompiledFormula(c.text).Evaluate(c.z, code);
        EXPECT_TRUE(SameBits(got, want)) << c.text << ": " << static_cast<double>(got.Re) << " "
                                         << static_cast<double>(got.Im) << " vs "
                                         << static_cast<double>(want.Re) << " " << static_cast<double>(want.Im);
        EXPECT_EQ(code, FormulaOk) << c.text;
        EXPECT_NEAR(static_cast<double>(want.Re), static_cast<double>(c.about.Re), 1e-15) << c.text;
        EXPECT_NEAR(static_cast<double>(want.Im), static_cast<double>(c.about.Im), 1e-15) << c.text;
        EXPECT_EQ(std::signbit(want.Re), std::signbit(c.about.Re)) << c.text;
        EXPECT_EQ(std::signbit(want.Im), std::signbit(c.about.Im)) << c.text;
    }
}

// Copies share the program; evaluating one leaves the other as it was.
TEST(Compiled, CopiesEvaluateAlike) {
    const CompiledFormula a("SIN(Z)+1/Z");
    const CompiledFormula b = a;
    std::uint8_t codeA = 9, codeB = 9;
    const ExtComplex wa = a.Evaluate({0, 0}, codeA);
    const ExtComplex wb = b.Evaluate({0.5L, 0}, codeB);
    EXPECT_EQ(codeA, FormulaGuard);
    EXPECT_EQ(codeB, FormulaOk);
    EXPECT_TRUE(SameBits(wa, EvaluateFormula("SIN(Z)+1/Z", {0, 0})));
    EXPECT_TRUE(SameBits(wb, EvaluateFormula("SIN(Z)+1/Z", {0.5L, 0})));
}

}  // namespace
