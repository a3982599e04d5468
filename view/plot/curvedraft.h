// A curve being drawn in the Z view, freehand or as a polyline, and its image growing in
// the W view while it is drawn.
//
// The curve is kept as plane points (its vertices, from pixels of the Z view) and sampled
// segment by segment every dx pixels of the Z view. Each new vertex maps only the samples
// of its new segment and draws only that segment, on top of the pictures the views show
// already: the cost of a mouse move does not grow with the length of the curve.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "canvas.h"
#include "extcomplex.h"
#include "figure.h"
#include "fktkomplex.h"
#include "picture.h"
#include "samplemapper.h"
#include "viewsettings.h"

class CompiledFormula;

enum class CurveKind { Freehand, Polyline };

// The plane value of a pixel of the Z view.
ExtComplex ZPixelValue(CanvasPoint p, const PlaneMapping& m);

// The samples of the segment from a to b (plane values) as a drawn piece samples it: every
// dx pixels of the Z mapping, where it is visible. One run, or none off the view.
SampleRuns SegmentRuns(const ExtComplex& a, const ExtComplex& b, int dx, const PlaneMapping& zMapping);

class CurveDraft {
public:
    CurveDraft(CurveKind kind, const ViewSettings& settings);
    ~CurveDraft();

    CurveKind Kind() const { return kind_; }

    // A vertex at this pixel of the Z view; false when it lies on the last one (nothing
    // grows). The new segment's samples are mapped and both pictures grow by it.
    bool Add(int x, int y, const ViewSettings& settings);

    // The vertices as plane values, and as the pixels they were drawn at.
    const std::vector<ExtComplex>& Vertices() const { return vertices_; }
    const std::vector<CanvasPoint>& Pixels() const { return pixels_; }
    // Every sample so far, in runs as the finished piece has them: the same samples
    // FigureSamples gives for it at the same dx and Z mapping.
    const SampleRuns& Runs() const { return runs_; }
    const std::vector<ExtComplex>& Samples() const { return runs_.Z; }
    // The values of the samples mapped: all of them, or those before a failure.
    std::span<const SampleValue> Values() const { return values_; }
    // A sample failed to map or to be placed: the W picture stopped growing there. The
    // finished curve's drawing reports the failure as any drawing does.
    bool WStopped() const { return wStopped_; }
    // Segments whose samples were mapped one at a time, as they were added.
    std::size_t SamplesMapped() const { return mapped_; }

    // Takes these pictures as the ones the views show and draws the curve so far on them:
    // after a drawing of a view while the curve is under way. With `compiled`, the formula
    // of the settings: the samples are mapped anew when it or Q and P changed. A null
    // picture keeps the view's picture as it is (none at first: the view does not grow).
    void Over(const std::shared_ptr<const Picture>& z, const std::shared_ptr<const Picture>& w,
              const ViewSettings& settings, std::shared_ptr<const CompiledFormula> compiled);
    // The grown pictures, to hand out as frames; null when there is none. Each view has
    // two buffers, handed out in turn and brought up to date by what was added since the
    // buffer was handed out last: no picture is copied per move. A front end shows a
    // picture at once and keeps no older one (the buffer is drawn on again two calls later).
    std::shared_ptr<const Picture> ZPicture();
    std::shared_ptr<const Picture> WPicture();

private:
    // Maps samples [from, end) while nothing failed; false at a failure.
    bool MapFrom(std::size_t from);
    // Two pictures of a view and how much of the curve each holds (W: values, Z: vertices).
    struct Buffers {
        std::shared_ptr<Picture> Pictures[2];
        std::size_t Drawn[2] = {0, 0};
        int Next = 0;
        void Reset(const std::shared_ptr<const Picture>& picture);
    };
    // Draws the values [from, end) on a picture of the W view, each run from the sample
    // before `from` when it goes on there; the vertices from `from - 1` on the Z view's.
    void DrawW(Picture& picture, std::size_t from);
    void DrawZ(Picture& picture, std::size_t from);

    CurveKind kind_;
    int dx_;
    std::vector<ExtComplex> vertices_;
    std::vector<CanvasPoint> pixels_;
    SampleRuns runs_;       // the last run's end is always the number of samples
    bool joined_ = false;   // the last sample is the last vertex, and its run goes on
    std::vector<SampleValue> values_;
    bool wStopped_ = false;
    std::size_t mapped_ = 0;

    std::shared_ptr<const CompiledFormula> compiled_;  // none: the W view does not grow
    std::string formula_;
    FormulaParameters parameters_;
    ViewSettings settings_;  // the view's geometry, mapping and line width, as last given
    Buffers z_;
    Buffers w_;
};
