// The drawings of both views for the model: the kept pictures, the compiled formula with
// Q and P, the W view mapped slice by slice, the reading of the formula, the lines of the
// message band, the readout and the rule for failure boxes. It draws the document handed
// in; the Farbbild's images and the compiled formula are the model's parts, handed in too.
#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "feedback.h"
#include "figure.h"
#include "formulacache.h"
#include "phasebackgrounds.h"
#include "picture.h"
#include "pictures.h"
#include "samplemapper.h"
#include "viewsettings.h"

class CompiledFormula;

// What a failure of a drawing depends on: the same formula, figure, dx, zoom and values
// of Q and P fail the same way at every tick. While Q or P moves on its path, the values
// of the moving one count as one (it repeats its failures as the simulation does).
struct FailureKey {
    std::string Formula;
    FigureKey Shape;
    int Dx = 0;
    double Zoom = 0;
    FormulaParameters Parameters;
    bool QMoving = false;
    bool PMoving = false;
    std::optional<ZScaleKey> Scale;  // a figure of one's own samples by the Z view's mapping
    friend bool operator==(const FailureKey& a, const FailureKey& b) {
        return a.Formula == b.Formula && a.Shape == b.Shape && a.Dx == b.Dx && a.Zoom == b.Zoom &&
               SameParameters(a.Parameters, b.Parameters) && a.QMoving == b.QMoving && a.PMoving == b.PMoving &&
               a.Scale == b.Scale;
    }
};

// When a failure is shown in a box: one box at a time, and a failure that the running
// simulation repeats does not come back once the user closed its box.
class FailureBoxRule {
public:
    // True when a box is to be shown now; it then counts as open until Closed.
    bool Admit(const std::optional<FailureKey>& key, bool repeating);
    void Closed();
    bool Open() const { return open_; }

private:
    bool open_ = false;
    std::optional<FailureKey> openKey_;
    std::optional<FailureKey> closed_;
};

enum class BandTone { Note, Failure };

// The values at the point, placed in the corner of the W view away from its image: on
// the left when the image lies in the view's right half, at the bottom when it lies in
// its top half; top right when the image is outside the view.
struct ReadoutFrame {
    std::vector<std::string> Lines;
    double X = -1;  // the point's image, pixels of the W view
    double Y = -1;
    bool InView = false;
    bool Left = false;  // the corner the lines are shown in
    bool Top = true;
};

// What one drawing gives the front end to show.
struct Frame {
    std::shared_ptr<const Picture> Z;  // a new picture of the Z view, or none
    std::shared_ptr<const Picture> W;  // a new picture of the W view; none when it failed
    bool WTried = false;  // the W view was drawn or failed: band, tint and readout are current
    std::vector<std::string> Band;  // empty: the band is hidden
    BandTone Tone = BandTone::Note;
    bool FormulaFault = false;              // the formula field shows a fault of its text
    std::optional<ReadoutFrame> Readout;    // none: the readout is hidden
    std::optional<std::string> Box;         // a failure to show in a box
};

// A drawing of the W view under way: its samples are mapped slice by slice (Step), so
// that a front end can let its events in between slices, and drawn at the end (FinishW).
class WDrawing {
public:
    ~WDrawing();
    // Maps the next slice of samples; true when every sample is mapped (or a failure
    // ended the mapping).
    bool Step();
    std::size_t Samples() const { return z_.size(); }

    // For a front end that maps the samples elsewhere (the page's workers, each with its
    // own evaluator): the samples in order, the values to fill, and the formula text and
    // values of Q and P that give the very mapper of this drawing (MakeFormulaMapper).
    std::span<const ExtComplex> SamplesZ() const { return z_; }
    std::span<SampleValue> Values() { return values_; }
    const std::string& Formula() const { return settings_.Formula; }
    const FormulaParameters& Parameters() const { return settings_.Parameters; }
    // Samples [0, done) hold their values. FinishW maps the rest itself, so a failure at
    // sample `done` is raised there again, with its kind and message.
    void SetMapped(std::size_t done) {
        done_ = std::min(done, z_.size());
        failure_ = nullptr;
    }

private:
    friend class Model;  // lays a curve under way over the drawing
    friend class Renderer;
    WDrawing() = default;

