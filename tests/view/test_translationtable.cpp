// The page's translations without Qt: the choice of the language from a list of languages,
// the table that scripts/tstable.py makes of a .ts (sorted for the binary search, its
// plural forms, its escapes) and the view layer's texts through it as the desktop gets
// them from Qt. German is restored after each test that sets English.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "feedback.h"
#include "languagechoice.h"
#include "sampletally.h"
#include "texts.h"
#include "translationtable.h"

std::span<const Translation> FixtureTranslations();

namespace {

TEST(ChooseTextLanguage, FirstEnglishOrGermanElseGerman) {
    const struct {
        std::vector<std::string_view> languages;
        TextLanguage want;
    } cases[] = {
        {{"en-US"}, TextLanguage::English},
        {{"en"}, TextLanguage::English},
        {{"EN-gb", "de-DE"}, TextLanguage::English},
        {{"en_US.UTF-8"}, TextLanguage::English},
        {{"eng"}, TextLanguage::English},
        {{"de-DE"}, TextLanguage::German},
        {{"de-AT", "en-US"}, TextLanguage::German},
        {{"de_CH.UTF-8@euro", "en"}, TextLanguage::German},
        {{"fr-FR"}, TextLanguage::German},
        {{"fr-FR", "en-US"}, TextLanguage::English},
        {{"", "enx", "e", "en-US"}, TextLanguage::English},  // near misses are other languages
        {{"C"}, TextLanguage::German},
        {{}, TextLanguage::German},
    };
    for (const auto& c : cases) {
        std::string list;
        for (auto l : c.languages) list += std::string(l) + ",";
        EXPECT_EQ(ChooseTextLanguage(c.languages), c.want) << list;
    }
    EXPECT_STREQ(LanguageCode(TextLanguage::English), "en");
    EXPECT_STREQ(LanguageCode(TextLanguage::German), "de");
}

bool Sorted(std::span<const Translation> table) {
    return std::adjacent_find(table.begin(), table.end(), [](const Translation& a, const Translation& b) {
               const int c = std::string_view(a.Context).compare(b.Context);
               return c > 0 || (c == 0 && std::string_view(a.Source) >= b.Source);
           }) == table.end();
}

// The fixture's messages: contexts out of order and a source with an umlaut first in the
// file, escapes of XML and C++, plural forms, and the kinds that are left out.
TEST(TranslationTable, FromTheFixture) {
    const auto table = FixtureTranslations();
    EXPECT_TRUE(Sorted(table));
    const struct {
        const char* context;
        const char* source;
        int n;
        std::string want;
    } cases[] = {
        {"Zweiter", "Abend", -1, "evening"},
        {"Erster", "Abend", -1, "night"},
        {"Zweiter", "Ähre", -1, "ear"},
        {"Zweiter", "Zeichen \"\\\" und \?\?= <&>", -1, "sign \"\\\" and \?\?= <&> 'x'"},
        {"Erster", "%n Punkte", 1, "1 point"},
        {"Erster", "%n Punkte", 0, "0 points"},
        {"Erster", "%n Punkte", 2, "2 points"},
        {"Erster", "%n Punkte", -1, "%n point"},  // no count: the singular, as Qt gives it
        {"Erster", "vorläufig", -1, "provisional"},
        {"Erster", "noch offen", -1, ""},
        {"Erster", "verschwunden", -1, ""},
        {"Erster", "veraltet", -1, ""},
        {"Dritter", "Abend", -1, ""},
        {"Erster", "Aben", -1, ""},
        {"Erster", "", -1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Translate(table, c.context, c.source, c.n), c.want) << c.context << " " << c.source << " " << c.n;
    EXPECT_EQ(table.size(), 7u);
    EXPECT_EQ(Translate(table, nullptr, "Abend"), "");
}

TEST(TranslationTable, CountsFollowTheLanguage) {
    const auto table = FixtureTranslations();
    EXPECT_EQ(FillCount("%n von %Ln, 100 %", 3492), "3492 von 3.492, 100 %");
    EXPECT_EQ(FillCount("%n Punkte", -1), "%n Punkte");
    SetTextLanguage(TextLanguage::English);
    EXPECT_EQ(Translate(table, "Erster", "%Ln Treffer", 3492), "3,492 hits");
    EXPECT_EQ(Translate(table, "Erster", "%Ln Treffer", 1), "1 hit");
    SetTextLanguage(TextLanguage::German);
}

// The English table as built from translations/rarerovi_en.ts, installed as the page
// installs it: the view layer's messages come out as the desktop's (tests/ui's
// language test checks the same two through Qt's translator).
TEST(TranslationTable, TheEnglishTableThroughTheViewLayer) {
    const auto table = EnglishTranslations();
    EXPECT_TRUE(Sorted(table));
    EXPECT_GT(table.size(), 200u);
    SetTextLanguage(TextLanguage::English, [table](const char* context, const char* text) {
        return Translate(table, context, text);
    });
    SampleTally tally;
    tally.Samples = 3492;
    tally.Faults[FaultCause::ZeroDivisor] = 3492;
    EXPECT_EQ(DescribeSamples(tally).Text, "Division by zero at all 3,492 points: substitute value 1E10");
    EXPECT_EQ(DescribeFailure({std::numeric_limits<long double>::infinity(), 0}, std::bad_alloc()),
              "Drawing stopped at z = (infinity, 0): out of memory");
    EXPECT_EQ(Tr("Reading", "Unbekannter Funktionsname %1"), "Unknown function name %1");
    EXPECT_EQ(Tr("Seite", "Wird geladen …"), "Loading …");
    EXPECT_EQ(Tr("Seite", "kein solcher Text"), "kein solcher Text");
    SetTextLanguage(TextLanguage::German);
}

}  // namespace
