// What faults and failures are called in the window's messages: the kinds of message,
// the German names of the evaluator's fault causes with their substitute values, and of
// the floating-point failures that end a drawing. Plain C++ without Qt; UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "extcomplex.h"
#include "fktkomplex.h"

enum class MessageKind {
    None,        // nothing to say
    Syntax,      // a syntax fault (code 1)
    UnreadRest,  // the reading ends before the text does: the rest is never read
    Guard,       // an arithmetic guard gave a substitute value (code 2)
    Range,       // a value out of range gave a substitute value (code 4)
};

struct FormulaMessage {
    MessageKind Kind = MessageKind::None;
    std::size_t Pos = 0;  // place in the formula text from 1; 0 where there is none
    std::string Text;     // German, UTF-8; empty for None
};

// The German name of a cause of code 2 or 4 ("Division durch null") and its substitute
// value as written in messages ("1E10"); empty for the other causes.
std::string FaultCauseText(FaultCause cause);
std::string SubstituteText(FaultCause cause);

// Fault codes 2 and 4 give a substitute value; Range for code 4, Guard for the others.
inline bool IsGuardOrRange(std::uint8_t code) { return code == FormulaGuard || code == FormulaOutOfRange; }
inline MessageKind KindOf(std::uint8_t code) {
    return code == FormulaOutOfRange ? MessageKind::Range : MessageKind::Guard;
}

// The German name of a failure: "ungültige Gleitkommaoperation" (EInvalidOp),
// "Gleitkommadivision durch null" (EZeroDivide), "Gleitkommaüberlauf" (EOverflow), the complex
// kinds of fpmath.h, "Speicher erschöpft" (std::bad_alloc) and "unerwarteter Fehler" for
// any other exception.
std::string FailureText(const std::exception& failure);

// A drawing ended by a failure at z: "Zeichnung abgebrochen bei z = 0,95 + 0i:
// Gleitkommaüberlauf" (FailureText).
std::string DescribeFailure(const ExtComplex& z, const std::exception& failure);
// The same without a place: "Zeichnung abgebrochen: Gleitkommaüberlauf".
std::string DescribeFailure(const std::exception& failure);
