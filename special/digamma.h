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

// The work that grows with the argument, counted so that tests can bound it; every
// routine given one adds to it as it goes, so the count stands even after a failure.
struct DigammaWork {
    int expFactors = 0;  // whole powers of e multiplied in by TableExp
    int shiftTerms = 0;  // terms 1/(v + j) of the upward shift
};

double IntPow(double x, int n);
FractionSplit SplitFraction(double f);
double TableExp(double a, DigammaWork* work = nullptr);
double TableSinh(double x, DigammaWork* work = nullptr);
double TableCosh(double x, DigammaWork* work = nullptr);
double TableTanh(double x, DigammaWork* work = nullptr);
// ComplexDigamma, adding its work to *work.
void ComplexDigamma(double& re, double& im, DigammaWork* work);
