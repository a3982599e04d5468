// Two fingers on a view: the plane follows their midpoint and is zoomed by the ratio of
// their distances about it, so that what lay under the fingers stays under them.
#include <algorithm>
#include <cmath>

#include "navigation.h"

namespace {

// The mapping moved by (panX, panY) and then zoomed to the divisor zoom / factor (kept
// within [min, max]) about (x, y); a factor that is no positive number zooms nothing.
PlaneMapping Pinched(PlaneMapping m, double factor, double x, double y, double panX, double panY, double min,
                     double max) {
    if (std::isfinite(panX) && std::isfinite(panY)) {
        m.OffsetX += panX;
        m.OffsetY += panY;
    }
    if (std::isfinite(factor) && factor > 0 && std::isfinite(x) && std::isfinite(y)) {
        const double zoom = std::clamp(m.Zoom / factor, min, max);
        if (zoom != m.Zoom) m = ZoomedAbout(m, zoom, x, y);
    }
    return m;
}

bool SameMapping(const PlaneMapping& a, const PlaneMapping& b) {
    return a.Zoom == b.Zoom && a.OffsetX == b.OffsetX && a.OffsetY == b.OffsetY;
}

}  // namespace

Change Navigation::Pinch(ViewSettings& s, double factor, double x, double y, double panX, double panY) {
    PlaneMapping m = Pinched(s.WMapping(), factor, x, y, panX, panY, WheelZoomMin, WheelZoomMax);
    m.OffsetX = std::clamp(m.OffsetX, -MaxPan, MaxPan);
    m.OffsetY = std::clamp(m.OffsetY, -MaxPan, MaxPan);
    if (SameMapping(m, s.WMapping())) return {};
    SetMapping(s, m);
    return {RedrawW, StepKind::Wheel};
}

Change Navigation::ZPinch(ViewSettings& s, double factor, double x, double y, double panX, double panY) {
    const PlaneMapping m = Pinched(s.ZMapping(), factor, x, y, panX, panY, ZZoomMin, ZZoomMax);
    if (SameMapping(m, s.ZMapping())) return {};
    SetZMapping(s, m);  // keeps the panning within MaxZPan
    return {RedrawZ, StepKind::ZWheel};
}
