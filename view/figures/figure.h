// The figure model: a figure is an open list of pieces, each a plane curve that knows
// how the Z view draws it and how the W view samples it.
//
// A piece draws through a ZPen (on the Z view's grid of tenths of the unit) and samples
// through a PieceSampler (runs of Z-plane points for the formula to map), so that a new
// kind of piece is a new class of its own and the drawing of both views stays as it is.
// A figure is immutable and named by an id; a Figure is a shared handle to one, compared
// by its key (id and revision), so that an edited figure of one's own gets a new key.
#pragma once

#include <cstddef>
#include <memory>
#include <ostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "canvas.h"
#include "extcomplex.h"
#include "fpmath.h"
#include "planemapping.h"

// --- coordinates ------------------------------------------------------------------------

// An exact coordinate in tenths of the plane unit: Num / Den tenths (Den > 0).
struct Tenths {
    int Num = 0;
    int Den = 1;

    // The plane value Num / (10 Den) in extended precision.
    Real Plane() const { return Real(Num) / Real(10 * Den); }
    // The same rounded to double.
    double PlaneDouble() const { return Plane().ToDouble(); }
    // Pixels from the centre at `tenthPixels` pixels per tenth, truncated towards 0.
    int Pixels(int tenthPixels) const { return Num * tenthPixels / Den; }

    friend bool operator==(const Tenths& a, const Tenths& b) {
        return static_cast<long long>(a.Num) * b.Den == static_cast<long long>(b.Num) * a.Den;
    }
};

// A point of the plane in exact tenths, y pointing up.
struct TenthPoint {
    Tenths X;
    Tenths Y;
    friend bool operator==(const TenthPoint&, const TenthPoint&) = default;
};

// --- the Z view's side: drawing ---------------------------------------------------------

// Draws pieces on the Z view's canvas through the Z mapping. At scale 1 without panning
// (home) it works on the grid of tenths: the origin at (CenterX, CenterY) and TenthPixels
// pixels per tenth, in integers. Zoomed or panned, every point goes through the mapping
// in extended precision and is rounded to the nearest pixel; lines and large circles are
// cut to the view (widened by a margin), so that no far-off end is held at the canvas's limit.
// Lines that go on from where the last line ended do not move the pen first.
class ZPen {
public:
    // The canvas's pen is `penColor` already.
    ZPen(Canvas& canvas, const PlaneMapping& mapping, Rgb penColor);
    ZPen(Canvas& canvas, const ViewGeometry& g, Rgb penColor) : ZPen(canvas, PlaneMapping{g}, penColor) {}

    const ViewGeometry& Geometry() const { return m_.Geometry; }
    const PlaneMapping& Mapping() const { return m_; }
    // The grid of tenths: scale 1, not panned.
    bool Home() const { return home_; }

    int PixelX(const Tenths& x) const;
    int PixelY(const Tenths& y) const;
    CanvasPoint Pixel(const TenthPoint& p) const { return {PixelX(p.X), PixelY(p.Y)}; }
    // A plane point that lies off the grid of tenths, rounded to the nearest pixel.
    CanvasPoint Pixel(Real x, Real y) const;

    // A straight line between points of the grid; no move first when it goes on from
    // where the last such line ended.
    void Line(const TenthPoint& from, const TenthPoint& to);
    // A straight line between any plane points.
    void PlaneLine(Real x0, Real y0, Real x1, Real y1);
    // A line from the origin at angle alpha (radians, counterclockwise from the positive
    // real axis) of the given length.
    void Spoke(Real alpha, const Tenths& length);
    // A polyline through any points, in pixels.
    void MoveTo(CanvasPoint p);
    void LineTo(CanvasPoint p);
    // A circle of radius r about c (the box's right column and bottom row inclusive).
    void Circle(const TenthPoint& c, const Tenths& r);
    // The arc of that circle counterclockwise from the ray through `from` to the ray
    // through `to` (pixels).
    void Arc(const TenthPoint& c, const Tenths& r, CanvasPoint from, CanvasPoint to);
    // A rectangle from corner a to corner b, drawn as given (b's pixel inclusive).
    void Rectangle(const TenthPoint& a, const TenthPoint& b);

    // The pen colour from here on; set on the canvas only when it changes.
    void UseColor(Rgb color);

private:
    // Pixels of a radius away from home, and whether a box of that radius about p stays
    // well within the canvas's coordinates.
    int RadiusPixels(const Tenths& r) const;
    static bool Fits(CanvasPoint p, int radius);

