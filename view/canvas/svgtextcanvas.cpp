/*
 * Turns drawing calls into SVG text, appended to one string in the order of the calls. Lines are
 * held back in polyline_, and whatever ends the run or changes its look flushes it first, because
 * a pending line reads pen and smoothing only when it is written. Round and rectangular shapes
 * take their pixel rules from BoxOf, and shapes get their paint from Fill and Stroke. Both text
 * calls meet in Text, which needs UTF-8 and a width in unscaled font pixels. Rasters are embedded
 * through PngOf and Base64Of. Elements adds the group that the coordinates rely on.
 */
#include "svgtextcanvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "canvasfont.h"

namespace {

constexpr double ScreenDpi = 96, PointsPerInch = 72;

// Values below 5e-7 in magnitude become a plain 0: the cosine of 90 degrees comes out near 6e-17
// and would be printed with an exponent, and a negative zero as "-0".
std::string Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", std::abs(v) < 5e-7 ? 0.0 : v);
    return buf;
}

// The box of a shape: its pixels from (left, top) to (right - 1, bottom - 1); the outline
// runs through the centres of the outer ones.
struct Box {
    int Left, Top, Width, Height;  // Width, Height: from the first to the last pixel centre
    bool Empty;
};
// The corners may come in any order. With x from 10 to 20 the pixels are 10 to 19, so Width is 20
// - 10 - 1 = 9, the distance between the outer centres. A single pixel has Width 0 and is not
// Empty; equal coordinates would give -1, so callers test Empty before they use the sizes.
Box BoxOf(int x1, int y1, int x2, int y2) {
    const int left = std::min(x1, x2), right = std::max(x1, x2);
    const int top = std::min(y1, y2), bottom = std::max(y1, y2);
    return {left, top, right - left - 1, bottom - top - 1, right - left < 1 || bottom - top < 1};
}

// The parametric angle (degrees, counterclockwise on the screen) of the ray from the
// box's centre through (x, y), for the ellipse inscribed in the box.
double EllipseAngle(const Box& b, int x, int y) {
    const double semiX = b.Width / 2.0, semiY = b.Height / 2.0;
    // y grows downwards on the screen; taking uy the other way round makes the angles run
    // counterclockwise.
    double ux = x - (b.Left + semiX), uy = (b.Top + semiY) - y;
    // Dividing by the half axes turns the ellipse into a unit circle. With half axes 10 and 5 the
    // top right corner gives (1, 1), so 45 degrees, where the plain offsets (10, 5) would give
    // 26.6. A flat box has a zero half axis and stays unscaled, which avoids the division by zero.
    if (semiX > 0 && semiY > 0) {
        ux /= semiX;
        uy /= semiY;
    }
    return std::atan2(uy, ux) * 180.0 / std::numbers::pi;
}

void PutBigEndian(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

// The CRC-32 that PNG prescribes, one table step a byte. The table is computed once, on the first
// call.
std::uint32_t Crc32(std::string_view bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (const unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// The length counts the data alone, but the checksum covers type and data, hence the joint body.
// For IEND the length is 0 and the checksum still runs over four bytes.
void Chunk(std::string& out, std::string_view type, std::string_view data) {
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    std::string body(type);
    body += data;
    out += body;
    PutBigEndian(out, Crc32(body));
}

// The length of the UTF-8 sequence at `i` when it is one XML allows, else 0.
std::size_t XmlCharLength(std::string_view s, std::size_t i) {
    const auto byte = [&s](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    if (c < 0x80) return (c >= 0x20 || c == '\t' || c == '\n' || c == '\r') ? 1 : 0;
    // The lead byte decides the length: 0xC2 to 0xDF two, 0xE0 to 0xEF three, 0xF0 to 0xF4 four.
    // The rest, stray continuation bytes among them, cannot start a valid sequence and gives 0.
    const std::size_t length = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? (c < 0xF0 ? 3 : 0) : c >= 0xC2 ? 2 : 0;
    if (length == 0 || i + length > s.size()) return 0;
    // The shift leaves the payload bits of the lead byte. For C3 A9 the mask is 0x1F, which gives
    // 3, and then 3 << 6 | 0x29 = 0xE9.
    std::uint32_t code = c & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        code = code << 6 | (byte(i + k) & 0x3F);
    }
    // Some sequences have the right bit pattern and are still invalid: forms longer than needed
    // (E0 80 80 gives 0, below 0x800), surrogates, and the two code points at the end that XML
    // excludes.
    const std::uint32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) || code == 0xFFFE || code == 0xFFFF)
        return 0;
    return length;
}

}  // namespace

