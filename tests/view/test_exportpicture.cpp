// Pictures to save without Qt: the SVG text canvas (its elements for known calls, escaping,
// a whole picture well-formed), the PNG it embeds, and the RGBA picture of a part at a scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "exportpicture.h"
#include "model.h"
#include "rgbacanvas.h"
#include "svgtextcanvas.h"

namespace {

int Occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Well-formed enough to trust a browser's parser with: every tag closed in order, every
// attribute quoted, no raw "<" or "&" outside markup and entities.
std::string MarkupProblem(const std::string& xml) {
    std::vector<std::string> open;
    static const std::regex Tag(R"(^<(/?)([A-Za-z][\w:.-]*)((?:\s+[\w:.-]+="[^"<]*")*)\s*(/?)>)");
    static const std::regex Entity(R"(^&(amp|lt|gt|quot|apos);)");
    std::size_t i = xml.rfind("?>", 100);
    i = i == std::string::npos ? 0 : i + 2;
    for (; i < xml.size(); ++i) {
        std::smatch m;
        const std::string rest = xml.substr(i, 4096);
        if (xml[i] == '&') {
            if (!std::regex_search(rest, m, Entity)) return "a raw & at " + std::to_string(i);
        } else if (xml[i] == '<') {
            if (!std::regex_search(rest, m, Tag)) return "a broken tag at " + std::to_string(i) + ": " + rest.substr(0, 60);
            if (m[1].length()) {
                if (open.empty() || open.back() != m[2]) return "</" + m[2].str() + "> closes nothing open";
                open.pop_back();
            } else if (!m[4].length()) {
                open.push_back(m[2]);
            }
            i += m[0].length() - 1;
        }
    }
    return open.empty() ? "" : "<" + open.back() + "> is not closed";
}

// The pixels back out of an uncompressed PNG: its stored blocks and filter bytes.
std::vector<Rgb> PixelsOfPng(const std::string& png, int width, int height) {
    const std::size_t idat = png.find("IDAT");
    std::string raw;
    for (std::size_t at = idat + 4 + 2;;) {
        const bool last = png[at] & 1;
        const std::size_t n = static_cast<unsigned char>(png[at + 1]) | static_cast<unsigned char>(png[at + 2]) << 8;
        raw.append(png, at + 5, n);
        at += 5 + n;
        if (last) break;
    }
    std::vector<Rgb> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * (3 * width + 1) + 1 + 3 * x;
            pixels.push_back(static_cast<unsigned char>(raw[at]) << 16 | static_cast<unsigned char>(raw[at + 1]) << 8 |
                             static_cast<unsigned char>(raw[at + 2]));
        }
    return pixels;
}

