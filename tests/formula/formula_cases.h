// Shared table rows for the evaluator tests: a formula at a point, the value wanted and
// the fault code it leaves.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "fktkomplex.h"

inline constexpr long double Inf = std::numeric_limits<long double>::infinity();
inline constexpr long double NaN = std::numeric_limits<long double>::quiet_NaN();
inline constexpr long double PiX = Pi;

struct FormulaCase {
    std::string formula;
    ExtComplex z;
    ExtComplex want;
    int code;
    long double tol = 0;  // 0: exact
};

inline std::ostream& operator<<(std::ostream& os, const FormulaCase& c) {
    return os << '"' << c.formula << "\" at (" << static_cast<double>(c.z.Re) << ", "
              << static_cast<double>(c.z.Im) << ")";
}

inline void ExpectPart(long double got, long double want, long double tol, const char* part,
                       const FormulaCase& c) {
    if (tol == 0) {
        EXPECT_EQ(got, want) << part << " of " << c;
    } else {
        EXPECT_NEAR(static_cast<double>(got), static_cast<double>(want), static_cast<double>(tol))
            << part << " of " << c;
    }
}

inline void ExpectFormula(const FormulaCase& c) {
    const ExtComplex w = EvaluateFormula(c.formula, c.z);
    ExpectPart(w.Re, c.want.Re, c.tol, "real part", c);
    ExpectPart(w.Im, c.want.Im, c.tol, "imaginary part", c);
    EXPECT_EQ(FormulaError, c.code) << "code of " << c;
}

// A formula whose evaluation must end in the floating-point failure E, leaving code.
template <class E>
void ExpectFailure(const std::string& formula, const ExtComplex& z, int code) {
    FormulaError = 99;
    EXPECT_THROW(EvaluateFormula(formula, z), E) << '"' << formula << '"';
    EXPECT_EQ(FormulaError, code) << '"' << formula << '"';
}

inline std::string Repeat(const std::string& piece, std::size_t times) {
    std::string s;
    s.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) s += piece;
    return s;
}
