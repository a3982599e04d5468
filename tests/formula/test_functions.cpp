// Function calls: finding a name by substring, reading the argument, the functions
// computed here with their guards, and the hand-over to the complex routines.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "formula_cases.h"

namespace {

const ExtComplex Z0{0, 0};
const ExtComplex Z12{1, 2};
const ExtComplex Z34{3, 4};

// Where every function differs from every other and no guard applies.
const ExtComplex ZFn{0.3L, -0.7L};

struct LookupCase {
    const char* text;
    const char* sameAs;  // nullptr: not a function, 0 + 0i with code 1
};

// The name runs up to the "(" and counts by its first occurrence in FunctionNames;
// reading goes on just behind the "(".
TEST(LookupFunctionName, FirstOccurrenceOfTheNameUpToTheParenthesis) {
    const LookupCase cases[] = {
        {"S(Z)", "SQR(Z)"},      {"SQ(Z)", "SQR(Z)"},     {"A(Z)", "ABS(Z)"},
        {"C(Z)", "COS(Z)"},      {"CO(Z)", "COS(Z)"},     {"E(Z)", "EXP(Z)"},
        {"L(Z)", "LN(Z)"},       {"G(Z)", "GAMMA(Z)"},    {"D(Z)", "DN(Z)"},
        {"TR(Z)", "TRE(Z)"},     {"SQR SQRT(Z)", "SQR(Z)"},  // blanks belong to the name
        {"SIN", "0+X"},          // no "(": the argument is the end of the text
        // Pieces that first occur inside a name are found there, and start no function.
        {"R(Z)", nullptr},       {"T(Z)", nullptr},       {"N(Z)", nullptr},
        {"B(Z)", nullptr},       {"SINUS(Z)", nullptr},   {"SIN Z(", nullptr},
        {"F(Z)", nullptr},       {"W(Z)", nullptr},       {"SIN+Z", nullptr},
        {"F(+Z", "+Z"},          {"SINUS(*Z", "*Z"},      // the argument is not read
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.sameAs == nullptr) {
            ExpectFormula({c.text, ZFn, {0, 0}, 1});
            continue;
        }
        const ExtComplex want = EvaluateFormula(c.sameAs, ZFn);
        ExpectFormula({c.text, ZFn, want, FormulaError});
    }
}

// Every piece of FunctionNames that starts with a letter of a function call, as a name:
// the function whose name starts at its first occurrence, if a name starts there;
// otherwise 0 with code 1. Exactly 26 are reached.
TEST(LookupFunctionName, OnlyTheStartsOfNamesAreFunctions) {
    const std::string_view callLetters = "ABCDEFGHLMNORSTVW";
    std::set<std::string> reached;
    for (std::size_t at = 0; at < FunctionNames.size(); ++at) {
        if (callLetters.find(FunctionNames[at]) == std::string_view::npos) continue;
        for (std::size_t length = 1; at + length <= FunctionNames.size(); ++length) {
            const std::string piece(FunctionNames.substr(at, length));
            const std::size_t first = FunctionNames.find(piece);
            const bool starts = first == 0 || FunctionNames[first - 1] == ' ';
            SCOPED_TRACE(piece);
            if (!starts) {
                ExpectFormula({piece + "(Z)", ZFn, {0, 0}, 1});
                continue;
            }
            const std::string name(FunctionNames.substr(first, FunctionNames.find(' ', first) - first));
            reached.insert(name);
            const ExtComplex want = EvaluateFormula(name + "(Z)", ZFn);
            ASSERT_EQ(FormulaError, 0) << name;
            ExpectFormula({piece + "(Z)", ZFn, want, 0});
        }
    }
    EXPECT_EQ(reached.size(), 26u);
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
