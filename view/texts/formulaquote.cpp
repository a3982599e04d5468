/*
 * Cuts excerpts out of a Windows-1252 formula text and turns them into UTF-8 for messages. The
 * excerpt functions choose a byte range and pass it through one byte-by-byte conversion, so cuts
 * never split a UTF-8 sequence. Quotation marks are added separately, by the current text
 * language.
 */
#include "formulaquote.h"
#include "utf8.h"
#include "texts.h"

#include <algorithm>

namespace {

// German „…“, English “…”.
constexpr const char* GermanOpen = "\u201E";   // „
constexpr const char* GermanClose = "\u201C";  // “
constexpr const char* EnglishOpen = "\u201C";  // “
constexpr const char* EnglishClose = "\u201D"; // ”
constexpr const char* Ellipsis = "\u2026";   // …

// Windows-1252 from 80 to 9F; 0 where the code page leaves the byte undefined.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// One formula character as UTF-8. Control bytes, undefined bytes and the two invisible
// ones (no-break space, soft hyphen) are written as "\xNN".
void AppendCharacter(std::string& out, unsigned char b) {
    char32_t c = b;
    // Outside this range the byte is already its code point: 0xE9 stays U+00E9, but 0x80 becomes
    // U+20AC.
    if (b >= 0x80 && b < 0xA0) c = Cp1252High[b - 0x80];
    // The zero from the table catches undefined bytes, so 0x81 is written as "\x81".
    if (b < 0x20 || b == 0x7F || c == 0 || b == 0xA0 || b == 0xAD) {
        static const char hex[] = "0123456789ABCDEF";
        out += "\\x";
        out += hex[b >> 4];
        out += hex[b & 0xF];
        return;
    }
    AppendUtf8(out, c);
}

std::string Utf8(std::string_view bytes) {
    std::string out;
    for (unsigned char b : bytes) AppendCharacter(out, b);
    return out;
}


}  // namespace

std::string Quoted(const std::string& s) {
    if (CurrentTextLanguage() == TextLanguage::English) return EnglishOpen + s + EnglishClose;
    return GermanOpen + s + GermanClose;
}

std::string QuoteFormula(std::string_view text, std::size_t from, std::size_t limit) {
    if (from >= text.size()) return "";
    const std::string_view piece = text.substr(from, limit);
    // Only a cut at the end is marked: of 25 bytes with limit 20, from 0 gets "…", from 5 does
    // not.
    return Utf8(piece) + (from + piece.size() < text.size() ? Ellipsis : "");
}

std::string QuoteTail(std::string_view text, std::size_t end, std::size_t limit) {
    end = std::min(end, text.size());
    // Comparing first keeps the unsigned difference from wrapping when end is below limit.
    const std::size_t from = end > limit ? end - limit : 0;
    return (from > 0 ? std::string(Ellipsis) : std::string()) + Utf8(text.substr(from, end - from));
}

std::string CharacterAt(std::string_view text, std::size_t pos) {
    // pos must be at least 1: 0 would wrap and make substr throw.
    return Utf8(text.substr(pos - 1, 1));
}
