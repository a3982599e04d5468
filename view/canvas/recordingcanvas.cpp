/*
 * Turns each drawing call into an entry appended to Calls, painting nothing. The setters first
 * change the pen, brush or smoothing state, then go through Record like the drawing calls, so
 * Calls keeps one ordered log that Of and Count filter by kind.
 */
#include "recordingcanvas.h"

#include <algorithm>
#include <iterator>
#include <utility>

// The returned reference lets callers add text, points or pixels after the state is copied in; it
// must be used at once, since the next Record may reallocate Calls.
CanvasCall& RecordingCanvas::Record(CanvasOp op, std::vector<int> args) {
    CanvasCall& call = Calls.emplace_back();
    call.Op = op;
    call.Args = std::move(args);
    call.PenColor = pen_;
    call.BrushSolid = brushSolid_;
    call.BrushColor = brushColor_;
    call.Smooth = smooth_;
    return call;
}

void RecordingCanvas::SetPenColor(Rgb color) {
    // Set before Record, so that the setter's own entry already carries the new colour.
    pen_ = color;
    Record(CanvasOp::SetPenColor, {static_cast<int>(color)});
}

void RecordingCanvas::SetBrushColor(Rgb color) {
    brushColor_ = color;
    brushSolid_ = true;
    Record(CanvasOp::SetBrushColor, {static_cast<int>(color)});
}

void RecordingCanvas::SetBrushClear() {
    brushSolid_ = false;
    Record(CanvasOp::SetBrushClear, {});
}

void RecordingCanvas::SetFont(const std::string& family, int points) {
    Record(CanvasOp::SetFont, {points}).Text = family;
}

void RecordingCanvas::MoveTo(int x, int y) { Record(CanvasOp::MoveTo, {x, y}); }

// Only the end point is kept; the start is found from the preceding MoveTo or LineTo entry.
void RecordingCanvas::LineTo(int x, int y) { Record(CanvasOp::LineTo, {x, y}); }

void RecordingCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    Record(CanvasOp::Ellipse, {x1, y1, x2, y2});
}

void RecordingCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    Record(CanvasOp::Rectangle, {x1, y1, x2, y2});
}

void RecordingCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    Record(CanvasOp::Arc, {x1, y1, x2, y2, x3, y3, x4, y4});
}

void RecordingCanvas::Polygon(const std::vector<CanvasPoint>& points) {
    Record(CanvasOp::Polygon, {}).Points = points;
}

void RecordingCanvas::TextOut(int x, int y, const std::string& text) {
    // TextOutUtf8 also lands here through the base class, its text already reduced to Latin-1
    // bytes.
    Record(CanvasOp::TextOut, {x, y}).Text = text;
}

void RecordingCanvas::DrawRaster(int x, int y, int width, int height, const std::vector<Rgb>& pixels) {
    Record(CanvasOp::DrawRaster, {x, y, width, height}).Pixels = pixels;
}

void RecordingCanvas::SetSmooth(bool on) {
    smooth_ = on;
    Record(CanvasOp::SetSmooth, {on ? 1 : 0});
}

std::vector<CanvasCall> RecordingCanvas::Of(CanvasOp op) const {
    // Copies, so the result stays unchanged when more calls are recorded.
    std::vector<CanvasCall> result;
    std::copy_if(Calls.begin(), Calls.end(), std::back_inserter(result),
                 [op](const CanvasCall& c) { return c.Op == op; });
    return result;
}

int RecordingCanvas::Count(CanvasOp op) const {
    return static_cast<int>(std::count_if(Calls.begin(), Calls.end(),
                                          [op](const CanvasCall& c) { return c.Op == op; }));
}
