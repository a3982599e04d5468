/*
 * Checks the Jacobi elliptic functions sn, cn and dn, first for real arguments with a free
 * parameter, then for complex arguments at one fixed modulus. The real routine JacobiSnCnDn takes
 * the complementary parameter emc = 1 - m and writes three outputs; the complex ones return one
 * value each. Short wrappers carry complex values between ExtComplex and std::complex<double>, so
 * that identities can be written as plain arithmetic. Besides reference values, the complex
 * results are tied to the real routine on both axes, to the algebraic identities, to the
 * derivative of sn and to the behaviour at a pole.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>

#include "fpmath.h"
#include "special.h"

namespace {

// The mean iteration stops at a relative difference of 0.0003, which leaves the
// results true to about ten digits.
constexpr double Tol = 1e-9;
// 0.2 squared. Calls to the real routine for this parameter pass 1 - M = 0.96; passing M itself
// selects the complementary parameter 0.96, as the imaginary axis needs.
constexpr double M = 0.04;                                // parameter of the fixed modulus 0.2
constexpr double QuarterPeriod = 1.5868678474541664;      // K(0.04)
constexpr double ImagQuarterPeriod = 3.0161124924776475;  // K(0.96)

using C = std::complex<double>;

// Narrows both parts to double, so all comparisons of complex results happen in double precision.
C ToC(const ExtComplex& z) { return {static_cast<double>(z.Re), static_cast<double>(z.Im)}; }
ExtComplex ToExt(C z) { return {z.real(), z.imag()}; }
C Sn(C z) { return ToC(ComplexSn(ToExt(z))); }
C Cn(C z) { return ToC(ComplexCn(ToExt(z))); }
C Dn(C z) { return ToC(ComplexDn(ToExt(z))); }

// tol is relative to the larger of 1 and |want|.
void ExpectNear(C got, C want, double tol, const char* what) {
    const double scale = std::max(1.0, std::abs(want));
    EXPECT_NEAR(got.real(), want.real(), tol * scale) << what;
    EXPECT_NEAR(got.imag(), want.imag(), tol * scale) << what;
}

// The tolerance is absolute and set per case; 0 demands exact equality.
struct RealCase {
    const char* name;
    double u, emc;
    double sn, cn, dn;
    double tol;
};

class JacobiReal : public testing::TestWithParam<RealCase> {};

TEST_P(JacobiReal, MatchesReference) {
    const RealCase& c = GetParam();
    // sn and cn of a real argument never leave [-1, 1], and no expected dn is near -9, so an
    // output that is not written shows up as a failure.
    double sn = -9, cn = -9, dn = -9;
    JacobiSnCnDn(c.u, c.emc, sn, cn, dn);
    EXPECT_NEAR(sn, c.sn, c.tol);
    EXPECT_NEAR(cn, c.cn, c.tol);
    EXPECT_NEAR(dn, c.dn, c.tol);
}

// emc = 0 means m = 1, where sn is tanh u and cn = dn = 1 / cosh u. emc = -0.5 means m = 1.5,
// which is outside the usual range 0 to 1 and has to be mapped back into it.
INSTANTIATE_TEST_SUITE_P(
    Cases, JacobiReal,
    testing::Values(RealCase{"ZeroArgument", 0, 0.96, 0, 1, 1, 0},
                    RealCase{"ZeroArgumentSmallEmc", 0, 0.04, 0, 1, 1, 0},
                    RealCase{"ZeroArgumentNegativeEmc", 0, -0.5, 0, 1, 1, 0},
                    // cn/sn is near 1e200 here and squared on the way back: no overflow.
                    RealCase{"TinyArgument", 1e-200, 0.96, 1e-200, 1, 1, 0},
                    // The scaled argument h u is rounded to double before Sin and Cos;
                    // kept wider, sn moves by 3e-9 and dn by 3e-11 here.
                    RealCase{"LargeArgumentScaledInDouble", 1e8, 0.96, -0.23469908064472447,
                             0.97206807454237543, 0.99889771931954119, 1e-12},
                    RealCase{"ParameterM", 1.0, 0.96, 0.8385134868811394, 0.5448808423118152,
                             0.9858376160873236, Tol},
                    RealCase{"ParameterOneMinusM", 1.0, 0.04, 0.7650025953518834,
                             0.6440271959357636, 0.6619518018259994, Tol},
                    RealCase{"NegativeEmcMapsMAboveOne", 0.4, -0.5, 0.3752489276021021,
                             0.9269240758193048, 0.8881342035414515, Tol},
                    RealCase{"DegenerateSeries", 0.2, 0, 0.197375320224904, 1 / 1.0200667556190758,
                             1 / 1.0200667556190758, 1e-15},
                    RealCase{"DegenerateExponential", 1.5, 0, 0.9051482536448664,
                             0.4250960349422805, 0.4250960349422805, 1e-15}),
    [](const auto& info) { return std::string(info.param.name); });

// At the quarter period sn has its maximum, so an error of 1e-9 in the argument moves cn by about
// 1e-9 but sn by only 5e-19, which is lost when rounding to double. That is why sn can be compared
// exactly and cn cannot. dn is sqrt(0.96) there.
TEST(JacobiSnCnDn, QuarterPeriodGivesOneExactly) {
    double sn = 0, cn = 0, dn = 0;
    JacobiSnCnDn(QuarterPeriod, 1 - M, sn, cn, dn);
    EXPECT_EQ(sn, 1.0);
    EXPECT_NEAR(cn, 0, 1e-9);
    EXPECT_NEAR(dn, std::sqrt(1 - M), Tol);
}

// These two serve the case emc = 0. cosh(800) is near 1e347 and must raise, not return infinity.
TEST(JacobiHyperbolic, ValuesAndOddness) {
    EXPECT_NEAR(JacobiCosh(2), 3.7621956910836314, 1e-15);
    EXPECT_NEAR(JacobiTanh(2), 0.9640275800758169, 1e-15);
    EXPECT_NEAR(JacobiTanh(0.29), -JacobiTanh(-0.29), 1e-17);
    EXPECT_DOUBLE_EQ(JacobiTanh(0.3), 0.2913126124515909);
    EXPECT_THROW(JacobiCosh(800), EOverflow);
}

struct ComplexCase {
    const char* name;
    C z, sn, cn, dn;
};

class JacobiComplex : public testing::TestWithParam<ComplexCase> {};

// Each function is called on its own, so a wrong value is reported under its own name.
TEST_P(JacobiComplex, MatchesReference) {
    const ComplexCase& c = GetParam();
    ExpectNear(Sn(c.z), c.sn, Tol, "sn");
    ExpectNear(Cn(c.z), c.cn, Tol, "cn");
    ExpectNear(Dn(c.z), c.dn, Tol, "dn");
}

// On the real axis all three values are real; on the imaginary axis sn is purely imaginary while
// cn and dn stay real and exceed 1.
INSTANTIATE_TEST_SUITE_P(Cases, JacobiComplex,
                         testing::Values(ComplexCase{"RealAxis",
                                                     {1.0, 0},
                                                     {0.838513486881139, 0},
                                                     {0.544880842311815, 0},
                                                     {0.985837616087324, 0}},
                                         ComplexCase{"ImaginaryAxis",
                                                     {0, 0.8},
                                                     {0, 0.893309642964841},
                                                     {1.34089601319937, 0},
                                                     {1.01583467391528, 0}},
                                         ComplexCase{"FirstQuadrant",
                                                     {0.7, 0.4},
                                                     {0.69525195863695, 0.311589612812934},
                                                     {0.826121659622319, -0.262229280731073},
                                                     {0.992282607187173, -0.00873272541632921}},
                                         ComplexCase{"SecondQuadrant",
                                                     {-1.3, 2.1},
                                                     {-3.49887325620703, 0.705421539026462},
                                                     {0.734748414798998, 3.35921862169285},
                                                     {0.740274691233219, 0.133365659341419}},
                                         ComplexCase{"FourthQuadrant",
                                                     {2.5, -1.7},
                                                     {1.90266605317798, 1.94881270482803},
                                                     {-2.08405245643753, 1.77919695160485},
                                                     {1.01414885118851, -0.146248345028752}}),
                         [](const auto& info) { return std::string(info.param.name); });

// With a zero imaginary part the factors in y are 0 or 1, so no rounding is added and the results
// must equal the real routine's exactly.
TEST(JacobiComplex, RealArgumentGivesRealValues) {
    for (double x : {-2.0, 0.3, 1.7, 5.0}) {
        double sn = 0, cn = 0, dn = 0;
        JacobiSnCnDn(x, 1 - M, sn, cn, dn);
        EXPECT_EQ(Sn({x, 0}), C(sn, 0)) << x;
        EXPECT_EQ(Cn({x, 0}), C(cn, 0)) << x;
        EXPECT_EQ(Dn({x, 0}), C(dn, 0)) << x;
    }
}

// sn(iy | m) = i sn(y | 1-m) / cn(y | 1-m). The largest y, 2.0, stays below the pole at 3.016,
// where cn reaches 0.
TEST(JacobiComplex, ImaginaryArgumentIsSnOverCnOfComplementaryParameter) {
    for (double y : {-1.1, 0.25, 2.0}) {
        double sy = 0, cy = 0, dy = 0;
        JacobiSnCnDn(y, M, sy, cy, dy);
        const C sn = Sn({0, y});
        EXPECT_EQ(sn.real(), 0) << y;
        EXPECT_NEAR(sn.imag(), sy / cy, 1e-14 * std::abs(sy / cy)) << y;
    }
}

// Sampled over a grid that avoids the poles at i K' + 2 K n.
TEST(JacobiComplex, IdentitiesAndConjugateSymmetry) {
    // Both steps are exact in binary, so the loops meet their end values precisely: 9 by 9 points.
    // The largest |y| is 2.5, below the pole's 3.016.
    for (double x = -3.0; x <= 3.0; x += 0.75) {
        for (double y = -2.5; y <= 2.5; y += 0.625) {
            const C z(x, y);
            const C s = Sn(z), c = Cn(z), d = Dn(z);
            ExpectNear(s * s + c * c, 1, Tol, "sn^2 + cn^2");
            ExpectNear(d * d + M * s * s, 1, Tol, "dn^2 + m sn^2");
            // Conjugation changes just the sign of y, so the tolerance can be far tighter than for
            // the identities, which carry the error of the mean iteration.
            ExpectNear(Sn(std::conj(z)), std::conj(s), 1e-15, "conj sn");
            ExpectNear(Cn(std::conj(z)), std::conj(c), 1e-15, "conj cn");
            ExpectNear(Dn(std::conj(z)), std::conj(d), 1e-15, "conj dn");
        }
    }
}

// Analytic: the difference quotients along both directions agree and equal cn dn.
TEST(JacobiComplex, SnIsAnalyticWithDerivativeCnDn) {
    // With values near 1, a central difference has a truncation error of about h^2 = 1e-10 and a
    // rounding error of about 1e-16 / h = 1e-11, both well under the 1e-7 allowed.
    constexpr double h = 1e-5;
    for (C z : {C(0.7, 0.4), C(-1.3, 1.1), C(2.2, -0.6)}) {
        const C alongRe = (Sn(z + h) - Sn(z - h)) / (2 * h);
        // The step is i h, so the divisor has to be 2 i h; dividing by 2 h would turn the quotient
        // by 90 degrees.
        const C alongIm = (Sn(z + C(0, h)) - Sn(z - C(0, h))) / C(0, 2 * h);
        const C want = Cn(z) * Dn(z);
        ExpectNear(alongRe, want, 1e-7, "along Re");
        ExpectNear(alongIm, want, 1e-7, "along Im");
    }
}

// At i K' the denominator is exactly zero: the division fails instead of giving inf
// (0/0 for sn's real part, whose numerator sn(0) dn(K') vanishes).
TEST(JacobiComplex, CommonPoleRaises) {
    // The exception type separates the cases: 0/0 is an invalid operation, a nonzero numerator
    // over 0 a zero divide.
    const ExtComplex pole{0, ImagQuarterPeriod};
    EXPECT_THROW(ComplexSn(pole), EInvalidOp);
    EXPECT_THROW(ComplexCn(pole), EZeroDivide);
    EXPECT_THROW(ComplexDn(pole), EZeroDivide);
}

}  // namespace
