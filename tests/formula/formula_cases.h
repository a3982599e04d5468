// Shared table rows for the evaluator tests: a formula at a point, the value wanted and
// the fault code it leaves.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "compiledformula.h"
#include "fktkomplex.h"
#include "../extendedbits.h"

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

inline bool SameBits(const ExtComplex& a, const ExtComplex& b) {
    return SameBits(a.Re, b.Re) && SameBits(a.Im, b.Im);
}

// The compiled form of the formula gives the reference's value, code and report.
inline void ExpectCompiledSame(const FormulaCase& c, const ExtComplex& w, std::uint8_t code) {
    const CompiledFormula compiled(c.formula);
    std::uint8_t compiledCode = 99;
    EXPECT_TRUE(SameBits(compiled.Evaluate(c.z, compiledCode), w)) << "compiled value of " << c;
    EXPECT_EQ(compiledCode, code) << "compiled code of " << c;
    FormulaReport report, compiledReport;
    EvaluateFormula(c.formula, c.z, report);
    compiled.Evaluate(c.z, compiledReport);
    EXPECT_TRUE(report == compiledReport) << "compiled report of " << c;
}

// The formula's value and code by the reading evaluator alone.
inline void ExpectReference(const FormulaCase& c) {
    const ExtComplex w = EvaluateFormula(c.formula, c.z);
    ExpectPart(w.Re, c.want.Re, c.tol, "real part", c);
    ExpectPart(w.Im, c.want.Im, c.tol, "imaginary part", c);
    EXPECT_EQ(FormulaError, c.code) << "code of " << c;
}

// The formula's value and code by the compiled form alone.
inline void ExpectCompiled(const FormulaCase& c) {
    std::uint8_t code = 99;
    const ExtComplex w = CompiledFormula(c.formula).Evaluate(c.z, code);
    ExpectPart(w.Re, c.want.Re, c.tol, "compiled real part", c);
    ExpectPart(w.Im, c.want.Im, c.tol, "compiled imaginary part", c);
    EXPECT_EQ(code, c.code) << "compiled code of " << c;
}

// The formula's value and code, by the reading evaluator and by its compiled form.
inline void ExpectFormula(const FormulaCase& c) {
    const ExtComplex w = EvaluateFormula(c.formula, c.z);
    const std::uint8_t code = FormulaError;
    ExpectPart(w.Re, c.want.Re, c.tol, "real part", c);
    ExpectPart(w.Im, c.want.Im, c.tol, "imaginary part", c);
    EXPECT_EQ(code, c.code) << "code of " << c;
    ExpectCompiledSame(c, w, code);
}

// A formula whose evaluation must end in the floating-point failure E, leaving code;
// its compiled form too.
template <class E>
void ExpectFailure(const std::string& formula, const ExtComplex& z, int code) {
    FormulaError = 99;
    EXPECT_THROW(EvaluateFormula(formula, z), E) << '"' << formula << '"';
    EXPECT_EQ(FormulaError, code) << '"' << formula << '"';
    const CompiledFormula compiled(formula);
    std::uint8_t compiledCode = 99;
    EXPECT_THROW(compiled.Evaluate(z, compiledCode), E) << "compiled \"" << formula << '"';
    EXPECT_EQ(compiledCode, code) << "compiled \"" << formula << '"';
}

inline std::string Repeat(const std::string& piece, std::size_t times) {
    std::string s;
    s.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) s += piece;
    return s;
}
