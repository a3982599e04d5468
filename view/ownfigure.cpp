// Figures of one's own: the kinds and their fields, reading the typed texts, and the
// figure made from them.
#include "ownfigure.h"

#include "texts.h"

namespace {

constexpr const char* Ctx = "Figur";

}  // namespace

// Texts compare as typed, so "1" and "1,0" differ although they read as the same number, and a
// missing key differs from an empty text. The sizes are compared before the loop, which keeps the
// index within b.Points. A point with a part that is not a number makes a piece unequal even to
// its own copy.
bool operator==(const OwnPiece& a, const OwnPiece& b) {
    if (a.Kind != b.Kind || a.Texts != b.Texts || a.Hidden != b.Hidden || a.Points.size() != b.Points.size())
        return false;
    for (std::size_t i = 0; i < a.Points.size(); ++i)
        if (!(a.Points[i].Re == b.Points[i].Re && a.Points[i].Im == b.Points[i].Im)) return false;
    return true;
}

// Built once, on the first call, so the reference stays valid afterwards. OwnPieceKindOf searches
// this list: a new kind has to be added here as well, or its id could not be read back.
const std::vector<OwnPieceKind>& OwnPieceKinds() {
    static const std::vector<OwnPieceKind> kinds = {
        OwnPieceKind::CartesianGrid, OwnPieceKind::PolarGrid,  OwnPieceKind::Segment, OwnPieceKind::Circle,
        OwnPieceKind::Polygon,       OwnPieceKind::Parametric, OwnPieceKind::Drawn,
    };
    return kinds;
}

// Looked up at each call rather than kept, so that the name follows the current language. A value
// outside the enumeration gives an empty text.
std::string OwnPieceKindName(OwnPieceKind kind) {
    switch (kind) {
    case OwnPieceKind::CartesianGrid: return Tr(Ctx, "Kartesisches Gitter");
    case OwnPieceKind::PolarGrid: return Tr(Ctx, "Polargitter");
    case OwnPieceKind::Segment: return Tr(Ctx, "Strecke");
    case OwnPieceKind::Circle: return Tr(Ctx, "Kreis");
    case OwnPieceKind::Polygon: return Tr(Ctx, "Polygon");
    case OwnPieceKind::Parametric: return Tr(Ctx, "Parameterkurve");
    case OwnPieceKind::Drawn: return Tr(Ctx, "Gezeichnete Kurve");
    }
    return {};
}

// Unlike the name, the id is not translated, because lesson files hold it: changing one would make
// files with the old id unreadable for that kind. The views point to string literals and so never
// dangle.
std::string_view OwnPieceKindId(OwnPieceKind kind) {
    switch (kind) {
    case OwnPieceKind::CartesianGrid: return "cartesian_grid";
    case OwnPieceKind::PolarGrid: return "polar_grid";
    case OwnPieceKind::Segment: return "segment";
    case OwnPieceKind::Circle: return "circle";
    case OwnPieceKind::Polygon: return "polygon";
    case OwnPieceKind::Parametric: return "parametric";
    case OwnPieceKind::Drawn: return "drawn";
    }
    return {};
}

// The inverse of OwnPieceKindId, found by trying each listed kind, so the two cannot drift apart.
// The match is exact: "circle" finds the circle, "Circle" nothing.
std::optional<OwnPieceKind> OwnPieceKindOf(std::string_view id) {
    for (OwnPieceKind kind : OwnPieceKinds())
        if (OwnPieceKindId(kind) == id) return kind;
    return std::nullopt;
}

