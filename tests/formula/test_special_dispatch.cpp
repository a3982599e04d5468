// The nine special functions: each name reaches its routine by its own hand-over, and
// the routines' special values pass through to the final range check.
#include <gtest/gtest.h>

#include "formula_cases.h"
#include "special.h"

namespace {

const ExtComplex Z0{0, 0};

class SpecialFunction : public testing::TestWithParam<FormulaCase> {};
TEST_P(SpecialFunction, Evaluates) { ExpectFormula(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Values, SpecialFunction, testing::Values(
    FormulaCase{"GAMMA(0)", Z0, {1E30L, 0}, 4},          // the infinite pole is out of range
    FormulaCase{"GAMMA(5)", Z0, {24, 0}, 0, 1e-10},
    FormulaCase{"BI0(0)", Z0, {1, 0}, 0},
    FormulaCase{"BJ0(0)", Z0, {1, 0}, 0},
    FormulaCase{"EI(0)", Z0, {1e10, 0}, 0},             // the pole value is within range
    FormulaCase{"DIGAMMA(0)", Z0, {1e10, 0}, 0},
    FormulaCase{"RIEMANN(0)", Z0, {48, 0}, 0},
    FormulaCase{"SN(0)", Z0, {0, 0}, 0},
    FormulaCase{"CN(0)", Z0, {1, 0}, 0},
    FormulaCase{"DN(0)", Z0, {1, 0}, 0},
    FormulaCase{"G(Z)", {5, 0}, {24, 0}, 0, 1e-10}));    // a beginning selects GAMMA

// At a point where every routine is regular, "NAME(Z)" is exactly the routine's value
// under its hand-over: parts rounded to double, a pair of doubles, or the extended value.
TEST(SpecialDispatch, EachNameReachesItsRoutine) {
    const ExtComplex z{0.3L, -0.7L};
    const Complex rounded = CMake(Cartesian, 0.3, -0.7);
    const auto widen = [](const Complex& c) { return ExtComplex{c.Re, c.Im}; };
    const auto pair = [](void (*routine)(double&, double&)) {
        double re = 0.3, im = -0.7;
        routine(re, im);
        return ExtComplex{re, im};
    };
    ExtComplex zeta;
    ComplexZeta(z, zeta);
    const struct {
        const char* name;
        ExtComplex want;
    } cases[] = {
        {"GAMMA", widen(CGamma(rounded))},
        {"BI0", widen(CBesselI0(rounded))},
        {"BJ0", widen(CBesselJ0(rounded))},
        {"DN", ComplexDn(z)},
        {"SN", ComplexSn(z)},
        {"CN", ComplexCn(z)},
        {"RIEMANN", zeta},
        {"EI", pair(ComplexExpIntegral)},
        {"DIGAMMA", pair(ComplexDigamma)},
    };
    for (const auto& c : cases) ExpectFormula({std::string(c.name) + "(Z)", z, c.want, 0});
}

}  // namespace
