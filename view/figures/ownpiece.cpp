/*
 * Describes the kinds of piece as data: for each kind a translated name, a fixed id and the fields
 * with their labels, starting texts and types. New pieces are filled from these field lists, and
 * the same keys are later used to look up the typed texts when paths are made. Nothing here checks
 * a text or a point; that happens when the piece is read. A new kind needs an entry in the list of
 * kinds and a case in each switch, since the fallbacks after them return empty results.
 */
#include "ownpiece.h"

#include "texts.h"

bool operator==(const OwnPiece& a, const OwnPiece& b) {
    // The sizes are compared first, so the loop below can index both lists safely. Texts are
    // compared as typed: "1" and "1,0" make two different pieces.
    if (a.Kind != b.Kind || a.Texts != b.Texts || a.Hidden != b.Hidden || a.Points.size() != b.Points.size())
        return false;
    // Coordinates are compared exactly, without a tolerance. A NaN in a point makes a piece
    // unequal even to itself.
    for (std::size_t i = 0; i < a.Points.size(); ++i)
        if (!(a.Points[i].Re == b.Points[i].Re && a.Points[i].Im == b.Points[i].Im)) return false;
    return true;
}

// The list is built once and handed out by reference. OwnPieceKindOf searches only here, so a kind
// left out could not be found by its id.
const std::vector<OwnPieceKind>& OwnPieceKinds() {
    static const std::vector<OwnPieceKind> kinds = {
        OwnPieceKind::CartesianGrid, OwnPieceKind::PolarGrid,  OwnPieceKind::Segment, OwnPieceKind::Circle,
        OwnPieceKind::Polygon,       OwnPieceKind::Parametric, OwnPieceKind::Drawn,
    };
    return kinds;
}

// Translated at each call, so the name is not fixed at program start.
std::string OwnPieceKindName(OwnPieceKind kind) {
    switch (kind) {
    case OwnPieceKind::CartesianGrid: return Tr("OwnFigure", "Kartesisches Gitter");
    case OwnPieceKind::PolarGrid: return Tr("OwnFigure", "Polargitter");
    case OwnPieceKind::Segment: return Tr("OwnFigure", "Strecke");
    case OwnPieceKind::Circle: return Tr("OwnFigure", "Kreis");
    case OwnPieceKind::Polygon: return Tr("OwnFigure", "Polygon");
    case OwnPieceKind::Parametric: return Tr("OwnFigure", "Parameterkurve");
    case OwnPieceKind::Drawn: return Tr("OwnFigure", "Gezeichnete Kurve");
    }
    return {};
}

// Unlike the names, the ids are not translated. The views point at string literals and stay valid
// for the whole run.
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

// Runs the ids backwards by trying each kind, so there is no second table to keep in step. The
// match is exact, including case.
std::optional<OwnPieceKind> OwnPieceKindOf(std::string_view id) {
    for (OwnPieceKind kind : OwnPieceKinds())
        if (OwnPieceKindId(kind) == id) return kind;
    return std::nullopt;
}

// The keys must match those PieceReader asks for: a key renamed on one side only would read as a
// blank field. Defaults are texts as a user would type them, hence the decimal comma.
std::vector<OwnFieldSpec> OwnPieceFields(OwnPieceKind kind) {
    using T = OwnFieldType;
    switch (kind) {
    case OwnPieceKind::CartesianGrid:
        // The defaults give 11 lines each way, 0.2 apart. The step fields start blank, which lets
        // the counts apply.
        return {
            {"x_from", Tr("OwnFigure", "x von"), "-1", T::Real},
            {"x_to", Tr("OwnFigure", "x bis"), "1", T::Real},
            {"x_count", Tr("OwnFigure", "Linien Re z = konstant (Anzahl)"), "11", T::Count},
            {"x_step", Tr("OwnFigure", "oder ihr Abstand"), "", T::Real, true},
            {"y_from", Tr("OwnFigure", "y von"), "-1", T::Real},
            {"y_to", Tr("OwnFigure", "y bis"), "1", T::Real},
            {"y_count", Tr("OwnFigure", "Linien Im z = konstant (Anzahl)"), "11", T::Count},
            {"y_step", Tr("OwnFigure", "oder ihr Abstand"), "", T::Real, true},
        };
    case OwnPieceKind::PolarGrid:
        // As they stand, the defaults give circles at 0.1, 0.2 and so on up to 1, and a ray at
        // every 30 degrees.
        return {
            {"centre", Tr("OwnFigure", "Mittelpunkt"), "0", T::Complex},
            {"r_from", Tr("OwnFigure", "Radius von"), "0,1", T::Real},
            {"r_to", Tr("OwnFigure", "Radius bis"), "1", T::Real},
            {"circles", Tr("OwnFigure", "Kreise (Anzahl)"), "10", T::Count},
            {"r_step", Tr("OwnFigure", "oder ihr Abstand"), "", T::Real, true},
            {"phi_from", Tr("OwnFigure", "Winkel von"), "0", T::Real},
            {"phi_to", Tr("OwnFigure", "Winkel bis"), "2*PI", T::Real},
            {"rays", Tr("OwnFigure", "Strahlen (Anzahl)"), "12", T::Count},
            {"phi_step", Tr("OwnFigure", "oder ihr Winkelabstand"), "", T::Real, true},
        };
    case OwnPieceKind::Segment:
        return {
            {"from", Tr("OwnFigure", "Anfang"), "-1-I", T::Complex},
            {"to", Tr("OwnFigure", "Ende"), "1+I", T::Complex},
        };
    case OwnPieceKind::Circle:
        return {
            {"centre", Tr("OwnFigure", "Mittelpunkt"), "0", T::Complex},
            {"radius", Tr("OwnFigure", "Radius"), "1", T::Real},
        };
    case OwnPieceKind::Polygon:
        return {
            {"vertices", Tr("OwnFigure", "Ecken (mit ; getrennt)"), "0; 1; 1+I", T::Values},
            {"closed", Tr("OwnFigure", "geschlossen"), "1", T::Flag},
        };
    case OwnPieceKind::Parametric:
        // The default runs once round a circle of radius 1.1 about -0.1+0.1i, starting at 1+0.1i
        // for Z = 0.
        return {
            {"formula", Tr("OwnFigure", "Kurve z(Z)"), "-0,1+0,1*I+1,1*EXP(I*Z)", T::Formula},
            {"from", Tr("OwnFigure", "Z von"), "0", T::Real},
            {"to", Tr("OwnFigure", "Z bis"), "2*PI", T::Real},
        };
    case OwnPieceKind::Drawn:
        // A drawn piece has no typed fields; its shape lies in Points.
        return {};
    }
    return {};
}

OwnPiece NewOwnPiece(OwnPieceKind kind) {
    OwnPiece piece;
    piece.Kind = kind;
    // Each field gets an entry, even a blank one. For a drawn piece the loop does nothing and the
    // map stays empty.
    for (const OwnFieldSpec& field : OwnPieceFields(kind)) piece.Texts[field.Key] = field.Default;
    return piece;
}

// Takes the points as they come; too many, unusable or equal ones are refused only when the piece
// is read.
OwnPiece DrawnPiece(std::vector<ExtComplex> points) {
    OwnPiece piece;
    piece.Kind = OwnPieceKind::Drawn;
    piece.Points = std::move(points);
    return piece;
}

std::string OwnFigureName() { return Tr("OwnFigure", "Eigene Figur"); }
