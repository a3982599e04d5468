#include "phaseimage.h"

#include <algorithm>
#include <cmath>
#include <chrono>
#include <limits>
#include <span>

#include "fpmath.h"
#include "phasecolour.h"

namespace {

constexpr long double NoPoint = std::numeric_limits<long double>::quiet_NaN();

// The plane coordinate of a pixel, or NaN where the mapping fails (a zoom so extreme that
// the pixel's point is out of range).
template <class Coordinate>
long double PlaneOrNaN(Coordinate coordinate) {
    try {
        return coordinate();
    } catch (const EMathError&) {
        return NoPoint;
    }
}

bool IsNaN(const ExtComplex& z) { return std::isnan(z.Re) || std::isnan(z.Im); }

}  // namespace

bool operator==(const PhaseKey& a, const PhaseKey& b) {
    return a.View == b.View && a.Formula == b.Formula && a.Width == b.Width && a.Height == b.Height &&
           a.PixelRatio == b.PixelRatio && a.Zoom == b.Zoom && a.OffsetX == b.OffsetX && a.OffsetY == b.OffsetY &&
           a.ReadsParameters == b.ReadsParameters && SameParameters(a.Parameters, b.Parameters);
}

PhaseKey PhaseKeyOf(const ViewSettings& settings, PhaseView view, bool readsParameters) {
    PhaseKey key;
    key.View = view;
    key.Width = std::max(settings.Width, 0);
    key.Height = std::max(settings.Height, 0);
    key.PixelRatio = settings.PixelRatio;
    if (view == PhaseView::Z) {
        key.Formula = settings.Formula;
        key.ReadsParameters = readsParameters;
        if (readsParameters) key.Parameters = settings.Parameters;
        key.Zoom = settings.ZZoom;
        key.OffsetX = settings.ZOffsetX;
        key.OffsetY = settings.ZOffsetY;
    } else {
        key.Zoom = settings.Zoom;
        key.OffsetX = settings.OffsetX;
        key.OffsetY = settings.OffsetY;
    }
    return key;
}

std::unique_ptr<PhaseImage> PhaseImage::ForZ(const ViewSettings& settings, std::unique_ptr<SampleMapper> mapper,
                                             bool readsParameters) {
    return std::make_unique<PhaseImage>(PhaseKeyOf(settings, PhaseView::Z, readsParameters), settings.ZMapping(),
                                        std::move(mapper));
}

std::unique_ptr<PhaseImage> PhaseImage::ForW(const ViewSettings& settings) {
    return std::make_unique<PhaseImage>(PhaseKeyOf(settings, PhaseView::W), settings.WMapping(), nullptr);
}

PhaseImage::PhaseImage(PhaseKey key, const PlaneMapping& mapping, std::unique_ptr<SampleMapper> mapper)
    : key_(std::move(key)), mapper_(std::move(mapper)) {
    key_.Width = std::max(key_.Width, 0);
    key_.Height = std::max(key_.Height, 0);
    planeX_.resize(key_.Width);
    planeY_.resize(key_.Height);
    for (int x = 0; x < key_.Width; ++x) planeX_[x] = PlaneOrNaN([&] { return mapping.PlaneX(x); });
    for (int y = 0; y < key_.Height; ++y) planeY_[y] = PlaneOrNaN([&] { return mapping.PlaneY(y); });
    pixels_.assign(static_cast<std::size_t>(key_.Width) * key_.Height, ClWhite);
    if (mapper_) {
        batch_ = FirstBatch;
        z_.reserve(MaxBatch);
        values_.reserve(MaxBatch);
    } else {
        batch_ = pixels_.size() + 1;  // colouring a point is cheap: a level per Step
    }
}

PhaseImage::~PhaseImage() = default;

int PhaseImage::FinestComplete() const {
    if (block_ == 0) return 0;
    if (next_ == level_.size()) return block_;
    return block_ == CoarsestBlock ? 0 : block_ * 2;
}

