// The complex value: conversion with its fixed special results, the four operations in
// both forms, modulus, conjugate, chop, angle reduction, and the failure of each step.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "complex.h"

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
const double NaN = NanValue();
constexpr double PiD = 3.141592653589793;  // the double nearest to pi, just below it

// Shorthands that put the form in the name. The expected-value tables rely on it, because a result
// is compared by form as well as by its two numbers.
Complex C(double re, double im) { return CMake(Cartesian, re, im); }
Complex P(double modulus, double angle) { return CMake(Polar, modulus, angle); }

// t - 2*pi (working precision) rounded to double: one step of the angle reduction.
double TurnDown(double t) { return static_cast<double>(t - 2 * Pi); }
// The opposite step, for angles at or below -pi: TurnUp(-6) is about 0.2832. Rounding to double
// once per step lets rows built on it demand exact equality.
double TurnUp(double t) { return static_cast<double>(t + 2 * Pi); }

// A part matches exactly when tol is 0 (NaN matching NaN), else within tol.
void ExpectPart(double got, double want, double tol, const char* name) {
    // NaN has to be handled first, since NaN compares unequal to itself and both comparisons below
    // would reject a correct NaN result.
    if (std::isnan(want)) {
        EXPECT_TRUE(std::isnan(got)) << name << ": got " << got;
    } else if (tol == 0) {
        // Exact comparison also accepts equal infinities. It treats 0.0 and -0.0 as equal, so the
        // sign of a zero part is not checked here.
        EXPECT_EQ(got, want) << name;
    } else {
        EXPECT_NEAR(got, want, tol) << name;
    }
}

// One row of a value table. The operation is held as a callable and runs only inside ExpectCases,
// while the wanted value is built together with the table.
struct Case {
    const char* name;
    std::function<Complex()> run;
    Complex want;
    // Absolute, not relative, and applied to both parts; rows with huge results must scale it
    // themselves, such as 1e135 for parts of 1e150.
    double tol = 0;
};

// Compares the stored form and the raw parts without converting, so P(2, pi/2) does not pass for
// C(0, 2) although both denote 2i. The EXPECT macros do not stop the loop, so a failing row leaves
// the later ones running.
void ExpectCases(std::initializer_list<Case> cases) {
    for (const auto& c : cases) {
        const Complex got = c.run();
        EXPECT_EQ(got.Form, c.want.Form) << c.name;
        ExpectPart(got.Re, c.want.Re, c.tol, c.name);
        ExpectPart(got.Im, c.want.Im, c.tol, c.name);
    }
}

// A row for operations expected to throw. The void signature discards whatever the lambda
// computes, as only the exception type matters.
struct Step {
    const char* name;
    std::function<void()> run;
};

TEST(ComplexValue, MakeAndZero) {
    const Complex p = P(2, -1);
    EXPECT_EQ(p.Form, Polar);
    EXPECT_EQ(p.Modulus, 2);  // one storage, two names
    EXPECT_EQ(p.Re, 2);
    EXPECT_EQ(p.Angle, -1);
    EXPECT_EQ(CZero.Form, Cartesian);
    EXPECT_EQ(CZero.Re, 0);
    EXPECT_EQ(CZero.Im, 0);
}