std::string SvgColour(Rgb colour) {
    // Room for "#", six digits and the terminator; the mask keeps higher bits from adding a
    // seventh digit.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%06x", static_cast<unsigned>(colour & 0xFFFFFF));
    return buf;
}

std::string XmlEscaped(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t length = XmlCharLength(utf8, i);
        // Skips one byte, not a whole sequence, so the text resumes right after the damage: of C3
        // followed by "A" the "A" is kept.
        if (length == 0) {
            ++i;
            continue;
        }
        switch (utf8[i]) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out.append(utf8.substr(i, length));
        }
        i += length;
    }
    return out;
}

std::string Base64Of(std::string_view bytes) {
    static constexpr char Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t v = 0;
        // A short last group is filled with zero bytes, and n bytes give n + 1 digits, the rest
        // "=". The single byte 0x41 makes v = 0x410000, digits 16 and 16, so "QQ==".
        for (std::size_t k = 0; k < 3; ++k) v = v << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0);
        for (std::size_t k = 0; k < 4; ++k) out += k <= n ? Digits[(v >> (18 - 6 * k)) & 0x3F] : '=';
    }
    return out;
}

std::string PngOf(int width, int height, const std::vector<Rgb>& pixels) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    std::string raw;
    raw.reserve(static_cast<std::size_t>(height) * (3 * static_cast<std::size_t>(width) + 1));
    for (int y = 0; y < height; ++y) {
        raw += '\0';  // no filter
        for (int x = 0; x < width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * width + x;
            // A pixel list that is too short is filled up with white. DrawRaster refuses such a
            // list beforehand, so this matters to direct callers.
            const Rgb p = at < pixels.size() ? pixels[at] : ClWhite;
            raw += static_cast<char>(p >> 16 & 0xFF);
            raw += static_cast<char>(p >> 8 & 0xFF);
            raw += static_cast<char>(p & 0xFF);
        }
    }
    std::string zlib = "\x78\x01";
    // Adler-32 of the uncompressed bytes, which ends a zlib stream. The bytes must be read as
    // unsigned, or values from 0x80 up could count as negative.
    std::uint32_t a = 1, b = 0;
    for (const unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    std::size_t at = 0;
    // The loop tests at its end because even an empty raw needs one final block. A stored block
    // has a 16-bit length, so 70000 bytes go out as 65535 and 4465, the second one marked final.
    // The length and its complement stand low byte first, unlike the checksum after the loop.
    do {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        zlib += static_cast<char>(at + n == raw.size() ? 1 : 0);
        zlib += static_cast<char>(n & 0xFF);
        zlib += static_cast<char>(n >> 8);
        zlib += static_cast<char>(~n & 0xFF);
        zlib += static_cast<char>((~n >> 8) & 0xFF);
        zlib.append(raw, at, n);
        at += n;
    } while (at < raw.size());
    PutBigEndian(zlib, b << 16 | a);

    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    PutBigEndian(header, static_cast<std::uint32_t>(width));
    PutBigEndian(header, static_cast<std::uint32_t>(height));
    // The explicit length 5 keeps the zero bytes; a plain literal would end at the first of them.
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter, no interlace
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", zlib);
    Chunk(png, "IEND", "");
    return png;
}

SvgTextCanvas::SvgTextCanvas(int lineWidth, double textScale)
    : lineWidth_(std::max(1, lineWidth)), textScale_(textScale) {}

// Keeps out_, so drawing may go on and a later call returns everything again. Shapes drawn with a
// clear brush inherit the group's fill="none". The caller supplies the svg root, which must
// declare the xlink prefix used by DrawRaster.
std::string SvgTextCanvas::Elements() {
    Flush();
    return "<g transform=\"translate(0.5,0.5)\" fill=\"none\" stroke-linecap=\"square\">\n" + out_ + "</g>\n";
}

