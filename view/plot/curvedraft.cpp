/*
 * Turns pixels of the Z view into vertices and samples, and paints them only when a picture is
 * asked for. Add extends vertices_ and runs_ and, through MapFrom, values_; ZPicture and WPicture
 * then draw what the buffer whose turn it is still lacks. values_ matches the front of runs_.Z
 * index for index and is shorter after a failure. Until Over has handed in a picture, that view's
 * picture is null, and without a compiled formula no sample is mapped.
 */
#include "curvedraft.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <utility>

#include "compiledformula.h"
#include "formulamapper.h"
#include "ownfigure.h"
#include "ownpieces.h"
#include "fpmath.h"
#include "wview.h"
#include "vectorstate.h"

namespace {

PaintStyle StyleOf(const ViewSettings& settings) { return {settings.LineWidth, settings.PixelRatio}; }

}  // namespace

ExtComplex ZPixelValue(CanvasPoint p, const PlaneMapping& m) {
    return PointValue(p.X - m.Geometry.CenterX, p.Y - m.Geometry.CenterY, m);
}

// A drawn piece of the segment alone: its walk gives the segment's samples exactly as
// the walk of the whole curve does, but for the start, which the whole walk gives once.
SampleRuns SegmentRuns(const ExtComplex& a, const ExtComplex& b, int dx, const PlaneMapping& zMapping) {
    OwnPath path;
    path.Points = {a, b};
    const OwnCurvePiece piece("", DrawnPiece({a, b}), {path});
    PieceSampler sampler(dx, zMapping);
    piece.Sample(sampler);
    return sampler.Take();
}

CurveDraft::CurveDraft(CurveKind kind, const ViewSettings& settings) : kind_(kind), dx_(settings.Dx) {}

CurveDraft::~CurveDraft() = default;

bool CurveDraft::Add(int x, int y, const ViewSettings& settings) {
    const CanvasPoint p{x, y};
    if (!pixels_.empty() && pixels_.back() == p) return false;
    if (pixels_.size() >= MaxOwnDrawnPoints) return false;  // what a drawn piece holds at most
    const ExtComplex v = ZPixelValue(p, settings.ZMapping());
    // Different pixels can come out at the same plane value; without this test they would add a
    // segment of no length.
    if (!vertices_.empty() && v.Re == vertices_.back().Re && v.Im == vertices_.back().Im) return false;
    pixels_.push_back(p);
    vertices_.push_back(v);
    if (vertices_.size() >= 2) {
        const std::size_t from = runs_.Z.size();
        SampleRuns segment = SegmentRuns(vertices_[vertices_.size() - 2], v, dx_, settings.ZMapping());
        if (segment.Z.empty()) {
            joined_ = false;  // off the view: the curve breaks
        } else {
            std::size_t first = 0;
            const ExtComplex& start = segment.Z.front();
            const ExtComplex& last = vertices_[vertices_.size() - 2];
            // Joining needs both sides: the run must end on the last vertex and the new segment
            // must begin exactly there. A run of 5 samples joined by a segment of 4 drops the
            // shared one and ends at 8; unjoined, all 4 go in and a new run ends at 9.
            const bool joined = joined_ && start.Re == last.Re && start.Im == last.Im;
            if (joined) first = 1;  // the run goes on from the vertex it holds already
            runs_.Z.insert(runs_.Z.end(), segment.Z.begin() + static_cast<std::ptrdiff_t>(first), segment.Z.end());
            if (joined)
                runs_.Ends.back() = runs_.Z.size();
            else
                runs_.Ends.push_back(runs_.Z.size());
            // A segment that leaves the view ends short of v, so the next one must open a run of
            // its own.
            const ExtComplex& end = segment.Z.back();
            joined_ = end.Re == v.Re && end.Im == v.Im;
        }
        MapFrom(from);
    }
    settings_ = settings;
    return true;
}

bool CurveDraft::MapFrom(std::size_t from) {
    // Appending is right only if values_ ends exactly where the new samples begin. With a gap,
    // from samples added before a formula was there, the values would shift against runs_.Z.
    if (wStopped_ || !compiled_ || values_.size() != from) return false;
    ClearVectorState();
    for (std::size_t i = from; i < runs_.Z.size(); ++i) {
        try {
            values_.push_back(EvaluateSample(*compiled_, runs_.Z[i]));
            ++mapped_;
        } catch (const std::exception&) {
            // The values before the failing sample stay and can still be drawn; wStopped_ then
            // keeps later calls from mapping past it.
            wStopped_ = true;
            return false;
        }
    }
    return true;
}

