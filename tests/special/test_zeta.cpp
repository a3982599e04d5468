#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "fpmath.h"
#include "special.h"

namespace {

struct ZetaCase {
    const char* name;
    double sRe, sIm;
    double re, im;
};

class ZetaPartialSum : public testing::TestWithParam<ZetaCase> {};

TEST_P(ZetaPartialSum, MatchesReference) {
    const ZetaCase& c = GetParam();
    ExtComplex result{-9, -9};
    ComplexZeta({c.sRe, c.sIm}, result);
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
    EXPECT_THROW(ComplexZeta({-1000, 0}, result), EInvalidOp);
}

}  // namespace
