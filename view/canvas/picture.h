// A picture of a view as the drawing keeps it: a raster that a front end provides
// (a QImage in the window, an RGBA buffer elsewhere) and the drawing paints through
// the Canvas interface.
#pragma once

#include <functional>
#include <memory>

#include "canvas.h"

// How a picture's canvas draws: lines this many pixels wide, and text this many times
// its size at 96 dpi (2 for a picture at the device pixels of a ratio-2 screen, so that
// text keeps its logical size).
struct PaintStyle {
    int LineWidth = 1;
    double TextScale = 1.0;
};

class Picture {
public:
    virtual ~Picture() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual std::unique_ptr<Picture> Copy() const = 0;
    // A canvas on this picture; the picture is complete once the canvas is destroyed.
    virtual std::unique_ptr<Canvas> Paint(const PaintStyle& style) = 0;
};

// Makes a new picture of the given size, all white.
using PictureMaker = std::function<std::unique_ptr<Picture>(int width, int height)>;