std::string SvgTextCanvas::Stroke() const {
    std::string s = " stroke=\"" + SvgColour(pen_) + "\"";
    // 1 is SVG's own default width and needs no attribute.
    if (lineWidth_ != 1) s += " stroke-width=\"" + std::to_string(lineWidth_) + "\"";
    if (!smooth_) s += " shape-rendering=\"crispEdges\"";
    return s;
}

std::string SvgTextCanvas::Fill() const { return brushSolid_ ? " fill=\"" + SvgColour(brush_) + "\"" : std::string(); }

// position_ survives, so lines go on across a state change: LineTo(5, 5), SetPenColor, LineTo(9,
// 9) gives two polylines that meet at (5, 5).
void SvgTextCanvas::Flush() {
    if (polyline_.size() >= 2) {
        out_ += "<polyline points=\"";
        for (std::size_t i = 0; i < polyline_.size(); ++i) {
            if (i) out_ += ' ';
            out_ += std::to_string(polyline_[i].X) + ',' + std::to_string(polyline_[i].Y);
        }
        out_ += "\"" + Stroke() + "/>\n";
    }
    polyline_.clear();
}

void SvgTextCanvas::SetPenColor(Rgb color) {
    Flush();
    pen_ = color;
}
void SvgTextCanvas::SetBrushColor(Rgb color) {
    Flush();
    brush_ = color;
    brushSolid_ = true;
}
void SvgTextCanvas::SetBrushClear() {
    Flush();
    brushSolid_ = false;
}
void SvgTextCanvas::SetFont(const std::string& family, int points) {
    Flush();
    family_ = family;
    points_ = points;
}
void SvgTextCanvas::SetSmooth(bool on) {
    Flush();
    smooth_ = on;
}
void SvgTextCanvas::MoveTo(int x, int y) {
    Flush();
    position_ = {x, y};
}
void SvgTextCanvas::LineTo(int x, int y) {
    // The start point enters only with the first line, so a MoveTo that no LineTo follows writes
    // nothing.
    if (polyline_.empty()) polyline_.push_back(position_);
    polyline_.push_back({x, y});
    position_ = {x, y};
}

void SvgTextCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    Flush();
    const Box b = BoxOf(x1, y1, x2, y2);
    if (b.Empty) return;
    out_ += "<ellipse cx=\"" + Num(b.Left + b.Width / 2.0) + "\" cy=\"" + Num(b.Top + b.Height / 2.0) + "\" rx=\"" +
            Num(b.Width / 2.0) + "\" ry=\"" + Num(b.Height / 2.0) + "\"" + Fill() + Stroke() + "/>\n";
}

void SvgTextCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    Flush();
    const Box b = BoxOf(x1, y1, x2, y2);
    if (b.Empty) return;
    out_ += "<rect x=\"" + std::to_string(b.Left) + "\" y=\"" + std::to_string(b.Top) + "\" width=\"" +
            std::to_string(b.Width) + "\" height=\"" + std::to_string(b.Height) + "\"" + Fill() + Stroke() + "/>\n";
}

void SvgTextCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    Flush();
    const Box b = BoxOf(x1, y1, x2, y2);
    if (b.Empty) return;
    const double start = EllipseAngle(b, x3, y3);
    // The loops bring the span above 0 and up to 360: from 90 to 30 degrees it is -60, then 300.
    // Two equal rays give 0, then 360, so they draw the whole ellipse.
    double span = EllipseAngle(b, x4, y4) - start;
    while (span <= 0) span += 360;
    while (span > 360) span -= 360;
    const double cx = b.Left + b.Width / 2.0, cy = b.Top + b.Height / 2.0, rx = b.Width / 2.0, ry = b.Height / 2.0;
    const auto at = [&](double degrees) {
        const double t = degrees * std::numbers::pi / 180.0;
        return Num(cx + rx * std::cos(t)) + ',' + Num(cy - ry * std::sin(t));
    };
    // Counterclockwise on the screen is SVG's negative sweep; a whole turn in two halves.
    const std::string radii = " " + Num(rx) + ',' + Num(ry) + " 0 ";
    std::string d = "M" + at(start);
    // SVG draws nothing for an arc that ends where it starts, hence the stop at the opposite
    // point.
    if (span >= 360) {
        d += " A" + radii + "0,0 " + at(start + 180) + " A" + radii + "0,0 " + at(start);
    } else {
        // The first flag picks the longer of the two possible arcs; a span of 300 needs it, one of
        // 60 must not have it.
        d += " A" + radii + (span > 180 ? "1" : "0") + ",0 " + at(start + span);
    }
    out_ += "<path d=\"" + d + "\"" + Stroke() + "/>\n";
}

