// Prints the outcome of the compiled evaluator on every pair of the sameness corpus, one
// line each: "index failure code re im input" (failure 0 none, 1 invalid, 2 zero divide,
// 3 overflow, 4 other; re and im with 21 significant digits; input the point and Q and P
// rounded to doubles, in hexadecimal, so that a comparison can tell the pairs whose input
// is not the same value in both builds: points of arbitrary bits differ between long
// double formats). Two builds' outputs are compared by tests/formula/compare_outcomes.py.
//   corpus_outcomes [PAIRS]   (default 200000, and half as many again with Q and P)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "compiledformula.h"
#include "sameness_corpus.h"
#include "../failurekind.h"

using namespace sameness;

namespace {

long long index = 0;

void Print(const CompiledFormula& compiled, const ExtComplex& z) {
    ExtComplex w{};
    std::uint8_t code = 0;
    const FailureKind failure = FailureOf([&] { w = compiled.Evaluate(z, code); });
    if (failure != FailureKind::None) w = {};
    const FormulaParameters& p = compiled.Parameters();
    std::printf("%lld %d %d %.21Lg %.21Lg %a,%a,%a,%a,%a,%a\n", index++, static_cast<int>(failure), code, w.Re, w.Im,
                static_cast<double>(z.Re), static_cast<double>(z.Im), static_cast<double>(p.Q.Re),
                static_cast<double>(p.Q.Im), static_cast<double>(p.P.Re), static_cast<double>(p.P.Im));
}

}  // namespace

int main(int argc, char** argv) {
    const long pairs = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 200000;
    Corpus plain(20240611);
    for (long i = 0; i < (pairs + PointsPerFormula - 1) / PointsPerFormula; ++i) {
        const CompiledFormula compiled(plain.Formula());
        for (int k = 0; k < PointsPerFormula; ++k) Print(compiled, plain.Point());
    }
    Corpus withParameters(20261215, true);
    for (long i = 0; i < (pairs / 2 + PointsPerFormula - 1) / PointsPerFormula; ++i) {
        const CompiledFormula compiled(withParameters.Formula());
        for (int k = 0; k < PointsPerFormula; ++k) {
            const ExtComplex z = withParameters.Point();
            Print(compiled.WithParameters(withParameters.Parameters()), z);
        }
    }
    return 0;
}
