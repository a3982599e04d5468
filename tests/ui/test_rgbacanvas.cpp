// RgbaCanvas (Qt-free, the browser's canvas) against the window's ImageCanvas: the same
// drawing calls must give the same pixels. Views of the model for formulas and figures,
// and shapes one by one where a rule could go wrong: ellipses of every small size, odd
// and even, filled and clear, boxes given in either order, text with and without its
// box, polygons and rectangles.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <functional>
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

// Every figure under a table of formulas, with rays, at dx 1 and 5; printed so the
// figures can be reported. Only the arcs of "Halbkreis" follow the window approximately.
TEST(RgbaCanvas, FiguresAndFormulas) {
    const char* formulas[] = {"SIN(Z)", "Z^2", "(Z-1)/(Z+1)", "EXP(Z)", "1/Z", "GAMMA(Z)", "SN(Z)", "LN(Z)"};
    for (const Figure& figure : BuiltinFigures()) {
        int z = 0;
        int w = 0;
        for (const char* formula : formulas)
            for (int dx : {1, 5}) {
                const Views v = CompareModels([&](Model& m) {
                    m.SetFigure(figure);
                    m.SetFormula(formula);
                    m.Redraw();
                    m.SetDx(dx);
                    m.SetShowRays(true);
                });
                z = std::max(z, v.Z);
                w += v.W;
                if (figure.Id() != "halbkreis") {
                    EXPECT_EQ(v.W, 0) << figure.Id() << " " << formula << " dx " << dx;
                }
            }
        std::printf("%-10s Z view: %d differing pixels; W views of %zu formulas at dx 1 and 5: %d\n",
                    figure.Id().c_str(), z, std::size(formulas), w);
        if (figure.Id() != "halbkreis") {
            EXPECT_EQ(z, 0) << figure.Id();
        }
    }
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
