#include "pictures.h"

#include "fktkomplex.h"
#include "linestyle.h"
#include "zview.h"

namespace {

// Counts the samples, and among them the guard and range faults by cause.
void TallyValues(SampleTally& tally, std::span<const SampleValue> values) {
    tally.Samples += values.size();
    for (const SampleValue& v : values)
        if (v.Code >= FormulaGuard) ++tally.Faults[v.Cause];
}

// Passes samples on to another mapper and counts them, keeping the last one's code.
class CountingMapper : public SampleMapper {
public:
    explicit CountingMapper(SampleMapper& inner) : inner_(inner) {}
    SampleValue Evaluate(const ExtComplex& z) override {
        const SampleValue v = inner_.Evaluate(z);
        ++Count;
        LastCode = v.Code;
        TallyValues(Faults, {&v, 1});
        return v;
    }
    MapOutcome Map(std::span<const ExtComplex> z, std::span<SampleValue> out) override {
        const MapOutcome outcome = inner_.Map(z, out);
        Count += outcome.Done;
        if (outcome.Done > 0) LastCode = out[outcome.Done - 1].Code;
        TallyValues(Faults, out.first(outcome.Done));
        return outcome;
    }
    std::size_t Count = 0;
    std::uint8_t LastCode = 0;
    SampleTally Faults;

private:
    SampleMapper& inner_;
};

// Lines as wide as chosen; text at its logical size in a picture at device pixels.
PaintStyle StyleOf(const ViewSettings& settings) { return {settings.LineWidth, settings.PixelRatio}; }

}  // namespace

BackgroundKey KeyOf(const Background* background) {
    if (!background || !background->Image || background->Image->Sampled() == 0) return {};
    return {background->Serial, background->Image->Sampled()};
}

std::unique_ptr<Picture> ZPictures::Draw(const ViewSettings& settings, const Background* background) {
    const Key key{settings.Width,    settings.Height,   settings.Shape.Key(), settings.ZZoom,
                  settings.ZOffsetX, settings.ZOffsetY, settings.LineWidth,   settings.PixelRatio,
                  KeyOf(background),
                  LineOptions{settings.Lines.PieceColours, false, settings.Lines.Smooth},  // jumps: W only
                  settings.Lines.PieceColours ? settings.Dx : 0};
    if (key_ != key) {
        key_.reset();
        layer_ = make_(settings.Width, settings.Height);
        {
            const std::unique_ptr<Canvas> canvas = layer_->Paint(StyleOf(settings));
            if (key.Beneath.Sampled > 0) DrawPhaseBackground(*canvas, *background->Image);
            DrawZFigure(*canvas, settings);
        }
        key_ = key;
    }
    std::unique_ptr<Picture> image = layer_->Copy();
    {
        const std::unique_ptr<Canvas> canvas = image->Paint(StyleOf(settings));
        DrawZOverlay(*canvas, settings);
    }
    return image;
}

const SampleRuns& WPictures::RunsFor(const ViewSettings& settings) {
    // The samples depend on the figure and dx alone (and the Z mapping for a figure of
    // one's own, which steps in its pixels): a new formula keeps them.
    const RunsKey runsKey{settings.Shape.Key(), settings.Dx, ZScaleKeyOf(settings.Shape, settings.ZMapping())};
    if (runsKey_ != runsKey) {
        runsKey_.reset();
        runs_ = FigureSamples(settings.Shape, settings.Dx, settings.ZMapping());
        runsKey_ = runsKey;
    }
    return runs_;
}

const SampleRuns& WPictures::RaysFor(const ViewSettings& settings) {
    const ExtComplex p = PointOf(settings);
    const RaysKey key{settings.ShowRays, p.Re, p.Im, settings.Dx};
    if (raysKey_ != key) {
        raysKey_.reset();
        rays_ = settings.ShowRays ? RaySamples(p, settings.Dx) : SampleRuns{};
        raysKey_ = key;
    }
    return rays_;
}