// The pixels the next level samples: on its grid and not on the grid of the level before.
void PhaseImage::NextLevel() {
    const int coarser = block_;
    block_ = block_ == 0 ? CoarsestBlock : block_ / 2;
    level_.clear();
    next_ = 0;
    for (int y = 0; y < key_.Height; y += block_) {
        for (int x = 0; x < key_.Width; x += block_) {
            if (coarser != 0 && x % coarser == 0 && y % coarser == 0) continue;
            level_.push_back(static_cast<std::uint32_t>(y) * key_.Width + x);
        }
    }
}

bool PhaseImage::Step() {
    if (Done()) return true;
    while (next_ == level_.size()) NextLevel();
    const std::size_t count = std::min(batch_, level_.size() - next_);
    if (!mapper_) {
        for (std::size_t i = 0; i < count; ++i) {
            const ExtComplex z = PointOf(level_[next_ + i]);
            Fill(level_[next_ + i], IsNaN(z) ? PhaseGrey : PhaseColour(z));
        }
    } else {
        const auto start = std::chrono::steady_clock::now();
        z_.resize(count);
        values_.resize(count);
        for (std::size_t i = 0; i < count; ++i) z_[i] = PointOf(level_[next_ + i]);
        // A failure ends a batch at its sample: that one is grey and the rest is mapped anew.
        failed_.assign(count, false);
        std::size_t at = 0;
        while (at < count) {
            const MapOutcome outcome = mapper_->Map(std::span<const ExtComplex>(z_).subspan(at),
                                                    std::span<SampleValue>(values_).subspan(at));
            at += outcome.Done;
            if (!outcome.Failure || at >= count) break;
            failed_[at++] = true;
        }
        for (std::size_t i = 0; i < count; ++i) {
            Rgb colour;
            if (IsNaN(z_[i])) {
                colour = PhaseGrey;
            } else if (failed_[i]) {
                colour = PhaseGrey;
                ++failures_;
            } else {
                colour = PhaseColour(values_[i]);
            }
            Fill(level_[next_ + i], colour);
        }
        if (adaptive_) Adapt(count, std::chrono::steady_clock::now() - start);
    }
    next_ += count;
    sampled_ += count;
    return Done();
}

ExtComplex PhaseImage::PointOf(std::uint32_t pixel) const {
    return {planeX_[pixel % key_.Width], planeY_[pixel / key_.Width]};
}

// The block of the level under way, from the pixel on.
void PhaseImage::Fill(std::uint32_t pixel, Rgb colour) {
    if (block_ == 1) {
        pixels_[pixel] = colour;
        return;
    }
    const int x0 = static_cast<int>(pixel % key_.Width);
    const int y0 = static_cast<int>(pixel / key_.Width);
    const int x1 = std::min(x0 + block_, key_.Width);
    const int y1 = std::min(y0 + block_, key_.Height);
    for (int y = y0; y < y1; ++y) {
        Rgb* row = pixels_.data() + static_cast<std::size_t>(y) * key_.Width;
        std::fill(row + x0, row + x1, colour);
    }
}

// The next batch as large as the time of this one says fits in a step, within bounds and
// growing or shrinking at most fourfold, so that a slow function keeps steps short and a
// fast one does not pay for starting threads too often.
void PhaseImage::Adapt(std::size_t count, std::chrono::steady_clock::duration took) {
    const double seconds = std::chrono::duration<double>(took).count();
    if (count < batch_) return;  // the end of a level says little
    const double factor = seconds > 0 ? std::clamp(StepSeconds / seconds, 0.25, 4.0) : 4.0;
    batch_ = std::clamp<std::size_t>(static_cast<std::size_t>(static_cast<double>(batch_) * factor), MinBatch,
                                     MaxBatch);
}

void PhaseImage::CompleteLevel(int block) {
    while (!Done() && (FinestComplete() == 0 || FinestComplete() > block)) Step();
}

void DrawPhaseBackground(Canvas& canvas, const PhaseImage& image) {
    if (image.Sampled() == 0) return;
    canvas.DrawRaster(0, 0, image.Width(), image.Height(), image.Pixels());
}
