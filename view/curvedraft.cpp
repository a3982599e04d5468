#include "curvedraft.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>

#include "compiledformula.h"
#include "formulamapper.h"
#include "ownfigure.h"
#include "fpmath.h"
#include "wview.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

// The new samples are mapped on the thread that handles the mouse, right after Qt's
// painting, which can leave the upper halves of the vector registers in use; scalar
// floating-point code then runs many times slower until they are cleared.
#if defined(__x86_64__)
__attribute__((target("avx"))) void ClearUpperHalves() { _mm256_zeroupper(); }
const bool HasAvx = __builtin_cpu_supports("avx");
void ClearVectorState() {
    if (HasAvx) ClearUpperHalves();
}
#else
void ClearVectorState() {}
#endif

PaintStyle StyleOf(const ViewSettings& settings) { return {settings.LineWidth, settings.PixelRatio}; }

}  // namespace

namespace {

// A position of the Z view as a plane value, in PointValue's order: the offset from the
// centre divided by u, then by 10.
ExtComplex PlaneOf(Real x, Real y, const ViewGeometry& g) {
    return {((x - g.CenterX) / g.TenthPixels / 10).Raw(), ((Real(g.CenterY) - y) / g.TenthPixels / 10).Raw()};
}

}  // namespace

ExtComplex ZPixelValue(CanvasPoint p, const ViewGeometry& g) { return PlaneOf(p.X, p.Y, g); }

// n equal steps, n the least with a step of at most dx pixels: the step follows dx as the
// spacing of samples along the curve on the screen, whatever the view's scale.
void SegmentSamples(std::vector<ExtComplex>& out, CanvasPoint a, CanvasPoint b, int dx, const ViewGeometry& g) {
    const double length = std::hypot(double(b.X - a.X), double(b.Y - a.Y));
    const long n = std::max(1L, static_cast<long>(std::ceil(length / std::max(1, dx))));
    for (long k = 1; k < n; ++k)
        out.push_back(PlaneOf(Real(a.X) + Real(b.X - a.X) * Real(k) / Real(n),
                              Real(a.Y) + Real(b.Y - a.Y) * Real(k) / Real(n), g));
    out.push_back(ZPixelValue(b, g));  // the vertex exactly
}

CurveDraft::CurveDraft(CurveKind kind, const ViewSettings& settings) : kind_(kind), dx_(settings.Dx) {}

CurveDraft::~CurveDraft() = default;

bool CurveDraft::Add(int x, int y, const ViewSettings& settings) {
    const CanvasPoint p{x, y};
    if (!pixels_.empty() && pixels_.back() == p) return false;
    if (pixels_.size() >= MaxOwnDrawnPoints) return false;  // what a drawn piece holds at most
    const ViewGeometry g = settings.ZMapping().Geometry;
    const std::size_t from = samples_.size();
    if (pixels_.empty())
        samples_.push_back(ZPixelValue(p, g));
    else
        SegmentSamples(samples_, pixels_.back(), p, dx_, g);
    pixels_.push_back(p);
    vertices_.push_back(samples_.back());
    vertexSample_.push_back(samples_.size() - 1);
    if (MapFrom(from)) DrawW(from, settings);
    DrawZ(pixels_.size() - 1, settings);
    return true;
}

bool CurveDraft::MapFrom(std::size_t from) {
    if (wStopped_ || !compiled_ || values_.size() != from) return false;
    ClearVectorState();
    for (std::size_t i = from; i < samples_.size(); ++i) {
        try {
            values_.push_back(EvaluateSample(*compiled_, samples_[i]));
            ++mapped_;
        } catch (const std::exception&) {
            wStopped_ = true;
            return false;
        }
    }
    return true;
}

void CurveDraft::DrawW(std::size_t from, const ViewSettings& settings) {
    if (!w_ || wStopped_) return;
    const std::size_t first = from == 0 ? 0 : from - 1;
    if (first >= values_.size()) return;
    SampleRuns runs;
    runs.Z.assign(samples_.begin() + static_cast<std::ptrdiff_t>(first),
                  samples_.begin() + static_cast<std::ptrdiff_t>(values_.size()));
    runs.Ends.push_back(runs.Z.size());
    try {
        const std::unique_ptr<Canvas> canvas = w_->Paint(StyleOf(settings));
        DrawWFigure(*canvas, settings.WMapping(), runs, std::span<const SampleValue>(values_).subspan(first));
    } catch (const std::exception&) {
        wStopped_ = true;  // a value too large to place: as a failure of its sample
    }
}

// The polyline through the vertices from `from - 1` on, in the figure's red.
void CurveDraft::DrawZ(std::size_t from, const ViewSettings& settings) {
    if (!z_) return;
    const std::size_t first = from == 0 ? 0 : from - 1;
    const ViewGeometry g = settings.ZMapping().Geometry;
    const std::unique_ptr<Canvas> canvas = z_->Paint(StyleOf(settings));
    canvas->SetPenColor(ClRed);
    const auto pixel = [&](std::size_t i) {
        // Drawn at the pixels given; after a change of the view, at the vertices' values.
        const PointPixel p = NearestPointPixel(vertices_[i], g);
        return CanvasPoint{p.X + g.CenterX, p.Y + g.CenterY};
    };
    CanvasPoint at = pixel(first);
    canvas->MoveTo(at.X, at.Y);
    for (std::size_t i = first + 1; i < vertices_.size(); ++i) {
        at = pixel(i);
        canvas->LineTo(at.X, at.Y);
    }
}

void CurveDraft::Over(const std::shared_ptr<const Picture>& z, const std::shared_ptr<const Picture>& w,
                      const ViewSettings& settings, std::shared_ptr<const CompiledFormula> compiled) {
    if (z) {
        z_ = z->Copy();
        if (!vertices_.empty()) DrawZ(0, settings);
    }
    if (!w) return;
    if (!compiled_ || formula_ != settings.Formula || !SameParameters(parameters_, settings.Parameters)) {
        compiled_ = std::move(compiled);
        formula_ = settings.Formula;
        parameters_ = settings.Parameters;
        values_.clear();
        wStopped_ = false;
        MapFrom(0);
    }
    w_ = w->Copy();
    if (!values_.empty()) DrawW(0, settings);
}

std::shared_ptr<const Picture> CurveDraft::ZPicture() const { return z_ ? z_->Copy() : nullptr; }
std::shared_ptr<const Picture> CurveDraft::WPicture() const { return w_ ? w_->Copy() : nullptr; }
