// The complex value in polar or cartesian form: conversion, arithmetic, modulus,
// conjugate, chop and angle reduction. Intermediates are `Real` (working precision,
// every step checked); each part is rounded to double once, where it is stored.
#include "complex.h"

namespace {

constexpr long double TwoPi = 2 * Pi;

// Magnitudes below this are chopped to 0; held in working precision.
constexpr long double ChopLimit = 1e-12L;

// Angles beyond this many turns are first reduced by an exact remainder of 2*pi; below
// it the reduction steps by whole turns, each step rounded to double.
constexpr long double StepReductionTurns = 256;

}  // namespace

// Fixed at compile time, so it is set before any start-up code of another module runs.
constinit const Complex CZero = {Cartesian, {0.0}, {0.0}};

// Into the other form; both parts finite. Cosine and sine of the angle come together.
Complex ConvertFinite(const Complex& z) {
    if (z.Form == Polar) {
        Real s, c;
        SinCos(z.Angle, s, c);
        return CMake(Cartesian, (c * z.Modulus).ToDouble(), (s * z.Modulus).ToDouble());
    }
    return CMake(Polar, CAbs(z), ArcTan2(z.Im, z.Re).ToDouble());
}

Complex CheckedAdd(const Complex& a, const Complex& b) {
    const Complex x = CConvert(a, Cartesian);
    const Complex y = CConvert(b, Cartesian);
    return CMake(Cartesian, (Real(x.Re) + y.Re).ToDouble(), (Real(x.Im) + y.Im).ToDouble());
}

Complex CheckedSub(const Complex& a, const Complex& b) {
    const Complex x = CConvert(a, Cartesian);
    const Complex y = CConvert(b, Cartesian);
    return CMake(Cartesian, (Real(x.Re) - y.Re).ToDouble(), (Real(x.Im) - y.Im).ToDouble());
}

Complex CheckedMul(const Complex& a, const Complex& b) {
    const Complex c = CConvert(b, a.Form);
    if (a.Form == Polar) return PolarMul(a, c);
    return CMake(Cartesian, (Real(a.Re) * c.Re - Real(a.Im) * c.Im).ToDouble(),
                 (Real(a.Re) * c.Im + Real(a.Im) * c.Re).ToDouble());
}

Complex CheckedDiv(const Complex& a, const Complex& b) {
    const Complex c = CConvert(b, a.Form);
    if (a.Form == Polar) return PolarDiv(a, c);
    const double d = (Real(c.Re) * c.Re + Real(c.Im) * c.Im).ToDouble();
    if (Real(d) == 0) return CMake(Cartesian, 0, 0);
    return CMake(Cartesian, ((Real(a.Re) * c.Re + Real(a.Im) * c.Im) / d).ToDouble(),
                 ((Real(a.Im) * c.Re - Real(a.Re) * c.Im) / d).ToDouble());
}

Complex PolarMul(const Complex& a, const Complex& c) {
    const double angle = (Real(a.Angle) + c.Angle).ToDouble();
    return CMake(Polar, (Real(a.Modulus) * c.Modulus).ToDouble(), NormalizeAngle(angle));
}

Complex PolarDiv(const Complex& a, const Complex& c) {
    const double angle = (Real(a.Angle) - c.Angle).ToDouble();
    return CMake(Polar, (Real(a.Modulus) / c.Modulus).ToDouble(), NormalizeAngle(angle));
}

Complex CConj(const Complex& z) {
    if (z.Form == Polar) return CMake(Polar, z.Modulus, NormalizeAngle(-z.Angle));
    return CMake(Cartesian, z.Re, -z.Im);
}

// Ordered compare: a NaN is an invalid operation. The double nearest 1e-12 lies below
// the working 1e-12 and is therefore chopped.
double ChopReal(double x) { return Abs(x) < ChopLimit ? 0.0 : x; }

// A polar value whose modulus chops to 0 gets angle 0 as well.
Complex CChop(const Complex& z) {
    if (z.Form == Cartesian) return CMake(Cartesian, ChopReal(z.Re), ChopReal(z.Im));
    const double modulus = ChopReal(z.Modulus);
    return CMake(Polar, modulus, Real(modulus) == 0 ? 0.0 : ChopReal(z.Angle));
}

// Into (-pi, pi] (pi in working precision, so the doubles nearest +-pi stay) by whole
// turns, each turn rounded to double. A NaN or an infinite angle is an invalid operation.
// Beyond StepReductionTurns turns, where stepping would take long or, once 2*pi is below
// half a unit in the last place of t, never end, t is first replaced by its exact remainder
// modulo the working 2*pi; the steps then finish the reduction.
double NormalizeAngleFull(double t) {
    if (Abs(t) > StepReductionTurns * TwoPi) {  // NaN fails here
        if (IsInfinite(t)) RaiseInvalidOp();
        t = Real(std::fmod(static_cast<WorkFloat>(t), static_cast<WorkFloat>(TwoPi))).ToDouble();
    }
    while (Real(t) > Pi) t = (Real(t) - TwoPi).ToDouble();
    while (Real(t) <= -Pi) t = (Real(t) + TwoPi).ToDouble();
    return t;
}
