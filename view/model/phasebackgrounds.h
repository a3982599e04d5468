// The phase colouring ("Farbbild") behind both views: an image per view, made anew when
// the settings it depends on (its key) change, refined batch by batch between drawings.
// Whether the option is on is the document's (ViewSettings::Phase); the model hands it in.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "modelchange.h"
#include "phaseimage.h"
#include "pictures.h"

class FormulaCache;

class PhaseBackgrounds {
public:
    // Pixels per step of the W background: its finest level (three quarters of the view)
    // in several steps of a few milliseconds, so that no slice of the event loop runs long.
    static constexpr std::size_t WBatch = 1 << 15;

    // The image of a view for these settings, made anew when its key changed, with the
    // serial that tells a new image from the old; none while the option is off.
    std::optional<Background> For(PhaseView view, const ViewSettings& settings, bool on, FormulaCache& formulas);
    // The key of a view's image for these settings: Q and P belong to the Z key only when
    // the formula reads them.
    static PhaseKey KeyFor(PhaseView view, const ViewSettings& settings, const FormulaCache& formulas);
    // One batch, the W image first (it evaluates nothing): the views whose finest complete
    // level changed.
    unsigned Step(bool on);
    // An image made is not complete yet.
    bool Pending(bool on) const;
    // The option is off, or both images are complete and belong to these settings.
    bool Complete(const ViewSettings& settings, bool on, const FormulaCache& formulas) const;
    // Makes the images of these settings and completes them: the views to draw anew.
    unsigned CompleteAll(const ViewSettings& settings, bool on, FormulaCache& formulas);
    // A view's complete image for these settings; empty when the option is off or the
    // image is not complete or belongs to other settings.
    std::vector<Rgb> Pixels(PhaseView view, const ViewSettings& settings, bool on,
                            const FormulaCache& formulas) const;
    // Drops both images: nothing is pending until the next For makes them again.
    void Abandon();
    const PhaseImage* Z() const { return z_.get(); }
    const PhaseImage* W() const { return w_.get(); }

private:
    std::unique_ptr<PhaseImage> z_;
    std::unique_ptr<PhaseImage> w_;
    std::uint64_t zSerial_ = 0;
    std::uint64_t wSerial_ = 0;
    std::uint64_t serials_ = 0;  // serials handed out so far
};
