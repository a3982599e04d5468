// Figures, their handles, and the walk over their pieces that both views share.
#include "figure.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "pixels.h"
#include "texts.h"
#include "zclip.h"

// --- ZPen ---------------------------------------------------------------------------------

ZPen::ZPen(Canvas& canvas, const PlaneMapping& mapping, Rgb penColor)
    : canvas_(canvas), m_(mapping), home_(mapping.IsHome()), color_(penColor) {}

// At home Pixels truncates towards 0 before the centre is added, which keeps mirrored points
// mirrored: at 25 pixels per tenth, 1/2 and -1/2 tenth give 12 and -12.
int ZPen::PixelX(const Tenths& x) const {
    if (home_) return m_.Geometry.CenterX + x.Pixels(m_.Geometry.TenthPixels);
    return RoundPixel(m_.PixelX(x.Plane().Raw()));
}

int ZPen::PixelY(const Tenths& y) const {
    if (home_) return m_.Geometry.CenterY - y.Pixels(m_.Geometry.TenthPixels);
    return RoundPixel(m_.PixelY(y.Plane().Raw()));
}

CanvasPoint ZPen::Pixel(Real x, Real y) const {
    if (!home_) return {RoundPixel(m_.PixelX(x.Raw())), RoundPixel(m_.PixelY(y.Raw()))};
    const ViewGeometry& g = m_.Geometry;
    const Real unit = Real(10) * g.TenthPixels;
    return {RoundPixel((x * unit + g.CenterX).Raw()), RoundPixel((Real(g.CenterY) - y * unit).Raw())};
}

// Truncated at home like the grid points, so a circle of radius r about 0 reaches the very pixel
// of the point at r.
int ZPen::RadiusPixels(const Tenths& r) const {
    if (home_) return r.Pixels(m_.Geometry.TenthPixels);
    return RoundPixel((r.Plane() * m_.UnitPixels()).Raw());
}

bool ZPen::Fits(CanvasPoint p, int radius) {
    // The sums are taken in long long, so a coordinate near the limits of int cannot overflow. A
    // radius of LargeRadius or more fails wherever its centre lies.
    constexpr long long Room = CanvasCoordinateLimit / 2;
    return std::abs(static_cast<long long>(p.X)) + radius < Room && std::abs(static_cast<long long>(p.Y)) + radius < Room &&
           radius < LargeRadius;
}

void ZPen::Line(const TenthPoint& from, const TenthPoint& to) {
    if (!home_) {
        // Cut to the view; only a line whose ends both stayed leaves the pen where the
        // next one starts.
        const bool goesOn = at_ == from;
        // Emptied before the clipping, so that a line wholly outside the view, which returns
        // early, makes the next one move first. goesOn has to be read before this.
        at_.reset();
        const double startX = m_.PixelX(from.X.Plane().Raw()), startY = m_.PixelY(from.Y.Plane().Raw());
        const double endX = m_.PixelX(to.X.Plane().Raw()), endY = m_.PixelY(to.Y.Plane().Raw());
        double x0 = startX, y0 = startY, x1 = endX, y1 = endY;
        if (!ClipLine(ClipBoxOf(m_.Geometry), x0, y0, x1, y1)) return;
        // ClipLine cuts the four coordinates in place. A start it has moved is no longer where the
        // pen stands, so even a line that goes on needs a MoveTo then.
        if (!goesOn || x0 != startX || y0 != startY) canvas_.MoveTo(RoundPixel(x0), RoundPixel(y0));
        canvas_.LineTo(RoundPixel(x1), RoundPixel(y1));
        // After a cut end the pen stands where the line was cut, not at `to`; at_ stays empty, and
        // the next line moves to its own start or entry point.
        if (x1 == endX && y1 == endY) at_ = to;
        return;
    }
    if (at_ != from) {
        const CanvasPoint p = Pixel(from);
        canvas_.MoveTo(p.X, p.Y);
    }
    const CanvasPoint q = Pixel(to);
    canvas_.LineTo(q.X, q.Y);
    at_ = to;
}

// Points given as Real have no exact tenths to keep in at_, so a Line after this one moves the pen
// even when the ends meet.
void ZPen::PlaneLine(Real x0, Real y0, Real x1, Real y1) {
    at_.reset();
    if (home_) {
        const CanvasPoint p = Pixel(x0, y0);
        const CanvasPoint q = Pixel(x1, y1);
        canvas_.MoveTo(p.X, p.Y);
        canvas_.LineTo(q.X, q.Y);
        return;
    }
    DrawClippedLine(canvas_, ClipBoxOf(m_.Geometry), m_.PixelX(x0.Raw()), m_.PixelY(y0.Raw()), m_.PixelX(x1.Raw()),
                    m_.PixelY(y1.Raw()));
}

