// A canvas without Qt that paints an RGBA buffer (the browser's ImageData layout: bytes
// R, G, B, A per pixel, row by row), by the rules of canvas.h and pixel for pixel as the
// window's image canvas paints at line width 1: lines by linepixels.h, ellipses by the
// midpoint rule of the window's raster engine (outline spans mirrored about the box's
// centre, the inside filled between them), rectangles and polygons filled at pixel
// centres and outlined with the line rule, text from the glyphs of canvasfont.h.
// Arcs follow arcpixels.h, which matches the window's painter in most arcs and differs
// in a few pixels of some (where its flattening or its joins of the pieces differ).
// Wider lines stamp squares as the image canvas does; wider outlines of shapes and
// arcs follow the same rules only approximately. Smooth drawing is not offered: lines
// and outlines stay aliased after SetSmooth(true).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "canvas.h"
#include "canvasfont.h"
#include "picture.h"

// Pixels as 32-bit words whose bytes in memory are R, G, B, A (A always 255).
class RgbaImage {
public:
    RgbaImage() = default;
    RgbaImage(int width, int height);  // all white
    int Width() const { return width_; }
    int Height() const { return height_; }
    Rgb Pixel(int x, int y) const;
    void Set(int x, int y, Rgb color) {
        if (x >= 0 && y >= 0 && x < width_ && y < height_) words_[static_cast<std::size_t>(y) * width_ + x] = Word(color);
    }
    void Span(int x, int length, int y, Rgb color);  // clipped
    const std::uint8_t* Bytes() const { return reinterpret_cast<const std::uint8_t*>(words_.data()); }
    std::size_t ByteCount() const { return words_.size() * 4; }

private:
    static std::uint32_t Word(Rgb c) {
        const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                                       static_cast<std::uint8_t>(c), 0xFF};
        return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
               std::uint32_t{bytes[3]} << 24;
    }
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> words_;  // little-endian: R in the lowest byte
};

// Paints onto the image. A new canvas has a black pen, a solid white brush and the
// font "Verdana" 10 points; text is black.
class RgbaCanvas : public Canvas {
public:
    explicit RgbaCanvas(RgbaImage& image, int lineWidth = 1);

    void SetPenColor(Rgb color) override { pen_ = color; }
    void SetBrushColor(Rgb color) override {
        brush_ = color;
        brushSolid_ = true;
    }
    void SetBrushClear() override { brushSolid_ = false; }
    void SetFont(const std::string& family, int points) override;
    void MoveTo(int x, int y) override { position_ = {x, y}; }
    void LineTo(int x, int y) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void Polygon(const std::vector<CanvasPoint>& points) override;
    void TextOut(int x, int y, const std::string& text) override;
    void DrawRaster(int x, int y, int width, int height, const std::vector<Rgb>& pixels) override;

private:
    void Line(int x1, int y1, int x2, int y2);
    void Plot(int x, int y);

    RgbaImage& image_;
    int lineWidth_;
    Rgb pen_ = ClBlack;
    Rgb brush_ = ClWhite;
    bool brushSolid_ = true;
    const canvasfont::CanvasFontFace* face_;
    CanvasPoint position_;
};

// A picture of a view on an RgbaImage, as the drawing keeps it.
class RgbaPicture : public Picture {
public:
    explicit RgbaPicture(RgbaImage image) : image_(std::move(image)) {}
    int Width() const override { return image_.Width(); }
    int Height() const override { return image_.Height(); }
    std::unique_ptr<Picture> Copy() const override { return std::make_unique<RgbaPicture>(image_); }
    std::unique_ptr<Canvas> Paint(const PaintStyle& style) override {
        return std::make_unique<RgbaCanvas>(image_, style.LineWidth);
    }
    const RgbaImage& Image() const { return image_; }

    static std::unique_ptr<Picture> Make(int width, int height) {
        return std::make_unique<RgbaPicture>(RgbaImage(width, height));
    }

private:
    RgbaImage image_;
};

// The image of a picture made by RgbaPicture::Make; null for none.
inline const RgbaImage* RgbaImageOf(const Picture* picture) {
    const auto* rgba = dynamic_cast<const RgbaPicture*>(picture);
    return rgba ? &rgba->Image() : nullptr;
}
