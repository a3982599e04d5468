// Special functions of the formula language that carry their own routines.
#pragma once

#include "extcomplex.h"

// Jacobi elliptic functions with the fixed modulus 0.2.
inline constexpr double EllipticModulus = 0.2;
void JacobiSnCnDn(double u, double emc, double& sn, double& cn, double& dn);
double JacobiCosh(double x);
double JacobiTanh(double x);
ExtComplex ComplexSn(const ExtComplex& z);
ExtComplex ComplexCn(const ExtComplex& z);
ExtComplex ComplexDn(const ExtComplex& z);

// Exponential integral E1 on the principal branch; overwrites its argument.
void ComplexExpIntegral(double& re, double& im);

// Digamma function; overwrites its argument.
void ComplexDigamma(double& re, double& im);

// Zeta function as the partial sum of its first 48 terms.
void ComplexZeta(const ExtComplex& s, ExtComplex& result);
