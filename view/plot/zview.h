// The Z view: the selected figure, the rays about the point, the coordinate system (the
// classic one at home, the readable axes when zoomed or panned), the point and, when the
// point lies outside, a marker at the edge.
#pragma once

#include "canvas.h"
#include "viewsettings.h"

// The whole Z view: the figure layer, then everything over it.
void PB12Paintwmf(Canvas& canvas, const ViewSettings& settings);
// The figure layer: font, red pen, clear brush, the figure's pieces.
void DrawZFigure(Canvas& canvas, const ViewSettings& settings);
// Everything over the figure layer: rays, axes, point and the edge marker.
void DrawZOverlay(Canvas& canvas, const ViewSettings& settings);
// A marker at the edge of the Z view towards the point, when its disc lies wholly outside.
void DrawPointMarker(Canvas& canvas, const ViewSettings& settings);
