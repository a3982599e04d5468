// Benchmarks: one full redraw of both views into off-screen images (no screen), per
// figure and dx, and single evaluations of a handful of formulas.
//
//   ./build/bench/abb_bench                      all of them
//   ./build/bench/abb_bench --benchmark_filter=Evaluate
//
// items_per_second is evaluations per second for BM_Evaluate and redraws per second
// (both views) for the drawing benchmarks.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include <cstdlib>
#include <string>
#include <vector>

#include "fktkomplex.h"
#include "imagecanvas.h"
#include "figure.h"
#include "viewsettings.h"
#include "wview.h"
#include "zview.h"
#include "functions.h"

namespace {

const int DxValues[] = {1, 5, 25};

const char* const EvaluatedFormulas[] = {"Z", "Z^2", "SIN(Z)", "(Z-1)/(Z+1)", "GAMMA(Z+1)*EXP(0-Z)",
                                         "|Z-1|*SQR(Z)+TAN(Z)/COSH(Z)"};

// One redraw of both views, as a tick of the simulation does it.
void RedrawBoth(const ViewSettings& settings, QImage& left, QImage& right) {
    left.fill(Qt::white);
    right.fill(Qt::white);
    {
        ImageCanvas canvas(left);
        PB12Paintwmf(canvas, settings);
    }
    ImageCanvas canvas(right);
    PB13Paintwmf(canvas, settings);
}

void BM_Redraw(benchmark::State& state, ViewSettings settings) {
    QImage left = NewViewImage(settings.Width, settings.Height);
    QImage right = NewViewImage(settings.Width, settings.Height);
    for (auto _ : state) {
        try {
            RedrawBoth(settings, left, right);
        } catch (const EMathError& e) {
            state.SkipWithError(e.what());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Evaluate(benchmark::State& state, std::string formula) {
    const ExtComplex points[] = {{0.3L, 0.4L}, {-0.7L, 0.2L}, {0.9L, -0.6L}, {0.05L, 0.01L}};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(EvaluateFormula(formula, points[i++ & 3]));
    }
    state.SetItemsProcessed(state.iterations());
}

void RegisterAll() {
    for (const Figure& figure : BuiltinFigures()) {
        // The figure's name without blanks, as before: "Figur2".
        std::string name;
        for (char c : figure.Name())
            if (c != ' ') name += c;
        for (int dx : DxValues) {
            ViewSettings s;
            s.Shape = figure;
            s.Dx = dx;
            s.Formula = "SIN(Z)";
            benchmark::RegisterBenchmark(
                ("BM_Redraw/SIN(Z)/" + name + "/dx" + std::to_string(dx)).c_str(),
                BM_Redraw, s)->Unit(benchmark::kMillisecond);
        }
    }
    for (const char* formula : Functions) {
        ViewSettings s;
        s.Shape = Figure::Kreis;
        s.Dx = 5;
        s.Formula = formula;
        benchmark::RegisterBenchmark(("BM_RedrawKreis/" + std::string(formula)).c_str(), BM_Redraw, s)
            ->Unit(benchmark::kMillisecond);
    }
    for (const char* formula : EvaluatedFormulas) {
        benchmark::RegisterBenchmark(("BM_Evaluate/" + std::string(formula)).c_str(), BM_Evaluate,
                                     std::string(formula));
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Fonts need a platform; no screen is needed.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    RegisterAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
