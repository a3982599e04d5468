// Riemann zeta function as the plain partial sum of its first 48 terms.
#include <array>

#include "complex.h"
#include "fpmath.h"
#include "special.h"

namespace {

constexpr int ZetaTerms = 48;

// CLn(n + 0i) for n = 2 ... 48: what CPower(n, s) takes the logarithm of the base to be.
// It does not depend on s, so it is computed once, on first use (thread-safe).
const std::array<Complex, ZetaTerms + 1>& LnTable() {
    static const std::array<Complex, ZetaTerms + 1> table = [] {
        std::array<Complex, ZetaTerms + 1> t{};
        for (int n = 2; n <= ZetaTerms; ++n) t[n] = CLn(CMake(Cartesian, n, 0.0));
        return t;
    }();
    return table;
}

}  // namespace

// zeta(s) ~ sum n^-s for n = 1 ... 48, no tail correction and no continuation.
// n^s is CPower(n, s) = CExp(CMul(s, CLn(n))): its zero test never holds for n >= 2 and
// CLn(n) comes from the table.
void ComplexZeta(const ExtComplex& s, ExtComplex& result) {
    const auto& ln = LnTable();
    Complex sum = CMake(Cartesian, 1.0, 0.0);
    const Complex exponent = CMake(Cartesian, Real(s.Re).ToDouble(), Real(s.Im).ToDouble());
    for (int n = 2; n <= ZetaTerms; ++n) {
        const Complex power = CExp(CMul(exponent, ln[n]));
        // 1 / n^s as conjugate over squared modulus.
        const Real q = Real(power.Re) * power.Re + Real(power.Im) * power.Im;
        const Complex term =
            CMake(Cartesian, (Real(power.Re) / q).ToDouble(), (-Real(power.Im) / q).ToDouble());
        sum = CAdd(sum, term);
    }
    result.Re = sum.Re;
    result.Im = sum.Im;
}
