#include "texts.h"

#include <vector>

namespace {

TextLanguage language = TextLanguage::German;
TextTranslator translator;

}  // namespace

void SetTextLanguage(TextLanguage l, TextTranslator t) {
    language = l;
    translator = std::move(t);
}

TextLanguage CurrentTextLanguage() { return language; }

std::string Tr(const char* context, const char* text) {
    if (translator) {
        std::string translated = translator(context, text);
        if (!translated.empty()) return translated;
    }
    return text;
}

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> args) {
    const std::vector<std::string_view> values(args);
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const std::size_t k = static_cast<std::size_t>(pattern[i + 1] - '1');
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
