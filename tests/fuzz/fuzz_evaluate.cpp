// Fuzz target for the formula evaluator and its compiled form.
//
// Input: the formula text followed by four bytes that give the point: two
// little-endian int16 values, each divided by 4096 (so both parts lie in about
// [-8, 8], where the figures and the poles of the functions are). Inputs shorter
// than five bytes are a formula alone, evaluated at 0.5 + 0.25i.
//
// Both evaluators run on every input and must agree: the same 80 bits of both parts,
// the same fault code, the same report and the same floating-point failure. A failure
// leaving an evaluator is a normal outcome; crashes, hangs, leaks, undefined behaviour,
// other exceptions and any disagreement are findings.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "compiledformula.h"
#include "fktkomplex.h"
#include "../extendedbits.h"

namespace {
constexpr std::size_t PointBytes = 4;
constexpr long double PointScale = 4096.0L;

long double PartFrom(const std::uint8_t* p) {
    std::int16_t v;
    std::memcpy(&v, p, sizeof v);
    return v / PointScale;
}

enum Failure { None, Invalid, ZeroDivide, Overflow };

struct Outcome {
    ExtComplex w;
    std::uint8_t code = 0;
    FormulaReport report;
    Failure failure = None;
};

template <class F>
Failure Catching(F f) {
    try {
        f();
    } catch (const EInvalidOp&) {
        return Invalid;
    } catch (const EZeroDivide&) {
        return ZeroDivide;
    } catch (const EOverflow&) {
        return Overflow;
    }
    return None;
}

void Check(bool agree) {
    if (!agree) std::abort();  // the evaluators disagree
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ExtComplex z{0.5L, 0.25L};
    std::size_t textSize = size;
    if (size > PointBytes) {
        textSize = size - PointBytes;
        z.Re = PartFrom(data + textSize);
        z.Im = PartFrom(data + textSize + 2);
    }
    const std::string_view formula(reinterpret_cast<const char*>(data), textSize);

    Outcome ref;
    ref.failure = Catching([&] { ref.w = EvaluateFormula(formula, z, ref.report); });
    ref.code = FormulaError;
    switch (FormulaError) {
        case FormulaOk: case FormulaSyntax: case FormulaGuard: case FormulaOutOfRange: break;
        default: std::abort();  // an error code outside the declared set
    }

    const CompiledFormula compiled(formula);
    Outcome comp;
    comp.failure = Catching([&] { comp.w = compiled.Evaluate(z, comp.report); });
    Outcome plain;
    plain.failure = Catching([&] { plain.w = compiled.Evaluate(z, plain.code); });

    Check(comp.failure == ref.failure && plain.failure == ref.failure);
    Check(comp.report == ref.report && plain.code == ref.code && ref.report.Last.Code == ref.code);
    if (ref.failure == None) {
        Check(SameBits(comp.w.Re, ref.w.Re) && SameBits(comp.w.Im, ref.w.Im));
        Check(SameBits(plain.w.Re, ref.w.Re) && SameBits(plain.w.Im, ref.w.Im));
    }
    return 0;
}