TEST(ComplexValue, Convert) {
    // An infinite part overrides everything else and loses its sign: (-Inf, 5) becomes (Inf, Inf)
    // or, in polar form, (Inf, 0). A NaN answers as a cartesian pair even where polar was asked
    // for. The two rows for -1 differ only in the sign of the zero imaginary part, which selects
    // pi or -pi.
    ExpectCases({
        {"infinite part, cartesian wanted", [] { return CConvert(C(-Inf, 5), Cartesian); }, C(Inf, Inf)},
        {"infinite part, polar wanted", [] { return CConvert(C(-Inf, 5), Polar); }, P(Inf, 0)},
        {"infinite angle of a polar value", [] { return CConvert(P(1, Inf), Polar); }, P(Inf, 0)},
        {"infinity is tested before NaN", [] { return CConvert(P(NaN, -Inf), Polar); }, P(Inf, 0)},
        {"NaN part, polar wanted", [] { return CConvert(P(NaN, 1), Polar); }, C(NaN, NaN)},
        {"NaN part, own form wanted", [] { return CConvert(C(1, NaN), Cartesian); }, C(NaN, NaN)},
        {"same form unchanged", [] { return CConvert(P(-3, 7), Polar); }, P(-3, 7)},
        {"zero to polar", [] { return CConvert(C(0, 0), Polar); }, P(0, 0)},
        {"-1 to polar", [] { return CConvert(C(-1, 0), Polar); }, P(1, PiD)},
        {"-1-0i to polar", [] { return CConvert(C(-1, -0.0), Polar); }, P(1, -PiD)},
        {"-2i to polar", [] { return CConvert(C(0, -2), Polar); }, P(2, -PiD / 2)},
        {"3+4i to polar", [] { return CConvert(C(3, 4), Polar); }, P(5, std::atan2(4.0, 3.0)), 1e-15},
        {"polar to cartesian", [] { return CConvert(P(2, PiD / 2), Cartesian); }, C(0, 2), 1e-15},
    });
}

TEST(ComplexValue, AddSubMulDiv) {
    // Sums and differences come out cartesian, while products and quotients take the form of the
    // first operand. An infinite operand is seen as (Inf, Inf), hence 1 - Inf = -Inf in both parts
    // of the difference. The divisor 1e-170 squares to 1e-340, below the smallest double, and so
    // answers like a zero divisor. With 1e300 / 1e150 the numerator products reach 1e450, which
    // only a wider format holds, while the squared divisor 1e300 still fits.
    ExpectCases({
        {"add, polar operand", [] { return CAdd(C(1, 2), P(2, PiD / 2)); }, C(1, 4), 1e-15},
        {"add of polars is cartesian", [] { return CAdd(P(1, 0), P(1, 0)); }, C(2, 0)},
        {"sub", [] { return CSub(C(1, 2), C(3, 5)); }, C(-2, -3)},
        {"add, infinite operand", [] { return CAdd(C(1, 2), C(-Inf, 0)); }, C(Inf, Inf)},
        {"sub, infinite operand", [] { return CSub(C(1, 2), C(-Inf, 0)); }, C(-Inf, -Inf)},
        {"mul cartesian", [] { return CMul(C(1, 2), C(3, 4)); }, C(-5, 10)},
        {"mul polar, angle reduced", [] { return CMul(P(2, 3), P(1, 3)); }, P(2, TurnDown(6))},
        {"mul polar by cartesian i", [] { return CMul(P(2, 0), C(0, 1)); }, P(2, PiD / 2)},
        {"mul in the first form", [] { return CMul(C(1, 0), P(2, PiD / 2)); }, C(0, 2), 1e-15},
        {"div cartesian", [] { return CDiv(C(1, 2), C(3, 4)); }, C(0.44, 0.08), 1e-16},
        {"div by zero gives zero", [] { return CDiv(C(1, 1), C(0, 0)); }, C(0, 0)},
        {"div, squared divisor underflows", [] { return CDiv(C(1, 0), C(1e-170, 0)); }, C(0, 0)},
        {"div, extended numerator", [] { return CDiv(C(1e300, 1e300), C(1e150, 0)); }, C(1e150, 1e150), 1e135},
        {"div polar", [] { return CDiv(P(6, 1), P(2, 3)); }, P(3, -2)},
        {"div polar, angle reduced", [] { return CDiv(P(1, -3), P(1, 3)); }, P(1, TurnUp(-6))},
        {"div cartesian by a polar divisor", [] { return CDiv(C(4, 0), P(2, PiD)); }, C(-2, 0), 1e-15},
    });
}

