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

// The literal loops the one-pass rewriting replaces.
std::string RewriteLiterally(std::string text) {
    for (std::size_t p; (p = text.find(',')) != std::string::npos;) text[p] = '.';
    for (std::size_t p; (p = text.find("(-")) != std::string::npos;) text.insert(p + 1, "0");
    return text;
}

TEST(Rewrite, MatchesRepeatedFirstReplacement) {
    EXPECT_EQ(RewriteFormula("SIN(-Z)"), "SIN(0-Z)");
    EXPECT_EQ(RewriteFormula("0,5*(--Z,)"), "0.5*(0--Z.)");
    // Every text of up to 7 characters over the characters that matter.
    const std::string alphabet = "(-,Z";
    std::vector<std::string> texts{""};
    for (int length = 1; length <= 7; ++length) {
        std::vector<std::string> longer;
        for (const auto& t : texts) {
            for (char c : alphabet) longer.push_back(t + c);
        }
        for (const auto& t : longer) ASSERT_EQ(RewriteFormula(t), RewriteLiterally(t)) << t;
        texts = std::move(longer);
    }
}

TEST(Rewrite, CallerTextUnchanged) {
    const std::string formula = "(-Z,5)";
    EvaluateFormula(formula, Z12);
    EXPECT_EQ(formula, "(-Z,5)");
}

struct NumberCase {
    const char* text;
    long double value;
    std::size_t posAfter;
};

TEST(ReadNumber, WholeNumberThenScaled) {
    const NumberCase cases[] = {
        {"1.25+", 1.25L, 5},   {".5", 0.5L, 3},  {"5.", 5, 3},     {".", 0, 2},
        {"007", 7, 4},         {"1.2.3", 12, 6}, {"1..5*", 1, 5},  {"2i", 2, 3},
        {"1.5iZ", 15, 5},      {"2\xE9", 2, 3},  {"12.50Z", 12.5L, 6},
    };
    for (const auto& c : cases) {
        EvalContext ctx(c.text, Z0);
        FormulaError = 0;
        const ExtComplex v = ReadNumber(ctx);
        EXPECT_EQ(v.Re, c.value) << c.text;
        EXPECT_EQ(v.Im, 0) << c.text;
        EXPECT_EQ(ctx.Pos, c.posAfter) << c.text;
        EXPECT_EQ(FormulaError, 0) << c.text;
    }
}

TEST(ReadOperator, LevelsAndFaults) {
    struct OpCase {
        char op;
        int level;
        int code;
    };
    const OpCase cases[] = {
        {'+', 1, 0}, {'-', 1, 0}, {'#', 1, 0}, {'&', 1, 0}, {'<', 1, 0}, {'>', 1, 0},
        {'*', 2, 0}, {'\xB7', 2, 0}, {'/', 2, 0}, {'%', 2, 0}, {'~', 2, 0},
        {'^', 3, 0}, {'\\', 3, 0},
        {')', 0, 0}, {']', 0, 0}, {'|', 0, 0},
        {' ', 0, 1}, {'X', 0, 1}, {'(', 0, 1}, {'.', 0, 1}, {'\0', 0, 1},
    };
    for (const auto& c : cases) {
        EvalContext ctx(std::string("Z") + c.op + "Z", Z0);
        ctx.Pos = 2;
        FormulaError = 0;
        ReadOperator(ctx);
        EXPECT_EQ(ctx.CurrentLevel, c.level) << c.op;
        EXPECT_EQ(FormulaError, c.code) << c.op;
        EXPECT_EQ(ctx.Pos, 3u) << "consumed " << c.op;
    }
}

TEST(ReadOperator, LastCharacterNotRead) {
    EvalContext ctx("Z+", Z0);
    ctx.Pos = 2;
    ctx.CurrentLevel = 3;
    ReadOperator(ctx);
    EXPECT_EQ(ctx.CurrentLevel, 0);
    EXPECT_EQ(ctx.Pos, 2u);
}

