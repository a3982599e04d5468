#include "renderer.h"

#include <thread>

#include "compiledformula.h"
#include "formulamapper.h"
#include "numberformat.h"
#include "pointreadout.h"
#include "texts.h"
#include "wview.h"

namespace {

// A slice maps about this much work (characters of the formula read) per thread, a few
// milliseconds for any formula: short enough to let events in often, long enough that
// starting the threads of a slice costs little.
constexpr std::size_t WorkPerSlice = 1 << 19;

// Serves the values a drawing's samples were mapped to beforehand, in the order the
// drawing asks for them, with the failure where the mapping stopped. A sample asked for
// out of that order is mapped by the fallback, so the drawing is never wrong, only slower.
class PremappedMapper : public SampleMapper {
public:
    PremappedMapper(std::span<const ExtComplex> z, std::span<const SampleValue> values, std::size_t done,
                    std::exception_ptr failure, SampleMapper& fallback)
        : z_(z), values_(values), done_(done), failure_(std::move(failure)), fallback_(fallback) {}

    // A value asked for beside the order (a midpoint of the jump rule) is mapped by the
    // fallback and leaves the order as it is.
    SampleValue Evaluate(const ExtComplex& z) override {
        if (next_ < z_.size() && !Same(z_[next_], z)) return fallback_.Evaluate(z);
        SampleValue v;
        const MapOutcome outcome = Map({&z, 1}, {&v, 1});
        if (outcome.Failure) std::rethrow_exception(outcome.Failure);
        return v;
    }

    MapOutcome Map(std::span<const ExtComplex> z, std::span<SampleValue> out) override {
        for (std::size_t i = 0; i < z.size(); ++i) {
            if (next_ < z_.size() && Same(z_[next_], z[i])) {
                if (next_ == done_ && failure_) {
                    ++next_;
                    return {i, failure_};
                }
                if (next_ < done_) {
                    out[i] = values_[next_++];
                    continue;
                }
            }
            next_ = z_.size();  // out of order: the rest is mapped afresh
            const MapOutcome rest = fallback_.Map(z.subspan(i), out.subspan(i));
            return {i + rest.Done, rest.Failure};
        }
        return {z.size(), nullptr};
    }

private:
    static bool Same(const ExtComplex& a, const ExtComplex& b) {
        const auto same = [](long double x, long double y) { return x == y || (x != x && y != y); };
        return same(a.Re, b.Re) && same(a.Im, b.Im);
    }

    std::span<const ExtComplex> z_;
    std::span<const SampleValue> values_;
    std::size_t done_;
    std::exception_ptr failure_;
    SampleMapper& fallback_;
    std::size_t next_ = 0;
};

}  // namespace

// ---------------------------------------------------------------------------------

bool FailureBoxRule::Admit(const std::optional<FailureKey>& key, bool repeating) {
    if (open_) return false;
    if (repeating && key && closed_ == key) return false;
    open_ = true;
    openKey_ = key;
    return true;
}

void FailureBoxRule::Closed() {
    open_ = false;
    closed_ = openKey_;
}

// ---------------------------------------------------------------------------------

WDrawing::~WDrawing() = default;

bool WDrawing::Step() {
    if (done_ == z_.size() || failure_) return true;
    const std::size_t end = std::min(z_.size(), done_ + slice_);
    const MapOutcome outcome = mapper_->Map(std::span<const ExtComplex>(z_).subspan(done_, end - done_),
                                            std::span<SampleValue>(values_).subspan(done_, end - done_));
    done_ += outcome.Done;
    failure_ = outcome.Failure;
    return done_ == z_.size() || failure_;
}

// ---------------------------------------------------------------------------------

ViewSettings Renderer::DrawingSettings(const ViewSettings& s, FormulaCache& formulas) {
    ViewSettings settings = s;
    if (!formulas.Compiled(s.Formula)->ReadsParameters()) settings.Parameters = FormulaParameters{};
    return settings;
}

Frame Renderer::DrawZ(const ViewSettings& s, PhaseBackgrounds& phase, FormulaCache& formulas) {
    Frame frame;
    try {
        const std::optional<Background> background = phase.For(PhaseView::Z, s, s.Phase, formulas);
        frame.Z = zPictures_.Draw(s, background ? &*background : nullptr);
    } catch (const std::exception& e) {
        if (boxes_.Admit(std::nullopt, false)) frame.Box = e.what();
    }
    shownZ_ = frame.Z;
    return frame;
}

std::unique_ptr<WDrawing> Renderer::BeginW(const ViewSettings& s, FormulaCache& formulas) {
    std::unique_ptr<WDrawing> drawing(new WDrawing);
    drawing->settings_ = DrawingSettings(s, formulas);
    drawing->compiled_ = formulas.WithParameters(s.Formula, drawing->settings_.Parameters);
    drawing->mapper_ = MakeFormulaMapper(drawing->compiled_, s.Formula.size(), nullptr);
    drawing->z_ = wPictures_.SamplesToMap(drawing->settings_);
    drawing->values_.resize(drawing->z_.size());
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    drawing->slice_ = std::max<std::size_t>(1, WorkPerSlice / (s.Formula.size() + 1)) * threads;
    return drawing;
}

