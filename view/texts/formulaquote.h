// Pieces of a formula text quoted in the window's messages: the 8-bit (Windows-1252)
// bytes as UTF-8, short excerpts cut with "…", the text language's quotation marks. Plain C++.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>


// At most this many characters of a formula text are quoted in one excerpt; a longer
// piece is cut and marked with "…".
inline constexpr std::size_t ExcerptLength = 20;

// A piece of a formula text (Windows-1252 bytes) as UTF-8: at most `limit` bytes from
// `from` (0-based), "…" where it is cut. Control bytes and the five bytes Windows-1252
// leaves undefined are written as "\x01"; nothing is passed through raw.
std::string QuoteFormula(std::string_view text, std::size_t from = 0,
                         std::size_t limit = ExcerptLength);

// The up to `limit` characters before the 0-based index `end`, "…" in front when cut.
std::string QuoteTail(std::string_view text, std::size_t end, std::size_t limit = ExcerptLength);

// The character at the 1-based pos of text as UTF-8 (as QuoteFormula writes it).
std::string CharacterAt(std::string_view text, std::size_t pos);

// s between the text language's quotation marks: German „s“, English “s”.
std::string Quoted(const std::string& s);
