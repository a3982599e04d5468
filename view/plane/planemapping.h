// One mapping between a plane and the pixels of a view, forward and inverse.
//
// Both views put the origin at the centre of the left view and give a tenth of a plane
// unit TenthPixels pixels; the W view divides that by its zoom divisor. Forward results
// are computed in extended precision in a fixed order and held as doubles, so that every
// drawing, mouse handler and test rounds alike.
#pragma once

#include <cmath>

#include "fpmath.h"

struct ViewGeometry {
    int CenterX = 0;
    int CenterY = 0;
    int TenthPixels = 0;  // pixels per 0.1 plane units
};

// Centre of a view of this size, and (min(centre) - 40) div 10 pixels per 0.1 plane units
// (at least 1, so that views too small for the figures still map without dividing by 0).
// The margin of 40 is logical pixels: a picture at `pixelRatio` device pixels per logical
// one keeps that many times 40 free, so that its unit is the logical one's times the ratio.
ViewGeometry GeometryOf(int width, int height, double pixelRatio = 1.0);

struct PlaneMapping {
    ViewGeometry Geometry;
    double Zoom = 1.0;  // scale divisor: one plane unit spans 10 * TenthPixels / Zoom pixels
    // Panning: the plane's origin lies this many pixels right of and below the centre.
    double OffsetX = 0;
    double OffsetY = 0;

    static PlaneMapping Of(int width, int height, double zoom = 1.0, double offsetX = 0, double offsetY = 0) {
        return {GeometryOf(width, height), zoom, offsetX, offsetY};
    }
    // At scale 1 and not panned: the view as it has always been drawn.
    bool IsHome() const { return Zoom == 1.0 && OffsetX == 0 && OffsetY == 0; }

    // Pixels of one plane unit: 10 u / zoom.
    Real UnitPixels() const { return Real(TenthsPerUnit) * Geometry.TenthPixels / Zoom; }
    // Pixel of the plane's origin.
    Real OriginX() const { return Real(Geometry.CenterX) + OffsetX; }
    Real OriginY() const { return Real(Geometry.CenterY) + OffsetY; }

    // x = re * 10 * u / zoom + cx and y = cy - im * 10 * u / zoom, in this order.
    double PixelX(long double re) const {
        return (Real(re) * TenthsPerUnit * Geometry.TenthPixels / Zoom + OriginX()).ToDouble();
    }
    double PixelY(long double im) const {
        return (OriginY() - Real(im) * TenthsPerUnit * Geometry.TenthPixels / Zoom).ToDouble();
    }

    // The plane point under a pixel position.
    long double PlaneX(double x) const { return ((Real(x) - OriginX()) / UnitPixels()).Raw(); }
    long double PlaneY(double y) const { return ((OriginY() - Real(y)) / UnitPixels()).Raw(); }

    static constexpr int TenthsPerUnit = 10;
};

// The mapping at another zoom divisor that keeps the plane point under the pixel (x, y)
// where it is: the offset becomes (x - cx)(1 - r) + offset r with r = zoom / newZoom, so
// at the view's centre an unpanned view stays unpanned.
inline PlaneMapping ZoomedAbout(const PlaneMapping& m, double newZoom, double x, double y) {
    const long double r = static_cast<long double>(m.Zoom) / newZoom;
    PlaneMapping z = m;
    z.Zoom = newZoom;
    if (!std::isfinite(r)) return z;  // a divisor that underflowed to 0: nothing to keep
    z.OffsetX = static_cast<double>((x - m.Geometry.CenterX) * (1 - r) + m.OffsetX * r);
    z.OffsetY = static_cast<double>((y - m.Geometry.CenterY) * (1 - r) + m.OffsetY * r);
    return z;
}

// Whether a pixel position is near enough to the view to be drawn: beyond the limit a
// sample breaks the line.
bool InViewRange(const PlaneMapping& mapping, double x, double y);
