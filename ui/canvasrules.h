// How the canvas that paints through a QPainter (ImageCanvas) and the window's text metrics turn the
// arguments of canvas.h into QPainter's: colours, fonts, bounding boxes and arc angles.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "canvas.h"

namespace canvasrules {

inline constexpr int ScreenDpi = 96;  // text is sized as on a 96 dpi screen, whatever the device's dpi
inline constexpr int PointsPerInch = 72;
inline constexpr int SixteenthsPerDegree = 16;  // QPainter's unit of arc angles
inline constexpr double FullTurnDegrees = 360.0;
inline constexpr Rgb FontColor = ClBlack;
inline constexpr const char* FallbackStyle = "sans-serif";

inline QColor ToQColor(Rgb c) { return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

// Character height in pixels of a font size in points at 96 dpi, rounded (10 pt: 13 px).
inline int PixelsOfPoints(int points) {
    return static_cast<int>(std::lround(static_cast<double>(points) * ScreenDpi / PointsPerInch));
}

// The font of SetFont: the family falls back to the system's sans-serif face where it
// is not installed; no antialiasing. A scale other than 1 sizes it for a picture at
// device pixels (2: twice the pixels, the same logical size).
inline QFont CanvasFont(const std::string& family, int points, double scale = 1.0) {
    QFont font(QString::fromStdString(family));
    font.setFamilies({QString::fromStdString(family), QString::fromLatin1(FallbackStyle)});
    font.setStyleHint(QFont::SansSerif);
    font.setStyleStrategy(QFont::NoAntialias);
    const int pixels = PixelsOfPoints(points);
    font.setPixelSize(std::max(1, scale == 1.0 ? pixels : static_cast<int>(std::lround(pixels * scale))));
    return font;
}

// A bounding box whose right column and bottom row stay unpainted, as the rectangle of
// QPainter that covers exactly the remaining pixels; empty when the box has no pixels.
struct ShapeBox {
    QRect Rect;
    bool Empty = true;
};

inline ShapeBox BoxOf(int x1, int y1, int x2, int y2) {
    const int left = std::min(x1, x2);
    const int right = std::max(x1, x2);
    const int top = std::min(y1, y2);
    const int bottom = std::max(y1, y2);
    ShapeBox box;
    box.Empty = right - left < 1 || bottom - top < 1;
    // An aliased QRect of width w with a 1-pixel pen covers w + 1 columns.
    box.Rect = QRect(left, top, right - left - 1, bottom - top - 1);
    return box;
}

// Angle in degrees, counterclockwise on the screen from the positive x axis, of the
// ray from the box's centre pixel through (x, y), as QPainter's parametric angle of
// the ellipse inscribed in the box.
inline double EllipseAngle(const QRect& r, int x, int y) {
    const double cx = r.left() + r.width() / 2.0;
    const double cy = r.top() + r.height() / 2.0;
    const double semiX = r.width() / 2.0;
    const double semiY = r.height() / 2.0;
    double ux = x - cx;
    double uy = cy - y;
    if (semiX > 0 && semiY > 0) {
        ux /= semiX;
        uy /= semiY;
    }
    return std::atan2(uy, ux) * 180.0 / std::numbers::pi;
}

// Start and span of an arc in QPainter's sixteenths of a degree: counterclockwise on the
// screen from the ray through (x3, y3) to the ray through (x4, y4); coinciding rays give
// the whole ellipse.
struct ArcAngles {
    int Start = 0;
    int Span = 0;
};

inline ArcAngles ArcAnglesOf(const QRect& r, int x3, int y3, int x4, int y4) {
    const double start = EllipseAngle(r, x3, y3);
    double span = EllipseAngle(r, x4, y4) - start;
    while (span <= 0) span += FullTurnDegrees;
    while (span > FullTurnDegrees) span -= FullTurnDegrees;
    return {static_cast<int>(std::lround(start * SixteenthsPerDegree)),
            static_cast<int>(std::lround(span * SixteenthsPerDegree))};
}

// Text bytes as the canvases draw them: one character per byte.
inline QString CanvasText(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace canvasrules
