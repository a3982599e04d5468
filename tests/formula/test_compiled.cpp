// What compiling does once: constants and operations on constants are computed then, a
// power never (it reads the fault code of its moment), faults the reading finds become
// steps, and the program grows no faster than the text. That the results are the
// reader's is the sameness test's part.
#include <gtest/gtest.h>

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
