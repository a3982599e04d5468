// A W drawing whose samples are mapped elsewhere (the page's workers): values filled in
// chunks by a mapper made from the drawing's formula text and values of Q and P, up to
// a failure, give the frame of a drawing mapped in place: the same picture, band, box
// and readout, and a failure part way at the same sample with the same message.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "formulamapper.h"
#include "model.h"
#include "recordedpicture.h"

namespace {

Model RecordingModel() {
    return Model([](int w, int h) { return std::make_unique<RecordedPicture>(w, h); });
}

void Prepare(Model& m, const std::string& formula, const ExtComplex& q) {
    m.SetDx(1);
    m.SetShowRays(true);
    m.SetReadout(true);
    m.SetQ(q);
    m.SetFormula(formula);
    m.Redraw();
}

// As the page does it: a fresh mapper per chunk of `chunk` samples, stopping at the
// first chunk that fails; the drawing learns how many lead up to the failure.
Frame MappedElsewhere(Model& m, std::size_t chunk) {
    Frame z = m.DrawZ();
    const std::unique_ptr<WDrawing> drawing = m.BeginW();
    const auto samples = drawing->SamplesZ();
    const auto values = drawing->Values();
    std::size_t done = 0;
    while (done < samples.size()) {
        const std::unique_ptr<SampleMapper> mapper = MakeFormulaMapper(drawing->Formula(), nullptr, drawing->Parameters());
        const std::size_t n = std::min(chunk, samples.size() - done);
        const MapOutcome outcome = mapper->Map(samples.subspan(done, n), values.subspan(done, n));
        done += outcome.Done;
        if (outcome.Failure) break;
    }
    drawing->SetMapped(done);
    Frame w = m.FinishW(*drawing);
    w.Z = z.Z;
    return w;
}

void ExpectSameFrame(const Frame& a, const Frame& b) {
    EXPECT_TRUE(SameCalls(CallsOf(a.W), CallsOf(b.W)));
    EXPECT_EQ(a.W == nullptr, b.W == nullptr);
    EXPECT_EQ(a.Band, b.Band);
    EXPECT_EQ(a.Tone, b.Tone);
    EXPECT_EQ(a.Box, b.Box);
    ASSERT_EQ(a.Readout.has_value(), b.Readout.has_value());
    if (a.Readout) {
        EXPECT_EQ(a.Readout->Lines, b.Readout->Lines);
        EXPECT_EQ(a.Readout->X, b.Readout->X);
        EXPECT_EQ(a.Readout->Y, b.Readout->Y);
    }
}

}  // namespace

TEST(MappedElsewhere, GivesTheFrameOfADrawingMappedInPlace) {
    struct Case {
        const char* Formula;
        ExtComplex Q;
        bool Fails;
    };
    const Case cases[] = {
        {"SIN(Z)", {}, false},
        {"1/Z", {}, false},           // a fault at a sample: substituted, in the band
        {"Z*Q+SIN(Z)", {0.5L, -0.25L}, false},
        {"10^(300+100*Z)", {}, true},  // overflows part way through the figure
        {"RIEMANN(Z)", {}, false},    // jumps: midpoints asked for out of order
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Formula);
        Model inPlace = RecordingModel();
        Prepare(inPlace, c.Formula, c.Q);
        const Frame expected = inPlace.Draw(RedrawBoth);
        EXPECT_EQ(expected.Box.has_value(), c.Fails);
        for (const std::size_t chunk : {std::size_t{1000}, std::size_t{1} << 20}) {
            Model elsewhere = RecordingModel();
            Prepare(elsewhere, c.Formula, c.Q);
            ExpectSameFrame(MappedElsewhere(elsewhere, chunk), expected);
        }
    }
}

// A prefix mapped elsewhere (none, or the page's probe of 32 samples): the rest is
// mapped by the drawing's own steps, or by FinishW when nothing steps.
TEST(MappedElsewhere, ThePrefixIsKeptAndTheRestMappedInPlace) {
    Model inPlace = RecordingModel();
    Prepare(inPlace, "COS(Z)", {});
    const Frame expected = inPlace.Draw(RedrawW);
    for (const std::size_t prefix : {std::size_t{0}, std::size_t{32}}) {
        for (const bool step : {false, true}) {
            SCOPED_TRACE(testing::Message() << prefix << (step ? " stepped" : " finished"));
            Model m = RecordingModel();
            Prepare(m, "COS(Z)", {});
            const std::unique_ptr<WDrawing> drawing = m.BeginW();
            const std::unique_ptr<SampleMapper> mapper =
                MakeFormulaMapper(drawing->Formula(), nullptr, drawing->Parameters());
            mapper->Map(drawing->SamplesZ().first(prefix), drawing->Values().first(prefix));
            drawing->SetMapped(prefix);
            while (step && !drawing->Step()) {
            }
            ExpectSameFrame(m.FinishW(*drawing), expected);
        }
    }
}
