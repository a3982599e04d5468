// Principal logarithm, exponential and general power of a complex value; results are
// always cartesian. Floating-point failures propagate; nothing here catches them.
#include "complex.h"

// ln|z| + i arg z, the argument in [-pi_d, pi_d]: the cut runs along the negative real
// axis, +0 and -0 imaginary parts giving +pi_d and -pi_d. A modulus <= 0 (zero, or a
// negative polar modulus) gives (0, 0); an infinite part gives (+infinity, 0).
Complex CLn(const Complex& z) {
    const Complex p = CConvert(z, Polar);
    if (Real(p.Modulus) > 0) {
        return CMake(Cartesian, Ln(p.Modulus).ToDouble(), NormalizeAngle(p.Angle));
    }
    return CZero;
}

// exp(b ln a), principal value; a base whose squared modulus rounds to 0 gives 0 for
// every exponent. A whole exponent takes the same path (2^3 is exp(3 ln 2), about 8).
Complex CPower(const Complex& a, const Complex& b) {
    if (Real(CAbsSqr(a)) == 0) return CZero;
    return CExp(CMul(b, CLn(a)));
}
