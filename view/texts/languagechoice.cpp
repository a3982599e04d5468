#include "languagechoice.h"

#include <cctype>
#include <string>

namespace {

// The language part of a tag, lower case: "en" of "en-US", "de" of "de_AT.UTF-8".
std::string PrimaryTag(std::string_view tag) {
    std::string out;
    for (char c : tag) {
        if (c == '-' || c == '_' || c == '.' || c == '@') break;
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

}  // namespace

TextLanguage ChooseTextLanguage(const std::vector<std::string_view>& languages) {
    for (std::string_view name : languages) {
        const std::string primary = PrimaryTag(name);
        // Two-letter codes and the three-letter ones of ISO 639-2.
        if (primary == "en" || primary == "eng") return TextLanguage::English;
        if (primary == "de" || primary == "deu" || primary == "ger") return TextLanguage::German;
    }
    return TextLanguage::German;
}

const char* LanguageCode(TextLanguage language) { return language == TextLanguage::English ? "en" : "de"; }