TEST(SvgTextCanvas, KnownCallsGiveTheirElements) {
    SvgTextCanvas canvas(2);
    canvas.SetPenColor(ClRed);
    canvas.MoveTo(1, 2);
    canvas.LineTo(5, 2);
    canvas.LineTo(5, 9);
    canvas.MoveTo(0, 0);  // ends the polyline; alone it draws nothing
    canvas.SetBrushColor(ClYellow);
    canvas.Ellipse(10, 6, 0, 0);  // corners in either order
    canvas.SetBrushClear();
    canvas.Rectangle(2, 3, 12, 8);
    canvas.Arc(0, 0, 11, 11, 10, 5, 5, 0);  // from the ray to the right up to the ray up
    canvas.SetSmooth(true);
    canvas.Polygon({{0, 0}, {4, 0}, {0, 4}});
    canvas.SetBrushColor(ClWhite);
    canvas.TextOut(3, 4, "a<b & \"c\" \xC4");  // Latin-1 byte Ä
    canvas.Rectangle(5, 5, 5, 9);               // empty box: nothing
    const std::string svg = canvas.Elements();

    EXPECT_EQ(Occurrences(svg, "<polyline"), 1) << svg;
    EXPECT_NE(svg.find(R"(<polyline points="1,2 5,2 5,9" stroke="#ff0000" stroke-width="2" shape-rendering="crispEdges"/>)"),
              std::string::npos) << svg;
    EXPECT_NE(svg.find(R"(<ellipse cx="4.5" cy="2.5" rx="4.5" ry="2.5" fill="#ffff00" stroke="#ff0000")"), std::string::npos);
    EXPECT_NE(svg.find(R"(<rect x="2" y="3" width="9" height="4" stroke="#ff0000")"), std::string::npos);
    // A quarter counterclockwise on the screen: from (10, 5) to (5, 0), the short way, sweep 0.
    EXPECT_NE(svg.find(R"(<path d="M10,5 A 5,5 0 0,0 5,0")"), std::string::npos) << svg;
    EXPECT_NE(svg.find(R"(<polygon points="0,0 4,0 0,4" fill-rule="evenodd" stroke="#ff0000" stroke-width="2"/>)"),
              std::string::npos) << svg;  // smooth: no crispEdges
    EXPECT_NE(svg.find(">a&lt;b &amp; &quot;c&quot; \xC3\x84</text>"), std::string::npos) << svg;
    EXPECT_NE(svg.find(R"(<rect x="2.5" y="3.5" width=")"), std::string::npos);  // the text's box, brush solid
    EXPECT_EQ(Occurrences(svg, "<rect"), 2);
    EXPECT_EQ(MarkupProblem(svg), "");
}

TEST(SvgTextCanvas, AWholeTurnAndRasters) {
    SvgTextCanvas canvas;
    canvas.Arc(0, 0, 11, 11, 10, 5, 10, 5);  // coinciding rays: the whole ellipse, in two halves
    canvas.DrawRaster(0, 0, 2, 1, {ClRed, ClBlue});
    const std::string svg = canvas.Elements();
    EXPECT_NE(svg.find(R"(d="M10,5 A 5,5 0 0,0 0,5 A 5,5 0 0,0 10,5")"), std::string::npos) << svg;
    EXPECT_NE(svg.find(R"(xlink:href="data:image/png;base64,iVBORw0KGgo)"), std::string::npos);
}

TEST(SvgText, EscapingLeavesOutWhatXmlCannotHold) {
    const struct {
        std::string In, Out;
    } cases[] = {
        {"<&>\"'", "&lt;&amp;&gt;&quot;&apos;"},
        {"a\x01\x1f" "b\tc\n", "ab\tc\n"},                 // controls out, tab and newline kept
        {"\xC3\xA4\xE2\x80\x93", "\xC3\xA4\xE2\x80\x93"},  // ä and – as they are
        {"x\xC3y\xFFz\xC0\xAF", "xyz"},                     // broken and overlong sequences out
        {"\xED\xA0\x80" "q\xEF\xBF\xBE", "q"},              // a surrogate and U+FFFE out
    };
    for (const auto& c : cases) EXPECT_EQ(XmlEscaped(c.In), c.Out) << c.In;
}

TEST(SvgText, PngHoldsThePixels) {
    std::vector<Rgb> pixels;
    for (int i = 0; i < 300 * 80; ++i) pixels.push_back(static_cast<Rgb>(i * 2654435761u) & 0xFFFFFF);
    const std::string png = PngOf(300, 80, pixels);  // more than one stored block
    ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n"));
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    EXPECT_EQ(png.substr(png.size() - 8), std::string("IEND\xAE\x42\x60\x82", 8));  // IEND's known CRC
    EXPECT_EQ(PixelsOfPng(png, 300, 80), pixels);
    EXPECT_EQ(Base64Of("Ma"), "TWE=");
    EXPECT_EQ(Base64Of("Man"), "TWFu");
}

// The start picture as the page draws it.
struct Start {
    Model model{RgbaPicture::Make};
    Frame frame = model.Draw(RedrawBoth);
    const RgbaImage* Z() const { return RgbaImageOf(frame.Z.get()); }
    const RgbaImage* W() const { return RgbaImageOf(frame.W.get()); }
};

TEST(ExportSvg, TheStartPictureIsWellFormedWithBothViews) {
    Start start;
    const std::string svg = ExportSvg(ExportPart::Both, start.model.Settings(), {}, {});
    EXPECT_EQ(MarkupProblem(svg), "");
    EXPECT_NE(svg.find(R"(width="1008" height="624")"), std::string::npos);
    EXPECT_NE(svg.find(R"~(<g id="z-ebene" transform="translate(1,1)")~"), std::string::npos);
    EXPECT_NE(svg.find(R"~(<g id="w-ebene" transform="translate(505,1)")~"), std::string::npos);
    EXPECT_NE(svg.find("<title>F(Z) = SIN(Z)</title>"), std::string::npos);
    // The circle's image in the W view and its lines in the Z view, the point, the axes' labels.
    EXPECT_GT(Occurrences(svg, "<polyline"), 10);
    EXPECT_GT(Occurrences(svg, "<ellipse"), 1);
    EXPECT_GT(Occurrences(svg, "<text"), 2);
    const std::string wOnly = ExportSvg(ExportPart::WView, start.model.Settings(), {}, {});
    EXPECT_EQ(Occurrences(wOnly, "<g id="), 1);
    EXPECT_NE(wOnly.find(R"(width="502" height="622")"), std::string::npos);
}

TEST(ExportRgba, PartsAndScales) {
    Start start;
    const ViewSettings& s = start.model.Settings();
    const RgbaImage both = ExportRgba(ExportPart::Both, 1, s, start.Z(), start.W(), false);
    ASSERT_EQ(both.Width(), 1008);
    ASSERT_EQ(both.Height(), 624);
    int differ = 0;
    for (int y = 0; y < 622; ++y)
        for (int x = 0; x < 502; ++x)
            differ += both.Pixel(x + 1, y + 1) != start.Z()->Pixel(x, y) || both.Pixel(x + 505, y + 1) != start.W()->Pixel(x, y);
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(both.Pixel(0, 0), ClWhite);
    EXPECT_EQ(both.Pixel(503, 300), ClWhite);  // between the panels

    // Without a view's picture (a Farbbild still being refined) it is drawn anew: the same pixels.
    const RgbaImage zAnew = ExportRgba(ExportPart::ZView, 1, s, nullptr, nullptr, false);
    const RgbaImage wAnew = ExportRgba(ExportPart::WView, 1, s, nullptr, nullptr, false);
    ASSERT_EQ(zAnew.ByteCount(), start.Z()->ByteCount());
    ASSERT_EQ(wAnew.ByteCount(), start.W()->ByteCount());
    EXPECT_TRUE(std::equal(zAnew.Bytes(), zAnew.Bytes() + zAnew.ByteCount(), start.Z()->Bytes()));
    EXPECT_TRUE(std::equal(wAnew.Bytes(), wAnew.Bytes() + wAnew.ByteCount(), start.W()->Bytes()));

    for (const int scale : {2, 4}) {
        const RgbaImage w = ExportRgba(ExportPart::WView, scale, s, nullptr, nullptr, false);
        EXPECT_EQ(w.Width(), 502 * scale);
        EXPECT_EQ(w.Height(), 622 * scale);
        const RgbaImage all = ExportRgba(ExportPart::Both, scale, s, nullptr, nullptr, false);
        EXPECT_EQ(all.Width(), 1008 * scale);
        EXPECT_EQ(all.Height(), 624 * scale);
    }
}

// The band beneath and the readout on the W view, in PNG and SVG alike.
TEST(ExportExtras, BandAndReadout) {
    Start start;
    const ViewSettings& s = start.model.Settings();
    ExportExtras extras;
    extras.Band = {"Eine Meldung <mit> Zeichen & Umlauten: äöü"};
    extras.BandFailure = true;
    extras.Readout = {"z = 0", "F(z) = 0"};
    extras.ReadoutLeft = false;
    extras.ReadoutTop = true;
    extras.Points = 10;
    for (const int scale : {1, 2}) {
        const RgbaImage png = ExportRgba(ExportPart::Both, scale, s, start.Z(), start.W(), false, extras);
        ASSERT_EQ(png.Width(), 1008 * scale);
        ASSERT_GT(png.Height(), 624 * scale);
        const int below = 624 * scale + (png.Height() - 624 * scale) / 2;  // the strip's middle row
        EXPECT_EQ(png.Pixel(2 * scale, below), ClWhite);                  // its margin
        EXPECT_EQ(png.Pixel(4 * scale, below), 0xC85A5A) << scale;        // the failure tone's border
        EXPECT_EQ(png.Pixel(4 * scale + scale + 2, below), 0xFFDFDF);     // and its inside
        // The readout's border in the W view's top-right corner, 6 logical pixels in.
        const int wRight = (505 + 502) * scale;
        EXPECT_EQ(png.Pixel(wRight - 7 * scale, 20 * scale), 0x808080) << scale;
    }
    const std::string svg = ExportSvg(ExportPart::Both, s, {}, {}, extras);
    EXPECT_EQ(MarkupProblem(svg), "");
    EXPECT_NE(svg.find("<g id=\"meldungen\" transform=\"translate(0,624)\""), std::string::npos);
    EXPECT_NE(svg.find(">Eine Meldung &lt;mit&gt; Zeichen &amp; Umlauten: äöü</text>"), std::string::npos);
    EXPECT_NE(svg.find(">F(z) = 0</text>"), std::string::npos);
    EXPECT_EQ(ExportSvg(ExportPart::ZView, s, {}, {}, extras).find("F(z) = 0"), std::string::npos);  // no W view: no readout
}

// The band and the readout of the frame shown: its lines and tone, and the readout in the
// corner of the W view away from the point's image, the top right one while the image
// is outside the view.
TEST(ExportExtras, FromTheFrameShown) {
    Frame frame;
    frame.Band = {"Eine Meldung", "Zweite Zeile"};
    frame.Tone = BandTone::Failure;
    const ExportExtras band = FrameExtras(frame);
    EXPECT_EQ(band.Band, frame.Band);
    EXPECT_TRUE(band.BandFailure);
    EXPECT_TRUE(band.Readout.empty());
    frame.Tone = BandTone::Note;
    EXPECT_FALSE(FrameExtras(frame).BandFailure);

    // The readout keeps the corner the model chose (the rule is the model's).
    for (const bool left : {false, true})
        for (const bool top : {false, true}) {
            frame.Readout = ReadoutFrame{{"z = 0", "F(z) = 0"}, 100, 100, true, left, top};
            const ExportExtras e = FrameExtras(frame);
            EXPECT_EQ(e.Readout, frame.Readout->Lines);
            EXPECT_EQ(e.ReadoutLeft, left);
            EXPECT_EQ(e.ReadoutTop, top);
        }
}

TEST(ExportExtras, LongLinesWrapAtBlanks) {
    const CanvasFontMetrics metrics(10, 1);
    const std::vector<std::string> wrapped = WrapLines({"aaa bbb ccc", "kurz", "x  y"}, metrics, metrics.Advance("aaa bbb"));
    EXPECT_EQ(wrapped, (std::vector<std::string>{"aaa bbb", "ccc", "kurz", "x  y"}));
    EXPECT_EQ(WrapLines({"einwortzulang"}, metrics, 5), std::vector<std::string>{"einwortzulang"});
    EXPECT_EQ(CanvasFontMetrics(10, 2).Advance("Re"), 2 * metrics.Advance("Re"));
}

// Text at a scale is the text at its size with every pixel a square.
TEST(ExportRgba, TextKeepsItsSizeRelativeToThePicture) {
    const auto inked = [](int scale) {
        RgbaImage image(200, 80);
        ScaledTextCanvas canvas(image, 1, scale);
        canvas.SetBrushClear();
        canvas.TextOut(3, 2, "Re z");
        int n = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 200; ++x) n += image.Pixel(x, y) != ClWhite;
        return n;
    };
    EXPECT_GT(inked(1), 10);
    EXPECT_EQ(inked(2), 4 * inked(1));
    EXPECT_EQ(inked(4), 16 * inked(1));
}

TEST(ExportNames, ProposedPictureName) {
    const struct {
        std::string Formula, Figure, Expected;
    } cases[] = {
        {"SIN(Z)", "Kreis", "SIN(Z)_Kreis.png"},
        {"  Z\xB7" "2/\xC9 ", "Figur 2", "Z.2_E_Figur2.png"},
        {".Z", "Quadrat", "_Z_Quadrat.png"},
        {"", "Kreis", "Abbildung_Kreis.png"},
        {"Z", "\xC3\x9C", "Z___.png"},  // a non-ASCII name's bytes each unsafe
        {"Z", " ", "Z_Figur.png"},
    };
    for (const auto& c : cases) EXPECT_EQ(ProposedPictureName(c.Formula, c.Figure, "png", "Abbildung", "Figur"), c.Expected);
}

}  // namespace
