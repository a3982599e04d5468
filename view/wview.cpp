// The W view: every piece of the figure and of the rays is walked in small steps in
// the Z plane, each sample mapped through the formula and joined to the previous one.
//
// A drawing first lists the samples of its pieces, then has them mapped (in one batch, so
// that a mapper may spread them over threads), then joins them in order. The failure of
// sample k is raised after the samples before it are drawn, as if each had been mapped
// and drawn in turn.
#include <algorithm>
#include <string_view>

#include "axes.h"
#include "fktkomplex.h"
#include "fpmath.h"
#include "views.h"

namespace {

constexpr long double DegreeInRadians = Pi / 180;
constexpr long double LineStepPerFactor = 0.08L;  // plane units along straight pieces per unit of StepFactor
constexpr long double ArcStepPerFactor = 0.05L;   // radians along circles per unit of StepFactor
constexpr long double PixelLimit = 1000;          // samples at a pixel coordinate this large break the line
constexpr int PixelLimitExtent = 622;             // ... in a view up to this size; a larger one moves it out as far
constexpr int CircleCount = 10;
constexpr int SpokeDegrees = 10;
constexpr int RayDegrees = 15;
constexpr int RayCount = 12;            // each way from 0 degrees
constexpr double RayLength = 0.6;
constexpr int PointHalf = 4;            // the point's disc spans 9 pixels

// Lists the samples of one drawing's pieces.
struct Sampler {
    SampleRuns runs;
    double StepFactor = 0.5;

    explicit Sampler(int dx) : StepFactor((Real(dx) / 10).ToDouble()) {}

    Real LineStep() const { return Real(LineStepPerFactor) * StepFactor; }
    Real ArcStep() const { return Real(ArcStepPerFactor) * StepFactor; }

    void EndRun() { runs.Ends.push_back(runs.Z.size()); }

    // Samples start, start + LineStep, ... up to the last not beyond end, then end itself
    // (twice when a step lands on it); a start beyond the end gives the end alone.
    template <class ZOf>
    void StraightRun(double start, double end, ZOf zOf) {
        double t = start;
        bool done = false;
        do {
            if (Real(t) > Real(end)) {
                t = end;
                done = true;
            }
            runs.Z.push_back(zOf(Real(t)));
            t = (Real(t) + LineStep()).ToDouble();
        } while (!done);
        EndRun();
    }

    // Samples start, start + ArcStep, ... while t <= end + ArcStep: a full turn closes
    // with an overlap of less than one step.
    template <class ZOf>
    void ClosedRun(double start, Real end, ZOf zOf) {
        double t = start;
        do {
            runs.Z.push_back(zOf(Real(t)));
            t = (Real(t) + ArcStep()).ToDouble();
        } while (Real(t) <= end + ArcStep());
        EndRun();
    }

    // Re z = X, Im z from A to B.
    void SampleVertical(double X, double A, double B) {
        StraightRun(A, B, [X](Real t) { return ExtComplex{X, t.Raw()}; });
    }

    // Im z = Y, Re z from A to B.
    void SampleHorizontal(double Y, double A, double B) {
        StraightRun(A, B, [Y](Real t) { return ExtComplex{t.Raw(), Y}; });
    }

    // z = (CX + R cos t) + i (CY - R sin t), t from 0 to 2 pi: clockwise from the rightmost point.
    void SampleCircle(double CX, double CY, double R) {
        ClosedRun(0.0, Real(2) * Pi, [CX, CY, R](Real t) {
            return ExtComplex{(Real(CX) + Real(R) * Cos(t)).Raw(), (Real(CY) - Real(R) * Sin(t)).Raw()};
        });
    }

    // Circles of radius 0.1 .. 1.0 from -phi to phi counterclockwise, and spokes every 10 degrees.
    void Circles(bool half) {
        const Real phi = half ? Real(Pi) / 2 : Real(Pi);
        const double start = (-phi).ToDouble();
        for (int j = 1; j <= CircleCount; ++j) {
            const Real r = Real(j) / 10;
            ClosedRun(start, phi, [r](Real t) { return ExtComplex{(r * Cos(t)).Raw(), (r * Sin(t)).Raw()}; });
        }
        const int n = half ? 9 : 18;
        for (int k = -n; k <= n; ++k) {
            const Real alpha = Real(SpokeDegrees * k) * DegreeInRadians;
            const Real c = Cos(alpha);
            const Real s = Sin(alpha);
            StraightRun(0.0, 1.0, [c, s](Real t) { return ExtComplex{(t * c).Raw(), (t * s).Raw()}; });
        }
    }

