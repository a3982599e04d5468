// The W view: every piece of the figure and of the rays is walked in small steps in
// the Z plane, each sample mapped through the formula and joined to the previous one.
//
// A drawing first lists the samples of its pieces, then has them mapped (in one batch, so
// that a mapper may spread them over threads), then joins them in order. The failure of
// sample k is raised after the samples before it are drawn, as if each had been mapped
// and drawn in turn.
#include "wview.h"

#include <algorithm>
#include <string_view>

#include "axes.h"
#include "fktkomplex.h"
#include "fpmath.h"
#include "linestyle.h"
#include "pixels.h"

namespace {

constexpr long double DegreeInRadians = Pi / 180;
constexpr int RayDegrees = 15;
constexpr int RayCount = 12;            // each way from 0 degrees
constexpr double RayLength = 0.6;

// 25 rays of length 0.6 every 15 degrees from p0 + i q0.
void SampleRays(PieceSampler& sampler, Real p0, Real q0) {
    for (int k = -RayCount; k <= RayCount; ++k) {
        const Real alpha = Real(RayDegrees * k) * DegreeInRadians;
        const Real c = Cos(alpha);
        const Real s = Sin(alpha);
        sampler.StraightRun(0.0, RayLength, [c, s, p0, q0](Real t) {
            return ExtComplex{(c * t + p0).Raw(), (q0 - s * t).Raw()};
        });
    }
}

bool InRange(const PlaneMapping& m, double x, double y) { return InViewRange(m, x, y); }

// Joins the values of the runs [0, count) in order: a value out of range breaks its piece.
// With a style, the line options draw them.
void DrawRuns(Canvas& canvas, const PlaneMapping& m, const SampleRuns& runs,
              std::span<const SampleValue> values, std::size_t count, DrawFailure* failure,
              const RunStyle* style = nullptr) {
    if (style) {
        DrawStyledRuns(canvas, m, runs, values, count, failure, *style);
        return;
    }
    std::size_t i = 0;
    try {
        for (std::size_t end : runs.Ends) {
            bool penDown = false;
            for (; i < end && i < count; ++i) {
                const ExtComplex& w = values[i].W;
                const double x = m.PixelX(w.Re);
                const double y = m.PixelY(w.Im);
                if (!InRange(m, x, y)) {
                    penDown = false;
                    continue;
                }
                if (!penDown) {
                    canvas.MoveTo(RoundPixel(x), RoundPixel(y));
                    penDown = true;
                } else {
                    canvas.LineTo(RoundPixel(x), RoundPixel(y));
                }
            }
            if (i >= count) return;
        }
    } catch (...) {
        if (failure) *failure = {true, runs.Z[i]};
        throw;
    }
}

// The image of the point as a disc 9 logical pixels across, when in range.
void DrawPointImage(Canvas& canvas, const PlaneMapping& m, double ratio, const ExtComplex& p, SampleMapper& mapper,
                    DrawFailure* failure) {
    canvas.SetBrushColor(ClYellow);
    canvas.SetPenColor(ClBlack);
    try {
        const ExtComplex w = mapper.Evaluate(p).W;
        const double x = m.PixelX(w.Re);
        const double y = m.PixelY(w.Im);
        if (!InRange(m, x, y)) return;
        // The disc's box about (0, 0), moved to the image's real position before rounding.
        const PointDisc d = PointDisc::At(0, 0, ratio);
        canvas.Ellipse(RoundPixel((Real(x) + d.Left).Raw()), RoundPixel((Real(y) + d.Top).Raw()),
                       RoundPixel((Real(x) + d.Right).Raw()), RoundPixel((Real(y) + d.Bottom).Raw()));
    } catch (...) {
        if (failure) *failure = {true, p};
        throw;
    }
}

// The re-reading evaluator, with the code it leaves; Q and P as given.
class ReferenceMapper : public SampleMapper {
public:
    ReferenceMapper(std::string_view formula, const FormulaParameters& parameters)
        : formula_(formula), parameters_(parameters) {}
    SampleValue Evaluate(const ExtComplex& z) override {
        const ExtComplex w = EvaluateFormula(formula_, z, parameters_);
        return {w, FormulaError};
    }

private:
    std::string_view formula_;
    FormulaParameters parameters_;
};

}  // namespace

// The limit stays as far beyond the view's far edge as it lies beyond a view of 622
// pixels, so that a large view (maximised, or drawn at device pixels) is drawn to its edges.
ExtComplex PointValue(std::int32_t pointX, std::int32_t pointY, const ViewGeometry& g) {
    const Real p0 = Real(pointX) / g.TenthPixels / 10;
    const Real q0 = Real(-static_cast<long long>(pointY)) / g.TenthPixels / 10;
    return {p0.Raw(), q0.Raw()};
}

ExtComplex PointValue(std::int32_t pointX, std::int32_t pointY, const PlaneMapping& m) {
    if (m.IsHome()) return PointValue(pointX, pointY, m.Geometry);
    return {m.PlaneX(static_cast<double>(m.Geometry.CenterX) + pointX),
            m.PlaneY(static_cast<double>(m.Geometry.CenterY) + pointY)};
}

SampleRuns RaySamples(std::int32_t pointX, std::int32_t pointY, const ViewGeometry& g, int dx) {
    return RaySamples(PointValue(pointX, pointY, g), dx);
}

