/*
 * Keeps one phase image per view and refines it in small steps. For hands out the image, building
 * a new one when its key no longer fits the settings; Step then advances whatever is unfinished,
 * and CompleteAll finishes both views at once. Complete and Pixels compare the key again, because
 * an image may be finished and still belong to earlier settings.
 */
#include "phasebackgrounds.h"

#include <utility>

#include "formulacache.h"
#include "formulamapper.h"

std::optional<Background> PhaseBackgrounds::For(PhaseView view, const ViewSettings& settings, bool on,
                                                FormulaCache& formulas) {
    if (!on) return std::nullopt;
    std::unique_ptr<PhaseImage>& image = view == PhaseView::Z ? z_ : w_;
    std::uint64_t& serial = view == PhaseView::Z ? zSerial_ : wSerial_;
    // A key that still fits keeps the image with all its finished levels; any difference discards
    // it and starts again.
    if (!image || !(image->Key() == KeyFor(view, settings, formulas))) {
        image.reset();
        if (view == PhaseView::Z) {
            const bool reads = formulas.Compiled(settings.Formula)->ReadsParameters();
            image = PhaseImage::ForZ(settings,
                                     MakeFormulaMapper(formulas.WithParameters(settings.Formula, settings.Parameters),
                                                       settings.Formula.size(), nullptr),
                                     reads);
        } else {
            // Its coarse level costs a few thousand colours and no evaluation: a pan or a
            // zoom shows a background at once rather than a white one for a moment.
            image = PhaseImage::ForW(settings);
            image->SetBatchSize(WBatch);
            image->CompleteLevel(PhaseImage::CoarsestBlock);
        }
        // Both views draw from one counter, so a number is not shared between them. Refining keeps
        // the number; only a new image gets another.
        serial = ++serials_;
    }
    // The image stays owned here: the pointer holds only until this view's image is replaced or
    // abandoned.
    return Background{image.get(), serial};
}

PhaseKey PhaseBackgrounds::KeyFor(PhaseView view, const ViewSettings& settings, const FormulaCache& formulas) {
    // The W view's key does not depend on the formula's use of parameters, so the formula is not
    // asked about there.
    const bool reads = view == PhaseView::Z && formulas.ReadsParameters(settings.Formula);
    return PhaseKeyOf(settings, view, reads);
}

unsigned PhaseBackgrounds::Step(bool on) {
    if (!on) return RedrawNone;
    // One call advances one image by one step, W first; Z waits until W is done or absent.
    for (const auto& [image, view] : {std::pair{w_.get(), RedrawW}, std::pair{z_.get(), RedrawZ}}) {
        if (!image || image->Done()) continue;
        // A step may end in the middle of a level. The view is drawn anew only when a finer level
        // has become complete, not after each step.
        const int before = image->FinestComplete();
        image->Step();
        return image->FinestComplete() != before ? view : RedrawNone;
    }
    return RedrawNone;
}

bool PhaseBackgrounds::Pending(bool on) const { return on && ((z_ && !z_->Done()) || (w_ && !w_->Done())); }

bool PhaseBackgrounds::Complete(const ViewSettings& settings, bool on, const FormulaCache& formulas) const {
    if (!on) return true;
    const auto complete = [&](const std::unique_ptr<PhaseImage>& image, PhaseView view) {
        return image && image->Done() && image->Key() == KeyFor(view, settings, formulas);
    };
    return complete(z_, PhaseView::Z) && complete(w_, PhaseView::W);
}

unsigned PhaseBackgrounds::CompleteAll(const ViewSettings& settings, bool on, FormulaCache& formulas) {
    if (!on) return RedrawNone;
    unsigned views = RedrawNone;
    for (const auto& [view, redraw] : {std::pair{PhaseView::Z, RedrawZ}, std::pair{PhaseView::W, RedrawW}}) {
        // For must come first: it makes sure the image exists and fits the settings before it is
        // dereferenced below.
        For(view, settings, on, formulas);
        PhaseImage& image = view == PhaseView::Z ? *z_ : *w_;
        if (image.Done()) continue;
        image.Complete();
        views |= redraw;
    }
    return views;
}

std::vector<Rgb> PhaseBackgrounds::Pixels(PhaseView view, const ViewSettings& settings, bool on,
                                          const FormulaCache& formulas) const {
    const PhaseImage* image = view == PhaseView::Z ? z_.get() : w_.get();
    // Empty unless the image is finished and fits these settings; nothing is built or refined
    // here, unlike in For.
    if (!on || !image || !image->Done() || !(image->Key() == KeyFor(view, settings, formulas))) return {};
    return image->Pixels();
}

// With no image left, Pending is false and Step does nothing until For builds anew, under a new
// serial.
void PhaseBackgrounds::Abandon() {
    z_.reset();
    w_.reset();
}
