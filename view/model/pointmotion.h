// The point in the Z view: grabbed and dragged with the mouse, put where a double click
// is, set by offset or by a typed value, and moved by the simulation's tick. It works on
// the document's point (ViewSettings: PointX, PointY, ExactPoint) handed in per call and
// owns only whether a drag is under way.
#pragma once

#include <cstdint>

#include "extcomplex.h"
#include "modelchange.h"
#include "simulation.h"
#include "viewsettings.h"

class PointMotion {
public:
    static constexpr int HitRadius = 4;  // half side of the square that grabs the point, logical pixels

    bool HitsPoint(const ViewSettings& s, int x, int y) const;
    // A press on the point starts a drag, moves carry it, the release places it (a step).
    unsigned Press(const ViewSettings& s, int x, int y);
    unsigned Drag(ViewSettings& s, int x, int y);
    Change Release(ViewSettings& s, int x, int y);
    // Puts the point where the double click is, a drag or not.
    Change DoubleClick(ViewSettings& s, int x, int y);
    // The point at this offset from the view's centre, on the pixels' lattice.
    Change SetPoint(ViewSettings& s, std::int32_t x, std::int32_t y);
    // The point at the typed value z, on the pixel nearest to it.
    Change SetExactPoint(ViewSettings& s, const ExtComplex& z);
    bool Dragging() const { return dragging_; }
    void EndDrag() { dragging_ = false; }

    // A typed point on its pixel in the geometry as it is now; nothing for a point on the lattice.
    static void Place(ViewSettings& s);
    // What a front end's timer tick moves the point by: while only Q or P moves on a path,
    // the point stays; else it moves in the chosen direction.
    static Motion TickMotion(Motion chosen, bool animating, bool simulating) {
        return animating && !simulating ? Motion::None : chosen;
    }
    // One step of the simulation with `motion` (the straight motions turn one step past the
    // edge); false when no direction is chosen and the point stays.
    static bool Step(ViewSettings& s, Motion motion);

private:
    static void MoveTo(ViewSettings& s, int x, int y);

    bool dragging_ = false;
};