// At home the length is whole pixels of the grid and the angle is taken about the
// centre pixel, as the spokes have always been drawn.
void ZPen::Spoke(Real alpha, const Tenths& length) {
    if (!home_) {
        const Real l = length.Plane();
        PlaneLine(Real(0), Real(0), Cos(alpha) * l, Sin(alpha) * l);
        return;
    }
    const ViewGeometry& g = m_.Geometry;
    // The length is cut to whole pixels before the cosine and sine: at 25 pixels per tenth, 10
    // tenths are 250 pixels, and at 60 degrees the end lies 125 right of the centre.
    const int pixels = length.Pixels(g.TenthPixels);
    const Real x0 = g.CenterX;
    const Real y0 = g.CenterY;
    MoveTo({g.CenterX, g.CenterY});
    LineTo({RoundPixel((Cos(alpha) * pixels + x0).Raw()), RoundPixel((y0 - Sin(alpha) * pixels).Raw())});
}

void ZPen::MoveTo(CanvasPoint p) {
    at_.reset();
    canvas_.MoveTo(p.X, p.Y);
}

void ZPen::LineTo(CanvasPoint p) {
    at_.reset();
    canvas_.LineTo(p.X, p.Y);
}

void ZPen::Circle(const TenthPoint& c, const Tenths& r) {
    at_.reset();
    if (!home_) {
        const CanvasPoint p = Pixel(c);
        const int rp = RadiusPixels(r);
        // A circle too large or too far off for a pixel box is handed on with its unrounded centre
        // and radius, as a full turn from 0 to 2 Pi. At home this check is skipped.
        if (!Fits(p, rp)) {
            DrawLargeArc(canvas_, ClipBoxOf(m_.Geometry), m_.PixelX(c.X.Plane().Raw()), m_.PixelY(c.Y.Plane().Raw()),
                         (r.Plane() * m_.UnitPixels()).ToDouble(), 0, 2 * Pi);
            return;
        }
    }
    const CanvasPoint p = Pixel(c);
    const int rp = RadiusPixels(r);
    canvas_.Ellipse(p.X - rp, p.Y - rp, p.X + rp + 1, p.Y + rp + 1);
}

void ZPen::Arc(const TenthPoint& c, const Tenths& r, CanvasPoint from, CanvasPoint to) {
    at_.reset();
    const CanvasPoint p = Pixel(c);
    const int rp = RadiusPixels(r);
    if (!home_ && !Fits(p, rp)) {
        // Rows grow downwards, so the row difference is centre minus point, which makes the angles
        // counterclockwise: a point 10 rows straight above p gives atan2(10, 0), a quarter turn.
        // Converting to double first keeps the subtraction from overflowing int.
        const auto angle = [p](CanvasPoint q) { return std::atan2(double(p.Y) - q.Y, double(q.X) - p.X); };
        DrawLargeArc(canvas_, ClipBoxOf(m_.Geometry), m_.PixelX(c.X.Plane().Raw()), m_.PixelY(c.Y.Plane().Raw()),
                     (r.Plane() * m_.UnitPixels()).ToDouble(), angle(from), angle(to));
        return;
    }
    canvas_.Arc(p.X - rp, p.Y - rp, p.X + rp + 1, p.Y + rp + 1, from.X, from.Y, to.X, to.Y);
}

void ZPen::Rectangle(const TenthPoint& a, const TenthPoint& b) {
    at_.reset();
    const CanvasPoint p = Pixel(a);
    const CanvasPoint q = Pixel(b);
    if (!home_ && !(Fits(p, 0) && Fits(q, 0))) {
        // Its outline, cut to the view: the brush of the figures is clear.
        const Real ax = a.X.Plane(), ay = a.Y.Plane(), bx = b.X.Plane(), by = b.Y.Plane();
        // Each side is clipped by itself, from the exact corners and not from the rounded p and q.
        PlaneLine(ax, ay, bx, ay);
        PlaneLine(bx, ay, bx, by);
        PlaneLine(bx, by, ax, by);
        PlaneLine(ax, by, ax, ay);
        return;
    }
    canvas_.Rectangle(p.X, p.Y, q.X + 1, q.Y + 1);
}