TEST(ComplexValue, AbsConjChop) {
    EXPECT_EQ(CAbs(C(3, 4)), 5);
    EXPECT_EQ(CAbs(P(-3, 1)), -3);  // stored modulus, whatever its sign
    EXPECT_EQ(CAbsSqr(P(-3, 1)), 9);
    EXPECT_EQ(CAbsSqr(C(3, 4)), 25);
    // The tolerance is about 1e-15 of the result; the squares are near 1e400, so they cannot pass
    // through double on the way to the root.
    EXPECT_NEAR(CAbs(C(1e200, 1e200)), std::sqrt(2.0) * 1e200, 1e185);  // squares beyond double
    // Negating a polar angle can leave the range, so the conjugate reduces again: -4 becomes 4,
    // then 4 - 2 pi, about -2.283. Chopping a polar modulus to 0 also drops its angle, whereas an
    // angle below the limit is cleared alone.
    ExpectCases({
        {"conj polar keeps -pi_d", [] { return CConj(P(1, PiD)); }, P(1, -PiD)},
        {"conj polar of -pi_d", [] { return CConj(P(2, -PiD)); }, P(2, PiD)},
        {"conj polar reduces", [] { return CConj(P(1, -4)); }, P(1, TurnDown(4))},
        {"conj cartesian", [] { return CConj(C(1, 2)); }, C(1, -2)},
        {"chop polar modulus clears angle", [] { return CChop(P(5e-13, 2)); }, P(0, 0)},
        {"chop polar angle", [] { return CChop(P(2, 1e-13)); }, P(2, 0)},
        {"chop cartesian", [] { return CChop(C(1, -3e-13)); }, C(1, 0)},
    });
}

TEST(ComplexValue, ChopReal) {
    EXPECT_EQ(ChopReal(9.99e-13), 0);
    // The limit applies to the magnitude; a signed comparison would wrongly turn these negative
    // values into 0.
    EXPECT_EQ(ChopReal(-1e-11), -1e-11);
    EXPECT_EQ(ChopReal(-0.5), -0.5);
    // The limit is 1e-12 in working precision: the double nearest 1e-12 lies below it
    // and is chopped, the next double above stays.
    EXPECT_EQ(ChopReal(1e-12), 0);
    const double above = std::nextafter(1e-12, 1.0);
    EXPECT_EQ(ChopReal(above), above);
}

TEST(ComplexValue, NormalizeAngle) {
    struct Row {
        const char* name;
        double t, want;
    };
    // Both PiD and -PiD stay because Pi in working precision is slightly larger, which puts them
    // strictly inside the range. For 13 the steps give about 6.717 and then 0.434; subtracting 4
    // pi at once could differ in the last bit, so the wanted value nests the two roundings.
    const Row rows[] = {
        {"3pi/2", 3 * PiD / 2, TurnDown(3 * PiD / 2)},
        {"pi_d stays", PiD, PiD},
        {"-pi_d stays", -PiD, -PiD},
        {"7", 7.0, TurnDown(7.0)},
        {"-7", -7.0, TurnUp(-7.0)},
        {"13, two steps each rounded", 13.0, TurnDown(TurnDown(13.0))},
        {"zero", 0.0, 0.0},
    };
    for (const auto& r : rows) EXPECT_EQ(NormalizeAngle(r.t), r.want) << r.name;
    // Checks against a plain number, independent of the TurnDown helper that produced the wanted
    // values above.
    EXPECT_NEAR(NormalizeAngle(3 * PiD / 2), -PiD / 2, 1e-15);
}

// Far angles would take ~t/2pi steps, and never end where 2*pi is below half an ulp of t.
TEST(ComplexValue, NormalizeAngleOfFarAnglesEnds) {
    for (const double t : {1e6, -1e9, 0x1p60, 1e300, -1e308}) {
        const double r = NormalizeAngle(t);
        EXPECT_GT(r, -Pi) << t;
        EXPECT_LE(r, Pi) << t;
    }
    // std::remainder removes the nearest multiple of 2 pi, here 159155 turns, leaving about -0.36.
    // It serves as an independent reference, and the tolerance leaves room for a different
    // rounding path.
    EXPECT_NEAR(NormalizeAngle(1e6), std::remainder(1e6, 2 * Pi), 1e-9);
    EXPECT_NEAR(NormalizeAngle(-1e6), std::remainder(-1e6, 2 * Pi), 1e-9);
}

