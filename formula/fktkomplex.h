// The formula evaluator: reads a formula text in Z and evaluates it at one point.
//
// There is no parse tree: every call rewrites a private copy of the text and reads it
// once from left to right, computing while it reads (precedence climbing, with the
// open operator chains waiting on a small linked stack).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "complex.h"
#include "extcomplex.h"

// Code of the last fault of the current or last evaluation. Not a maximum: a later
// fault overwrites an earlier code.
enum : std::uint8_t {
    FormulaOk = 0,
    FormulaSyntax = 1,      // empty formula, unrecognised character or function name
    FormulaGuard = 2,       // zero divisor, factor too large, guarded function
    FormulaOutOfRange = 4,  // final range check, EXP beyond the range
};
// One per thread: evaluations on several threads at once do not disturb each other.
extern thread_local constinit std::uint8_t FormulaError;

// Values of the operand letters Q and P: never assigned, so both read as 0 + 0i.
extern const ExtComplex ValueQ, ValueP;

// Operands and result of the operation being applied (one set per thread); nothing
// carries over.
extern thread_local constinit Complex ScratchA, ScratchB, ScratchW;

// Bound of the final range check (on the squared modulus), of the product guard and of SQR.
inline constexpr long double OverflowBound = 1E30L;

// Substitute values of faults (each the nearest extended value).
inline constexpr long double FaultZero = 0.0L;         // unusable operand, unknown name, guarded functions
inline constexpr long double ExpFaultValue = 1E5L;     // EXP whose exponential failed
inline constexpr long double GuardFaultValue = 1E10L;  // guarded product or quotient
inline constexpr long double SqrFaultValue = 1E20L;    // SQR of a real part beyond OverflowBound
inline constexpr long double RangeFaultValue = 1E30L;  // final value out of range

// Groups ("(", "|", function arguments) open at once, the formula itself counting as
// one. Deeper text ends the evaluation as a syntax fault instead of exhausting the
// machine stack.
inline constexpr int MaxGroupDepth = 500;

// The 26 function names; a function is known by the position (from 1) of its name here.
inline constexpr std::string_view FunctionNames =
    "SQR SQRT EXP LN ABS SIN COS TAN COSH SINH TANH GAMMA BI0 BJ0 SEC CSC COT DN SN CN "
    "RIEMANN TRE TIM COTH EI DIGAMMA";

// Evaluates Formula (8-bit Windows-1252 text, never changed) at Z. Floating-point
// failures (EMathError) of the arithmetic leave it; everything else yields a value.
ExtComplex EvaluateFormula(std::string_view Formula, const ExtComplex& Z);
