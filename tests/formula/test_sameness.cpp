// The compiled form against the reading evaluator on a generated corpus of formulas and
// points: the same bits of both parts (NaN payloads included), the same fault code,
// the same report and the same floating-point failure, for every pair.
//
// The corpus (fixed seed) mixes well-formed formulas over every operand, operator,
// literal form and function with damaged ones (stray bytes 0 to 255, cut text, unbalanced
// groups), nesting around the limit, and points chosen to reach every guard, substitute
// value and failure: zero, the guard bounds 120 and 1E30, EXP's range, the double
// range, infinities, NaNs with payloads, denormals and arbitrary bit patterns (unnormals
// too in the 80-bit format).
// A second corpus reads Q and P more often, P often as the last character, and sets
// them to values drawn like the points, with edges of their own (zeros of both signs,
// the double range's end, the extended range's ends).
// The existing tables check the compiled form through ExpectFormula.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "compiledformula.h"
#include "formula_cases.h"
#include "sameness_corpus.h"
#include "../failurekind.h"

#ifndef SAMENESS_PAIRS
#define SAMENESS_PAIRS 200000
#endif

namespace {

using namespace sameness;

using Failure = FailureKind;

struct Outcome {
    ExtComplex w{};
    std::uint8_t code = 0;
    FormulaReport report;
    Failure failure = Failure::None;
};

std::string Describe(const std::string& text, const ExtComplex& z) {
    std::string s = "formula \"";
    for (unsigned char c : text.substr(0, 300)) {
        if (c >= 32 && c < 127) {
            s += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            s += buf;
        }
    }
    char point[160];
    std::snprintf(point, sizeof point, "\" (%zu chars) at (%.21Lg, %.21Lg)", text.size(), z.Re, z.Im);
    return s + point;
}

// Reference and compiled form on one pair; checks plain evaluation too when asked. With
// params, the reference reads them and compiled must carry them; without, both read the
// zeros of the overloads that take none.
void ExpectSame(const std::string& text, const CompiledFormula& compiled, const ExtComplex& z,
                bool plainToo, Outcome& ref, const FormulaParameters* params = nullptr) {
    Outcome comp, compCode;
    ref.failure = FailureOf([&] {
        ref.w = params ? EvaluateFormula(text, z, ref.report, *params) : EvaluateFormula(text, z, ref.report);
    });
    ref.code = FormulaError;
    comp.failure = FailureOf([&] { comp.w = compiled.Evaluate(z, comp.report); });
    compCode.failure = FailureOf([&] { compCode.w = compiled.Evaluate(z, compCode.code); });
    ASSERT_NE(ref.failure, Failure::Other) << Describe(text, z);
    ASSERT_EQ(comp.failure, ref.failure) << Describe(text, z);
    ASSERT_EQ(compCode.failure, ref.failure) << Describe(text, z);
    ASSERT_EQ(compCode.code, ref.code) << Describe(text, z);
    ASSERT_EQ(ref.report.Last.Code, ref.code) << Describe(text, z);
    ASSERT_TRUE(comp.report == ref.report)
        << Describe(text, z) << ": first " << FaultCauseName(comp.report.First.Cause) << "@"
        << comp.report.First.Pos << " vs " << FaultCauseName(ref.report.First.Cause) << "@"
        << ref.report.First.Pos << ", last " << FaultCauseName(comp.report.Last.Cause) << "@"
        << comp.report.Last.Pos << " vs " << FaultCauseName(ref.report.Last.Cause) << "@"
        << ref.report.Last.Pos << ", stop " << comp.report.StopPos << " vs " << ref.report.StopPos;
    if (ref.failure == Failure::None) {
        ASSERT_TRUE(SameBits(comp.w, ref.w))
            << Describe(text, z) << ": compiled (" << double(comp.w.Re) << ", " << double(comp.w.Im)
            << ") reference (" << double(ref.w.Re) << ", " << double(ref.w.Im) << ")";
        ASSERT_TRUE(SameBits(compCode.w, ref.w)) << Describe(text, z);
    }
    if (plainToo) {
        Outcome plain;
        FormulaError = 99;
        plain.failure = FailureOf([&] { plain.w = params ? EvaluateFormula(text, z, *params) : EvaluateFormula(text, z); });
        ASSERT_EQ(plain.failure, ref.failure) << Describe(text, z);
        ASSERT_EQ(FormulaError, ref.code) << Describe(text, z);
        if (ref.failure == Failure::None) {
            ASSERT_TRUE(SameBits(plain.w, ref.w)) << Describe(text, z);
        }
        // The compiled form's own FormulaError setter.
        FormulaError = 99;
        const Failure again = FailureOf([&] { plain.w = compiled.Evaluate(z); });
        ASSERT_EQ(again, ref.failure) << Describe(text, z);
        ASSERT_EQ(FormulaError, ref.code) << Describe(text, z);
    }
}

TEST(Sameness, GeneratedCorpus) {
    Corpus corpus(20240611);
    const int formulas = (SAMENESS_PAIRS + PointsPerFormula - 1) / PointsPerFormula;
    // What the corpus reached, so that a generator that stops reaching something shows.
    std::array<int, 13> causes{};
    std::array<int, 5> kinds{};
    int stops = 0;
    for (int i = 0; i < formulas; ++i) {
        const std::string text = corpus.Formula();
        const CompiledFormula compiled(text);
        for (int k = 0; k < PointsPerFormula; ++k) {
            const ExtComplex z = corpus.Point();
            Outcome ref;
            ASSERT_NO_FATAL_FAILURE(ExpectSame(text, compiled, z, k == 0, ref));
            ++kinds[static_cast<std::size_t>(ref.failure)];
            ++causes[static_cast<std::size_t>(ref.report.First.Cause)];
            ++causes[static_cast<std::size_t>(ref.report.Last.Cause)];
            stops += ref.report.StopPos != 0;
        }
    }
    const int pairs = formulas * PointsPerFormula;
    EXPECT_GE(pairs, SAMENESS_PAIRS);
    // Every cause (the empty formula is left to the tables) and every failure kind.
    for (std::size_t c = 1; c < causes.size(); ++c) {
        if (static_cast<FaultCause>(c) == FaultCause::EmptyFormula) continue;
        EXPECT_GT(causes[c], 0) << FaultCauseName(static_cast<FaultCause>(c));
    }
    for (std::size_t k = 1; k < 4; ++k) EXPECT_GT(kinds[k], 0) << "failure kind " << k;
    EXPECT_GT(kinds[0], pairs / 2);
    EXPECT_GT(stops, pairs / 50);
    std::printf("%d pairs: %d failures (invalid %d, zero divide %d, overflow %d), %d stopped early\n",
                pairs, kinds[1] + kinds[2] + kinds[3], kinds[1], kinds[2], kinds[3], stops);
    for (std::size_t c = 0; c < causes.size(); ++c) {
        std::printf("  %-20s %d\n", std::string(FaultCauseName(static_cast<FaultCause>(c))).c_str(), causes[c]);
    }
}

// The compiled form with Q and P set against the reader given the same values. Where
// both are +0, the overloads without parameters must give the same too.
TEST(Sameness, GeneratedCorpusWithParameters) {
    Corpus corpus(20261215, true);
    const int formulas = (SAMENESS_PAIRS / 2 + PointsPerFormula - 1) / PointsPerFormula;
    std::array<int, 13> causes{};
    std::array<int, 5> kinds{};
    int reading = 0;  // pairs whose formula reads Q or P, with values not both zero
    for (int i = 0; i < formulas; ++i) {
        const std::string text = corpus.Formula();
        const CompiledFormula compiled(text);
        for (int k = 0; k < PointsPerFormula; ++k) {
            const ExtComplex z = corpus.Point();
            const FormulaParameters params = corpus.Parameters();
            const CompiledFormula withParams = compiled.WithParameters(params);
            ASSERT_TRUE(SameParameters(withParams.Parameters(), params));
            Outcome ref;
            ASSERT_NO_FATAL_FAILURE(ExpectSame(text, withParams, z, k == 0, ref, &params));
            if (SameParameters(params, FormulaParameters{})) {
                Outcome zero;
                ASSERT_NO_FATAL_FAILURE(ExpectSame(text, compiled, z, k == 0, zero));
                ASSERT_EQ(zero.failure, ref.failure) << Describe(text, z);
                ASSERT_TRUE(zero.report == ref.report) << Describe(text, z);
                if (ref.failure == Failure::None) {
                    ASSERT_TRUE(SameBits(zero.w, ref.w)) << Describe(text, z);
                }
            }
            ++kinds[static_cast<std::size_t>(ref.failure)];
            ++causes[static_cast<std::size_t>(ref.report.First.Cause)];
            ++causes[static_cast<std::size_t>(ref.report.Last.Cause)];
            reading += compiled.ReadsParameters() && !SameParameters(params, FormulaParameters{});
        }
    }
    const int pairs = formulas * PointsPerFormula;
    for (std::size_t c = 1; c < causes.size(); ++c) {
        if (static_cast<FaultCause>(c) == FaultCause::EmptyFormula) continue;
        EXPECT_GT(causes[c], 0) << FaultCauseName(static_cast<FaultCause>(c));
    }
    for (std::size_t k = 1; k < 4; ++k) EXPECT_GT(kinds[k], 0) << "failure kind " << k;
    EXPECT_GT(reading, pairs / 2);
    std::printf("%d pairs, %d reading Q or P set: %d failures (invalid %d, zero divide %d, overflow %d)\n",
                pairs, reading, kinds[1] + kinds[2] + kinds[3], kinds[1], kinds[2], kinds[3]);
}

}  // namespace
