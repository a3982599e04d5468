// The formula evaluator: reads a formula text in Z and evaluates it at one point.
#pragma once

#include <cstdint>
#include <string_view>

#include "complex.h"
#include "extcomplex.h"

// Code of the last fault of the current or last evaluation.
enum : std::uint8_t {
    FormulaOk = 0,
    FormulaSyntax = 1,      // empty formula, unrecognised character or function name
    FormulaGuard = 2,       // zero divisor, factor too large, guarded function
    FormulaOutOfRange = 4,  // final range check, EXP beyond the range
};
extern std::uint8_t FormulaError;

// Operands and result of the operation being applied; nothing carries over.
extern Complex ScratchA, ScratchB, ScratchW;

// Evaluates Formula (8-bit Windows-1252 text, never changed) at Z. Floating-point
// failures (EMathError) of the arithmetic leave it; everything else yields a value.
ExtComplex EvaluateFormula(std::string_view Formula, const ExtComplex& Z);
