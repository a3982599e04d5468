// The failure model's raising routines and the real functions in working precision.
//
// Every function takes and gives `Real`; the library calls go through the overloads
// of <cmath> on WorkFloat, so switching WorkFloat to double switches every call.
#include "fpmath.h"

#include <bit>
#include <cstdint>
#include <limits>

void RaiseInvalidOp() { throw EInvalidOp(); }
void RaiseZeroDivide() { throw EZeroDivide(); }
void RaiseOverflow() { throw EOverflow(); }

namespace {

// The 64-bit integer range, as working reals: [-2^63, 2^63).
constexpr WorkFloat Int64Low = -9223372036854775808.0L;
constexpr WorkFloat Int64High = 9223372036854775808.0L;

// An integral working real as a 64-bit integer; NaN or out of range is invalid.
long long ToInt64(WorkFloat r) {
    if (std::isnan(r) || r < Int64Low || r >= Int64High) RaiseInvalidOp();
    return static_cast<long long>(r);
}

// base^n by repeated squaring, each product checked; a negative n gives 1 / base^|n|.
Real IntPower(Real base, long long n) {
    unsigned long long k = n < 0 ? 0ULL - static_cast<unsigned long long>(n)
                                 : static_cast<unsigned long long>(n);
    Real result = 1;
    Real factor = base;
    while (true) {
        if (k & 1U) result = result * factor;
        k >>= 1U;
        if (k == 0) break;
        factor = factor * factor;
    }
    return n < 0 ? Real(1) / result : result;
}

}  // namespace


Real ArcTan(Real t) { return std::atan(t.Raw()); }

// e = 0 gives 1, 0 to a positive power 0, an integral exponent within the 32-bit range
// the repeated product (exact for small powers such as those of ten, and defined for a
// negative base), anything else Exp(e * Ln(base)).
Real Power(Real base, Real exponent) {
    if (exponent == 0) return 1;
    if (base == 0 && exponent > 0) return 0;
    const WorkFloat e = exponent.Raw();
    if (std::trunc(e) == e && std::fabs(e) <= std::numeric_limits<std::int32_t>::max()) {
        return IntPower(base, static_cast<long long>(e));
    }
    return Exp(exponent * Ln(base));
}

Real Int(Real t) { return std::trunc(t.Raw()); }

long long Trunc(Real t) { return ToInt64(std::trunc(t.Raw())); }

long long Round(Real t) { return ToInt64(std::nearbyint(t.Raw())); }  // to nearest, ties to even

long long Floor(Real t) { return ToInt64(std::floor(t.Raw())); }

double SignedInfinity(double x) {
    return Real(x) >= 0 ? InfinityValue() : -InfinityValue();  // ordered: NaN is invalid
}
