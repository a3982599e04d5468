// A curve drawn in the Z view, pixel for pixel: the W picture grown segment by segment is
// the picture a full drawing of the finished figure gives (the overlay left out, as it
// lies beneath the finished curve but beneath the growing one it does not).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "imagecanvas.h"
#include "model.h"
#include "ownfigure.h"

namespace {

constexpr int Cx = 251;  // centre of the 502 x 622 views
constexpr int Cy = 311;

std::unique_ptr<Model> NewModel(const std::string& formula) {
    auto m = std::make_unique<Model>(&ImagePicture::Make);
    m->SetShowPoint(false);
    m->SetShowAxes(false);
    m->SetFormula(formula);
    m->Redraw();
    return m;
}

// A spiral stroke about the origin from radius 0.05 to 1.2 with mouse steps of a few pixels.
std::vector<CanvasPoint> Spiral(int turns) {
    std::vector<CanvasPoint> points;
    const int n = 120 * turns;
    for (int k = 0; k <= n; ++k) {
        const double t = double(k) / n;
        const double r = 210 * (0.05 + 1.15 * t);
        const double a = 2 * std::numbers::pi * turns * t;
        points.push_back({Cx + int(std::lround(r * std::cos(a))), Cy - int(std::lround(r * std::sin(a)))});
    }
    return points;
}

QImage Grown(Model& m, const std::vector<CanvasPoint>& stroke, std::shared_ptr<const Picture>* picture) {
    std::optional<Frame> frame = m.CurvePress(stroke[0].X, stroke[0].Y, true);
    for (std::size_t i = 1; i < stroke.size(); ++i) {
        std::optional<Frame> next = m.CurveMove(stroke[i].X, stroke[i].Y);
        if (next && next->W) frame = next;
    }
    *picture = frame->W;
    return ImageOf(frame->W.get());
}

int Differences(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

class CurvePixels : public ::testing::TestWithParam<const char*> {};

// Two strokes: the first over Kreis (the figure it starts shows nothing else), the second
// joining the own figure, grown over the picture of the first.
TEST_P(CurvePixels, TheGrownPictureIsTheFinishedFiguresPicture) {
    const std::unique_ptr<Model> m = NewModel(GetParam());
    const std::vector<std::vector<CanvasPoint>> strokes = {Spiral(2), {{Cx - 200, Cy + 150}, {Cx + 200, Cy + 150}, {Cx + 200, Cy + 250}}};
    for (const auto& stroke : strokes) {
        std::shared_ptr<const Picture> keep;
        const QImage grown = Grown(*m, stroke, &keep);
        ASSERT_FALSE(m->Curve()->WStopped());
        m->CurveRelease(stroke.back().X, stroke.back().Y);
        ASSERT_TRUE(IsOwnFigure(m->Settings().Shape)) << m->CurveRefused();

        const std::unique_ptr<Model> fresh = NewModel(GetParam());
        fresh->SetOwnFigure(OwnPiecesOf(m->Settings().Shape));
        const Frame full = fresh->Draw(RedrawBoth);
        ASSERT_TRUE(full.W);
        const QImage drawn = ImageOf(full.W.get());
        EXPECT_EQ(Differences(grown, drawn), 0) << GetParam();
        QImage white(drawn.size(), drawn.format());
        white.fill(Qt::white);
        EXPECT_GT(Differences(drawn, white), 500) << "the image is there";
        // The window's own drawing after the end shows the same.
        EXPECT_EQ(Differences(ImageOf(m->Draw(RedrawBoth).W.get()), drawn), 0);
    }
}

// 1/Z sends the inner turns far out of the view: the image breaks where samples leave the
// range and starts again where they come back, in the grown picture as in the full one.
INSTANTIATE_TEST_SUITE_P(Formulas, CurvePixels, ::testing::Values("SIN(Z)", "GAMMA(Z)", "1/Z"),
                         [](const auto& info) { return std::string(info.index == 0 ? "Sin" : info.index == 1 ? "Gamma" : "Reciprocal"); });

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
