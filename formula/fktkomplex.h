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

// Values of the operand letters Q and P for the overloads that take no parameters:
// never assigned, so both read as 0 + 0i.
extern const ExtComplex ValueQ, ValueP;

// Values of the operand letters Q and P for one evaluation (both 0 + 0i unless set).
struct FormulaParameters {
    ExtComplex Q{};
    ExtComplex P{};
};
// Same values, compared by value and by the sign of each zero (never by raw bytes). A part
// that is not a number matches any part that is not a number, so that the relation is
// reflexive and can key a cache.
bool SameParameters(const FormulaParameters& a, const FormulaParameters& b);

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
// The same with Q and P read as the given values (extended, as given).
ExtComplex EvaluateFormula(std::string_view Formula, const ExtComplex& Z, const FormulaParameters& Parameters);

// --- fault reports ------------------------------------------------------------------

// Why a fault happened: one cause for each place that sets a fault code. Each comment
// gives the code and what the faulty part of the formula yields.
enum class FaultCause : std::uint8_t {
    None,
    EmptyFormula,         // 1: the formula gives 0
    MissingOperand,       // 1: a character that cannot start an operand; the operand is 0
    UnexpectedCharacter,  // 1: no operator where one is expected; the group ends there
    UnknownName,          // 1: a function name not found, or found inside a name; 0
    NestingTooDeep,       // 1: groups deeper than MaxGroupDepth; the formula gives 0
    FactorTooLarge,       // 2: a factor with a real part of OverflowBound or more; 1E10
    ZeroDivisor,          // 2: a divisor of modulus 0; 1E10
    PowerAfterFault,      // 2: a power while the code is 2 or more; 0
    SqrRange,             // 2: SQR of a real part of OverflowBound or more; 1E20
    LogOfZero,            // 2: LN(0); 0
    ExpRange,             // 4: EXP whose exponential failed; 1E5
    FinalRange,           // 4: the final value out of range; its real part 1E30
};

// The fault code a cause sets.
constexpr std::uint8_t FaultCode(FaultCause cause) {
    switch (cause) {
    case FaultCause::None: return FormulaOk;
    case FaultCause::EmptyFormula: case FaultCause::MissingOperand:
    case FaultCause::UnexpectedCharacter: case FaultCause::UnknownName:
    case FaultCause::NestingTooDeep: return FormulaSyntax;
    case FaultCause::ExpRange: case FaultCause::FinalRange: return FormulaOutOfRange;
    default: return FormulaGuard;
    }
}

// The cause's name as written above ("ZeroDivisor"), for messages and logs.
std::string_view FaultCauseName(FaultCause cause);

// One fault: its code, its cause and the place in the caller's text it belongs to, from
// 1 (the rewriting's inserted "0" counts for nothing). 0 where it has no place (empty
// formula, final range check); one behind the last character where the text ended
// too early (an operand or argument missing at the end).
struct FormulaFault {
    std::uint8_t Code = FormulaOk;
    FaultCause Cause = FaultCause::None;
    std::size_t Pos = 0;
    bool operator==(const FormulaFault&) const = default;
};

// What happened to one evaluation. When a floating-point failure leaves the evaluation,
// the report holds the faults up to the failure and StopPos is 0.
struct FormulaReport {
    FormulaFault First;  // the first fault (Cause None: no fault at all)
    FormulaFault Last;   // the last fault; its Code is what FormulaError ends as
    // The place of the character that ended the whole formula early, so that the rest
    // was never read: a blank, an unknown character or a closer that is not the last
    // character; for a nesting too deep, the opening that went too deep. 0 when the
    // reading reached the end (the last character is never read as an operator).
    std::size_t StopPos = 0;
    bool operator==(const FormulaReport&) const = default;
};

// EvaluateFormula that also tells where and why faults happened; FormulaError is set
// the same way.
ExtComplex EvaluateFormula(std::string_view Formula, const ExtComplex& Z, FormulaReport& Report);
ExtComplex EvaluateFormula(std::string_view Formula, const ExtComplex& Z, FormulaReport& Report,
                           const FormulaParameters& Parameters);