    ViewSettings settings_;
    std::shared_ptr<const CompiledFormula> compiled_;
    std::unique_ptr<SampleMapper> mapper_;
    std::vector<ExtComplex> z_;
    std::vector<SampleValue> values_;
    std::size_t done_ = 0;      // samples mapped
    std::size_t slice_ = 1;     // samples per Step
    std::exception_ptr failure_;  // of sample done_
};

// What moves while a drawing is made: a failure that the running simulation or path
// repeats is boxed once; the values of a moving letter count as one.
struct DrawingMotion {
    bool QMoving = false;
    bool PMoving = false;
    bool Repeating = false;  // the simulation runs, or Q or P moves
};

class Renderer {
public:
    explicit Renderer(const PictureMaker& make) : zPictures_(make), wPictures_(make) {}

    // The settings a drawing reads: Q and P zero when the formula does not read them, so
    // that their values change no key of a picture.
    static ViewSettings DrawingSettings(const ViewSettings& s, FormulaCache& formulas);
    // The Z view of the document, on its Farbbild when that is on.
    Frame DrawZ(const ViewSettings& s, PhaseBackgrounds& phase, FormulaCache& formulas);
    // A W drawing of the document: its samples to map, then FinishW.
    std::unique_ptr<WDrawing> BeginW(const ViewSettings& s, FormulaCache& formulas);
    // The W picture of a drawing whose samples are mapped (the rest is mapped here), with
    // the band, the readout (when `readout` is on) and a box for a failure.
    Frame FinishW(WDrawing& drawing, bool phaseOn, bool readout, const DrawingMotion& motion,
                  PhaseBackgrounds& phase, FormulaCache& formulas);
    // z, F(z) and F′(z) of the formula last drawn (else the document's) at the document's point.
    std::string ValuesText(const ViewSettings& s, FormulaCache& formulas) const;

    // The readout's numbers at full precision instead of six significant digits.
    void SetFullPrecision(bool on) { fullPrecision_ = on; }
    bool FullPrecision() const { return fullPrecision_; }
    FailureBoxRule& Boxes() { return boxes_; }
    std::size_t WSamplesMapped() const { return wPictures_.SamplesMapped(); }
    std::span<const SampleValue> FigureValues() const { return wPictures_.FigureValues(); }
    // The pictures the last drawings gave (W: none after a failure), and whether the W
    // view shows an older picture than its settings.
    const std::shared_ptr<const Picture>& ShownZ() const { return shownZ_; }
    const std::shared_ptr<const Picture>& ShownW() const { return shownW_; }
    bool Stale() const { return !staleLine_.empty(); }

private:
    void ReadFormula(const ViewSettings& settings, const CompiledFormula& compiled);
    void FillMessages(Frame& frame) const;
    std::optional<ReadoutFrame> MakeReadout(const ViewSettings& settings, const CompiledFormula& compiled) const;

    ZPictures zPictures_;
    WPictures wPictures_;
    bool fullPrecision_ = false;
    std::string drawnFormula_;  // the formula of the last W drawing
    FormulaParameters drawnParameters_;  // and the values of Q and P it read
    bool drawn_ = false;

    std::string staleLine_;    // why the W view shows an older picture; empty when it is current
    std::string samplesLine_;  // guard and range faults among the samples
    FormulaMessage reading_;   // of readingText_
    std::string readingText_;
    FormulaParameters readingParameters_;
    bool readingCut_ = false;  // a failure at the point ended that reading early
    bool readingDone_ = false;
    FailureBoxRule boxes_;

    std::shared_ptr<const Picture> shownZ_;
    std::shared_ptr<const Picture> shownW_;
};
