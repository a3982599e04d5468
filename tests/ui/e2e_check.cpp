// Checks screenshots of the window taken by e2e_window.sh. With the formula Z the W view
// repeats the figure of the Z view at the same place: every red pixel of the left view,
// moved by the offset between the views, must find a blue pixel within one pixel in the
// right view. The shot with the default formula SIN(Z) must not pass that test, so a
// pass after typing really comes from the new formula.
//
// Usage: e2e_check <shot with SIN(Z)> <shot with Z>
//        e2e_check ticks <shot at scale 1> <shot after wheel zoom>
//            the W view's ticks at +-1 are in the first shot and gone from the second
//        e2e_check tint <shot>
//            the formula field is tinted: its text has a fault
//        e2e_check curve <shot before> <shot after> x0 y0 x1 y1
//            a straight stroke drawn with the mouse from (x0, y0) to (x1, y1) of the Z view
//            (its pixels) is red there, and its image under SIN(Z) is blue in the W view
//            where it was not before
//        e2e_check top <shot>
//            prints the height of the menu bar above the panels, which the scripts add to
//            their rows; the other checks cut it off the shots first
#include <QColor>
#include <QImage>
#include <QPoint>
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

const QPoint ZOrigin(1, 1);    // PB12 inside the bevel of P43
const QPoint WOrigin(505, 1);  // PB13 inside the bevel of P45, right of P43
constexpr int ViewWidth = 502;
constexpr int ViewHeight = 622;
constexpr int Tolerance = 1;        // pixels either way
constexpr int MinimumRed = 2000;    // "Kreis" has far more; fewer means no figure at all
constexpr double SameFigure = 0.95;
constexpr double OtherFigure = 0.85;

bool IsRed(QRgb c) { return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60; }
bool IsBlue(QRgb c) { return qRed(c) < 60 && qGreen(c) < 60 && qBlue(c) > 200; }

bool BlueNear(const QImage& shot, int x, int y) {
    for (int dy = -Tolerance; dy <= Tolerance; ++dy)
        for (int dx = -Tolerance; dx <= Tolerance; ++dx)
            if (shot.valid(x + dx, y + dy) && IsBlue(shot.pixel(x + dx, y + dy))) return true;
    return false;
}

// Share of the Z view's red pixels that are blue at the same place of the W view.
double Match(const QImage& shot, int& red) {
    red = 0;
    int matched = 0;
    for (int y = 0; y < ViewHeight; ++y)
        for (int x = 0; x < ViewWidth; ++x) {
            if (!IsRed(shot.pixel(ZOrigin.x() + x, ZOrigin.y() + y))) continue;
            ++red;
            matched += BlueNear(shot, WOrigin.x() + x, WOrigin.y() + y);
        }
    return red == 0 ? 0.0 : static_cast<double>(matched) / red;
}

// The menu bar's height: the first white row at the window's left edge is the raised top
// edge of P43, at row 0 of the panels.
int MenuBarHeight(const QImage& shot) {
    for (int y = 0; y < std::min(shot.height(), 100); ++y)
        if ((shot.pixel(2, y) & 0xFFFFFF) == 0xFFFFFFu) return y;
    return 0;
}

// The shot without the menu bar: the rows of the panels as they are counted here.
bool Load(const char* path, QImage& image) {
    if (!image.load(QString::fromLocal8Bit(path))) {
        std::printf("cannot read %s\n", path);
        return false;
    }
    image = image.convertToFormat(QImage::Format_RGB32);
    const int top = MenuBarHeight(image);
    image = image.copy(0, top, image.width(), image.height() - top);
    if (image.width() < WOrigin.x() + ViewWidth || image.height() < WOrigin.y() + ViewHeight) {
        std::printf("%s is %d x %d, too small for the window\n", path, image.width(), image.height());
        return false;
    }
    return true;
}

// The W view's tick marks at -1 and +1 on the real axis (scale 1): columns 41 and 461,
// rows 307 to 314 of the view (the line stops short of its end at 315).
bool TicksAtOne(const QImage& shot) {
    for (const int x : {41, 461})
        for (int y = 307; y < 315; ++y)
            if (shot.pixel(WOrigin.x() + x, WOrigin.y() + y) != qRgb(0, 0, 0)) return false;
    return true;
}

