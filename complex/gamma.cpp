// Gamma function through ln Gamma, and the Bessel functions I0 and J0 by their series.
//
// ln Gamma uses Stirling's series from real part 9 up, the recurrence
// ln Gamma(z) = ln Gamma(z + 1) - ln z below that, and conjugate symmetry for negative
// imaginary parts. Far left of the origin the recurrence would need a step per unit of
// distance, so there the reflection formula takes over and keeps every call bounded.
#include <array>
#include <cstdint>

#include "complex.h"

namespace {

// G[k] = B(2k+2) / ((2k+2)(2k+1)), the coefficients of Stirling's series.
constexpr std::array<double, 8> StirlingCoefficients = {
    1.0 / 12.0,       -1.0 / 360.0,      1.0 / 1260.0,     -1.0 / 1680.0,
    1.0 / 1188.0,     -691.0 / 360360.0, 1.0 / 156.0,      -3617.0 / 122400.0,
};

constexpr long double HalfLnTwoPi = 0.918938533204672741780329736405617639861L;  // ln(2 pi) / 2
constexpr long double LnPi = 1.144729885849400174143427351353058711647L;
constexpr long double LnTwo = 0.693147180559945309417232121458176568076L;
constexpr double Half = 0.5;
constexpr double AsymptoticFrom = 9.0;  // Stirling's series is used from this real part up
constexpr double UnitStep = 1.0;
// Below this real part the reflection formula replaces the recurrence, which would
// otherwise take one step per unit of distance; above it the recurrence is kept.
constexpr double ReflectBelow = -200.0;
constexpr int MaxRecurrenceSteps = 256;  // covers [ReflectBelow, AsymptoticFrom)
constexpr double GammaHuge = 75.0;       // ln|Gamma| from which Gamma is the point at infinity
constexpr double GammaTiny = -200.0;     // ln|Gamma| below which Gamma is zero
constexpr double BesselScale = 0.25;     // the series runs in powers of z^2 / 4
constexpr std::uint8_t BesselMaxTerms = 35;
constexpr double BesselTolerance = 1e-20;  // on the squared modulus of the latest term

Complex PointAtInfinity() { return CMake(Cartesian, InfinityValue(), InfinityValue()); }

// Pole of Gamma: x <= 0 with y and the fractional part of x both chopped to zero.
// The fractional part is taken with a truncation valid for every double, so real
// parts beyond the 64-bit range (all of them integers) are poles as well.
bool IsPole(double x, double y) {
    if (!(Real(x) <= 0)) return false;
    if (Real(ChopReal(y)) != 0) return false;
    const double frac = Abs(Real(x) - Int(x)).ToDouble();
    return Real(ChopReal(frac)) == 0;
}

// ln sin(pi z) for Im z >= 0, written as
//   pi y - ln 2 + i (pi/2 - pi x) + ln(1 - e^(2 pi i z)),
// which does not overflow for a large imaginary part (|e^(2 pi i z)| <= 1). x enters
// reduced modulo 2 (exact for doubles), changing the imaginary part by whole turns only.
Complex LnSinPi(double x, double y) {
    const Real r = std::fmod(x, 2.0);
    const Real decay = Exp(Real(-2) * Real(Pi) * Real(y));
    const Real turn = Real(2) * Real(Pi) * r;
    const Complex rest = CLn(CMake(Cartesian, (Real(1) - decay * Cos(turn)).ToDouble(),
                                   (-(decay * Sin(turn))).ToDouble()));
    const Complex lead = CMake(Cartesian, (Real(Pi) * Real(y) - LnTwo).ToDouble(),
                               (Real(Pi) / 2 - Real(Pi) * r).ToDouble());
    return CAdd(lead, rest);
}

// ln Gamma(z) = ln pi - ln sin(pi z) - ln Gamma(1 - z), for Im z >= 0 and Re z far
// below zero; 1 - z lies in Stirling's range.
Complex LnGammaReflected(double x, double y, LnGammaWork* work) {
    const Complex reflected = CMake(Cartesian, (Real(UnitStep) - Real(x)).ToDouble(), -y);
    const Complex lnPi = CMake(Cartesian, static_cast<double>(LnPi), 0.0);
    return CSub(CSub(lnPi, LnSinPi(x, y)), CLnGamma(reflected, work));
}

// CLn(x + iy) for finite x and y, with y*y given: the steps of CLn (the modulus as CAbs
// forms it, the angle, the logarithm of the modulus, the angle's normalisation) without
// building the polar value. None of them can fail but the rounding of the modulus.
Complex LnOfFinite(double x, double y, WorkFloat yy) {
    const double modulus = Sqrt(Real(WorkFloat(x) * x + yy)).ToDouble();
    const double angle = ArcTan2(y, x).ToDouble();
    if (Real(modulus) > 0) return CMake(Cartesian, Ln(modulus).ToDouble(), NormalizeAngle(angle));
    return CZero;
}

// ln Gamma(z) = ln Gamma(z + m) - ln(z + m - 1) - ... - ln z, with z + m in Stirling's
// range; the logarithms are subtracted from the last step back to ln z. x and y are
// finite here (CLnGamma has sent infinities to Stirling's series and failed on NaNs).
Complex LnGammaByRecurrence(double x, double y, LnGammaWork* work) {
    std::array<double, MaxRecurrenceSteps> steps;  // only the first m are used
    int m = 0;
    while (Real(x) < AsymptoticFrom) {
        steps[m++] = x;
        if (work) ++work->recurrenceSteps;
        x = (Real(x) + UnitStep).ToDouble();
        if (IsPole(x, y)) return PointAtInfinity();
    }
    if (work) ++work->seriesEvaluations;
    Complex s = CLnGammaAsymptotic(CMake(Cartesian, x, y));
    const WorkFloat yy = WorkFloat(y) * y;
    while (m > 0) s = CSub(s, LnOfFinite(steps[--m], y, yy));
    return s;
}

// One Bessel series: 1 + sum of (sign) (z^2/4)^k / (k!)^2, alternating for J0.
Complex BesselSeries(const Complex& z, bool alternating) {
    const Complex v = CConvert(z, Cartesian);
    Complex s = CMake(Cartesian, 1.0, 0.0);
    Complex q = CMul(v, v);
    q = CMake(Cartesian, (Real(q.Re) * BesselScale).ToDouble(),
              (Real(q.Im) * BesselScale).ToDouble());
    Complex t = q;
    s = alternating ? CSub(s, q) : CAdd(s, q);
    std::uint8_t k = 1;
    bool add = false;
    while (true) {
        t = CMul(q, t);
        ++k;
        add = !add;
        const Real kk = Real(k * k);
        t = CMake(Cartesian, (Real(t.Re) / kk).ToDouble(), (Real(t.Im) / kk).ToDouble());
        s = (!alternating || add) ? CAdd(s, t) : CSub(s, t);
        const double m = (Real(t.Re) * Real(t.Re) + Real(t.Im) * Real(t.Im)).ToDouble();
        if (k > BesselMaxTerms) break;
        if (Real(m) < BesselTolerance) break;
    }
    return s;
}

}  // namespace

