// Roots, circular and hyperbolic functions: values, singular points and failure kinds.
#include <cfloat>
#include <cmath>
#include <complex>
#include <functional>
#include <limits>
#include <numbers>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "complex.h"

namespace {

using Ref = std::complex<long double>;
using Fn = std::function<Complex(const Complex&)>;

constexpr double PiD = std::numbers::pi;  // the double nearest to pi
constexpr double Inf = std::numeric_limits<double>::infinity();

Complex C(double re, double im) { return CMake(Cartesian, re, im); }

struct NamedFn {
    const char* name;
    Fn fn;
};

const NamedFn AllFunctions[] = {
    {"CRoot", [](const Complex& z) { return CRoot(z, 0, 2); }},
    {"CCos", CCos},   {"CSin", CSin},   {"CTan", CTan},   {"CCot", CCot},
    {"CSec", CSec},   {"CCsc", CCsc},   {"CCosh", CCosh}, {"CSinh", CSinh},
    {"CTanh", CTanh}, {"CCoth", CCoth},
};

// --- values at an ordinary point, against the standard library -----------------

struct RefCase {
    const char* name;
    Fn fn;
    std::function<Ref(Ref)> ref;
};

void PrintTo(const RefCase& c, std::ostream* os) { *os << c.name; }

class GenericPoint : public ::testing::TestWithParam<RefCase> {};

TEST_P(GenericPoint, MatchesReference) {
    for (const Ref z : {Ref(0.7L, -1.3L), Ref(-2.1L, 0.4L), Ref(3.0L, 2.5L)}) {
        const Complex w = GetParam().fn(C(static_cast<double>(z.real()), static_cast<double>(z.imag())));
        const Ref expected = GetParam().ref(z);
        const double tol = 1e-14 * static_cast<double>(std::abs(expected));
        EXPECT_EQ(w.Form, Cartesian);
        EXPECT_NEAR(w.Re, static_cast<double>(expected.real()), tol) << "z = " << z;
        EXPECT_NEAR(w.Im, static_cast<double>(expected.imag()), tol) << "z = " << z;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Functions, GenericPoint,
    ::testing::Values(
        RefCase{"Sqrt", [](const Complex& z) { return CRoot(z, 0, 2); }, [](Ref z) { return std::sqrt(z); }},
        RefCase{"Cos", CCos, [](Ref z) { return std::cos(z); }},
        RefCase{"Sin", CSin, [](Ref z) { return std::sin(z); }},
        RefCase{"Tan", CTan, [](Ref z) { return std::tan(z); }},
        RefCase{"Cot", CCot, [](Ref z) { return 1.0L / std::tan(z); }},
        RefCase{"Sec", CSec, [](Ref z) { return 1.0L / std::cos(z); }},
        RefCase{"Csc", CCsc, [](Ref z) { return 1.0L / std::sin(z); }},
        RefCase{"Cosh", CCosh, [](Ref z) { return std::cosh(z); }},
        RefCase{"Sinh", CSinh, [](Ref z) { return std::sinh(z); }},
        RefCase{"Tanh", CTanh, [](Ref z) { return std::tanh(z); }},
        RefCase{"Coth", CCoth, [](Ref z) { return 1.0L / std::tanh(z); }}),
    [](const auto& info) { return std::string(info.param.name); });

// --- roots --------------------------------------------------------------------------

struct RootCase {
    const char* name;
    Complex z;
    std::uint16_t k, n;
    double re, im;
};

void PrintTo(const RootCase& c, std::ostream* os) { *os << c.name; }

class Roots : public ::testing::TestWithParam<RootCase> {};

TEST_P(Roots, GivesTheKthRoot) {
    const RootCase& c = GetParam();
    const Complex w = CRoot(c.z, c.k, c.n);
    EXPECT_EQ(w.Form, Cartesian);
    EXPECT_NEAR(w.Re, c.re, 1e-12);
    EXPECT_NEAR(w.Im, c.im, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Roots,
    ::testing::Values(
        RootCase{"SqrtOfMinusFourAbove", C(-4, 0), 0, 2, 0, 2},
        RootCase{"SqrtOfMinusFourBelow", C(-4, -0.0), 0, 2, 0, -2},
        RootCase{"SecondCubeRootOfOne", C(1, 0), 1, 3, -0.5, std::sqrt(3.0) / 2},
        RootCase{"ZeroIsZero", C(0, 0), 0, 2, 0, 0},
        RootCase{"PolarOperand", CMake(Polar, 4, PiD / 2), 0, 2, std::sqrt(2.0), std::sqrt(2.0)},
        RootCase{"FirstRootIsTheValue", C(-3, 5), 0, 1, -3, 5},
        RootCase{"KBeyondNWrapsAround", C(1, 0), 4, 3, -0.5, std::sqrt(3.0) / 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Roots, AllNthRootsRaiseBackToTheValue) {
    const std::complex<double> z(2, -3);
    for (std::uint16_t k = 0; k < 5; ++k) {
        const Complex w = CRoot(C(z.real(), z.imag()), k, 5);
        const std::complex<double> back = std::pow(std::complex<double>(w.Re, w.Im), 5);
        EXPECT_NEAR(back.real(), z.real(), 1e-12) << "k = " << k;
        EXPECT_NEAR(back.imag(), z.imag(), 1e-12) << "k = " << k;
    }
}

TEST(Roots, ZeroOrderDividesByZero) { EXPECT_THROW(CRoot(C(2, 1), 0, 0), EZeroDivide); }

// --- singular points ------------------------------------------------------------------

struct SingularCase {
    const char* name;
    Fn fn;
    Complex z;
    double re, im;
};

void PrintTo(const SingularCase& c, std::ostream* os) { *os << c.name; }

class SingularPoints : public ::testing::TestWithParam<SingularCase> {};

// Exact values, with the sign of zeros and infinities.
TEST_P(SingularPoints, GiveTheirFixedValue) {
    const SingularCase& c = GetParam();
    const Complex w = c.fn(c.z);
    EXPECT_EQ(w.Form, Cartesian);
    EXPECT_EQ(w.Re, c.re);
    EXPECT_EQ(w.Im, c.im);
    EXPECT_EQ(std::signbit(w.Re), std::signbit(c.re));
    EXPECT_EQ(std::signbit(w.Im), std::signbit(c.im));
}

const SingularCase SingularCases[] = {
#if LDBL_MANT_DIG == 64
    // In the x87 80-bit working real cos(pi_d) rounds to -1, so these denominators vanish.
    SingularCase{"TanAtHalfPi", CTan, C(PiD / 2, 0), 0, 0},
#endif
    SingularCase{"CotAtZero", CCot, C(0, 0), 0, 0},
    SingularCase{"CscAtZero", CCsc, C(0, 0), 0, 0},
    SingularCase{"SecAtZero", CSec, C(0, 0), 1, 0},
#if LDBL_MANT_DIG == 64
    SingularCase{"TanhAtHalfPiI", CTanh, C(0, PiD / 2), Inf, Inf},
    SingularCase{"TanhAtMinusHalfPiI", CTanh, C(0, -PiD / 2), Inf, -Inf},
#endif
    SingularCase{"CothAtZero", CCoth, C(0, 0), 0, -0.0},
    SingularCase{"CoshOfHugeImaginary", CCosh, C(0, 1e20), 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, SingularPoints, ::testing::ValuesIn(SingularCases),
                         [](const auto& info) { return std::string(info.param.name); });

#if LDBL_MANT_DIG != 64
// In a wider working real (binary128 on arm64) cos(pi_d) is -1 + (pi - pi_d)^2 / 2, not
// -1: the denominators of tan at pi_d / 2 and of tanh at i pi_d / 2 are about 7.5e-33,
// not 0, and the values are the functions' own there, about 2 / (pi - pi_d). After the
// cancellation the denominator has few significant bits (one unit in its last place is
// over 1% of it), hence the tolerance.
TEST(SingularPoints, NotSingularInAWiderWorkingReal) {
    const double near = 2 / 1.2246467991473532e-16;  // 2 / (pi - pi_d)
    const Complex tan = CTan(C(PiD / 2, 0));
    EXPECT_NEAR(tan.Re, near, 0.05 * near);
    EXPECT_EQ(tan.Im, 0);
    const Complex up = CTanh(C(0, PiD / 2));
    const Complex down = CTanh(C(0, -PiD / 2));
    EXPECT_EQ(up.Re, 0);
    EXPECT_NEAR(up.Im, near, 0.05 * near);
    EXPECT_EQ(down.Re, 0);
    EXPECT_NEAR(down.Im, -near, 0.05 * near);
}
#endif

TEST(Coth, ReplacesAZeroDenominator) {
    EXPECT_NEAR(CCoth(C(1, 0)).Re, 1.3130352854993313, 1e-14);
    // Near i 0 cos 2y rounds to 1 in any working real: sin 2y is divided by 0.0001.
    const Complex small = CCoth(C(0, 1e-18));
    EXPECT_EQ(small.Re, 0);
    EXPECT_DOUBLE_EQ(small.Im, -2e-18 / 0.0001);
    const Complex w = CCoth(C(0, PiD));
#if LDBL_MANT_DIG == 64
    // At i pi_d the tiny sine of 2 pi_d is divided by 0.0001.
    EXPECT_EQ(w.Re, 0);
    EXPECT_NEAR(w.Im, -std::sin(2 * PiD) / 0.0001, 1e-15);
    EXPECT_GT(w.Im, 2e-12);
#else
    // In a wider working real (binary128 on arm64) cos 2 pi_d is not 1, the denominator
    // 2 (pi - pi_d)^2 is kept, and the value is coth's own, about i / (pi - pi_d); few
    // significant bits of the denominator survive the cancellation, hence the tolerance.
    const double near = 1 / 1.2246467991473532e-16;
    EXPECT_EQ(w.Re, 0);
    EXPECT_NEAR(w.Im, near, 0.05 * near);
#endif
}

// --- failures -------------------------------------------------------------------------

TEST(Failures, UnguardedDenominatorsOverflow) {
    EXPECT_THROW(CTanh(C(400, 0)), EOverflow);
    EXPECT_THROW(CCoth(C(-400, 1)), EOverflow);
    EXPECT_THROW(CTan(C(0, 400)), EOverflow);
    EXPECT_THROW(CCot(C(1, -400)), EOverflow);
}

TEST(Failures, ProductsBeyondTheDoubleRangeOverflow) {
    EXPECT_THROW(CSin(C(1, 800)), EOverflow);
    EXPECT_THROW(CCosh(C(800, 1)), EOverflow);
    EXPECT_THROW(CSec(C(1, 800)), EOverflow);  // the cosine lies outside the guard
}

TEST(Failures, LargeButRepresentableValuesPass) {
    EXPECT_DOUBLE_EQ(CTanh(C(300, 0)).Re, 1.0);
    EXPECT_NEAR(CTan(C(0.5, 300)).Im, 1.0, 1e-15);
}

TEST(Failures, InfinitePartIsInvalidEverywhere) {
    for (const NamedFn& f : AllFunctions) {
        EXPECT_THROW(f.fn(C(Inf, 0)), EInvalidOp) << f.name;
        EXPECT_THROW(f.fn(C(1, -Inf)), EInvalidOp) << f.name;
    }
}

TEST(Failures, NanPassesOnlyThroughTheProductFormulas) {
    const Complex nan = C(NanValue(), 1);
    for (const NamedFn& f : AllFunctions) {
        const std::string name = f.name;
        if (name == "CCos" || name == "CSin" || name == "CCosh" || name == "CSinh" || name == "CTanh") {
            const Complex w = f.fn(nan);
            EXPECT_TRUE(IsNan(w.Re) && IsNan(w.Im)) << name;
        } else {
            EXPECT_THROW(f.fn(nan), EInvalidOp) << name;
        }
    }
}

}  // namespace
