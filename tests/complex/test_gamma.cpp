// Gamma function through ln Gamma, and the truncated Bessel series I0 and J0.
#include <cmath>
#include <limits>
#include <numbers>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "complex.h"

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double TwoPi = 2 * std::numbers::pi;

// Shorthand for a Cartesian value, used throughout the case tables.
Complex C(double re, double im) { return CMake(Cartesian, re, im); }

// The library marks infinity by both parts being +Inf; one infinite part alone, or a negative one,
// does not count.
bool IsPointAtInfinity(const Complex& w) { return w.Re == Inf && w.Im == Inf; }

// Distance of an angle from a whole number of turns.
double OffTurns(double t) { return std::abs(std::remainder(t, TwoPi)); }

// --- Gamma values ------------------------------------------------------------------

struct GammaCase {
    const char* name;
    Complex z;
    // For these real arguments the reference imaginary part is 0, which the tolerance below treats
    // like any other value.
    double re, im;  // reference to ~16 digits
};

// GoogleTest finds this overload through the argument's namespace and prints the name instead of
// the raw bytes, so it has to stay beside the type.
void PrintTo(const GammaCase& c, std::ostream* os) { *os << c.name; }

class GammaValues : public ::testing::TestWithParam<GammaCase> {};

TEST_P(GammaValues, MatchReference) {
    const GammaCase& c = GetParam();
    const Complex w = CGamma(c.z);
    // The error is measured against the modulus and applied to both parts, so a part that should
    // be 0 still gets an allowance: for Gamma(5) = 24 it is 2.4e-9.
    const double tol = 1e-10 * std::hypot(c.re, c.im);
    EXPECT_EQ(w.Form, Cartesian);
    EXPECT_NEAR(w.Re, c.re, tol);
    EXPECT_NEAR(w.Im, c.im, tol);
}

// JustAbovePoleMinusTwo uses the double actually stored, about 9.992e-14 above -2. Near that pole
// Gamma is about 1 / (2 * distance), giving 5.004e12 where an exact 1e-13 would give 5e12.
// ThirtyOne is 30!, with logarithm about 74.66, still a finite result, unlike 32 in the next
// table. The lambda makes the names part of the test names, so they must be unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, GammaValues,
    ::testing::Values(
        GammaCase{"One", C(1, 0), 1, 0},
        GammaCase{"Two", C(2, 0), 1, 0},
        GammaCase{"Five", C(5, 0), 24, 0},
        GammaCase{"Half", C(0.5, 0), 1.7724538509055160, 0},
        GammaCase{"OnePlusI", C(1, 1), 0.49801566811835604, -0.15494982830181069},
        GammaCase{"OneMinusI", C(1, -1), 0.49801566811835604, 0.15494982830181069},
        GammaCase{"MinusHalf", C(-0.5, 0), -3.5449077018110321, 0},
        GammaCase{"MinusThreeHalves", C(-1.5, 0), 2.3632718012073547, 0},
        GammaCase{"JustAbovePoleMinusTwo", C(-2 + 1e-13, 0), 5003999585967.679, 0},
        GammaCase{"ThirtyOne", C(31, 0), 2.6525285981219106e32, 0},
        GammaCase{"MinusFiftyAndAHalf", C(-50.5, 0), -1.4499543939077479e-65, 0},
        GammaCase{"StirlingRange", C(3.7, -2.2), -1.8850260130418729, -0.84979094159458942},
        GammaCase{"LeftHalfPlane", C(-7.3, 0.4), 3.6766460841425842e-05, 1.8576263816187527e-04},
        GammaCase{"HighOnTheImaginaryAxis", C(0.2, 12), 5.3101275452213846e-10, -7.7282080803885363e-09}),
    [](const auto& info) { return std::string(info.param.name); });

struct FixedCase {
    const char* name;
    Complex z;
    // Selects which of the two fixed results is expected.
    bool infinite;  // the point at infinity, else CZero
};

void PrintTo(const FixedCase& c, std::ostream* os) { *os << c.name; }

class GammaFixedValues : public ::testing::TestWithParam<FixedCase> {};

