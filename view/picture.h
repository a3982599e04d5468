// A picture of a view as the drawing keeps it: a raster that a front end provides
// (a QImage in the window, an RGBA buffer elsewhere) and the drawing paints through
// the Canvas interface.
#pragma once

#include <functional>
#include <memory>

#include "canvas.h"

class Picture {
public:
    virtual ~Picture() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual std::unique_ptr<Picture> Copy() const = 0;
    // A canvas on this picture; the picture is complete once the canvas is destroyed.
    virtual std::unique_ptr<Canvas> Paint() = 0;
};

// Makes a new picture of the given size, all white.
using PictureMaker = std::function<std::unique_ptr<Picture>(int width, int height)>;