// E18 lies at (64, 636), 324 x 22; a tinted field has a background of (255, 222, 222).
constexpr int FieldLeft = 64, FieldTop = 636, FieldWidth = 324, FieldHeight = 22;
int TintedPixels(const QImage& shot) {
    int tinted = 0;
    for (int y = FieldTop; y < FieldTop + FieldHeight; ++y)
        for (int x = FieldLeft; x < FieldLeft + FieldWidth; ++x) tinted += shot.pixel(x, y) == qRgb(255, 222, 222);
    return tinted;
}

int CheckTicks(const char* before, const char* after) {
    QImage one, zoomed;
    if (!Load(before, one) || !Load(after, zoomed)) return 1;
    const bool ok = TicksAtOne(one) && !TicksAtOne(zoomed);
    std::printf("ticks at +-1: %s at scale 1, %s after the wheel: %s\n", TicksAtOne(one) ? "yes" : "no",
                TicksAtOne(zoomed) ? "yes" : "no", ok ? "passed" : "FAILED");
    return ok ? 0 : 1;
}

int CheckTint(const char* path) {
    QImage shot;
    if (!Load(path, shot)) return 1;
    const int tinted = TintedPixels(shot);
    const bool ok = tinted > FieldWidth * FieldHeight / 2;
    std::printf("tinted pixels of the formula field: %d: %s\n", tinted, ok ? "passed" : "FAILED");
    return ok ? 0 : 1;
}

bool RedNear(const QImage& shot, int x, int y) {
    for (int dy = -Tolerance; dy <= Tolerance; ++dy)
        for (int dx = -Tolerance; dx <= Tolerance; ++dx)
            if (shot.valid(x + dx, y + dy) && IsRed(shot.pixel(x + dx, y + dy))) return true;
    return false;
}

// Points along the stroke, and their images under SIN at the start scale (210 pixels per
// unit about the view's centre, 251, 311).
int CheckCurve(const char* beforePath, const char* afterPath, int x0, int y0, int x1, int y1) {
    QImage before, after;
    if (!Load(beforePath, before) || !Load(afterPath, after)) return 1;
    constexpr int Points = 40;
    constexpr double Unit = 210;
    int red = 0, blue = 0, blueBefore = 0;
    for (int k = 0; k <= Points; ++k) {
        const double x = x0 + (x1 - x0) * double(k) / Points;
        const double y = y0 + (y1 - y0) * double(k) / Points;
        red += RedNear(after, ZOrigin.x() + int(x + 0.5), ZOrigin.y() + int(y + 0.5));
        const std::complex<double> w = std::sin(std::complex<double>((x - 251) / Unit, (311 - y) / Unit));
        const int wx = WOrigin.x() + int(std::lround(251 + w.real() * Unit));
        const int wy = WOrigin.y() + int(std::lround(311 - w.imag() * Unit));
        blue += BlueNear(after, wx, wy);
        blueBefore += BlueNear(before, wx, wy);
    }
    const bool ok = red >= Points - 2 && blue >= Points - 2 && blueBefore <= Points / 10;
    std::printf("stroke: %d of %d points red, image blue at %d (before: %d): %s\n", red, Points + 1, blue,
                blueBefore, ok ? "passed" : "FAILED");
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc == 4 && std::string_view(argv[1]) == "ticks") return CheckTicks(argv[2], argv[3]);
    if (argc == 3 && std::string_view(argv[1]) == "tint") return CheckTint(argv[2]);
    if (argc == 3 && std::string_view(argv[1]) == "top") {
        QImage shot;
        if (!shot.load(QString::fromLocal8Bit(argv[2]))) return 1;
        std::printf("%d\n", MenuBarHeight(shot));
        return 0;
    }
    if (argc == 8 && std::string_view(argv[1]) == "curve")
        return CheckCurve(argv[2], argv[3], std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]), std::atoi(argv[7]));
    if (argc != 3) {
        std::printf("usage: e2e_check <shot with SIN(Z)> <shot with Z>\n");
        return 2;
    }
    QImage before, after;
    if (!Load(argv[1], before) || !Load(argv[2], after)) return 1;
    int redBefore = 0, redAfter = 0;
    const double matchBefore = Match(before, redBefore);
    const double matchAfter = Match(after, redAfter);
    std::printf("SIN(Z): %d red, %.3f blue alike; Z: %d red, %.3f blue alike\n", redBefore, matchBefore,
                redAfter, matchAfter);
    const bool ok = redBefore >= MinimumRed && redAfter >= MinimumRed && matchBefore < OtherFigure &&
                    matchAfter >= SameFigure;
    std::printf("%s\n", ok ? "passed" : "FAILED");
    return ok ? 0 : 1;
}
