// Sampling and drawing the pieces of one's own. Everything is walked in pixels of the Z
// view (long double, so that values up to MaxTypedPart at any scale cannot overflow),
// clipped to the view widened by a margin, and handed to a sink: the sampler, a counter
// or the pen.
#include "ownpieces.h"

#include <algorithm>
#include <cmath>

#include "compiledformula.h"
#include "complexinput.h"
#include "fktkomplex.h"

namespace {

constexpr long double TwoPi = 2 * Pi;
constexpr long double DrawStep = 2;  // pixels between the points the Z view joins
constexpr long double DrawMargin = 8;
constexpr int MarginSteps = 3;       // the samples go this many dx beyond the view's edge
constexpr std::size_t MaxStepsPerInterval = 1 << 20;

// The view in pixels, widened by the margin, and the plane's mapping to it.
struct Frame {
    long double Unit = 1, OriginX = 0, OriginY = 0;
    long double Left = 0, Right = 0, Top = 0, Bottom = 0;
    long double Step = 1;  // pixels between samples
    bool Drawing = false;  // straight lines by their ends alone

    Frame(const PlaneMapping& m, long double step, long double margin, bool drawing)
        : Unit(m.UnitPixels().Raw()), OriginX(m.OriginX().Raw()), OriginY(m.OriginY().Raw()),
          Left(-margin), Right(2.0L * m.Geometry.CenterX + margin), Top(-margin),
          Bottom(2.0L * m.Geometry.CenterY + margin), Step(step), Drawing(drawing) {}

    long double X(const ExtComplex& z) const { return z.Re * Unit + OriginX; }
    long double Y(const ExtComplex& z) const { return OriginY - z.Im * Unit; }
    bool Inside(long double x, long double y) const { return x >= Left && x <= Right && y >= Top && y <= Bottom; }

    // The part [t0, t1] of the line from (x0, y0) to (x1, y1) within the frame
    // (Liang-Barsky); false when none.
    bool Clip(long double x0, long double y0, long double x1, long double y1, long double& t0, long double& t1) const {
        t0 = 0;
        t1 = 1;
        const long double dx = x1 - x0, dy = y1 - y0;
        const long double p[4] = {-dx, dx, -dy, dy};
        const long double q[4] = {x0 - Left, Right - x0, y0 - Top, Bottom - y0};
        for (int i = 0; i < 4; ++i) {
            if (p[i] == 0) {
                if (q[i] < 0) return false;
                continue;
            }
            const long double r = q[i] / p[i];
            if (p[i] < 0) {
                if (r > t1) return false;
                t0 = std::max(t0, r);
            } else {
                if (r < t0) return false;
                t1 = std::min(t1, r);
            }
        }
        return t0 <= t1;
    }
};

// Where the walk's points go. Counting sinks take Steps(n) for n points not computed.
class Sink {
public:
    virtual ~Sink() = default;
    virtual void Point(const ExtComplex& z) = 0;
    virtual void Break() = 0;
    virtual void Steps(std::size_t n) { count_ += n; }
    virtual bool Counting() const { return false; }
    std::size_t Counted() const { return count_; }

protected:
    std::size_t count_ = 0;
};

class SamplerSink : public Sink {
public:
    explicit SamplerSink(PieceSampler& s) : s_(s) {}
    void Point(const ExtComplex& z) override {
        if (s_.Count() < MaxOwnFigureSamples) s_.Push(z);  // beyond the bound nothing is kept
    }
    void Break() override { s_.CloseRun(); }

private:
    PieceSampler& s_;
};

class CountSink : public Sink {
public:
    void Point(const ExtComplex&) override { ++count_; }
    void Break() override {}
    bool Counting() const override { return true; }
};

class PenSink : public Sink {
public:
    explicit PenSink(ZPen& pen) : pen_(pen) {}
    void Point(const ExtComplex& z) override {
        const CanvasPoint p = pen_.Pixel(Real(z.Re), Real(z.Im));
        if (open_)
            pen_.LineTo(p);
        else
            pen_.MoveTo(p);
        open_ = true;
    }
    void Break() override { open_ = false; }

private:
    ZPen& pen_;
    bool open_ = false;
};

ExtComplex Lerp(const ExtComplex& a, const ExtComplex& b, long double t) {
    if (t == 0) return a;
    if (t == 1) return b;
    return {a.Re + t * (b.Re - a.Re), a.Im + t * (b.Im - a.Im)};
}

std::size_t StepsFor(long double pixels, long double step) {
    const long double n = std::ceil(pixels / step);
    if (!(n >= 1)) return 1;
    return n > MaxStepsPerInterval ? MaxStepsPerInterval : static_cast<std::size_t>(n);
}

void WalkPolyline(const std::vector<ExtComplex>& p, const Frame& f, Sink& sink) {
    bool joined = false;  // the last point given is the start of this segment
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        const ExtComplex& a = p[i];
        const ExtComplex& b = p[i + 1];
        if (a.Re == b.Re && a.Im == b.Im) continue;
        const long double x0 = f.X(a), y0 = f.Y(a), x1 = f.X(b), y1 = f.Y(b);
        long double t0, t1;
        if (!f.Clip(x0, y0, x1, y1, t0, t1)) {
            sink.Break();
            joined = false;
            continue;
        }
        if (t0 > 0) {
            sink.Break();
            joined = false;
        }
        const std::size_t n = f.Drawing ? 1 : StepsFor(std::hypot(x1 - x0, y1 - y0) * (t1 - t0), f.Step);
        if (sink.Counting()) {
            sink.Steps(n + (joined ? 0 : 1));
        } else {
            for (std::size_t j = joined ? 1 : 0; j <= n; ++j)
                sink.Point(Lerp(a, b, j == n ? t1 : t0 + (t1 - t0) * j / n));
        }
        joined = t1 == 1;
        if (!joined) sink.Break();
    }
    sink.Break();
}

