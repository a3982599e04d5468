// RgbaCanvas (Qt-free, the browser's canvas) against the window's ImageCanvas: the same
// drawing calls must give the same pixels. Views of the model for formulas and figures,
// and shapes one by one where a rule could go wrong: ellipses of every small size, odd
// and even, filled and clear, boxes given in either order, text with and without its
// box, polygons and rectangles.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "imagecanvas.h"
#include "model.h"
#include "rgbacanvas.h"

namespace {

// Pixels where the two images differ; the first few are described in `where`.
int Differing(const QImage& qt, const RgbaImage& rgba, std::string* where = nullptr) {
    if (qt.width() != rgba.Width() || qt.height() != rgba.Height()) return -1;
    int n = 0;
    for (int y = 0; y < qt.height(); ++y)
        for (int x = 0; x < qt.width(); ++x) {
            const Rgb a = qt.pixel(x, y) & 0xFFFFFF;
            const Rgb b = rgba.Pixel(x, y);
            if (a == b) continue;
            if (where && n < 8) {
                char line[96];
                std::snprintf(line, sizeof line, " (%d,%d) qt %06X rgba %06X", x, y, a, b);
                *where += line;
            }
            ++n;
        }
    return n;
}

// Draws with both canvases on white pictures of this size; answers the differing pixels.
int Compare(int width, int height, const std::function<void(Canvas&)>& draw, std::string* where = nullptr) {
    QImage image = NewViewImage(width, height);
    {
        ImageCanvas canvas(image);
        draw(canvas);
    }
    RgbaImage rgba(width, height);
    {
        RgbaCanvas canvas(rgba);
        draw(canvas);
    }
    return Differing(image, rgba, where);
}

struct Views {
    int Z = 0;
    int W = 0;
};

// Both views of a model after `set`, drawn once with each kind of picture.
Views CompareModels(const std::function<void(Model&)>& set) {
    Model qt(ImagePicture::Make);
    Model rgba(RgbaPicture::Make);
    set(qt);
    set(rgba);
    const Frame a = qt.Draw(RedrawBoth);
    const Frame b = rgba.Draw(RedrawBoth);
    Views v;
    v.Z = Differing(ImageOf(a.Z.get()), *RgbaImageOf(b.Z.get()));
    v.W = Differing(ImageOf(a.W.get()), *RgbaImageOf(b.W.get()));
    return v;
}

TEST(RgbaCanvas, StartPictureIsTheWindows) {
    const Views v = CompareModels([](Model&) {});
    EXPECT_EQ(v.Z, 0);
    EXPECT_EQ(v.W, 0);
}

// Every figure under a table of formulas, with rays, at dx 1 and 5, pixel for pixel;
// the differing pixels of each view are printed so that they can be reported. Only
// "Halbkreis" draws arcs (half circles of ten radii).
TEST(RgbaCanvas, FiguresAndFormulas) {
    const char* formulas[] = {"SIN(Z)", "Z^2", "1/Z", "EXP(Z)", "LN(Z)", "GAMMA(Z)", "SQRT(Z)", "Z", "(Z-1)/(Z+1)", "SN(Z)"};
    for (const Figure& figure : BuiltinFigures()) {
        std::string row;
        for (const char* formula : formulas) {
            for (int dx : {1, 5}) {
                const Views v = CompareModels([&](Model& m) {
                    m.SetFigure(figure);
                    m.SetFormula(formula);
                    m.Redraw();
                    m.SetDx(dx);
                    m.SetShowRays(true);
                });
                row += " " + std::string(formula) + "@" + std::to_string(dx) + ":" + std::to_string(v.Z) + "/" +
                       std::to_string(v.W);
                EXPECT_EQ(v.Z, 0) << figure.Id() << " " << formula << " dx " << dx;
                EXPECT_EQ(v.W, 0) << figure.Id() << " " << formula << " dx " << dx;
            }
        }
        std::printf("%-10s Z/W differing pixels:%s\n", figure.Id().c_str(), row.c_str());
    }
}

// Arcs drawn alone, as the figures draw them (a box 2r wide, rays through points far off
// the centre): radii from 1 to 300, odd and even centres, starts all round, spans from a
// sliver to the whole circle (coinciding rays), and two ellipses. The window's painter
// flattens the arc and joins the pieces by rules that are matched closely but not in
// every pixel, so the test holds the measured total and asks most arcs to be exact.
TEST(RgbaCanvas, ArcsOfManySizesAndAngles) {
    const int radii[] = {1, 2, 3, 4, 5, 7, 8, 10, 13, 16, 20, 31, 50, 64, 100, 150, 200, 300};
    const double starts[] = {0, 23, 90, 131, 180, 222, 270, 313};
    const double spans[] = {0, 10, 45, 90, 180, 200, 359};  // 0: the same ray, the whole circle
    int arcs = 0;
    int exact = 0;
    long total = 0;
    std::string worst;
    int worstCount = 0;
    const auto one = [&](int width, int height, int box[4], double start, double span) {
        const double cx = (box[0] + box[2] - 1) / 2.0;
        const double cy = (box[1] + box[3] - 1) / 2.0;
        const auto ray = [&](double degrees) {
            const double a = degrees * std::numbers::pi / 180;
            return CanvasPoint{static_cast<int>(std::lround(cx + 1000 * std::cos(a))),
                               static_cast<int>(std::lround(cy - 1000 * std::sin(a)))};
        };
        const CanvasPoint from = ray(start);
        const CanvasPoint to = ray(start + span);
        std::string where;
        const int n = Compare(width, height, [&](Canvas& c) {
            c.SetPenColor(ClRed);
            c.Arc(box[0], box[1], box[2], box[3], from.X, from.Y, to.X, to.Y);
        }, &where);
        ++arcs;
        exact += n == 0;
        total += n;
        if (n > worstCount) {
            worstCount = n;
            worst = "box " + std::to_string(box[0]) + "," + std::to_string(box[1]) + " " + std::to_string(box[2]) + "," +
                    std::to_string(box[3]) + " start " + std::to_string(start) + " span " + std::to_string(span) + where;
        }
    };
    for (int r : radii)
        for (int odd : {0, 1})
            for (double start : starts)
                for (double span : spans) {
                    const int c = r + 6 + odd;
                    int box[4] = {c - r, c - r, c + r + 1, c + r + 1};
                    one(2 * c + 2, 2 * c + 2, box, start, span);
                }
    for (double start : starts)
        for (double span : spans) {
            int wide[4] = {70, 8, 4, 40};  // given right to left
            one(80, 50, wide, start, span);
            int tall[4] = {5, 5, 26, 90};
            one(40, 100, tall, start, span);
        }
    std::printf("arcs: %d, exact: %d, differing pixels: %ld; worst: %d at %s\n", arcs, exact, total, worstCount,
                worst.c_str());
    // Measured on x86-64: 1914 of 2128 arcs exact, 485 pixels in all, at most 8 in one
    // (radius 300); the bounds leave room only for another libm's last bits.
    EXPECT_GE(exact, 1900);
    EXPECT_LE(total, 500);
    EXPECT_LE(worstCount, 8) << worst;
}

TEST(RgbaCanvas, EllipsesOfEverySmallSize) {
    std::string failed;
    for (bool filled : {false, true})
        for (int w = 1; w <= 24; ++w)
            for (int h = 1; h <= 24; ++h) {
                std::string where;
                const int n = Compare(40, 40, [&](Canvas& c) {
                    c.SetPenColor(ClRed);
                    if (filled) {
                        c.SetBrushColor(ClYellow);
                    } else {
                        c.SetBrushClear();
                    }
                    c.Ellipse(30 - 3, 31, 30 - 3 - w, 31 - h);  // the box given right to left, bottom to top
                }, &where);
                if (n != 0) failed += " " + std::to_string(w) + "x" + std::to_string(h) + (filled ? "f" : "") + ":" + std::to_string(n);
            }
    EXPECT_EQ(failed, "");
    // Large and partly outside.
    std::string where;
    EXPECT_EQ(Compare(120, 90, [](Canvas& c) {
        c.SetBrushColor(ClBlue);
        c.Ellipse(-40, -30, 200, 71);
        c.SetBrushClear();
        c.Ellipse(10, 10, 311, 312);
    }, &where), 0) << where;
}

TEST(RgbaCanvas, RectanglesPolygonsAndLines) {
    std::string where;
    EXPECT_EQ(Compare(60, 60, [](Canvas& c) {
        c.SetPenColor(ClBlack);
        c.SetBrushColor(ClLime);
        c.Rectangle(5, 5, 20, 12);
        c.Rectangle(40, 30, 30, 20);
        c.Rectangle(-5, 50, 7, 70);
        c.SetBrushClear();
        c.Rectangle(22, 22, 23, 40);
        c.SetBrushColor(ClFuchsia);
        c.Polygon({{10, 30}, {25, 35}, {12, 45}});
        c.Polygon({{50, 2}, {58, 14}, {44, 9}, {56, 5}});
        c.Polygon({{3, 55}});
        c.SetPenColor(ClBlue);
        c.MoveTo(-10, 3);
        c.LineTo(70, 19);
        c.LineTo(30, 59);
    }, &where), 0) << where;
}

TEST(RgbaCanvas, TextAsTheWindowDrawsIt) {
    std::string where;
    EXPECT_EQ(Compare(400, 60, [](Canvas& c) {
        c.SetBrushClear();
        c.TextOut(3, 2, "Im Re -1 1 i -i 0,25 -3,5 1000 AVWaTo.j");
        c.SetFont("Verdana", 8);
        c.TextOut(3, 20, "Q P 0123456789 \xE4\xF6\xFC\xDF");
        c.SetFont("Verdana", 10);
        c.SetBrushColor(ClYellow);
        c.TextOut(-4, 40, "Box: -0,5");
    }, &where), 0) << where;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
