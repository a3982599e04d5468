// Floating-point failure model and the real mathematics every numeric module uses.
//
// Invalid operation, zero divide and overflow end an operation with an exception at
// the step where they arise; underflow, denormals and inexact results are silent.
// The checks are explicit (no fenv flags, no traps): each arithmetic step of `Real`
// looks at its operands and result, so the failure is raised by that very step.
#pragma once

#include "binary128.h"
#include "bitcast.h"
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>

// Base of the program's exceptions: carries the message a failure is reported with.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

class EMathError : public Exception { using Exception::Exception; };
class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError("Invalid floating point operation") {}
};
class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError("Floating point division by zero") {}
};
class EOverflow : public EMathError {
public:
    EOverflow() : EMathError("Floating point overflow") {}
};

// Named failure kinds of complex arithmetic (raised by nothing in the arithmetic
// itself; the secant and cosecant guard their division against them).
class EComplexZeroDivide : public Exception { using Exception::Exception; };
class EComplexInvalidOp : public Exception { using Exception::Exception; };

[[noreturn]] void RaiseInvalidOp();
[[noreturn]] void RaiseZeroDivide();
[[noreturn]] void RaiseOverflow();

// Working precision of intermediates. Stored parts of a Complex are double;
// everything computed on the way is held in this type and rounded once where stored.
using WorkFloat = long double;

// A WorkFloat whose every arithmetic step and comparison applies the failure model.
class Real {
public:
    constexpr Real() : v_(0) {}
    // Implicit from any arithmetic type, so literals, doubles and integers mix in.
    template <class T>
        requires std::is_arithmetic_v<T>
    constexpr Real(T v) : v_(static_cast<WorkFloat>(v)) {}  // NOLINT(google-explicit-constructor)

    constexpr WorkFloat Raw() const { return v_; }
    // Rounds to double; a finite value that rounds to infinity overflows. NaN passes.
    double ToDouble() const {
        const double d = static_cast<double>(v_);
        if (std::isinf(d) && !std::isinf(v_)) RaiseOverflow();
        return d;
    }
    long double ToExtended() const { return static_cast<long double>(v_); }

    friend Real operator+(Real a, Real b) { return Checked(a.v_ + b.v_, a.v_, b.v_); }
    friend Real operator-(Real a, Real b) { return Checked(a.v_ - b.v_, a.v_, b.v_); }
    friend Real operator*(Real a, Real b) { return Checked(a.v_ * b.v_, a.v_, b.v_); }
    friend Real operator/(Real a, Real b) {
        if (b.v_ == 0 && !std::isnan(a.v_)) {
            if (a.v_ == 0) RaiseInvalidOp();         // 0 / 0
            if (!std::isinf(a.v_)) RaiseZeroDivide();  // x / 0
        }
        return Checked(a.v_ / b.v_, a.v_, b.v_);
    }
    Real operator-() const { return Real(-v_); }
    Real& operator+=(Real b) { return *this = *this + b; }
    Real& operator-=(Real b) { return *this = *this - b; }
    Real& operator*=(Real b) { return *this = *this * b; }
    Real& operator/=(Real b) { return *this = *this / b; }

    // Every comparison with a NaN is an invalid operation, equality included: a NaN
    // that reaches a decision is a failure, not a silent false.
    friend bool operator<(Real a, Real b) { Ordered(a, b); return a.v_ < b.v_; }
    friend bool operator<=(Real a, Real b) { Ordered(a, b); return a.v_ <= b.v_; }
    friend bool operator>(Real a, Real b) { Ordered(a, b); return a.v_ > b.v_; }
    friend bool operator>=(Real a, Real b) { Ordered(a, b); return a.v_ >= b.v_; }
    friend bool operator==(Real a, Real b) { Ordered(a, b); return a.v_ == b.v_; }
    friend bool operator!=(Real a, Real b) { Ordered(a, b); return a.v_ != b.v_; }

private:
    // A finite result passes with one test: r - r is 0 exactly for finite r and NaN for
    // the rest (NaN, infinity, and unsupported encodings), which is told apart out of
    // line. (No constant to load; the flags r - r may set are not used.)
    static Real Checked(WorkFloat r, WorkFloat a, WorkFloat b) {
        if (__builtin_expect(!(r - r == 0), 0)) CheckNotFinite(r, a, b);
        return Real(r);
    }
    static void CheckNotFinite(WorkFloat r, WorkFloat a, WorkFloat b) {
        if (std::isnan(r)) {
            if (!std::isnan(a) && !std::isnan(b)) RaiseInvalidOp();
        } else if (std::isinf(r) && std::isfinite(a) && std::isfinite(b)) {
            RaiseOverflow();
        }
    }
    static void Ordered(Real a, Real b) {
        if (std::isnan(a.v_) || std::isnan(b.v_)) RaiseInvalidOp();
    }
    WorkFloat v_;
};

