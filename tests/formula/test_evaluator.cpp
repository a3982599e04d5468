// The formula language: rewriting, operands, number literals, operators and their
// precedence, groups, fault codes and substitute values, failures that leave the
// evaluator, the nesting limit and long formulas.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "formula_cases.h"

namespace {

const ExtComplex Z0{0, 0};
const ExtComplex Z12{1, 2};
const ExtComplex Z34{3, 4};

class Formula : public testing::TestWithParam<FormulaCase> {};
TEST_P(Formula, Evaluates) { ExpectFormula(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Precedence, Formula, testing::Values(
    FormulaCase{"2+3*4", Z0, {14, 0}, 0},
    FormulaCase{"(2+3)*4", Z0, {20, 0}, 0},
    FormulaCase{"2-3*4+5", Z0, {-5, 0}, 0},
    FormulaCase{"1-2-3", Z0, {-4, 0}, 0},               // left to right
    FormulaCase{"8/2/2", Z0, {2, 0}, 0},
    FormulaCase{"12/2*3", Z0, {18, 0}, 0},
    FormulaCase{"2*(3+4)*5", Z0, {70, 0}, 0},
    FormulaCase{"2*3^2", Z0, {18, 0}, 0, 1e-12},        // the power goes through ln and exp
    FormulaCase{"2^3^2", Z0, {64, 0}, 0, 1e-11},        // (2^3)^2, not 2^9
    FormulaCase{"1+2*3^2-4", Z0, {15, 0}, 0, 1e-12},
    FormulaCase{"Z\xB7" "2+1", Z12, {3, 4}, 0},          // the middle dot multiplies
    FormulaCase{"I*I", Z0, {-1, 0}, 0}));

INSTANTIATE_TEST_SUITE_P(Minus, Formula, testing::Values(
    FormulaCase{"-Z", Z12, {-1, -2}, 0},
    FormulaCase{"(-Z)", Z12, {-1, -2}, 0},
    FormulaCase{"0-Z", Z12, {-1, -2}, 0},
    FormulaCase{"-Z^2", Z12, {-3, 4}, 0, 1e-12},        // squares -Z
    FormulaCase{"Z^-1", {2, 0}, {0.5, 0}, 0, 1e-15},
    FormulaCase{"Z*-1", Z12, {-1, -2}, 0},
    FormulaCase{"Z--1", Z12, {2, 2}, 0},
    FormulaCase{"--Z", Z12, {-1, -2}, 1},
    FormulaCase{"+Z", Z12, {1, 2}, 1},
    FormulaCase{"*Z", Z12, {0, 0}, 1}));

INSTANTIATE_TEST_SUITE_P(Operands, Formula, testing::Values(
    FormulaCase{"", Z12, {0, 0}, 1},
    FormulaCase{"Z", Z12, {1, 2}, 0},
    FormulaCase{"0,5*Z", Z12, {0.5, 1}, 0},
    FormulaCase{"1,5,5", Z0, {15, 0}, 0},               // "1.5.5"
    FormulaCase{"Q+1", Z0, {1, 0}, 0},
    FormulaCase{"X+1", Z0, {0, 0}, 1},
    FormulaCase{"z", Z12, {0, 0}, 1},                   // no change of case
    FormulaCase{"P", Z0, {0, 0}, 0},
    FormulaCase{"2*P", Z0, {0, 0}, 0},
    FormulaCase{"PI", Z0, {PiX, 0}, 0},
    FormulaCase{"P+1", Z0, {0, 0}, 1},
    FormulaCase{"\xC9", Z0, {2.71828182845904523536028747135L, 0}, 0, 1e-15},
    FormulaCase{"1E5", Z0, {1, 0}, 1},
    FormulaCase{"Z + 1", Z12, {1, 2}, 1},
    // The last character is never read as an operator.
    FormulaCase{"2Z", Z0, {2, 0}, 0},
    FormulaCase{"Z+", Z12, {1, 2}, 0},
    FormulaCase{"Z*", Z12, {1, 2}, 0},
    FormulaCase{"Z,", Z12, {1, 2}, 0}));

INSTANTIATE_TEST_SUITE_P(Groups, Formula, testing::Values(
    FormulaCase{"|Z|", Z34, {5, 0}, 0},
    FormulaCase{"|Z-1|*2", {4, 4}, {10, 0}, 0},
    FormulaCase{"2*|Z|", Z34, {10, 0}, 0},
    FormulaCase{"||Z||", Z34, {5, 0}, 0},
    FormulaCase{"(((Z)))", Z12, {1, 2}, 0},
    FormulaCase{"(Z+1", Z12, {2, 2}, 0},
    FormulaCase{"Z)+1", Z12, {1, 2}, 0},
    FormulaCase{"Z]+1", Z12, {1, 2}, 0},
    FormulaCase{"(Z+1]*2", Z12, {4, 4}, 0},
    FormulaCase{"(Z|+1", Z12, {2, 2}, 0},
    FormulaCase{"(2+3)*(4+5)", Z0, {45, 0}, 0}));

INSTANTIATE_TEST_SUITE_P(Faults, Formula, testing::Values(
    FormulaCase{"Z^0", Z0, {1, 0}, 0},
    FormulaCase{"0^2", Z0, {0, 0}, 0},
    FormulaCase{"1/0", Z0, {1E10, 0}, 2},
    FormulaCase{"1/0+2^2", Z0, {1E10, 0}, 2},           // the power after a code 2 is 0
    FormulaCase{"2^2+1/0", Z0, {1E10 + 4, 0}, 2, 1e-5},
    FormulaCase{"2^(1/0)", Z0, {0, 0}, 2},
    FormulaCase{"1/0+X", Z0, {1E10, 0}, 1},             // a later 1 replaces the 2
    FormulaCase{"Z/Z", {1e-170, 0}, {0, 0}, 0},         // squared divisor underflows: 0
    FormulaCase{"Z*Z", {1E8, 0}, {1E30L, 0}, 4},
    FormulaCase{"Z*2", {1E30L, 0}, {1E10, 0}, 2},        // guarded factor
    FormulaCase{"Z*2", {0, 1E300}, {1E30L, 0}, 4},       // imaginary parts are not guarded
    FormulaCase{"Z", {Inf, 0}, {1E30L, 0}, 4},
    FormulaCase{"Z", {NaN, 0}, {1E30L, 0}, 4},
    FormulaCase{"Z#1", Z12, {0, 0}, 0},
    FormulaCase{"Z&1", Z12, {0, 0}, 0},
    FormulaCase{"Z<1", Z12, {0, 0}, 0},
    FormulaCase{"Z>1", Z12, {0, 0}, 0},
    FormulaCase{"Z%2", Z12, {0, 0}, 0},
    FormulaCase{"Z~2", Z12, {0, 0}, 0},
    FormulaCase{"Z\\2+1", Z12, {1, 0}, 0}));

TEST(Rewrite, CallerTextUnchanged) {
    const std::string formula = "(-Z,5)";
    EvaluateFormula(formula, Z12);
    EXPECT_EQ(formula, "(-Z,5)");
}

// A literal takes every ".", digit, "i" and "\xE9"; what follows it is read next.
INSTANTIATE_TEST_SUITE_P(Numbers, Formula, testing::Values(
    FormulaCase{"1.25+1", Z0, {2.25L, 0}, 0},
    FormulaCase{".5", Z0, {0.5L, 0}, 0},
    FormulaCase{"5.", Z0, {5, 0}, 0},
    FormulaCase{".", Z0, {0, 0}, 0},
    FormulaCase{"007", Z0, {7, 0}, 0},
    FormulaCase{"1.2.3+1", Z0, {13, 0}, 0},             // a second point: the whole number
    FormulaCase{"1..5*2", Z0, {2, 0}, 0},
    FormulaCase{"2i+1", Z0, {3, 0}, 0},                  // "i" ends the conversion, not the literal
    FormulaCase{"1.5i9+Z", Z12, {16, 2}, 0},
    FormulaCase{"2\xE9+1", Z0, {3, 0}, 0},
    FormulaCase{"12.50*Z", Z12, {12.5L, 25}, 0},
    FormulaCase{"0.1", Z0, {0.1L, 0}, 0}));             // one extended division: 1 / 10

// The level of an operator character shows in what it binds. No operation of its own
// gives 0: "3+1" c "2" is 3 for levels 2 and 3 and 0 for level 1; "2*1" c "2^0" is 2
// for level 3 only. Characters of level 0 end the group, a non-closer with code 1.
TEST(ReadOperator, LevelsAndFaults) {
    struct OpCase {
        char op;
        int level;
        int code;
    };
    const OpCase cases[] = {
        {'#', 1, 0}, {'&', 1, 0}, {'<', 1, 0}, {'>', 1, 0},
        {'%', 2, 0}, {'~', 2, 0}, {'\\', 3, 0},
        {')', 0, 0}, {']', 0, 0}, {'|', 0, 0},
        {' ', 0, 1}, {'X', 0, 1}, {'(', 0, 1}, {'.', 0, 1}, {'\0', 0, 1}, {'\xFF', 0, 1},
    };
    for (const auto& c : cases) {
        const std::string op(1, c.op);
        if (c.level == 0) {
            ExpectFormula({"Z" + op + "Z+1", Z12, {1, 2}, c.code});
            continue;
        }
        ExpectFormula({"3+1" + op + "2", Z0, {c.level >= 2 ? 3.0L : 0.0L, 0}, 0});
        ExpectFormula({"2*1" + op + "2^0", Z0, {c.level == 3 ? 2.0L : 0.0L, 0}, 0});
    }
}

// Guards of the operators, seen from the whole formula.
INSTANTIATE_TEST_SUITE_P(OperatorGuards, Formula, testing::Values(
    FormulaCase{"Z*0", {1E30L, 0}, {1E10, 0}, 2},
    FormulaCase{"2*Z", {-1E30L, 0}, {1E10, 0}, 2},
    FormulaCase{"2*Z", {NaN, 0}, {1E10, 0}, 2},          // not a number: too large
    FormulaCase{"LN(Z*I)", {0, 1E200}, {460.517018598809136804L, PiX}, 0, 1e-12},
    FormulaCase{"1/Z", {NaN, 0}, {1E10, 0}, 2},
    FormulaCase{"EXP(1000)*0+3^2", Z0, {0, 0}, 2},       // a code 4 voids the power too
    FormulaCase{"+0^0", Z0, {1, 0}, 1}));                // 0^0 = 1; a code 1 does not void

TEST(ApplyOperator, OperandsAreRoundedIntoTheScratchValues) {
    // Also for an operator without an operation: the last operation here is "%".
    EvaluateFormula("Z%(3+4*I)", Z12);
    EXPECT_EQ(ScratchA.Re, 1);
    EXPECT_EQ(ScratchA.Im, 2);
    EXPECT_EQ(ScratchB.Re, 3);
    EXPECT_EQ(ScratchB.Im, 4);
}

TEST(Failures, LeaveTheEvaluatorWithTheirKindAndLastCode) {
    const std::string hugeLiteral = "1" + std::string(5000, '0');
    ExpectFailure<EOverflow>("Z*Z", {0, 1E200}, 0);              // product beyond double
    ExpectFailure<EOverflow>("1/0+Z#1", {1E400L, 0}, 2);         // rounding an operand
    ExpectFailure<EOverflow>(hugeLiteral, Z0, 0);                // accumulating the digits
    ExpectFailure<EOverflow>("Z", {1E3000L, 0}, 0);              // squaring in the range check
    ExpectFailure<EInvalidOp>("Z-Z", {Inf, 0}, 0);               // infinity - infinity
    ExpectFailure<EInvalidOp>("+Z^Z", {NaN, 0}, 1);              // comparing a NaN exponent
    ExpectFailure<EOverflow>("Z#1", {1E400L, 0}, 0);             // rounding for no operation
    // The next evaluation starts clean.
    ExpectFormula({"Z+1", Z12, {2, 2}, 0});
}

// Groups nest up to the limit; deeper text is a syntax fault, however it nests.
TEST(Nesting, LimitIsASyntaxFault) {
    const int deepest = MaxGroupDepth - 1;  // the formula itself is one group
    ExpectFormula({Repeat("(", deepest) + "Z", Z12, {1, 2}, 0});
    ExpectFormula({Repeat("(", deepest + 1) + "Z", Z12, {0, 0}, 1});
    // Every level holding the longest chain of open routines: 1 + 0*0^(...) is 1.
    ExpectFormula({Repeat("1+0*0^(", deepest) + "1", Z0, {1, 0}, 0});
    ExpectFormula({Repeat("|", deepest) + "Z", Z34, {5, 0}, 0});
    ExpectFormula({Repeat("SQR(", deepest) + "0", Z0, {0, 0}, 0});
    const std::size_t far = 100000;
    for (const char* piece : {"(", "|", "-(", "1+0*0^(", "SIN(", "(|"}) {
        ExpectFormula({Repeat(piece, far) + "Z", Z12, {0, 0}, 1});
        ExpectFormula({Repeat(piece, far) + "Z" + Repeat(")", far), Z12, {0, 0}, 1});
    }
}

// Each long formula is read and compiled many times: a reader or a compiler with
// quadratic work would not finish.
TEST(LongFormula, ReadInLinearTime) {
    const int rounds = 100;
    const int compiledRounds = 20;
    const FormulaCase cases[] = {
        {"1" + Repeat("+1", 15000), Z0, {15001, 0}, 0},
        {"1" + Repeat("+2*3^0", 5000), Z0, {10001, 0}, 0},  // chains open and close
        {"Z" + Repeat("*1", 15000), Z12, {1, 2}, 0},
        {Repeat("(-1)+", 6000) + "0", Z0, {-6000, 0}, 0},
        {Repeat("ABS(Z)+", 4286) + "0", Z34, {21430, 0}, 0},
        {Repeat("S", 30000) + "(Z)", Z12, {0, 0}, 1},
        {"Z+" + Repeat("S", 30000), Z12, {1, 2}, 1},
        {Repeat(",", 30000), Z0, {0, 0}, 0},
    };
    for (const auto& c : cases) {
        ASSERT_GE(c.formula.size(), 30000u);
        ExpectFormula(c);
        for (int i = 0; i < rounds; ++i) ExpectReference(c);
        for (int i = 0; i < compiledRounds; ++i) ExpectCompiled(c);
    }
}

}  // namespace
