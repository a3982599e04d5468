#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "expintegral.h"
#include "fpmath.h"
#include "special.h"

namespace {

constexpr double PiD = 3.141592653589793;

struct E1Case {
    const char* name;
    double x, y;
    double re, im;
    double relTol;  // of the real part, and of the imaginary part (absolute when 0)
};

class ExpIntegral : public testing::TestWithParam<E1Case> {};

TEST_P(ExpIntegral, MatchesReference) {
    const E1Case& c = GetParam();
    double re = c.x, im = c.y;
    ComplexExpIntegral(re, im);
    EXPECT_NEAR(re, c.re, c.relTol * std::abs(c.re));
    EXPECT_NEAR(im, c.im, c.im == 0 ? 1e-15 : c.relTol * std::abs(c.im));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExpIntegral,
    testing::Values(
        E1Case{"Zero", 0, 0, 1e10, 0, 0}, E1Case{"One", 1, 0, 0.21938393439552, 0, 1e-12},
        E1Case{"Half", 0.5, 0, 0.559773594776161, 0, 1e-12},
        E1Case{"MinusOne", -1, 0, -1.89511781635594, -PiD, 1e-12},
        E1Case{"MinusOneNegativeZero", -1, -0.0, -1.89511781635594, -PiD, 1e-12},
        E1Case{"I", 0, 1, -0.337403922900968, -0.624713256427714, 1e-12},
        E1Case{"MinusI", 0, -1, -0.337403922900968, 0.624713256427714, 1e-12},
        E1Case{"SeriesOffAxis", 3, 4, 0.000863953958979585, 0.00878620837719744, 1e-10},
        E1Case{"SeriesLeftHalf", -5, 0.5, -37.2624689613679, 11.2832684964603, 1e-11},
        E1Case{"SeriesLeftHalfBelow", -5, -0.5, -37.2624689613679, -11.2832684964603, 1e-11},
        E1Case{"SeriesLeftFar", -12, 12, -1705.83261134074, -9843.00015583345, 1e-9},
        E1Case{"SeriesNegativeAxis", -15, 0, -234955.852490768, -PiD, 1e-10},
        E1Case{"SeriesJustInsideTwenty", -19.99, 0, -25374218.6834554, -PiD, 1e-9},
        // On the negative axis 120 levels of the fraction leave an error of 2e-7 at
        // -20 (true value -25615652.664) and 1e-10 at -25 (true -3005950906.526).
        E1Case{"FractionAtTwenty", -20, 0, -25615646.41447682, -PiD, 1e-12},
        E1Case{"FractionNegativeAxis", -25, 0, -3005950906.908646, -PiD, 1e-12},
        E1Case{"FractionRightHalf", 20, 5, 4.77113745157653e-11, 8.29026524051269e-11, 1e-10},
        // e^-z is capped at 1e16 below x = -36.84, so this is not the true E1(-40).
        E1Case{"FractionCappedExponential", -40, 0, -256588627859751.45, -PiD, 1e-12}),
    [](const auto& info) { return std::string(info.param.name); });

// E1(10) by the series and E1(10.000001) by the continued fraction differ by
// their true difference, e^-10 / 10 * 1e-6, up to the series' cancellation
// (terms near 300 summing to 4e-6).
TEST(ExpIntegralBranches, SwitchAtTenIsSeamless) {
    double re1 = 10, im1 = 0;
    double re2 = 10.000001, im2 = 0;
    ComplexExpIntegral(re1, im1);
    ComplexExpIntegral(re2, im2);
    EXPECT_NEAR(re1, 4.15696892968532e-6, 5e-14);
    EXPECT_NEAR(re2, 4.156964389694848e-6, 1e-20);
    EXPECT_NEAR(re1 - re2, 4.5399904758555e-12, 5e-14);
    EXPECT_EQ(im1, 0);
    EXPECT_EQ(im2, 0);
}

// Beyond the extended range of e^-z the exponential itself overflows; the cap only
// applies to values it could form.
TEST(ExpIntegralBranches, ExponentialBeyondRangeOverflows) {
    double re = -12000, im = 0;
    EXPECT_THROW(ComplexExpIntegral(re, im), EOverflow);
}

TEST(PlainComplexRoutines, Abs) {
    EXPECT_EQ(PlainAbs({3, 4}), 5);
    EXPECT_EQ(PlainAbs({4, 3}), 5);
    EXPECT_EQ(PlainAbs({-4, -3}), 5);
    EXPECT_EQ(PlainAbs({0, -2}), 2);
    EXPECT_EQ(PlainAbs({-7, 0}), 7);
    EXPECT_NEAR(PlainAbs({3e200, 4e200}), 5e200, 1e186);  // no overflow of the squares
}

TEST(PlainComplexRoutines, DivGuardLeavesQuotientAlone) {
    PlainComplex q{7, 8};
    PlainDiv({1, 0}, {1e-7, 0}, q);
    EXPECT_EQ(q.Re, 7);
    EXPECT_EQ(q.Im, 8);
    PlainComplex a{1, 2};
    PlainDiv(a, {3, 4}, a);  // in place
    EXPECT_NEAR(a.Re, 0.44, 1e-16);
    EXPECT_NEAR(a.Im, 0.08, 1e-16);
}

TEST(PlainComplexRoutines, MulInPlace) {
    PlainComplex a{1, 2};
    PlainMul(a, a, a);
    EXPECT_EQ(a.Re, -3);
    EXPECT_EQ(a.Im, 4);
}

TEST(PlainComplexRoutines, ExpCapsModulus) {
    PlainComplex e;
    PlainExp({50, PiD / 2}, e);
    EXPECT_NEAR(e.Im, 1e16, 1);
    PlainExp({1, 0}, e);
    EXPECT_DOUBLE_EQ(e.Re, std::exp(1.0));
    EXPECT_THROW(PlainExp({12000, 0}, e), EOverflow);
}

struct LnCase {
    const char* name;
    double x, y;
    double re, im;
    int flag;
};

class PlainLnCases : public testing::TestWithParam<LnCase> {};

TEST_P(PlainLnCases, PrincipalValue) {
    const LnCase& c = GetParam();
    PlainComplex l{-9, -9};
    int flag = -9;
    PlainLn({c.x, c.y}, l, flag);
    EXPECT_NEAR(l.Re, c.re, 1e-15);
    EXPECT_NEAR(l.Im, c.im, 1e-15);
    EXPECT_EQ(flag, c.flag);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlainLnCases,
    testing::Values(LnCase{"Zero", 0, 0, 1, 1, 1},
                    LnCase{"PositiveImaginary", 0, 2, std::log(2.0), PiD / 2, 0},
                    LnCase{"NegativeImaginary", 0, -2, std::log(2.0), -PiD / 2, 0},
                    LnCase{"PositiveReal", 2, 0, std::log(2.0), 0, 0},
                    LnCase{"NegativeReal", -2, 0, std::log(2.0), PiD, 0},
                    LnCase{"SecondQuadrant", -1, 1, std::log(2.0) / 2, 3 * PiD / 4, 0},
                    LnCase{"ThirdQuadrant", -1, -1, std::log(2.0) / 2, -3 * PiD / 4, 0},
                    LnCase{"FourthQuadrant", 1, -1, std::log(2.0) / 2, -PiD / 4, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
