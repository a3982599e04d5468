// Figures, their handles, and the walk over their pieces that both views share.
#include "figure.h"

#include <stdexcept>

#include "pixels.h"

// --- ZPen ---------------------------------------------------------------------------------

CanvasPoint ZPen::Pixel(Real x, Real y) const {
    // A plane unit is ten tenths, so at 20 pixels per tenth x = 0.25 lies 50 pixels right of
    // CenterX. y is subtracted because canvas rows grow downwards, and rounding comes last, on the
    // finished sum.
    const Real unit = Real(10) * g_.TenthPixels;
    return {RoundPixel((x * unit + g_.CenterX).Raw()), RoundPixel((Real(g_.CenterY) - y * unit).Raw())};
}

void ZPen::Line(const TenthPoint& from, const TenthPoint& to) {
    // at_ is empty until a Line has ended and after the other drawing calls, and an empty optional
    // equals no point, so the pen moves then too.
    if (at_ != from) {
        const CanvasPoint p = Pixel(from);
        canvas_.MoveTo(p.X, p.Y);
    }
    const CanvasPoint q = Pixel(to);
    canvas_.LineTo(q.X, q.Y);
    at_ = to;
}

// Pixels have no exact point in tenths, so at_ is emptied and the next Line moves the pen itself.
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
    const CanvasPoint p = Pixel(c);
    const int rp = r.Pixels(g_.TenthPixels);
    // The box excludes its right and bottom edge, hence the + 1: centre 100 and radius 20 give 80
    // to 121, which covers 80 to 120, evenly about the centre.
    canvas_.Ellipse(p.X - rp, p.Y - rp, p.X + rp + 1, p.Y + rp + 1);
}

void ZPen::Arc(const TenthPoint& c, const Tenths& r, CanvasPoint from, CanvasPoint to) {
    at_.reset();
    const CanvasPoint p = Pixel(c);
    const int rp = r.Pixels(g_.TenthPixels);
    canvas_.Arc(p.X - rp, p.Y - rp, p.X + rp + 1, p.Y + rp + 1, from.X, from.Y, to.X, to.Y);
}

void ZPen::Rectangle(const TenthPoint& a, const TenthPoint& b) {
    at_.reset();
    const CanvasPoint p = Pixel(a);
    const CanvasPoint q = Pixel(b);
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
        // The null test must come before indexOf, which dereferences entries from 0 up to the
        // first match. That match is i at the latest, so later entries, not yet tested, are not
        // touched. An earlier match means two pieces share an id.
        if (!pieces_[i]) throw std::invalid_argument("figure " + key_.Id + " has an empty piece");
        if (indexOf(pieces_[i]->Id()) != i)
            throw std::invalid_argument("figure " + key_.Id + " has two pieces " + pieces_[i]->Id());
    }
    for (const PiecePtr& piece : pieces_) followsZ_ = followsZ_ || piece->FollowsZMapping();
    if (zOrder.empty()) {
        for (std::size_t i = 0; i < pieces_.size(); ++i) zOrder_.emplace_back(i, false);
    } else {
        for (const ZStroke& stroke : zOrder) zOrder_.emplace_back(indexOf(stroke.Piece), stroke.Backward);
    }
}

// BuiltinFigures builds its list on the first call, through the other constructor; using this one
// there would enter the same static initialisation again.
Figure::Figure(BuiltinFigure builtin) {
    for (const Figure& f : BuiltinFigures()) {
        if (f.Id() == builtin.Id) {
            definition_ = f.definition_;
            return;
        }
    }
    throw std::invalid_argument("no built-in figure " + std::string(builtin.Id));
}

Figure::Figure(std::shared_ptr<const FigureDefinition> definition) : definition_(std::move(definition)) {
    if (!definition_) throw std::invalid_argument("a figure needs a definition");
}

void DrawFigurePieces(Canvas& canvas, const ViewGeometry& g, const FigureDefinition& figure, Rgb color) {
    ZPen pen(canvas, g, color);
    for (const auto& [index, backward] : figure.ZOrder()) {
        const Piece& piece = *figure.Pieces()[index];
        // A piece without a colour gets the figure's back after a coloured one. The canvas's pen
        // keeps the last piece's colour on return.
        pen.UseColor(piece.Color().value_or(color));
        piece.Trace(pen, backward);
    }
}

SampleRuns FigureSamples(const Figure& figure, int dx) {
    PieceSampler sampler(dx);
    for (const PiecePtr& piece : figure->Pieces()) piece->Sample(sampler);
    return sampler.Take();
}

SampleRuns FigureSamples(const Figure& figure, int dx, const PlaneMapping& zMapping) {
    PieceSampler sampler(dx, zMapping);
    for (const PiecePtr& piece : figure->Pieces()) piece->Sample(sampler);
    return sampler.Take();
}

// One empty key equals another, so zooming and panning make no difference to the key of a figure
// that ignores the mapping.
std::optional<ZScaleKey> ZScaleKeyOf(const Figure& figure, const PlaneMapping& m) {
    if (!figure->FollowsZMapping()) return std::nullopt;
    return ZScaleKey{m.Geometry.CenterX, m.Geometry.CenterY, m.Geometry.TenthPixels, m.Zoom, m.OffsetX, m.OffsetY};
}

void PrintTo(const Figure& figure, std::ostream* os) { *os << figure.Id(); }