// Each buffer gets a copy of its own, and zero in Drawn makes it take the whole curve at its next
// turn. Next can stay as it is, since both buffers are alike now.
void CurveDraft::Buffers::Reset(const std::shared_ptr<const Picture>& picture) {
    Pictures[0] = picture->Copy();
    Pictures[1] = picture->Copy();
    Drawn[0] = Drawn[1] = 0;
}

void CurveDraft::DrawW(Picture& picture, std::size_t from) {
    const std::size_t count = values_.size();
    if (from >= count) return;
    SampleRuns runs;
    std::vector<SampleValue> values;
    std::size_t start = 0;
    for (const std::size_t end : runs_.Ends) {
        if (end > from && start < count) {
            // Steps back one sample when `from` lies inside this run, so the new line starts where
            // the drawn one stopped. With runs ending at 5 and 9, `from` 7 copies samples 6 to 8;
            // `from` 5 copies from 5, leaving the gap between the runs open.
            const std::size_t first = from > start ? from - 1 : start;
            const std::size_t last = std::min(end, count);
            runs.Z.insert(runs.Z.end(), runs_.Z.begin() + static_cast<std::ptrdiff_t>(first),
                          runs_.Z.begin() + static_cast<std::ptrdiff_t>(last));
            values.insert(values.end(), values_.begin() + static_cast<std::ptrdiff_t>(first),
                          values_.begin() + static_cast<std::ptrdiff_t>(last));
            runs.Ends.push_back(runs.Z.size());
        }
        start = end;
    }
    try {
        const std::unique_ptr<Canvas> canvas = picture.Paint(StyleOf(settings_));
        DrawWFigure(*canvas, settings_.WMapping(), runs, values);
    } catch (const std::exception&) {
        wStopped_ = true;  // a value too large to place: as a failure of its sample
    }
}

// The polyline through the vertices from `from - 1` on, in the figure's red.
void CurveDraft::DrawZ(Picture& picture, std::size_t from) {
    if (from >= vertices_.size()) return;
    // Starts at the last vertex already drawn, as the new segment begins there. A single vertex
    // gives just a MoveTo and no line.
    const std::size_t first = from == 0 ? 0 : from - 1;
    const ViewGeometry g = settings_.ZMapping().Geometry;
    const std::unique_ptr<Canvas> canvas = picture.Paint(StyleOf(settings_));
    canvas->SetPenColor(ClRed);
    const auto pixel = [&](std::size_t i) {
        // At the vertices' values, so that a view of another size draws them in place.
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
    settings_ = settings;
    if (z) z_.Reset(z);
    // With the same formula text and parameters the mapped values and a failure are kept, and the
    // compiled formula passed in is not taken over.
    if (compiled && (!compiled_ || formula_ != settings.Formula || !SameParameters(parameters_, settings.Parameters))) {
        compiled_ = std::move(compiled);
        formula_ = settings.Formula;
        parameters_ = settings.Parameters;
        // Both resets must come before MapFrom(0), which returns at once when values_ is not empty
        // or wStopped_ is set.
        values_.clear();
        wStopped_ = false;
        MapFrom(0);
    }
    if (w) w_.Reset(w);
}

std::shared_ptr<const Picture> CurveDraft::ZPicture() {
    if (!z_.Pictures[0]) return nullptr;
    // Takes the buffer in turn and flips Next. A buffer handed out at 3 vertices and due again at
    // 5 has missed two segments: DrawZ starts at vertex 2 and adds the lines to 3 and 4.
    const int i = std::exchange(z_.Next, 1 - z_.Next);
    DrawZ(*z_.Pictures[i], z_.Drawn[i]);
    z_.Drawn[i] = vertices_.size();
    return z_.Pictures[i];
}

std::shared_ptr<const Picture> CurveDraft::WPicture() {
    if (!w_.Pictures[0]) return nullptr;
    const int i = std::exchange(w_.Next, 1 - w_.Next);
    DrawW(*w_.Pictures[i], w_.Drawn[i]);
    // Counts values, not vertices: a segment off the view adds a vertex but no value.
    w_.Drawn[i] = values_.size();
    return w_.Pictures[i];
}
