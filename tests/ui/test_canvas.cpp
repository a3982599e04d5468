// The image canvas against the canvas rules, pixel for pixel, and the recording canvas.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "imagecanvas.h"
#include "recordingcanvas.h"
#include "pixels.h"

namespace {

constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Black = 0xFF000000;
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Yellow = 0xFFFFFF00;

// Bounding box and number of the pixels that are not white.
struct Ink {
    int Left = 1 << 30, Top = 1 << 30, Right = -1, Bottom = -1, Count = 0;
};

Ink InkOf(const QImage& image) {
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == White) continue;
            ink.Left = std::min(ink.Left, x);
            ink.Right = std::max(ink.Right, x);
            ink.Top = std::min(ink.Top, y);
            ink.Bottom = std::max(ink.Bottom, y);
            ++ink.Count;
        }
    }
    return ink;
}

template <class Draw>
QImage Paint(int width, int height, Draw draw) {
    QImage image = NewViewImage(width, height);
    {
        ImageCanvas canvas(image);
        draw(canvas);
    }
    return image;
}

// --- lines ---------------------------------------------------------------------------

struct LineCase {
    const char* Name;
    int Dx, Dy;
};

class ImageCanvasLine : public testing::TestWithParam<LineCase> {};

// Start painted, end not, one pixel per step of the longer axis, each within half a
// pixel of the ideal line: in every direction, not only the ones a rasterizer favours.
TEST_P(ImageCanvasLine, CoversStartUpToButNotIncludingEnd) {
    const LineCase c = GetParam();
    const int x0 = 20, y0 = 20;
    const QImage image = Paint(41, 41, [&](Canvas& canvas) {
        canvas.SetPenColor(ClRed);
        canvas.MoveTo(x0, y0);
        canvas.LineTo(x0 + c.Dx, y0 + c.Dy);
    });
    EXPECT_EQ(image.pixel(x0, y0), Red);
    EXPECT_EQ(image.pixel(x0 + c.Dx, y0 + c.Dy), White);
    const int n = std::max(std::abs(c.Dx), std::abs(c.Dy));
    EXPECT_EQ(InkOf(image).Count, n);
    const bool xMajor = std::abs(c.Dx) >= std::abs(c.Dy);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == White) continue;
            EXPECT_EQ(image.pixel(x, y), Red);
            const double along = xMajor ? double(x - x0) / c.Dx : double(y - y0) / c.Dy;
            const double ideal = xMajor ? y0 + along * c.Dy : x0 + along * c.Dx;
            EXPECT_LE(std::fabs((xMajor ? y : x) - ideal), 0.5) << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Directions, ImageCanvasLine,
    testing::Values(LineCase{"Right", 12, 0}, LineCase{"Left", -12, 0}, LineCase{"Down", 0, 12},
                    LineCase{"Up", 0, -12}, LineCase{"DiagonalUpLeft", -9, -9},
                    LineCase{"ShallowDownRight", 11, 4}, LineCase{"ShallowUpLeft", -11, -4},
                    LineCase{"SteepDownLeft", -3, 10}, LineCase{"SteepUpRight", 5, -13},
                    LineCase{"OnePixel", 1, 0}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.Name); });

TEST(ImageCanvas, LineToContinuesFromTheLastEnd) {
    const QImage image = Paint(30, 30, [](Canvas& canvas) {
        canvas.MoveTo(5, 5);
        canvas.LineTo(15, 5);
        canvas.LineTo(15, 15);
    });
    EXPECT_EQ(image.pixel(15, 5), Black);  // start of the second line
    EXPECT_EQ(image.pixel(15, 15), White);
    EXPECT_EQ(InkOf(image).Count, 20);
}

// Lines reaching far beyond the image paint only their visible part.
TEST(ImageCanvas, LineBeyondTheImageIsClipped) {
    const QImage image = Paint(50, 20, [](Canvas& canvas) {
        canvas.MoveTo(-CanvasCoordinateLimit, 10);
        canvas.LineTo(CanvasCoordinateLimit, 10);
        canvas.MoveTo(-10, -10);
        canvas.LineTo(30, 30);
    });
    for (int x = 0; x < 50; ++x) EXPECT_EQ(image.pixel(x, 10), Black) << x;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(image.pixel(i, i), Black) << i;
    EXPECT_EQ(InkOf(image).Count, 50 + 19);
}

