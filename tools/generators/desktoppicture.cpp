// Writes the window's start pictures (both views, SIN(Z) on "Kreis", the default state)
// as the desktop draws them (ImageCanvas), for the browser test to compare the page's
// canvases with: DIR/z.rgba and DIR/w.rgba, each the width and height as 32-bit
// little-endian numbers and then the RGBA bytes row by row; and the Z view after choosing
// the figure "Halbkreis" (its arcs), DIR/z-halbkreis.rgba.
//   QT_QPA_PLATFORM=offscreen desktoppicture DIR
#include <QGuiApplication>
#include <cstdint>
#include <cstdio>
#include <string>

#include "imagecanvas.h"
#include "model.h"

namespace {

bool Write(const std::string& path, const QImage& image) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const std::uint32_t size[2] = {static_cast<std::uint32_t>(image.width()), static_cast<std::uint32_t>(image.height())};
    bool ok = std::fwrite(size, sizeof size, 1, f) == 1;
    for (int y = 0; ok && y < image.height(); ++y)
        for (int x = 0; ok && x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            const unsigned char rgba[4] = {static_cast<unsigned char>(qRed(p)), static_cast<unsigned char>(qGreen(p)),
                                           static_cast<unsigned char>(qBlue(p)), 255};
            ok = std::fwrite(rgba, 4, 1, f) == 1;
        }
    return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: desktoppicture DIR\n");
        return 1;
    }
    Model model(ImagePicture::Make);
    const Frame frame = model.Draw(RedrawBoth);
    const std::string dir = argv[1];
    bool written = Write(dir + "/z.rgba", ImageOf(frame.Z.get())) && Write(dir + "/w.rgba", ImageOf(frame.W.get()));
    for (const Figure& figure : BuiltinFigures()) {
        if (figure.Id() != "halbkreis") continue;
        model.SetFigure(figure);
        const Frame half = model.Draw(RedrawBoth);
        written = written && Write(dir + "/z-halbkreis.rgba", ImageOf(half.Z.get()));
    }
    if (!written) {
        std::fprintf(stderr, "desktoppicture: cannot write into %s\n", argv[1]);
        return 2;
    }
    return 0;
}
