// The W view: every piece of the figure and of the rays is walked in small steps in the
// Z plane, each sample mapped through the formula and joined to the previous one.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "canvas.h"
#include "extcomplex.h"
#include "figure.h"
#include "linestyle.h"
#include "planemapping.h"
#include "samplemapper.h"
#include "viewsettings.h"

// The 25 rays about the point (pixel offsets in the left view), or about the value p.
SampleRuns RaySamples(std::int32_t pointX, std::int32_t pointY, const ViewGeometry& g, int dx);
SampleRuns RaySamples(const ExtComplex& p, int dx);
// The point p as a plane value: ((PointX / u) / 10, (-PointY / u) / 10).
ExtComplex PointValue(std::int32_t pointX, std::int32_t pointY, const ViewGeometry& g);
// The plane value of the pixel at this offset from the centre of a view drawn by the Z
// mapping `m`: at home exactly the value above, else the mapping's plane point.
ExtComplex PointValue(std::int32_t pointX, std::int32_t pointY, const PlaneMapping& m);
// The point of the settings as a plane value: the typed value, else the pixel's.
ExtComplex PointOf(const ViewSettings& settings);

// The pixel offset nearest to the plane value z (|parts| up to 1E300), each coordinate
// held within MaxPointPixel: far outside any view, but room enough for every step.
struct PointPixel {
    std::int32_t X = 0;
    std::int32_t Y = 0;
};
inline constexpr std::int32_t MaxPointPixel = 1 << 20;
PointPixel NearestPointPixel(const ExtComplex& z, const ViewGeometry& g);
// The same in a view drawn by the Z mapping `m` (at home the same as above).
PointPixel NearestPointPixel(const ExtComplex& z, const PlaneMapping& m);

// The whole W view: figure, rays, axes, image of the point. A floating-point failure of
// the evaluator or of the mapping ends it and propagates (its z noted in `failure`).
void PB13Paintwmf(Canvas& canvas, const ViewSettings& settings);  // EvaluateFormula
void PB13Paintwmf(Canvas& canvas, const ViewSettings& settings, SampleMapper& mapper,
                  DrawFailure* failure = nullptr);
void PB13Paintwmf(Canvas& canvas, const ViewSettings& settings, const SampleEvaluator& evaluate);

// The layers of the W view, for a view that keeps its figure: the figure layer from
// values already mapped (font, blue pen, the pieces), and rays, axes and point over it.
// `style`, when given, draws them with the line options (linestyle.h).
void DrawWFigure(Canvas& canvas, const PlaneMapping& mapping, const SampleRuns& runs,
                 std::span<const SampleValue> values, DrawFailure* failure = nullptr,
                 const RunStyle* style = nullptr);
// `rays`, when given, are RaySamples of the settings, made already. Midpoints of the jump
// rule are evaluated with `refine` (none: with `mapper`).
void DrawWOverlay(Canvas& canvas, const ViewSettings& settings, SampleMapper& mapper,
                  DrawFailure* failure = nullptr, const SampleRuns* rays = nullptr,
                  SampleMapper* refine = nullptr);
// The samples DrawWOverlay maps, in its order: the rays', then the point's.
std::vector<ExtComplex> OverlaySamples(const ViewSettings& settings, const SampleRuns& rays);

// Maps the runs and draws them, the failure of sample k raised after samples before it
// were drawn; `values` receives every value mapped. `style`, when given, draws them with
// the line options.
void MapAndDrawRuns(Canvas& canvas, const PlaneMapping& mapping, const SampleRuns& runs,
                    SampleMapper& mapper, std::vector<SampleValue>& values, DrawFailure* failure,
                    const RunStyle* style = nullptr);
