// The complex value in polar or cartesian form, and its functions.
#pragma once

#include <cstdint>

#include "fpmath.h"

enum ComplexForm : std::uint8_t { Polar = 0, Cartesian = 1 };

// One tag and two doubles; the parts are read according to the tag an operation expects.
struct Complex {
    ComplexForm Form = Cartesian;
    union { double Re = 0; double Modulus; };
    union { double Im = 0; double Angle; };
};

Complex CMake(ComplexForm form, double first, double second);
extern const Complex CZero;  // cartesian zero

// --- value and arithmetic -------------------------------------------------------
Complex CConvert(const Complex& z, ComplexForm form);  // any infinite part: the point at infinity
Complex CAdd(const Complex& a, const Complex& b);      // cartesian
Complex CSub(const Complex& a, const Complex& b);      // cartesian
Complex CMul(const Complex& a, const Complex& b);      // in a's form
Complex CDiv(const Complex& a, const Complex& b);      // in a's form; zero cartesian divisor gives (0, 0)
double CAbs(const Complex& z);
double CAbsSqr(const Complex& z);
Complex CConj(const Complex& z);
double ChopReal(double x);  // 0 when |x| < 1e-12
Complex CChop(const Complex& z);
double NormalizeAngle(double t);  // into (-pi, pi] by whole turns

// --- logarithm, exponential, power (all cartesian) ------------------------------
Complex CLn(const Complex& z);                      // principal value; ln 0 = 0
Complex CExp(const Complex& z);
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
