// The routines rewritten for speed against their plain formulations: the checked
// arithmetic step by step, and sine and cosine called one at a time. Same bits of both
// parts (NaN payloads included) and the same failure, on special values, arbitrary bit
// patterns and ordinary values.
#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "complex.h"
#include "../failurekind.h"

namespace {

// --- the plain formulations -------------------------------------------------------------

Complex PlainConvert(const Complex& z, ComplexForm form) {
    // The order of the checks is part of the result. Infinity comes before NaN, so (Inf, NaN)
    // becomes the point at infinity. Both come before the form test, so a value already in the
    // wanted form is still normalised: Cartesian (Inf, 1) turns into (Inf, Inf).
    if (IsInfinite(z.Re) || IsInfinite(z.Im)) {
        return form == Polar ? CMake(Polar, InfinityValue(), 0) : CMake(Cartesian, InfinityValue(), InfinityValue());
    }
    // The NaN value is Cartesian even when Polar was asked for, and the comparison of forms checks
    // this too.
    if (IsNan(z.Re) || IsNan(z.Im)) return CMake(Cartesian, NanValue(), NanValue());
    if (z.Form == form) return z;
    if (z.Form == Polar) {
        return CMake(Cartesian, (Cos(z.Angle) * z.Modulus).ToDouble(), (Sin(z.Angle) * z.Modulus).ToDouble());
    }
    // The squares are summed in the extended range and only the root is rounded: for (3e200,
    // 4e200) the sum 2.5e401 is no double, but the modulus 5e200 is.
    const double modulus = Sqrt(Real(z.Re) * z.Re + Real(z.Im) * z.Im).ToDouble();
    return CMake(Polar, modulus, ArcTan2(z.Im, z.Re).ToDouble());
}

Complex PlainAdd(const Complex& a, const Complex& b) {
    // Converting is needed even for Cartesian operands because it widens a single infinite part to
    // both. (Inf, 0) minus itself therefore fails as inf - inf.
    const Complex x = PlainConvert(a, Cartesian);
    const Complex y = PlainConvert(b, Cartesian);
    return CMake(Cartesian, (Real(x.Re) + y.Re).ToDouble(), (Real(x.Im) + y.Im).ToDouble());
}

Complex PlainSub(const Complex& a, const Complex& b) {
    const Complex x = PlainConvert(a, Cartesian);
    const Complex y = PlainConvert(b, Cartesian);
    return CMake(Cartesian, (Real(x.Re) - y.Re).ToDouble(), (Real(x.Im) - y.Im).ToDouble());
}

Complex PlainMul(const Complex& a, const Complex& b) {
    // The second operand takes the form of the first, which also fixes the form of the result. The
    // first is used as it stands, so its infinities and NaNs go straight into the checked
    // arithmetic.
    const Complex c = PlainConvert(b, a.Form);
    if (a.Form == Polar) {
        // The sum is rounded to double before the angle is normalised; normalising the extended
        // sum could change the last bit.
        const double angle = (Real(a.Angle) + c.Angle).ToDouble();
        return CMake(Polar, (Real(a.Modulus) * c.Modulus).ToDouble(), NormalizeAngle(angle));
    }
    // Products and sums stay extended and each part is rounded once. A cross product beyond the
    // double range is harmless if the final part fits.
    return CMake(Cartesian, (Real(a.Re) * c.Re - Real(a.Im) * c.Im).ToDouble(),
                 (Real(a.Re) * c.Im + Real(a.Im) * c.Re).ToDouble());
}

Complex PlainDiv(const Complex& a, const Complex& b) {
    const Complex c = PlainConvert(b, a.Form);
    if (a.Form == Polar) {
        const double angle = (Real(a.Angle) - c.Angle).ToDouble();
        return CMake(Polar, (Real(a.Modulus) / c.Modulus).ToDouble(), NormalizeAngle(angle));
    }
    // The squared modulus is rounded to double before dividing, which affects both bits and
    // failures: a divisor of 1e200 gives 1e400 and overflows here, although the quotient might be
    // an ordinary number.
    const double d = (Real(c.Re) * c.Re + Real(c.Im) * c.Im).ToDouble();
    // Also reached by underflow: a divisor of 1e-200 squares to 1e-400, which rounds to 0, and the
    // quotient becomes zero instead of a failure. The polar branch has no such rule, and a zero
    // modulus there throws.
    if (Real(d) == 0) return CMake(Cartesian, 0, 0);
    return CMake(Cartesian, ((Real(a.Re) * c.Re + Real(a.Im) * c.Im) / d).ToDouble(),
                 ((Real(a.Im) * c.Re - Real(a.Re) * c.Im) / d).ToDouble());
}

double PlainAbs(const Complex& z) {
    // The stored modulus is returned as it is, without a check, so a negative or NaN modulus
    // passes through.
    if (z.Form == Polar) return z.Modulus;
    return Sqrt(Real(z.Re) * z.Re + Real(z.Im) * z.Im).ToDouble();
}

double PlainAbsSqr(const Complex& z) {
    if (z.Form == Polar) return (Real(z.Modulus) * z.Modulus).ToDouble();
    return (Real(z.Re) * z.Re + Real(z.Im) * z.Im).ToDouble();
}

// The single rounding to double for the functions below; a part too large for a double throws
// here.
Complex Cart(Real re, Real im) { return CMake(Cartesian, re.ToDouble(), im.ToDouble()); }

Complex PlainExp(const Complex& z) {
    const Complex c = PlainConvert(z, Cartesian);
    // The exponential is rounded before it is multiplied. With real part 710 it is about 2.2e308,
    // so the call overflows even if the cosine would have brought the product back into range.
    const double e = Exp(c.Re).ToDouble();
    return CMake(Cartesian, (Cos(c.Im) * e).ToDouble(), (Sin(c.Im) * e).ToDouble());
}

Complex PlainSin(const Complex& z) {
    const Complex v = PlainConvert(z, Cartesian);
    // Unlike in PlainExp, the hyperbolic factor stays extended. For pi/4 + 710.6i, cosh is about
    // 2.0e308 and no double, but both parts come to about 1.4e308 and are returned.
    return Cart(Sin(v.Re) * Cosh(v.Im), Cos(v.Re) * Sinh(v.Im));
}

Complex PlainCos(const Complex& z) {
    const Complex v = PlainConvert(z, Cartesian);
    // The finished product is negated, so a zero product changes its sign as well, and the bit
    // comparison sees that.
    return Cart(Cos(v.Re) * Cosh(v.Im), -(Sin(v.Re) * Sinh(v.Im)));
}

Complex PlainCosh(const Complex& z) {
    const Complex v = PlainConvert(z, Cartesian);
    return Cart(Cos(v.Im) * Cosh(v.Re), Sin(v.Im) * Sinh(v.Re));
}

Complex PlainSinh(const Complex& z) {
    const Complex v = PlainConvert(z, Cartesian);
    return Cart(Cos(v.Im) * Sinh(v.Re), Sin(v.Im) * Cosh(v.Re));
}

Complex PlainTan(const Complex& z) {
    const Complex v = PlainConvert(z, Cartesian);
    const Real x2 = Real(v.Re) * 2;
    const Real y2 = Real(v.Im) * 2;
    // Uses tan(x + iy) = (sin 2x + i sinh 2y) / (cos 2x + cosh 2y). The denominator is rounded to
    // double first, so a large imaginary part overflows here even though the tangent itself is
    // bounded.
    const double d = (Cos(x2) + Cosh(y2)).ToDouble();
    if (Real(d) == 0) return CZero;
    return Cart(Sin(x2) / Real(d), Sinh(y2) / Real(d));
}

Complex PlainCot(const Complex& z) {
    const Complex v = PlainConvert(z, Cartesian);
    const Real x2 = Real(v.Re) * 2;
    const Real y2 = Real(v.Im) * 2;
    const double d = (Cosh(y2) - Cos(x2)).ToDouble();
    // At z = 0 the denominator is cosh 0 - cos 0 = 0, and the pole yields zero instead of a zero
    // divide.
    if (Real(d) == 0) return CZero;
    return Cart(Sin(x2) / Real(d), -Sinh(y2) / Real(d));
}

// Divides two numerators by d, falling back to signed infinities. The numerators come as callables
// so that their evaluation also happens inside the try block.
template <class S, class T>
Complex GuardedQuotient(S s, T t, double d) {
    try {
        return Cart(s() / Real(d), t() / Real(d));
    } catch (const Exception&) {
        // One failing quotient replaces both parts. The numerators are evaluated again outside the
        // try block, so a numerator that itself throws, or does not fit a double, still fails to
        // the caller. A numerator of 0 gives +Inf, by the rule of SignedInfinity.
        return CMake(Cartesian, SignedInfinity(s().ToDouble()), SignedInfinity(t().ToDouble()));
    }
}

Complex PlainTanh(const Complex& z) {
    const Complex v = PlainConvert(z, Cartesian);
    const Real x2 = Real(v.Re) * 2;
    const Real y2 = Real(v.Im) * 2;
    // Rounded before the guarded part begins, so an overflow of cosh reaches the caller and does
    // not turn into an infinity.
    const double d = (Cosh(x2) + Cos(y2)).ToDouble();
    return GuardedQuotient([&] { return Sinh(x2); }, [&] { return Sin(y2); }, d);
}

Complex PlainCoth(const Complex& z) {
    const Complex v = PlainConvert(z, Cartesian);
    const Real x2 = Real(v.Re) * 2;
    const Real y2 = Real(v.Im) * 2;
    double d = (Cosh(x2) - Cos(y2)).ToDouble();
    // The zero denominator is replaced before dividing, so at z = 0 the numerators 0 and -0 give
    // zeros and the fallback to infinities is not taken.
    if (Real(d) == 0) d = 0.0001;
    return GuardedQuotient([&] { return Sinh(x2); }, [&] { return -Sin(y2); }, d);
}

Complex PlainRoot(const Complex& z, std::uint16_t k, std::uint16_t n) {
    // Zero has no useful angle, so it is answered before the conversion to polar form.
    if (Real(PlainAbs(z)) == 0) return CZero;
    const Complex p = PlainConvert(z, Polar);
    const double r = Power(Real(p.Modulus), Real(1) / Real(n)).ToDouble();
    // The root's angle is (2 pi k + angle) / n. For z = 8, k = 2, n = 3 that is 4 pi / 3 with
    // modulus 2, giving about -1 - 1.732i. k * 2 is computed as int, so a large 16-bit k does not
    // wrap.
    const Real turns = Real(k * 2) * Real(Pi);
    const double phi = NormalizeAngle(((turns + Real(p.Angle)) / Real(n)).ToDouble());
    return Cart(Cos(phi) * Real(r), Sin(phi) * Real(r));
}

// Gamma's recurrence with CLn, each value built and converted as the routines do it.
bool PlainIsPole(double x, double y) {
    // A NaN does not slip through the negation: the checked comparison throws.
    if (!(Real(x) <= 0)) return false;
    if (Real(ChopReal(y)) != 0) return false;
    // Int cuts toward zero, which makes the test one-sided. For -3 - 1e-13 the remainder is about
    // 1e-13 and is chopped to 0, a pole; for -3 + 1e-13 Int gives -2, the remainder is nearly 1,
    // and it is no pole.
    const double frac = Abs(Real(x) - Int(x)).ToDouble();
    return Real(ChopReal(frac)) == 0;
}

Complex PlainInfinity() { return CMake(Cartesian, InfinityValue(), InfinityValue()); }

Complex PlainLnGammaByRecurrence(double x, double y) {
    // Enough for the caller's range: from -200 up to 9 takes at most 209 steps. Nothing here
    // checks the index, so a lower start would need a larger array.
    std::array<double, 256> steps{};
    int m = 0;
    while (Real(x) < 9.0) {
        steps[m++] = x;
        x = (Real(x) + 1.0).ToDouble();
        // A pole met on the way ends the work at once and the saved points are dropped. The
        // starting point was already tested by PlainLnGamma.
        if (PlainIsPole(x, y)) return PlainInfinity();
    }
    // The saved points are taken back last to first. For x = 7 the points are 7 and 8, the series
    // gives ln 40320 at 9, and subtracting ln 8 and then ln 7 leaves ln 720. Each subtraction
    // rounds to double, so another order could change the last bits.
    Complex s = CLnGammaAsymptotic(CMake(Cartesian, x, y));
    while (m > 0) s = PlainSub(s, CLn(CMake(Cartesian, steps[--m], y)));
    return s;
}

// Stirling's series and the reflection far left are not rewritten: CLnGamma serves them.
Complex PlainLnGamma(const Complex& z) {
    const Complex v = PlainConvert(z, Cartesian);
    if (PlainIsPole(v.Re, v.Im)) return PlainInfinity();
    // The lower half plane is mirrored; the conjugate has a positive imaginary part, so this
    // recurses only once. It follows the pole test so that poles return the point at infinity
    // itself and not its conjugate.
    if (Real(v.Im) < 0) return CConj(PlainLnGamma(CConj(v)));
    if (Real(v.Re) >= 9.0 || Real(v.Re) < -200.0) return CLnGamma(v);
    return PlainLnGammaByRecurrence(v.Re, v.Im);
}

Complex PlainGamma(const Complex& z) {
    const Complex g = PlainLnGamma(z);
    // Both limits are applied before the exponential. A pole arrives with an infinite real part
    // and is caught here as well, which keeps infinities out of PlainExp.
    if (Real(g.Re) >= 75.0) return PlainInfinity();
    if (Real(g.Re) < -200.0) return CZero;
    return PlainExp(g);
}

// --- comparison -------------------------------------------------------------------------

struct Outcome {
    Complex w;
    double x = 0;
    int failure = 0;  // 1 invalid, 2 zero divide, 3 overflow, 4 other
};

template <class F>
Outcome Evaluated(F f) {
    Outcome o;
    // The callable writes its result into the outcome it is given; if it throws, only the failure
    // kind is meaningful.
    o.failure = static_cast<int>(FailureOf([&] { f(o); }));
    return o;
}

// The bits of a part, NaN payloads and signs included with the x87 80-bit working real,
// whose choice between two NaN operands does not depend on their order. Elsewhere (the
// binary128 working real of arm64) an operation passes on its first NaN operand, and the
// compiler may swap the operands of + and *, so the same formula compiled in two places
// may pass on either NaN: there a NaN part only has to be a NaN.
bool SamePart(double a, double b) {
#if LDBL_MANT_DIG != 64
    if (std::isnan(a) && std::isnan(b)) return true;
#endif
    // Comparing bytes tells -0 from 0 and accepts a NaN with the same payload, neither of which ==
    // would do.
    return std::memcmp(&a, &b, 8) == 0;
}

bool Same(const Outcome& a, const Outcome& b) {
    if (a.failure != b.failure) return false;
    // After equal failures the values are not compared, since neither side produced one.
    if (a.failure != 0) return true;
    return a.w.Form == b.w.Form && SamePart(a.w.Re, b.w.Re) && SamePart(a.w.Im, b.w.Im) && SamePart(a.x, b.x);
}

// A repeatable source of arguments: every instance starts from the same state, so each pair of
// routines sees the same sequence as others called with the same kind of operands.
class Values {
public:
    double Next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        // The low bits of such a generator have short periods, so they are dropped before the
        // remainder picks one of four kinds.
        const std::uint64_t r = state_ >> 11U;
        switch (r % 4) {
        case 0: return Specials[(r >> 2U) % Specials.size()];
        // Takes a fresh state so that all 64 bits are used, which also brings in NaN payloads,
        // infinities and denormals.
        case 1: {  // any bit pattern
            state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
            return std::bit_cast<double>(state_);
        }
        // Steps of 0.00001 from -10 to 9.99999, where the functions mostly give ordinary results.
        case 2: return static_cast<double>((r >> 2U) % 2000000) / 100000.0 - 10;
        default: {  // any magnitude
            // Binary exponents from -1000 to 999 with a factor from 1.000 to 1.999: finite by
            // itself, but products and squares of such values leave the double range.
            const int e = static_cast<int>((r >> 2U) % 2000) - 1000;
            return std::ldexp(1.0 + static_cast<double>((r >> 20U) % 1000) / 1000, e) * ((r & 1U) ? -1 : 1);
        }
        }
    }
    Complex NextComplex(bool polarToo) {
        // One value in eight is polar, on average. This is read from the state before the parts
        // are drawn.
        const ComplexForm form = polarToo && (state_ >> 60U) % 8 == 0 ? Polar : Cartesian;
        // Drawn in its own statement because the order in which arguments are evaluated is not
        // fixed; two Next() calls inside CMake could swap the parts between compilers.
        const double a = Next();
        return CMake(form, a, Next());
    }

private:
    // Several entries come in pairs around a limit: e^709.78 still fits a double and e^710 does
    // not, 11356.5 and 11357 do the same for the extended range, and the square of 1e154 fits a
    // double while that of 1.5e154 does not.
    static constexpr std::array<double, 26> Specials = {
        0.0, -0.0, 1, -1, 0.5, 2, 120, -120, 709.78, 710, 11356.5, 11357, 1e15, 1e154,
        1.5e154, 1e300, DBL_MAX, -DBL_MAX, DBL_MIN, 4.9e-324, 1.5707963267948966, 3.141592653589793,
        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN()};
    std::uint64_t state_ = 88172645463325252ULL;
};