std::vector<ExtComplex> WPictures::SamplesToMap(const ViewSettings& settings) {
    std::vector<ExtComplex> z;
    if (valuesKey_ != ValuesKey{settings.Formula, settings.Parameters, settings.Shape.Key(), settings.Dx,
                                 ZScaleKeyOf(settings.Shape, settings.ZMapping())}) z = RunsFor(settings).Z;
    const std::vector<ExtComplex> overlay = OverlaySamples(settings, RaysFor(settings));
    z.insert(z.end(), overlay.begin(), overlay.end());
    return z;
}

std::unique_ptr<Picture> WPictures::Draw(const ViewSettings& settings, SampleMapper& mapper, DrawFailure* failure,
                                         const Background* background) {
    const PlaneMapping mapping = settings.WMapping();
    const ValuesKey valuesKey{settings.Formula, settings.Parameters, settings.Shape.Key(), settings.Dx,
                              ZScaleKeyOf(settings.Shape, settings.ZMapping())};
    const LayerKey layerKey{settings.Width,   settings.Height,    settings.Zoom,
                            settings.OffsetX, settings.OffsetY,   settings.LineWidth,
                            settings.PixelRatio, settings.Lines};
    // The line options' style of the figure's runs; its midpoints are evaluated by `mapper`.
    RunStyle runStyle;
    const auto style = [&]() -> const RunStyle* {
        return RunStyleOf(settings, RunsFor(settings), true, mapper, runStyle) ? &runStyle : nullptr;
    };
    mapped_ = 0;
    if (valuesKey_ != valuesKey) {
        // Mapped anew and drawn as they come: a failure ends the drawing after the
        // samples before it, as in a drawing without anything kept.
        valuesKey_.reset();
        layerKey_.reset();
        composedKey_.reset();
        RunsFor(settings);
        layer_ = make_(settings.Width, settings.Height);
        {
            const std::unique_ptr<Canvas> canvas = layer_->Paint(StyleOf(settings));
            ApplySmooth(*canvas, settings.Lines);
            canvas->SetFont("Verdana", 10);
            canvas->SetPenColor(ClBlue);
            MapAndDrawRuns(*canvas, mapping, runs_, mapper, values_, failure, style());
        }
        mapped_ += values_.size();
        figureTally_ = {};
        TallyValues(figureTally_, values_);
        valuesKey_ = valuesKey;
        layerKey_ = layerKey;
    } else if (layerKey_ != layerKey) {
        layerKey_.reset();
        composedKey_.reset();
        layer_ = make_(settings.Width, settings.Height);
        {
            const std::unique_ptr<Canvas> canvas = layer_->Paint(StyleOf(settings));
            ApplySmooth(*canvas, settings.Lines);
            DrawWFigure(*canvas, mapping, runs_, values_, failure, style());
        }
        layerKey_ = layerKey;
    }
    // What the last sample in order leaves, as if every sample had been mapped now.
    if (!values_.empty()) FormulaError = values_.back().Code;

    // Beneath the figure: the background, with the figure drawn again from its kept values.
    const BackgroundKey beneath = KeyOf(background);
    if (beneath.Sampled == 0) {
        composedKey_.reset();
        composed_.reset();
    } else if (composedKey_ != beneath) {
        composedKey_.reset();
        composed_ = make_(settings.Width, settings.Height);
        {
            const std::unique_ptr<Canvas> canvas = composed_->Paint(StyleOf(settings));
            DrawPhaseBackground(*canvas, *background->Image);
            ApplySmooth(*canvas, settings.Lines);
            DrawWFigure(*canvas, mapping, runs_, values_, failure, style());
        }
        composedKey_ = beneath;
    }

    std::unique_ptr<Picture> image = (composed_ ? composed_ : layer_)->Copy();
    {
        const std::unique_ptr<Canvas> canvas = image->Paint(StyleOf(settings));
        CountingMapper counting(mapper);
        // Midpoints of the rays' jumps are no samples: they are not counted.
        DrawWOverlay(*canvas, settings, counting, failure, &RaysFor(settings), &mapper);
        mapped_ += counting.Count;
        if (counting.Count > 0) FormulaError = counting.LastCode;
        tally_ = figureTally_;
        tally_.Samples += counting.Faults.Samples;
        for (const auto& [cause, n] : counting.Faults.Faults) tally_.Faults[cause] += n;
    }
    return image;
}