    Canvas& canvas_;
    PlaneMapping m_;
    bool home_ = true;
    std::optional<TenthPoint> at_;  // where the last line on the grid ended (uncut)
    Rgb color_;
};

// --- the W view's side: sampling --------------------------------------------------------

// The samples of the pieces of a drawing, in order: run k is [Ends[k-1], Ends[k]), and
// belongs to the piece Pieces[k] (its index in the figure; 0 for runs of no figure).
struct SampleRuns {
    std::vector<ExtComplex> Z;
    std::vector<std::size_t> Ends;
    std::vector<std::size_t> Pieces;
};

// dx, the step of the samples: the window's spin box, the page's field, the model and
// lesson files keep it within these.
inline constexpr int MinDx = 1;
inline constexpr int MaxDx = 25;
inline constexpr int StartDx = 5;  // at start

// Lists the samples of pieces, as runs, at a step that follows dx (pixels of the Z view).
class PieceSampler {
public:
    static constexpr long double LineStepPerFactor = 0.08L;  // plane units along straight pieces per unit of StepFactor
    static constexpr long double ArcStepPerFactor = 0.05L;   // radians along circles per unit of StepFactor

    explicit PieceSampler(int dx) : stepFactor_((Real(dx) / 10).ToDouble()), dx_(dx) {}
    // Also with the Z view's mapping, by which pieces of one's own step dx pixels.
    PieceSampler(int dx, const PlaneMapping& zMapping) : PieceSampler(dx) { zMapping_ = zMapping; }

    int Dx() const { return dx_; }
    // The Z view's mapping; without one, the view's at its start size.
    PlaneMapping ZMapping() const { return zMapping_ ? *zMapping_ : PlaneMapping::Of(502, 622); }
    std::size_t Count() const { return runs_.Z.size(); }

    Real LineStep() const { return Real(LineStepPerFactor) * stepFactor_; }
    Real ArcStep() const { return Real(ArcStepPerFactor) * stepFactor_; }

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
            runs_.Z.push_back(zOf(Real(t)));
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
            runs_.Z.push_back(zOf(Real(t)));
            t = (Real(t) + ArcStep()).ToDouble();
        } while (Real(t) <= end + ArcStep());
        EndRun();
    }

    // A run of points the caller has placed itself.
    void Run(const std::vector<ExtComplex>& z) {
        runs_.Z.insert(runs_.Z.end(), z.begin(), z.end());
        EndRun();
    }

    // One sample of a run being built point by point, and the end of that run (nothing
    // when no sample came since the last end).
    void Push(const ExtComplex& z) { runs_.Z.push_back(z); }
    void CloseRun() {
        const std::size_t from = runs_.Ends.empty() ? 0 : runs_.Ends.back();
        if (runs_.Z.size() > from) EndRun();
    }
    // The runs from here on belong to the piece of this index.
    void BeginPiece(std::size_t index) { piece_ = index; }

    SampleRuns Take() { return std::move(runs_); }

private:
    void EndRun() {
        runs_.Ends.push_back(runs_.Z.size());
        runs_.Pieces.push_back(piece_);
    }

    SampleRuns runs_;
    std::size_t piece_ = 0;
    double stepFactor_ = 0.5;
    int dx_ = 5;
    std::optional<PlaneMapping> zMapping_;
};

// --- pieces and figures -----------------------------------------------------------------

// One plane curve of a figure.
class Piece {
public:
    Piece(std::string id, std::string family, std::optional<Rgb> color = std::nullopt)
        : id_(std::move(id)), family_(std::move(family)), color_(color) {}
    virtual ~Piece() = default;

    const std::string& Id() const { return id_; }          // unique within its figure
    const std::string& Family() const { return family_; }  // "circle", "spoke", "horizontal line", ...
    // Its own pen colour in the Z view; none: the figure's (red).
    const std::optional<Rgb>& Color() const { return color_; }

    // Draws it in the Z view; `backward` traces it from its end, where that matters.
    virtual void Trace(ZPen& pen, bool backward) const = 0;
    // Lists its samples for the W view, one run or more.
    virtual void Sample(PieceSampler& sampler) const = 0;
    // Whether its drawing and samples follow the Z view's mapping (pieces of one's own,
    // stepped in pixels); the six figures' pieces do not.
    virtual bool FollowsZMapping() const { return false; }

private:
    std::string id_;
    std::string family_;
    std::optional<Rgb> color_;
};