#ifndef KERNEL_PAIRS
// Can be set when compiling, to run longer or shorter; the Gamma strip test below uses a quarter
// of it.
#define KERNEL_PAIRS 40000
#endif
constexpr int Pairs = KERNEL_PAIRS;

void ExpectSameBinary(const char* name, Complex (*fast)(const Complex&, const Complex&),
                      Complex (*plain)(const Complex&, const Complex&)) {
    Values v;
    for (int i = 0; i < Pairs; ++i) {
        const Complex a = v.NextComplex(true);
        const Complex b = v.NextComplex(true);
        const Outcome f = Evaluated([&](Outcome& o) { o.w = fast(a, b); });
        const Outcome p = Evaluated([&](Outcome& o) { o.w = plain(a, b); });
        // The assertion leaves only this helper, so the first mismatch ends one routine's
        // comparison and the calling test goes on to the next.
        ASSERT_TRUE(Same(f, p)) << name << " of (" << a.Re << ", " << a.Im << ") form " << int(a.Form)
                                << " and (" << b.Re << ", " << b.Im << ") form " << int(b.Form);
    }
}

// Takes std::function so that wrappers with fixed extra arguments, such as a root's k and n, can
// be passed like plain functions.
void ExpectSameUnary(const char* name, const std::function<Complex(const Complex&)>& fast,
                     const std::function<Complex(const Complex&)>& plain, bool polarToo) {
    Values v;
    for (int i = 0; i < Pairs; ++i) {
        const Complex a = v.NextComplex(polarToo);
        const Outcome f = Evaluated([&](Outcome& o) { o.w = fast(a); });
        const Outcome p = Evaluated([&](Outcome& o) { o.w = plain(a); });
        ASSERT_TRUE(Same(f, p)) << name << " of (" << a.Re << ", " << a.Im << ") form " << int(a.Form);
    }
}

