// The language of the texts the view layer gives the user. Texts are written in German in
// the code, marked with Tr(context, text); a front end installs a translator that gives
// them in the user's language (the window uses Qt's translations; lupdate finds Tr as an
// alias of translate). Without a translator, or where none fits, the German text stands.
// Plain C++ without Qt; every text UTF-8.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

// The languages of the texts and numbers: German (decimal comma) is the start and the
// fallback, English writes numbers with a decimal point.
enum class TextLanguage { German, English };

// Answers the text in the current language, or nothing to keep the German one.
using TextTranslator = std::function<std::string(const char* context, const char* text)>;

// Answers a text with a count in the current language, in its form for n with "%n" filled,
// or nothing to keep the German one.
using CountTranslator = std::function<std::string(const char* context, const char* text, int n)>;

// Set once at start, before any drawing thread runs: the language and its translators.
void SetTextLanguage(TextLanguage language, TextTranslator translator = {}, CountTranslator counted = {});
TextLanguage CurrentTextLanguage();

// The German text in the current language.
std::string Tr(const char* context, const char* text);
// A text with a count ("%n Punkte") in the current language, its form for n with "%n"
// filled. The third argument is always null: the call keeps the shape of Qt's translate,
// so that lupdate reads the message as one with plural forms.
std::string Tr(const char* context, const char* text, const char* disambiguation, int n);

// Marks a German text for translation where it is kept in a table: the text itself, given
// in the current language later by Tr(context, text) with the same context (lupdate finds
// TrNoop as an alias of QT_TRANSLATE_NOOP).
constexpr const char* TrNoop(const char* /*context*/, const char* text) { return text; }

// The pattern with "%1" .. "%9" replaced by the arguments in order of their number, so
// that a translation may place them differently; other "%" signs stay.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> args);
