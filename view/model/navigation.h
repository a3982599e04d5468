// Zoom and panning of both views: the buttons' steps, the wheel about the cursor, a pan
// with the mouse, two fingers, and the fit of the W view. It works on the document's
// mappings (ViewSettings: Zoom, OffsetX, OffsetY and the Z view's ZZoom, ZOffsetX,
// ZOffsetY) handed in per call and owns only the pans under way. Its answers say which
// view to draw anew and the step of undo to record.
#pragma once

#include <span>

#include "modelchange.h"
#include "planemapping.h"
#include "samplemapper.h"
#include "viewsettings.h"

class Navigation {
public:
    // Wheel zoom of the W view stays within these divisors (the buttons are not bounded).
    static constexpr double WheelZoomMin = 1e-12;
    static constexpr double WheelZoomMax = 1e12;
    // The Z view's divisors stay within these (1000 times either way: the figures stay
    // recognisable and their pixels within the canvas's reach), its panning within MaxZPan.
    static constexpr double ZZoomMin = 1e-3;
    static constexpr double ZZoomMax = 1e3;
    static constexpr double MaxZPan = 1e6;  // pixels
    static constexpr double MaxPan = 1e15;  // pixels of the W view; panning further says nothing more

    // The W view: by 1.1 about the centre, back to scale 1 without panning, a divisor as it is.
    Change ZoomIn(ViewSettings& s);
    Change ZoomOut(ViewSettings& s);
    Change ZoomReset(ViewSettings& s);
    Change SetZoom(ViewSettings& s, double zoom);
    // The wheel about the cursor: 1.1 per notch of 120 (eighths of a degree), in
    // proportion for finer wheels, within the wheel's bounds; a step of the wheel's burst.
    Change Wheel(ViewSettings& s, int angle, int x, int y);
    unsigned PanPress(int x, int y);
    unsigned PanMove(ViewSettings& s, int x, int y);
    Change PanRelease(ViewSettings& s, int x, int y);
    bool Panning() const { return panning_; }
    // Two fingers (pinchzoom.cpp): the plane moves with their midpoint by (panX, panY) and
    // is zoomed by `factor` about (x, y), within the wheel's bounds.
    Change Pinch(ViewSettings& s, double factor, double x, double y, double panX, double panY);
    // Zoom and panning so that the image of the figure (its values as last mapped) fills the view.
    Change Fit(ViewSettings& s, std::span<const SampleValue> figureValues);

    // The Z view (zviewzoom.cpp), as the W view, within its own bounds; the point keeps
    // its plane value.
    Change ZZoomIn(ViewSettings& s);
    Change ZZoomOut(ViewSettings& s);
    Change ZZoomReset(ViewSettings& s);
    Change ZWheel(ViewSettings& s, int angle, int x, int y);
    unsigned ZPanPress(int x, int y);
    unsigned ZPanMove(ViewSettings& s, int x, int y);
    Change ZPanRelease(ViewSettings& s, int x, int y);
    bool ZPanning() const { return zPanning_; }
    Change ZPinch(ViewSettings& s, double factor, double x, double y, double panX, double panY);

    // Pans under way end without a step (undo, a lesson).
    void EndPans() { panning_ = zPanning_ = false; }

    // The Z view drawn by this mapping (its panning kept within MaxZPan), the point
    // keeping its plane value: off the pixels' lattice the value is held as ExactPoint.
    static void SetZMapping(ViewSettings& s, const PlaneMapping& mapping);

private:
    static void SetMapping(ViewSettings& s, const PlaneMapping& mapping);
    Change SetZoomAbout(ViewSettings& s, double zoom);
    Change SetZZoomAbout(ViewSettings& s, double zoom);

    bool panning_ = false;
    int panFromX_ = 0;
    int panFromY_ = 0;
    bool zPanning_ = false;
    int zPanFromX_ = 0;
    int zPanFromY_ = 0;
};
