// A canvas that draws vector graphics with a QPainter, meant for one on a QSvgGenerator.
// Boxes, arc angles, fonts and text placement follow ImageCanvas (canvasrules.h); the
// pen is cosmetic, 1 pixel wide. Coordinates name pixels: lines and outlines run through
// pixel centres (x + 0.5, y + 0.5; the SVG holds the integers under a translation by half
// a pixel), text stands with its top-left corner at the pixel's corner (x, y). Unlike a
// pixel line, a vector line reaches its end point.
//
// Consecutive LineTo calls become one polyline: a MoveTo followed by LineTo calls is one
// polyline element in the SVG; it ends at the next MoveTo, shape, text, state change
// (pen, brush, font) or when the canvas is flushed or destroyed. A MoveTo without a
// LineTo draws nothing.
#pragma once

#include <QPainter>
#include <QPoint>
#include <string>
#include <vector>

#include "canvas.h"

class SvgCanvas : public Canvas {
public:
    // Draws onto the active `painter` with every coordinate shifted by `origin`. Sets the
    // painter's pen, brush, font and background as it goes, and gives back its state when
    // destroyed. A new canvas has a black pen, a solid white brush and the font "Verdana"
    // 10 points; text is black. Text is textScale times its size (as ImageCanvas has it).
    explicit SvgCanvas(QPainter& painter, QPoint origin = {}, double textScale = 1.0);
    SvgCanvas(const SvgCanvas&) = delete;
    SvgCanvas& operator=(const SvgCanvas&) = delete;
    ~SvgCanvas() override;

    // Draws the pending polyline, if any.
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
    // An <image> holding the pixels as a PNG (a data URL), beneath what is drawn after it.
    void DrawRaster(int x, int y, int width, int height, const std::vector<Rgb>& pixels) override;
    // The painter's antialiasing hint, for viewers that follow it; lines stay vectors.
    void SetSmooth(bool on) override;

private:
    void DrawText(int x, int y, const QString& text);
    void UseShapeTools(bool filled);

    QPainter& painter_;
    double textScale_;
    Rgb pen_ = ClBlack;
    bool brushSolid_ = true;
    Rgb brushColor_ = ClWhite;
    CanvasPoint position_;
    int ascent_ = 0;
    std::vector<QPoint> polyline_;    // the pending polyline: its start and every LineTo so far
};