SampleRuns RaySamples(const ExtComplex& p, int dx) {
    PieceSampler s(dx);
    SampleRays(s, Real(p.Re), Real(p.Im));
    return s.Take();
}

ExtComplex PointOf(const ViewSettings& settings) {
    if (settings.ExactPoint) return *settings.ExactPoint;
    return PointValue(settings.PointX, settings.PointY, settings.ZMapping());
}

// x = re * 10 * u and y = -im * 10 * u, rounded, as PointValue's inverse.
PointPixel NearestPointPixel(const ExtComplex& z, const ViewGeometry& g) {
    const auto pixel = [&g](long double part) {
        const Real scaled = Real(part) * PlaneMapping::TenthsPerUnit * g.TenthPixels;
        const Real bound = Real(MaxPointPixel);
        return static_cast<std::int32_t>(Round(scaled < -bound ? -bound : (scaled > bound ? bound : scaled)));
    };
    return {pixel(z.Re), pixel(-z.Im)};
}

// Offsets re * 10 u / zoom + offset x and offset y - im * 10 u / zoom, rounded.
PointPixel NearestPointPixel(const ExtComplex& z, const PlaneMapping& m) {
    if (m.IsHome()) return NearestPointPixel(z, m.Geometry);
    const auto pixel = [&m](long double part, double offset) {
        const Real scaled = Real(part) * m.UnitPixels() + offset;
        const Real bound = Real(MaxPointPixel);
        return static_cast<std::int32_t>(Round(scaled < -bound ? -bound : (scaled > bound ? bound : scaled)));
    };
    return {pixel(z.Re, m.OffsetX), pixel(-z.Im, m.OffsetY)};
}

void MapAndDrawRuns(Canvas& canvas, const PlaneMapping& mapping, const SampleRuns& runs,
                    SampleMapper& mapper, std::vector<SampleValue>& values, DrawFailure* failure,
                    const RunStyle* style) {
    values.resize(runs.Z.size());
    const MapOutcome outcome = mapper.Map(runs.Z, values);
    DrawRuns(canvas, mapping, runs, values, outcome.Done, failure, style);
    if (outcome.Failure) {
        if (failure) *failure = {true, runs.Z[outcome.Done]};
        std::rethrow_exception(outcome.Failure);
    }
}

void DrawWFigure(Canvas& canvas, const PlaneMapping& mapping, const SampleRuns& runs,
                 std::span<const SampleValue> values, DrawFailure* failure, const RunStyle* style) {
    canvas.SetFont("Verdana", 10);
    canvas.SetPenColor(ClBlue);
    DrawRuns(canvas, mapping, runs, values, values.size(), failure, style);
}

std::vector<ExtComplex> OverlaySamples(const ViewSettings& settings, const SampleRuns& rays) {
    std::vector<ExtComplex> z;
    if (settings.ShowRays) z = rays.Z;
    if (settings.ShowPoint) z.push_back(PointOf(settings));
    return z;
}

void DrawWOverlay(Canvas& canvas, const ViewSettings& settings, SampleMapper& mapper, DrawFailure* failure,
                  const SampleRuns* rays, SampleMapper* refine) {
    const PlaneMapping mapping = settings.WMapping();
    ApplySmooth(canvas, settings.Lines);
    if (settings.ShowRays) {
        canvas.SetPenColor(ClLime);
        std::vector<SampleValue> values;
        const SampleRuns made = rays ? SampleRuns{} : RaySamples(PointOf(settings), settings.Dx);
        const SampleRuns& runs = rays ? *rays : made;
        RunStyle style;
        const bool styled = RunStyleOf(settings, runs, false, refine ? *refine : mapper, style);
        MapAndDrawRuns(canvas, mapping, runs, mapper, values, failure, styled ? &style : nullptr);
    }
    DrawReadableAxes(canvas, settings, mapping);  // konkoord's axes at scale 1, not panned
    if (settings.ShowPoint)
        DrawPointImage(canvas, mapping, settings.PixelRatio, PointOf(settings), mapper, failure);
}

void PB13Paintwmf(Canvas& canvas, const ViewSettings& settings, SampleMapper& mapper, DrawFailure* failure) {
    ApplySmooth(canvas, settings.Lines);
    canvas.SetFont("Verdana", 10);
    canvas.SetPenColor(ClBlue);
    std::vector<SampleValue> values;
    const SampleRuns runs = FigureSamples(settings.Shape, settings.Dx, settings.ZMapping());
    RunStyle style;
    const bool styled = RunStyleOf(settings, runs, true, mapper, style);
    MapAndDrawRuns(canvas, settings.WMapping(), runs, mapper, values, failure, styled ? &style : nullptr);
    DrawWOverlay(canvas, settings, mapper, failure);
}

void PB13Paintwmf(Canvas& canvas, const ViewSettings& settings) {
    ReferenceMapper mapper(settings.Formula, settings.Parameters);
    PB13Paintwmf(canvas, settings, mapper);
}

void PB13Paintwmf(Canvas& canvas, const ViewSettings& settings, const SampleEvaluator& evaluate) {
    CallableMapper mapper(evaluate);
    PB13Paintwmf(canvas, settings, mapper);
}
