// The cost of the jump rule („Sprünge trennen“): a full drawing of the W view (every
// sample mapped on every core, as an export or a new formula maps them, then drawn) of
// "Kreis" at dx 1, without and with the rule, for SIN(Z) (nothing to refine), LN(Z) (a
// cut, and the substitute at 0) and GAMMA(Z) (poles and steep branches).
//
//   ./build/bench/abb_bench --benchmark_filter=SplitJumps
//
// off_ms and on_ms: one drawing each way; ratio: on / off.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "formulamapper.h"
#include "imagecanvas.h"
#include "wview.h"

namespace {

ViewSettings KreisAtDx1(const char* formula, bool split) {
    ViewSettings s;
    s.Shape = Figure::Kreis;
    s.Dx = 1;
    s.Formula = formula;
    s.Lines.SplitJumps = split;
    return s;
}

double DrawSeconds(const ViewSettings& s) {
    const auto start = std::chrono::steady_clock::now();
    QImage image = NewViewImage(s.Width, s.Height);
    {
        ImageCanvas canvas(image);
        const auto mapper = MakeFormulaMapper(s.Formula, nullptr);
        PB13Paintwmf(canvas, s, *mapper);
    }
    benchmark::DoNotOptimize(image);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_SplitJumps(benchmark::State& state, const char* formula) {
    double off = 0, on = 0;
    for (auto _ : state) {
        off += DrawSeconds(KreisAtDx1(formula, false));
        on += DrawSeconds(KreisAtDx1(formula, true));
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["off_ms"] = 1000 * off / n;
    state.counters["on_ms"] = 1000 * on / n;
    state.counters["ratio"] = on / off;
}

const bool Registered = [] {
    for (const char* f : {"SIN(Z)", "LN(Z)", "GAMMA(Z)"})
        benchmark::RegisterBenchmark(("BM_SplitJumps/" + std::string(f)).c_str(), BM_SplitJumps, f)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
