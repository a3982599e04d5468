// A drawing of the W view whose samples the page's workers map (web/drawing.js): the
// page's main thread begins it (the Z view is drawn at once), hands the samples and the
// formula to the workers, puts their values in and finishes it. A worker runs its own
// instance of this module and maps chunks with abb_worker_map, by the very mapper the
// model makes from the same formula text and values of Q and P, so the values (and a
// failure, at the same sample) are those the main thread would have found.
// The samples and values cross between instances as raw bytes: the same .wasm has the
// same layout. They are never compared or keyed by those bytes.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <string_view>

#include "formulamapper.h"
#include "model.h"
#include "webapp.h"

namespace {

std::unique_ptr<WDrawing> drawing;  // the W drawing under way
Frame zPart;                        // the Z view's part of its frame

std::unique_ptr<SampleMapper> workerMapper;  // in a worker: the formula of its chunks

void KeepFailure(const std::exception& e) {
    drawing.reset();
    KeepBox(e.what());
}

}  // namespace

extern "C" {

// Begins a drawing of `views`, as abb_draw would draw them: the Z view at once (its
// picture is in abb_pixels(0) now), then the W view's samples are gathered. Answers the
// number of samples to map, or -1 when the frame is complete already (no W view, or an
// exception, which is in the frame as a box). A drawing under way is dropped.
EMSCRIPTEN_KEEPALIVE int abb_w_begin(unsigned views) {
    drawing.reset();
    zPart = Frame{};
    try {
        if (views & RedrawZ) zPart = app->model.DrawZ();
        if (!(views & RedrawW)) {
            KeepFrame(zPart);
            return -1;
        }
        if (zPart.Z) app->z = zPart.Z;
        drawing = app->model.BeginW();
        return static_cast<int>(drawing->Samples());
    } catch (const std::exception& e) {
        KeepFailure(e);
        return -1;
    }
}

// The drawing's samples (ExtComplex each) and the values to fill (SampleValue each).
EMSCRIPTEN_KEEPALIVE const ExtComplex* abb_w_samples() { return drawing ? drawing->SamplesZ().data() : nullptr; }
EMSCRIPTEN_KEEPALIVE SampleValue* abb_w_values() { return drawing ? drawing->Values().data() : nullptr; }
EMSCRIPTEN_KEEPALIVE int abb_sample_bytes() { return sizeof(ExtComplex); }
EMSCRIPTEN_KEEPALIVE int abb_value_bytes() { return sizeof(SampleValue); }

// What a worker needs for the drawing's mapper: the formula's text (Latin-1 bytes) and
// the values of Q and P (sizeof(FormulaParameters) bytes).
EMSCRIPTEN_KEEPALIVE const char* abb_w_formula() { return drawing ? drawing->Formula().data() : nullptr; }
EMSCRIPTEN_KEEPALIVE int abb_w_formula_length() { return drawing ? static_cast<int>(drawing->Formula().size()) : 0; }
EMSCRIPTEN_KEEPALIVE const FormulaParameters* abb_w_parameters() { return drawing ? &drawing->Parameters() : nullptr; }
EMSCRIPTEN_KEEPALIVE int abb_parameters_bytes() { return sizeof(FormulaParameters); }

// Maps the first `count` samples here, by the mapper a worker makes, so that the page
// learns the formula's cost per sample; answers how many were mapped (fewer: the next
// one raised a failure; -1: an exception ended the drawing, its box is in the frame). The rest is mapped by abb_w_map_here or the workers.
EMSCRIPTEN_KEEPALIVE int abb_w_probe(int count) {
    if (!drawing) return 0;
    try {
        const std::size_t n = std::min(static_cast<std::size_t>(std::max(count, 0)), drawing->Samples());
        const std::unique_ptr<SampleMapper> mapper =
            MakeFormulaMapper(drawing->Formula(), nullptr, drawing->Parameters());
        const MapOutcome outcome = mapper->Map(drawing->SamplesZ().first(n), drawing->Values().first(n));
        drawing->SetMapped(outcome.Done);
        return static_cast<int>(outcome.Done);
    } catch (const std::exception& e) {
        KeepFailure(e);  // the frame is complete: a box
        return -1;
    }
}

// Maps every sample not mapped yet here, on the main thread (a small drawing, or workers
// switched off).
EMSCRIPTEN_KEEPALIVE void abb_w_map_here() {
    if (!drawing) return;
    try {
        while (!drawing->Step()) {
        }
    } catch (const std::exception& e) {
        KeepFailure(e);
    }
}

// Finishes the drawing and keeps its frame (Z and W parts) as abb_draw does. `done` >= 0:
// samples [0, done) hold their values and FinishW maps the rest (a failure at `done`
// is raised there again); -1: as abb_w_map_here left them. Answers 1 when the frame has
// a box to show.
EMSCRIPTEN_KEEPALIVE int abb_w_finish(int done) {
    if (!drawing) return 0;
    const std::unique_ptr<WDrawing> finishing = std::move(drawing);
    try {
        if (done >= 0) finishing->SetMapped(static_cast<std::size_t>(done));
        Frame w = app->model.FinishW(*finishing);
        // The Z picture of the beginning, unless a drawing of the Z view alone came since.
        if (zPart.Z && app->z == zPart.Z) w.Z = zPart.Z;
        if (!w.Box) w.Box = zPart.Box;
        zPart = Frame{};
        KeepFrame(w);
        return w.Box ? 1 : 0;
    } catch (const std::exception& e) {
        KeepFailure(e);
        return 1;
    }
}

// Drops the drawing under way: its values are never drawn.
EMSCRIPTEN_KEEPALIVE void abb_w_abandon() {
    drawing.reset();
    zPart = Frame{};
}

// In a worker: the formula to map with, from abb_w_formula and abb_w_parameters of the
// page's instance. Answers 0 when it cannot be made (the page then maps at home).
EMSCRIPTEN_KEEPALIVE int abb_worker_formula(const char* text, int length, const std::uint8_t* parameters) {
    try {
        FormulaParameters values;
        std::memcpy(&values, parameters, sizeof values);
        workerMapper = MakeFormulaMapper(std::string_view(text, static_cast<std::size_t>(length)), nullptr, values);
        return 1;
    } catch (const std::exception&) {
        workerMapper.reset();
        return 0;
    }
}

// In a worker: maps `count` samples in order into `out`; answers how many were mapped.
// Fewer than `count`: the next sample raised a failure, which the page lets the main
// thread meet again. -1: no formula.
EMSCRIPTEN_KEEPALIVE int abb_worker_map(const ExtComplex* z, int count, SampleValue* out) {
    if (!workerMapper) return -1;
    try {
        const std::size_t n = static_cast<std::size_t>(count);
        return static_cast<int>(workerMapper->Map({z, n}, {out, n}).Done);
    } catch (const std::exception&) {
        return -1;
    }
}

}  // extern "C"
