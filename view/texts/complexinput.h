// A complex value typed by the user (the point, say): a formula of the program's language
// without Z, Q or P, read with the letters, numbers and capitals of the formula field.
// Plain C++ without Qt; the text is 8-bit Windows-1252, the messages UTF-8 in the text language.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "extcomplex.h"

// Parts beyond this in magnitude are refused: far beyond anything a view can show, and
// room enough that mapping the value to pixels cannot overflow.
inline constexpr long double MaxTypedPart = 1E300L;

struct ComplexInput {
    bool Ok = false;
    ExtComplex Value;     // when Ok
    std::string Message;  // why not, when not Ok
    std::size_t Pos = 0;  // where in the text (from 1, blanks around it counting), 0 for nowhere
};

// Reads `text` as a value: blanks around it are dropped; small letters become capitals as in
// the formula field ("0,5-2*i" is "0,5-2*I"); numbers take a comma or a point. Refused
// with a message: an empty text; a syntax fault or a rest never read (with where); an
// operand Z, Q or P; a number with a second decimal sign (the reader would take "1,5,2" as
// 15); a fault code 2 or 4 (guard or range: the substitute value is no value, and the final
// range check already refuses a modulus of 1E15 and more); a floating-point failure; and,
// should the evaluator ever give one, NaN, an infinite value or a part beyond MaxTypedPart.
ComplexInput ReadComplexValue(std::string_view text);

// The capitals rule of the formula field on Windows-1252 bytes: "a" to "z" and the
// Latin-1 small letters that have a Latin-1 capital ("é" to "É"; not "ß", "ÿ", "µ").
// The model puts every formula typed under it; the window's field shows it as typed.
char FormulaCapital(char c);
std::string FormulaCapitals(std::string_view text);

// z written as a value of the language, to be typed over: "0,25-0,1*I", "-2*I", "0";
// a power of ten as "*10^(-30)". Each part has the fewest digits, up to `significant`, that
// give its double back (the evaluator reads numbers in double precision: 17 always do).
std::string FormatAsValue(const ExtComplex& z, int significant = 17);
