// The program of a compiled formula: internal to the formula library.
//
// A program is the trace of one reading of the text: every operation the reader would
// compute and every fault it would find, in the order it would do so, then how the
// reading ends. Values live in the slots of a frame: first the constants, then Q and P
// (when the text reads them), then the values waiting for an operation (reused in the
// order the reading opens and closes them). Z is read where the caller keeps it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "evalcore.h"

// How a value is held: extended, or rounded to double already (every result of the
// complex routines is, and so is every constant that double holds exactly), or Z itself
// (extended). An operand held as double goes to the complex routines as it is, and is
// widened, exactly, where extended precision reads it.
enum class Kind : std::uint8_t { X, D, Z };

union Slot {
    ExtComplex X;
    Complex D;
    Slot() {}  // left unset: every slot is written before it is read
};

// The point, the fault code of the running evaluation and the report, if asked for.
struct RunState {
    const ExtComplex* Z = nullptr;
    std::uint8_t Code = FormulaOk;
    FormulaReport* Report = nullptr;

    void Fault(FaultCause cause, std::size_t pos) {
        Code = FaultCode(cause);
        if (Report) NoteFault(*Report, cause, pos);
    }
};

struct Step;
using StepRoutine = void (*)(const Step&, Slot*, RunState&);

// One step: the routine, the slots of its operands and result, and the place of the
// text it belongs to (for a fault), or the cause of a fault found by the reading.
struct Step {
    StepRoutine Run = nullptr;
    std::uint32_t A = 0;
    std::uint32_t B = 0;
    std::uint32_t Dst = 0;
    std::uint32_t Pos = 0;
};

enum class Ending : std::uint8_t {
    Empty,    // empty formula
    Value,    // the range check of the value in slot Result
    TooDeep,  // nesting beyond the limit at EndPos
    Failure,  // a literal whose conversion fails
};

enum class FailureKind : std::uint8_t { Invalid, ZeroDivide, Overflow };

// Indices of Q and P among the parameter slots.
enum : std::uint32_t { ParameterQ = 0, ParameterP = 1 };
inline constexpr std::uint32_t NoSlot = ~std::uint32_t{0};

struct CompiledProgram {
    std::vector<Step> Steps;
    std::vector<Slot> Constants;  // the first slots
    // The slots of Q and P (extended, right behind the constants) when the text reads
    // them, else NoSlot; every evaluation fills them first.
    std::uint32_t QSlot = NoSlot;
    std::uint32_t PSlot = NoSlot;
    bool ReadsParameters = false;
    std::uint32_t FrameSize = 0;
    Ending End = Ending::Empty;
    std::uint32_t Result = 0;
    Kind ResultKind = Kind::X;
    std::size_t StopPos = 0;  // the report's StopPos (caller's text)
    std::size_t EndPos = 0;   // place of a nesting too deep (caller's text)
    FailureKind Failure = FailureKind::Overflow;
};

// The steps the compiler emits; each routine reads its operands before it writes its
// result, so the result may take an operand's slot.
StepRoutine OperatorStep(unsigned char op, Kind a, Kind b);  // result D
StepRoutine NegateStep(Kind k);                              // result k
StepRoutine ModulusStep(Kind k);                             // result X
StepRoutine FunctionStep(int p, Kind k);                     // p one of the 26 positions
Kind FunctionResultKind(int p, Kind k);
StepRoutine FaultStep();  // A: the cause, Pos: the place