inline Real Abs(Real x) { return Real(std::fabs(x.Raw())); }

// Real functions with the edge behaviour the numeric modules rely on.
// NaN arguments pass through silently unless stated otherwise.
inline Real Sin(Real t);          // 0 for |t| >= 2^63; infinite t is an invalid operation
inline Real Cos(Real t);          // as Sin
// Sin(t) and Cos(t) in one call, the very same values (the library shares the argument
// reduction between them, and nothing else); an infinite t is invalid.
inline void SinCos(Real t, Real& s, Real& c);
inline Real Exp(Real t);          // infinite t is invalid; a finite result beyond the range overflows
inline Real Ln(Real t);           // t < 0 invalid, t = 0 zero divide
inline Real Sqrt(Real t);         // t < 0 invalid
Real ArcTan(Real t);
inline Real ArcTan2(Real y, Real x);  // quadrant from both signs; ArcTan2(0, 0) = 0, ArcTan2(-0, -1) = -pi
inline Real Cosh(Real t);         // overflows when e^|t| leaves the range; infinite t is invalid
inline Real Sinh(Real t);         // as Cosh
// base > 0; an integral exponent gives the repeated product (Power(r, 1) = r), any other
// Exp(exponent * Ln(base)); a NaN argument is invalid (it is compared).
Real Power(Real base, Real exponent);
Real Int(Real t);                 // integer part, rounded toward zero, as a real
long long Trunc(Real t);          // toward zero; outside the 64-bit range an invalid operation
long long Round(Real t);          // nearest, halves to even; outside the 64-bit range invalid
long long Floor(Real t);          // greatest integer not above t; outside the range invalid

// Bit tests on doubles: they never fail, whatever the value.
inline bool IsNan(double x) {
    const std::uint64_t bits = BitCast<std::uint64_t>(x);
    return (bits & 0x7FF0000000000000ULL) == 0x7FF0000000000000ULL && (bits & 0x000FFFFFFFFFFFFFULL) != 0;
}
inline bool IsInfinite(double x) {
    return (BitCast<std::uint64_t>(x) & 0x7FFFFFFFFFFFFFFFULL) == 0x7FF0000000000000ULL;
}
// Quiet NaN with all fraction bits set.
inline double NanValue() { return BitCast<double>(std::uint64_t{0x7FFFFFFFFFFFFFFFULL}); }
inline double InfinityValue() { return BitCast<double>(std::uint64_t{0x7FF0000000000000ULL}); }
double SignedInfinity(double x);  // +inf for x >= 0 (also -0), else -inf; NaN is invalid

// Extended constants.
inline constexpr long double Pi = 3.14159265358979323846264338327950288L;

// --- inline definitions: thin wrappers of the library, called in every formula ---------