// Made anew at each call for labels in the current language. The keys index OwnPiece::Texts and
// must stay stable; the defaults are texts in the typed notation, so "0,1" means 0.1.
std::vector<OwnFieldSpec> OwnPieceFields(OwnPieceKind kind) {
    using T = OwnFieldType;
    switch (kind) {
    case OwnPieceKind::CartesianGrid:
        // Both steps start empty, so a new grid goes by its counts until a step is typed.
        return {
            {"x_from", Tr(Ctx, "x von"), "-1", T::Real},
            {"x_to", Tr(Ctx, "x bis"), "1", T::Real},
            {"x_count", Tr(Ctx, "Linien Re z = konstant (Anzahl)"), "11", T::Count},
            {"x_step", Tr(Ctx, "oder ihr Abstand"), "", T::Real, true},
            {"y_from", Tr(Ctx, "y von"), "-1", T::Real},
            {"y_to", Tr(Ctx, "y bis"), "1", T::Real},
            {"y_count", Tr(Ctx, "Linien Im z = konstant (Anzahl)"), "11", T::Count},
            {"y_step", Tr(Ctx, "oder ihr Abstand"), "", T::Real, true},
        };
    case OwnPieceKind::PolarGrid:
        // Angles are in radians, and the default range from 0 to 2*PI is a full turn, the widest
        // one allowed.
        return {
            {"centre", Tr(Ctx, "Mittelpunkt"), "0", T::Complex},
            {"r_from", Tr(Ctx, "Radius von"), "0,1", T::Real},
            {"r_to", Tr(Ctx, "Radius bis"), "1", T::Real},
            {"circles", Tr(Ctx, "Kreise (Anzahl)"), "10", T::Count},
            {"r_step", Tr(Ctx, "oder ihr Abstand"), "", T::Real, true},
            {"phi_from", Tr(Ctx, "Winkel von"), "0", T::Real},
            {"phi_to", Tr(Ctx, "Winkel bis"), "2*PI", T::Real},
            {"rays", Tr(Ctx, "Strahlen (Anzahl)"), "12", T::Count},
            {"phi_step", Tr(Ctx, "oder ihr Winkelabstand"), "", T::Real, true},
        };
    case OwnPieceKind::Segment:
        return {
            {"from", Tr(Ctx, "Anfang"), "-1-I", T::Complex},
            {"to", Tr(Ctx, "Ende"), "1+I", T::Complex},
        };
    case OwnPieceKind::Circle:
        return {
            {"centre", Tr(Ctx, "Mittelpunkt"), "0", T::Complex},
            {"radius", Tr(Ctx, "Radius"), "1", T::Real},
        };
    case OwnPieceKind::Polygon:
        // The semicolon separates because the comma is the decimal sign. The default gives the
        // vertices 0, 1 and 1+I, a right triangle when closed.
        return {
            {"vertices", Tr(Ctx, "Ecken (mit ; getrennt)"), "0; 1; 1+I", T::Values},
            {"closed", Tr(Ctx, "geschlossen"), "1", T::Flag},
        };
    case OwnPieceKind::Parametric:
        return {
            {"formula", Tr(Ctx, "Kurve z(Z)"), "-0,1+0,1*I+1,1*EXP(I*Z)", T::Formula},
            {"from", Tr(Ctx, "Z von"), "0", T::Real},
            {"to", Tr(Ctx, "Z bis"), "2*PI", T::Real},
        };
    case OwnPieceKind::Drawn:
        return {};
    }
    return {};
}

OwnPiece NewOwnPiece(OwnPieceKind kind) {
    OwnPiece piece;
    piece.Kind = kind;
    // Optional fields get their empty default too, so each key of the kind is present in Texts.
    for (const OwnFieldSpec& field : OwnPieceFields(kind)) piece.Texts[field.Key] = field.Default;
    return piece;
}

// Texts stays empty, as the kind has no fields; the shape lies in the points alone.
OwnPiece DrawnPiece(std::vector<ExtComplex> points) {
    OwnPiece piece;
    piece.Kind = OwnPieceKind::Drawn;
    piece.Points = std::move(points);
    return piece;
}

std::string OwnFigureName() { return Tr(Ctx, "Eigene Figur"); }

// --- stubs until the pieces are built --------------------------------------------------

std::optional<std::string> OwnPieceProblem(const OwnPiece&, std::size_t) { return std::nullopt; }

OwnFigureResult MakeOwnFigure(const std::vector<OwnPiece>&, int, const PlaneMapping&) {
    OwnFigureResult r;
    r.Message = "not yet";
    return r;
}

bool IsOwnFigure(const Figure& figure) { return figure.Id() == OwnFigureId; }
std::vector<OwnPiece> OwnPiecesOf(const Figure&) { return {}; }
std::size_t EstimateFigureSamples(const Figure& figure, int dx, const PlaneMapping& zMapping) {
    return FigureSamples(figure, dx, zMapping).Z.size();
}
