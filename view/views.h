// What a drawing reads, and the drawing of both views.
// The drawing routines get every input as a parameter and draw onto a Canvas.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "canvas.h"
#include "extcomplex.h"
#include "fktkomplex.h"
#include "planemapping.h"

enum class Figure { Halbkreis, Kreis, Quadrat, Figur, Figur2, Figur3 };

// What one drawing reads from the controls and the window state.
struct ViewSettings {
    int Width = 502;   // size of the left view; the geometry of both views comes from it
    int Height = 622;
    Figure Shape = Figure::Kreis;
    bool ShowPoint = true;  // CL1 item 0, "Punkt"
    bool ShowAxes = true;   // CL1 item 1, "Koordinatensystem"
    bool ShowRays = false;  // CL1 item 2, "Punktstrahlen"
    int Dx = 5;             // Rx13, 1..25
    std::string Formula = "SIN(Z)";  // E18's text as 8-bit (Windows-1252) bytes
    double Zoom = 1.0;      // scale divisor of the W view
    double OffsetX = 0;     // panning of the W view, pixels (0 at start)
    double OffsetY = 0;
    std::int32_t PointX = 0;  // the point's offset from the view centre, pixels, right positive
    std::int32_t PointY = 0;  // pixels, down positive
    int LineWidth = 1;        // pen width of lines, picture pixels (1, 2 or 3)
    double PixelRatio = 1.0;  // device pixels per logical one: Width and Height are device
                              // pixels; text keeps its logical size

    PlaneMapping ZMapping() const { return PlaneMapping::Of(Width, Height); }
    PlaneMapping WMapping() const { return PlaneMapping::Of(Width, Height, Zoom, OffsetX, OffsetY); }
};

// A real pixel coordinate as handed to the canvas: nearest integer, halves to even;
// whatever lies beyond +-CanvasCoordinateLimit is held there (far outside any view).
// A NaN is an invalid operation.
inline constexpr int CanvasCoordinateLimit = 1000000;
int RoundPixel(long double value);

// Moves to (x1, y1) and draws to (x2, y2).
void DrawLine(Canvas& canvas, int x1, int y1, int x2, int y2);
// A line from (x1, y1) with a filled arrowhead in the pen colour at (x2, y2), as the axes have.
void DrawArrow(Canvas& canvas, Rgb penColor, int x1, int y1, int x2, int y2);

// Coordinate system of a view at the given scale divisor (nothing unless ShowAxes).
void konkoord(Canvas& canvas, const ViewSettings& settings, double zoom);

// --- Z view -------------------------------------------------------------------------

// Whole Z view: the figure layer, then rays, axes and point over it.
void PB12Paintwmf(Canvas& canvas, const ViewSettings& settings);
void DrawZFigure(Canvas& canvas, const ViewSettings& settings);
void DrawZOverlay(Canvas& canvas, const ViewSettings& settings);
// A marker at the edge of the Z view towards the point, when its disc lies wholly outside.
void DrawPointMarker(Canvas& canvas, const ViewSettings& settings);

// --- W view -------------------------------------------------------------------------

// One sample's image, the evaluator's fault code for it and, for a code of 2 or 4, the
// cause of its last fault.
struct SampleValue {
    ExtComplex W;
    std::uint8_t Code = 0;
    FaultCause Cause = FaultCause::None;
};

// How far a batch got: samples [0, Done) are evaluated; when Failure is set, sample Done
// raised it and nothing after it counts.
struct MapOutcome {
    std::size_t Done = 0;
    std::exception_ptr Failure;
};

// The seam between the W drawing and the formula: maps Z-plane samples to W values.
class SampleMapper {
public:
    virtual ~SampleMapper() = default;
    virtual SampleValue Evaluate(const ExtComplex& z) = 0;
    // All samples in order; by default one after another.
    virtual MapOutcome Map(std::span<const ExtComplex> z, std::span<SampleValue> out);
};

using SampleEvaluator = std::function<SampleValue(const ExtComplex& z)>;

// A mapper over a plain callable, one sample at a time.
class CallableMapper : public SampleMapper {
public:
    explicit CallableMapper(SampleEvaluator evaluate) : evaluate_(std::move(evaluate)) {}
    SampleValue Evaluate(const ExtComplex& z) override { return evaluate_(z); }

private:
    SampleEvaluator evaluate_;
};

// The samples of the pieces of a drawing, in order: piece k is [Ends[k-1], Ends[k]).
struct SampleRuns {
    std::vector<ExtComplex> Z;
    std::vector<std::size_t> Ends;
};

SampleRuns FigureSamples(Figure shape, int dx);
// The 25 rays about the point (pixel offsets in the left view).
SampleRuns RaySamples(std::int32_t pointX, std::int32_t pointY, const ViewGeometry& g, int dx);
// The point p as a plane value: ((PointX / u) / 10, (-PointY / u) / 10).
ExtComplex PointValue(std::int32_t pointX, std::int32_t pointY, const ViewGeometry& g);

// Where a W drawing failed: the sample whose evaluation or mapping raised the failure.
struct DrawFailure {
    bool Failed = false;
    ExtComplex At;
};

// The whole W view: figure, rays, axes, image of the point. A floating-point failure of
// the evaluator or of the mapping ends it and propagates (its z noted in `failure`).
void PB13Paintwmf(Canvas& canvas, const ViewSettings& settings);  // EvaluateFormula
void PB13Paintwmf(Canvas& canvas, const ViewSettings& settings, SampleMapper& mapper,
                  DrawFailure* failure = nullptr);
void PB13Paintwmf(Canvas& canvas, const ViewSettings& settings, const SampleEvaluator& evaluate);

// The layers of the W view, for a view that keeps its figure: the figure layer from
// values already mapped (font, blue pen, the pieces), and rays, axes and point over it.
void DrawWFigure(Canvas& canvas, const PlaneMapping& mapping, const SampleRuns& runs,
                 std::span<const SampleValue> values, DrawFailure* failure = nullptr);
void DrawWOverlay(Canvas& canvas, const ViewSettings& settings, SampleMapper& mapper,
                  DrawFailure* failure = nullptr);
// The samples DrawWOverlay maps, in its order: the rays', then the point's.
std::vector<ExtComplex> OverlaySamples(const ViewSettings& settings);

// Maps the runs and draws them, the failure of sample k raised after samples before it
// were drawn; `values` receives every value mapped.
void MapAndDrawRuns(Canvas& canvas, const PlaneMapping& mapping, const SampleRuns& runs,
                    SampleMapper& mapper, std::vector<SampleValue>& values, DrawFailure* failure);