TEST(KernelsSame, Arithmetic) {
    ExpectSameBinary("CAdd", CAdd, PlainAdd);
    ExpectSameBinary("CSub", CSub, PlainSub);
    ExpectSameBinary("CMul", CMul, PlainMul);
    ExpectSameBinary("CDiv", CDiv, PlainDiv);
    // The two real results travel as the parts of one value, so the unary comparison serves them
    // too.
    const auto abs = [](const Complex& z) { return CMake(Cartesian, CAbs(z), CAbsSqr(z)); };
    const auto plainAbs = [](const Complex& z) { return CMake(Cartesian, PlainAbs(z), PlainAbsSqr(z)); };
    ExpectSameUnary("CAbs", abs, plainAbs, true);
    ExpectSameUnary("CConvert", [](const Complex& z) { return CConvert(z, Cartesian); },
                    [](const Complex& z) { return PlainConvert(z, Cartesian); }, true);
    ExpectSameUnary("CConvert polar", [](const Complex& z) { return CConvert(z, Polar); },
                    [](const Complex& z) { return PlainConvert(z, Polar); }, true);
}

TEST(KernelsSame, SineAndCosineTogether) {
    ExpectSameUnary("CExp", CExp, PlainExp, true);
    ExpectSameUnary("CSin", CSin, PlainSin, true);
    ExpectSameUnary("CCos", CCos, PlainCos, true);
    ExpectSameUnary("CCosh", CCosh, PlainCosh, true);
    ExpectSameUnary("CSinh", CSinh, PlainSinh, true);
    ExpectSameUnary("CTan", CTan, PlainTan, true);
    ExpectSameUnary("CCot", CCot, PlainCot, true);
    ExpectSameUnary("CTanh", CTanh, PlainTanh, true);
    ExpectSameUnary("CCoth", CCoth, PlainCoth, true);
    ExpectSameUnary("CRoot", [](const Complex& z) { return CRoot(z, 0, 2); },
                    [](const Complex& z) { return PlainRoot(z, 0, 2); }, true);
    // k = 2 makes the added turns nonzero, which the square root with k = 0 leaves untested.
    ExpectSameUnary("CRoot 3", [](const Complex& z) { return CRoot(z, 2, 3); },
                    [](const Complex& z) { return PlainRoot(z, 2, 3); }, true);
}

