#include "svgcanvas.h"

#include <QFontMetrics>
#include <QPen>
#include <QRectF>
#include <QSizeF>

#include "canvasrules.h"
#include "imagecanvas.h"

using namespace canvasrules;

namespace {

constexpr double PixelCentre = 0.5;

// A cosmetic pen: 1 pixel wide whatever the scale the picture is shown at.
QPen CanvasPen(Rgb color) { return QPen(ToQColor(color), 0); }

// The outline of a shape box runs through the centres of its outer pixels, the pixels
// the image canvas paints.
QRectF OutlineOf(const QRect& r) { return {QPointF(r.topLeft()), QSizeF(r.width(), r.height())}; }

}  // namespace

// Pixel (x, y) is drawn at (x + 0.5, y + 0.5) by a translation of the painter, so that
// the SVG holds the integer coordinates as they are.
SvgCanvas::SvgCanvas(QPainter& painter, QPoint origin, double textScale) : painter_(painter), textScale_(textScale) {
    painter_.save();
    painter_.translate(origin.x() + PixelCentre, origin.y() + PixelCentre);
    painter_.setBackgroundMode(Qt::TransparentMode);
    SetFont("Verdana", 10);
}

SvgCanvas::~SvgCanvas() {
    Flush();
    painter_.restore();
}

void SvgCanvas::Flush() {
    if (polyline_.size() >= 2) {
        painter_.setPen(CanvasPen(pen_));
        painter_.setBrush(Qt::NoBrush);
        painter_.drawPolyline(polyline_.data(), static_cast<int>(polyline_.size()));
    }
    polyline_.clear();
}

void SvgCanvas::SetSmooth(bool on) {
    Flush();
    painter_.setRenderHint(QPainter::Antialiasing, on);
}

void SvgCanvas::SetPenColor(Rgb color) {
    Flush();
    pen_ = color;
}

void SvgCanvas::SetBrushColor(Rgb color) {
    Flush();
    brushColor_ = color;
    brushSolid_ = true;
}

void SvgCanvas::SetBrushClear() {
    Flush();
    brushSolid_ = false;
}

void SvgCanvas::SetFont(const std::string& family, int points) {
    Flush();
    painter_.setFont(CanvasFont(family, points, textScale_));
    ascent_ = QFontMetrics(painter_.font()).ascent();
}

void SvgCanvas::MoveTo(int x, int y) {
    Flush();
    position_ = {x, y};
}

void SvgCanvas::LineTo(int x, int y) {
    if (polyline_.empty()) polyline_.emplace_back(position_.X, position_.Y);
    polyline_.emplace_back(x, y);
    position_ = {x, y};
}

void SvgCanvas::UseShapeTools(bool filled) {
    painter_.setPen(CanvasPen(pen_));
    if (filled && brushSolid_) {
        painter_.setBrush(ToQColor(brushColor_));
    } else {
        painter_.setBrush(Qt::NoBrush);
    }
}

void SvgCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    Flush();
    const ShapeBox box = BoxOf(x1, y1, x2, y2);
    if (box.Empty) return;
    UseShapeTools(true);
    painter_.drawEllipse(OutlineOf(box.Rect));
}

void SvgCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    Flush();
    const ShapeBox box = BoxOf(x1, y1, x2, y2);
    if (box.Empty) return;
    UseShapeTools(true);
    painter_.drawRect(OutlineOf(box.Rect));
}

void SvgCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    Flush();
    const ShapeBox box = BoxOf(x1, y1, x2, y2);
    if (box.Empty) return;
    const ArcAngles angles = ArcAnglesOf(box.Rect, x3, y3, x4, y4);
    UseShapeTools(false);
    painter_.drawArc(OutlineOf(box.Rect), angles.Start, angles.Span);
}

// One closed outline, filled inside (even-odd) unless the brush is clear.
void SvgCanvas::Polygon(const std::vector<CanvasPoint>& points) {
    Flush();
    if (points.empty()) return;
    UseShapeTools(true);
    if (points.size() == 1) {
        painter_.drawPoint(points[0].X, points[0].Y);
        return;
    }
    std::vector<QPoint> vertices;
    vertices.reserve(points.size());
    for (const CanvasPoint& p : points) vertices.emplace_back(p.X, p.Y);
    painter_.drawPolygon(vertices.data(), static_cast<int>(vertices.size()), Qt::OddEvenFill);
}

// A solid brush puts a box of its colour behind the text; a clear one leaves none.
void SvgCanvas::TextOut(int x, int y, const std::string& text) { DrawText(x, y, CanvasText(text)); }

void SvgCanvas::TextOutUtf8(int x, int y, const std::string& text) { DrawText(x, y, QString::fromStdString(text)); }

void SvgCanvas::DrawText(int x, int y, const QString& text) {
    Flush();
    painter_.setPen(ToQColor(FontColor));
    if (brushSolid_) {
        painter_.setBackgroundMode(Qt::OpaqueMode);
        painter_.setBackground(ToQColor(brushColor_));
    }
    painter_.drawText(QPointF(x - PixelCentre, y + ascent_ - PixelCentre), text);
    painter_.setBackgroundMode(Qt::TransparentMode);
}

// The generator writes an image as an <image> element with a base64 PNG data URL. The
// painter stands half a pixel in (pixel centres); the image's corner is the pixel's corner.
void SvgCanvas::DrawRaster(int x, int y, int width, int height, const std::vector<Rgb>& pixels) {
    const QImage image = RasterImage(width, height, pixels);
    if (image.isNull()) return;
    Flush();
    painter_.drawImage(QPointF(x - PixelCentre, y - PixelCentre), image);
}
