// Logarithm, exponential and power: principal values, the logarithm's cut on the
// negative real axis, the fixed singular results and the failures that propagate.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "complex.h"

namespace {

// Tables of named calls to CLn, CExp and CPower are run and compared part by part with the wanted
// value, or checked for the exception they end in. The value tests hand their rows to ExpectCases,
// which makes the call, checks the form and then picks a comparison from the wanted value and the
// row's tolerance. The failure test keeps one table per exception type and discards the results.
constexpr double Inf = std::numeric_limits<double>::infinity();
const double NaN = NanValue();
constexpr double PiD = 3.141592653589793;  // the double nearest to pi
constexpr double E = 2.718281828459045;

Complex C(double re, double im) { return CMake(Cartesian, re, im); }
Complex P(double modulus, double angle) { return CMake(Polar, modulus, angle); }

// The call is stored rather than its result, so it runs inside ExpectCases where the row's name
// can label a mismatch. One tol serves both parts, and a wanted NaN accepts any NaN.
struct Case {
    const char* name;
    std::function<Complex()> run;
    double re, im;
    double tol = 0;  // 0: exact
};

// Every result of these functions is cartesian.
void ExpectCases(std::initializer_list<Case> cases) {
    for (const auto& c : cases) {
        const Complex got = c.run();
        EXPECT_EQ(got.Form, Cartesian) << c.name;
        for (const auto& [part, want] : {std::pair{got.Re, c.re}, std::pair{got.Im, c.im}}) {
            // NaN compares unequal even to itself, so this test has to come before the two
            // comparisons below.
            if (std::isnan(want)) {
                EXPECT_TRUE(std::isnan(part)) << c.name;
            } else if (c.tol == 0) {
                // Equality lets a wanted infinity match, but it also takes +0 and -0 as equal, so
                // the sign of a zero result is not checked.
                EXPECT_EQ(part, want) << c.name;
            } else {
                EXPECT_NEAR(part, want, c.tol) << c.name;
            }
        }
    }
}

struct Step {
    const char* name;
    std::function<void()> run;
};

TEST(Logarithm, PrincipalValue) {
    // The modulus 1e-170 has a square of 1e-340, below the double range, yet the wanted real part
    // is about -391.4. The polar angle 3pi/2 must come back as -pi/2, one full turn less.
    ExpectCases({
        {"ln 0 is 0", [] { return CLn(C(0, 0)); }, 0, 0},
        {"ln 1", [] { return CLn(C(1, 0)); }, 0, 0},
        {"ln e", [] { return CLn(C(E, 0)); }, 1, 0, 1e-15},
        {"ln i", [] { return CLn(C(0, 1)); }, 0, PiD / 2},
        {"ln of a tiny modulus", [] { return CLn(C(1e-170, 0)); }, -170 * std::log(10.0), 0, 1e-12},
        {"infinite part", [] { return CLn(C(Inf, 3)); }, Inf, 0},
        {"negative infinite part", [] { return CLn(C(-Inf, 3)); }, Inf, 0},
        {"polar angle reduced", [] { return CLn(P(2, 3 * PiD / 2)); }, std::log(2.0), -PiD / 2, 1e-15},
        {"polar zero", [] { return CLn(P(0, 5)); }, 0, 0},
        {"negative polar modulus", [] { return CLn(P(-1, 1)); }, 0, 0},
    });
}

// Just above, on (with +0 and -0) and just below the cut along the negative real axis.
TEST(Logarithm, BranchCut) {
    // The offset 1e-10 changes the modulus only by about 5e-21, so the real part stays within
    // 1e-16 of 0.
    ExpectCases({
        {"above the cut", [] { return CLn(C(-1, 1e-10)); }, 0, PiD - 1e-10, 1e-16},
        {"on the cut, +0", [] { return CLn(C(-1, 0.0)); }, 0, PiD},
        {"on the cut, -0", [] { return CLn(C(-1, -0.0)); }, 0, -PiD},
        {"below the cut", [] { return CLn(C(-1, -1e-10)); }, 0, -PiD + 1e-10, 1e-16},
        {"on the cut, polar -pi_d", [] { return CLn(P(1, -PiD)); }, 0, -PiD},
    });
}

TEST(Exponential, Values) {
    // The double nearest to pi/2 has a cosine of about 6e-17, not 0, hence the 1e-16 tolerance.
    // e^709 is about 8.2e307, so 1e295 is a relative error near 1e-12.
    ExpectCases({
        {"e^0", [] { return CExp(C(0, 0)); }, 1, 0},
        {"e^1", [] { return CExp(C(1, 0)); }, E, 0, 1e-15},
        {"e^(i pi/2)", [] { return CExp(C(0, PiD / 2)); }, 0, 1, 1e-16},
        {"e^(ln 2 + i pi)", [] { return CExp(C(std::log(2.0), PiD)); }, -2, 0, 1e-15},
        {"polar operand", [] { return CExp(P(1, PiD / 2)); }, std::cos(1.0), std::sin(1.0), 1e-15},
        {"far left gives 0", [] { return CExp(C(-800, 1)); }, 0, 0},
        {"huge imaginary part gives 0", [] { return CExp(C(0, 1e20)); }, 0, 0},
        {"near the top of the range", [] { return CExp(C(709, 0)); }, std::exp(709.0), 0, 1e295},
        {"NaN passes", [] { return CExp(C(NaN, 0)); }, NaN, NaN},
    });
}

TEST(Power, Values) {
    // A base of 1e-170 counts as zero here, although CLn above takes the same number. i^i is exp(i
    // * i pi/2), about 0.2079.
    ExpectCases({
        {"0^0", [] { return CPower(C(0, 0), C(0, 0)); }, 0, 0},
        {"0^-1", [] { return CPower(C(0, 0), C(-1, 0)); }, 0, 0},
        {"polar zero base", [] { return CPower(P(0, 1), C(2, 0)); }, 0, 0},
        {"base whose square underflows", [] { return CPower(C(1e-170, 0), C(-2, 0)); }, 0, 0},
        {"(-1)^0.5 above the cut", [] { return CPower(C(-1, 0), C(0.5, 0)); }, 0, 1, 1e-15},
        {"(-1-0i)^0.5 below the cut", [] { return CPower(C(-1, -0.0), C(0.5, 0)); }, 0, -1, 1e-15},
        {"2^3 through exp and ln", [] { return CPower(C(2, 0), C(3, 0)); }, 8, 0, 1e-14},
        {"i^i", [] { return CPower(C(0, 1), C(0, 1)); }, std::exp(-PiD / 2), 0, 1e-16},
        {"polar exponent", [] { return CPower(P(4, 0), P(0.5, 0)); }, 2, 0, 1e-15},
    });
}

TEST(LnExpPower, Failures) {
    // e^710 is about 2.2e308, past the largest double, 1.8e308. The root of 1e200 would fit, but
    // its squared modulus, 1e400, does not.
    const Step overflow[] = {
        {"e^710", [] { CExp(C(710, 0)); }},
        {"10^400", [] { CPower(C(10, 0), C(400, 0)); }},
        {"squared modulus of the base", [] { CPower(C(1e200, 0), C(0.5, 0)); }},
    };
    for (const auto& c : overflow) EXPECT_THROW(c.run(), EOverflow) << c.name;

    // Neighbouring inputs behave differently: CExp returns 0 at -800 but throws at -infinity, and
    // CLn accepts an infinite part while CPower rejects an infinite base.
    const Step invalid[] = {
        {"exp of an infinite part", [] { CExp(C(Inf, 0)); }},
        {"exp of -infinity (the point at infinity)", [] { CExp(C(-Inf, 0)); }},
        {"exp of an infinite imaginary part", [] { CExp(C(0, Inf)); }},
        {"ln of NaN", [] { CLn(C(NaN, 0)); }},
        {"power of a NaN base", [] { CPower(C(NaN, 1), C(2, 0)); }},
        {"power of an infinite base", [] { CPower(C(Inf, 0), C(1, 0)); }},
    };
    for (const auto& c : invalid) EXPECT_THROW(c.run(), EInvalidOp) << c.name;
}

}  // namespace
