// The failure model: checked arithmetic of Real, the real functions at their edges,
// and the bit tests that must never fail.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>

#include "fpmath.h"
#include "../extendedbits.h"

namespace {

// A double, so comparing a long double result with it widens it first; infinity keeps its value in
// that conversion.
constexpr double Inf = std::numeric_limits<double>::infinity();
// Comes from the library's own NanValue(), whose bits the SpecialValues test below pins down, so a
// change there reaches the NaN cases in this file.
const double NaN = NanValue();
// A power of two, so exact in long double. It is one more than LLONG_MAX and therefore the first
// positive value that Trunc must refuse, while -TwoTo63 is LLONG_MIN and still fits.
constexpr long double TwoTo63 = 9223372036854775808.0L;

// The call is stored rather than made, so the exception arises inside EXPECT_THROW and not while
// the table is being built. The name is printed when a row does not throw as expected.
struct Step {
    const char* name;
    std::function<void()> run;
};

// --- checked arithmetic ----------------------------------------------------------

TEST(RealArithmetic, InvalidOperations) {
    // One operand of each step is wrapped in Real so that the checked operator is chosen; on two
    // plain doubles 0 * inf would quietly give NaN. The comparisons fail too, even NaN != 0, which
    // is simply true for plain doubles.
    const Step cases[] = {
        {"0 * inf", [] { (void)(Real(0) * Inf); }},
        {"inf - inf", [] { (void)(Real(Inf) - Inf); }},
        {"inf + -inf", [] { (void)(Real(Inf) + -Inf); }},
        {"0 / 0", [] { (void)(Real(0) / 0); }},
        {"inf / inf", [] { (void)(Real(Inf) / Inf); }},
        {"NaN < 1", [] { (void)(Real(NaN) < 1); }},
        {"1 >= NaN", [] { (void)(Real(1) >= NaN); }},
        {"NaN == NaN", [] { (void)(Real(NaN) == NaN); }},
        {"NaN != 0", [] { (void)(Real(NaN) != 0); }},
    };
    for (const auto& c : cases) EXPECT_THROW(c.run(), EInvalidOp) << c.name;
}

TEST(RealArithmetic, ZeroDivideAndOverflow) {
    // Only a finite nonzero dividend counts as a zero divide: 0 / 0 is invalid, and infinity or
    // NaN over zero passes silently, as the neighbouring tests show. The sign of the zero makes no
    // difference.
    EXPECT_THROW((void)(Real(1) / 0), EZeroDivide);
    EXPECT_THROW((void)(Real(-1e-300) / -0.0), EZeroDivide);
    EXPECT_THROW((void)(Real(LDBL_MAX) * 2), EOverflow);           // in the step itself
    EXPECT_THROW((void)(Real(LDBL_MAX) + LDBL_MAX), EOverflow);
    EXPECT_THROW((void)(Real(1e300) * 1e300).ToDouble(), EOverflow);  // when rounded to double
}

TEST(RealArithmetic, SilentCases) {
    EXPECT_TRUE(std::isnan((Real(NaN) + 1).Raw()));  // NaN passes through + and *
    EXPECT_TRUE(std::isnan((Real(NaN) * 0).Raw()));
    // The NaN operand takes precedence over the zero divisor, so this is neither an invalid
    // operation nor a zero divide.
    EXPECT_TRUE(std::isnan((Real(NaN) / 0).Raw()));
    EXPECT_TRUE(std::isnan(Real(NaN).ToDouble()));
    EXPECT_EQ((Real(Inf) / 0).Raw(), Inf);                // infinity is not a new overflow
    EXPECT_EQ((Real(Inf) + 1).ToDouble(), Inf);
    // 1e-600 is still an ordinary extended number; it becomes 0 only on rounding to double. In the
    // next check the product lies below the smallest extended denormal, so the step itself already
    // gives 0.
    EXPECT_EQ((Real(1e-300) * 1e-300).ToDouble(), 0.0);   // underflow is silent
    EXPECT_EQ((Real(LDBL_MIN) * LDBL_MIN).Raw(), 0.0L);
    // The intermediate 1e600 would have overflowed a double. The small extended rounding errors
    // vanish when the quotient is rounded back, hence the exact comparison.
    EXPECT_EQ((Real(1e300) * 1e300 / 1e300).ToDouble(), 1e300);  // extended range on the way
}

// --- bit tests and special values --------------------------------------------------

TEST(BitTests, ClassifyEveryKindWithoutFailing) {
    // Arguments are given as bits because a particular NaN payload cannot be written as an
    // ordinary literal.
    struct Row {
        const char* name;
        std::uint64_t bits;
        bool nan, infinite;
    };
    // A NaN has all exponent bits set and a nonzero fraction; infinity has the same exponent and a
    // zero fraction. The two half-fraction rows catch a test that looks at only one 32-bit word:
    // it would take one of them for infinity. The largest double is one bit pattern below
    // +infinity.
    const Row rows[] = {
        {"NanValue", 0x7FFFFFFFFFFFFFFFULL, true, false},
        {"negative quiet NaN", 0xFFF8000000000000ULL, true, false},
        {"NaN with low-half fraction only", 0x7FF0000000000001ULL, true, false},
        {"NaN with high-half fraction only", 0x7FF0000100000000ULL, true, false},
        {"+infinity", 0x7FF0000000000000ULL, false, true},
        {"-infinity", 0xFFF0000000000000ULL, false, true},
        {"largest double", 0x7FEFFFFFFFFFFFFFULL, false, false},
        {"-0", 0x8000000000000000ULL, false, false},
        {"smallest denormal", 0x0000000000000001ULL, false, false},
    };
    for (const auto& r : rows) {
        const double x = BitCast<double>(r.bits);
        EXPECT_EQ(IsNan(x), r.nan) << r.name;
        EXPECT_EQ(IsInfinite(x), r.infinite) << r.name;
    }
}

TEST(BitTests, SpecialValues) {
    EXPECT_EQ(BitCast<std::uint64_t>(NanValue()), 0x7FFFFFFFFFFFFFFFULL);
    EXPECT_EQ(BitCast<std::uint64_t>(InfinityValue()), 0x7FF0000000000000ULL);
    // The sign is taken by comparing with zero, not by reading the sign bit. Since -0.0 < 0 is
    // false, negative zero gives +Inf, while -1e-300 gives -Inf.
    EXPECT_EQ(SignedInfinity(-0.0), Inf);
    EXPECT_EQ(SignedInfinity(0.0), Inf);
    EXPECT_EQ(SignedInfinity(-1e-300), -Inf);
    EXPECT_EQ(SignedInfinity(-Inf), -Inf);
    EXPECT_THROW(SignedInfinity(NaN), EInvalidOp);  // ordered compare
}

// --- real functions ------------------------------------------------------------------

TEST(RealFunctions, CircularOutOfRangeGivesZero) {
    // From 2^63 on in magnitude the result is 0 and nothing is thrown. The bound itself is already
    // out of range on both sides.
    EXPECT_EQ(Sin(TwoTo63).Raw(), 0.0L);
    EXPECT_EQ(Sin(-TwoTo63).Raw(), 0.0L);
    EXPECT_EQ(Cos(1e20).Raw(), 0.0L);
    // The largest long double below 2^63. Here the result must equal the standard library's
    // exactly, so the zero rule may not start even one step early.
    const long double below = std::nextafter(TwoTo63, 0.0L);  // still in range
    EXPECT_EQ(Sin(below).Raw(), std::sin(below));
    EXPECT_EQ(Cos(below).Raw(), std::cos(below));
    // The doubles next to 0.5 lie about 5.6e-17 below and 1.1e-16 above it, so this tolerance
    // admits 0.5 or its lower neighbour and nothing else.
    EXPECT_NEAR(static_cast<double>(Sin(Pi / 6).Raw()), 0.5, 1e-16);
    EXPECT_TRUE(std::isnan(Cos(NaN).Raw()));  // NaN passes silently
}

// SinCos gives the bits of Sin and Cos, whatever the argument: arbitrary bit patterns
// (NaN payloads included, and in the 80-bit format pseudo-denormals and unnormals),
// multiples of pi/4 where the reductions change quadrant, the out-of-range bound, and
// infinities, which fail alike.
TEST(RealFunctions, SinCosIsSinAndCos) {
    // Compares bits and not values: == would reject two equal NaNs and would accept 0 for -0. An
    // infinite argument must not reach this helper, because Sin and Cos throw on it.
    const auto same = [](long double t) {
        Real s, c;
        SinCos(t, s, c);
        const long double sr = s.Raw(), cr = c.Raw();
        const long double sw = Sin(t).Raw(), cw = Cos(t).Raw();
        return SameBits(sr, sw) && SameBits(cr, cw);
    };
    // A fixed seed makes each run test the same arguments, so a reported failure can be repeated.
    std::uint64_t state = 12345;
    for (int i = 0; i < 200000; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        const std::uint64_t significand = state;
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // Supplies the sign bit and the 15 exponent bits; the significand came from the draw
        // before.
        std::uint16_t top = static_cast<std::uint16_t>(state >> 48U);
        // Every second argument gets an exponent field from 0x3FF0 to 0x402F. With the bias 0x3FFF
        // that is 2^-15 to 2^48, where sine and cosine do real work. A free 15-bit exponent would
        // mostly give arguments that are tiny or beyond 2^63.
        if (i % 2 == 0) top = static_cast<std::uint16_t>((top & 0x8000U) | (0x3FF0U + (top & 0x3FU)));
        // The rest of a wider significand from the same draw: the same arguments' tops everywhere.
        const long double t = ExtendedFromBits(top, significand, significand * 0x9E3779B97F4A7C15ULL);
        // Infinities make both routes throw instead of returning bits, so they are left to the
        // EXPECT_THROW lines at the end.
        if (std::isinf(t)) continue;
        ASSERT_TRUE(same(t)) << std::hexfloat << t;
    }
    for (int k = -20000; k <= 20000; ++k) {
        const long double t = k * (Pi / 4);
        // Each k tests the multiple of pi/4, its neighbour toward zero, which may fall on the
        // other side of a quadrant change, and a grid of step 0.001 over -20 to 20.
        ASSERT_TRUE(same(t) && same(std::nextafter(t, 0.0L)) && same(k * 1e-3L)) << k;
    }
    EXPECT_TRUE(same(TwoTo63) && same(std::nextafter(TwoTo63, 0.0L)) && same(-0.0L) && same(NaN));
    Real s, c;
    EXPECT_THROW(SinCos(Inf, s, c), EInvalidOp);
    EXPECT_THROW(SinCos(-Inf, s, c), EInvalidOp);
}

TEST(RealFunctions, Failures) {
    // Some rows are limits one might expect to succeed: Exp(-inf) does not give 0, and Power(-8,
    // 1/3) does not give the real cube root -2. The integer conversions fail as soon as the result
    // leaves the 64-bit range; 9.3e18 is just above 2^63, about 9.22e18.
    const Step invalid[] = {
        {"Sin(inf)", [] { Sin(Inf); }},
        {"Cos(-inf)", [] { Cos(-Inf); }},
        {"Exp(inf)", [] { Exp(Inf); }},
        {"Exp(-inf)", [] { Exp(-Inf); }},
        {"Ln(-1)", [] { Ln(-1); }},
        {"Ln(-inf)", [] { Ln(-Inf); }},
        {"Sqrt(-1)", [] { Sqrt(-1); }},
        {"Cosh(inf)", [] { Cosh(Inf); }},
        {"Sinh(-inf)", [] { Sinh(-Inf); }},
        {"Power(-8, 1/3)", [] { Power(-8, Real(1) / 3); }},
        {"Trunc(2^63)", [] { Trunc(TwoTo63); }},
        {"Trunc(inf)", [] { Trunc(Inf); }},
        {"Round(9.3e18)", [] { Round(9.3e18); }},
        {"Floor(below -2^63)", [] { Floor(std::nextafter(-TwoTo63, -Inf)); }},
        {"Floor(NaN)", [] { Floor(NaN); }},
    };
    for (const auto& c : invalid) EXPECT_THROW(c.run(), EInvalidOp) << c.name;

    // Ln(-0) belongs here and not with the negative arguments, since -0 compares equal to zero.
    // Zero to a negative power is tested with a whole and a fractional exponent.
    const Step zeroDivide[] = {
        {"Ln(0)", [] { Ln(0); }},
        {"Ln(-0)", [] { Ln(-0.0); }},
        {"Power(0, -1)", [] { Power(0, -1); }},
        {"Power(0, -0.5)", [] { Power(0, -0.5); }},
    };
    for (const auto& c : zeroDivide) EXPECT_THROW(c.run(), EZeroDivide) << c.name;

    // e^11357 is beyond the extended range although cosh(11357) = e^11357 / 2 is not.
    const Step overflow[] = {
        {"Exp(11357)", [] { Exp(11357); }},
        {"Cosh(11357)", [] { Cosh(11357); }},
        {"Sinh(-11357)", [] { Sinh(-11357); }},
        {"Power(10, 5000)", [] { Power(10, 5000); }},
        {"Power(10, 5000.5)", [] { Power(10, 5000.5); }},
    };
    // The logarithm of the largest extended value is about 11356.52, so 11357 is the first whole
    // argument that overflows. 10^5000 lies beyond 1.2e4932 by either kind of exponent.
    for (const auto& c : overflow) EXPECT_THROW(c.run(), EOverflow) << c.name;
}

TEST(RealFunctions, EdgeValues) {
    EXPECT_EQ(Exp(-12000).Raw(), 0.0L);            // underflow is silent
    EXPECT_GT(Exp(710).Raw(), 1e308L);             // finite in the working range
    EXPECT_TRUE(std::isnan(Exp(NaN).Raw()));
    EXPECT_GT(Cosh(11356).Raw(), 1e4931L);
    EXPECT_EQ(Ln(Inf).Raw(), Inf);
    EXPECT_TRUE(std::isnan(Ln(NaN).Raw()));
    // The tolerance is far below the spacing of doubles near 1, so the rounded result has to be
    // exactly 1.0.
    EXPECT_NEAR(static_cast<double>(Ln(Exp(1)).Raw()), 1.0, 1e-18);
    EXPECT_EQ(Sqrt(4).Raw(), 2.0L);
    EXPECT_TRUE(std::signbit(Sqrt(-0.0).Raw()));   // sqrt(-0) = -0, not a failure
    EXPECT_TRUE(std::isnan(Sqrt(NaN).Raw()));
    EXPECT_EQ(ArcTan2(0, 0).Raw(), 0.0L);
    EXPECT_EQ(ArcTan2(-0.0, -1).Raw(), -Pi);       // sign of the zero picks the side
    EXPECT_EQ(ArcTan2(0, -1).Raw(), Pi);
    EXPECT_EQ(ArcTan2(1, 0).Raw(), Pi / 2);
    EXPECT_NEAR(static_cast<double>(ArcTan(1).Raw()), Pi / 4, 1e-18);
}

TEST(RealFunctions, PowerIntegralExponentIsRepeatedProduct) {
    const long double r = 0.1L;
    EXPECT_EQ(Power(r, 1).Raw(), r);   // exactly, no exp(ln) round trip
    EXPECT_EQ(Power(2, 10).Raw(), 1024.0L);
    EXPECT_EQ(Power(-2, 3).Raw(), -8.0L);
    EXPECT_EQ(Power(2, -2).Raw(), 0.25L);
    EXPECT_EQ(Power(5, 0).Raw(), 1.0L);
    EXPECT_EQ(Power(0, 2).Raw(), 0.0L);
    // A fractional exponent has no exact product to compare with, so these two are only near.
    // Real(1) / 3 keeps the exponent in extended precision, but it is still a rounded third.
    EXPECT_NEAR(static_cast<double>(Power(2, 0.5).Raw()), std::sqrt(2.0), 1e-16);
    EXPECT_NEAR(static_cast<double>(Power(27, Real(1) / 3).Raw()), 3.0, 1e-15);
}

TEST(RealFunctions, IntegerParts) {
    struct Row {
        long double t;
        long double intPart;
        long long trunc, round, floor;
    };
    // The negative rows tell the functions apart: -2.7 truncates to -2 but rounds and floors to
    // -3, and -2.5 rounds to the even -2 while its floor is -3. The last row is the lowest value
    // that still fits, so none of the conversions may refuse it.
    const Row rows[] = {
        {2.7L, 2, 2, 3, 2},
        {-2.7L, -2, -2, -3, -3},
        {2.5L, 2, 2, 2, 2},       // halves go to the even neighbour
        {3.5L, 3, 3, 4, 3},
        {-2.5L, -2, -2, -2, -3},
        {0.5L, 0, 0, 0, 0},
        {-TwoTo63, -TwoTo63, LLONG_MIN, LLONG_MIN, LLONG_MIN},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(Int(r.t).Raw(), r.intPart) << static_cast<double>(r.t);
        EXPECT_EQ(Trunc(r.t), r.trunc) << static_cast<double>(r.t);
        EXPECT_EQ(Round(r.t), r.round) << static_cast<double>(r.t);
        EXPECT_EQ(Floor(r.t), r.floor) << static_cast<double>(r.t);
    }
    // Int returns a Real and can pass infinity on, whereas Trunc has no integer for it and throws.
    EXPECT_EQ(Int(Inf).Raw(), Inf);
}

}  // namespace
