// Zoom and panning of the Z view: the figures, axes and rays at zoomed positions, the cut
// of far-off lines and circles, the point keeping its value, undo, lessons and the
// Farbbild's key.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "figure.h"
#include "model.h"
#include "pieces.h"
#include "recordedpicture.h"
#include "recordingcanvas.h"
#include "viewsettings.h"
#include "wview.h"
#include "zclip.h"
#include "zview.h"

namespace {

using Calls = std::vector<std::vector<int>>;

TenthPoint At(int x, int y) { return {Tenths{x}, Tenths{y}}; }

// A segment from 0 to 1, a circle of radius 0.5 about 0, the window of the house and a
// spoke straight up of length 1.
Figure Probe() {
    return Figure(std::make_shared<const FigureDefinition>(
        "probe", "Probe",
        std::vector<PiecePtr>{std::make_shared<Segment>("s", At(0, 0), At(10, 0)),
                              std::make_shared<CirclePiece>("c", At(0, 0), Tenths{5}),
                              std::make_shared<RectanglePiece>("r", At(-4, 1), At(-1, 4)),
                              std::make_shared<Spoke>("k", 90, Tenths{10})}));
}

// 240 x 240: centre (120, 120), 8 pixels per tenth, 80 per unit at home.
ViewSettings Bare(const Figure& figure, double zoom, double offsetX, double offsetY) {
    ViewSettings s;
    s.Width = s.Height = 240;
    s.Shape = figure;
    s.ShowPoint = s.ShowAxes = s.ShowRays = false;
    s.ZZoom = zoom;
    s.ZOffsetX = offsetX;
    s.ZOffsetY = offsetY;
    return s;
}

Calls ArgsOf(const RecordingCanvas& canvas, CanvasOp op) {
    Calls args;
    for (const CanvasCall& call : canvas.Of(op)) args.push_back(call.Args);
    return args;
}

Model RecordingModel() {
    return Model([](int w, int h) { return std::make_unique<RecordedPicture>(w, h); });
}

constexpr int Cx = 251;  // centre of the 502 x 622 views, 21 pixels per tenth
constexpr int Cy = 311;

}  // namespace

