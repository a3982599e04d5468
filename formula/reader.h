// The evaluator's reading routines: internal to the formula library and its tests.
//
// The public interface is fktkomplex.h; nothing here is part of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "evalcore.h"
#include "fktkomplex.h"

// One saved operator chain: the enclosing chain's operator and level.
struct PendingNode {
    unsigned char SavedOp = 0;
    std::uint8_t SavedLevel = 0;
    std::unique_ptr<PendingNode> Next;
};

// Q and P as ValueQ and ValueP: the values of the overloads that take no parameters.
const FormulaParameters& FixedParameters();

// The state of one evaluation. It owns the working text and the stack of saved chains,
// so whatever an exception leaves on the stack is released with it.
struct EvalContext {
    EvalContext(std::string text, const ExtComplex& z,
                const FormulaParameters& parameters = FixedParameters());
    ~EvalContext();  // releases the stack node by node (no recursion)
    EvalContext(const EvalContext&) = delete;
    EvalContext& operator=(const EvalContext&) = delete;

    std::string Text;
    std::size_t Length = 0;
    std::size_t Pos = 1;  // next character to read, from 1
    ExtComplex Z;
    const FormulaParameters& Parameters;  // the values of Q and P
    unsigned char CurrentOp = 0;
    std::uint8_t CurrentLevel = 0;  // 0: the current group has ended
    unsigned char PendingOp = 0;
    std::uint8_t PendingLevel = 0;  // 0: no chain open
    std::unique_ptr<PendingNode> Stack;
    int GroupDepth = 0;
    // Where faults are reported (positions in Text), or nothing.
    FormulaReport* Report = nullptr;
    // The character that ended the latest group, 0 when the group ran to the end.
    std::size_t StopPos = 0;
};

// Sets FormulaError for the cause and reports the fault at pos, if asked.
void Fault(EvalContext& ctx, FaultCause cause, std::size_t pos);

// The place in the caller's formula of position pos of its rewritten text (0 stays 0;
// beyond the end is one behind the formula's last character).
std::size_t CallerPosition(std::string_view formula, std::size_t pos);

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
// Sets FormulaError on a fault, and Cause to the fault's cause (else it stays).
ExtComplex ApplyOperator(const ExtComplex& A, unsigned char Op, const ExtComplex& B,
                         FaultCause& Cause);
ExtComplex ReadNumber(EvalContext& ctx);

// Position of the name at Pos in FunctionNames (0 if absent); Pos moves behind the "(".
int LookupFunctionName(EvalContext& ctx);

// The value of the function call at Pos.
ExtComplex ApplyFunction(EvalContext& ctx);

// The function whose name starts at position p, applied to the evaluated argument u.
// Sets FormulaError on a fault, and Cause to the fault's cause (else it stays).
ExtComplex ComputeFunction(int p, const ExtComplex& u, FaultCause& Cause);
