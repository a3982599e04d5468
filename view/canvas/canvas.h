// The drawing surface of both views. Every drawing routine speaks only to Canvas;
// ImageCanvas (imagecanvas.h) paints a QImage with the conventions below, and
// RecordingCanvas (recordingcanvas.h) records the calls for tests.
//
// Conventions: a line covers its pixels from the start point up to, but not
// including, the end point, and leaves the pen at the end point; an ellipse or a
// rectangle is given by two opposite corners of its bounding box, in either order,
// and the right column and bottom row of that box are not painted; an arc runs
// counterclockwise on the screen from the ray through its start point to the ray
// through its end point; closed shapes are filled with the brush (unless the brush
// is clear) and outlined with the pen; setting the brush colour makes the brush
// solid; text stands with its top-left corner at the given point, without a
// background box while the brush is clear. The pen is always 1 pixel wide. A raster is
// a block of pixels, row-major 0xRRGGBB, width * height of them, with its top-left pixel
// at (x, y); it covers whatever was drawn there and is clipped to the surface.
#pragma once


#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using Rgb = std::uint32_t;  // 0xRRGGBB
inline constexpr Rgb ClBlack = 0x000000;
inline constexpr Rgb ClWhite = 0xFFFFFF;
inline constexpr Rgb ClRed = 0xFF0000;
inline constexpr Rgb ClBlue = 0x0000FF;
inline constexpr Rgb ClLime = 0x00FF00;
inline constexpr Rgb ClFuchsia = 0xFF00FF;
inline constexpr Rgb ClYellow = 0xFFFF00;

struct CanvasPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const CanvasPoint&, const CanvasPoint&) = default;
};

class Canvas {
public:
    // UTF-8 text as one byte per character: U+0000..U+00FF as they are, others (and
    // broken sequences) as "?".
    static std::string Latin1Of(const std::string& utf8) {
        std::string out;
        for (std::size_t i = 0; i < utf8.size();) {
            const auto byte = [&utf8](std::size_t k) { return static_cast<unsigned char>(utf8[k]); };
            const unsigned char c = byte(i);
            const std::size_t length = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
            bool valid = length > 0 && i + length <= utf8.size();
            for (std::size_t k = 1; valid && k < length; ++k) valid = (byte(i + k) & 0xC0) == 0x80;
            if (!valid) {
                out += '?';
                ++i;
                continue;
            }
            if (length == 1) {
                out += static_cast<char>(c);
            } else if (length == 2 && c >= 0xC2 && c <= 0xC3) {
                out += static_cast<char>(((c & 0x03) << 6) | (byte(i + 1) & 0x3F));
            } else {
                out += '?';
            }
            i += length;
        }
        return out;
    }

    virtual ~Canvas() = default;
    virtual void SetPenColor(Rgb color) = 0;
    virtual void SetBrushColor(Rgb color) = 0;  // also makes the brush solid
    virtual void SetBrushClear() = 0;
    virtual void SetFont(const std::string& family, int points) = 0;
    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;
    virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
    virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
    // Arc of the ellipse in the box (x1, y1)-(x2, y2), from the ray through (x3, y3)
    // to the ray through (x4, y4).
    virtual void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) = 0;
    virtual void Polygon(const std::vector<CanvasPoint>& points) = 0;
    virtual void TextOut(int x, int y, const std::string& text) = 0;
    // Text given as UTF-8, placed as TextOut places it (the message band and the readout
    // of an exported picture). A canvas without it draws the characters up to U+00FF as
    // TextOut and every other one as "?".
    virtual void TextOutUtf8(int x, int y, const std::string& text) { TextOut(x, y, Latin1Of(text)); }
    virtual void DrawRaster(int x, int y, int width, int height, const std::vector<Rgb>& pixels) = 0;
    // Lines, arcs and outlines drawn from here on antialiased (on) or by the pixel rules
    // above (off, the state of a new canvas). Text and rasters are not affected. A canvas
    // that cannot smooth ignores it.
    virtual void SetSmooth(bool on) { (void)on; }
};
