// Benchmarks of the window's drawing path, the model: one simulation tick (point moved,
// both views drawn with the figures kept, the samples on every core, in the slices the
// window maps them in) at dx 1 on "Kreis" with rays,
// and a full redraw after a formula change, for each function of the language; and the
// full redraw as it was made before (nothing kept, one thread, the re-reading evaluator).
//
//   ./build/bench/abb_bench --benchmark_filter='Tick|FullRedraw'
//
// budget: the share of the timer's 20 ms that one tick (or redraw) takes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

#include "imagecanvas.h"
#include "model.h"
#include "wview.h"
#include "zview.h"
#include "functions.h"

namespace {

constexpr double TickSeconds = 0.020;

ViewSettings TickSettings(const char* formula) {
    ViewSettings s;
    s.Shape = Figure::Kreis;
    s.Dx = 1;
    s.ShowRays = true;
    s.Formula = formula;
    return s;
}

// The model as the window sets it up for the benchmark's settings.
std::unique_ptr<Model> TickModel(const char* formula) {
    auto model = std::make_unique<Model>(&ImagePicture::Make);
    const ViewSettings s = TickSettings(formula);
    model->SetFigure(s.Shape);
    model->SetDx(s.Dx);
    model->SetShowRays(s.ShowRays);
    model->SetFormula(s.Formula);
    return model;
}

// Both views as the window draws them: the Z view, then the W view slice by slice.
void Draw(Model& model) {
    benchmark::DoNotOptimize(model.DrawZ());
    const std::unique_ptr<WDrawing> drawing = model.BeginW();
    while (!drawing->Step()) {
    }
    const Frame frame = model.FinishW(*drawing);
    if (frame.Box) throw std::runtime_error(*frame.Box);
    benchmark::DoNotOptimize(frame);
}

void ReportBudget(benchmark::State& state, double seconds) {
    state.counters["budget"] = benchmark::Counter(seconds / TickSeconds, benchmark::Counter::kAvgIterations);
}

// Runs step() once per iteration and reports its share of the tick.
template <class Step>
void Measure(benchmark::State& state, Step step) {
    double seconds = 0;
    try {
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            step();
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    ReportBudget(state, seconds);
}

// The point moves across the view as the horizontal motion moves it.
void BM_Tick(benchmark::State& state, const char* formula) {
    const std::unique_ptr<Model> model = TickModel(formula);
    try {
        Draw(*model);  // the figures, kept from here on
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    Measure(state, [&] {
        model->Tick(Motion::Waagerecht);
        Draw(*model);
    });
}

// A formula change, as Enter after typing: the W view maps every sample anew. The text
// alternates with the same formula in parentheses, which gives the same values.
void BM_FullRedraw(benchmark::State& state, const char* formula) {
    const std::unique_ptr<Model> model = TickModel(formula);
    const std::string texts[] = {formula, "(" + std::string(formula) + ")"};
    std::size_t i = 0;
    Measure(state, [&] {
        model->SetFormula(texts[i++ % 2]);
        Draw(*model);
    });
}

// The same redraw as a drawing without anything kept, on one thread, with the re-reading
// evaluator: the path every drawing took before figures were kept and formulas compiled.
void BM_FullRedrawReference(benchmark::State& state, const char* formula) {
    const ViewSettings s = TickSettings(formula);
    QImage left = NewViewImage(s.Width, s.Height);
    QImage right = NewViewImage(s.Width, s.Height);
    Measure(state, [&] {
        left.fill(Qt::white);
        right.fill(Qt::white);
        {
            ImageCanvas canvas(left);
            PB12Paintwmf(canvas, s);
        }
        ImageCanvas canvas(right);
        PB13Paintwmf(canvas, s);
    });
}

const bool Registered = [] {
    for (const char* f : Functions) {
        benchmark::RegisterBenchmark(("BM_Tick/" + std::string(f)).c_str(), BM_Tick, f)
            ->Unit(benchmark::kMillisecond);
    }
    for (const char* f : Functions) {
        benchmark::RegisterBenchmark(("BM_FullRedraw/" + std::string(f)).c_str(), BM_FullRedraw, f)
            ->Unit(benchmark::kMillisecond);
    }
    for (const char* f : Functions) {
        benchmark::RegisterBenchmark(("BM_FullRedrawReference/" + std::string(f)).c_str(), BM_FullRedrawReference, f)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