void ZPen::UseColor(Rgb color) {
    if (color == color_) return;
    canvas_.SetPenColor(color);
    color_ = color;
}

// --- figures ------------------------------------------------------------------------------

FigureDefinition::FigureDefinition(std::string id, std::string name, std::vector<PiecePtr> pieces,
                                   const std::vector<ZStroke>& zOrder, unsigned revision)
    : key_{std::move(id), revision}, name_(std::move(name)), pieces_(std::move(pieces)) {
    auto indexOf = [this](const std::string& pieceId) {
        for (std::size_t i = 0; i < pieces_.size(); ++i)
            if (pieces_[i]->Id() == pieceId) return i;
        throw std::invalid_argument("figure " + key_.Id + " has no piece " + pieceId);
    };
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        if (!pieces_[i]) throw std::invalid_argument("figure " + key_.Id + " has an empty piece");
        // indexOf finds the first piece with an id, so a second one with the same id gets a
        // smaller index than its own.
        if (indexOf(pieces_[i]->Id()) != i)
            throw std::invalid_argument("figure " + key_.Id + " has two pieces " + pieces_[i]->Id());
    }
    for (const PiecePtr& piece : pieces_) followsZ_ = followsZ_ || piece->FollowsZMapping();
    if (zOrder.empty()) {
        for (std::size_t i = 0; i < pieces_.size(); ++i) zOrder_.emplace_back(i, false);
    } else {
        // A given order is taken as it is: a piece it leaves out is still sampled but not traced
        // in the Z view, and an unknown id throws out of the constructor.
        for (const ZStroke& stroke : zOrder) zOrder_.emplace_back(indexOf(stroke.Piece), stroke.Backward);
    }
}

std::string Figure::ShownName() const { return Tr("Figures", Name().c_str()); }

Figure::Figure(BuiltinFigure builtin) {
    for (const Figure& f : BuiltinFigures()) {
        if (f.Id() == builtin.Id) {
            definition_ = f.definition_;
            return;
        }
    }
    throw std::invalid_argument("no built-in figure " + std::string(builtin.Id));
}

// With null refused here, the accessors can dereference definition_ without a check.
Figure::Figure(std::shared_ptr<const FigureDefinition> definition) : definition_(std::move(definition)) {
    if (!definition_) throw std::invalid_argument("a figure needs a definition");
}

void DrawFigurePieces(Canvas& canvas, const ViewGeometry& g, const FigureDefinition& figure, Rgb color) {
    DrawFigurePieces(canvas, PlaneMapping{g}, figure, color);
}

void DrawFigurePieces(Canvas& canvas, const PlaneMapping& mapping, const FigureDefinition& figure, Rgb color) {
    ZPen pen(canvas, mapping, color);
    for (const auto& [index, backward] : figure.ZOrder()) {
        const Piece& piece = *figure.Pieces()[index];
        pen.UseColor(piece.Color().value_or(color));
        piece.Trace(pen, backward);
    }
}

namespace {

// Every piece's runs, each run marked with the index of its piece.
SampleRuns SampleEachPiece(const Figure& figure, PieceSampler& sampler) {
    for (std::size_t k = 0; k < figure->Pieces().size(); ++k) {
        // Must come before Sample: EndRun stamps each run it closes with the index set here, and
        // one piece may close several.
        sampler.BeginPiece(k);
        figure->Pieces()[k]->Sample(sampler);
    }
    return sampler.Take();
}

}  // namespace

SampleRuns FigureSamples(const Figure& figure, int dx) {
    // With dx = 5 the step factor is 0.5, so StraightRun steps 0.04 plane units and ClosedRun
    // 0.025 radians.
    PieceSampler sampler(dx);
    return SampleEachPiece(figure, sampler);
}

SampleRuns FigureSamples(const Figure& figure, int dx, const PlaneMapping& zMapping) {
    PieceSampler sampler(dx, zMapping);
    return SampleEachPiece(figure, sampler);
}

std::optional<ZScaleKey> ZScaleKeyOf(const Figure& figure, const PlaneMapping& m) {
    if (!figure->FollowsZMapping()) return std::nullopt;
    return ZScaleKey{m.Geometry.CenterX, m.Geometry.CenterY, m.Geometry.TenthPixels, m.Zoom, m.OffsetX, m.OffsetY};
}

void PrintTo(const Figure& figure, std::ostream* os) { *os << figure.Id(); }