// --- closed shapes -------------------------------------------------------------------

struct BoxCase {
    const char* Name;
    bool Ellipse;
    int X1, Y1, X2, Y2;
};

class ImageCanvasBox : public testing::TestWithParam<BoxCase> {};

// The box (2, 3)-(11, 12) paints columns 2..10 and rows 3..11, corners in any order;
// a solid brush fills, the pen outlines, a clear brush leaves the inside alone.
TEST_P(ImageCanvasBox, PaintsTheBoxWithoutRightColumnAndBottomRow) {
    const BoxCase c = GetParam();
    for (const bool solid : {true, false}) {
        const QImage image = Paint(20, 20, [&](Canvas& canvas) {
            if (solid) {
                canvas.SetBrushColor(ClYellow);
            } else {
                canvas.SetBrushClear();
            }
            if (c.Ellipse) {
                canvas.Ellipse(c.X1, c.Y1, c.X2, c.Y2);
            } else {
                canvas.Rectangle(c.X1, c.Y1, c.X2, c.Y2);
            }
        });
        const Ink ink = InkOf(image);
        EXPECT_EQ(ink.Left, 2);
        EXPECT_EQ(ink.Right, 10);
        EXPECT_EQ(ink.Top, 3);
        EXPECT_EQ(ink.Bottom, 11);
        EXPECT_EQ(image.pixel(2, 7), Black);
        EXPECT_EQ(image.pixel(6, 7), solid ? Yellow : White);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ImageCanvasBox,
                         testing::Values(BoxCase{"Ellipse", true, 2, 3, 11, 12},
                                         BoxCase{"EllipseReversed", true, 11, 12, 2, 3},
                                         BoxCase{"Rectangle", false, 2, 3, 11, 12},
                                         BoxCase{"RectangleCrossed", false, 2, 12, 11, 3}),
                         [](const testing::TestParamInfo<BoxCase>& info) {
                             return std::string(info.param.Name);
                         });

// A new canvas fills closed shapes with white until a brush colour is set.
TEST(ImageCanvas, NewCanvasHasSolidWhiteBrushAndBlackPen) {
    const QImage image = Paint(20, 20, [](Canvas& canvas) {
        canvas.MoveTo(0, 10);
        canvas.LineTo(20, 10);
        canvas.Rectangle(2, 2, 18, 18);
    });
    EXPECT_EQ(image.pixel(10, 10), White);
    EXPECT_EQ(image.pixel(2, 10), Black);
}

struct ArcCase {
    const char* Name;
    int StartY, EndY;  // the rays run through (c, c + StartY) and (c, c + EndY)
    bool Right, Left;  // which halves have ink
};

class ImageCanvasArc : public testing::TestWithParam<ArcCase> {};

// Counterclockwise on the screen from the start ray to the end ray: from below to
// above is the right half, from above to below the left half; one ray, the whole circle.
TEST_P(ImageCanvasArc, RunsCounterclockwiseFromStartRayToEndRay) {
    const ArcCase c = GetParam();
    const int centre = 30, r = 21;
    const QImage image = Paint(61, 61, [&](Canvas& canvas) {
        canvas.SetBrushColor(ClYellow);  // an arc is never filled
        canvas.Arc(centre - r, centre - r, centre + r + 1, centre + r + 1, centre, centre + c.StartY,
                   centre, centre + c.EndY);
    });
    int left = 0, right = 0;
    for (int y = 0; y < 61; ++y) {
        for (int x = 0; x < 61; ++x) {
            if (image.pixel(x, y) == White) continue;
            EXPECT_EQ(image.pixel(x, y), Black);
            left += x < centre;
            right += x > centre;
        }
    }
    EXPECT_EQ(right > 0, c.Right);
    EXPECT_EQ(left > 0, c.Left);
    EXPECT_EQ(image.pixel(centre, centre - r), Black);
    EXPECT_EQ(image.pixel(centre, centre + r), Black);
    EXPECT_EQ(image.pixel(centre + r, centre), c.Right ? Black : White);
    EXPECT_EQ(image.pixel(centre - r, centre), c.Left ? Black : White);
}

INSTANTIATE_TEST_SUITE_P(Halves, ImageCanvasArc,
                         testing::Values(ArcCase{"BelowToAbove", 50, -50, true, false},
                                         ArcCase{"AboveToBelow", -50, 50, false, true},
                                         ArcCase{"SameRay", 50, 50, true, true}),
                         [](const testing::TestParamInfo<ArcCase>& info) {
                             return std::string(info.param.Name);
                         });

TEST(ImageCanvas, PolygonIsFilledWithBrushAndOutlinedWithPen) {
    const QImage image = Paint(40, 40, [](Canvas& canvas) {
        canvas.SetPenColor(ClBlack);
        canvas.SetBrushColor(ClRed);
        canvas.Polygon({{10, 30}, {20, 10}, {30, 30}});
        canvas.SetBrushClear();
        canvas.Polygon({{0, 0}, {8, 0}, {8, 8}, {0, 8}});
    });
    EXPECT_EQ(image.pixel(20, 25), Red);
    for (const auto& [x, y] : {std::pair{10, 30}, {20, 10}, {30, 30}, {20, 30}}) {
        EXPECT_EQ(image.pixel(x, y), Black) << x << "," << y;
    }
    EXPECT_EQ(image.pixel(4, 4), White);
    EXPECT_EQ(image.pixel(8, 8), Black);
}

// --- text ----------------------------------------------------------------------------

// Text in the font's colour (black, whatever the pen) with its top-left at the point;
// 10 points are 13 pixels whatever the image's resolution, so a capital is 9 to 10 high.
TEST(ImageCanvas, TextStandsBelowRightOfItsPoint) {
    QImage image = NewViewImage(60, 40);
    image.setDotsPerMeterX(2835);  // 72 dpi: a size in points would come out too small
    image.setDotsPerMeterY(2835);
    {
        ImageCanvas canvas(image);
        canvas.SetFont("Verdana", 10);
        canvas.SetPenColor(ClRed);
        canvas.SetBrushClear();
        canvas.TextOut(10, 20, "I");
    }
    const Ink ink = InkOf(image);
    ASSERT_GT(ink.Count, 0);
    EXPECT_GE(ink.Left, 10);
    EXPECT_LE(ink.Left, 12);
    EXPECT_GE(ink.Top, 20);
    EXPECT_LE(ink.Top, 23);
    EXPECT_GE(ink.Bottom - ink.Top + 1, 9);
    EXPECT_LE(ink.Bottom - ink.Top + 1, 10);
    EXPECT_EQ(image.pixel(ink.Left, ink.Top), Black);
}

TEST(ImageCanvas, TextWithSolidBrushHasBackgroundBox) {
    const QImage image = Paint(60, 40, [](Canvas& canvas) {
        canvas.SetBrushColor(ClYellow);
        canvas.TextOut(10, 10, "i");
    });
    EXPECT_EQ(image.pixel(10, 10), Yellow);  // the box reaches the text's top-left corner
    const Ink ink = InkOf(image);
    EXPECT_EQ(ink.Left, 10);
    EXPECT_EQ(ink.Top, 10);
}

// --- recording canvas ---------------------------------------------------------------

TEST(RecordingCanvas, RecordsArgumentsAndStateInForce) {
    RecordingCanvas canvas;
    canvas.SetPenColor(ClRed);
    canvas.SetBrushClear();
    canvas.Arc(1, 2, 3, 4, 5, 6, 7, 8);
    canvas.SetBrushColor(ClYellow);
    canvas.Polygon({{1, 2}, {3, 4}});
    canvas.TextOut(9, 10, "Re");
    ASSERT_EQ(canvas.Calls.size(), 6U);
    const CanvasCall& arc = canvas.Calls[2];
    EXPECT_EQ(arc.Op, CanvasOp::Arc);
    EXPECT_EQ(arc.Args, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(arc.PenColor, ClRed);
    EXPECT_FALSE(arc.BrushSolid);
    const CanvasCall& polygon = canvas.Calls[4];
    EXPECT_TRUE(polygon.BrushSolid);
    EXPECT_EQ(polygon.BrushColor, ClYellow);
    EXPECT_EQ(polygon.Points, (std::vector<CanvasPoint>{{1, 2}, {3, 4}}));
    EXPECT_EQ(canvas.Calls[5].Text, "Re");
    EXPECT_EQ(canvas.Count(CanvasOp::TextOut), 1);
}

// --- rasters -----------------------------------------------------------------------

// A raster lands pixel for pixel where it is put, clipped to the image, whatever the
// image's format (32-bit images are written directly, others through the painter), and
// lines drawn after it lie on top.
TEST(ImageCanvas, RasterPixelForPixelClippedAndBeneathLaterLines) {
    const std::vector<Rgb> pixels = {0x102030, 0x405060, 0x708090, 0xA0B0C0, 0xD0E0F0,
                                     0x112233, 0x445566, 0x778899, 0xAABBCC, 0xDDEEFF,
                                     0x010203, 0x040506, 0x070809, 0x0A0B0C, 0x0D0E0F};
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_RGB888}) {
        SCOPED_TRACE(format);
        QImage image = NewViewImage(8, 6).convertToFormat(format);
        {
            ImageCanvas canvas(image);
            canvas.DrawRaster(-2, 4, 5, 3, pixels);  // the first two columns and the last row fall outside
            canvas.SetPenColor(ClRed);
            canvas.MoveTo(0, 5);
            canvas.LineTo(1, 5);
        }
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 8; ++x) {
                QRgb expected = White;
                if (x == 0 && y == 5) {
                    expected = Red;
                } else if (x < 3 && y >= 4) {
                    expected = 0xFF000000u | pixels[(y - 4) * 5 + x + 2];
                }
                EXPECT_EQ(image.pixel(x, y), expected) << x << "," << y;
            }
        }
    }
}

