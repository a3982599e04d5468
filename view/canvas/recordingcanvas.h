// A canvas that records every call with its arguments and the drawing state in force,
// so tests can check exact coordinates and colours without rendering anything.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"

enum class CanvasOp {
    SetPenColor,
    SetBrushColor,
    SetBrushClear,
    SetFont,
    MoveTo,
    LineTo,
    Ellipse,
    Rectangle,
    Arc,
    Polygon,
    TextOut,
    DrawRaster,
    SetSmooth
};

struct CanvasCall {
    CanvasOp Op = CanvasOp::MoveTo;
    std::vector<int> Args;            // coordinates in call order, or the colour / size
    std::vector<CanvasPoint> Points;  // Polygon's vertices
    std::string Text;                 // TextOut's text or SetFont's family
    std::vector<Rgb> Pixels;          // DrawRaster's pixels (Args: x, y, width, height)
    // State in force when the call was made (after it, for the setters).
    Rgb PenColor = ClBlack;
    bool BrushSolid = true;
    Rgb BrushColor = ClWhite;
    bool Smooth = false;
};

class RecordingCanvas : public Canvas {
public:
    std::vector<CanvasCall> Calls;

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
    void DrawRaster(int x, int y, int width, int height, const std::vector<Rgb>& pixels) override;
    void SetSmooth(bool on) override;

    // The recorded calls of one kind, in order.
    std::vector<CanvasCall> Of(CanvasOp op) const;
    int Count(CanvasOp op) const;

private:
    CanvasCall& Record(CanvasOp op, std::vector<int> args);
    Rgb pen_ = ClBlack;  // a new canvas: black pen, solid white brush
    bool brushSolid_ = true;
    Rgb brushColor_ = ClWhite;
    bool smooth_ = false;
};
