// Evaluations on several threads at once: each thread gets exactly what it would get
// alone, its own fault code included, and the codes of other threads do not leak.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "compiledformula.h"
#include "fktkomplex.h"
#include "../extendedbits.h"
#include "../failurekind.h"

namespace {

struct Outcome {
    ExtComplex w;
    int code = -1;
    int failure = 0;  // 0 none, 1 invalid, 2 zero divide, 3 overflow

    bool operator==(const Outcome& o) const {
        return SameBits(w.Re, o.w.Re) && SameBits(w.Im, o.w.Im) && code == o.code && failure == o.failure;
    }
};

Outcome Evaluated(const std::string& formula, const ExtComplex& z) {
    Outcome o;
    o.failure = static_cast<int>(FailureOf([&] { o.w = EvaluateFormula(formula, z); }));
    o.code = FormulaError;
    return o;
}

// Codes 0, 1, 2 and 4, failures, and every routine with tables or working values of
// its own (the digamma function's exponential table and the zeta function's logarithms
// are built on first use).
const char* const Formulas[] = {
    "DIGAMMA(Z)", "SIN(Z)*COS(Z)+Z^3", "1/(Z-1)", "GAMMA(Z)", "RIEMANN(Z)", "EI(Z)",
    "SN(Z)+CN(Z)*DN(Z)", "X+Z", "EXP(Z*100)", "Z*Z*Z*Z*Z*Z*Z*Z*Z*Z", "LN(Z-Z)^2",
    "BI0(Z)-BJ0(Z)", "|Z|*TAN(Z)/COTH(Z)", "SQR(SEC(Z))+CSC(Z)",
    // More values waiting at once than a compiled evaluation keeps on the machine stack.
    "Z*Z+(Z*Z+(Z*Z+(Z*Z+(Z*Z+(Z*Z+(Z*Z+(Z*Z+(Z*Z+(Z*Z+(Z*Z+(Z*Z+(Z*Z+(Z*Z+(Z*Z+(Z*Z+(Z*Z+(Z*Z+(Z*Z+(Z*Z+(Z*Z+(Z*Z+(Z*Z+(Z*Z+(Z*Z+(Z*Z+(Z*Z+(Z*Z+(Z*Z+(Z*Z+(Z*Z+(Z*Z+(Z*Z+(Z*Z+(Z*Z+(Z*Z+(Z*Z+(Z*Z+(Z*Z+(Z*Z+(Z*Z+(Z*Z+(Z*Z+(Z*Z+(Z*Z+(Z*Z+(Z*Z+(Z*Z+(Z*Z+(Z*Z+(Z*Z+(Z*Z+(Z*Z+(Z*Z+(Z*Z+(Z*Z+(Z*Z+(Z*Z+(Z*Z+(Z*Z+(Z",
};

ExtComplex PointOf(int thread, int i) {
    return {0.37L * ((thread + i) % 11) - 2, 0.29L * ((thread * 3 + i) % 13) - 1.5L};
}

TEST(Threads, EachThreadGetsWhatItWouldGetAlone) {
    constexpr int threads = 4;
    constexpr int rounds = 60;
    const int n = static_cast<int>(std::size(Formulas));
    std::vector<std::vector<Outcome>> got(threads);
    {
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t) {
            workers.emplace_back([t, n, &got] {
                for (int i = 0; i < rounds * n; ++i) got[t].push_back(Evaluated(Formulas[i % n], PointOf(t, i)));
            });
        }
        for (auto& w : workers) w.join();
    }
    for (int t = 0; t < threads; ++t) {
        for (int i = 0; i < rounds * n; ++i) {
            ASSERT_EQ(got[t][i], Evaluated(Formulas[i % n], PointOf(t, i))) << Formulas[i % n];
        }
    }
}

// One compiled object per formula, shared by all threads at once; each evaluation gives
// what the reader gives alone, report included.
TEST(Threads, OneCompiledFormulaOnSeveralThreads) {
    constexpr int threads = 4;
    constexpr int rounds = 60;
    const int n = static_cast<int>(std::size(Formulas));
    std::vector<CompiledFormula> compiled;
    for (const char* f : Formulas) compiled.emplace_back(f);
    std::vector<std::vector<Outcome>> got(threads);
    std::vector<std::vector<FormulaReport>> reports(threads);
    {
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t) {
            workers.emplace_back([t, n, &got, &reports, &compiled] {
                for (int i = 0; i < rounds * n; ++i) {
                    Outcome o;
                    FormulaReport r;
                    try {
                        o.w = compiled[i % n].Evaluate(PointOf(t, i), r);
                    } catch (const EMathError&) {
                        o.failure = 1;  // the kind is compared by the sameness test
                    }
                    o.code = r.Last.Code;
                    got[t].push_back(o);
                    reports[t].push_back(r);
                }
            });
        }
        for (auto& w : workers) w.join();
    }
    for (int t = 0; t < threads; ++t) {
        for (int i = 0; i < rounds * n; ++i) {
            FormulaReport want;
            Outcome o;
            try {
                o.w = EvaluateFormula(Formulas[i % n], PointOf(t, i), want);
            } catch (const EMathError&) {
                o.failure = 1;
            }
            o.code = FormulaError;
            ASSERT_EQ(got[t][i], o) << Formulas[i % n];
            ASSERT_TRUE(reports[t][i] == want) << Formulas[i % n];
        }
    }
}

// One program, copied by each thread with values of Q and P of its own while the others
// evaluate theirs: each gets what the reader gives with its values.
TEST(Threads, OneProgramWithOtherParametersOnEachThread) {
    constexpr int threads = 4;
    constexpr int points = 400;
    const std::string text = "(Z-Q)/(1-Q*Z)+SIN(Q)*Z^2+P";
    const CompiledFormula base(text);
    const auto paramsOf = [](int t) {
        return FormulaParameters{{0.25L * t, -0.5L + t}, {t == 2 ? 1E31L : 0.1L * t, 1.0L / 3}};
    };
    std::vector<std::vector<Outcome>> got(threads);
    {
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t) {
            workers.emplace_back([t, &got, &base, &paramsOf] {
                const CompiledFormula mine = base.WithParameters(paramsOf(t));
                for (int i = 0; i < points; ++i) {
                    Outcome o;
                    std::uint8_t code = 99;
                    o.failure = static_cast<int>(FailureOf([&] { o.w = mine.Evaluate(PointOf(t, i), code); }));
                    o.code = code;
                    got[t].push_back(o);
                }
            });
        }
        for (auto& w : workers) w.join();
    }
    for (int t = 0; t < threads; ++t) {
        for (int i = 0; i < points; ++i) {
            Outcome want;
            want.failure = static_cast<int>(FailureOf([&] { want.w = EvaluateFormula(text, PointOf(t, i), paramsOf(t)); }));
            want.code = FormulaError;
            ASSERT_EQ(got[t][i], want) << "thread " << t << " point " << i;
        }
    }
}

TEST(Threads, FaultCodeBelongsToTheThread) {
    EvaluateFormula("1/0", {0, 0});
    ASSERT_EQ(FormulaError, FormulaGuard);
    std::thread other([] {
        EXPECT_EQ(FormulaError, FormulaOk);  // a new thread starts at 0
        EvaluateFormula("X", {0, 0});
        EXPECT_EQ(FormulaError, FormulaSyntax);
    });
    other.join();
    EXPECT_EQ(FormulaError, FormulaGuard);
}

}  // namespace