// The recurrence of ln Gamma, where its logarithms are taken without building values:
// arbitrary values, and then the strip it serves, its poles and their neighbours.
TEST(KernelsSame, GammaRecurrence) {
    // Wrapped in a lambda because CLnGamma has an optional second parameter, which the function
    // type does not allow for.
    ExpectSameUnary("CLnGamma", [](const Complex& z) { return CLnGamma(z); }, PlainLnGamma, true);
    ExpectSameUnary("CGamma", CGamma, PlainGamma, true);
    std::uint64_t state = 7;
    const auto next = [&] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The upper 53 bits divided by 2^53 give a number from 0 up to but not including 1,
        // without rounding.
        return static_cast<double>(state >> 11U) / 9007199254740992.0;
    };
    for (int i = 0; i < Pairs / 4; ++i) {
        // Runs from -205 to just under 11, so the strip from -200 to 9 is covered together with a
        // margin on both sides where the recurrence is not used.
        double x = -205 + 216 * next();
        double y = 60 * next() - 30;
        switch (i % 4) {
        case 0: x = std::round(x); y = 0; break;                 // on a pole or a whole number
        // Within 5e-14 of a whole number on either side, with an imaginary part below 1e-13: the
        // region where chopping decides whether a point is a pole.
        case 1: x = std::round(x) + 1e-13 * (next() - 0.5); y = 1e-13 * next(); break;
        // Within 0.03 of the real axis, close to the poles but not on them as a rule.
        case 2: y *= 1e-3; break;
        default: break;
        }
        const Complex z = CMake(Cartesian, x, y);
        const Outcome f = Evaluated([&](Outcome& o) { o.w = CGamma(z); });
        const Outcome p = Evaluated([&](Outcome& o) { o.w = PlainGamma(z); });
        ASSERT_TRUE(Same(f, p)) << "CGamma of (" << x << ", " << y << ")";
    }
}

}  // namespace