// Adds the angles a + 2 pi k that lie within [from, to].
void AddTurns(std::vector<long double>& out, long double a, long double from, long double to) {
    const long double k0 = std::ceil((from - a) / TwoPi);
    for (long double k = k0; a + k * TwoPi <= to && k < k0 + 3; ++k) out.push_back(a + k * TwoPi);
}

void WalkArc(const OwnPath& arc, const Frame& f, Sink& sink) {
    const long double cx = f.X(arc.Centre), cy = f.Y(arc.Centre);
    const long double r = arc.Radius * f.Unit;
    // The angles where the circle crosses the frame's edges split the range; the parts
    // whose middle lies inside are walked.
    std::vector<long double> cuts = {arc.From, arc.To};
    for (const long double x : {f.Left, f.Right}) {
        const long double c = (x - cx) / r;
        if (std::fabs(c) <= 1) {
            const long double a = std::acos(c);
            AddTurns(cuts, a, arc.From, arc.To);
            AddTurns(cuts, -a, arc.From, arc.To);
        }
    }
    for (const long double y : {f.Top, f.Bottom}) {
        const long double s = (cy - y) / r;
        if (std::fabs(s) <= 1) {
            const long double a = std::asin(s);
            AddTurns(cuts, a, arc.From, arc.To);
            AddTurns(cuts, Pi - a, arc.From, arc.To);
        }
    }
    std::sort(cuts.begin(), cuts.end());
    const auto inside = [&](long double phi) {
        return f.Inside(cx + r * std::cos(phi), cy - r * std::sin(phi));
    };
    std::size_t i = 0;
    while (i + 1 < cuts.size()) {
        if (!(cuts[i + 1] > cuts[i]) || !inside((cuts[i] + cuts[i + 1]) / 2)) {
            ++i;
            continue;
        }
        // Joins the parts inside that follow on.
        const long double u = cuts[i];
        std::size_t j = i + 1;
        while (j + 1 < cuts.size() && (!(cuts[j + 1] > cuts[j]) || inside((cuts[j] + cuts[j + 1]) / 2))) ++j;
        const long double v = cuts[j];
        i = j;
        const long double step = f.Drawing ? std::min(DrawStep, r * 0.1L + 1) : f.Step;
        const std::size_t n = StepsFor(r * (v - u), step);
        if (sink.Counting()) {
            sink.Steps(n + 1);
        } else {
            for (std::size_t k = 0; k <= n; ++k) {
                const long double phi = k == n ? v : u + (v - u) * k / n;
                sink.Point({arc.Centre.Re + arc.Radius * std::cos(phi), arc.Centre.Im + arc.Radius * std::sin(phi)});
            }
        }
        sink.Break();
    }
}

