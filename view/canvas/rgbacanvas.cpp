#include "rgbacanvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "arcpixels.h"
#include "linepixels.h"

RgbaImage::RgbaImage(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      words_(static_cast<std::size_t>(width_) * height_, Word(ClWhite)) {}

Rgb RgbaImage::Pixel(int x, int y) const {
    const std::uint32_t w = words_[static_cast<std::size_t>(y) * width_ + x];
    return ((w & 0xFF) << 16) | (w & 0xFF00) | ((w >> 16) & 0xFF);
}

void RgbaImage::Span(int x, int length, int y, Rgb color) {
    if (y < 0 || y >= height_) return;
    const int from = std::max(x, 0);
    const int to = std::min(x + length, width_);
    if (from >= to) return;
    std::fill(words_.begin() + static_cast<std::ptrdiff_t>(y) * width_ + from,
              words_.begin() + static_cast<std::ptrdiff_t>(y) * width_ + to, Word(color));
}

RgbaCanvas::RgbaCanvas(RgbaImage& image, int lineWidth)
    : image_(image), lineWidth_(std::max(1, lineWidth)), face_(&canvasfont::FaceOf(10)) {}

void RgbaCanvas::SetFont(const std::string&, int points) { face_ = &canvasfont::FaceOf(points); }

// One pixel of a line, or a square of the line width centred on it (an even width
// reaching one pixel further left and up), as the image canvas stamps it.
void RgbaCanvas::Plot(int x, int y) {
    if (lineWidth_ == 1) {
        image_.Set(x, y, pen_);
        return;
    }
    const int before = lineWidth_ / 2;
    for (int dy = -before; dy < lineWidth_ - before; ++dy) image_.Span(x - before, lineWidth_, y + dy, pen_);
}

void RgbaCanvas::Line(int x1, int y1, int x2, int y2) {
    ForLinePixels(x1, y1, x2, y2, image_.Width(), image_.Height(), [this](int x, int y) { Plot(x, y); });
}

void RgbaCanvas::LineTo(int x, int y) {
    Line(position_.X, position_.Y, x, y);
    position_ = {x, y};
}

namespace {

// A bounding box of canvas.h as the raster engine sees it: its left and top pixel and
// the distances to the last painted column and row (w and h; the box covers w + 1
// columns and h + 1 rows of outline).
struct Box {
    int Left;
    int Top;
    int W;
    int H;
    bool Empty;
};

Box BoxOf(int x1, int y1, int x2, int y2) {
    const int left = std::min(x1, x2);
    const int top = std::min(y1, y2);
    const int right = std::max(x1, x2);
    const int bottom = std::max(y1, y2);
    return {left, top, right - left - 1, bottom - top - 1, right - left < 1 || bottom - top < 1};
}

}  // namespace

// The midpoint rule on half-axes w/2 and h/2: the quarter from the top to the right is
// walked, a row's run of outline pixels at a time, and each run is mirrored to the other
// three quarters about the box's centre (one pixel less to the left and below where the
// size is odd); with a solid brush the inside of each row is filled first.
void RgbaCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    const Box box = BoxOf(x1, y1, x2, y2);
    if (box.Empty) return;
    if (box.H == 0) {  // one row: w pixels of it (at least 2), nothing for a single pixel
        if (box.W > 0) image_.Span(box.Left, std::max(box.W, 2), box.Top, pen_);
        return;
    }
    const double a = box.W / 2.0;
    const double b = box.H / 2.0;
    const double aa = a * a;
    const double bb = b * b;
    const int midX = box.Left + (box.W + 1) / 2;
    const int midY = box.Top + (box.H + 1) / 2;
    const int oddW = box.W & 1;
    const int oddH = box.H & 1;
    // The run of `length` pixels from x to the right at height y above the centre.
    const auto run = [&](int x, int y, int length) {
        if (length == 0) return;
        const int right = midX + x;
        const int upper = midY - y;
        const int lower = midY + y - oddH;
        const int left = midX - x - (length - 1) - oddW;
        const int leftLength = std::min(length, right - left);
        const bool both = upper < lower;
        if (brushSolid_ && left + leftLength < right) {
            const int from = left + leftLength - 1;
            image_.Span(from, right - from, upper, brush_);
            if (both) image_.Span(from, right - from, lower, brush_);
        }
        image_.Span(left, leftLength, upper, pen_);
        image_.Span(right, length, upper, pen_);
        if (both) {
            image_.Span(left, leftLength, lower, pen_);
            image_.Span(right, length, lower, pen_);
        }
    };
    // Flat part: step right, and down where the midpoint lies outside.
    int x = 0;
    int y = (box.H + 1) / 2;
    int runStart = 0;
    double d = bb - aa * b + 0.25 * aa;
    while (aa * (2 * y - 1) > 2 * bb * (x + 1)) {
        if (d < 0) {
            d += bb * (2 * x + 3);
        } else {
            d += bb * (2 * x + 3) + aa * (2 - 2 * y);
            run(runStart, y, x - runStart + 1);
            runStart = x + 1;
            --y;
        }
        ++x;
    }
    run(runStart, y, x - runStart + 1);
    // Steep part: step down, and right where the midpoint lies inside.
    d = bb * (x + 0.5) * (x + 0.5) + aa * ((y - 1) * (y - 1) - bb);
    while (y > oddH) {
        if (d < 0) {
            d += bb * (2 * x + 2) + aa * (3 - 2 * y);
            ++x;
        } else {
            d += aa * (3 - 2 * y);
        }
        --y;
        run(x, y, 1);
    }
}

void RgbaCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    const Box box = BoxOf(x1, y1, x2, y2);
    if (box.Empty) return;
    if (brushSolid_) {
        for (int y = box.Top; y < box.Top + box.H; ++y) image_.Span(box.Left, box.W, y, brush_);
    }
    const int right = box.Left + box.W;
    const int bottom = box.Top + box.H;
    if (lineWidth_ == 1) {
        image_.Span(box.Left, box.W + 1, box.Top, pen_);
        image_.Span(box.Left, box.W + 1, bottom, pen_);
        for (int y = box.Top + 1; y < bottom; ++y) {
            image_.Set(box.Left, y, pen_);
            image_.Set(right, y, pen_);
        }
        return;
    }
    const CanvasPoint saved = position_;
    MoveTo(box.Left, box.Top);
    LineTo(right, box.Top);
    LineTo(right, bottom);
    LineTo(box.Left, bottom);
    LineTo(box.Left, box.Top);
    Plot(box.Left, box.Top);
    position_ = saved;
}

// The parametric angle of the ray from the box's centre through (x, y), as the window
// measures an arc's ends, in whole sixteenths of a degree as the window's painter takes
// them. At line width 1 the outline follows arcpixels.h; wider ones are traced in steps
// of at most half a pixel, each step's point stamped at its nearest pixel.
void RgbaCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    const Box box = BoxOf(x1, y1, x2, y2);
    if (box.Empty) return;
    const double cx = box.Left + box.W / 2.0;
    const double cy = box.Top + box.H / 2.0;
    const double a = box.W / 2.0;
    const double b = box.H / 2.0;
    const auto angle = [&](int x, int y) {
        double ux = x - cx;
        double uy = cy - y;
        if (a > 0 && b > 0) {
            ux /= a;
            uy /= b;
        }
        return std::atan2(uy, ux);
    };
    constexpr double turn = 2 * std::numbers::pi;
    const double start = angle(x3, y3);
    double span = angle(x4, y4) - start;
    while (span <= 0) span += turn;
    while (span > turn) span -= turn;
    if (lineWidth_ == 1) {
        // Degrees first, then sixteenths, as the window rounds them.
        const double startDegrees = start * 180.0 / std::numbers::pi;
        double spanDegrees = angle(x4, y4) * 180.0 / std::numbers::pi - startDegrees;
        while (spanDegrees <= 0) spanDegrees += 360.0;
        while (spanDegrees > 360.0) spanDegrees -= 360.0;
        const int start16 = static_cast<int>(std::lround(startDegrees * 16));
        const int span16 = static_cast<int>(std::lround(spanDegrees * 16));
        arcpixels::ForArcPixels(box.Left, box.Top, box.W, box.H, start16, span16,
                                [this](int x, int y) { image_.Set(x, y, pen_); });
        return;
    }
    const int steps = std::max(1, static_cast<int>(std::ceil(span * std::max(a, b) * 2)));
    int lastX = 0;
    int lastY = 0;
    for (int i = 0; i <= steps; ++i) {
        const double t = start + span * i / steps;
        const int px = static_cast<int>(std::floor(cx + a * std::cos(t) + 0.5));
        const int py = static_cast<int>(std::floor(cy - b * std::sin(t) + 0.5));
        if (i > 0 && px == lastX && py == lastY) continue;
        Plot(px, py);
        lastX = px;
        lastY = py;
    }
}

