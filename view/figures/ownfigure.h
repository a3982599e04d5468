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
#include "ownpiece.h"
#include "planemapping.h"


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
