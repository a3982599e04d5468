// What one drawing of the views reads: the document (the user's state) and the size of
// the views, which is not the user's but the window's.
#pragma once

#include "document.h"
#include "planemapping.h"

struct ViewSettings : Document {
    int Width = 502;   // size of the left view; the geometry of both views comes from it
    int Height = 622;
    double PixelRatio = 1.0;  // device pixels per logical one: Width and Height are device
                              // pixels; text keeps its logical size

    // The one mapping of every Z-side computation: figures, axes, point, rays, Farbbild.
    PlaneMapping ZMapping() const { return {GeometryOf(Width, Height, PixelRatio), ZZoom, ZOffsetX, ZOffsetY}; }
    PlaneMapping WMapping() const { return {GeometryOf(Width, Height, PixelRatio), Zoom, OffsetX, OffsetY}; }
};