    // 21 vertical, then 21 horizontal lines from -1 to 1, spacing 0.1.
    void Square() {
        for (int j = 0; j <= 20; ++j) SampleVertical((Real(j) / 10 - 1).ToDouble(), -1, 1);
        for (int j = 0; j <= 20; ++j) SampleHorizontal((Real(j) / 10 - 1).ToDouble(), -1, 1);
    }

    void House() {
        SampleVertical(-0.5, -0.5, 0.5);    // left wall
        SampleVertical(0.5, -0.5, 0.5);     // right wall
        SampleHorizontal(-0.5, -0.5, 0.5);  // bottom edge
        SampleHorizontal(0.5, -0.5, 0.5);   // top edge of the walls
        SampleHorizontal(0.4, -0.4, -0.1);  // window
        SampleHorizontal(0.1, -0.4, -0.1);
        SampleVertical(-0.4, 0.1, 0.4);
        SampleVertical(-0.1, 0.1, 0.4);
        // Roof, both sides from the apex i.
        StraightRun(-0.5, 0.0, [](Real t) { return ExtComplex{(Real(0.5) + t).Raw(), (Real(0.5) - t).Raw()}; });
        StraightRun(-0.5, 0.0, [](Real t) { return ExtComplex{(Real(-0.5) - t).Raw(), (Real(0.5) - t).Raw()}; });
        SampleHorizontal(-0.1, 0.1, 0.4);   // door
        SampleVertical(0.1, -0.5, -0.1);
        SampleVertical(0.4, -0.5, -0.1);
    }

    void Face() {
        SampleCircle(0, 0, 1);       // head
        SampleCircle(0, 0, 0.2);     // nose
        SampleCircle(-0.4, 0.4, 0.2);  // eyes
        SampleCircle(0.4, 0.4, 0.2);
        SampleHorizontal(-0.4, -0.4, 0.4);  // mouth
        SampleHorizontal(-0.6, -0.4, 0.4);
        SampleVertical(-0.4, -0.6, -0.4);
        SampleVertical(0.4, -0.6, -0.4);
    }

    // Stroke j at Im z = (9 - j) / 10 reaching j * 0.05 to each side.
    void Strokes() {
        for (int j = 1; j <= 17; ++j) {
            SampleHorizontal((Real(9 - j) * 0.1L).ToDouble(), (Real(j) * -0.05L).ToDouble(),
                             (Real(j) * 0.05L).ToDouble());
        }
    }