TEST_P(GammaFixedValues, AreExact) {
    const Complex w = CGamma(GetParam().z);
    // These results are set, not computed, so there is no tolerance. Comparing with 0 also accepts
    // a negative zero.
    if (GetParam().infinite) {
        EXPECT_TRUE(IsPointAtInfinity(w)) << w.Re << ", " << w.Im;
    } else {
        EXPECT_EQ(w.Re, 0);
        EXPECT_EQ(w.Im, 0);
    }
}

// The pole test is lopsided: -2 - 1e-13 counts as the pole, while -2 + 1e-13 in the table above
// gives a finite value. Tiny imaginary parts such as -5e-13 are dropped first. Doubles as large as
// 1e20 are whole numbers, so on the axis they are poles, though they exceed a 64-bit integer; with
// imaginary part 1 the value is merely too small and becomes zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, GammaFixedValues,
    ::testing::Values(
        FixedCase{"PoleAtZero", C(0, 0), true},
        FixedCase{"PoleAtMinusTwo", C(-2, 0), true},
        FixedCase{"JustBelowPoleMinusTwo", C(-2 - 1e-13, 0), true},
        FixedCase{"PoleWithChoppedImaginary", C(-3, -5e-13), true},
        FixedCase{"ThirtyTwoIsHuge", C(32, 0), true},
        FixedCase{"MinusHundredAndAHalfIsTiny", C(-100.5, 0), false},
        FixedCase{"FarLeftPole", C(-1e9, 0), true},
        FixedCase{"PoleBeyondTheIntegerRange", C(-1e20, 0), true},
        FixedCase{"PoleAtTheBottomOfTheRange", C(-1.7e308, 0), true},
        FixedCase{"FarLeftOffTheAxis", C(-1e9 + 0.5, 3), false},
        FixedCase{"FarLeftHighUp", C(-1e9, 1e9), false},
        FixedCase{"FarLeftBeyondTheIntegerRange", C(-1e20, 1), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Gamma, ConjugateSymmetryIsExact) {
    // The points cover different routes: 12 + 4i needs no recurrence, -3.3 + 0.7i does, and -250.5
    // + 2i lies in the reflection's range. Equality is exact, so the lower half plane has to
    // mirror the upper one and not be worked out separately.
    for (const Complex z : {C(1, 1), C(-3.3, 0.7), C(12, 4), C(-250.5, 2), C(0.5, 1e-13)}) {
        const Complex up = CGamma(z);
        const Complex down = CGamma(CConj(z));
        EXPECT_EQ(down.Re, up.Re);
        EXPECT_EQ(down.Im, -up.Im);
        const Complex lnUp = CLnGamma(z);
        const Complex lnDown = CLnGamma(CConj(z));
        EXPECT_EQ(lnDown.Re, lnUp.Re);
        EXPECT_EQ(lnDown.Im, -lnUp.Im);
    }
}

TEST(Gamma, InfinitePartIsInvalid) {
    // Large finite arguments end in infinity or zero, but an infinite part is refused, even when
    // the other part is finite.
    EXPECT_THROW(CGamma(C(Inf, 0)), EInvalidOp);
    EXPECT_THROW(CGamma(C(-Inf, 2)), EInvalidOp);
}

// --- ln Gamma ------------------------------------------------------------------------

TEST(LnGamma, StirlingSeriesAtItsLowerEnd) {
    // ln Gamma(9) = ln 40320
    const Complex w = CLnGammaAsymptotic(C(9, 0));
    // The series is used from real part 9 upward, where its truncation error is largest. The value
    // is about 10.6, so 1e-14 allows only a few units in the last place.
    EXPECT_NEAR(w.Re, std::log(40320.0), 1e-14);
    EXPECT_EQ(w.Im, 0);
}

TEST(LnGamma, RealAxisMatchesLgamma) {
    // -199.75 and -200.25 stand on either side of the switch at -200. std::lgamma returns ln
    // |Gamma|, which is the real part.
    for (const double x : {0.3, -4.5, -150.5, -199.75, -200.25, -250.5, -1e6 - 0.5}) {
        const Complex w = CLnGamma(C(x, 0));
        EXPECT_NEAR(w.Re, std::lgamma(x), 1e-12 * std::abs(std::lgamma(x))) << "x = " << x;
        // Gamma(x) < 0 for x in (-2k-1, -2k): the imaginary part is an odd number of half turns.
        const bool negative = std::fmod(std::floor(x), 2.0) != 0;
        // For x = -4.5 the floor is -5 and fmod gives -1, so Gamma is negative and half a turn is
        // taken off. Whole turns are ignored because the imaginary part may hold several of them.
        EXPECT_LT(OffTurns(w.Im - (negative ? std::numbers::pi : 0.0)), 1e-9) << "x = " << x;
    }
}

// ln Gamma(z) = ln Gamma(z + 1) - ln z, across the switch from the recurrence to the
// reflection formula and for imaginary parts where sin(pi z) leaves the double range.
TEST(LnGamma, RecurrenceHoldsAcrossTheReflectionBound) {
    // The points with real part between -201 and -200 have their z + 1 above the switch, so the
    // two sides of the equation take different routes. The others keep both sides in the
    // reflection's range.
    for (const Complex z : {C(-200.5, 0), C(-200.3, 0.25), C(-201.7, 5), C(-200.5, 400),
                            C(-200.9, -1000), C(-5000.5, 3), C(-1e9 + 0.25, 1e9)}) {
        const Complex lhs = CLnGamma(z);
        const Complex rhs = CSub(CLnGamma(C(z.Re + 1, z.Im)), CLn(z));
        const double scale = std::max(1.0, std::abs(lhs.Re));
        EXPECT_NEAR(lhs.Re, rhs.Re, 1e-12 * scale) << z.Re << " + i " << z.Im;
        // Rounding grows with the size of the imaginary part, hence the second term. For the last
        // point that part is near 1.8e10 and the tolerance becomes about 1.8e-4, still small
        // against a turn.
        EXPECT_LT(OffTurns(lhs.Im - rhs.Im), 1e-11 + 1e-14 * std::abs(lhs.Im))
            << z.Re << " + i " << z.Im;
    }
}

TEST(LnGamma, ReferenceValuesFarLeft) {
    struct Case {
        Complex z;
        double re, im;
    };
    for (const Case& c : {Case{C(-300.5, 300), -2227.0973479587682, 805.89151473810354},
                          Case{C(-200.5, 400), -1839.5693953687073, 1632.2903818445196}}) {
        const Complex w = CLnGamma(c.z);
        EXPECT_NEAR(w.Re, c.re, 1e-12 * std::abs(c.re));
        // Values that differ by whole turns give the same Gamma, so the branch of the logarithm is
        // not tested here.
        EXPECT_LT(OffTurns(w.Im - c.im), 1e-9);
    }
}

// A figure scaled up by 1e9 puts real parts anywhere down to -1e9: each call must stay
// cheap, whatever the distance from Stirling's range. The recurrence covers real parts
// from -200 (below that the reflection takes over) up to 9: at most 209 steps, and one
// evaluation of Stirling's series.
constexpr int MaxRecurrenceSteps = 209;

TEST(LnGamma, FarLeftRealPartsCostBoundedWork) {
    for (int i = -20; i <= 20; ++i) {
        for (int j = -20; j <= 20; ++j) {
            // The grid runs from about -1e9 to 1e9 in both directions. The offset 0.37 keeps the
            // row j = 0 away from the poles on the real axis.
            const Complex z = C(i * 5e7 + 0.37, j * 5e7);
            EXPECT_NO_THROW(CGamma(z)) << z.Re << " + i " << z.Im;
            // Declared inside the loop, so each call starts with fresh counters.
            LnGammaWork work;
            CLnGamma(z, &work);
            EXPECT_LE(work.recurrenceSteps, MaxRecurrenceSteps) << z.Re << " + i " << z.Im;
            // Exactly one, on the reflection's side as well: a second evaluation would show up
            // here even if it were cheap.
            EXPECT_EQ(work.seriesEvaluations, 1) << z.Re << " + i " << z.Im;
        }
    }
}

// The longest recurrence starts just above the reflection's range; just below it the
// reflection needs none. Counted work does not change the value.
TEST(LnGamma, RecurrenceLengthAtTheReflectionBoundary) {
    struct Case {
        double x;
        int steps;
    };
    // A step adds 1 while the real part is below 9: -200 needs 209 steps to reach 9, -199.63
    // stands at 8.37 after 208 and needs one more, and 0.37 needs 9. -200 itself still belongs to
    // the recurrence, while -200.5 does not.
    for (const Case c : {Case{-200, MaxRecurrenceSteps}, Case{-199.63, MaxRecurrenceSteps},
                         Case{-200.5, 0}, Case{0.37, 9}, Case{9, 0}}) {
        // Neither value is zero, so -200 is not a pole, which would end the work early. The
        // negative one sends the count through the conjugate route.
        for (double y : {0.25, -3.0}) {
            const Complex z = C(c.x, y);
            LnGammaWork work;
            const Complex counted = CLnGamma(z, &work);
            EXPECT_EQ(work.recurrenceSteps, c.steps) << c.x << " + i " << y;
            EXPECT_EQ(work.seriesEvaluations, 1) << c.x << " + i " << y;
            const Complex plain = CLnGamma(z);
            // Exact equality, since passing a counter may not lead to a different computation.
            EXPECT_EQ(counted.Re, plain.Re) << c.x << " + i " << y;
            EXPECT_EQ(counted.Im, plain.Im) << c.x << " + i " << y;
        }
    }
}

// --- Bessel series ------------------------------------------------------------------

struct BesselCase {
    const char* name;
    // A plain function pointer lets one table serve both I0 and J0.
    Complex (*fn)(const Complex&);
    Complex z;
    double re, im, relTol;
};

void PrintTo(const BesselCase& c, std::ostream* os) { *os << c.name; }

class BesselValues : public ::testing::TestWithParam<BesselCase> {};

TEST_P(BesselValues, MatchReference) {
    const BesselCase& c = GetParam();
    const Complex w = c.fn(c.z);
    // Relative for large values, absolute once the modulus falls below 1. The relTol of 0 at the
    // origin therefore demands exactly 1.
    const double tol = c.relTol * std::max(1.0, std::hypot(c.re, c.im));
    EXPECT_EQ(w.Form, Cartesian);
    EXPECT_NEAR(w.Re, c.re, tol);
    EXPECT_NEAR(w.Im, c.im, tol);
}

// The J0AtThirty reference is not the true J0(30), which is about -0.086, but what the series
// yields when cut at its term limit; changing that limit changes the number. Its terms alternate
// and grow to about 1e11 near k = 15, so much cancels, and the tolerance is 1e-4.
INSTANTIATE_TEST_SUITE_P(
    Cases, BesselValues,
    ::testing::Values(
        BesselCase{"I0AtZero", CBesselI0, C(0, 0), 1, 0, 0},
        BesselCase{"J0AtZero", CBesselJ0, C(0, 0), 1, 0, 0},
        BesselCase{"I0AtOne", CBesselI0, C(1, 0), 1.2660658777520084, 0, 1e-12},
        BesselCase{"J0AtOne", CBesselJ0, C(1, 0), 0.76519768655796655, 0, 1e-12},
        BesselCase{"I0AtTwenty", CBesselI0, C(20, 0), 43558282.559553533, 0, 1e-12},
        // Stopped by the term limit: I0 stays close, J0 is the truncated series.
        BesselCase{"I0AtThirty", CBesselI0, C(30, 0), 781672297817.27680, 0, 1e-12},
        BesselCase{"J0AtThirty", CBesselJ0, C(30, 0), 4.8112178293469803, 0, 1e-4},
        BesselCase{"J0OffTheAxis", CBesselJ0, C(2, 1.5), 0.13128846451431936, -1.1115027613280065, 1e-12}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Bessel, J0OnTheImaginaryAxisIsI0) {
    for (const double y : {1.0, 3.5, 12.0}) {
        // Squaring iy gives -y^2, which cancels the alternating signs of J0, so both series add
        // the same terms. The comparison allows four units in the last place.
        EXPECT_DOUBLE_EQ(CBesselJ0(C(0, y)).Re, CBesselI0(C(y, 0)).Re) << "y = " << y;
    }
}

TEST(Bessel, Failures) {
    EXPECT_THROW(CBesselI0(C(5000, 0)), EOverflow);
    EXPECT_THROW(CBesselJ0(C(0, 5000)), EOverflow);
    // The true I0(3000) is near 10^1300 and no double either, but the sum cut at the term limit
    // stays in range and is returned. The overflow thus depends on the truncated sum and not on
    // the function.
    EXPECT_NO_THROW(CBesselI0(C(3000, 0)));
    EXPECT_THROW(CBesselI0(C(Inf, 0)), EInvalidOp);
    EXPECT_THROW(CBesselJ0(C(1, Inf)), EInvalidOp);
}

}  // namespace