// Stirling: (z - 1/2) ln z - z + ln(2 pi)/2 + sum G[k] / z^(2k+1), for Re z >= 9.
Complex CLnGammaAsymptotic(const Complex& z) {
    const Complex v = CConvert(z, Cartesian);
    const Complex l = CLn(v);
    const Complex a = CMake(Cartesian, (Real(v.Re) - Half).ToDouble(), v.Im);
    Complex s = CSub(CMul(l, a), v);
    s.Re = (Real(s.Re) + Real(HalfLnTwoPi)).ToDouble();

    const Complex r = CDiv(CMake(Cartesian, 1.0, 0.0), v);
    const Complex q = CMul(r, r);
    std::array<Complex, StirlingCoefficients.size()> powers;  // z^-(2k+1)
    powers[0] = r;
    for (std::size_t k = 1; k < powers.size(); ++k) powers[k] = CMul(powers[k - 1], q);

    for (std::size_t k = powers.size(); k-- > 0;) {
        const Real g = StirlingCoefficients[k];
        s = CAdd(s, CMake(Cartesian, (g * Real(powers[k].Re)).ToDouble(),
                          (g * Real(powers[k].Im)).ToDouble()));
    }
    return s;
}

// ln Gamma(z); imaginary part a sum of principal arguments, not reduced. Poles give
// (+inf, +inf).
Complex CLnGamma(const Complex& z) { return CLnGamma(z, nullptr); }

Complex CLnGamma(const Complex& z, LnGammaWork* work) {
    const Complex v = CConvert(z, Cartesian);
    if (IsPole(v.Re, v.Im)) return PointAtInfinity();
    if (Real(v.Im) < 0) return CConj(CLnGamma(CConj(v), work));
    if (Real(v.Re) >= AsymptoticFrom) {
        if (work) ++work->seriesEvaluations;
        return CLnGammaAsymptotic(v);
    }
    if (Real(v.Re) < ReflectBelow) return LnGammaReflected(v.Re, v.Im, work);
    return LnGammaByRecurrence(v.Re, v.Im, work);
}

// Gamma(z) = exp(ln Gamma(z)); from e^75 up the point at infinity, below e^-200 zero.
Complex CGamma(const Complex& z) {
    const Complex g = CLnGamma(z);
    if (Real(g.Re) >= GammaHuge) return PointAtInfinity();
    if (Real(g.Re) < GammaTiny) return CZero;
    return CExp(g);
}

// I0(z) = sum (z^2/4)^k / (k!)^2, truncated by term limit and tolerance.
Complex CBesselI0(const Complex& z) { return BesselSeries(z, false); }

// J0(z) = sum (-1)^k (z^2/4)^k / (k!)^2, truncated as I0.
Complex CBesselJ0(const Complex& z) { return BesselSeries(z, true); }
