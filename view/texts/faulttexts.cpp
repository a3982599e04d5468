/*
 * Turns fault causes and caught exceptions into message texts in the text language. A cause yields
 * two matching pieces, its name and the substitute value it gave, while an exception is classified
 * by its dynamic type and can then be set into the sentence for an abandoned drawing. The
 * functions keep no state of their own.
 */
#include "faulttexts.h"

#include <new>

#include "fpmath.h"
#include "numberformat.h"
#include "texts.h"

std::string FaultCauseText(FaultCause cause) {
    switch (cause) {
    case FaultCause::FactorTooLarge: return Tr("Faults", "Faktor mit zu großem Realteil");
    case FaultCause::ZeroDivisor: return Tr("Faults", "Division durch null");
    case FaultCause::PowerAfterFault: return Tr("Faults", "Potenz nach einem Fehler");
    case FaultCause::SqrRange: return Tr("Faults", "SQR mit zu großem Realteil");
    case FaultCause::LogOfZero: return Tr("Faults", "Logarithmus von null");
    case FaultCause::ExpRange: return Tr("Faults", "EXP außerhalb des Bereichs");
    case FaultCause::FinalRange: return Tr("Faults", "Ergebnis außerhalb des Bereichs");
    // Causes without a message, such as None, end here with an empty string; SubstituteText does
    // the same, so the two must cover the same causes.
    default: return "";
    }
}

std::string SubstituteText(FaultCause cause) {
    // Causes may share a value: a zero divisor and a too large factor both show GuardFaultValue,
    // so only the name tells them apart.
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

std::string FailureText(const std::exception& failure) {
    // The most derived kinds first.
    if (dynamic_cast<const EInvalidOp*>(&failure)) return Tr("Faults", "ungültige Gleitkommaoperation");
    if (dynamic_cast<const EZeroDivide*>(&failure)) return Tr("Faults", "Gleitkommadivision durch null");
    if (dynamic_cast<const EOverflow*>(&failure)) return Tr("Faults", "Gleitkommaüberlauf");
    if (dynamic_cast<const EComplexZeroDivide*>(&failure)) return Tr("Faults", "komplexe Division durch null");
    if (dynamic_cast<const EComplexInvalidOp*>(&failure)) return Tr("Faults", "ungültige komplexe Operation");
    // dynamic_cast matches derived kinds too, so a base tested ahead of them would take their more
    // exact text.
    if (dynamic_cast<const EMathError*>(&failure)) return Tr("Faults", "Rechenfehler");
    if (dynamic_cast<const std::bad_alloc*>(&failure)) return Tr("Faults", "Speicher erschöpft");
    // An unknown kind still gets a text: ReadComplexValue takes an empty string to mean that the
    // evaluation did not fail.
    return Tr("Faults", "unerwarteter Fehler");
}

std::string DescribeFailure(const ExtComplex& z, const std::exception& failure) {
    return Fill(Tr("Faults", "Zeichnung abgebrochen bei z = %1: %2"), {FormatComplex(z), FailureText(failure)});
}

std::string DescribeFailure(const std::exception& failure) {
    return Fill(Tr("Faults", "Zeichnung abgebrochen: %1"), {FailureText(failure)});
}
