// The formula evaluator: reads a formula text in Z and evaluates it at one point.
//
// There is no parse tree: every call rewrites a private copy of the text and reads it
// once from left to right, computing while it reads (precedence climbing, with the
// open operator chains waiting on a small linked stack).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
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
extern std::uint8_t FormulaError;

// Values of the operand letters Q and P: never assigned, so both read as 0 + 0i.
extern ExtComplex ValueQ, ValueP;

// Operands and result of the operation being applied; nothing carries over.
extern Complex ScratchA, ScratchB, ScratchW;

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

// --- reading routines (exposed for tests) -----------------------------------------

// One saved operator chain: the enclosing chain's operator and level.
struct PendingNode {
    unsigned char SavedOp = 0;
    std::uint8_t SavedLevel = 0;
    std::unique_ptr<PendingNode> Next;
};

// The state of one evaluation. It owns the working text and the stack of saved chains,
// so whatever an exception leaves on the stack is released with it.
struct EvalContext {
    EvalContext(std::string text, const ExtComplex& z);
    ~EvalContext();  // releases the stack node by node (no recursion)
    EvalContext(const EvalContext&) = delete;
    EvalContext& operator=(const EvalContext&) = delete;

    std::string Text;
    std::size_t Length = 0;
    std::size_t Pos = 1;  // next character to read, from 1
    ExtComplex Z;
    unsigned char CurrentOp = 0;
    std::uint8_t CurrentLevel = 0;  // 0: the current group has ended
    unsigned char PendingOp = 0;
    std::uint8_t PendingLevel = 0;  // 0: no chain open
    std::unique_ptr<PendingNode> Stack;
    int GroupDepth = 0;
};

// Thrown when groups nest deeper than MaxGroupDepth; EvaluateFormula turns it into a
// syntax fault.
class EFormulaTooDeep : public Exception {
public:
    EFormulaTooDeep() : Exception("Formula nested too deeply") {}
};

// The working copy: every comma becomes a point, every "(-" becomes "(0-".
std::string RewriteFormula(std::string_view formula);

// The character at 1-based pos; the end marker 0 outside the text.
unsigned char CharAt(const EvalContext& ctx, std::size_t pos);

// Level of an operator character: 1 to 3, 0 for a closer or a non-operator.
std::uint8_t OperatorLevel(unsigned char c);

void PushPending(EvalContext& ctx);
void PopPending(EvalContext& ctx);

ExtComplex ParseExpression(EvalContext& ctx);
ExtComplex ParseTerm(EvalContext& ctx);
ExtComplex ParseOperand(EvalContext& ctx);
void ReadOperator(EvalContext& ctx);
ExtComplex ContinueChain(EvalContext& ctx, const ExtComplex& Left);
ExtComplex ApplyOperator(const ExtComplex& A, unsigned char Op, const ExtComplex& B);
ExtComplex ReadNumber(EvalContext& ctx);

// Both parts rounded to double (a finite part beyond the double range overflows):
// the operand handed to the complex routines.
Complex RoundToComplex(const ExtComplex& u);

// A cartesian result widened to extended.
ExtComplex Widen(const Complex& c);

// (sqrt(re^2 + im^2), 0) in extended precision: the bar group and ABS.
ExtComplex Modulus(const ExtComplex& u);

// Position of the name at Pos in FunctionNames (0 if absent); Pos moves behind the "(".
int LookupFunctionName(EvalContext& ctx);

// The value of the function call at Pos.
ExtComplex ApplyFunction(EvalContext& ctx);

// True when position p of FunctionNames starts one of the 26 names.
bool IsFunctionPosition(int p);

// The function whose name starts at position p, applied to the evaluated argument u.
ExtComplex ComputeFunction(int p, const ExtComplex& u);
