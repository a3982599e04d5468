/*
 * Moves the document's point by mouse, offset, typed value or simulation step. PointX and PointY
 * count pixels from the centre of the Z view; ExactPoint, when set, holds a typed value that Place
 * turns into a pixel. Moves that name a pixel drop ExactPoint, so an old typed value cannot
 * outlive them.
 */
#include "pointmotion.h"

#include <cstdlib>

#include "wview.h"
#include "windowfit.h"

bool PointMotion::HitsPoint(const ViewSettings& s, int x, int y) const {
    const ViewGeometry g = s.ZMapping().Geometry;
    const int radius = windowfit::DevicePixels(HitRadius, s.PixelRatio);
    // The edge counts: with radius 4, a press 4 pixels off on both axes hits, 5 off on either
    // misses.
    return std::abs(s.PointX + g.CenterX - x) <= radius && std::abs(s.PointY + g.CenterY - y) <= radius;
}

unsigned PointMotion::Press(const ViewSettings& s, int x, int y) {
    if (HitsPoint(s, x, y)) dragging_ = true;
    return RedrawNone;
}

unsigned PointMotion::Drag(ViewSettings& s, int x, int y) {
    if (!dragging_) return RedrawNone;
    MoveTo(s, x, y);
    return RedrawBoth;
}

Change PointMotion::Release(ViewSettings& s, int x, int y) {
    if (!dragging_) return {};
    MoveTo(s, x, y);
    dragging_ = false;
    return {RedrawBoth, StepKind::Plain};
}

Change PointMotion::DoubleClick(ViewSettings& s, int x, int y) {
    // Ending the drag first makes a following Release return an empty change instead of a second
    // step.
    dragging_ = false;
    MoveTo(s, x, y);
    return {RedrawBoth, StepKind::Plain};
}

Change PointMotion::SetPoint(ViewSettings& s, std::int32_t x, std::int32_t y) {
    s.PointX = x;
    s.PointY = y;
    s.ExactPoint.reset();
    return {RedrawBoth, StepKind::Plain};
}

Change PointMotion::SetExactPoint(ViewSettings& s, const ExtComplex& z) {
    s.ExactPoint = z;
    Place(s);
    return {RedrawBoth, StepKind::Plain};
}

void PointMotion::Place(ViewSettings& s) {
    if (!s.ExactPoint) return;
    // ExactPoint stays set, so Place can run again after the mapping changes without accumulating
    // rounding.
    const PointPixel p = NearestPointPixel(*s.ExactPoint, s.ZMapping());
    s.PointX = p.X;
    s.PointY = p.Y;
}

bool PointMotion::Step(ViewSettings& s, Motion motion) {
    const auto next = SimulationStep({s.PointX, s.PointY, s.SimulationStep}, motion, s.Width, s.Height);
    if (!next) return false;
    s.PointX = next->PointX;
    s.PointY = next->PointY;
    s.ExactPoint.reset();  // the motion goes on from the pixel, on the lattice
    s.SimulationStep = next->Step;
    return true;
}

void PointMotion::MoveTo(ViewSettings& s, int x, int y) {
    const ViewGeometry g = s.ZMapping().Geometry;
    s.PointX = x - g.CenterX;
    s.PointY = y - g.CenterY;
    s.ExactPoint.reset();
}