// Filled where a pixel's centre lies inside (even-odd; a centre on an edge counts where
// the edge is the right one of its span), then outlined edge by edge with
// the line rule, so that every vertex is painted.
void RgbaCanvas::Polygon(const std::vector<CanvasPoint>& points) {
    if (points.empty()) return;
    if (brushSolid_ && points.size() > 2) {
        int top = points[0].Y;
        int bottom = points[0].Y;
        for (const CanvasPoint& p : points) {
            top = std::min(top, p.Y);
            bottom = std::max(bottom, p.Y);
        }
        top = std::max(top, 0);
        bottom = std::min(bottom, image_.Height() - 1);
        std::vector<double> crossings;
        for (int y = top; y <= bottom; ++y) {
            const double sy = y + 0.5;
            crossings.clear();
            for (std::size_t i = 0; i < points.size(); ++i) {
                const CanvasPoint& p = points[i];
                const CanvasPoint& q = points[(i + 1) % points.size()];
                if ((p.Y <= sy) == (q.Y <= sy)) continue;
                crossings.push_back(p.X + (sy - p.Y) * (q.X - p.X) / (q.Y - p.Y));
            }
            std::sort(crossings.begin(), crossings.end());
            for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
                const int from = static_cast<int>(std::floor(crossings[i] - 0.5)) + 1;
                const int to = static_cast<int>(std::floor(crossings[i + 1] - 0.5)) + 1;
                image_.Span(from, to - from, y, brush_);
            }
        }
    }
    const CanvasPoint saved = position_;
    MoveTo(points.back().X, points.back().Y);
    for (const CanvasPoint& p : points) LineTo(p.X, p.Y);
    if (points.size() == 1) Plot(points[0].X, points[0].Y);
    position_ = saved;
}

// Each byte a Latin-1 character, its glyph placed at the pen's position on the line;
// a solid brush puts a box of its colour behind the text.
void RgbaCanvas::TextOut(int x, int y, const std::string& text) {
    const canvasfont::CanvasFontFace& face = *face_;
    if (brushSolid_) {
        const int width = canvasfont::TextWidth(face, text);
        for (int row = y; row < y + face.Height; ++row) image_.Span(x, width, row, brush_);
    }
    int at = 0;  // 1/64 pixel
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const canvasfont::FontGlyph& g = face.Glyphs[c];
        const int left = x + canvasfont::Pixels(at) + g.Left;
        const int bytesPerRow = (g.Width + 7) / 8;
        for (int row = 0; row < g.Height; ++row) {
            const std::uint8_t* bits = face.Bits + g.Offset + row * bytesPerRow;
            for (int col = 0; col < g.Width; ++col) {
                if (bits[col / 8] & (0x80U >> (col % 8))) image_.Set(left + col, y + g.Top + row, canvasfont::TextColor);
            }
        }
        at += g.Advance;
        if (i + 1 < text.size()) at += canvasfont::KerningOf(face, c, static_cast<unsigned char>(text[i + 1]));
    }
}

void RgbaCanvas::DrawRaster(int x, int y, int width, int height, const std::vector<Rgb>& pixels) {
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<std::size_t>(width) * height) return;
    for (int row = std::max(y, 0); row < std::min(y + height, image_.Height()); ++row) {
        for (int col = std::max(x, 0); col < std::min(x + width, image_.Width()); ++col) {
            image_.Set(col, row, pixels[static_cast<std::size_t>(row - y) * width + (col - x)]);
        }
    }
}
