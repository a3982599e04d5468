// A figure of one's own through the model: a Cartesian grid of 41 x 41 lines over
// [-2, 2] x [-2, 2] at dx 1, made anew (so sampled, mapped and drawn in both views, on a
// recording canvas) for each function of the language. Views only, without Qt.
//
//   ./build/bench/abb_bench_ownfigure
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "functions.h"
#include "model.h"
#include "ownfigure.h"
#include "recordingcanvas.h"

namespace {

// A picture that records its calls (and keeps them, as an image keeps its pixels).
class RecordingPicture : public Picture {
public:
    RecordingPicture(int width, int height) : width_(width), height_(height) {}
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    std::unique_ptr<Picture> Copy() const override { return std::make_unique<RecordingPicture>(*this); }
    std::unique_ptr<Canvas> Paint(const PaintStyle&) override { return std::make_unique<Painter>(*this); }

private:
    struct Painter : RecordingCanvas {
        explicit Painter(RecordingPicture& picture) : picture_(picture) {}
        ~Painter() override { picture_.calls_ += Calls.size(); }
        RecordingPicture& picture_;
    };
    int width_;
    int height_;
    std::size_t calls_ = 0;
};

OwnPiece Grid() {
    OwnPiece grid = NewOwnPiece(OwnPieceKind::CartesianGrid);
    for (const char* key : {"x_from", "y_from"}) grid.Texts[key] = "-2";
    for (const char* key : {"x_to", "y_to"}) grid.Texts[key] = "2";
    for (const char* key : {"x_count", "y_count"}) grid.Texts[key] = "41";
    return grid;
}

void BM_OwnGrid(benchmark::State& state, const char* formula) {
    Model model([](int w, int h) { return std::make_unique<RecordingPicture>(w, h); });
    model.SetDx(1);
    model.SetFormula(formula);
    const std::vector<OwnPiece> pieces = {Grid()};
    std::size_t samples = 0;
    for (auto _ : state) {
        std::string refused;
        if (model.SetOwnFigure(pieces, &refused) == RedrawNone) {
            state.SkipWithError(refused.c_str());
            return;
        }
        const Frame frame = model.Draw(RedrawBoth);
        if (!frame.W) {
            state.SkipWithError("the W view failed");
            return;
        }
        samples = model.FigureValues().size();
        benchmark::DoNotOptimize(frame);
    }
    state.counters["samples"] = static_cast<double>(samples);
}

const bool registered = [] {
    for (const char* f : Functions)
        benchmark::RegisterBenchmark((std::string("OwnGrid41/") + f).c_str(), BM_OwnGrid, f)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
