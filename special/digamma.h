// The real helpers of the digamma function: integer powers and a table-driven
// exponential with the hyperbolic functions built on it.
#pragma once

#include <array>

inline constexpr int FractionDigits = 9;

// e and e^(1/2^i) for i = 1 ... 9.
struct ExpTableValues {
    double E;
    std::array<double, FractionDigits> T;
};
const ExpTableValues& ExpTable();

// The binary digits D1 ... D9 of a fraction (0 or 1, as doubles) and what is left.
struct FractionSplit {
    std::array<double, FractionDigits> D;
    double r;
};

double IntPow(double x, int n);
FractionSplit SplitFraction(double f);
double TableExp(double a);
double TableSinh(double x);
double TableCosh(double x);
double TableTanh(double x);
