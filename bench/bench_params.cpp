// Benchmark of the motion of Q: one tick moves Q along a circle and the window draws what
// the tick asks for (the W view, its figure mapped anew, since its values depend on Q),
// at dx 1 on "Kreis" with rays, for each function of the language applied to Z+Q.
//
//   ./build/bench/abb_bench --benchmark_filter=AnimateQ
//
// fps: frames per second the drawing allows (the timer asks for 50).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

#include "functions.h"
#include "imagecanvas.h"
#include "model.h"

namespace {

// "SIN(Z)" becomes "SIN(Z+Q)".
std::string WithQ(const char* formula) {
    std::string f = formula;
    f.replace(f.find("(Z)"), 3, "(Z+Q)");
    return f;
}

void DrawAsked(Model& model, unsigned views) {
    if (views & RedrawZ) benchmark::DoNotOptimize(model.DrawZ());
    if (!(views & RedrawW)) return;
    const std::unique_ptr<WDrawing> drawing = model.BeginW();
    while (!drawing->Step()) {
    }
    const Frame frame = model.FinishW(*drawing);
    if (frame.Box) throw std::runtime_error(*frame.Box);
    benchmark::DoNotOptimize(frame);
}

void BM_AnimateQ(benchmark::State& state, const std::string& formula) {
    Model model(&ImagePicture::Make);
    model.SetFigure(Figure::Kreis);
    model.SetDx(1);
    model.SetShowRays(true);
    model.SetFormula(formula);
    ParameterPath path;
    path.Centre = {0.25L, 0.25L};
    path.Radius = 0.5L;
    path.Speed = 0.25;
    std::string refused;
    double seconds = 0;
    try {
        DrawAsked(model, model.StartAnimation(Parameter::Q, path, refused) | RedrawBoth);
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            DrawAsked(model, model.Tick(Motion::None));
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    state.counters["fps"] =
        benchmark::Counter(seconds > 0 ? state.iterations() / seconds : 0, benchmark::Counter::kDefaults);
}

const bool Registered = [] {
    for (const char* f : Functions) {
        const std::string formula = WithQ(f);
        benchmark::RegisterBenchmark(("BM_AnimateQ/" + formula).c_str(), BM_AnimateQ, formula)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
