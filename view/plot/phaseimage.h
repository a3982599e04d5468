// The phase colouring as the background of a view, computed progressively.
//
// Z view: every pixel has the colour of F(z) for its plane point z (the Z mapping).
// W view: every pixel has the colour of its own plane point w (the W mapping), so that
// a Z pixel has the colour of the place in W that F sends it to. The W background needs
// no evaluation.
//
// Levels: blocks of 8 x 8 pixels coloured by the sample at their top-left pixel, then 4,
// 2 and 1; a finer level samples only the pixels no coarser level sampled, so the last
// level leaves every pixel coloured by its own sample. Each Step maps one batch of a
// level through the SampleMapper (all cores); a front end lets its events in between
// steps. A sample that fails (a floating-point failure, MapOutcome) is grey and the
// batch goes on after it.
//
// The image is kept while its key is unchanged; any change of the key means a new image
// (the old one is simply dropped: it holds no thread between steps).
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "canvas.h"
#include "fktkomplex.h"
#include "planemapping.h"
#include "samplemapper.h"
#include "viewsettings.h"

enum class PhaseView : std::uint8_t { Z, W };

// What a background depends on. The Z background: the formula, the size and the pixel
// ratio, the Z view's zoom and panning, and the values of Q and P when the formula reads
// them. The W background: the size, pixel ratio, zoom and panning, not the formula (kept
// empty).
struct PhaseKey {
    PhaseView View = PhaseView::Z;
    std::string Formula;
    int Width = 0;
    int Height = 0;
    double PixelRatio = 1.0;
    double Zoom = 1.0;      // of the view's own mapping
    double OffsetX = 0;
    double OffsetY = 0;
    bool ReadsParameters = false;
    FormulaParameters Parameters;  // zero unless ReadsParameters
    // Q and P by SameParameters, never by raw bytes.
    friend bool operator==(const PhaseKey& a, const PhaseKey& b);
};

// `readsParameters`: whether the formula reads Q or P (CompiledFormula::ReadsParameters);
// only then do their values belong to the Z key.
PhaseKey PhaseKeyOf(const ViewSettings& settings, PhaseView view, bool readsParameters = false);

class PhaseImage {
public:
    static constexpr int CoarsestBlock = 8;

    // The Z background of these settings, with F mapped by `mapper` (MakeFormulaMapper, with
    // the settings' Q and P when `readsParameters`).
    static std::unique_ptr<PhaseImage> ForZ(const ViewSettings& settings, std::unique_ptr<SampleMapper> mapper,
                                            bool readsParameters = false);
    // The W background of these settings.
    static std::unique_ptr<PhaseImage> ForW(const ViewSettings& settings);

    // An image of `width` x `height` pixels over `mapping`; pixel (x, y) samples the plane
    // point (PlaneX(x), PlaneY(y)). Without a mapper each pixel shows its own point.
    PhaseImage(PhaseKey key, const PlaneMapping& mapping, std::unique_ptr<SampleMapper> mapper);
    ~PhaseImage();
    PhaseImage(const PhaseImage&) = delete;
    PhaseImage& operator=(const PhaseImage&) = delete;

    // Maps the next batch (never more than the rest of the current level); true when
    // every pixel is sampled. Anything the mapper's pace throws leaves this Step undone
    // and the image as it was.
    bool Step();
    // Steps until the level of this block size (8, 4, 2, 1) is complete.
    void CompleteLevel(int block);
    void Complete() { CompleteLevel(1); }

    const PhaseKey& Key() const { return key_; }
    int Width() const { return key_.Width; }
    int Height() const { return key_.Height; }
    // Row-major 0xRRGGBB; white where no sample has been taken yet.
    const std::vector<Rgb>& Pixels() const { return pixels_; }
    // Pixels sampled so far, of Width() * Height().
    std::size_t Sampled() const { return sampled_; }
    bool Done() const { return sampled_ == pixels_.size(); }
    // Block size of the finest complete level: 8, 4, 2 or 1; 0 before the first.
    int FinestComplete() const;
    // Samples greyed by a floating-point failure.
    std::size_t Failures() const { return failures_; }

    // Samples per Step. With a mapper the size adapts to the time steps take, aiming at
    // StepSeconds, unless it is set here; without one (the W background) a Step colours a
    // whole level. Whatever the size, the pixels come out the same.
    std::size_t BatchSize() const { return batch_; }
    void SetBatchSize(std::size_t samples) {
        batch_ = samples > 0 ? samples : 1;
        adaptive_ = false;
    }
    static constexpr double StepSeconds = 0.015;
    static constexpr std::size_t FirstBatch = 2048;
    static constexpr std::size_t MinBatch = 64;
    static constexpr std::size_t MaxBatch = 1 << 14;  // threads start per batch: 20 batches cost little

private:
    void NextLevel();
    ExtComplex PointOf(std::uint32_t pixel) const;
    void Fill(std::uint32_t pixel, Rgb colour);
    void Adapt(std::size_t count, std::chrono::steady_clock::duration took);

    PhaseKey key_;
    std::unique_ptr<SampleMapper> mapper_;
    std::vector<long double> planeX_;  // per column; NaN where the mapping failed
    std::vector<long double> planeY_;  // per row
    std::vector<Rgb> pixels_;
    int block_ = 0;                    // the level under way (0 before the first)
    std::vector<std::uint32_t> level_; // its pixels to sample, as y * width + x
    std::size_t next_ = 0;             // of level_
    std::size_t sampled_ = 0;
    std::size_t failures_ = 0;
    std::size_t batch_ = 1;
    bool adaptive_ = true;
    std::vector<ExtComplex> z_;        // a batch, kept to spare allocations
    std::vector<SampleValue> values_;
    std::vector<bool> failed_;
};

// Paints the pixels computed so far onto the canvas at (0, 0), to be drawn before the
// figures; nothing while no pixel is sampled.
void DrawPhaseBackground(Canvas& canvas, const PhaseImage& image);
