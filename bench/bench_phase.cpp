// Benchmarks of the phase colouring of the Z view (502 x 622 pixels, every core): the
// coarse picture (blocks of 8 x 8 pixels) and the full picture, for each function of the
// language, and the W background, which evaluates nothing.
//
//   ./build/bench/abb_bench --benchmark_filter='Phase'
//
// Targets (reported, not asserted): the coarse picture within 30 ms for every function
// but RIEMANN, the full picture of SIN(Z) within 150 ms on two cores.
//
// Through the model as the window runs it: the colouring switched on and completed with
// a picture per level (BM_PhaseModel), and one tick with the colouring complete
// (BM_PhaseTick, against BM_PhaseTickPlain without it).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "formulamapper.h"
#include "imagecanvas.h"
#include "model.h"
#include "phaseimage.h"
#include "functions.h"

namespace {

ViewSettings PhaseSettings(const char* formula) {
    ViewSettings s;  // 502 x 622, the window's view
    s.Formula = formula;
    return s;
}

// A new Z background, stepped until the level of `block` is complete, as a front end
// would after a formula change.
void BM_Phase(benchmark::State& state, const char* formula, int block) {
    const ViewSettings s = PhaseSettings(formula);
    std::size_t samples = 0;
    for (auto _ : state) {
        const auto image = PhaseImage::ForZ(s, MakeFormulaMapper(s.Formula, nullptr));
        image->CompleteLevel(block);
        samples = image->Sampled();
        benchmark::DoNotOptimize(image->Pixels().data());
    }
    state.counters["samples"] = static_cast<double>(samples);
}

void BM_PhaseW(benchmark::State& state) {
    const ViewSettings s = PhaseSettings("Z");
    for (auto _ : state) {
        const auto image = PhaseImage::ForW(s);
        image->Complete();
        benchmark::DoNotOptimize(image->Pixels().data());
    }
}

// Both views as the window draws them.
void DrawViews(Model& model, unsigned views) {
    if (views & RedrawZ) benchmark::DoNotOptimize(model.DrawZ());
    if (views & RedrawW) {
        const std::unique_ptr<WDrawing> drawing = model.BeginW();
        while (!drawing->Step()) {
        }
        benchmark::DoNotOptimize(model.FinishW(*drawing));
    }
}

// From Ctrl+F to the complete colouring: the drawing it asks for, then steps and a
// picture of each view per level. Counters: W samples mapped by the last drawing (the
// figure's are kept: only the point's).
void BM_PhaseModel(benchmark::State& state, const char* formula) {
    Model model(&ImagePicture::Make);
    model.SetFormula(formula);
    DrawViews(model, RedrawBoth);
    for (auto _ : state) {
        DrawViews(model, model.SetPhase(true));
        while (model.PhasePending()) DrawViews(model, model.StepPhase());
        state.PauseTiming();
        model.SetPhase(false);
        DrawViews(model, RedrawBoth);
        state.ResumeTiming();
    }
    state.counters["wMapped"] = static_cast<double>(model.WSamplesMapped());
}

void BM_PhaseTick(benchmark::State& state, const char* formula, bool phase) {
    Model model(&ImagePicture::Make);
    model.SetFormula(formula);
    model.SetPhase(phase);
    DrawViews(model, RedrawBoth);
    while (model.PhasePending()) DrawViews(model, model.StepPhase());
    for (auto _ : state) DrawViews(model, model.Tick(Motion::Waagerecht));
}

const bool Registered = [] {
    for (const char* f : Functions) {
        benchmark::RegisterBenchmark(("BM_PhaseCoarse/" + std::string(f)).c_str(), BM_Phase, f, 8)
            ->Unit(benchmark::kMillisecond);
    }
    for (const char* f : Functions) {
        benchmark::RegisterBenchmark(("BM_PhaseFull/" + std::string(f)).c_str(), BM_Phase, f, 1)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("BM_PhaseW", BM_PhaseW)->Unit(benchmark::kMillisecond);
    for (const char* f : {"SIN(Z)", "GAMMA(Z)"})
        benchmark::RegisterBenchmark(("BM_PhaseModel/" + std::string(f)).c_str(), BM_PhaseModel, f)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PhaseTick/SIN(Z)", BM_PhaseTick, "SIN(Z)", true)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PhaseTickPlain/SIN(Z)", BM_PhaseTick, "SIN(Z)", false)
        ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