namespace fpmath_detail {

// The argument as the library gets it at run time. The empty asm hides its value from
// the optimizer, so that a library function of a constant is never computed by the
// compiler itself, which would round correctly where the library may differ in the
// last bit.
inline WorkFloat AtRunTime(WorkFloat v) {
#if defined(__x86_64__) || defined(__i386__)
    // In the register it is computed in: the x87 stack for long double, SSE for double.
    if constexpr (std::is_same_v<WorkFloat, long double>) {
        asm("" : "+t"(v));
    } else {
        asm("" : "+x"(v));
    }
#elif defined(__GNUC__)
    asm("" : "+m"(v));  // through memory: the same on every target
#else
    volatile WorkFloat hidden = v;
    v = hidden;
#endif
    return v;
}

// Sin and Cos give 0 from this magnitude on, whatever the format of the working real:
// in the 80-bit one, working reals there are whole numbers a unit or more apart, too
// coarse for a phase worth reducing, and the rule stays the same where they are finer.
inline constexpr WorkFloat CircularLimit = 9223372036854775808.0L;  // 2^63

// ln of the largest long double, for its format. A literal, not std::log(max), so that
// it is fixed before any other module's start-up code runs.
#if LDBL_MANT_DIG == 64  // x87 80-bit extended (x86)
inline constexpr long double LnLongDoubleMax = 11356.5234062941439497L;
#elif LDBL_MANT_DIG == 113  // IEEE binary128 (arm64, WebAssembly)
inline constexpr long double LnLongDoubleMax = 11356.5234062941439494919310779707649L;
#elif LDBL_MANT_DIG == 53  // long double is double
inline constexpr long double LnLongDoubleMax = 709.782712893383973096L;
#else
#error "ln of the largest long double is not known for this long double format: add it here"
#endif

// ln of the largest working real: beyond it e^t leaves the working range.
inline constexpr WorkFloat ExpLimit = std::is_same_v<WorkFloat, double> ? 709.782712893383973096L
                                                                        : LnLongDoubleMax;

// Below this magnitude (a whole number, exact in float, so the compare loads it cheaply)
// e^t is finite and no edge rule of Exp, Cosh or Sinh applies: 11356 or 709.
inline constexpr float PlainExpRange = static_cast<float>(static_cast<int>(ExpLimit));
static_assert(PlainExpRange < ExpLimit);

// The shared edge rules of Sin and Cos: invalid for infinity, 0 out of range. The usual
// case is told by one compare.
inline bool CircularOutOfRange(WorkFloat t) {
    if (std::fabs(t) < CircularLimit) return false;
    if (std::isinf(t)) RaiseInvalidOp();
    return std::fabs(t) >= CircularLimit;  // false for a NaN
}

// Overflow when e^|t| leaves the working range; infinity is invalid (as for Exp).
inline void CheckHyperbolic(WorkFloat t) {
    if (std::fabs(t) < PlainExpRange) return;
    if (std::isinf(t)) RaiseInvalidOp();
    if (std::fabs(t) > ExpLimit) RaiseOverflow();
}

// The library's e^t, ln t, cosh t and sinh t. WebAssembly's C library computes these for
// its 128-bit long double in double only (precision and range): there binary128.cpp's
// take their place, correct in the wide format to its last units.
#if defined(__EMSCRIPTEN__) && LDBL_MANT_DIG == 113
inline long double LibraryExp(long double t) { return binary128::Exp(t); }
inline long double LibraryLog(long double t) { return binary128::Log(t); }
inline long double LibraryCosh(long double t) { return binary128::Cosh(t); }
inline long double LibrarySinh(long double t) { return binary128::Sinh(t); }
#else
inline WorkFloat LibraryExp(WorkFloat t) { return std::exp(t); }
inline WorkFloat LibraryLog(WorkFloat t) { return std::log(t); }
inline WorkFloat LibraryCosh(WorkFloat t) { return std::cosh(t); }
inline WorkFloat LibrarySinh(WorkFloat t) { return std::sinh(t); }
#endif

// The library's sine and cosine of one argument, for either working type.
inline void LibrarySinCos(double t, double* s, double* c) { ::sincos(AtRunTime(t), s, c); }
inline void LibrarySinCos(long double t, long double* s, long double* c) { ::sincosl(AtRunTime(t), s, c); }

}  // namespace fpmath_detail

inline Real Sin(Real t) {
    if (fpmath_detail::CircularOutOfRange(t.Raw())) return 0;
    return std::sin(fpmath_detail::AtRunTime(t.Raw()));
}

inline Real Cos(Real t) {
    if (fpmath_detail::CircularOutOfRange(t.Raw())) return 0;
    return std::cos(fpmath_detail::AtRunTime(t.Raw()));
}

inline void SinCos(Real t, Real& s, Real& c) {
    if (fpmath_detail::CircularOutOfRange(t.Raw())) {
        s = 0;
        c = 0;
        return;
    }
    WorkFloat sv;
    WorkFloat cv;
    fpmath_detail::LibrarySinCos(t.Raw(), &sv, &cv);
    s = sv;
    c = cv;
}

inline Real Exp(Real t) {
    const WorkFloat v = t.Raw();
    if (std::fabs(v) < fpmath_detail::PlainExpRange) return fpmath_detail::LibraryExp(fpmath_detail::AtRunTime(v));
    if (std::isinf(v)) RaiseInvalidOp();
    const WorkFloat r = fpmath_detail::LibraryExp(fpmath_detail::AtRunTime(v));
    if (std::isinf(r)) RaiseOverflow();
    return r;  // underflow to 0 is silent
}

inline Real Ln(Real t) {
    const WorkFloat v = t.Raw();
    if (v < 0) RaiseInvalidOp();
    if (v == 0) RaiseZeroDivide();
    return fpmath_detail::LibraryLog(fpmath_detail::AtRunTime(v));
}

inline Real Sqrt(Real t) {
    const WorkFloat v = t.Raw();
    if (v < 0) RaiseInvalidOp();  // -0 is not below 0: sqrt(-0) = -0
    return std::sqrt(fpmath_detail::AtRunTime(v));
}

// Signed zeros follow IEEE atan2: (+0, +0) gives 0,
// (-0, -1) gives -pi, (+0, -0) gives pi.
inline Real ArcTan2(Real y, Real x) {
    return std::atan2(fpmath_detail::AtRunTime(y.Raw()), fpmath_detail::AtRunTime(x.Raw()));
}

inline Real Cosh(Real t) {
    fpmath_detail::CheckHyperbolic(t.Raw());
    return fpmath_detail::LibraryCosh(fpmath_detail::AtRunTime(t.Raw()));
}

inline Real Sinh(Real t) {
    fpmath_detail::CheckHyperbolic(t.Raw());
    return fpmath_detail::LibrarySinh(fpmath_detail::AtRunTime(t.Raw()));
}
