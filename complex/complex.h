// The complex value in polar or cartesian form, and its functions.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "fpmath.h"

enum ComplexForm : std::uint8_t { Polar = 0, Cartesian = 1 };

// One tag and two doubles; the parts are read according to the tag an operation expects.
struct Complex {
    ComplexForm Form = Cartesian;
    union { double Re = 0; double Modulus; };
    union { double Im = 0; double Angle; };
};

inline Complex CMake(ComplexForm form, double first, double second) {
    Complex z;
    z.Form = form;
    z.Re = first;
    z.Im = second;
    return z;
}
extern const Complex CZero;  // cartesian zero

// --- value and arithmetic -------------------------------------------------------
// The arithmetic of every operator runs through these, so they are defined inline below;
// the polar cases, which the formula language never reaches, stay out of line.
inline Complex CConvert(const Complex& z, ComplexForm form);  // any infinite part: the point at infinity
inline Complex CAdd(const Complex& a, const Complex& b);      // cartesian
inline Complex CSub(const Complex& a, const Complex& b);      // cartesian
inline Complex CMul(const Complex& a, const Complex& b);      // in a's form
inline Complex CDiv(const Complex& a, const Complex& b);      // in a's form; zero cartesian divisor gives (0, 0)
inline double CAbs(const Complex& z);
inline double CAbsSqr(const Complex& z);
Complex CConj(const Complex& z);
double ChopReal(double x);  // 0 when |x| < 1e-12
Complex CChop(const Complex& z);
inline double NormalizeAngle(double t);  // into (-pi, pi] by whole turns

// --- logarithm, exponential, power (all cartesian) ------------------------------
Complex CLn(const Complex& z);                      // principal value; ln 0 = 0
inline Complex CExp(const Complex& z);
Complex CPower(const Complex& a, const Complex& b);  // exp(b ln a); zero base gives 0

// --- roots, circular and hyperbolic functions (all cartesian) -------------------
Complex CRoot(const Complex& z, std::uint16_t k, std::uint16_t n);  // k-th of the n n-th roots
Complex CCos(const Complex& z);
Complex CSin(const Complex& z);
Complex CTan(const Complex& z);
Complex CCot(const Complex& z);
Complex CSec(const Complex& z);
Complex CCsc(const Complex& z);
Complex CCosh(const Complex& z);
Complex CSinh(const Complex& z);
Complex CTanh(const Complex& z);
Complex CCoth(const Complex& z);

// --- Gamma and Bessel (all cartesian) -------------------------------------------
Complex CLnGammaAsymptotic(const Complex& z);  // Stirling's series, real part >= 9
Complex CLnGamma(const Complex& z);
// The work of one CLnGamma call, counted so that tests can bound it: steps of the
// recurrence and evaluations of Stirling's series (each of fixed cost).
struct LnGammaWork {
    int recurrenceSteps = 0;
    int seriesEvaluations = 0;
};
Complex CLnGamma(const Complex& z, LnGammaWork* work);  // as CLnGamma(z), adding to *work if given
Complex CGamma(const Complex& z);
Complex CBesselI0(const Complex& z);
Complex CBesselJ0(const Complex& z);

// --- inline definitions -----------------------------------------------------------

// An angle in (-pi, pi] already is left as it is, as the full reduction would leave it
// (a NaN fails both compares and goes there to fail).
double NormalizeAngleFull(double t);
inline double NormalizeAngle(double t) {
    const WorkFloat w = t;
    if (w <= Pi && w > -Pi) return t;
    return NormalizeAngleFull(t);
}

// The conversion proper of a finite value into the other form; and the polar cases of
// the product and the quotient.
Complex ConvertFinite(const Complex& z);
Complex PolarMul(const Complex& a, const Complex& c);
Complex PolarDiv(const Complex& a, const Complex& c);

// Tests in order: an infinite part gives the point at infinity, a NaN part the cartesian
// NaN, then the proper conversion.
inline Complex CConvert(const Complex& z, ComplexForm form) {
    if (IsInfinite(z.Re) || IsInfinite(z.Im)) {
        return form == Polar ? CMake(Polar, InfinityValue(), 0)
                             : CMake(Cartesian, InfinityValue(), InfinityValue());
    }
    if (IsNan(z.Re) || IsNan(z.Im)) return CMake(Cartesian, NanValue(), NanValue());
    if (z.Form == form) return z;
    return ConvertFinite(z);
}

// The fast cases of the arithmetic below. With both parts of the operands finite and
// cartesian, no step can fail: products and sums of doubles stay far inside the working
// range, so the unchecked working arithmetic gives the bits of the checked one, step for
// step. Only the rounding to double can still overflow, and is checked as everywhere.
namespace complex_detail {
inline constexpr bool WideWork = sizeof(WorkFloat) > sizeof(double);

inline bool FiniteCartesian(const Complex& z) {
    constexpr std::uint64_t exponent = 0x7FF0000000000000ULL;
    return z.Form == Cartesian && (BitCast<std::uint64_t>(z.Re) & exponent) != exponent &&
           (BitCast<std::uint64_t>(z.Im) & exponent) != exponent;
}

inline double Rounded(WorkFloat x) { return Real(x).ToDouble(); }
}  // namespace complex_detail

