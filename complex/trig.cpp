// Roots, circular and hyperbolic functions of one complex variable.
//
// Every intermediate is a checked `Real`; parts are rounded to double once, where they
// are stored. Only the quotients of the secant/cosecant and of tanh/coth are guarded.
//
// Sine and cosine of one argument come from one SinCos call, which gives their very
// values. Neither can fail unless the argument is infinite, and after CConvert an
// infinite part makes both parts infinite, so every other call of the routine fails the
// same way: taking the pair earlier changes no failure.
#include "complex.h"

namespace {

constexpr double CothZeroDenominator = 0.0001;  // stands in for a zero denominator of coth

Complex One() { return CMake(Cartesian, 1.0, 0.0); }
Complex PointAtInfinity() { return CMake(Cartesian, InfinityValue(), InfinityValue()); }

// Cartesian result from two extended parts, each rounded once.
Complex Cart(Real re, Real im) { return CMake(Cartesian, re.ToDouble(), im.ToDouble()); }

// 1 / w; a failure of the named complex kinds gives the point at infinity.
Complex GuardedReciprocal(const Complex& w) {
    try {
        return CDiv(One(), w);
    } catch (const EComplexZeroDivide&) {
        return PointAtInfinity();
    } catch (const EComplexInvalidOp&) {
        return PointAtInfinity();
    }
}

// (s / d, t / d); any failure of the quotients gives the signed infinities of s and t,
// computed again.
template <class S, class T>
Complex GuardedQuotient(S s, T t, double d) {
    try {
        return Cart(s() / Real(d), t() / Real(d));
    } catch (const Exception&) {
        return CMake(Cartesian, SignedInfinity(s().ToDouble()), SignedInfinity(t().ToDouble()));
    }
}

}  // namespace

// k-th of the n n-th roots: r^(1/n) at angle (2 pi k + t) / n; n = 0 divides by zero.
Complex CRoot(const Complex& z, std::uint16_t k, std::uint16_t n) {
    if (Real(CAbs(z)) == 0) return CZero;
    const Complex p = CConvert(z, Polar);
    const double r = Power(Real(p.Modulus), Real(1) / Real(n)).ToDouble();
    const Real turns = Real(k * 2) * Real(Pi);
    const double phi = NormalizeAngle(((turns + Real(p.Angle)) / Real(n)).ToDouble());
    Real s, c;
    SinCos(phi, s, c);
    return Cart(c * Real(r), s * Real(r));
}

// cos z = cos x cosh y - i sin x sinh y
Complex CCos(const Complex& z) {
    double x, y;
    CartesianParts(z, x, y);
    Real s, c;
    SinCos(x, s, c);
    return Cart(c * Cosh(y), -(s * Sinh(y)));
}

// sin z = sin x cosh y + i cos x sinh y
Complex CSin(const Complex& z) {
    double x, y;
    CartesianParts(z, x, y);
    Real s, c;
    SinCos(x, s, c);
    return Cart(s * Cosh(y), c * Sinh(y));
}

// tan z = (sin 2x + i sinh 2y) / (cos 2x + cosh 2y); a zero denominator gives 0
Complex CTan(const Complex& z) {
    double x, y;
    CartesianParts(z, x, y);
    const Real x2 = Real(x) * 2;
    const Real y2 = Real(y) * 2;
    Real s, c;
    SinCos(x2, s, c);
    const double d = (c + Cosh(y2)).ToDouble();
    if (Real(d) == 0) return CZero;
    return Cart(s / Real(d), Sinh(y2) / Real(d));
}

// cot z = (sin 2x - i sinh 2y) / (cosh 2y - cos 2x); a zero denominator gives 0
Complex CCot(const Complex& z) {
    double x, y;
    CartesianParts(z, x, y);
    const Real x2 = Real(x) * 2;
    const Real y2 = Real(y) * 2;
    Real s, c;
    SinCos(x2, s, c);
    const double d = (Cosh(y2) - c).ToDouble();
    if (Real(d) == 0) return CZero;
    return Cart(s / Real(d), -Sinh(y2) / Real(d));
}

// sec z = 1 / cos z (a zero cosine gives 0 by the division's rule)
Complex CSec(const Complex& z) { return GuardedReciprocal(CCos(z)); }

// csc z = 1 / sin z (a zero sine gives 0 by the division's rule)
Complex CCsc(const Complex& z) { return GuardedReciprocal(CSin(z)); }

// cosh z = cosh x cos y + i sinh x sin y
Complex CCosh(const Complex& z) {
    double x, y;
    CartesianParts(z, x, y);
    Real s, c;
    SinCos(y, s, c);
    return Cart(c * Cosh(x), s * Sinh(x));
}

// sinh z = sinh x cos y + i cosh x sin y
Complex CSinh(const Complex& z) {
    double x, y;
    CartesianParts(z, x, y);
    Real s, c;
    SinCos(y, s, c);
    return Cart(c * Sinh(x), s * Cosh(x));
}

// tanh z = (sinh 2x + i sin 2y) / (cosh 2x + cos 2y); the denominator may overflow,
// a failing quotient gives signed infinities
Complex CTanh(const Complex& z) {
    double x, y;
    CartesianParts(z, x, y);
    const Real x2 = Real(x) * 2;
    const Real y2 = Real(y) * 2;
    Real s, c;
    SinCos(y2, s, c);
    const double d = (Cosh(x2) + c).ToDouble();
    return GuardedQuotient([&] { return Sinh(x2); }, [&] { return s; }, d);
}

// coth z = (sinh 2x - i sin 2y) / (cosh 2x - cos 2y); a zero denominator becomes
// 0.0001, so coth stays finite at its poles
Complex CCoth(const Complex& z) {
    double x, y;
    CartesianParts(z, x, y);
    const Real x2 = Real(x) * 2;
    const Real y2 = Real(y) * 2;
    Real s, c;
    SinCos(y2, s, c);
    double d = (Cosh(x2) - c).ToDouble();
    if (Real(d) == 0) d = CothZeroDenominator;
    return GuardedQuotient([&] { return Sinh(x2); }, [&] { return -s; }, d);
}
