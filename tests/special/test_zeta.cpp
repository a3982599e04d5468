/*
 * Tests ComplexZeta in three ways: against tabulated values of the finite sum, at real arguments
 * whose powers leave the double range, and bit for bit against PowerSum, a plain loop that calls
 * CPower for each term. The last comparison runs both routines on the same points through
 * FailureCode, so that a point where one fails must make the other fail in the same way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "complex.h"
#include "fpmath.h"
#include "special.h"
#include "../extendedbits.h"
#include "../failurekind.h"

namespace {

struct ZetaCase {
    const char* name;
    double sRe, sIm;
    double re, im;
};

class ZetaPartialSum : public testing::TestWithParam<ZetaCase> {};

TEST_P(ZetaPartialSum, MatchesReference) {
    const ZetaCase& c = GetParam();
    // No case expects -9 in either part, so a part left unwritten fails the comparison.
    ExtComplex result{-9, -9};
    ComplexZeta({c.sRe, c.sIm}, result);
    // The tolerance is absolute up to magnitude 1 and relative above it: 1e-12 for an expected 0,
    // about 3.8e-8 for 38024.
    EXPECT_NEAR(static_cast<double>(result.Re), c.re, 1e-12 * std::max(1.0, std::abs(c.re)));
    EXPECT_NEAR(static_cast<double>(result.Im), c.im, 1e-12 * std::max(1.0, std::abs(c.im)));
    if (c.sIm == 0) {
        EXPECT_EQ(result.Im, 0);  // a real s gives a real sum
    }
}

// The sum of n^-s for n = 1 ... 48 only: no tail, no continuation, no pole.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZetaPartialSum,
    testing::Values(ZetaCase{"Zero", 0, 0, 48, 0}, ZetaCase{"MinusOne", -1, 0, 1176, 0},
                    ZetaCase{"MinusTwo", -2, 0, 38024, 0},
                    ZetaCase{"OneIsHarmonicNumber", 1, 0, 4.45879717506412, 0},
                    ZetaCase{"TwoWithoutTail", 2, 0, 1.62431624049367, 0},
                    ZetaCase{"Three", 3, 0, 1.20184436330517, 0},
                    ZetaCase{"TwoPlusI", 2, 1, 1.15101699411173, -0.452095123672344},
                    ZetaCase{"I", 0, 1, -34.2565785411096, -1.97615912669338},
                    ZetaCase{"LeftHalf", -0.5, 3, -44.1917742032963, 90.3423334027557}),
    [](const auto& info) { return std::string(info.param.name); });

// 48^s leaves the double range above Re s = 183.35; below -183.35 its reciprocal does,
// and once n^s has vanished altogether the reciprocal is 0/0.
TEST(ZetaRange, PowersBeyondRangeFail) {
    ExtComplex result;
    EXPECT_THROW(ComplexZeta({190, 0}, result), EOverflow);
    EXPECT_THROW(ComplexZeta({-190, 0}, result), EOverflow);
    // The third term already vanishes here: 3^-1000 is about 1e-477, far below the least double,
    // while 2^-1000, about 1e-301, still fits.
    EXPECT_THROW(ComplexZeta({-1000, 0}, result), EInvalidOp);
}

// The partial sum with every power formed by CPower, as the routine's table of logarithms
// stands in for: the same bits and the same failures.
void PowerSum(const ExtComplex& s, ExtComplex& result) {
    // The term for n = 1 is 1 whatever s is, so the loop starts at 2.
    Complex sum = CMake(Cartesian, 1.0, 0.0);
    const Complex exponent = CMake(Cartesian, Real(s.Re).ToDouble(), Real(s.Im).ToDouble());
    for (int n = 2; n <= 48; ++n) {
        const Complex power = CPower(CMake(Cartesian, n, 0.0), exponent);
        // The reciprocal is the conjugate over the squared magnitude: a power of 3 + 4i gives q =
        // 25 and the term 0.12 - 0.16i.
        const Real q = Real(power.Re) * power.Re + Real(power.Im) * power.Im;
        const Complex term =
            CMake(Cartesian, (Real(power.Re) / q).ToDouble(), (-Real(power.Im) / q).ToDouble());
        sum = CAdd(sum, term);
    }
    // Written only after the loop, so an exception on the way leaves the caller's result as it
    // was.
    result.Re = sum.Re;
    result.Im = sum.Im;
}

int FailureCode(void (*f)(const ExtComplex&, ExtComplex&), const ExtComplex& s, ExtComplex& r) {
    return static_cast<int>(FailureOf([&] { f(s, r); }));
}

TEST(ZetaPartialSum, SameAsPowersOfEachTerm) {
    const long double inf = std::numeric_limits<long double>::infinity();
    std::vector<ExtComplex> points = {{0, 0}, {1, 0}, {-1, 0}, {2, 1}, {0, 1}, {183.3L, 0}, {183.4L, 0},
                                      {-183.3L, 0}, {-183.4L, 2}, {1E300L, 0}, {inf, 0}, {0, inf},
                                      {std::nanl(""), 0}, {0.5L, 1E15L}, {1E400L, 0}};
    // The fixed seed gives the same points on every run; the unsigned products wrap modulo 2^64.
    std::uint64_t state = 3;
    for (int i = 0; i < 3000; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The shift keeps the upper 53 bits, and dividing by 2^53 gives a value from 0 up to but
        // not including 1.
        const long double a = static_cast<long double>(state >> 11U) / 9007199254740992.0L;
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        const long double b = static_cast<long double>(state >> 11U) / 9007199254740992.0L;
        // Odd rounds spread Re s over -200 to 200, which crosses the range limits near 183.35 on
        // both sides; even rounds stay within -4 to 4, where sums are ordinary.
        points.push_back(i % 2 ? ExtComplex{400 * a - 200, 200 * b - 100} : ExtComplex{8 * a - 4, 60 * b - 30});
    }
    for (const ExtComplex& s : points) {
        ExtComplex fast{}, plain{};
        const int f = FailureCode(ComplexZeta, s, fast);
        const int p = FailureCode(PowerSum, s, plain);
        ASSERT_EQ(f, p) << double(s.Re) << " " << double(s.Im);
        // Values are compared only when neither routine failed.
        if (f == 0) {
            ASSERT_TRUE(SameBits(fast.Re, plain.Re)) << double(s.Re) << " " << double(s.Im);
            ASSERT_TRUE(SameBits(fast.Im, plain.Im)) << double(s.Re) << " " << double(s.Im);
        }
    }
}

}  // namespace