// The origin lies at the centre plus the panning, one unit spans 80 / zoom pixels; what
// reaches beyond the view is cut at its margin of 64 pixels (the box -64 .. 305).
TEST(ZViewZoom, FiguresDrawAtTheZoomedPositions) {
    struct Case {
        const char* Name;
        double Zoom, OffsetX, OffsetY;
        Calls Moves, Lines, Ellipses, Rectangles;
    };
    const Case cases[] = {
        {"home", 1, 0, 0, {{120, 120}, {120, 120}}, {{200, 120}, {120, 40}}, {{80, 80, 161, 161}}, {{88, 112, 113, 89}}},
        {"out by 2", 2, 0, 0, {{120, 120}, {120, 120}}, {{160, 120}, {120, 80}}, {{100, 100, 141, 141}},
         {{104, 116, 117, 105}}},
        {"panned at scale 1", 1, 10, 5, {{130, 125}, {130, 125}}, {{210, 125}, {130, 45}}, {{90, 85, 171, 166}},
         {{98, 117, 123, 94}}},
        {"in by 2 and panned", 0.5, -50, 10, {{70, 130}, {70, 130}}, {{230, 130}, {70, -30}}, {{-10, 50, 151, 211}},
         {{6, 114, 55, 67}}},
        {"in by 100: lines cut", 0.01, 0, 0, {{120, 120}, {120, 120}}, {{305, 120}, {120, -64}},
         {{-3880, -3880, 4121, 4121}}, {{-3080, -680, -679, -3079}}},
        {"out by 1000: a dot", 1000, 0, 0, {{120, 120}, {120, 120}}, {{120, 120}, {120, 120}}, {{120, 120, 121, 121}},
         {{120, 120, 121, 121}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        RecordingCanvas canvas;
        DrawZFigure(canvas, Bare(Probe(), c.Zoom, c.OffsetX, c.OffsetY));
        EXPECT_EQ(ArgsOf(canvas, CanvasOp::MoveTo), c.Moves);
        EXPECT_EQ(ArgsOf(canvas, CanvasOp::LineTo), c.Lines);
        EXPECT_EQ(ArgsOf(canvas, CanvasOp::Ellipse), c.Ellipses);
        EXPECT_EQ(ArgsOf(canvas, CanvasOp::Rectangle), c.Rectangles);
    }
}

// The six figures at scale 1 without panning take the grid's path whatever the mapping
// object says: the same calls as the view has always drawn.
TEST(ZViewZoom, HomeDrawsTheGridPathForEveryFigure) {
    for (const Figure& figure : BuiltinFigures()) {
        RecordingCanvas viaMapping, viaGeometry;
        const ViewSettings s = Bare(figure, 1, -0.0, 0);
        DrawZFigure(viaMapping, s);
        viaGeometry.SetFont("Verdana", 10);
        viaGeometry.SetPenColor(ClRed);
        viaGeometry.SetBrushClear();
        DrawFigurePieces(viaGeometry, s.ZMapping().Geometry, figure.Definition(), ClRed);
        EXPECT_TRUE(SameCalls(viaMapping.Calls, viaGeometry.Calls)) << figure.Id();
    }
}

// A circle too large for the canvas is drawn as the chords of its part in view: through
// the pixel the circle passes, and nowhere outside the box.
TEST(ZViewZoom, ALargeCircleIsDrawnAsItsPartInView) {
    // Radius 100 about -100i, zoomed in 1000 times: 8e6 pixels, through the origin.
    const Figure big(std::make_shared<const FigureDefinition>(
        "big", "Groß", std::vector<PiecePtr>{std::make_shared<CirclePiece>("c", At(0, -1000), Tenths{1000})}));
    RecordingCanvas canvas;
    DrawZFigure(canvas, Bare(big, 1e-3, 0, 0));
    EXPECT_EQ(canvas.Count(CanvasOp::Ellipse), 0);
    const std::vector<CanvasCall> lines = canvas.Of(CanvasOp::LineTo);
    const std::vector<CanvasCall> moves = canvas.Of(CanvasOp::MoveTo);
    ASSERT_FALSE(lines.empty());
    ASSERT_EQ(moves.size(), lines.size());
    EXPECT_LT(lines.size(), 200u);
    bool throughOrigin = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (const CanvasCall* call : {&moves[i], &lines[i]}) {
            EXPECT_GE(call->Args[0], -64);
            EXPECT_LE(call->Args[0], 305);
            EXPECT_NEAR(call->Args[1], 120, 1) << call->Args[0];  // flat within the view
        }
        throughOrigin |= std::min(moves[i].Args[0], lines[i].Args[0]) <= 120 &&
                         std::max(moves[i].Args[0], lines[i].Args[0]) >= 120;
    }
    EXPECT_TRUE(throughOrigin);

    // About the origin it encloses the whole view: nothing to draw.
    const Figure around(std::make_shared<const FigureDefinition>(
        "around", "Rund", std::vector<PiecePtr>{std::make_shared<CirclePiece>("c", At(0, 0), Tenths{1000})}));
    RecordingCanvas none;
    DrawZFigure(none, Bare(around, 1e-3, 0, 0));
    EXPECT_EQ(none.Count(CanvasOp::LineTo) + none.Count(CanvasOp::Ellipse), 0);
}

TEST(ZViewZoom, ClipLineKeepsThePartInsideTheBox) {
    const PixelBox box{0, 0, 100, 50};
    struct Case {
        double X0, Y0, X1, Y1;
        bool Inside;
        double Cx0, Cy0, Cx1, Cy1;
    };
    const Case cases[] = {
        {10, 10, 20, 20, true, 10, 10, 20, 20},      // wholly inside
        {-100, 25, 200, 25, true, 0, 25, 100, 25},   // through, both ends cut
        {50, 25, 50, 1e12, true, 50, 25, 50, 50},    // far off end
        {-10, -10, -10, 60, false, 0, 0, 0, 0},      // left of the box
        {-50, 0, 0, -50, false, 0, 0, 0, 0},         // past the corner
    };
    for (const Case& c : cases) {
        double x0 = c.X0, y0 = c.Y0, x1 = c.X1, y1 = c.Y1;
        ASSERT_EQ(ClipLine(box, x0, y0, x1, y1), c.Inside) << c.X0 << "," << c.Y0;
        if (!c.Inside) continue;
        EXPECT_DOUBLE_EQ(x0, c.Cx0);
        EXPECT_DOUBLE_EQ(y0, c.Cy0);
        EXPECT_DOUBLE_EQ(x1, c.Cx1);
        EXPECT_DOUBLE_EQ(y1, c.Cy1);
    }
}

// The axes follow the plane's origin when the view is zoomed or panned: the real axis on
// its row, the imaginary one on its column, ticks at 0.5 and 0.5i.
TEST(ZViewZoom, AxesAndRaysFollowTheMapping) {
    ViewSettings s = Bare(Figure::Kreis, 0.5, -50, 10);  // origin (70, 130), 160 pixels per unit
    s.ShowAxes = true;
    s.ShowRays = true;
    s.PointX = -50;  // the point on the origin
    s.PointY = 10;
    RecordingCanvas canvas;
    DrawZOverlay(canvas, s);
    const std::vector<CanvasCall>& calls = canvas.Calls;
    bool realAxis = false, imaginaryAxis = false, tickAtHalf = false, tickAtHalfI = false;
    int rays = 0;
    for (std::size_t i = 0; i + 1 < calls.size(); ++i) {
        if (calls[i].Op != CanvasOp::MoveTo || calls[i + 1].Op != CanvasOp::LineTo) continue;
        const std::vector<int>& a = calls[i].Args;
        const std::vector<int>& b = calls[i + 1].Args;
        if (calls[i + 1].PenColor == ClFuchsia) {
            ++rays;
            EXPECT_EQ(a, (std::vector<int>{70, 130}));
            EXPECT_NEAR(std::hypot(b[0] - 70, b[1] - 130), 96, 1);  // 0.6 units
            continue;
        }
        realAxis |= a[1] == 130 && b[1] == 130 && std::abs(b[0] - a[0]) > 200;
        imaginaryAxis |= a[0] == 70 && b[0] == 70 && std::abs(b[1] - a[1]) > 200;
        tickAtHalf |= a[0] == 150 && b[0] == 150 && std::min(a[1], b[1]) < 130 && std::max(a[1], b[1]) > 130;
        tickAtHalfI |= a[1] == 50 && b[1] == 50 && std::min(a[0], b[0]) < 70 && std::max(a[0], b[0]) > 70;
    }
    EXPECT_TRUE(realAxis);
    EXPECT_TRUE(imaginaryAxis);
    EXPECT_TRUE(tickAtHalf);
    EXPECT_TRUE(tickAtHalfI);

    EXPECT_EQ(rays, 25);
}

// --- the model ----------------------------------------------------------------------------

// Zooming keeps the point's plane value: its pixel moves with the plane, and returns
// home with the view.
TEST(ZViewZoomModel, ThePointKeepsItsValueAndMovesWithThePlane) {
    Model m = RecordingModel();
    m.SetPoint(70, 30);
    const ExtComplex v = m.PointZ();
    const auto same = [](const ExtComplex& a, const ExtComplex& b) { return a.Re == b.Re && a.Im == b.Im; };

    EXPECT_EQ(m.ZZoomOut(), RedrawZ);
    EXPECT_TRUE(same(m.PointZ(), v));
    EXPECT_EQ(m.Settings().PointX, 64);  // 70 / 1.1
    EXPECT_EQ(m.Settings().PointY, 27);

    m.ZPanPress(0, 0);
    EXPECT_EQ(m.ZPanMove(13, -7), RedrawZ);
    EXPECT_EQ(m.ZPanRelease(13, -7), RedrawNone);
    EXPECT_TRUE(same(m.PointZ(), v));
    EXPECT_EQ(m.Settings().PointX, 64 + 13);
    EXPECT_EQ(m.Settings().PointY, 27 - 7);

    EXPECT_EQ(m.ZZoomReset(), RedrawZ);
    EXPECT_TRUE(m.Settings().ZMapping().IsHome());
    EXPECT_EQ(m.Settings().PointX, 70);
    EXPECT_EQ(m.Settings().PointY, 30);
    EXPECT_FALSE(m.Settings().ExactPoint) << "back on its own pixel, no typed value";
    EXPECT_TRUE(same(m.PointZ(), v));
    EXPECT_EQ(m.ZZoomReset(), RedrawNone);

    // A typed value stays exactly itself.
    const ExtComplex typed{0.123456789L, -0.5L};
    m.SetExactPoint(typed);
    m.ZWheel(360, Cx + 40, Cy - 90);
    EXPECT_TRUE(same(m.PointZ(), typed));
    const PointPixel p = NearestPointPixel(typed, m.Settings().ZMapping());
    EXPECT_EQ(m.Settings().PointX, p.X);
    EXPECT_EQ(m.Settings().PointY, p.Y);
}

// Under zoom, a placed point (drag, double click, tick) is its pixel's value through the
// Z mapping.
TEST(ZViewZoomModel, APlacedPointTakesItsPixelsValueThroughTheMapping) {
    Model m = RecordingModel();
    m.ZZoomIn();
    m.ZZoomIn();
    m.ZPanPress(0, 0);
    m.ZPanRelease(30, 20);
    const PlaneMapping z = m.Settings().ZMapping();
    EXPECT_FALSE(z.IsHome());

    const int atX = Cx + m.Settings().PointX, atY = Cy + m.Settings().PointY;
    EXPECT_TRUE(m.HitsPoint(atX, atY)) << "the point sits on the moved origin";
    m.Press(atX, atY);
    m.Release(Cx + 100, Cy - 40);
    EXPECT_EQ(m.PointZ().Re, z.PlaneX(Cx + 100));
    EXPECT_EQ(m.PointZ().Im, z.PlaneY(Cy - 40));

    m.DoubleClick(Cx - 5, Cy + 9);
    EXPECT_EQ(m.PointZ().Re, z.PlaneX(Cx - 5));
    EXPECT_EQ(m.PointZ().Im, z.PlaneY(Cy + 9));

    m.SetExactPoint({0.3L, 0.1L});
    m.Tick(Motion::Waagerecht);
    EXPECT_FALSE(m.Settings().ExactPoint);
    EXPECT_EQ(m.PointZ().Re, z.PlaneX(Cx + m.Settings().PointX));
    EXPECT_EQ(m.PointZ().Im, z.PlaneY(Cy + m.Settings().PointY));
}

// The wheel keeps the plane point under the cursor and stops at the bounds; the W view
// does not change with the Z view's zoom.
TEST(ZViewZoomModel, WheelZoomsAboutTheCursorWithinTheBoundsAndLeavesTheWViewAlone) {
    Model m = RecordingModel();
    m.SetShowRays(true);
    m.SetPoint(40, -25);
    const Frame start = m.Draw(RedrawBoth);
    const PlaneMapping before = m.Settings().ZMapping();
    EXPECT_EQ(m.ZWheel(240, 100, 500), RedrawZ);
    EXPECT_NEAR(m.Settings().ZZoom, 1 / 1.21, 1e-12);  // two notches in, 1.1 each
    const PlaneMapping after = m.Settings().ZMapping();
    EXPECT_NEAR(after.PlaneX(100), before.PlaneX(100), 1e-12);
    EXPECT_NEAR(after.PlaneY(500), before.PlaneY(500), 1e-12);
    EXPECT_EQ(m.ZWheel(0, 100, 500), RedrawNone);

    const Frame zoomed = m.Draw(RedrawBoth);
    EXPECT_FALSE(SameCalls(CallsOf(start.Z), CallsOf(zoomed.Z)));
    EXPECT_TRUE(SameCalls(CallsOf(start.W), CallsOf(zoomed.W)));

    for (int i = 0; i < 200; ++i) m.ZWheel(1200, Cx, Cy);
    EXPECT_EQ(m.Settings().ZZoom, Model::ZZoomMin);
    EXPECT_EQ(m.ZWheel(120, Cx, Cy), RedrawNone);
    EXPECT_EQ(m.ZZoomIn(), RedrawNone);
    for (int i = 0; i < 200; ++i) m.ZZoomOut();
    EXPECT_EQ(m.Settings().ZZoom, Model::ZZoomMax);

    m.ZZoomReset();
    EXPECT_TRUE(SameCalls(CallsOf(start.Z), CallsOf(m.Draw(RedrawZ).Z))) << "home is the start picture";
}

// A Z zoom, a pan and a burst of the wheel are one step each; a wheel burst over the W
// view is a step of its own.
TEST(ZViewZoomModel, UndoTakesBackZoomAndPanning) {
    Model m = RecordingModel();
    m.SetPoint(70, 30);
    const Frame start = m.Draw(RedrawZ);
    m.ZZoomIn();
    m.ZPanPress(0, 0);
    m.ZPanRelease(-20, 8);
    m.ZWheel(120, 10, 10);
    m.ZWheel(120, 10, 10);  // the same burst
    m.Wheel(120, 10, 10);   // the W view's: a step of its own
    m.EndWheelBurst();
    m.ZWheel(-120, 10, 10);

    const double wheeled = m.Settings().ZZoom;
    m.Undo();  // the last Z wheel
    m.Undo();  // the W wheel
    EXPECT_EQ(m.Settings().Zoom, 1.0);
    EXPECT_NE(m.Settings().ZZoom, wheeled);
    m.Undo();  // both Z wheels
    EXPECT_EQ(m.Settings().ZOffsetX, -20);
    m.Undo();  // the pan
    EXPECT_EQ(m.Settings().ZOffsetX, 0);
    EXPECT_NE(m.Settings().ZZoom, 1.0);
    EXPECT_EQ(m.Undo(), RedrawBoth);  // the zoom
    EXPECT_TRUE(m.Settings().ZMapping().IsHome());
    EXPECT_EQ(m.Settings().PointX, 70);
    EXPECT_EQ(m.Settings().PointY, 30);
    EXPECT_FALSE(m.Settings().ExactPoint);
    EXPECT_TRUE(SameCalls(CallsOf(start.Z), CallsOf(m.Draw(RedrawZ).Z)));

    m.Redo();
    EXPECT_EQ(m.Settings().ZZoom, 1 / 1.1);
}

// A lesson carries the Z view; opening it puts the point on the same value.
TEST(ZViewZoomModel, ALessonKeepsTheZView) {
    Model saved = RecordingModel();
    saved.ZZoomOut();
    saved.ZPanPress(0, 0);
    saved.ZPanRelease(25, -10);
    saved.SetPoint(-60, 45);
    const Document lesson = saved.LessonOf(Motion::Waagerecht);
    EXPECT_EQ(lesson.ZZoom, saved.Settings().ZZoom);
    EXPECT_EQ(lesson.ZOffsetX, 25);
    EXPECT_EQ(lesson.ZOffsetY, -10);

    const LessonResult read = ReadLesson(WriteLesson(lesson));
    ASSERT_TRUE(read) << read.Message;
    Model opened = RecordingModel();
    EXPECT_EQ(opened.ApplyLesson(*read.Value), RedrawBoth);
    EXPECT_EQ(opened.PointZ().Re, saved.PointZ().Re);
    EXPECT_EQ(opened.PointZ().Im, saved.PointZ().Im);
    EXPECT_TRUE(SameCalls(CallsOf(saved.Draw(RedrawZ).Z), CallsOf(opened.Draw(RedrawZ).Z)));
    EXPECT_TRUE(opened.Undo());
    EXPECT_TRUE(opened.Settings().ZMapping().IsHome()) << "opening is one step of undo";
}

// The Farbbild of the Z view is made anew for a zoomed Z view; the W view's stays.
TEST(ZViewZoomModel, TheZFarbbildFollowsTheZoom) {
    Model m = RecordingModel();
    m.SetPhase(true);
    m.Draw(RedrawBoth);
    const PhaseImage* w = m.WPhase();
    m.ZZoomOut();
    m.Draw(RedrawZ);
    ASSERT_TRUE(m.ZPhase());
    EXPECT_EQ(m.ZPhase()->Key().Zoom, m.Settings().ZZoom);
    EXPECT_EQ(m.WPhase(), w);
    EXPECT_FALSE(m.PhaseComplete());
}
