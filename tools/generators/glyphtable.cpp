// Writes view/canvas/canvasfontdata.cpp: the glyphs of the canvas font as the window's image
// canvas draws them (canvasrules::CanvasFont, no antialiasing), so that RgbaCanvas
// draws text pixel for pixel as the window does without Qt. Run it again (target
// glyphtable, then `glyphtable > view/canvas/canvasfontdata.cpp`) when the fonts change.
//   QT_QPA_PLATFORM=offscreen glyphtable
#include <QFontMetrics>
#include <QGlyphRun>
#include <QTextLayout>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "canvasrules.h"

namespace {

constexpr int Pad = 32;

bool Inked(const QImage& image, int x, int y) { return (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF; }

struct Glyph {
    int Left = 0, Top = 0, Width = 0, Height = 0, Advance = 0;
    std::vector<unsigned char> Bits;  // one byte per pixel, row-major
};

Glyph Render(const QFont& font, int ascent, const QString& text) {
    QImage image(4 * Pad, 4 * Pad, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPoint(Pad, Pad + ascent), text);
    }
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Inked(image, x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    Glyph g;
    g.Advance = static_cast<int>(std::lround(QFontMetricsF(font).horizontalAdvance(text) * 64));
    if (right < 0) return g;
    g.Left = left - Pad;
    g.Top = top - Pad;
    g.Width = right - left + 1;
    g.Height = bottom - top + 1;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) g.Bits.push_back(Inked(image, x, y) ? 1 : 0);
    return g;
}

bool Printable(int c) { return (c >= 0x20 && c < 0x7F) || c >= 0xA0; }

void Face(int points, const char* name) {
    const QFont font = canvasrules::CanvasFont("Verdana", points);
    const QFontMetrics metrics(font);
    std::vector<Glyph> glyphs(256);
    for (int c = 0; c < 256; ++c)
        if (Printable(c)) glyphs[c] = Render(font, metrics.ascent(), QString(QChar(c)));
    std::string bits;
    std::printf("const std::uint8_t %sBits[] = {", name);
    int offset = 0;
    std::vector<int> offsets(256);
    for (int c = 0; c < 256; ++c) {
        offsets[c] = offset;
        // Each row packed into bytes, most significant bit leftmost.
        const Glyph& g = glyphs[c];
        for (int y = 0; y < g.Height; ++y)
            for (int x0 = 0; x0 < g.Width; x0 += 8) {
                unsigned byte = 0;
                for (int x = x0; x < std::min(g.Width, x0 + 8); ++x)
                    if (g.Bits[static_cast<std::size_t>(y * g.Width + x)]) byte |= 0x80U >> (x - x0);
                std::printf("%s%u", offset % 24 == 0 ? "\n   " : " ", byte);
                std::printf(",");
                ++offset;
            }
    }
    std::printf("0};\n");
    std::printf("const FontGlyph %sGlyphs[256] = {\n", name);
    for (int c = 0; c < 256; ++c) {
        const Glyph& g = glyphs[c];
        std::printf("    {%d, %d, %d, %d, %d, %d},\n", g.Left, g.Top, g.Width, g.Height, g.Advance, offsets[c]);
    }
    std::printf("};\n");
    // Pairs placed otherwise than by the first one's advance (kerning), in 1/64 pixel.
    std::printf("const FontKerning %sKerning[] = {\n", name);
    int pairs = 0;
    for (int a = 0x20; a < 256; ++a)
        for (int b = 0x20; b < 256; ++b) {
            if (!Printable(a) || !Printable(b)) continue;
            QTextLayout layout(QString(QChar(a)) + QChar(b), font);
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            const QList<QGlyphRun> runs = layout.glyphRuns();
            if (runs.size() != 1 || runs[0].positions().size() != 2) continue;  // a ligature (fi), or invisible
            const QList<QPointF> at = runs[0].positions();
            const int k = static_cast<int>(std::lround((at[1].x() - at[0].x()) * 64)) - glyphs[a].Advance;
            if (k != 0) {
                std::printf("    {%d, %d, %d},\n", a, b, k);
                ++pairs;
            }
        }
    std::printf("    {0, 0, 0}};\n");
    std::printf("const CanvasFontFace %s = {%d, %d, %d, %d, %sGlyphs, %sBits, %sKerning, %d};\n\n", name,
                canvasrules::PixelsOfPoints(points), metrics.ascent(), metrics.descent(), metrics.height(), name, name,
                name, pairs);
    std::fprintf(stderr, "%s: %s %d px, ascent %d, descent %d, height %d, %d kerning pairs\n", name,
                 font.family().toUtf8().constData(), canvasrules::PixelsOfPoints(points), metrics.ascent(),
                 metrics.descent(), metrics.height(), pairs);
    QFontInfo info(font);
    std::fprintf(stderr, "  resolved family %s, pixel size %d\n", info.family().toUtf8().constData(), info.pixelSize());
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    std::printf("// Generated by tools/generators/glyphtable.cpp from the font the window's canvas uses; do not edit.\n"
                "#include \"canvasfont.h\"\n\nnamespace canvasfont {\n\n");
    Face(10, "Face10");
    Face(8, "Face8");
    std::printf("}  // namespace canvasfont\n");
    return 0;
}
