// What the reading evaluator and the compiled form share: the characters of the
// language, the literal and name readers, the guards and the functions computed in
// extended precision. Internal to the formula library.
//
// Both evaluators call these very routines, so the compiled form cannot drift from the
// reader in a guard or a rounding.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "charclass.h"
#include "fktkomplex.h"

// --- characters -----------------------------------------------------------------------

// The character at 1-based pos of text; the end marker outside it.
inline unsigned char CharOf(std::string_view text, std::size_t pos) {
    if (pos < 1 || pos > text.size()) return EndMarker;
    return static_cast<unsigned char>(text[pos - 1]);
}

// --- literals and names ----------------------------------------------------------------

// The number literal at 1-based pos of text, pos moving behind it. Digits form one whole
// number, divided by ten to the number of decimals. A second point or a letter stops the
// conversion: the whole number of the digits before it counts. Overflow of the whole
// number or of the power of ten leaves as EOverflow.
inline ExtComplex ReadNumberAt(std::string_view text, std::size_t& pos) {
    Real whole = 0;
    long long decimals = 0;
    bool seenPoint = false;
    bool stopped = false;
    for (unsigned char c = CharOf(text, pos); IsNumberChar(c); c = CharOf(text, ++pos)) {
        if (stopped) continue;
        if (IsDigit(c)) {
            whole = whole * 10 + (c - '0');
            if (seenPoint) ++decimals;
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else {
            stopped = true;
        }
    }
    if (stopped || decimals == 0) return {whole.ToExtended(), 0};
    return {(whole / Power(10, decimals)).ToExtended(), 0};
}

// Where each name begins in FunctionNames.
enum FunctionPosition : int {
    FnSqr = 1,
    FnSqrt = 5,
    FnExp = 10,
    FnLn = 14,
    FnAbs = 17,
    FnSin = 21,
    FnCos = 25,
    FnTan = 29,
    FnCosh = 33,
    FnSinh = 38,
    FnTanh = 43,
    FnGamma = 48,
    FnBesselI0 = 54,
    FnBesselJ0 = 58,
    FnSec = 62,
    FnCsc = 66,
    FnCot = 70,
    FnDn = 74,
    FnSn = 77,
    FnCn = 80,
    FnRiemann = 83,
    FnTre = 91,
    FnTim = 95,
    FnCoth = 99,
    FnEi = 104,
    FnDigamma = 107,
};

// Position of the first occurrence of name in FunctionNames, from 1; 0 if none.
constexpr int NamePosition(std::string_view name) {
    const std::size_t at = FunctionNames.find(name);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

// The name at 1-based pos of text runs from its first letter up to the next "(" (or the
// end of the text), whatever lies between; only its first occurrence in FunctionNames
// counts. Gives that position (0 if absent); pos moves behind the "(", or two behind the
// end of the text when there is none.
inline int FindFunctionName(std::string_view text, std::size_t& pos) {
    // pos is 1-based, so searching the 0-based text from pos starts behind the letter.
    const std::size_t paren = text.find('(', pos);
    const std::size_t stop = paren == std::string_view::npos ? text.size() + 1 : paren + 1;
    const std::size_t length = stop - pos;
    // A name longer than FunctionNames cannot occur in it: no search.
    const int p = length <= FunctionNames.size() ? NamePosition(text.substr(pos - 1, length)) : 0;
    pos = stop + 1;
    return p;
}

// True when position p of FunctionNames starts one of the 26 names.
bool IsFunctionPosition(int p);

// --- faults ------------------------------------------------------------------------------

// Enters a fault in the report: the first one stays, the last one is replaced.
void NoteFault(FormulaReport& report, FaultCause cause, std::size_t pos);

// --- guards and conversions --------------------------------------------------------------

// |x| >= OverflowBound, a NaN counting as too large.
inline bool TooLargeFactor(long double x) {
    return std::isnan(x) || Abs(Real(x)) >= Real(OverflowBound);
}

// Re^2 + Im^2 <= OverflowBound; a NaN is out of range.
inline bool InRange(const ExtComplex& w) {
    const Real re = w.Re, im = w.Im;
    const Real sqr = re * re + im * im;
    return !std::isnan(sqr.Raw()) && sqr <= Real(OverflowBound);
}

// Both parts rounded to double (a finite part beyond the double range overflows):
// the operand handed to the complex routines.
inline Complex RoundToComplex(const ExtComplex& u) {
    const double re = Real(u.Re).ToDouble();
    const double im = Real(u.Im).ToDouble();
    return CMake(Cartesian, re, im);
}

// A cartesian result widened to extended.
inline ExtComplex Widen(const Complex& c) { return {c.Re, c.Im}; }

// (sqrt(re^2 + im^2), 0) in extended precision: the bar group and ABS.
inline ExtComplex Modulus(const ExtComplex& u) {
    const Real re = u.Re, im = u.Im;
    return {Sqrt(re * re + im * im).ToExtended(), 0};
}

// Arguments of SIN, COS, COSH, SINH with a part of this magnitude or more give 0.
inline constexpr long double CircularGuard = 120;

// Both parts 0, a part that is not a number counting as 0.
inline bool IsZeroArgument(const ExtComplex& u) {
    const auto zero = [](long double x) { return std::isnan(x) || Real(x) == 0; };
    return zero(u.Re) && zero(u.Im);
}

// A part of magnitude CircularGuard or more; a part that is not a number passes.
inline bool BeyondCircularGuard(const ExtComplex& u) {
    const auto beyond = [](long double x) {
        return !std::isnan(x) && Abs(Real(x)) >= Real(CircularGuard);
    };
    return beyond(u.Re) || beyond(u.Im);
}

// --- functions computed here ---------------------------------------------------------------

// Principal square root: the first of the two square roots.
inline Complex PrincipalRoot(const Complex& z) { return CRoot(z, 0, 2); }

// u^2 = (re^2 - im^2, 2 re im) in extended; 1E20 and cause SqrRange for a real part of
// OverflowBound or more (or not a number).
inline ExtComplex Square(const ExtComplex& u, FaultCause& cause) {
    if (IsZeroArgument(u)) return {FaultZero, FaultZero};
    if (std::isnan(u.Re) || Abs(Real(u.Re)) >= Real(OverflowBound)) {
        cause = FaultCause::SqrRange;
        return {SqrFaultValue, FaultZero};
    }
    const Real re = u.Re, im = u.Im;
    return {(re * re - im * im).ToExtended(), (Real(2) * re * im).ToExtended()};
}

// ln u = (ln(re^2 + im^2) / 2, arg u) in extended; ln 0 gives 0 and cause LogOfZero.
inline ExtComplex Logarithm(const ExtComplex& u, FaultCause& cause) {
    if (IsZeroArgument(u)) {
        cause = FaultCause::LogOfZero;
        return {FaultZero, FaultZero};
    }
    const Real re = u.Re, im = u.Im;
    const Real real = Real(0.5) * Ln(re * re + im * im);
    const Real halfPi = Pi / 2;
    const Real imag = re != 0 ? ArcTan2(im, re) : (im >= 0 ? halfPi : -halfPi);
    return {real.ToExtended(), imag.ToExtended()};
}

// The real-pair hand-over: two doubles overwritten with the value's parts.
inline ExtComplex RealPairPath(const ExtComplex& u, void (*routine)(double&, double&)) {
    double re = Real(u.Re).ToDouble();
    double im = Real(u.Im).ToDouble();
    routine(re, im);
    return {re, im};
}