void SvgTextCanvas::Polygon(const std::vector<CanvasPoint>& points) {
    Flush();
    if (points.empty()) return;
    out_ += "<polygon points=\"";
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i) out_ += ' ';
        out_ += std::to_string(points[i].X) + ',' + std::to_string(points[i].Y);
    }
    out_ += "\" fill-rule=\"evenodd\"" + Fill() + Stroke() + "/>\n";
}

void SvgTextCanvas::TextOut(int x, int y, const std::string& text) {
    // One byte a character: Latin-1 as UTF-8.
    std::string utf8;
    for (const unsigned char c : text) {
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else {
            utf8 += static_cast<char>(0xC0 | c >> 6);
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    // Measured on the original bytes, one a character; in UTF-8 the byte 0xE9 has become the two
    // bytes C3 A9 and would count twice.
    Text(x, y, utf8, canvasfont::TextWidth(canvasfont::FaceOf(points_), text));
}

// The Latin-1 form serves the measuring alone; the text itself is written in full.
void SvgTextCanvas::TextOutUtf8(int x, int y, const std::string& text) {
    Text(x, y, text, canvasfont::TextWidth(canvasfont::FaceOf(points_), Latin1Of(text)));
}

// The corner (x, y) is the pixel's corner: half a pixel up and left of its centre.
void SvgTextCanvas::Text(int x, int y, const std::string& utf8, int width) {
    Flush();
    const canvasfont::CanvasFontFace& face = canvasfont::FaceOf(points_);
    // Takes back the half pixel that the group in Elements adds.
    const double left = x - 0.5, top = y - 0.5;
    if (brushSolid_)
        out_ += "<rect x=\"" + Num(left) + "\" y=\"" + Num(top) + "\" width=\"" + Num(width * textScale_) +
                "\" height=\"" + Num(face.Height * textScale_) + "\" fill=\"" + SvgColour(brush_) + "\"/>\n";
    // Rounded after scaling: 10 points are 13.33 pixels and become 13, but at scale 2 they become
    // 27, not 26.
    const double pixels = std::round(points_ * ScreenDpi / PointsPerInch * textScale_);
    // SVG places text by its baseline, so the scaled ascent is added to the top edge.
    out_ += "<text x=\"" + Num(left) + "\" y=\"" + Num(top + face.Ascent * textScale_) + "\" font-family=\"" +
            XmlEscaped(family_) + ", sans-serif\" font-size=\"" + Num(pixels) + "\" fill=\"" +
            SvgColour(canvasfont::TextColor) + "\" xml:space=\"preserve\">" + XmlEscaped(utf8) + "</text>\n";
}

void SvgTextCanvas::DrawRaster(int x, int y, int width, int height, const std::vector<Rgb>& pixels) {
    // Stands before Flush, so a refused raster leaves a pending polyline open and the next LineTo
    // still extends it. Surplus pixels are ignored.
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<std::size_t>(width) * height) return;
    Flush();
    out_ += "<image x=\"" + Num(x - 0.5) + "\" y=\"" + Num(y - 0.5) + "\" width=\"" + std::to_string(width) +
            "\" height=\"" + std::to_string(height) + "\" preserveAspectRatio=\"none\" xlink:href=\"data:image/png;base64," +
            Base64Of(PngOf(width, height, pixels)) + "\"/>\n";
}
