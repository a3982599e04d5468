// The program's language from the user's list of languages, in order of preference
// ("en-US", "de", "fr-FR", ...): the first entry that is English or German; German where
// none is (an empty list, the C locale, French only, ...). The desktop asks with the
// system's languages, the page with the browser's. Plain C++ without Qt.
#pragma once

#include <string_view>
#include <vector>

#include "texts.h"

TextLanguage ChooseTextLanguage(const std::vector<std::string_view>& languages);

// The short code of the language: "de" or "en".
const char* LanguageCode(TextLanguage language);
