#include "imagecanvas.h"

#include <QColor>
#include <QFontMetrics>
#include <QPen>
#include <QRect>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "canvasrules.h"
#include "linepixels.h"

using namespace canvasrules;

QImage NewViewImage(int width, int height) {
    QImage image(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

ImageCanvas::ImageCanvas(QImage& image, int lineWidth, double textScale)
    : painter_(&image), width_(image.width()), height_(image.height()), lineWidth_(std::max(1, lineWidth)),
      textScale_(textScale) {
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, false);
    painter_.setBackgroundMode(Qt::TransparentMode);
    SetFont("Verdana", 10);
    const QImage::Format format = image.format();
    if (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
        format == QImage::Format_ARGB32_Premultiplied) {
        bits_ = image.bits();  // the painter holds the image unshared, so this is its buffer
        bytesPerLine_ = image.bytesPerLine();
    }
}

ImageCanvas::~ImageCanvas() {
    FlushSmooth();
    painter_.end();
}

void ImageCanvas::SetPenColor(Rgb color) {
    if (color != pen_) FlushSmooth();
    pen_ = color;
}

void ImageCanvas::SetSmooth(bool on) {
    FlushSmooth();
    smooth_ = on;
    painter_.setRenderHint(QPainter::Antialiasing, on);
}

// A line through the centres of the pixels, as wide as the canvas's lines, with round
// ends and joins so that a polyline has no notches.
void ImageCanvas::FlushSmooth() {
    if (smoothPath_.size() >= 2) {
        painter_.setPen(QPen(ToQColor(pen_), lineWidth_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter_.setBrush(Qt::NoBrush);
        painter_.drawPolyline(smoothPath_.data(), static_cast<int>(smoothPath_.size()));
    }
    smoothPath_.clear();
}

// The outline of a shape box through the centres of its outer pixels.
QRectF ImageCanvas::SmoothBox(const QRect& box) const {
    return {box.x() + 0.5, box.y() + 0.5, static_cast<double>(box.width()), static_cast<double>(box.height())};
}

void ImageCanvas::SetBrushColor(Rgb color) {
    brushColor_ = color;
    brushSolid_ = true;
}

void ImageCanvas::SetBrushClear() { brushSolid_ = false; }

// The family falls back to the system's sans-serif face where it is not installed.
void ImageCanvas::SetFont(const std::string& family, int points) {
    painter_.setFont(CanvasFont(family, points, textScale_));
    ascent_ = QFontMetrics(painter_.font()).ascent();
}

void ImageCanvas::MoveTo(int x, int y) {
    FlushSmooth();
    position_ = {x, y};
}

void ImageCanvas::LineTo(int x, int y) {
    if (smooth_) {
        if (smoothPath_.empty()) smoothPath_.emplace_back(position_.X + 0.5, position_.Y + 0.5);
        smoothPath_.emplace_back(x + 0.5, y + 0.5);
        position_ = {x, y};
        return;
    }
    CollectLinePixels(position_.X, position_.Y, x, y);
    PaintLinePixels();
    position_ = {x, y};
}

// A wider line is the 1-pixel line with a square of the width stamped at each of its
// pixels, centred on it (an even width reaching one pixel further left and up).
void ImageCanvas::PaintLinePixels() {
    if (pixels_.empty()) return;
    if (lineWidth_ > 1) {
        const int before = lineWidth_ / 2;
        std::vector<QPoint> wide;
        wide.reserve(pixels_.size() * static_cast<std::size_t>(lineWidth_ * lineWidth_));
        for (const QPoint& p : pixels_)
            for (int dy = -before; dy < lineWidth_ - before; ++dy)
                for (int dx = -before; dx < lineWidth_ - before; ++dx) {
                    const int px = p.x() + dx;
                    const int py = p.y() + dy;
                    if (px >= 0 && px < width_ && py >= 0 && py < height_) wide.emplace_back(px, py);
                }
        pixels_.swap(wide);
    }
    if (bits_ != nullptr) {
        const QRgb color = 0xFF000000u | pen_;
        for (const QPoint& p : pixels_) reinterpret_cast<QRgb*>(bits_ + p.y() * bytesPerLine_)[p.x()] = color;
    } else {
        painter_.setPen(QPen(ToQColor(pen_), 0));
        painter_.drawPoints(pixels_.data(), static_cast<int>(pixels_.size()));
    }
}

// The pixels of the line by the rule of linepixels.h.
void ImageCanvas::CollectLinePixels(int x1, int y1, int x2, int y2) {
    pixels_.clear();
    ForLinePixels(x1, y1, x2, y2, width_, height_, [this](int x, int y) { pixels_.emplace_back(x, y); });
}

// Width 0 is Qt's cosmetic 1-pixel pen, the outline the rules of canvas.h describe.
QPen ImageCanvas::ShapePen() const {
    QPen pen(ToQColor(pen_), lineWidth_ > 1 ? lineWidth_ : 0);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

void ImageCanvas::UseShapeTools(bool filled) {
    painter_.setPen(ShapePen());
    if (filled && brushSolid_) {
        painter_.setBrush(ToQColor(brushColor_));
    } else {
        painter_.setBrush(Qt::NoBrush);
    }
}

void ImageCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    const ShapeBox box = BoxOf(x1, y1, x2, y2);
    if (box.Empty) return;
    FlushSmooth();
    UseShapeTools(true);
    if (smooth_) {
        painter_.drawEllipse(SmoothBox(box.Rect));
    } else {
        painter_.drawEllipse(box.Rect);
    }
}

void ImageCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    const ShapeBox box = BoxOf(x1, y1, x2, y2);
    if (box.Empty) return;
    FlushSmooth();
    UseShapeTools(true);
    if (smooth_) {
        painter_.drawRect(SmoothBox(box.Rect));
    } else {
        painter_.drawRect(box.Rect);
    }
}

// Counterclockwise on the screen from the start ray to the end ray; coinciding rays
// give the whole ellipse.
void ImageCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    const ShapeBox box = BoxOf(x1, y1, x2, y2);
    if (box.Empty) return;
    const ArcAngles angles = ArcAnglesOf(box.Rect, x3, y3, x4, y4);
    FlushSmooth();
    UseShapeTools(false);
    if (smooth_) {
        painter_.drawArc(SmoothBox(box.Rect), angles.Start, angles.Span);
    } else {
        painter_.drawArc(box.Rect, angles.Start, angles.Span);
    }
}

// Filled inside, then outlined edge by edge with the line rule, so that every vertex
// (the start of one edge) is painted.
void ImageCanvas::Polygon(const std::vector<CanvasPoint>& points) {
    FlushSmooth();
    if (points.empty()) return;
    if (brushSolid_) {
        vertices_.clear();
        for (const CanvasPoint& p : points) vertices_.emplace_back(p.X, p.Y);
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(ToQColor(brushColor_));
        painter_.drawPolygon(vertices_.data(), static_cast<int>(vertices_.size()), Qt::OddEvenFill);
    }
    const CanvasPoint saved = position_;
    MoveTo(points.back().X, points.back().Y);
    for (const CanvasPoint& p : points) LineTo(p.X, p.Y);
    FlushSmooth();
    if (points.size() == 1) {  // a single vertex is still one pixel, or a square of the width
        pixels_.assign(1, QPoint(points[0].X, points[0].Y));
        if (points[0].X >= 0 && points[0].X < width_ && points[0].Y >= 0 && points[0].Y < height_)
            PaintLinePixels();
    }
    position_ = saved;
}

// A solid brush puts a box of its colour behind the text; a clear one leaves none.
void ImageCanvas::TextOut(int x, int y, const std::string& text) { DrawText(x, y, CanvasText(text)); }

void ImageCanvas::TextOutUtf8(int x, int y, const std::string& text) { DrawText(x, y, QString::fromStdString(text)); }

void ImageCanvas::DrawText(int x, int y, const QString& text) {
    FlushSmooth();
    painter_.setPen(ToQColor(FontColor));
    if (brushSolid_) {
        painter_.setBackgroundMode(Qt::OpaqueMode);
        painter_.setBackground(ToQColor(brushColor_));
    }
    painter_.drawText(QPoint(x, y + ascent_), text);
    painter_.setBackgroundMode(Qt::TransparentMode);
}

// Straight into the image's pixels where it has 32 bits per pixel, else through the painter.
void ImageCanvas::DrawRaster(int x, int y, int width, int height, const std::vector<Rgb>& pixels) {
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<std::size_t>(width) * height) return;
    FlushSmooth();
    if (bits_ == nullptr) {
        painter_.drawImage(QPoint(x, y), RasterImage(width, height, pixels));
        return;
    }
    const int left = std::max(x, 0);
    const int right = std::min(x + width, width_);
    const int top = std::max(y, 0);
    const int bottom = std::min(y + height, height_);
    for (int row = top; row < bottom; ++row) {
        const Rgb* from = pixels.data() + static_cast<std::size_t>(row - y) * width + (left - x);
        QRgb* to = reinterpret_cast<QRgb*>(bits_ + row * bytesPerLine_);
        for (int col = left; col < right; ++col) to[col] = 0xFF000000u | *from++;
    }
}

QImage RasterImage(int width, int height, const std::vector<Rgb>& pixels) {
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<std::size_t>(width) * height) return {};
    QImage image(width, height, QImage::Format_RGB32);
    for (int row = 0; row < height; ++row) {
        const Rgb* from = pixels.data() + static_cast<std::size_t>(row) * width;
        QRgb* to = reinterpret_cast<QRgb*>(image.scanLine(row));
        for (int col = 0; col < width; ++col) to[col] = 0xFF000000u | from[col];
    }
    return image;
}
