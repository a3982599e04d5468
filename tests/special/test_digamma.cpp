/*
 * Checks the complex digamma function, integer powers and the table-based exponential and
 * hyperbolic functions against known values, and bounds their work on huge arguments.
 * ComplexDigamma overwrites its two arguments with the real and imaginary parts of the result, so
 * the tests load copies and keep the inputs for their messages. An optional DigammaWork pointer
 * receives counts of shift terms and exponential factors, so bounded work is proved by counting
 * and not by timing. Results out of range are expected as exceptions, poles as a fixed value.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "digamma.h"
#include "fpmath.h"
#include "special.h"

namespace {

struct PsiCase {
    const char* name;
    double x, y;
    double re, im;
};

class Digamma : public testing::TestWithParam<PsiCase> {};

TEST_P(Digamma, MatchesReference) {
    const PsiCase& c = GetParam();
    double re = c.x, im = c.y;
    ComplexDigamma(re, im);
    // The tolerance is relative above 1 and absolute below: 1e-7 for an expected 10000, but 1e-11
    // for 0.036.
    EXPECT_NEAR(re, c.re, 1e-11 * std::max(1.0, std::abs(c.re)));
    EXPECT_NEAR(im, c.im, 1e-11 * std::max(1.0, std::abs(c.im)));
}

// 7.99 and 8 lie on the two sides of the shift: the first is moved up by 8 - 7 = 1 term, the
// second by none. A negative x needs the reflection.
INSTANTIATE_TEST_SUITE_P(
    Cases, Digamma,
    testing::Values(PsiCase{"One", 1, 0, -0.577215664901533, 0},
                    PsiCase{"Half", 0.5, 0, -1.96351002602142, 0},
                    PsiCase{"MinusHalf", -0.5, 0, 0.0364899739785765, 0},
                    PsiCase{"EightUnshifted", 8, 0, 2.01564147795561, 0},
                    PsiCase{"JustBelowEightShifted", 7.99, 0, 2.01430922204622, 0},
                    PsiCase{"Hundred", 100, 0, 4.60016185273809, 0},
                    PsiCase{"I", 0, 1, 0.094650320622477, 2.07667404746858},
                    PsiCase{"FirstQuadrant", 3, 4, 1.55035981733341, 1.01050220918604},
                    PsiCase{"NearZeroOffAxis", 0, 0.001, -0.577214462845667, 1000.00164493298},
                    PsiCase{"NearPoleOffAxis", -3, 0.0001, 1.256117668832, 10000.0003006045},
                    PsiCase{"ReflectedUpper", -2.5, 0.3, 1.10800301347547, 2.21454606469322},
                    PsiCase{"ReflectedLower", -2.5, -0.3, 1.10800301347547, -2.21454606469322},
                    PsiCase{"ReflectedFar", -7.3, 2.2, 2.09294328733202, 2.86701088170302}),
    [](const auto& info) { return std::string(info.param.name); });

// A pole writes constants instead of raising, so the comparison is exact. Doubles as large as
// 1e300 are all integers, which makes -1e300 a pole too.
TEST(DigammaPoles, ZeroAndNegativeIntegersAnswerFixedValue) {
    for (double x : {0.0, -0.0, -3.0, -1e300}) {
        double re = x, im = 0;
        ComplexDigamma(re, im);
        EXPECT_EQ(re, 1e10) << x;
        EXPECT_EQ(im, 0) << x;
    }
}

// psi(conj z) = conj psi(z): negating y must keep the real part and negate the imaginary one, also
// where a negative x leads through the reflection.
TEST(DigammaSymmetry, ConjugateOnBothSidesOfTheAxis) {
    for (double x : {-6.7, -2.5, -0.2, 0.4, 3.3}) {
        for (double y : {0.05, 0.3, 2.0, 40.0}) {
            double re1 = x, im1 = y, re2 = x, im2 = -y;
            ComplexDigamma(re1, im1);
            ComplexDigamma(re2, im2);
            EXPECT_NEAR(re1, re2, 1e-13 * std::max(1.0, std::abs(re1))) << x << " " << y;
            EXPECT_NEAR(im1, -im2, 1e-13 * std::max(1.0, std::abs(im1))) << x << " " << y;
        }
    }
}

// TableExp multiplies in one factor e or 1/e per whole unit of the argument, but stops
// where the product has left the double range: overflowing within 710 factors, or
// underflowed to 0 within 747 (e^-745 is below the least denormal).
constexpr int MaxGrowingFactors = 710;
constexpr int MaxShrinkingFactors = 747;

// With a negative real part a large imaginary part takes the tanh's exponential out of
// the double range: overflow one way, zero divide by its vanished reciprocal the
// other. Neither may take long, however large the argument: the shift adds at most
// eight terms, and the tanh takes two bounded exponentials.
TEST(DigammaRange, LargeArgumentsFailWithBoundedWork) {
    struct Case {
        double x, y;
        bool overflow;
    };
    // 1e20 needs neither shift nor reflection. There the series fails: the squared modulus 1e40 to
    // the 8th power is 1e320, beyond the double range.
    for (const Case c : {Case{-0.5, -300, true}, Case{-0.5, 300, false}, Case{-0.5, -1e17, true},
                         Case{-0.5, 1e17, false}, Case{1e20, 0, true}}) {
        double re = c.x, im = c.y;
        DigammaWork work;
        if (c.overflow) {
            EXPECT_THROW(ComplexDigamma(re, im, &work), EOverflow) << c.y;
        } else {
            EXPECT_THROW(ComplexDigamma(re, im, &work), EZeroDivide) << c.y;
        }
        // The counts are read after the exception, so they cover the work done up to the failure.
        EXPECT_LE(work.shiftTerms, 8) << c.x << " " << c.y;
        EXPECT_LE(work.expFactors, 2 * MaxShrinkingFactors) << c.x << " " << c.y;
    }
}

// The counted call gives what the plain one gives; the shift takes 8 - trunc(|x|) terms.
TEST(DigammaRange, CountedWorkOfOrdinaryArguments) {
    struct Case {
        double x, y;
        int shiftTerms;
    };
    // The size of x counts, not its sign: -7.5 gives 8 - 7 = 1 term and -2.5 gives 8 - 2 = 6.
    for (const Case c : {Case{0.001, 0.5, 8}, Case{-7.5, 0.3, 1}, Case{3.2, -1, 5}, Case{8, 2, 0},
                         Case{-2.5, 40, 6}}) {
        double re = c.x, im = c.y;
        DigammaWork work;
        ComplexDigamma(re, im, &work);
        double plainRe = c.x, plainIm = c.y;
        ComplexDigamma(plainRe, plainIm);
        EXPECT_EQ(re, plainRe) << c.x << " " << c.y;
        EXPECT_EQ(im, plainIm) << c.x << " " << c.y;
        EXPECT_EQ(work.shiftTerms, c.shiftTerms) << c.x << " " << c.y;
        EXPECT_LE(work.expFactors, 2 * MaxGrowingFactors) << c.x << " " << c.y;
    }
}

// A negative exponent divides 1 by the positive power, so 0.5^-2000 fails as a division by zero
// and not as an overflow of 2^2000.
TEST(IntPow, Values) {
    EXPECT_EQ(IntPow(2, -3), 0.125);
    EXPECT_EQ(IntPow(-2, 3), -8);
    EXPECT_EQ(IntPow(3, 4), 81);
    EXPECT_EQ(IntPow(0.7, 0), 1);
    EXPECT_EQ(IntPow(0, 0), 1);
    EXPECT_THROW(IntPow(10, 400), EOverflow);
    EXPECT_THROW(IntPow(0.5, -2000), EZeroDivide);  // 0.5^2000 has vanished
    // The result is about e^2 = 7.39. Rounding errors near 1e-16 grow with the exponent 2e9 to
    // about 2e-7, hence the wide tolerance.
    const double x = 1 + 1e-9;
    EXPECT_NEAR(IntPow(x, 2000000000), std::pow(x, 2e9), 1e-6 * std::pow(x, 2e9));  // no long run
}

// The digits are binary, worth 1/2, 1/4 and so on down to 1/512; their sum plus the remainder r
// gives f.
struct SplitCase {
    const char* name;
    double f;
    std::array<double, FractionDigits> digits;
    double r;
};

class SplitFractionCases : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitFractionCases, DigitsAndRemainder) {
    const SplitCase& c = GetParam();
    const FractionSplit s = SplitFraction(c.f);
    EXPECT_EQ(s.D, c.digits);
    EXPECT_EQ(s.r, c.r);
}

// 0.3 takes 1/4, leaving 0.05, then 1/32, 1/64 and 1/512, leaving about 0.00117. 0.75 leaves
// exactly 1/4 after D1, so D2 stays 0 and the lower digits end with 1/512 over.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitFractionCases,
    testing::Values(SplitCase{"Zero", 0, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
                    // The strict test leaves D1 unset at exactly one half.
                    SplitCase{"Half", 0.5, {0, 1, 1, 1, 1, 1, 1, 1, 1}, 1.0 / 512},
                    SplitCase{"ThreeQuarters", 0.75, {1, 0, 1, 1, 1, 1, 1, 1, 1}, 1.0 / 512},
                    SplitCase{"Small", 0.001, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0.001},
                    SplitCase{"Mixed",
                              0.3,
                              {0, 1, 0, 0, 1, 1, 0, 0, 1},
                              0.3 - 0.25 - 1.0 / 32 - 1.0 / 64 - 1.0 / 512}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TableExp, Values) {
    EXPECT_EQ(TableExp(0), 1);
    for (double a : {0.5, -0.5, 1.0, 0.3, -2.75, 10.1, 700.0, -700.0}) {
        EXPECT_NEAR(TableExp(a), std::exp(a), 1e-13 * std::exp(a)) << a;
    }
}

TEST(TableExp, HugeMagnitudesEndWithinBoundedFactors) {
    enum Outcome { Vanishes, Positive, Overflows };
    struct Case {
        double a;
        Outcome outcome;
    };
    // e^709.5 is about 1.35e308, still under the double limit of about 1.80e308; e^710 is over it.
    for (const Case c : {Case{-800, Vanishes},  // underflowed past the denormals
                         Case{-1e18, Vanishes}, Case{-1e300, Vanishes},
                         Case{-759.924, Vanishes},  // the longest way down to 0
                         Case{-740, Positive},      // a denormal, still there
                         Case{709.5, Positive}, Case{710, Overflows}, Case{1e18, Overflows},
                         Case{1e300, Overflows}}) {
        DigammaWork work;
        switch (c.outcome) {
            case Vanishes: EXPECT_EQ(TableExp(c.a, &work), 0) << c.a; break;
            case Positive: EXPECT_GT(TableExp(c.a, &work), 0) << c.a; break;
            case Overflows: EXPECT_THROW(TableExp(c.a, &work), EOverflow) << c.a; break;
        }
        EXPECT_LE(work.expFactors, c.a < 0 ? MaxShrinkingFactors : MaxGrowingFactors) << c.a;
    }
}

TEST(TableHyperbolic, Values) {
    EXPECT_NEAR(TableSinh(0.2), 0.201336002541094, 1e-16);  // series
    EXPECT_NEAR(TableSinh(2), 3.626860407847019, 1e-14);
    EXPECT_NEAR(TableCosh(0.2), 1.020066755619076, 1e-15);
    EXPECT_NEAR(TableCosh(2), 3.762195691083631, 1e-14);
    EXPECT_NEAR(TableTanh(2), 0.964027580075817, 1e-15);
    EXPECT_NEAR(TableTanh(0.3), 0.291312612451591, 1e-15);
    // The reflection passes pi y with either sign, so the tanh has to be odd.
    for (double t : {0.1, 0.34, 0.35, 1.0, 3.0, 20.0}) {
        EXPECT_NEAR(TableTanh(-t), -TableTanh(t), 1e-15) << t;
    }
}

}  // namespace
