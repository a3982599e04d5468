// How the line options draw: a colour for each piece of a figure, the same in both views,
// with the first part of each run lighter; and the W view's jump rule, which breaks a line
// where the image of a run jumps (a cut or a pole between two samples) rather than join
// the two sides by a long straight line.
//
// The jump rule. A sample whose value is a substitute (code 2 or 4) is not drawn, so the
// line breaks there. Two consecutive samples of a run whose images lie more than
// JumpPixels apart while the samples themselves lie close are refined: the formula is
// evaluated at the midpoint, each half that is still that long is refined again, and each
// half that is not is joined. A steep but continuous stretch thus converges and is joined
// through the midpoints; a jump stays as long as it is at every level, and after
// MaxBisections levels (or RefineBudget evaluations for the pair) what is still unresolved
// is left as a gap. A midpoint whose value is a substitute or lies out of range breaks
// the line as a sample does. No drawn segment is then longer than JumpPixels unless its
// samples lie far apart in the plane (points a piece placed itself).
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "canvas.h"
#include "figure.h"
#include "lineoptions.h"
#include "planemapping.h"
#include "samplemapper.h"

// Where a W drawing failed: the sample whose evaluation or mapping raised the failure.
struct DrawFailure {
    bool Failed = false;
    ExtComplex At;
};
struct ViewSettings;

// Colours that colour-blind viewers still tell apart (the set of Okabe and Ito without its
// black, which the axes have, and its yellow, which the point has), one after another
// along the figure's pieces.
inline constexpr std::array<Rgb, 6> PiecePalette{0xE69F00, 0x56B4E9, 0x009E73, 0x0072B2, 0xD55E00, 0xCC79A7};

// Piece `index` of the figure: its own colour if it has one, else the palette's in turn.
Rgb PieceColour(const FigureDefinition& figure, std::size_t index);
// The colour halfway to white: the first part of a run.
Rgb StartTint(Rgb colour);
// Of a run of `samples` samples, the first this many steps are drawn in the tint: a
// quarter of them, at least one, none for a run of fewer than three samples.
std::size_t StartSteps(std::size_t samples);

// The Z view's figure with each piece in its colour and the first part of each run (its
// samples at dx, joined, placed as the W view places the values of the formula Z) in
// the tint over it.
void DrawColouredFigure(Canvas& canvas, const PlaneMapping& mapping, const Figure& figure, int dx);

// A step longer than the view's extent (its larger side) divided by this is suspicious.
inline constexpr int JumpDivisor = 16;
inline constexpr int MaxBisections = 16;  // levels of refinement of one pair at most
inline constexpr int RefineBudget = 128;  // evaluations for one pair at most
double JumpPixels(const PlaneMapping& mapping);

// How the runs of one drawing are drawn when an option is on.
struct RunStyle {
    std::vector<Rgb> Colours;        // per run (its piece's); empty: the canvas's pen throughout
    SampleMapper* Refine = nullptr;  // splits jumps, evaluating midpoints with it; none: joins as they come
    long double CloseZ = 0;          // samples this close in each part are refined
};

// The style of the figure's runs (colours and jumps) or of other runs (the rays: jumps
// only) under these settings; false when the options leave the lines as they are.
bool RunStyleOf(const ViewSettings& settings, const SampleRuns& runs, bool figure, SampleMapper& refine, RunStyle& style);

// Turns on smooth lines for the canvas when the option is on (nothing is called otherwise).
void ApplySmooth(Canvas& canvas, const LineOptions& lines);

// Joins the values of runs [0, count) in order with the style; a failure raised by a
// midpoint or a sample propagates with its z in `failure`.
void DrawStyledRuns(Canvas& canvas, const PlaneMapping& mapping, const SampleRuns& runs,
                    std::span<const SampleValue> values, std::size_t count, DrawFailure* failure,
                    const RunStyle& style);
