// The document: everything the user set, as one value. The model holds one (within its
// ViewSettings), a lesson file and the page's address are one written out (lesson.h),
// and a step of undo is the document before and after it. A new part of the user's
// state is a field here and its key in the lesson file, nothing more.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "extcomplex.h"
#include "figure.h"
#include "fktkomplex.h"
#include "lineoptions.h"
#include "parameterpath.h"
#include "simulation.h"

// The path of Q or P: the path as the dialog starts it (only its shape's own values
// count), whether it runs, and the ticks since its start.
struct DocumentPath {
    ParameterPath Path;
    bool Running = false;
    std::int64_t Ticks = 0;
};

// The initialisers are the window's start state (and the defaults of a lesson file's
// missing keys).
struct Document {
    std::string Formula = "SIN(Z)";  // the formula field's text as 8-bit (Windows-1252) bytes
    Figure Shape = Figure::Kreis;    // one of the six, or one of one's own with its pieces
    int Dx = StartDx;                // MinDx..MaxDx
    bool ShowPoint = true;           // the options of the list: "Punkt",
    bool ShowAxes = true;            // "Koordinatensystem",
    bool ShowRays = false;           // "Punktstrahlen"
    double Zoom = 1.0;               // scale divisor of the W view
    double OffsetX = 0;              // panning of the W view, pixels
    double OffsetY = 0;
    double ZZoom = 1.0;              // scale divisor of the Z view
    double ZOffsetX = 0;             // panning of the Z view, pixels
    double ZOffsetY = 0;
    // The point's pixel in the Z view as it is drawn now, from the view's centre (right
    // and down positive); a zoom or pan of the Z view keeps the point's plane value and
    // moves its pixel.
    std::int32_t PointX = 0;
    std::int32_t PointY = 0;
    // A typed value of the point: the W view, its rays and the readout take it as it is;
    // PointX and PointY hold the pixel nearest to it. None: the point is its pixel's value.
    std::optional<ExtComplex> ExactPoint;
    FormulaParameters Parameters;    // the values of Q and P (zero at start)
    // The paths of Q and P; none: the letter has no path. The model runs them in its
    // animations and puts them here when it hands out its document (Model::LessonOf).
    std::optional<DocumentPath> QPath;
    std::optional<DocumentPath> PPath;
    LineOptions Lines;               // colours per piece, jumps split, smooth lines (all off at start)
    int LineWidth = 1;               // pen width of lines, picture pixels (1, 2 or 3)
    bool Phase = false;              // phase colouring „Farbbild“
    bool Readout = false;            // the values at the point (F2)
    Motion SimulationMotion = Motion::Waagerecht;  // the chosen direction, or none
    bool Simulating = false;
    std::int32_t SimulationStep = 2;  // pixels per tick of the straight motions, signed
};

// The parts undo takes back: the formula, the figure, dx, the three options, each view's
// zoom with panning, the point, Q, P and the line options (not the line width, the
// Farbbild, the readout, the simulation or the paths).
//
// Equal in those parts: a typed point by its value alone (its pixel depends on the view's
// size), otherwise the point by its pixel; Q and P as SameParameters compares them; the
// figure by its key.
bool SameForUndo(const Document& a, const Document& b);

// Puts into `to` those parts of `from` in which `from` and `other` differ (each view's
// zoom with its panning as one part, the point with its typed value as one, Q and P and
// each line option apart); answers whether there was one.
bool TakeDifferences(Document& to, const Document& from, const Document& other);