// The parts of CConvert(z, Cartesian); a finite cartesian value is read in place (no copy
// of the value to reload, which would stall the next load of a part).
inline void CartesianParts(const Complex& z, double& x, double& y) {
    if (complex_detail::FiniteCartesian(z)) {
        x = z.Re;
        y = z.Im;
        return;
    }
    const Complex c = CConvert(z, Cartesian);
    x = c.Re;
    y = c.Im;
}

// The checked routines in full (complex.cpp): every case the fast paths leave.
Complex CheckedAdd(const Complex& a, const Complex& b);
Complex CheckedSub(const Complex& a, const Complex& b);
Complex CheckedMul(const Complex& a, const Complex& b);
Complex CheckedDiv(const Complex& a, const Complex& b);

inline Complex CAdd(const Complex& a, const Complex& b) {
    using namespace complex_detail;
    if (WideWork && FiniteCartesian(a) && FiniteCartesian(b)) {
        return CMake(Cartesian, Rounded(WorkFloat(a.Re) + b.Re), Rounded(WorkFloat(a.Im) + b.Im));
    }
    return CheckedAdd(a, b);
}

inline Complex CSub(const Complex& a, const Complex& b) {
    using namespace complex_detail;
    if (WideWork && FiniteCartesian(a) && FiniteCartesian(b)) {
        return CMake(Cartesian, Rounded(WorkFloat(a.Re) - b.Re), Rounded(WorkFloat(a.Im) - b.Im));
    }
    return CheckedSub(a, b);
}

// Only b is converted, to a's form; a is read as it stands.
inline Complex CMul(const Complex& a, const Complex& b) {
    using namespace complex_detail;
    if (WideWork && FiniteCartesian(a) && FiniteCartesian(b)) {
        const WorkFloat ar = a.Re, ai = a.Im;
        return CMake(Cartesian, Rounded(ar * b.Re - ai * b.Im), Rounded(ar * b.Im + ai * b.Re));
    }
    return CheckedMul(a, b);
}

// Only b is converted, to a's form. A polar zero divisor is a zero divide; a cartesian
// divisor whose squared modulus rounds to 0 gives (0, 0) without a failure. In the fast
// case the quotients cannot fail either: a finite numerator over a nonzero double.
inline Complex CDiv(const Complex& a, const Complex& b) {
    using namespace complex_detail;
    if (WideWork && FiniteCartesian(a) && FiniteCartesian(b)) {
        const double d = Rounded(WorkFloat(b.Re) * b.Re + WorkFloat(b.Im) * b.Im);
        if (d == 0) return CMake(Cartesian, 0, 0);
        const WorkFloat ar = a.Re, ai = a.Im;
        return CMake(Cartesian, Rounded((ar * b.Re + ai * b.Im) / d), Rounded((ai * b.Re - ar * b.Im) / d));
    }
    return CheckedDiv(a, b);
}

// A polar modulus is returned as stored, whatever its sign.
inline double CAbs(const Complex& z) {
    using namespace complex_detail;
    if (z.Form == Polar) return z.Modulus;
    if (WideWork && FiniteCartesian(z)) {
        // A sum of squares: never negative, so the root cannot fail.
        return Rounded(std::sqrt(fpmath_detail::AtRunTime(WorkFloat(z.Re) * z.Re + WorkFloat(z.Im) * z.Im)));
    }
    return Sqrt(Real(z.Re) * z.Re + Real(z.Im) * z.Im).ToDouble();
}

inline double CAbsSqr(const Complex& z) {
    using namespace complex_detail;
    if (z.Form == Polar) return (Real(z.Modulus) * z.Modulus).ToDouble();
    if (WideWork && FiniteCartesian(z)) return Rounded(WorkFloat(z.Re) * z.Re + WorkFloat(z.Im) * z.Im);
    return (Real(z.Re) * z.Re + Real(z.Im) * z.Im).ToDouble();
}

// e^x (cos y + i sin y); e^x is rounded to double first, so x above about 709.78
// overflows and x below about -745 gives 0. Once e^x is through, nothing can fail: y is
// finite or not a number here. A finite cartesian value is read in place.
inline Complex CExp(const Complex& z) {
    double x, y;
    CartesianParts(z, x, y);
    const double e = Exp(x).ToDouble();
    Real sine, cosine;
    SinCos(y, sine, cosine);
    return CMake(Cartesian, (cosine * e).ToDouble(), (sine * e).ToDouble());
}
