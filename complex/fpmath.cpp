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

// Sin and Cos give 0 from this magnitude on: working reals there are whole numbers a unit
// or more apart, too coarse for a phase worth reducing.
constexpr WorkFloat CircularLimit = 9223372036854775808.0L;  // 2^63

// ln of the largest working real: beyond it e^t leaves the working range. A literal,
// not std::log(max), so that it is fixed before any other module's start-up code runs.
constexpr WorkFloat ExpLimit = std::is_same_v<WorkFloat, double> ? 709.782712893383973096L
                                                                 : 11356.5234062941439497L;

// The 64-bit integer range, as working reals: [-2^63, 2^63).
constexpr WorkFloat Int64Low = -9223372036854775808.0L;
constexpr WorkFloat Int64High = 9223372036854775808.0L;

// The shared edge rules of Sin and Cos: invalid for infinity, 0 out of range.
bool CircularOutOfRange(WorkFloat t) {
    if (std::isinf(t)) RaiseInvalidOp();
    return std::fabs(t) >= CircularLimit;
}

// Overflow when e^|t| leaves the working range; infinity is invalid (as for Exp).
void CheckHyperbolic(WorkFloat t) {
    if (std::isinf(t)) RaiseInvalidOp();
    if (std::fabs(t) > ExpLimit) RaiseOverflow();
}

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

std::uint64_t Bits(double x) { return std::bit_cast<std::uint64_t>(x); }
std::uint32_t HighHalf(double x) { return static_cast<std::uint32_t>(Bits(x) >> 32U); }
std::uint32_t LowHalf(double x) { return static_cast<std::uint32_t>(Bits(x)); }

constexpr std::uint32_t ExponentMask = 0x7FF00000U;
constexpr std::uint32_t HighFractionMask = 0x000FFFFFU;

}  // namespace

Real Sin(Real t) {
    if (CircularOutOfRange(t.Raw())) return 0;
    return std::sin(t.Raw());
}

Real Cos(Real t) {
    if (CircularOutOfRange(t.Raw())) return 0;
    return std::cos(t.Raw());
}

Real Exp(Real t) {
    if (std::isinf(t.Raw())) RaiseInvalidOp();
    const WorkFloat r = std::exp(t.Raw());
    if (std::isinf(r)) RaiseOverflow();
    return r;  // underflow to 0 is silent
}

Real Ln(Real t) {
    const WorkFloat v = t.Raw();
    if (v < 0) RaiseInvalidOp();
    if (v == 0) RaiseZeroDivide();
    return std::log(v);
}

Real Sqrt(Real t) {
    const WorkFloat v = t.Raw();
    if (v < 0) RaiseInvalidOp();  // -0 is not below 0: sqrt(-0) = -0
    return std::sqrt(v);
}

Real ArcTan(Real t) { return std::atan(t.Raw()); }

// Signed zeros follow IEEE atan2: (+0, +0) gives 0, (-0, -1) gives -pi, (+0, -0) gives pi.
Real ArcTan2(Real y, Real x) { return std::atan2(y.Raw(), x.Raw()); }

Real Cosh(Real t) {
    CheckHyperbolic(t.Raw());
    return std::cosh(t.Raw());
}

Real Sinh(Real t) {
    CheckHyperbolic(t.Raw());
    return std::sinh(t.Raw());
}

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

bool IsNan(double x) {
    return (HighHalf(x) & ExponentMask) == ExponentMask &&
           ((HighHalf(x) & HighFractionMask) != 0 || LowHalf(x) != 0);
}

bool IsInfinite(double x) {
    return (HighHalf(x) & ExponentMask) == ExponentMask &&
           (HighHalf(x) & HighFractionMask) == 0 && LowHalf(x) == 0;
}

double NanValue() { return std::bit_cast<double>(std::uint64_t{0x7FFFFFFFFFFFFFFFULL}); }

double InfinityValue() { return std::bit_cast<double>(std::uint64_t{0x7FF0000000000000ULL}); }

double SignedInfinity(double x) {
    return Real(x) >= 0 ? InfinityValue() : -InfinityValue();  // ordered: NaN is invalid
}
