// Two fingers on a view: the plane point under the fingers' midpoint follows it, the
// zoom follows their distance within the bounds, and a pinch is one step of undo.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "model.h"
#include "recordedpicture.h"

namespace {

Model RecordingModel() {
    return Model([](int w, int h) { return std::make_unique<RecordedPicture>(w, h); });
}

struct PlanePoint {
    long double X, Y;
};
PlanePoint Under(const PlaneMapping& m, double x, double y) { return {m.PlaneX(x), m.PlaneY(y)}; }

void ExpectNear(PlanePoint a, PlanePoint b) {
    EXPECT_NEAR(static_cast<double>(a.X), static_cast<double>(b.X), 1e-9);
    EXPECT_NEAR(static_cast<double>(a.Y), static_cast<double>(b.Y), 1e-9);
}

}  // namespace

// Per move of a pinch: the fingers' midpoint went from (x - panX, y - panY) to (x, y)
// and their distance grew by `factor`.
TEST(Pinch, ThePlaneUnderTheMidpointFollowsIt) {
    struct Case {
        const char* Name;
        double Factor, X, Y, PanX, PanY, Zoom;
    };
    const Case cases[] = {
        {"spread about the centre", 2, 251, 311, 0, 0, 0.5},
        {"close off the centre", 0.5, 100, 400, 0, 0, 2},
        {"pan alone", 1, 300, 200, 40, -25, 1},
        {"spread and pan", 1.25, 320, 150, -30, 12, 0.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        for (const bool zView : {false, true}) {
            SCOPED_TRACE(zView ? "Z view" : "W view");
            Model m = RecordingModel();
            const auto mapping = [&] { return zView ? m.Settings().ZMapping() : m.Settings().WMapping(); };
            const PlanePoint before = Under(mapping(), c.X - c.PanX, c.Y - c.PanY);
            const ExtComplex point = m.PointZ();
            EXPECT_EQ(zView ? m.ZPinch(c.Factor, c.X, c.Y, c.PanX, c.PanY) : m.Pinch(c.Factor, c.X, c.Y, c.PanX, c.PanY),
                      zView ? RedrawZ : RedrawW);
            EXPECT_DOUBLE_EQ(mapping().Zoom, c.Zoom);
            ExpectNear(Under(mapping(), c.X, c.Y), before);
            // The other view stays; the point keeps its value.
            EXPECT_EQ(zView ? m.Settings().Zoom : m.Settings().ZZoom, 1.0);
            EXPECT_EQ(m.PointZ().Re, point.Re);
            EXPECT_EQ(m.PointZ().Im, point.Im);
        }
    }
}

TEST(Pinch, ZoomStaysWithinTheBoundsAndIgnoresFaultyFactors) {
    Model m = RecordingModel();
    for (int i = 0; i < 100; ++i) m.Pinch(10, 251, 311, 0, 0);
    EXPECT_EQ(m.Settings().Zoom, Model::WheelZoomMin);
    EXPECT_EQ(m.Pinch(10, 251, 311, 0, 0), RedrawNone);
    for (int i = 0; i < 100; ++i) m.ZPinch(0.1, 251, 311, 0, 0);
    EXPECT_EQ(m.Settings().ZZoom, Model::ZZoomMax);
    EXPECT_EQ(m.ZPinch(0.1, 251, 311, 0, 0), RedrawNone);

    Model n = RecordingModel();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const double factor : {0.0, -2.0, nan, std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(n.Pinch(factor, 100, 100, 0, 0), RedrawNone) << factor;
        EXPECT_EQ(n.ZPinch(factor, 100, 100, 0, 0), RedrawNone) << factor;
    }
    EXPECT_EQ(n.Pinch(2, nan, 100, nan, 0), RedrawNone);
    EXPECT_EQ(n.Settings().Zoom, 1.0);
    EXPECT_TRUE(n.Settings().WMapping().IsHome());
    EXPECT_TRUE(n.Settings().ZMapping().IsHome());
}

// The moves of a pinch make one step until the gesture ends (EndWheelBurst).
TEST(Pinch, APinchIsOneStepOfUndo) {
    Model m = RecordingModel();
    m.Pinch(1.1, 200, 200, 0, 0);
    m.Pinch(1.1, 210, 190, 10, -10);
    m.Pinch(1.2, 220, 190, 10, 0);
    m.EndWheelBurst();
    m.ZPinch(0.9, 200, 200, 5, 5);
    m.ZPinch(0.9, 200, 200, 0, 0);
    m.EndWheelBurst();
    EXPECT_TRUE(m.Undo());
    EXPECT_TRUE(m.Settings().ZMapping().IsHome());
    EXPECT_NE(m.Settings().Zoom, 1.0);
    EXPECT_TRUE(m.Undo() & RedrawW);
    EXPECT_TRUE(m.Settings().WMapping().IsHome());
    EXPECT_FALSE(m.CanUndo());
}
