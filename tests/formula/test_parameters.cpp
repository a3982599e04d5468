// Q and P given at evaluation time: known values by both evaluators, faults and failures
// they cause, the letters that do not read them, what compiling still computes once,
// objects that share one program, and the zeros that leave every result as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "compiledformula.h"
#include "formula_cases.h"
#include "../failurekind.h"

namespace {

struct ParameterCase {
    std::string formula;
    ExtComplex z;
    FormulaParameters params;
    ExtComplex want;
    int code;
};

std::ostream& operator<<(std::ostream& os, const ParameterCase& c) {
    return os << '"' << c.formula << "\" at (" << double(c.z.Re) << ", " << double(c.z.Im) << ") Q ("
              << double(c.params.Q.Re) << ", " << double(c.params.Q.Im) << ") P (" << double(c.params.P.Re)
              << ", " << double(c.params.P.Im) << ")";
}

// Exact values: every operation here is exact in double, or reads Q or P as it is.
TEST(Parameters, KnownValuesByBothEvaluators) {
    const ExtComplex zero{0, 0};
    const ParameterCase cases[] = {
        {"Z+P", {1, 2}, {{}, {0.5L, -3}}, {1.5L, -1}, 0},
        {"Q*Q+P", zero, {{0, 1}, {2, 0}}, {1, 0}, 0},
        {"(Z-Q)/(1-Q*Z)", {0.5L, 0}, {{0.5L, 0}, {}}, {0, 0}, 0},       // Z = Q
        {"(Z-Q)/(1-Q*Z)", zero, {{0.5L, 0.25L}, {}}, {-0.5L, -0.25L}, 0},
        {"(Z-Q)/(1-Q*Z)", {2, 0}, {{0.5L, 0}, {}}, {1E10L, 0}, 2},       // Z = 1/Q: zero divisor
        // Read in extended precision, as given: 0.1L is no double.
        {"Q", zero, {{0.1L, -4}, {}}, {0.1L, -4}, 0},
        {"P", zero, {{}, {-0.1L, 0.3L}}, {-0.1L, 0.3L}, 0},
        {"-Q", zero, {{0, 0}, {}}, {-0.0L, -0.0L}, 0},
        {"2*P", zero, {{}, {3, 4}}, {6, 8}, 0},
        {"Q", zero, {{1E15L, 1E15L}, {}}, {1E30L, 0}, 4},                // final range check
        // P is the letter only as the last character: PI stays pi, P+1 a syntax fault.
        {"PI", zero, {{}, {5, 5}}, {PiX, 0}, 0},
        {"P+1", zero, {{}, {5, 5}}, {0, 0}, 1},
        {"P*Q", zero, {{2, 0}, {5, 5}}, {0, 0}, 1},
        // Q inside functions and groups.
        {"ABS(Q)", zero, {{3, 4}, {}}, {5, 0}, 0},
        {"|Q-Z|", {1, 5}, {{4, 1}, {}}, {5, 0}, 0},
        {"TRE(Q)-TIM(Q)", zero, {{3, -2}, {}}, {3, 2}, 0},
        {"SIN(Q)", zero, {{0, 0}, {}}, {0, 0}, 0},
        {"SIN(Q)", zero, {{200, 0}, {}}, {0, 0}, 0},                     // beyond the guard
        {"SQR(Q)*0", zero, {{1E30L, 0}, {}}, {0, 0}, 2},
        {"LN(Q)", zero, {{-0.0L, 0}, {}}, {0, 0}, 2},
        {"Q*Z", {1, 0}, {{1E30L, 0}, {}}, {1E10L, 0}, 2},                // factor too large
        {"Z^Q", {5, 7}, {{0, 0}, {}}, {1, 0}, 0},
        {"1/0+Z^Q", zero, {{2, 0}, {}}, {1E10L, 0}, 2},                  // power after a fault
    };
    for (const auto& c : cases) {
        FormulaReport report;
        const ExtComplex w = EvaluateFormula(c.formula, c.z, report, c.params);
        EXPECT_EQ(FormulaError, c.code) << c;
        EXPECT_EQ(w.Re, c.want.Re) << c;
        EXPECT_EQ(w.Im, c.want.Im) << c;
        EXPECT_EQ(std::signbit(w.Re), std::signbit(c.want.Re)) << c;
        EXPECT_EQ(std::signbit(w.Im), std::signbit(c.want.Im)) << c;
        FormulaError = 99;
        EXPECT_TRUE(SameBits(EvaluateFormula(c.formula, c.z, c.params), w)) << c;
        EXPECT_EQ(FormulaError, c.code) << c;

        const CompiledFormula compiled = CompiledFormula(c.formula).WithParameters(c.params);
        std::uint8_t code = 99;
        EXPECT_TRUE(SameBits(compiled.Evaluate(c.z, code), w)) << "compiled " << c;
        EXPECT_EQ(code, c.code) << "compiled " << c;
        FormulaReport compiledReport;
        compiled.Evaluate(c.z, compiledReport);
        EXPECT_TRUE(compiledReport == report) << "compiled " << c;
    }
}

// A value beyond the double range fails where an operation rounds it, in both.
TEST(Parameters, FailuresWhereTheValuesAreRounded) {
    const FormulaParameters huge{{1E400L, 0}, {}};
    const struct {
        std::string formula;
        FailureKind failure;
        int code;
    } cases[] = {
        {"Q+1", FailureKind::Overflow, 0},
        {"EXP(Q)", FailureKind::Overflow, 0},  // the rounding of EXP's argument is not guarded
        {"1/0+Q", FailureKind::Overflow, 2},
        {"Q", FailureKind::None, 4},           // no rounding: the final check
        {"Q/0", FailureKind::Overflow, 0},     // both operands are rounded before the guard
    };
    for (const auto& c : cases) {
        FormulaError = 99;
        const FailureKind ref = FailureOf([&] { EvaluateFormula(c.formula, {0, 0}, huge); });
        EXPECT_EQ(ref, c.failure) << c.formula;
        EXPECT_EQ(FormulaError, c.code) << c.formula;
        std::uint8_t code = 99;
        const CompiledFormula compiled = CompiledFormula(c.formula).WithParameters(huge);
        EXPECT_EQ(FailureOf([&] { compiled.Evaluate({0, 0}, code); }), c.failure) << c.formula;
        EXPECT_EQ(code, c.code) << c.formula;
    }
}

// Whether the reading meets Q or P at all; where it does not, no value changes anything.
TEST(Parameters, ReadsParameters) {
    const struct {
        std::string formula;
        bool reads;
    } cases[] = {
        {"Z", false},      {"", false},        {"PI", false},    {"P+1", false},  // P not last
        {"PP", false},     {"Z)+Q", false},    {"Z Q", false},   {"X+Q", false},  // never read
        {"FOO(Q)", false}, {"Q", true},        {"P", true},      {"Z+P", true},
        {"SIN(Q)", true},  {"|Q|", true},      {"(Q", true},     {"QP", true},
        {"0*Q", true},     {"Z^Q", true},
    };
    const FormulaParameters odd{{3, -7}, {1E300L, NaN}};
    for (const auto& c : cases) {
        const CompiledFormula compiled(c.formula);
        EXPECT_EQ(compiled.ReadsParameters(), c.reads) << c.formula;
        EXPECT_EQ(compiled.WithParameters(odd).ReadsParameters(), c.reads) << c.formula;
        if (c.reads) continue;
        for (const ExtComplex z : {ExtComplex{0, 0}, ExtComplex{1, 2}}) {
            FormulaReport plain, with;
            const ExtComplex w = EvaluateFormula(c.formula, z, plain);
            EXPECT_TRUE(SameBits(EvaluateFormula(c.formula, z, with, odd), w)) << c.formula;
            EXPECT_TRUE(with == plain) << c.formula;
            std::uint8_t code = 99;
            EXPECT_TRUE(SameBits(compiled.WithParameters(odd).Evaluate(z, code), w)) << c.formula;
        }
    }
}

// Operations on Q and P are left to each evaluation; the rest is still computed once.
TEST(Parameters, NotComputedWhenCompiling) {
    const struct {
        std::string text;
        std::size_t steps;
    } cases[] = {
        {"Q", 0}, {"P", 0}, {"-Q", 1}, {"Q*Q", 1}, {"(1+2)*Q+P", 2}, {"SIN(Q)", 1}, {"PI*2+1", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(CompiledFormula(c.text).Steps(), c.steps) << c.text;
}

// A copy with other values shares the program and leaves the original as it was; zeros
// of both signs are told apart, and P = Q = +0 is every overload without parameters.
TEST(Parameters, WithParametersAndZeros) {
    const std::string text = "Z*Q+P";
    const CompiledFormula base(text);
    EXPECT_TRUE(SameParameters(base.Parameters(), FormulaParameters{}));
    const FormulaParameters set{{2, 0}, {0, 1}};
    const CompiledFormula other = base.WithParameters(set);
    EXPECT_EQ(other.Steps(), base.Steps());
    EXPECT_TRUE(SameParameters(other.Parameters(), set));
    EXPECT_TRUE(SameParameters(base.Parameters(), FormulaParameters{}));
    std::uint8_t code = 99;
    EXPECT_TRUE(SameBits(other.Evaluate({1, 1}, code), ExtComplex{2, 3}));
    EXPECT_TRUE(SameBits(base.Evaluate({1, 1}, code), EvaluateFormula(text, {1, 1})));
    EXPECT_TRUE(SameBits(other.WithParameters({}).Evaluate({1, 1}, code), EvaluateFormula(text, {1, 1})));

    // -Q at Q = -0 is +0: the sign of a zero parameter reaches the result.
    const FormulaParameters negativeZero{{-0.0L, 0}, {}};
    EXPECT_FALSE(SameParameters(negativeZero, FormulaParameters{}));
    EXPECT_FALSE(std::signbit(EvaluateFormula("-Q", {0, 0}, negativeZero).Re));
    EXPECT_TRUE(SameParameters({{NaN, 1}, {}}, {{-NaN, 1}, {}}));  // a NaN matches a NaN
    EXPECT_FALSE(SameParameters({{NaN, 1}, {}}, {{1, 1}, {}}));
    EXPECT_FALSE(SameParameters({{}, {0, 1}}, {{}, {0, 2}}));
    EXPECT_TRUE(SameParameters({{0.1L, 2}, {3, -0.0L}}, {{0.1L, 2}, {3, -0.0L}}));

    for (const char* f : {"Q+1", "P", "2*P", "Z*Q-P", "LN(Q)", "SIN(Z)", "1/Q"}) {
        for (const ExtComplex z : {ExtComplex{0, 0}, ExtComplex{1, -2}}) {
            FormulaReport oldReport, newReport, compiledReport;
            const ExtComplex w = EvaluateFormula(f, z, oldReport);
            const std::uint8_t oldCode = FormulaError;
            EXPECT_TRUE(SameBits(EvaluateFormula(f, z, newReport, FormulaParameters{}), w)) << f;
            EXPECT_EQ(FormulaError, oldCode) << f;
            EXPECT_TRUE(newReport == oldReport) << f;
            EXPECT_TRUE(SameBits(CompiledFormula(f).Evaluate(z, compiledReport), w)) << f;
            EXPECT_TRUE(compiledReport == oldReport) << f;
        }
    }
}

}  // namespace
