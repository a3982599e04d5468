// Figures of one's own: pieces a teacher types (grids, segments, circles, polygons,
// parametric curves) or draws (a polyline of points), as an editor keeps them, and the
// figure made from them. Plain C++ without Qt.
//
// A piece keeps its texts exactly as typed, so that an editor shows them again; every
// number is read like a typed value of the window (complexinput.h: decimal comma or point,
// constants like PI, expressions without Z), the parametric curve's text like the formula
// field with Z running over a real interval. Texts are 8-bit Windows-1252 as the formula
// field's; messages are German UTF-8 through Tr.
//
// Sampling: an own piece is sampled at dx pixels of the Z view along the curve (the scale
// from ViewSettings::ZMapping()), where it is visible and a few dx beyond the view's edge.
// A parametric curve breaks (a gap) at a parameter where its text fails, faults (guard or
// range: no value, only a substitute) or gives no finite value within MaxTypedPart; such
// points are not reported one by one, the gaps show them in both views.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "extcomplex.h"
#include "figure.h"
#include "planemapping.h"

// The kinds of piece of one's own, in the order an editor lists them.
enum class OwnPieceKind {
    CartesianGrid,  // the lines Re z = c and Im z = c over ranges of x and y
    PolarGrid,      // circles |z - c| = r (arcs over the angle range) and rays from c
    Segment,        // two complex ends
    Circle,         // centre and radius
    Polygon,        // vertices as complex values separated by ";", open or closed
    Parametric,     // a formula in Z, Z running over [a, b]
    Drawn,          // a polyline of points drawn with the mouse (no text fields)
};

// How an editor shows a field and how it is read.
enum class OwnFieldType {
    Real,     // a typed value with imaginary part 0
    Complex,  // a typed complex value
    Count,    // a typed value that is a whole number >= 0
    Values,   // typed complex values separated by ";" (the comma is the decimal sign)
    Formula,  // a formula text in Z (the parametric curve)
    Flag,     // "1" or "0" (a check box)
};

// One field of a kind: its key (stable, used in lesson files), its label (German through
// Tr, in the current language), the text a new piece starts with, and whether it may be
// left empty (then the field's rule says what empty means).
struct OwnFieldSpec {
    std::string Key;
    std::string Label;
    std::string Default;
    OwnFieldType Type = OwnFieldType::Real;
    bool Optional = false;
};

// The kinds in the order of an editor's list.
const std::vector<OwnPieceKind>& OwnPieceKinds();
// Its name for the user (German through Tr), e.g. "Kartesisches Gitter".
std::string OwnPieceKindName(OwnPieceKind kind);
// Its stable id in lesson files, e.g. "cartesian_grid"; and back (none for an unknown id).
std::string_view OwnPieceKindId(OwnPieceKind kind);
std::optional<OwnPieceKind> OwnPieceKindOf(std::string_view id);
// Its fields in the order an editor shows them.
//  CartesianGrid: x_from, x_to, y_from, y_to (Real); x_count, y_count (Count: lines
//    Re z = c and Im z = c, 0 for none); x_step, y_step (Real, optional: when given, the
//    lines are from, from + step, ... up to to, and the count is not read).
//  PolarGrid: centre (Complex); r_from, r_to (Real, 0 <= r_from < r_to); circles (Count);
//    r_step (optional); phi_from, phi_to (Real radians, a range of at most a full turn);
//    rays (Count); phi_step (optional). Circles are arcs over the angle range (full circles
//    for a full turn), rays run from the centre out to r_to.
//  Segment: from, to (Complex). Circle: centre (Complex), radius (Real > 0).
//  Polygon: vertices (Values, at least 2), closed (Flag).
//  Parametric: formula (Formula), from, to (Real, from < to).
//  Drawn: none; its points are OwnPiece::Points.
std::vector<OwnFieldSpec> OwnPieceFields(OwnPieceKind kind);

// A piece as an editor keeps it.
struct OwnPiece {
    OwnPieceKind Kind = OwnPieceKind::Segment;
    std::map<std::string, std::string> Texts;  // by field key, as typed; a missing key is empty
    bool Hidden = false;                       // kept, but neither drawn nor sampled
    std::vector<ExtComplex> Points;            // a drawn curve's points (plane values)
    friend bool operator==(const OwnPiece& a, const OwnPiece& b);
};

// A new piece of this kind with every field at its default text.
OwnPiece NewOwnPiece(OwnPieceKind kind);
// A drawn curve through these points.
OwnPiece DrawnPiece(std::vector<ExtComplex> points);

// Limits: pieces of a figure, lines of a grid, vertices of a polygon, points of a drawn
// curve, and samples of a whole figure (estimated before anything is sampled).
inline constexpr std::size_t MaxOwnPieces = 1000;
inline constexpr std::size_t MaxOwnGridLines = 10000;
inline constexpr std::size_t MaxOwnVertices = 10000;
inline constexpr std::size_t MaxOwnDrawnPoints = 10000;
inline constexpr std::size_t MaxOwnFigureSamples = 2000000;

// The id of a figure of one's own (never one of the six) and its name for the user.
inline constexpr std::string_view OwnFigureId = "eigene";
std::string OwnFigureName();

// Either a figure or the German message why not (naming the piece and field).
struct OwnFigureResult {
    std::optional<Figure> Value;
    std::string Message;  // empty when Value holds a figure
    // Where a refusal lies, for an editor to point at: the piece (from 0) and the key of
    // its field. No piece when the figure as a whole is refused (no pieces, too many, too
    // many samples); no field (empty) when the piece as a whole is (a grid without lines).
    std::optional<std::size_t> Piece;
    std::string Field;
    explicit operator bool() const { return Value.has_value(); }
};

// Why this piece cannot be used, naming it as piece `number` (from 1) and the field;
// nothing when it can.
std::optional<std::string> OwnPieceProblem(const OwnPiece& piece, std::size_t number = 1);

// Reads every piece and makes the figure (id OwnFigureId, a new revision each time, so
// that pictures and samples kept for an earlier one are not taken for it). Refused: no
// pieces, too many, any piece's problem (hidden pieces are read too), or more than
// MaxOwnFigureSamples samples at dx with this Z mapping, counted before any sample is
// made. Should a later mapping (a larger view) give more, sampling stops at the bound.
OwnFigureResult MakeOwnFigure(const std::vector<OwnPiece>& pieces, int dx, const PlaneMapping& zMapping);
// The same without counting samples: a figure read from a lesson, which the model bounds
// in its own view when it opens the lesson.
OwnFigureResult MakeOwnFigure(const std::vector<OwnPiece>& pieces);

// Whether the figure is one of one's own, and its pieces as typed (empty for the six).
bool IsOwnFigure(const Figure& figure);
std::vector<OwnPiece> OwnPiecesOf(const Figure& figure);

// The samples a figure has at dx with this Z mapping, counted without sampling; for the
// six the count of FigureSamples. A parametric curve is evaluated on its coarse grid.
std::size_t EstimateFigureSamples(const Figure& figure, int dx, const PlaneMapping& zMapping);
