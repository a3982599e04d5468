// e^t, ln t, cosh t and sinh t in IEEE binary128, for a C library whose long double
// functions of that format compute in double only (WebAssembly's: these four, measured
// under node; its sine, cosine, arctangent and square root are correct to an ulp and
// stay in use, its power is double's but unused here). Correct to a few
// units in the last place over the whole range, with the library's special values:
// overflow to infinity, gradual underflow, NaN through, ln 0 = -inf, ln of a negative
// NaN, signed zeros kept where the function is odd.
#pragma once

#include <cfloat>

#if LDBL_MANT_DIG == 113
#define ABB_HAVE_BINARY128 1

namespace binary128 {

long double Exp(long double x);
long double Log(long double x);
long double Cosh(long double x);
long double Sinh(long double x);

}  // namespace binary128

#endif
