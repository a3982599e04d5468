// Per-sample cost of the evaluators: the compiled form, the reading evaluator, and the
// same mathematics written directly with std::complex<long double>.
//
//   ./build/bench/abb_bench --benchmark_filter='Sample|Ratio|Function'
//
// BM_Sample/<engine>/<formula>: one evaluation per iteration, over 1024 points of the
//   default drawing's range (circles up to radius 1.2 about the origin).
// BM_Ratio/<formula>: the three engines timed side by side on the same points; the
//   counters are nanoseconds per sample and the ratios compiled/std and reference/compiled.
// BM_Function/<NAME>: each of the 26 functions applied to Z, compiled against reference
//   (counters as above; the std column is absent).
// BM_Sample/<engine>/<formula with Q and P> and BM_Ratio/<formula with Q and P>: the same
//   with Q = 0.3 - 0.4i and P = 0.1 + 0.2i given at evaluation time.
//
// Some library calls can leave the upper halves of the vector registers dirty, which on
// some processors makes the following x87 and double code much slower. With
// ABB_BENCH_ZEROUPPER=1 every timed loop starts with vzeroupper, to tell that effect apart.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "compiledformula.h"
#include "fktkomplex.h"

namespace {

using StdComplex = std::complex<long double>;

const std::vector<ExtComplex>& Points() {
    static const std::vector<ExtComplex> points = [] {
        std::vector<ExtComplex> p;
        for (int i = 0; i < 1024; ++i) {
            const long double r = 0.05L + 1.15L * static_cast<long double>(i % 32) / 31;
            const long double t = 6.283185307179586L * static_cast<long double>(i / 32) / 32 + 0.01L * i;
            p.push_back({r * std::cos(t), r * std::sin(t)});
        }
        return p;
    }();
    return points;
}

void CleanUpperHalves() {
#if defined(__x86_64__)
    static const bool wanted = [] {
        const char* v = std::getenv("ABB_BENCH_ZEROUPPER");
        return v && *v == '1' && __builtin_cpu_supports("avx");
    }();
    if (wanted) asm volatile("vzeroupper" ::: "memory");
#endif
}

struct Direct {
    const char* formula;
    std::function<StdComplex(const StdComplex&)> f;
    bool parameters = false;  // reads Q and P: the values below
};

// Q and P of the formulas that read them.
const FormulaParameters BenchParameters{{0.3L, -0.4L}, {0.1L, 0.2L}};
const StdComplex StdQ(0.3L, -0.4L);
const StdComplex StdP(0.1L, 0.2L);

const std::vector<Direct>& Formulas() {
    static const std::vector<Direct> formulas = {
        {"SIN(Z)", [](const StdComplex& z) { return std::sin(z); }},
        {"Z^2", [](const StdComplex& z) { return std::pow(z, StdComplex(2, 0)); }},  // exp(2 ln z)
        {"Z*Z", [](const StdComplex& z) { return z * z; }},
        {"(Z-1)/(Z+1)", [](const StdComplex& z) { return (z - 1.0L) / (z + 1.0L); }},
        {"EXP(Z)", [](const StdComplex& z) { return std::exp(z); }},
        {"SIN(Z)*COS(Z)+Z^3",
         [](const StdComplex& z) { return std::sin(z) * std::cos(z) + std::pow(z, StdComplex(3, 0)); }},
        {"(Z-Q)/(1-Q*Z)", [](const StdComplex& z) { return (z - StdQ) / (1.0L - StdQ * z); }, true},
        {"Z^2+Q*Z+P",
         [](const StdComplex& z) { return std::pow(z, StdComplex(2, 0)) + StdQ * z + StdP; }, true},
    };
    return formulas;
}

const char* const FunctionNamesList[] = {
    "SQR",  "SQRT", "EXP", "LN",  "ABS", "SIN", "COS", "TAN",     "COSH", "SINH", "TANH", "GAMMA", "BI0",
    "BJ0",  "SEC",  "CSC", "COT", "DN",  "SN",  "CN",  "RIEMANN", "TRE",  "TIM",  "COTH", "EI",    "DIGAMMA"};

// Each evaluation inside try: a floating-point failure counts as a sample like any other.
ExtComplex Compiled(const CompiledFormula& c, const ExtComplex& z) {
    try {
        std::uint8_t code;
        return c.Evaluate(z, code);
    } catch (const EMathError&) {
        return {};
    }
}

// With parameters, Q and P read them; without, the overload that takes none.
ExtComplex Reference(const std::string& formula, const ExtComplex& z, const FormulaParameters* parameters) {
    try {
        return parameters ? EvaluateFormula(formula, z, *parameters) : EvaluateFormula(formula, z);
    } catch (const EMathError&) {
        return {};
    }
}

CompiledFormula CompiledWith(const std::string& formula, const FormulaParameters* parameters) {
    const CompiledFormula compiled(formula);
    return parameters ? compiled.WithParameters(*parameters) : compiled;
}

const FormulaParameters* ParametersOf(const Direct* d) { return d && d->parameters ? &BenchParameters : nullptr; }

void BM_SampleCompiled(benchmark::State& state, std::string formula, const FormulaParameters* parameters) {
    const CompiledFormula compiled = CompiledWith(formula, parameters);
    const auto& points = Points();
    std::size_t i = 0;
    CleanUpperHalves();
    for (auto _ : state) benchmark::DoNotOptimize(Compiled(compiled, points[i++ & 1023]));
    state.SetItemsProcessed(state.iterations());
}

void BM_SampleReference(benchmark::State& state, std::string formula, const FormulaParameters* parameters) {
    const auto& points = Points();
    std::size_t i = 0;
    CleanUpperHalves();
    for (auto _ : state) benchmark::DoNotOptimize(Reference(formula, points[i++ & 1023], parameters));
    state.SetItemsProcessed(state.iterations());
}

void BM_SampleStd(benchmark::State& state, const Direct* d) {
    const auto& points = Points();
    std::size_t i = 0;
    CleanUpperHalves();
    for (auto _ : state) {
        const ExtComplex& z = points[i++ & 1023];
        benchmark::DoNotOptimize(d->f(StdComplex(z.Re, z.Im)));
    }
    state.SetItemsProcessed(state.iterations());
}

// Nanoseconds per sample of one pass over the points.
template <class F>
double PassNs(F f) {
    const auto& points = Points();
    CleanUpperHalves();
    const auto t0 = std::chrono::steady_clock::now();
    for (const ExtComplex& z : points) f(z);
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(t1 - t0).count() / static_cast<double>(points.size());
}

// The engines in turn, each pass on all points; the best pass of each counts, so that a
// burst of other load on the machine does not decide the ratio.
void Ratio(benchmark::State& state, const std::string& formula, const Direct* d) {
    const FormulaParameters* parameters = ParametersOf(d);
    const CompiledFormula compiled = CompiledWith(formula, parameters);
    double bestStd = 1e300, bestCompiled = 1e300, bestReference = 1e300;
    for (auto _ : state) {
        if (d) {
            bestStd = std::min(bestStd, PassNs([&](const ExtComplex& z) {
                benchmark::DoNotOptimize(d->f(StdComplex(z.Re, z.Im)));
            }));
        }
        bestCompiled = std::min(bestCompiled, PassNs([&](const ExtComplex& z) {
            benchmark::DoNotOptimize(Compiled(compiled, z));
        }));
        bestReference = std::min(bestReference, PassNs([&](const ExtComplex& z) {
            benchmark::DoNotOptimize(Reference(formula, z, parameters));
        }));
    }
    if (d) {
        state.counters["std_ns"] = bestStd;
        state.counters["compiled/std"] = bestCompiled / bestStd;
    }
    state.counters["compiled_ns"] = bestCompiled;
    state.counters["reference_ns"] = bestReference;
    state.counters["reference/compiled"] = bestReference / bestCompiled;
}

int Register() {
    for (const Direct& d : Formulas()) {
        const std::string f = d.formula;
        benchmark::RegisterBenchmark(("BM_Sample/std/" + f).c_str(), BM_SampleStd, &d);
        benchmark::RegisterBenchmark(("BM_Sample/compiled/" + f).c_str(), BM_SampleCompiled, f, ParametersOf(&d));
        benchmark::RegisterBenchmark(("BM_Sample/reference/" + f).c_str(), BM_SampleReference, f, ParametersOf(&d));
    }
    for (const Direct& d : Formulas()) {
        benchmark::RegisterBenchmark(("BM_Ratio/" + std::string(d.formula)).c_str(),
                                     [&d](benchmark::State& s) { Ratio(s, d.formula, &d); })
            ->Iterations(60)
            ->Unit(benchmark::kMillisecond);
    }
    for (const char* name : FunctionNamesList) {
        const std::string f = std::string(name) + "(Z)";
        benchmark::RegisterBenchmark(("BM_Function/" + f).c_str(),
                                     [f](benchmark::State& s) { Ratio(s, f, nullptr); })
            ->Iterations(10)
            ->Unit(benchmark::kMillisecond);
    }
    return 0;
}

const int Registered = Register();

}  // namespace
