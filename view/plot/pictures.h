// The pictures of both views. Each view keeps its figure layer (and the W view the
// figure's mapped values) while what they depend on is unchanged, so that a tick, a
// drag or a tick box maps and draws only the rays and the point over it.
//
// A background (the phase colouring) lies beneath the figure layer. Its key is the
// image's serial number and the samples it holds, so a finer level gives a new layer;
// the W view then draws its figure again from the values it keeps, mapping nothing.
#pragma once

#include <cstdint>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "feedback.h"
#include "fktkomplex.h"
#include "phaseimage.h"
#include "picture.h"
#include "samplemapper.h"
#include "viewsettings.h"
#include "wview.h"

// The background of a view: a phase image of the view's size and a number that no other
// image of the owner had.
struct Background {
    const PhaseImage* Image = nullptr;
    std::uint64_t Serial = 0;
};

// What a background shows so far; all zero without one or before its first sample.
struct BackgroundKey {
    std::uint64_t Serial = 0;
    std::size_t Sampled = 0;
    friend bool operator==(const BackgroundKey&, const BackgroundKey&) = default;
};
BackgroundKey KeyOf(const Background* background);

class ZPictures {
public:
    explicit ZPictures(PictureMaker make) : make_(std::move(make)) {}
    std::unique_ptr<Picture> Draw(const ViewSettings& settings, const Background* background = nullptr);

private:
    struct Key {
        int Width = 0, Height = 0;
        FigureKey Shape;
        double Zoom = 1.0;  // the Z mapping's
        double OffsetX = 0, OffsetY = 0;
        int LineWidth = 1;
        double PixelRatio = 1.0;
        BackgroundKey Beneath;
        LineOptions Lines;
        int ColourDx = 0;  // dx, when the colours show the runs' first parts
        friend bool operator==(const Key&, const Key&) = default;
    };
    PictureMaker make_;
    std::optional<Key> key_;
    std::unique_ptr<Picture> layer_;
};

class WPictures {
public:
    explicit WPictures(PictureMaker make) : make_(std::move(make)) {}
    // A new picture of the W view. A floating-point failure propagates (its sample in
    // `failure`); what was kept from complete drawings stays kept.
    std::unique_ptr<Picture> Draw(const ViewSettings& settings, SampleMapper& mapper, DrawFailure* failure = nullptr,
                                  const Background* background = nullptr);
    // The samples the next Draw with these settings maps, in the order it maps them: the
    // figure's unless they are kept, then the overlay's.
    std::vector<ExtComplex> SamplesToMap(const ViewSettings& settings);
    // Samples mapped by the last drawing (figure samples only when they were mapped anew).
    std::size_t SamplesMapped() const { return mapped_; }
    // Faults among the samples of the last complete drawing, as if all were mapped now.
    const SampleTally& Tally() const { return tally_; }
    // The figure's values as last mapped completely (empty before).
    std::span<const SampleValue> FigureValues() const {
        return valuesKey_ ? std::span<const SampleValue>(values_) : std::span<const SampleValue>();
    }

private:
    // The figure's values depend on the formula with its values of Q and P (zero in the
    // settings when the formula does not read them), the figure and dx.
    struct ValuesKey {
        std::string Formula;
        FormulaParameters Parameters;
        FigureKey Shape;
        int Dx = 0;
        std::optional<ZScaleKey> Scale;  // for a figure that follows the Z view's mapping
        friend bool operator==(const ValuesKey& a, const ValuesKey& b) {
            return a.Formula == b.Formula && SameParameters(a.Parameters, b.Parameters) && a.Shape == b.Shape &&
                   a.Dx == b.Dx && a.Scale == b.Scale;
        }
    };
    struct LayerKey {
        int Width = 0, Height = 0;
        double Zoom = 0;
        double OffsetX = 0, OffsetY = 0;
        int LineWidth = 1;
        double PixelRatio = 1.0;
        LineOptions Lines;
        friend bool operator==(const LayerKey&, const LayerKey&) = default;
    };
    const SampleRuns& RunsFor(const ViewSettings& settings);
    // The rays of the settings (none unless they are shown), made once per point and dx.
    const SampleRuns& RaysFor(const ViewSettings& settings);
    struct RaysKey {
        bool Shown = false;
        long double Re = 0, Im = 0;  // the point's value, typed or the pixel's (compared as values)
        int Dx = 0;
        friend bool operator==(const RaysKey&, const RaysKey&) = default;
    };
    std::optional<RaysKey> raysKey_;
    SampleRuns rays_;

    PictureMaker make_;
    struct RunsKey {
        FigureKey Shape;
        int Dx = 0;
        std::optional<ZScaleKey> Scale;
        friend bool operator==(const RunsKey&, const RunsKey&) = default;
    };
    std::optional<RunsKey> runsKey_;  // figure, dx (and Z mapping) of runs_
    std::optional<ValuesKey> valuesKey_;
    SampleRuns runs_;
    std::vector<SampleValue> values_;
    std::optional<LayerKey> layerKey_;
    std::unique_ptr<Picture> layer_;
    // The background with layer_'s figure drawn again over it; dropped with layer_.
    std::optional<BackgroundKey> composedKey_;
    std::unique_ptr<Picture> composed_;
    std::size_t mapped_ = 0;
    SampleTally figureTally_;
    SampleTally tally_;
};
