// Numbers for the window's texts in the text language (view/texts.h). German: decimal
// comma, dots between groups of a count, "nicht definiert", "unendlich"; English: decimal
// point, commas between groups, "undefined", "infinity". Both write the minus sign U+2212.
// The examples below are German. Plain C++ without Qt; UTF-8.
#pragma once

#include <cstddef>
#include <limits>
#include <string>

#include "extcomplex.h"

// Significant digits that give every long double back exactly when read: 21 for the x87
// format, 36 where long double has 113 bits.
inline constexpr int FullDigits = std::numeric_limits<long double>::max_digits10;

// x rounded to `significant` digits (1 to FullDigits) with a decimal comma and the minus sign
// U+2212: fixed notation for 1E−4 <= |x| < 1E6 after rounding ("0,95", "−1,5", "123457"),
// otherwise a mantissa and a power of ten ("1E10", "1,234E−7"). Trailing zeros are
// dropped; 0 and −0 are "0". NaN is "nicht definiert", infinities "unendlich" and
// "−unendlich".
std::string FormatNumber(long double x, int significant = 6);

// x always as a mantissa and a power of ten ("1E10", "1,5E−7"); otherwise as FormatNumber.
std::string FormatScientific(long double x, int significant = 6);

// "a + bi" or "a − bi" from FormatNumber of both parts ("0,95 + 0i", "1,2 − 3,4i"); a
// part that is not finite makes it the pair "(a; b)" in words ("(unendlich; 0)").
std::string FormatComplex(const ExtComplex& z, int significant = 6);

// A count with dots between groups of three digits ("3.492", "1.000.000").
std::string FormatCount(std::size_t n);

// The decimal separator of the text language: "," or ".".
char DecimalSeparator();
