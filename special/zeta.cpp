// Riemann zeta function as the plain partial sum of its first 48 terms.
#include "complex.h"
#include "fpmath.h"
#include "special.h"

namespace {

constexpr int ZetaTerms = 48;

}  // namespace

// zeta(s) ~ sum n^-s for n = 1 ... 48, no tail correction and no continuation.
void ComplexZeta(const ExtComplex& s, ExtComplex& result) {
    Complex sum = CMake(Cartesian, 1.0, 0.0);
    const Complex exponent = CMake(Cartesian, Real(s.Re).ToDouble(), Real(s.Im).ToDouble());
    for (int n = 2; n <= ZetaTerms; ++n) {
        const Complex base = CMake(Cartesian, n, 0.0);
        const Complex power = CPower(base, exponent);
        // 1 / n^s as conjugate over squared modulus.
        const Real q = Real(power.Re) * power.Re + Real(power.Im) * power.Im;
        const Complex term =
            CMake(Cartesian, (Real(power.Re) / q).ToDouble(), (-Real(power.Im) / q).ToDouble());
        sum = CAdd(sum, term);
    }
    result.Re = sum.Re;
    result.Im = sum.Im;
}
