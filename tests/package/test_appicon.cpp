// The built-in icon: present as a resource and drawn by the SVG icon engine, with the
// red grid, the blue image curves and the yellow point where the picture has them.
#include <gtest/gtest.h>

#include <QColor>
#include <QGuiApplication>
#include <QImage>

#include "appicon.h"

namespace {

struct PixelCase {
    int x, y;
    QColor want;
};

TEST(AppIcon, DrawsFromTheResource) {
    const QIcon icon = AppIcon();
    ASSERT_FALSE(icon.isNull()) << "no icon at " << AppIconPath;
    const QImage image = icon.pixmap(128, 128).toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(image.size(), QSize(128, 128));
    const PixelCase cases[] = {
        {36, 104, QColor(0xff, 0xd8, 0x00)},  // the point in the Z grid
        {95, 54, QColor(0xff, 0xd8, 0x00)},   // its image
        {12, 90, QColor(0xd4, 0x2a, 0x2a)},   // a grid line
        {88, 58, QColor(0x20, 0x50, 0xd0)},   // an image curve
        {64, 100, QColor(0xfb, 0xfb, 0xf7)},  // background
    };
    for (const auto& c : cases) {
        const QColor got = image.pixelColor(c.x, c.y);
        const int distance = std::abs(got.red() - c.want.red()) + std::abs(got.green() - c.want.green()) +
                             std::abs(got.blue() - c.want.blue());
        EXPECT_LE(distance, 60) << c.x << "," << c.y << ": " << got.name().toStdString() << " instead of "
                                << c.want.name().toStdString();
    }
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
