// The window state, the view geometry, and the drawing of both views.
// The drawing routines get every input as a parameter and draw onto a Canvas.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "canvas.h"
#include "extcomplex.h"

// The window's state, shared by its handlers for the life of the program.
extern double ZoomDivisor;    // scale divisor of the W view
extern std::int32_t PointX;   // point's offset from the view centre, pixels, right positive
extern std::int32_t PointY;   // pixels, down positive
extern bool Dragging;         // a drag of the point is under way
extern std::int32_t SimStep;  // signed step of the straight simulation motions

// Geometry derived afresh from the size of the left view at every use.
struct ViewGeometry {
    int CenterX = 0;
    int CenterY = 0;
    int TenthPixels = 0;  // pixels per 0.1 plane units
};
ViewGeometry GeometryOf(int width, int height);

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
    double Zoom = 1.0;      // ZoomDivisor
    std::int32_t PointX = 0;
    std::int32_t PointY = 0;
};

// A real pixel coordinate as handed to the canvas: nearest integer, halves to even;
// whatever lies beyond +-CanvasCoordinateLimit is held there (far outside any view).
// A NaN is an invalid operation.
inline constexpr int CanvasCoordinateLimit = 1000000;
int RoundPixel(long double value);

// Coordinate system of a view at the given scale divisor (nothing unless ShowAxes).
void konkoord(Canvas& canvas, const ViewSettings& settings, double zoom);

// Whole Z view (figure, rays, axes, point) and whole W view (images under the formula).
// The W view lets a floating-point failure of the evaluator propagate.
void PB12Paintwmf(Canvas& canvas, const ViewSettings& settings);
void PB13Paintwmf(Canvas& canvas, const ViewSettings& settings);

// The W view with another evaluator in place of EvaluateFormula (same contract).
using FormulaEvaluator = ExtComplex (*)(std::string_view formula, const ExtComplex& z);
void PB13Paintwmf(Canvas& canvas, const ViewSettings& settings, FormulaEvaluator evaluate);
