// Fuzz target for the formula evaluator.
//
// Input: the formula text followed by four bytes that give the point: two
// little-endian int16 values, each divided by 4096 (so both parts lie in about
// [-8, 8], where the figures and the poles of the functions are). Inputs shorter
// than five bytes are a formula alone, evaluated at 0.5 + 0.25i.
//
// A floating-point failure leaving the evaluator is a normal outcome; crashes,
// hangs, leaks, undefined behaviour and other exceptions are findings.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "fktkomplex.h"

namespace {
constexpr std::size_t PointBytes = 4;
constexpr long double PointScale = 4096.0L;

long double PartFrom(const std::uint8_t* p) {
    std::int16_t v;
    std::memcpy(&v, p, sizeof v);
    return v / PointScale;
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
    try {
        (void)EvaluateFormula(formula, z);
    } catch (const EMathError&) {
        // invalid operation, zero divide or overflow: reported to the user, not a fault
    }
    switch (FormulaError) {
        case FormulaOk: case FormulaSyntax: case FormulaGuard: case FormulaOutOfRange: break;
        default: std::abort();  // an error code outside the declared set
    }
    return 0;
}
