// Function calls: finding a name by substring, reading the argument, the functions
// computed here with their guards, and the hand-over to the complex routines.
#include <gtest/gtest.h>

#include <cmath>

#include "formula_cases.h"

namespace {

const ExtComplex Z0{0, 0};
const ExtComplex Z12{1, 2};
const ExtComplex Z34{3, 4};

struct LookupCase {
    const char* text;
    int position;
    std::size_t posAfter;
    int code;
};

TEST(LookupFunctionName, FirstOccurrenceOfTheNameUpToTheParenthesis) {
    const LookupCase cases[] = {
        {"SQRT(Z)", 5, 6, 0},  {"S(Z)", 1, 3, 0},     {"SQ(Z)", 1, 4, 0},   {"A(Z)", 17, 3, 0},
        {"C(Z)", 25, 3, 0},    {"CO(Z)", 25, 4, 0},   {"E(Z)", 10, 3, 0},   {"L(Z)", 14, 3, 0},
        {"G(Z)", 48, 3, 0},    {"D(Z)", 74, 3, 0},    {"TR(Z)", 91, 4, 0},  {"COTH(Z)", 99, 6, 0},
        {"BI0(Z)", 54, 5, 0},  {"DIGAMMA(Z)", 107, 9, 0},
        {"SQR SQRT(Z)", 1, 10, 0},  // blanks belong to the name
        // Pieces that first occur inside a name are found there, and start no function.
        {"R(Z)", 3, 3, 0},     {"T(Z)", 8, 3, 0},     {"N(Z)", 15, 3, 0},   {"B(Z)", 18, 3, 0},
        {"SINUS(Z)", 0, 7, 1}, {"SIN Z(", 0, 7, 1},   {"F(Z)", 0, 3, 1},    {"W(Z)", 0, 3, 1},
        {"SIN", 21, 5, 0},     // no "(": the name is the rest, Pos two behind the end
        {"SIN+Z", 0, 7, 1},
    };
    for (const auto& c : cases) {
        EvalContext ctx(c.text, Z0);
        FormulaError = 0;
        EXPECT_EQ(LookupFunctionName(ctx), c.position) << c.text;
        EXPECT_EQ(ctx.Pos, c.posAfter) << c.text;
        EXPECT_EQ(FormulaError, c.code) << c.text;
    }
}

TEST(ApplyFunction, OnlyTheStartsOfNamesAreFunctions) {
    int functions = 0;
    for (int p = 0; p <= 120; ++p) {
        const bool inside = p >= 1 && p <= static_cast<int>(FunctionNames.size());
        const bool starts = inside && (p == 1 || FunctionNames[p - 2] == ' ');
        EXPECT_EQ(IsFunctionPosition(p), starts) << p;
        functions += starts;
    }
    EXPECT_EQ(functions, 26);
}

class Function : public testing::TestWithParam<FormulaCase> {};
TEST_P(Function, Evaluates) { ExpectFormula(GetParam()); }

const std::string Ten31 = "1" + std::string(31, '0');

INSTANTIATE_TEST_SUITE_P(Extended, Function, testing::Values(
    FormulaCase{"SQR(Z)", Z12, {-3, 4}, 0},
    FormulaCase{"SQR(0)", Z12, {0, 0}, 0},
    FormulaCase{"SQR(" + Ten31 + ")", Z0, {1E30L, 0}, 4},    // 1E20, then out of range
    FormulaCase{"SQR(" + Ten31 + ")*0", Z0, {0, 0}, 2},
    FormulaCase{"SQR(Z)*0", {NaN, 1}, {0, 0}, 2},            // NaN real part: 1E20
    FormulaCase{"SQR(Z)", {NaN, NaN}, {0, 0}, 0},            // NaN counts as zero
    FormulaCase{"SQR(Z)", {3, 1E300}, {1E30L, 0}, 4},         // imaginary part unguarded
    FormulaCase{"LN(0)", Z0, {0, 0}, 2},
    FormulaCase{"LN(I)", Z0, {0, PiX / 2}, 0},
    FormulaCase{"LN(0-1)", Z0, {0, PiX}, 0, 1e-18},
    FormulaCase{"LN(0-I)", Z0, {0, -PiX / 2}, 0},
    FormulaCase{"LN(Z)", Z34, {std::log(5.0L), std::atan2(4.0L, 3.0L)}, 0, 1e-15},
    FormulaCase{"ABS(3+4*I)", Z0, {5, 0}, 0},
    FormulaCase{"ABS(Z)*2", Z34, {10, 0}, 0},
    FormulaCase{"TRE(Z)", Z12, {1, 0}, 0},
    FormulaCase{"TIM(Z)", Z12, {0, 2}, 0},
    FormulaCase{"2*SQR(Z)+1", Z12, {-5, 8}, 0},
    FormulaCase{"S(Z)", Z12, {-3, 4}, 0},                    // a beginning selects SQR
    FormulaCase{"A(Z)", Z34, {5, 0}, 0}));

INSTANTIATE_TEST_SUITE_P(Guards, Function, testing::Values(
    FormulaCase{"EXP(1000)", Z0, {1E5, 0}, 4},
    FormulaCase{"EXP(Z)", {Inf, 0}, {1E5, 0}, 4},             // invalid inside CExp: caught
    FormulaCase{"EXP(0)", Z0, {1, 0}, 0},
    FormulaCase{"SIN(Z)", {120, 0}, {0, 0}, 0},
    FormulaCase{"SIN(Z)", {NaN, 200}, {0, 0}, 0},
    FormulaCase{"COS(Z)", {0, -120}, {0, 0}, 0},
    FormulaCase{"COSH(Z)", {0, 120}, {0, 0}, 0},
    FormulaCase{"SINH(Z)", {-120, 0}, {0, 0}, 0},
    FormulaCase{"CSC(0)", Z0, {0, 0}, 0},
    FormulaCase{"COT(0)", Z0, {0, 0}, 0},
    FormulaCase{"CSC(Z)", {NaN, 0}, {0, 0}, 0}));

INSTANTIATE_TEST_SUITE_P(Faults, Function, testing::Values(
    FormulaCase{"R(Z)", Z12, {0, 0}, 1},
    FormulaCase{"T(Z)", Z12, {0, 0}, 1},
    FormulaCase{"FOO(Z)+1", Z12, {0, 0}, 1},                 // the argument is not read
    FormulaCase{"SIN", Z12, {0, 0}, 1},
    FormulaCase{"sin(Z)", Z12, {0, 0}, 1},
    FormulaCase{"SQRT", Z12, {0, 0}, 1},
    FormulaCase{"SQR(Z", Z12, {-3, 4}, 0}));

// "NAME(Z)" gives exactly the named routine of Z rounded to double.
struct Routed {
    const char* name;
    Complex (*routine)(const Complex&);
};

Complex SquareRoot(const Complex& z) { return CRoot(z, 0, 2); }

TEST(ApplyFunction, ComplexPathCallsTheNamedRoutine) {
    const Routed cases[] = {
        {"SQRT", SquareRoot}, {"EXP", CExp}, {"SIN", CSin}, {"COS", CCos},
        {"TAN", CTan},        {"COSH", CCosh}, {"SINH", CSinh}, {"TANH", CTanh},
        {"SEC", CSec},        {"CSC", CCsc}, {"COT", CCot}, {"COTH", CCoth},
    };
    const ExtComplex z{0.3L, -0.7L};
    const Complex rounded = CMake(Cartesian, 0.3, -0.7);
    for (const auto& c : cases) {
        const Complex want = c.routine(rounded);
        ExpectFormula({std::string(c.name) + "(Z)", z, {want.Re, want.Im}, 0});
    }
}

TEST(ApplyFunction, ArgumentIsAGroup) {
    const Complex sinZ = CSin(CMake(Cartesian, 1, 2));
    const Complex sinSinZ = CSin(sinZ);
    const ExtComplex sin12{sinZ.Re, sinZ.Im};
    ExpectFormula({"SIN(Z", Z12, sin12, 0});
    ExpectFormula({"SIN(-Z)", Z12, {-sinZ.Re, -sinZ.Im}, 0, 1e-15});
    ExpectFormula({"SIN(Z,2)", Z12, sin12, 1});  // "SIN(Z.2)": the argument ends at "."
    ExpectFormula({"SIN(SIN(Z))*2", Z12, {2 * sinSinZ.Re, 2 * sinSinZ.Im}, 0});
    ExpectFormula({"SIN(Z)", {119, 0}, {std::sin(119.0), 0}, 0, 1e-15});
}

TEST(ApplyFunction, FailuresOutsideTheGuards) {
    // The rounding of the argument comes before the guards and outside EXP's catch.
    ExpectFailure<EOverflow>("SIN(Z)", {1E400L, 0}, 0);
    ExpectFailure<EOverflow>("EXP(Z)", {1E400L, 0}, 0);
    ExpectFailure<EOverflow>("SQR(Z)", {1, 1E3000L}, 0);
    // ln of a modulus whose square underflows to zero.
    ExpectFailure<EZeroDivide>("LN(Z)", {1E-3000L, 0}, 0);
    ExpectFailure<EZeroDivide>("1/0+LN(Z)", {1E-3000L, 0}, 2);
    ExpectFailure<EInvalidOp>("LN(Z)", {NaN, 1}, 0);
}

}  // namespace
