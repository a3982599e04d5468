// Each function of the language applied to Z, in the order of its names: the cases the
// benchmarks report per function.
#pragma once

inline constexpr const char* Functions[] = {
    "SQR(Z)",  "SQRT(Z)", "EXP(Z)", "LN(Z)",  "ABS(Z)",     "SIN(Z)", "COS(Z)",
    "TAN(Z)",  "COSH(Z)", "SINH(Z)", "TANH(Z)", "GAMMA(Z)", "BI0(Z)", "BJ0(Z)",
    "SEC(Z)",  "CSC(Z)",  "COT(Z)", "DN(Z)",  "SN(Z)",      "CN(Z)",  "RIEMANN(Z)",
    "TRE(Z)",  "TIM(Z)",  "COTH(Z)", "EI(Z)", "DIGAMMA(Z)"};
