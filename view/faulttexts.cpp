/*
 * Turns fault causes and caught exceptions into short German messages. FaultCauseText and
 * SubstituteText map a cause to its name and its substitute value, and both give an empty string
 * for causes they do not list. The two DescribeFailure overloads build the sentence for an aborted
 * drawing and take its last part from FailureText.
 */
#include "faulttexts.h"

#include <new>

#include "fpmath.h"
#include "numberformat.h"

std::string FaultCauseText(FaultCause cause) {
    switch (cause) {
    case FaultCause::FactorTooLarge: return "Faktor mit zu gro\u00DFem Realteil";
    case FaultCause::ZeroDivisor: return "Division durch null";
    case FaultCause::PowerAfterFault: return "Potenz nach einem Fehler";
    case FaultCause::SqrRange: return "SQR mit zu gro\u00DFem Realteil";
    case FaultCause::LogOfZero: return "Logarithmus von null";
    case FaultCause::ExpRange: return "EXP au\u00DFerhalb des Bereichs";
    case FaultCause::FinalRange: return "Ergebnis au\u00DFerhalb des Bereichs";
    default: return "";
    }
}

// Causes that share a case label share one substitute constant, so a change to GuardFaultValue
// alters the text of two causes.
std::string SubstituteText(FaultCause cause) {
    switch (cause) {
    case FaultCause::FactorTooLarge:
    case FaultCause::ZeroDivisor: return FormatScientific(GuardFaultValue);
    case FaultCause::PowerAfterFault:
    case FaultCause::LogOfZero: return FormatScientific(FaultZero);
    case FaultCause::SqrRange: return FormatScientific(SqrFaultValue);
    case FaultCause::ExpRange: return FormatScientific(ExpFaultValue);
    case FaultCause::FinalRange: return FormatScientific(RangeFaultValue);
    default: return "";
    }
}

// The reference keeps the dynamic type that the casts test; passing by value would slice it away
// and leave only the last text.
std::string FailureText(const std::exception& failure) {
    // The most derived kinds first.
    if (dynamic_cast<const EInvalidOp*>(&failure)) return "ung\u00FCltige Gleitkommaoperation";
    if (dynamic_cast<const EZeroDivide*>(&failure)) return "Gleitkommadivision durch null";
    if (dynamic_cast<const EOverflow*>(&failure)) return "Gleitkomma\u00FCberlauf";
    if (dynamic_cast<const EComplexZeroDivide*>(&failure)) return "komplexe Division durch null";
    if (dynamic_cast<const EComplexInvalidOp*>(&failure)) return "ung\u00FCltige komplexe Operation";
    // This test has to follow the specific ones, since it also matches whatever derives from
    // EMathError.
    if (dynamic_cast<const EMathError*>(&failure)) return "Rechenfehler";
    if (dynamic_cast<const std::bad_alloc*>(&failure)) return "Speicher ersch\u00F6pft";
    return "unerwarteter Fehler";
}

std::string DescribeFailure(const ExtComplex& z, const std::exception& failure) {
    return "Zeichnung abgebrochen bei z = " + FormatComplex(z) + ": " + FailureText(failure);
}

// For a failure that has no point to name.
std::string DescribeFailure(const std::exception& failure) { return "Zeichnung abgebrochen: " + FailureText(failure); }