    // 25 rays of length 0.6 every 15 degrees from p0 + i q0.
    void Rays(Real p0, Real q0) {
        for (int k = -RayCount; k <= RayCount; ++k) {
            const Real alpha = Real(RayDegrees * k) * DegreeInRadians;
            const Real c = Cos(alpha);
            const Real s = Sin(alpha);
            StraightRun(0.0, RayLength, [c, s, p0, q0](Real t) {
                return ExtComplex{(c * t + p0).Raw(), (q0 - s * t).Raw()};
            });
        }
    }
};

// The limit stays as far beyond the view's far edge as it lies beyond a view of 622
// pixels, so that a large view (maximised, or drawn at device pixels) is drawn to its edges.
bool InRange(const PlaneMapping& m, double x, double y) {
    const int extent = 2 * std::max(m.Geometry.CenterX, m.Geometry.CenterY);
    const long double limit = PixelLimit + std::max(0, extent - PixelLimitExtent);
    return Abs(Real(x)) < limit && Abs(Real(y)) < limit;
}

// Joins the values of the runs [0, count) in order: a value out of range breaks its piece.
void DrawRuns(Canvas& canvas, const PlaneMapping& m, const SampleRuns& runs,
              std::span<const SampleValue> values, std::size_t count, DrawFailure* failure) {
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

// The image of the point as a disc 9 pixels across, when in range.
void DrawPointImage(Canvas& canvas, const PlaneMapping& m, const ExtComplex& p, SampleMapper& mapper,
                    DrawFailure* failure) {
    canvas.SetBrushColor(ClYellow);
    canvas.SetPenColor(ClBlack);
    try {
        const ExtComplex w = mapper.Evaluate(p).W;
        const double x = m.PixelX(w.Re);
        const double y = m.PixelY(w.Im);
        if (!InRange(m, x, y)) return;
        canvas.Ellipse(RoundPixel((Real(x) - PointHalf).Raw()), RoundPixel((Real(y) - PointHalf).Raw()),
                       RoundPixel((Real(x) + PointHalf + 1).Raw()), RoundPixel((Real(y) + PointHalf + 1).Raw()));
    } catch (...) {
        if (failure) *failure = {true, p};
        throw;
    }
}

// The re-reading evaluator, with the code it leaves.
class ReferenceMapper : public SampleMapper {
public:
    explicit ReferenceMapper(std::string_view formula) : formula_(formula) {}
    SampleValue Evaluate(const ExtComplex& z) override {
        const ExtComplex w = EvaluateFormula(formula_, z);
        return {w, FormulaError};
    }

private:
    std::string_view formula_;
};

}  // namespace

MapOutcome SampleMapper::Map(std::span<const ExtComplex> z, std::span<SampleValue> out) {
    for (std::size_t i = 0; i < z.size(); ++i) {
        try {
            out[i] = Evaluate(z[i]);
        } catch (...) {
            return {i, std::current_exception()};
        }
    }
    return {z.size(), nullptr};
}

SampleRuns FigureSamples(Figure shape, int dx) {
    Sampler s(dx);
    switch (shape) {
        case Figure::Halbkreis: s.Circles(true); break;
        case Figure::Kreis: s.Circles(false); break;
        case Figure::Quadrat: s.Square(); break;
        case Figure::Figur: s.House(); break;
        case Figure::Figur2: s.Face(); break;
        case Figure::Figur3: s.Strokes(); break;
    }
    return std::move(s.runs);
}

ExtComplex PointValue(std::int32_t pointX, std::int32_t pointY, const ViewGeometry& g) {
    const Real p0 = Real(pointX) / g.TenthPixels / 10;
    const Real q0 = Real(-static_cast<long long>(pointY)) / g.TenthPixels / 10;
    return {p0.Raw(), q0.Raw()};
}

SampleRuns RaySamples(std::int32_t pointX, std::int32_t pointY, const ViewGeometry& g, int dx) {
    Sampler s(dx);
    const ExtComplex p = PointValue(pointX, pointY, g);
    s.Rays(Real(p.Re), Real(p.Im));
    return std::move(s.runs);
}

void MapAndDrawRuns(Canvas& canvas, const PlaneMapping& mapping, const SampleRuns& runs,
                    SampleMapper& mapper, std::vector<SampleValue>& values, DrawFailure* failure) {
    values.resize(runs.Z.size());
    const MapOutcome outcome = mapper.Map(runs.Z, values);
    DrawRuns(canvas, mapping, runs, values, outcome.Done, failure);
    if (outcome.Failure) {
        if (failure) *failure = {true, runs.Z[outcome.Done]};
        std::rethrow_exception(outcome.Failure);
    }
}

void DrawWFigure(Canvas& canvas, const PlaneMapping& mapping, const SampleRuns& runs,
                 std::span<const SampleValue> values, DrawFailure* failure) {
    canvas.SetFont("Verdana", 10);
    canvas.SetPenColor(ClBlue);
    DrawRuns(canvas, mapping, runs, values, values.size(), failure);
}

std::vector<ExtComplex> OverlaySamples(const ViewSettings& settings) {
    const PlaneMapping mapping = settings.WMapping();
    std::vector<ExtComplex> z;
    if (settings.ShowRays) z = RaySamples(settings.PointX, settings.PointY, mapping.Geometry, settings.Dx).Z;
    if (settings.ShowPoint) z.push_back(PointValue(settings.PointX, settings.PointY, mapping.Geometry));
    return z;
}

void DrawWOverlay(Canvas& canvas, const ViewSettings& settings, SampleMapper& mapper, DrawFailure* failure) {
    const PlaneMapping mapping = settings.WMapping();
    if (settings.ShowRays) {
        canvas.SetPenColor(ClLime);
        std::vector<SampleValue> values;
        MapAndDrawRuns(canvas, mapping, RaySamples(settings.PointX, settings.PointY, mapping.Geometry, settings.Dx),
                       mapper, values, failure);
    }
    DrawReadableAxes(canvas, settings, mapping);  // konkoord's axes at scale 1, not panned
    if (settings.ShowPoint)
        DrawPointImage(canvas, mapping, PointValue(settings.PointX, settings.PointY, mapping.Geometry), mapper,
                       failure);
}

void PB13Paintwmf(Canvas& canvas, const ViewSettings& settings, SampleMapper& mapper, DrawFailure* failure) {
    canvas.SetFont("Verdana", 10);
    canvas.SetPenColor(ClBlue);
    std::vector<SampleValue> values;
    MapAndDrawRuns(canvas, settings.WMapping(), FigureSamples(settings.Shape, settings.Dx), mapper, values, failure);
    DrawWOverlay(canvas, settings, mapper, failure);
}

void PB13Paintwmf(Canvas& canvas, const ViewSettings& settings) {
    ReferenceMapper mapper(settings.Formula);
    PB13Paintwmf(canvas, settings, mapper);
}

void PB13Paintwmf(Canvas& canvas, const ViewSettings& settings, const SampleEvaluator& evaluate) {
    CallableMapper mapper(evaluate);
    PB13Paintwmf(canvas, settings, mapper);
}
