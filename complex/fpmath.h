// Floating-point failure model and the real mathematics every numeric module uses.
//
// Invalid operation, zero divide and overflow end an operation with an exception at
// the step where they arise; underflow, denormals and inexact results are silent.
// The checks are explicit (no fenv flags, no traps): each arithmetic step of `Real`
// looks at its operands and result, so the failure is raised by that very step.
#pragma once

#include <cmath>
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
    static Real Checked(WorkFloat r, WorkFloat a, WorkFloat b) {
        if (std::isnan(r)) {
            if (!std::isnan(a) && !std::isnan(b)) RaiseInvalidOp();
        } else if (std::isinf(r) && std::isfinite(a) && std::isfinite(b)) {
            RaiseOverflow();
        }
        return Real(r);
    }
    static void Ordered(Real a, Real b) {
        if (std::isnan(a.v_) || std::isnan(b.v_)) RaiseInvalidOp();
    }
    WorkFloat v_;
};

inline Real Abs(Real x) { return Real(std::fabs(x.Raw())); }

// Real functions with the edge behaviour the numeric modules rely on.
// NaN arguments pass through silently unless stated otherwise.
Real Sin(Real t);                 // 0 for |t| >= 2^63; infinite t is an invalid operation
Real Cos(Real t);                 // as Sin
Real Exp(Real t);                 // infinite t is invalid; a finite result beyond the range overflows
Real Ln(Real t);                  // t < 0 invalid, t = 0 zero divide
Real Sqrt(Real t);                // t < 0 invalid
Real ArcTan(Real t);
Real ArcTan2(Real y, Real x);     // quadrant from both signs; ArcTan2(0, 0) = 0, ArcTan2(-0, -1) = -pi
Real Cosh(Real t);                // overflows when e^|t| leaves the range; infinite t is invalid
Real Sinh(Real t);                // as Cosh
// base > 0; an integral exponent gives the repeated product (Power(r, 1) = r), any other
// Exp(exponent * Ln(base)); a NaN argument is invalid (it is compared).
Real Power(Real base, Real exponent);
Real Int(Real t);                 // integer part, rounded toward zero, as a real
long long Trunc(Real t);          // toward zero; outside the 64-bit range an invalid operation
long long Round(Real t);          // nearest, halves to even; outside the 64-bit range invalid
long long Floor(Real t);          // greatest integer not above t; outside the range invalid

// Bit tests on doubles: they never fail, whatever the value.
bool IsNan(double x);
bool IsInfinite(double x);
double NanValue();       // quiet NaN with all fraction bits set
double InfinityValue();  // +infinity
double SignedInfinity(double x);  // +inf for x >= 0 (also -0), else -inf; NaN is invalid

// Extended constants.
inline constexpr long double Pi = 3.14159265358979323846264338327950288L;
