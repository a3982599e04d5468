/*
 * Holds the text language with its translators and supplies translated, filled-in texts.
 * SetTextLanguage replaces the three shared values together; both Tr functions consult their
 * translator at each call, so texts built earlier keep their old language.
 */
#include "texts.h"

#include <vector>

#include "translationtable.h"

namespace {

TextLanguage language = TextLanguage::German;
TextTranslator translator;
CountTranslator countTranslator;

}  // namespace

void SetTextLanguage(TextLanguage l, TextTranslator t, CountTranslator counted) {
    language = l;
    translator = std::move(t);
    countTranslator = std::move(counted);
}

TextLanguage CurrentTextLanguage() { return language; }

std::string Tr(const char* context, const char* text) {
    // Without a translator, or when it returns an empty string, the source text itself is used.
    if (translator) {
        std::string translated = translator(context, text);
        if (!translated.empty()) return translated;
    }
    return text;
}

std::string Tr(const char* context, const char* text, const char* /*disambiguation*/, int n) {
    if (countTranslator) {
        std::string translated = countTranslator(context, text, n);
        if (!translated.empty()) return translated;
    }
    return FillCount(text, n);
}

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> args) {
    const std::vector<std::string_view> values(args);
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // One digit is read, so "%10" is %1 followed by "0". Inserted values are not scanned
        // again: a "%2" inside an argument stays as it is.
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const std::size_t k = static_cast<std::size_t>(pattern[i + 1] - '1');
            // A placeholder without an argument is copied unchanged: "%1 %2" with the one value
            // "a" gives "a %2".
            if (k < values.size()) {
                out += values[k];
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}
