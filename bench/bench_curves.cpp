// Benchmarks of a curve drawn in the Z view: the cost of one mouse move that adds a
// segment, with the curve at 5,000 samples and more, through the model as the window
// calls it (the new samples mapped, both pictures grown and copied into a frame), and the
// segment's sampling and mapping alone; for comparison, the full redraw of the finished
// figure that a move would cost if it drew the whole curve anew.
//
//   ./build/bench/abb_bench --benchmark_filter=Curve
//
// frame: the share of a 16 ms frame that one move takes; samples: the curve's samples.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>

#include "compiledformula.h"
#include "curvedraft.h"
#include "imagecanvas.h"
#include "model.h"
#include "ownfigure.h"

namespace {

constexpr double FrameSeconds = 0.016;
constexpr std::size_t StartSamples = 5000;

// A mouse path that wanders over the Z view in steps of 3 to 7 pixels (one or two
// samples each at dx 5): two circles turning against each other, never at rest.
CanvasPoint PathPoint(std::size_t k) {
    const double t = double(k) * 0.035;
    return {251 + int(std::lround(140 * std::cos(t) + 90 * std::cos(-0.5 * t))),
            311 - int(std::lround(140 * std::sin(t) + 90 * std::sin(-0.5 * t)))};
}

std::unique_ptr<Model> CurveModel(const char* formula) {
    auto model = std::make_unique<Model>(&ImagePicture::Make);
    model->SetFormula(formula);
    model->Redraw();
    model->Draw(RedrawBoth);
    return model;
}

// Starts a stroke and moves until it holds StartSamples samples; answers the next step.
std::size_t StartStroke(Model& model) {
    model.CancelCurve();
    std::size_t k = 0;
    const CanvasPoint p = PathPoint(k++);
    model.CurvePress(p.X, p.Y, true);
    while (model.Curve()->Samples().size() < StartSamples) {
        const CanvasPoint q = PathPoint(k++);
        model.CurveMove(q.X, q.Y);
    }
    return k;
}

// One mouse move as the window makes it, at 5,000 samples and beyond: the stroke starts
// again before a drawn piece would be full.
void BM_CurveMove(benchmark::State& state, const char* formula) {
    const std::unique_ptr<Model> model = CurveModel(formula);
    std::size_t k = StartStroke(*model);
    double seconds = 0;
    for (auto _ : state) {
        if (model->Curve()->Vertices().size() + 1 >= MaxOwnDrawnPoints) {
            state.PauseTiming();
            k = StartStroke(*model);
            state.ResumeTiming();
        }
        const CanvasPoint q = PathPoint(k++);
        const auto start = std::chrono::steady_clock::now();
        const std::optional<Frame> frame = model->CurveMove(q.X, q.Y);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!frame || !frame->W) {
            state.SkipWithError("the move drew nothing");
            return;
        }
        benchmark::DoNotOptimize(frame);
    }
    state.counters["frame"] = benchmark::Counter(seconds / FrameSeconds, benchmark::Counter::kAvgIterations);
    state.counters["samples"] = double(model->Curve()->Samples().size());
}

// A segment of the draft alone, without pictures: its samples walked and mapped.
void BM_CurveSegment(benchmark::State& state, const char* formula) {
    std::unique_ptr<Model> model = CurveModel(formula);
    ViewSettings settings = model->Settings();
    std::unique_ptr<CurveDraft> draft;
    std::size_t k = 0;
    std::size_t samples = 0;
    for (auto _ : state) {
        if (!draft || draft->Vertices().size() + 1 >= MaxOwnDrawnPoints) {
            state.PauseTiming();
            draft = std::make_unique<CurveDraft>(CurveKind::Freehand, settings);
            draft->Over(nullptr, nullptr, settings, std::make_shared<const CompiledFormula>(formula));
            state.ResumeTiming();
        }
        const CanvasPoint q = PathPoint(k++);
        const std::size_t before = draft->Samples().size();
        draft->Add(q.X, q.Y, settings);
        samples += draft->Samples().size() - before;
    }
    state.counters["samples/segment"] = benchmark::Counter(double(samples), benchmark::Counter::kAvgIterations);
}

// The whole W view drawn anew with the finished curve of 5,000 samples as the figure.
void BM_CurveFullRedraw(benchmark::State& state, const char* formula) {
    const std::unique_ptr<Model> model = CurveModel(formula);
    StartStroke(*model);
    model->EndCurve();
    if (!IsOwnFigure(model->Settings().Shape)) {
        state.SkipWithError(model->CurveRefused().c_str());
        return;
    }
    std::size_t n = 0;
    for (auto _ : state) {
        model->SetFormula(n++ % 2 ? formula : (std::string(formula) + "+0").c_str());
        const Frame frame = model->Draw(RedrawW);
        if (frame.Box) {
            state.SkipWithError(frame.Box->c_str());
            return;
        }
        benchmark::DoNotOptimize(frame);
    }
}

void RegisterCurves() {
    for (const char* formula : {"SIN(Z)", "GAMMA(Z)"}) {
        const std::string name = formula;
        benchmark::RegisterBenchmark(("BM_CurveMove/" + name + "/at5000").c_str(), BM_CurveMove, formula)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_CurveSegment/" + name).c_str(), BM_CurveSegment, formula)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_CurveFullRedraw/" + name + "/5000").c_str(), BM_CurveFullRedraw, formula)
            ->Unit(benchmark::kMillisecond);
    }
}

const bool Registered = (RegisterCurves(), true);

}  // namespace