TEST(ComplexValue, FailureAtItsStep) {
    // Each result or intermediate passes the largest double, about 1.798e308. In the division it
    // is the squared divisor, 1.96e308, although the quotient itself would be tiny.
    const Step overflow[] = {
        {"add 1e308 + 1e308", [] { CAdd(C(1e308, 0), C(1e308, 0)); }},
        {"sub 1e308 - -1e308", [] { CSub(C(0, 1e308), C(0, -1e308)); }},
        {"mul polar moduli", [] { CMul(P(1e200, 0), P(1e200, 0)); }},
        {"mul cartesian", [] { CMul(C(1e200, 0), C(1e200, 0)); }},
        {"div, squared divisor", [] { CDiv(C(1, 0), C(1.4e154, 0)); }},
        {"squared modulus", [] { CAbsSqr(C(1e200, 0)); }},
    };
    for (const auto& c : overflow) EXPECT_THROW(c.run(), EOverflow) << c.name;

    // Polar division divides the moduli, so a zero divisor raises here, unlike the cartesian form,
    // which answers zero.
    const Step zeroDivide[] = {
        {"polar by cartesian zero", [] { CDiv(P(1, 0), C(0, 0)); }},
        {"polar by polar zero", [] { CDiv(P(1, 0), P(0, 1)); }},
    };
    for (const auto& c : zeroDivide) EXPECT_THROW(c.run(), EZeroDivide) << c.name;

    // These have no meaningful value, as opposed to a range failure: 0 / 0 belongs here while 1 /
    // 0 is a zero divide. NaN raises in the chop, the angle reduction and the division, though
    // sums and cartesian products let it through.
    const Step invalid[] = {
        {"mul (inf, 0) by zero", [] { CMul(C(Inf, 0), C(0, 0)); }},
        {"div by an infinite part", [] { CDiv(C(1, 1), C(Inf, 0)); }},
        {"div zero by an infinite part", [] { CDiv(C(0, 0), C(0, -Inf)); }},
        {"div polar 0 / 0", [] { CDiv(P(0, 0), P(0, 0)); }},
        {"div by NaN divisor", [] { CDiv(C(1, 1), C(NaN, 0)); }},
        {"mul polar NaN angle", [] { CMul(P(1, NaN), P(1, 0)); }},
        {"conj polar NaN angle", [] { CConj(P(1, NaN)); }},
        {"ChopReal(NaN)", [] { ChopReal(NaN); }},
        {"CChop NaN part", [] { CChop(C(NaN, 0)); }},
        {"NormalizeAngle(NaN)", [] { NormalizeAngle(NaN); }},
        {"NormalizeAngle(inf)", [] { NormalizeAngle(Inf); }},
        {"NormalizeAngle(-inf)", [] { NormalizeAngle(-Inf); }},
    };
    for (const auto& c : invalid) EXPECT_THROW(c.run(), EInvalidOp) << c.name;
}

TEST(ComplexValue, NanPassesSilently) {
    // In the sum only one part is NaN on input, yet both come out NaN, matching what CConvert
    // gives for such an operand. In the product the NaN enters both parts through the cross terms.
    ExpectCases({
        {"add", [] { return CAdd(C(NaN, 0), C(1, 1)); }, C(NaN, NaN)},
        {"mul cartesian", [] { return CMul(C(1, 1), C(NaN, 1)); }, C(NaN, NaN)},
    });
    EXPECT_TRUE(std::isnan(CAbs(C(NaN, 0))));
}

}  // namespace
