// The page's language and texts. The language follows the browser's list of languages
// (or the page's ?lang=) by the desktop's rule (ChooseTextLanguage); English installs the
// table generated from translations/rarerovi_en.ts as the view layer's translator, so
// that the model's texts (band, box, readout, figures) and numbers follow it. The page's
// own texts are listed below in context "Seite", where lupdate finds them for the .ts;
// the texts it shares with the window are the view layer's (controltexts.h, context
// "Controls", and the commands' texts, context "Commands"). app.js asks for any of them
// with page.tr("German"), which calls abb_tr.
#include <emscripten/emscripten.h>

#include <string>
#include <string_view>
#include <vector>

#include "commands.h"
#include "controltexts.h"
#include "languagechoice.h"
#include "texts.h"
#include "translationtable.h"

namespace {

// Every text the page shows itself, German as in index.html and the page's scripts, but
// those it shares with the window (controltexts.h, the commands' texts): a new one is one
// line here (then `cmake --build build --target update_translations` and its English in
// the .ts).
[[maybe_unused]] const char* const PageTexts[] = {
    TrNoop("Seite", "Wird geladen …"),
    TrNoop("Seite", "Fehler: %1"),
    TrNoop("Seite", "Z-Ebene"),
    TrNoop("Seite", "W-Ebene"),
    TrNoop("Seite", "Figur"),
    TrNoop("Seite", "vergrößern (1,1)"),
    TrNoop("Seite", "Maßstab zurücksetzen"),
    TrNoop("Seite", "verkleinern (1,1)"),
    TrNoop("Seite", "Die Adresse enthält hinter „#“ keine lesbare Lektion."),
    TrNoop("Seite", "Strg+E"),
    TrNoop("Seite", "OK"),
    // Q and P, the Farbbild, the examples and the help (parameters.js, phase.js,
    // examples.js, help.js).
    TrNoop("Seite", "Ebene von %1"),
    TrNoop("Seite", "Beispiele …"),
    TrNoop("Seite", "In neuem Tab öffnen"),
};

// Where a text the page asks for by its German is looked up, in order: the page's own,
// those it shares with the window's controls, and the commands' texts and menu titles
// (its buttons for a command say what the command's menu entry says).
constexpr const char* PageContexts[] = {"Seite", controls::Context, commands::TextContext};

std::string answer;  // the last text answered to the page

}  // namespace

extern "C" {

// Sets the language from the user's languages, most wished first, separated by commas
// ("en-US,en,de"); answers its code, "de" or "en". Called before abb_start and anything
// else that gives a text.
EMSCRIPTEN_KEEPALIVE const char* abb_set_language(const char* languages) {
    const std::string_view list = languages ? languages : "";
    std::vector<std::string_view> names;
    for (std::size_t start = 0; start <= list.size();) {
        std::size_t end = list.find(',', start);
        if (end == std::string_view::npos) end = list.size();
        names.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    const TextLanguage language = ChooseTextLanguage(names);
    if (language == TextLanguage::English) {
        SetTextLanguage(
            language, [](const char* context, const char* text) { return Translate(EnglishTranslations(), context, text); },
            [](const char* context, const char* text, int n) { return Translate(EnglishTranslations(), context, text, n); });
    } else {
        SetTextLanguage(language);
    }
    return LanguageCode(language);
}

// A text of the page in its language; with a count (n >= 0) its form for n with "%n"
// filled.
EMSCRIPTEN_KEEPALIVE const char* abb_tr(const char* german, int n) {
    answer.clear();
    if (!german) return answer.c_str();
    if (CurrentTextLanguage() == TextLanguage::English) {
        for (const char* context : PageContexts)
            if (answer.empty()) answer = Translate(EnglishTranslations(), context, german, n);
    }
    if (answer.empty()) answer = FillCount(german, n);
    return answer.c_str();
}

// 1 when the page's text has its English (for the page's test: no text left German).
EMSCRIPTEN_KEEPALIVE int abb_tr_known(const char* german) {
    if (!german) return 0;
    for (const char* context : PageContexts)
        if (FindTranslation(EnglishTranslations(), context, german)) return 1;
    return 0;
}

}  // extern "C"
