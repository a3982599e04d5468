/*
 * Turns a message's context and German source into its translation: a lookup in the sorted table,
 * then the choice of singular or plural, then one pass that fills in the count.
 */
#include "translationtable.h"

#include <algorithm>

#include "numberformat.h"

const Translation* FindTranslation(std::span<const Translation> table, std::string_view context,
                                   std::string_view source) {
    // Source decides only between equal contexts. Bytes compare as unsigned, so umlauts sort after
    // ASCII; a table in another order would make the search miss entries.
    const auto before = [](const Translation& t, std::pair<std::string_view, std::string_view> key) {
        const int c = std::string_view(t.Context).compare(key.first);
        return c < 0 || (c == 0 && std::string_view(t.Source) < key.second);
    };
    const auto it = std::lower_bound(table.begin(), table.end(), std::pair{context, source}, before);
    // The search stops at the first entry not below the key, which may be another message or the
    // end.
    if (it == table.end() || context != it->Context || source != it->Source) return nullptr;
    return &*it;
}

std::string Translate(std::span<const Translation> table, const char* context, const char* source, int n) {
    // A string_view must not be built from null.
    if (!context || !source) return {};
    const Translation* t = FindTranslation(table, context, source);
    if (!t) return {};
    if (n < 0 || !t->Plural) return FillCount(t->Text, n);
    return FillCount(n == 1 ? t->Text : t->Plural, n);
}

std::string FillCount(std::string_view text, int n) {
    if (n < 0) return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += std::to_string(n);
            ++i;
        } else if (text[i] == '%' && i + 2 < text.size() && text[i + 1] == 'L' && text[i + 2] == 'n') {
            out += FormatCount(static_cast<std::size_t>(n));
            // With the loop's own step this passes all three characters of "%Ln".
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}
