// Exp: x = (64 k + j) ln 2 / 64 + r with |r| <= ln 2 / 128, e^x = 2^k 2^(j/64) e^r, e^r by
// its Taylor polynomial of degree 11 (the next term is below 2^-119).
// Log: x = 2^e m with m in [sqrt(1/2), sqrt(2)), m = c (1 + f/c) with the node c = 1 + j/128
// nearest, ln m = ln c + 2 atanh(s), s = (m - c) / (m + c), |s| < 2^-8, atanh by its
// series to s^13.
// Cosh and Sinh from Exp; Sinh below 1/2 by its Taylor series (no cancellation there),
// both beyond 11000 as (e^(x/2) / 2) e^(x/2) so that they stay finite up to ln(2 max).
// The table constants (2^(j/64), ln c, the split ln 2) are exact roundings to 113 bits.
#include "binary128.h"

#ifdef ABB_HAVE_BINARY128

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

namespace binary128 {

namespace {

#include "binary128_tables.inc"

constexpr int LogLow = -38;  // the first node of LogNode: 1 - 38/128

constexpr long double Infinity = std::numeric_limits<long double>::infinity();

// 1 / n!, exact roundings (n! is exact in 113 bits up to 30!).
constexpr long double InvFactorial(int n) {
    long double f = 1;
    for (int i = 2; i <= n; ++i) f *= i;
    return 1 / f;
}

// The polynomials' coefficients, highest first, fixed at compile time.
// e^r - 1 = r (1 + r/2! + ... + r^10/11!): 1/11!, 1/10!, ..., 1/1!.
constexpr auto ExpCoefficients = [] {
    std::array<long double, 11> c{};
    for (int i = 0; i < 11; ++i) c[i] = InvFactorial(11 - i);
    return c;
}();
// 2 atanh(s) = 2 s (1 + z q), q = 1/3 + z/5 + ... + z^5/13, z = s^2: 1/13, 1/11, ..., 1/3.
constexpr auto AtanhCoefficients = [] {
    std::array<long double, 6> c{};
    for (int i = 0; i < 6; ++i) c[i] = 1.0L / (13 - 2 * i);
    return c;
}();
// sinh x = x (1 + z q), q = 1/3! + z/5! + ... + z^11/25!, z = x^2: 1/25!, 1/23!, ..., 1/3!.
constexpr auto SinhCoefficients = [] {
    std::array<long double, 12> c{};
    for (int i = 0; i < 12; ++i) c[i] = InvFactorial(25 - 2 * i);
    return c;
}();

template <std::size_t N>
inline long double Horner(const std::array<long double, N>& c, long double z) {
    long double q = c[0];
    for (std::size_t i = 1; i < N; ++i) q = q * z + c[i];
    return q;
}

// Nearest integer of |y| < 2^111 by adding and removing 1.5 2^112 (round to nearest even).
inline long double NearestInteger(long double y) {
    constexpr long double Shifter = 0x1.8p112L;
    return (y + Shifter) - Shifter;
}

// Beyond this e^x overflows (ln of the largest is 11356.52...), below the other bound it
// is less than half the smallest subnormal (ln of that is -11432.77...).
constexpr long double ExpOverflow = 11357;
constexpr long double ExpUnderflow = -11440;

// Beyond this the hyperbolic functions go through e^(x/2), as e^x is close to overflow.
constexpr long double HyperbolicSplit = 11000;
// Beyond this e^-2x is below 2^-120, so cosh and sinh are e^x / 2.
constexpr long double HyperbolicOneSided = 42;

// e^(x/2) / 2 e^(x/2) for x >= 0: finite up to ln(2 max).
long double HalfExpSplit(long double x) {
    const long double h = Exp(x / 2);
    return (h * 0.5L) * h;
}

}  // namespace

long double Exp(long double x) {
    if (std::isnan(x)) return x + x;
    if (x > ExpOverflow) return Infinity;
    if (x < ExpUnderflow) return 0;
    const long double n = NearestInteger(x * InvStep);
    const long double r = (x - n * StepHi) - n * StepLo;  // the first difference is exact
    const long long steps = static_cast<long long>(n);
    const int j = static_cast<int>(steps & 63);
    const int k = static_cast<int>((steps - j) / 64);
    const long double p = r * Horner(ExpCoefficients, r);  // e^r - 1
    const long double t = Pow2[j];
    return std::ldexp(t + t * p, k);
}

long double Log(long double x) {
    if (std::isnan(x)) return x + x;
    if (x == 0) return -Infinity;
    if (x < 0) return std::numeric_limits<long double>::quiet_NaN();
    if (std::isinf(x)) return x;
    int e = 0;
    long double m = std::frexp(x, &e);  // [1/2, 1), subnormals included
    if (m < Sqrt1_2) {
        m *= 2;
        --e;
    }
    const int j = static_cast<int>((m - 1) * 128 + 64.5L) - 64;  // nearest node
    const long double c = 1 + j / 128.0L;
    const long double f = m - c;  // exact: both on the grid of 2^-113, |f| <= 2^-8
    const long double s = f / (m + c);
    const long double z = s * s;
    const long double atanh2 = 2 * s + 2 * s * (z * Horner(AtanhCoefficients, z));  // 2 atanh(s)
    const long double ed = e;
    return (ed * Ln2Hi + LogNode[j - LogLow]) + (ed * Ln2Lo + atanh2);
}

long double Cosh(long double x) {
    const long double a = std::fabs(x);
    if (std::isnan(x)) return x + x;
    if (a > HyperbolicSplit) return HalfExpSplit(a);
    const long double e = Exp(a);
    if (a > HyperbolicOneSided) return e / 2;
    return e / 2 + 0.5L / e;
}

long double Sinh(long double x) {
    const long double a = std::fabs(x);
    if (std::isnan(x)) return x + x;
    if (a < 0.5L) {
        const long double z = x * x;
        return x + x * (z * Horner(SinhCoefficients, z));  // -0 stays -0
    }
    long double r;
    if (a > HyperbolicSplit) {
        r = HalfExpSplit(a);
    } else {
        const long double e = Exp(a);
        r = a > HyperbolicOneSided ? e / 2 : e / 2 - 0.5L / e;
    }
    return std::copysign(r, x);
}

}  // namespace binary128

#endif
