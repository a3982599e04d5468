// What one drawing of the views reads from the controls and the model.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "extcomplex.h"
#include "figure.h"
#include "fktkomplex.h"
#include "lineoptions.h"
#include "planemapping.h"

struct ViewSettings {
    int Width = 502;   // size of the left view; the geometry of both views comes from it
    int Height = 622;
    Figure Shape = Figure::Kreis;
    bool ShowPoint = true;  // CL1 item 0, "Punkt"
    bool ShowAxes = true;   // CL1 item 1, "Koordinatensystem"
    bool ShowRays = false;  // CL1 item 2, "Punktstrahlen"
    int Dx = StartDx;       // Rx13, MinDx..MaxDx
    std::string Formula = "SIN(Z)";  // E18's text as 8-bit (Windows-1252) bytes
    FormulaParameters Parameters;    // the values of Q and P in the formula (zero at start)
    double Zoom = 1.0;      // scale divisor of the W view
    double OffsetX = 0;     // panning of the W view, pixels (0 at start)
    double OffsetY = 0;
    double ZZoom = 1.0;     // scale divisor of the Z view
    double ZOffsetX = 0;    // panning of the Z view, pixels (0 at start)
    double ZOffsetY = 0;
    // PointX and PointY are the point's pixel in the Z view as it is drawn now; a zoom or
    // pan of the Z view keeps the point's plane value and moves its pixel (Model::SetZMapping).
    std::int32_t PointX = 0;  // the point's offset from the view centre, pixels, right positive
    std::int32_t PointY = 0;  // pixels, down positive
    // A typed value of the point: the W view, its rays and the readout take it as it is;
    // PointX and PointY hold the pixel nearest to it (NearestPointPixel). None: the point
    // is the pixel's value.
    std::optional<ExtComplex> ExactPoint;
    int LineWidth = 1;        // pen width of lines, picture pixels (1, 2 or 3)
    LineOptions Lines;        // colours per piece, jumps split, smooth lines (all off at start)
    double PixelRatio = 1.0;  // device pixels per logical one: Width and Height are device
                              // pixels; text keeps its logical size

    // The one mapping of every Z-side computation: figures, axes, point, rays, Farbbild.
    PlaneMapping ZMapping() const { return {GeometryOf(Width, Height, PixelRatio), ZZoom, ZOffsetX, ZOffsetY}; }
    PlaneMapping WMapping() const { return {GeometryOf(Width, Height, PixelRatio), Zoom, OffsetX, OffsetY}; }
};
