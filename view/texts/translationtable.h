// Translations of the program's texts as a table in the program itself, for a front end
// without Qt's translator (the page): one entry per message of translations/rarerovi_en.ts,
// generated at build time by scripts/tstable.py and sorted by context and source (bytes of
// UTF-8), so that a lookup is a binary search. Plain C++ without Qt; every text UTF-8.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

struct Translation {
    const char* Context;
    const char* Source;   // German
    const char* Text;     // the translation; for a message with a count its singular
    const char* Plural;   // the form for every other count; null for a message without one
};

// The English table, where it is built in (the page's module and its tests).
std::span<const Translation> EnglishTranslations();

// The entry for a message, or null.
const Translation* FindTranslation(std::span<const Translation> table, std::string_view context,
                                   std::string_view source);

// The translation of a message, empty where the table has none (Tr then keeps the German).
// With a count (n >= 0) a message with plural forms gives the form for n (English: the
// singular for 1, the plural otherwise) and its "%n" filled (FillCount); without one its
// singular with "%n" as it is, as Qt's translator does.
std::string Translate(std::span<const Translation> table, const char* context, const char* source, int n = -1);

// The text with "%n" replaced by n and "%Ln" by n with the language's group separators
// (FormatCount); unchanged for n < 0.
std::string FillCount(std::string_view text, int n);