TEST(ApplyOperator, GuardsAndScratch) {
    struct OpCase {
        ExtComplex a;
        char op;
        ExtComplex b;
        int codeBefore;
        ExtComplex want;
        int code;
    };
    const OpCase cases[] = {
        {{1E30L, 0}, '*', {0, 0}, 0, {1E10, 0}, 2},
        {{2, 0}, '*', {-1E30L, 0}, 0, {1E10, 0}, 2},
        {{2, 0}, '*', {NaN, 0}, 0, {1E10, 0}, 2},           // not a number: too large
        {{0, 1E200}, '*', {0, 1}, 0, {-1E200, 0}, 0},       // imaginary parts unguarded
        {{1, 1}, '/', {0, 0}, 0, {1E10, 0}, 2},
        {{1, 1}, '/', {NaN, 0}, 0, {1E10, 0}, 2},
        {{3, 0}, '^', {2, 0}, 2, {0, 0}, 2},
        {{3, 0}, '^', {2, 0}, 4, {0, 0}, 2},
        {{0, 0}, '^', {0, 0}, 1, {1, 0}, 1},                // 0^0 = 1, a code 1 does not void
        {{1, 2}, '>', {3, 4}, 0, {0, 0}, 0},
    };
    for (const auto& c : cases) {
        FormulaError = static_cast<std::uint8_t>(c.codeBefore);
        const ExtComplex w = ApplyOperator(c.a, static_cast<unsigned char>(c.op), c.b);
        EXPECT_EQ(w.Re, c.want.Re) << c.op;
        EXPECT_EQ(w.Im, c.want.Im) << c.op;
        EXPECT_EQ(FormulaError, c.code) << c.op;
    }
    // The operands are rounded into the scratch values for every operator.
    ApplyOperator({1, 2}, '%', {3, 4});
    EXPECT_EQ(ScratchA.Re, 1);
    EXPECT_EQ(ScratchA.Im, 2);
    EXPECT_EQ(ScratchB.Re, 3);
    EXPECT_EQ(ScratchB.Im, 4);
    EXPECT_THROW(ApplyOperator({1E400L, 0}, '#', {1, 0}), EOverflow);
}

TEST(Failures, LeaveTheEvaluatorWithTheirKindAndLastCode) {
    const std::string hugeLiteral = "1" + std::string(5000, '0');
    ExpectFailure<EOverflow>("Z*Z", {0, 1E200}, 0);              // product beyond double
    ExpectFailure<EOverflow>("1/0+Z#1", {1E400L, 0}, 2);         // rounding an operand
    ExpectFailure<EOverflow>(hugeLiteral, Z0, 0);                // accumulating the digits
    ExpectFailure<EOverflow>("Z", {1E3000L, 0}, 0);              // squaring in the range check
    ExpectFailure<EInvalidOp>("Z-Z", {Inf, 0}, 0);               // infinity - infinity
    ExpectFailure<EInvalidOp>("+Z^Z", {NaN, 0}, 1);              // comparing a NaN exponent
    // The next evaluation starts clean.
    ExpectFormula({"Z+1", Z12, {2, 2}, 0});
}

int CountNodes(const EvalContext& ctx) {
    int n = 0;
    for (const PendingNode* node = ctx.Stack.get(); node; node = node->Next.get()) ++n;
    return n;
}

TEST(PendingStack, EmptyAfterEachEvaluation) {
    for (int round = 0; round < 2; ++round) {
        EvalContext ctx(RewriteFormula("1+2*3^(4-Z)/2-1"), Z12);
        ParseExpression(ctx);
        EXPECT_EQ(ctx.Stack, nullptr);
        EXPECT_EQ(ctx.PendingLevel, 0);
    }
}

TEST(PendingStack, HeldByTheContextWhenAFailureUnwinds) {
    EvalContext ctx("1+2*(Z-Z)", {Inf, 0});
    EXPECT_THROW(ParseExpression(ctx), EInvalidOp);
    EXPECT_EQ(CountNodes(ctx), 3);  // levels 1 and 2 outside, level 1 inside the group
    EXPECT_EQ(ctx.GroupDepth, 0);
}

TEST(PendingStack, PushAndPopRestoreTheChain) {
    EvalContext ctx("", Z0);
    ctx.PendingOp = '*';
    ctx.PendingLevel = 2;
    PushPending(ctx);
    ctx.PendingOp = '^';
    ctx.PendingLevel = 3;
    PopPending(ctx);
    EXPECT_EQ(ctx.PendingOp, '*');
    EXPECT_EQ(ctx.PendingLevel, 2);
    EXPECT_EQ(ctx.Stack, nullptr);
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

// Each long formula is read many times: a reader with quadratic work would not finish.
TEST(LongFormula, ReadInLinearTime) {
    const int rounds = 100;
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
        for (int i = 0; i < rounds; ++i) ExpectFormula(c);
    }
}

}  // namespace
