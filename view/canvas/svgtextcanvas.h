// A canvas that writes SVG elements as text, without Qt: the SVG pictures of the window
// and of the page (ExportSvg, exportpicture.h). It follows the rules of canvas.h:
// lines and outlines run through pixel centres (a group translated by half a pixel holds
// the integers as they are), a shape's box leaves its right column and bottom row, an
// arc runs counterclockwise on the screen, text stands with its top-left corner at the
// pixel's corner, in black, on a box of the brush's colour while the brush is solid.
// Unlike a pixel line, a vector line reaches its end point.
//
// Consecutive LineTo calls become one <polyline>; it ends at the next MoveTo, shape,
// text, state change or Flush. Ellipses are <ellipse>, rectangles <rect>, arcs <path>,
// polygons <polygon> (even-odd), text <text> (its box a <rect>), rasters an <image>
// with a PNG data URL. Pens are `lineWidth` pixels wide; SetSmooth sets the
// shape-rendering of what follows (crispEdges while off).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "canvas.h"

class SvgTextCanvas : public Canvas {
public:
    // Text is textScale times the canvas font's size.
    explicit SvgTextCanvas(int lineWidth = 1, double textScale = 1.0);

    // The elements so far, inside one <g> (the pending polyline included).
    std::string Elements();

    void Flush();
    void SetPenColor(Rgb color) override;
    void SetBrushColor(Rgb color) override;
    void SetBrushClear() override;
    void SetFont(const std::string& family, int points) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void Polygon(const std::vector<CanvasPoint>& points) override;
    void TextOut(int x, int y, const std::string& text) override;
    void TextOutUtf8(int x, int y, const std::string& text) override;
    void DrawRaster(int x, int y, int width, int height, const std::vector<Rgb>& pixels) override;
    void SetSmooth(bool on) override;

private:
    void Text(int x, int y, const std::string& utf8, int width);
    std::string Stroke() const;
    std::string Fill() const;

    std::string out_;
    int lineWidth_;
    double textScale_;
    Rgb pen_ = ClBlack;
    Rgb brush_ = ClWhite;
    bool brushSolid_ = true;
    bool smooth_ = false;
    std::string family_ = "Verdana";
    int points_ = 10;
    CanvasPoint position_;
    std::vector<CanvasPoint> polyline_;
};

// "#rrggbb".
std::string SvgColour(Rgb colour);
// Text as XML character data or an attribute value: & < > " ' escaped, characters XML
// does not allow (controls other than tab and line breaks, broken UTF-8) left out.
std::string XmlEscaped(std::string_view utf8);
// Pixels (row-major 0xRRGGBB) as a PNG file, uncompressed (stored deflate blocks).
std::string PngOf(int width, int height, const std::vector<Rgb>& pixels);
// Bytes as base64.
std::string Base64Of(std::string_view bytes);