using PiecePtr = std::shared_ptr<const Piece>;

// The Z view traces a piece, forwards or from its end.
struct ZStroke {
    std::string Piece;
    bool Backward = false;
};

// What identifies a figure's drawings: pictures, samples and failures are kept by it.
struct FigureKey {
    std::string Id;
    unsigned Revision = 0;
    friend bool operator==(const FigureKey&, const FigureKey&) = default;
};

// An immutable figure: its pieces in the order the W view samples them, and the order
// in which the Z view traces them (by default the same, each forwards).
class FigureDefinition {
public:
    FigureDefinition(std::string id, std::string name, std::vector<PiecePtr> pieces,
                     const std::vector<ZStroke>& zOrder = {}, unsigned revision = 0);

    const std::string& Id() const { return key_.Id; }
    const std::string& Name() const { return name_; }  // German, e.g. "Figur 2"; Tr("Figures", ..) for the user
    const FigureKey& Key() const { return key_; }
    const std::vector<PiecePtr>& Pieces() const { return pieces_; }
    // Indices into Pieces() with their direction, in the Z view's order.
    const std::vector<std::pair<std::size_t, bool>>& ZOrder() const { return zOrder_; }
    // Whether any piece follows the Z view's mapping.
    bool FollowsZMapping() const { return followsZ_; }

private:
    FigureKey key_;
    std::string name_;
    std::vector<PiecePtr> pieces_;
    std::vector<std::pair<std::size_t, bool>> zOrder_;
    bool followsZ_ = false;
};

// Names a built-in figure by its id, at compile time.
struct BuiltinFigure {
    std::string_view Id;
};

// A figure as the views and the window hold it: a shared handle to an immutable definition.
class Figure {
public:
    static constexpr BuiltinFigure Halbkreis{"halbkreis"};
    static constexpr BuiltinFigure Kreis{"kreis"};
    static constexpr BuiltinFigure Quadrat{"quadrat"};
    static constexpr BuiltinFigure Figur{"figur"};
    static constexpr BuiltinFigure Figur2{"figur2"};
    static constexpr BuiltinFigure Figur3{"figur3"};

    Figure(BuiltinFigure builtin);  // NOLINT(google-explicit-constructor): names read as values
    explicit Figure(std::shared_ptr<const FigureDefinition> definition);

    const FigureDefinition& Definition() const { return *definition_; }
    const FigureDefinition* operator->() const { return definition_.get(); }
    const std::string& Id() const { return definition_->Id(); }
    const std::string& Name() const { return definition_->Name(); }
    // The name as both front ends show it, in the text language.
    std::string ShownName() const;
    const FigureKey& Key() const { return definition_->Key(); }

    friend bool operator==(const Figure& a, const Figure& b) { return a.Key() == b.Key(); }

private:
    std::shared_ptr<const FigureDefinition> definition_;
};

// The six figures of the window, in the order of its buttons.
const std::vector<Figure>& BuiltinFigures();

// Draws the pieces in the Z view's order through the Z mapping with the canvas's pen, which is `color`; a piece
// with a colour of its own is drawn in that.
void DrawFigurePieces(Canvas& canvas, const PlaneMapping& mapping, const FigureDefinition& figure, Rgb color);
// The same at home.
void DrawFigurePieces(Canvas& canvas, const ViewGeometry& g, const FigureDefinition& figure, Rgb color);

// The samples of every piece, in order, at the step that follows dx.
SampleRuns FigureSamples(const Figure& figure, int dx);
// The same, pieces of one's own stepping dx pixels of this Z view mapping.
SampleRuns FigureSamples(const Figure& figure, int dx, const PlaneMapping& zMapping);

// What a figure's drawings and samples depend on besides the figure and dx: for a figure
// that follows the Z view's mapping, that mapping; nothing for the six.
struct ZScaleKey {
    int CenterX = 0, CenterY = 0, TenthPixels = 0;
    double Zoom = 1.0, OffsetX = 0, OffsetY = 0;
    friend bool operator==(const ZScaleKey&, const ZScaleKey&) = default;
};
std::optional<ZScaleKey> ZScaleKeyOf(const Figure& figure, const PlaneMapping& zMapping);

// For test messages: the figure's id.
void PrintTo(const Figure& figure, std::ostream* os);