// A failure keeps the last good picture, says so in the view, and is boxed unless the
// user closed the box of this very failure while the simulation repeats it.
Frame Renderer::FinishW(WDrawing& drawing, bool phaseOn, bool readout, const DrawingMotion& motion,
                        PhaseBackgrounds& phase, FormulaCache& formulas) {
    const ViewSettings& settings = drawing.settings_;
    Frame frame;
    frame.WTried = true;
    DrawFailure failure;
    try {
        PremappedMapper premapped(drawing.z_, drawing.values_, drawing.done_, drawing.failure_, *drawing.mapper_);
        const std::optional<Background> background = phase.For(PhaseView::W, settings, phaseOn, formulas);
        frame.W = wPictures_.Draw(settings, premapped, &failure, background ? &*background : nullptr);
        staleLine_.clear();
        samplesLine_ = DescribeSamples(wPictures_.Tally()).Text;
    } catch (const std::exception& e) {
        staleLine_ = failure.Failed ? DescribeFailure(failure.At, e) : DescribeFailure(e);
        samplesLine_.clear();
        FailureKey key{settings.Formula, settings.Shape.Key(), settings.Dx, settings.Zoom, settings.Parameters,
                       motion.QMoving, motion.PMoving, ZScaleKeyOf(settings.Shape, settings.ZMapping())};
        if (key.QMoving) key.Parameters.Q = {};
        if (key.PMoving) key.Parameters.P = {};
        if (boxes_.Admit(key, motion.Repeating)) frame.Box = e.what();
    }
    if (!readingDone_ || readingText_ != settings.Formula || readingCut_ ||
        !SameParameters(readingParameters_, settings.Parameters))
        ReadFormula(settings, *drawing.compiled_);
    FillMessages(frame);
    if (readout) frame.Readout = MakeReadout(settings, *drawing.compiled_);
    shownW_ = frame.W;
    drawnFormula_ = settings.Formula;
    drawnParameters_ = settings.Parameters;
    drawn_ = true;
    return frame;
}

// What the reading of the formula met: faults of the text and its rest. They depend on
// the text and the values of Q and P it reads, so this runs when those change, not at
// every drawing; only a reading cut short by a failure at the point is tried again at the
// next drawing.
void Renderer::ReadFormula(const ViewSettings& settings, const CompiledFormula& compiled) {
    FormulaReport report;
    readingText_ = settings.Formula;
    readingParameters_ = settings.Parameters;
    readingDone_ = true;
    readingCut_ = false;
    try {
        compiled.Evaluate(PointOf(settings), report);
    } catch (const EMathError&) {
        // The failure is told by the stale line; the report holds the faults before it.
        readingCut_ = true;
    }
    reading_ = DescribeReading(settings.Formula, report);
}

// Faults of the text first; guard and range faults as counted over the samples, which
// include the point; then why the picture is stale.
void Renderer::FillMessages(Frame& frame) const {
    frame.FormulaFault = reading_.Kind == MessageKind::Syntax || reading_.Kind == MessageKind::UnreadRest;
    if (frame.FormulaFault) frame.Band.push_back(reading_.Text);
    if (!samplesLine_.empty()) frame.Band.push_back(samplesLine_);
    if (!staleLine_.empty()) frame.Band.push_back(staleLine_);
    frame.Tone = staleLine_.empty() ? BandTone::Note : BandTone::Failure;
}

namespace {

// With Q or P not zero (and read by the formula), their values follow the line of z.
void InsertParameterLines(std::vector<std::string>& lines, const FormulaParameters& parameters, int digits) {
    const auto zero = [](const ExtComplex& v) { return v.Re == 0 && v.Im == 0; };
    if (lines.empty() || (zero(parameters.Q) && zero(parameters.P))) return;
    lines.insert(lines.begin() + 1,
                 {"Q = " + FormatComplex(parameters.Q, digits), "P = " + FormatComplex(parameters.P, digits)});
}

}  // namespace

// z, F(z) and the derivative, and where the point's image lies in the W view.
// With Q or P not zero (and read by the formula), their values follow the line of z.
std::optional<ReadoutFrame> Renderer::MakeReadout(const ViewSettings& settings, const CompiledFormula& compiled) const {
    const PlaneMapping mapping = settings.WMapping();
    const PointReadout values =
        ReadPoint([&compiled](const ExtComplex& z) { return EvaluateSample(compiled, z); }, PointOf(settings));
    ReadoutFrame readout;
    const int digits = fullPrecision_ ? FullDigits : ReadoutDigits;
    readout.Lines = ReadoutLines(values, digits);
    InsertParameterLines(readout.Lines, settings.Parameters, digits);
    if (values.Status != ReadoutStatus::NoValue) {
        try {
            readout.X = mapping.PixelX(values.F.Re);
            readout.Y = mapping.PixelY(values.F.Im);
        } catch (const EMathError&) {
            readout.X = readout.Y = -1;
        }
    }
    readout.InView = readout.X >= 0 && readout.X < settings.Width && readout.Y >= 0 && readout.Y < settings.Height;
    readout.Left = readout.InView && readout.X >= settings.Width / 2.0;
    readout.Top = !(readout.InView && readout.Y < settings.Height / 2.0);
    if (!readout.InView && values.Status != ReadoutStatus::NoValue)
        readout.Lines.push_back(Tr("Readout", "Bildpunkt außerhalb der Ansicht"));
    return readout;
}

std::string Renderer::ValuesText(const ViewSettings& s, FormulaCache& formulas) const {
    const ViewSettings settings = DrawingSettings(s, formulas);
    const auto compiled = drawn_ ? formulas.WithParameters(drawnFormula_, drawnParameters_)
                                 : formulas.WithParameters(settings.Formula, settings.Parameters);
    const PointReadout values =
        ReadPoint([&compiled](const ExtComplex& z) { return EvaluateSample(*compiled, z); }, PointOf(s));
    std::vector<std::string> lines = ReadoutValueLines(values, FullDigits);
    InsertParameterLines(lines, drawn_ ? drawnParameters_ : settings.Parameters, FullDigits);
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}