// The coarse grid's intervals: one longer than a step is divided evenly; shorter ones
// are passed over until the way along them would exceed a step, so that samples lie at
// most a step apart along the chords and as few as that allows.
void WalkCurve(const OwnPath& curve, const Frame& f, Sink& sink) {
    const int n0 = OwnCurveCoarseSteps;
    const long double h = (curve.To - curve.From) / n0;
    const auto param = [&](long double k) { return k == n0 ? curve.To : curve.From + h * k; };
    std::vector<std::optional<ExtComplex>> coarse(n0 + 1);
    for (int i = 0; i <= n0; ++i) coarse[i] = CurvePoint(*curve.Formula, param(i));
    const bool counting = sink.Counting();
    const long double step = f.Drawing ? DrawStep : f.Step;

    bool open = false;                  // a run has begun
    long double way = 0;                // pixels along the chords since the last point given
    std::optional<ExtComplex> pending;  // the last point passed over
    const auto give = [&](const ExtComplex& z) {
        sink.Point(z);
        open = true;
        way = 0;
    };
    const auto flush = [&] {
        if (pending) give(*pending);
        pending.reset();
    };
    const auto cut = [&] {
        flush();
        sink.Break();
        open = false;
        way = 0;
    };
    for (int i = 0; i < n0; ++i) {
        const auto& a = coarse[i];
        const auto& b = coarse[i + 1];
        long double t0, t1;
        if (!a || !b || !f.Clip(f.X(*a), f.Y(*a), f.X(*b), f.Y(*b), t0, t1)) {
            cut();
            continue;
        }
        if (t0 > 0) cut();
        // The point at s of this interval; a counter needs none between the ends.
        const auto at = [&](long double s) -> std::optional<ExtComplex> {
            if (s == 0) return a;
            if (s == 1) return b;
            if (counting) return a;
            return CurvePoint(*curve.Formula, param(i) + s * h);
        };
        if (!open) {
            if (const auto z = at(t0)) give(*z);
        }
        const long double chord = std::hypot(f.X(*b) - f.X(*a), f.Y(*b) - f.Y(*a)) * (t1 - t0);
        if (chord >= step) {
            flush();
            const std::size_t n = StepsFor(chord, step);
            for (std::size_t j = 1; j <= n; ++j) {
                if (const auto z = at(j == n ? t1 : t0 + (t1 - t0) * j / n))
                    give(*z);
                else
                    cut();
            }
        } else {
            if (way + chord > step) flush();
            way += chord;
            pending = at(t1);
            if (!pending) cut();
        }
        if (t1 < 1) cut();
    }
    cut();
}

void Walk(const std::vector<OwnPath>& paths, const Frame& f, Sink& sink) {
    for (const OwnPath& path : paths) {
        switch (path.Shape) {
        case OwnPath::Kind::Polyline: WalkPolyline(path.Points, f, sink); break;
        case OwnPath::Kind::Arc: WalkArc(path, f, sink); break;
        case OwnPath::Kind::Curve: WalkCurve(path, f, sink); break;
        }
    }
}

Frame SampleFrame(int dx, const PlaneMapping& m) {
    const long double step = dx < 1 ? 1 : dx;
    return Frame(m, step, MarginSteps * step, false);
}

}  // namespace

std::optional<ExtComplex> CurvePoint(const CompiledFormula& formula, long double t) {
    std::uint8_t code = 0;
    ExtComplex w;
    try {
        w = formula.Evaluate(ExtComplex{t, 0}, code);
    } catch (const Exception&) {
        return std::nullopt;
    }
    if (code != 0 || !std::isfinite(w.Re) || !std::isfinite(w.Im) || std::fabs(w.Re) > MaxTypedPart ||
        std::fabs(w.Im) > MaxTypedPart)
        return std::nullopt;
    return w;
}

OwnCurvePiece::OwnCurvePiece(std::string id, OwnPiece source, std::vector<OwnPath> paths)
    : Piece(std::move(id), std::string(OwnPieceKindId(source.Kind))), source_(std::move(source)),
      paths_(std::move(paths)) {}

void OwnCurvePiece::Trace(ZPen& pen, bool) const {
    PenSink sink(pen);
    Walk(paths_, Frame(pen.Mapping(), DrawStep, DrawMargin, true), sink);
}

void OwnCurvePiece::Sample(PieceSampler& sampler) const {
    SamplerSink sink(sampler);
    Walk(paths_, SampleFrame(sampler.Dx(), sampler.ZMapping()), sink);
}

std::size_t OwnCurvePiece::EstimateSamples(int dx, const PlaneMapping& zMapping) const {
    CountSink sink;
    Walk(paths_, SampleFrame(dx, zMapping), sink);
    return sink.Counted();
}