TEST(RecordingCanvas, RecordsRasterWithItsPixels) {
    RecordingCanvas canvas;
    canvas.DrawRaster(3, 4, 2, 1, {0x123456, 0x654321});
    ASSERT_EQ(canvas.Count(CanvasOp::DrawRaster), 1);
    EXPECT_EQ(canvas.Calls[0].Args, (std::vector<int>{3, 4, 2, 1}));
    EXPECT_EQ(canvas.Calls[0].Pixels, (std::vector<Rgb>{0x123456, 0x654321}));
}

// Pixels neither white nor the pen's colour: the blend at a smooth line's edges.
int BlendedPixels(const QImage& image, QRgb pen) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != White && image.pixel(x, y) != pen) ++count;
    return count;
}

// Smooth lines, arcs and outlines blend into the background; off, the pixel rules hold
// after a smooth stretch, and the smooth line runs through the same pixels' centres.
TEST(ImageCanvas, SmoothLinesAreAntialiasedUntilTurnedOff) {
    for (const bool smooth : {false, true}) {
        QImage image = NewViewImage(40, 40);
        {
            ImageCanvas canvas(image);
            canvas.SetSmooth(smooth);
            canvas.MoveTo(2, 3);
            canvas.LineTo(30, 17);
            canvas.LineTo(35, 36);
            canvas.SetBrushClear();
            canvas.Ellipse(5, 20, 20, 35);
        }
        EXPECT_EQ(BlendedPixels(image, Black) > 0, smooth);
        // The line's ends stay where they are: ink at the start, none far off the line.
        EXPECT_NE(image.pixel(2, 3), White) << smooth;
        EXPECT_EQ(image.pixel(30, 3), White) << smooth;
    }
    QImage image = NewViewImage(20, 20);
    {
        ImageCanvas canvas(image);
        canvas.SetSmooth(true);
        canvas.MoveTo(0, 0);
        canvas.LineTo(19, 7);
        canvas.SetSmooth(false);
        canvas.SetPenColor(ClRed);
        canvas.MoveTo(0, 15);
        canvas.LineTo(19, 19);
    }
    for (int x = 0; x < 19; ++x) {
        const int y = 15 + (2 * x * 4 + 19) / (2 * 19);  // the line rule's pixel in column x
        EXPECT_EQ(image.pixel(x, y), Red) << x;
        EXPECT_EQ(image.pixel(x, y - 1), White) << x;
    }
}

TEST(RecordingCanvas, RecordsSmoothAsStateOfLaterCalls) {
    RecordingCanvas canvas;
    canvas.LineTo(1, 1);
    canvas.SetSmooth(true);
    canvas.LineTo(2, 2);
    ASSERT_EQ(canvas.Count(CanvasOp::SetSmooth), 1);
    EXPECT_EQ(canvas.Of(CanvasOp::SetSmooth)[0].Args, std::vector<int>{1});
    EXPECT_FALSE(canvas.Of(CanvasOp::LineTo)[0].Smooth);
    EXPECT_TRUE(canvas.Of(CanvasOp::LineTo)[1].Smooth);
}

}  // namespace

// Text needs the application's font database; the offscreen platform serves headless runs.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
