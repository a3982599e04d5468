/*
 * Turns a lesson into JSON text and back, and reads and writes the files that hold it.
 * ReadLessonFile bounds the size and hands the bytes to ReadLesson, which lets ShapeCheck scan the
 * text before a tree is built and then has ReadValues fill a Document; a fault there is thrown as
 * a Refusal and comes back as a message. LessonProblem holds the limits for both directions: the
 * reader asks it last, WriteLessonFile first, while WriteLesson itself checks nothing. Formula
 * texts are Windows-1252 bytes in memory and UTF-8 in the file.
 */
#include "lesson.h"
#include "utf8.h"

#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <tuple>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "charclass.h"
#include "figure.h"
#include "numberformat.h"
#include "texts.h"

namespace {

using Json = nlohmann::ordered_json;

// --- the formula's bytes as text --------------------------------------------------------

// Windows-1252 for the bytes 80 to 9F; the five it leaves free stand for the C1 control
// of the same number, so that every byte has one character and back.
constexpr char32_t HighBlock[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Outside 80 to 9F a byte and its character have the same number; inside, the table is indexed
// from 0x80, so 0x85 takes entry 5, U+2026.
char32_t CharacterOf(unsigned char byte) { return byte >= 0x80 && byte < 0xA0 ? HighBlock[byte - 0x80] : byte; }

// The inverse of CharacterOf. Characters from U+0080 to U+009F must go through the table as well:
// U+0081 stands at index 1 and gives 0x81, while U+0080 is not in it and has no byte.
std::optional<unsigned char> ByteOf(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
    const auto* found = std::find(std::begin(HighBlock), std::end(HighBlock), c);
    if (found == std::end(HighBlock)) return std::nullopt;
    return static_cast<unsigned char>(0x80 + (found - std::begin(HighBlock)));
}


// Cannot fail, as each byte has a character, and ReadFormula turns the result back into the same
// bytes. The reserved size is only a lower bound: a byte from 0x80 on takes two or three bytes in
// UTF-8.
std::string FormulaAsText(const std::string& bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (const char b : bytes) AppendUtf8(text, CharacterOf(static_cast<unsigned char>(b)));
    return text;
}

// The next character of UTF-8 text the JSON reader has checked; nothing for a broken
// sequence all the same.
std::optional<char32_t> NextCharacter(std::string_view text, std::size_t& i) {
    // Needs i < text.size(). i moves past the bytes used, and past the lead byte even when the
    // sequence is broken.
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    // The number of bytes that follow the lead byte; -1 for a byte from 80 to BF, which cannot
    // start a character.
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0 || i + extra > text.size()) return std::nullopt;
    // The mask keeps the lead byte's own bits. For E2 82 AC two bytes follow, the mask is 0x0F and
    // c starts as 2; the next bytes make it 0x82 and then 0x20AC.
    char32_t c = lead & (0x3F >> extra);
    for (; extra > 0; --extra) {
        const auto next = static_cast<unsigned char>(text[i++]);
        // A following byte must have the form 10xxxxxx; its lower six bits are appended.
        if ((next & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (next & 0x3F);
    }
    return c;
}

// At least four hexadecimal digits, more where needed: 0xE4 gives U+00E4.
std::string CodeOf(char32_t c) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    return code;
}

// --- messages ---------------------------------------------------------------------------

// Ends the reading with the message; caught in ReadLesson, never passed on.
struct Refusal {
    // Already in the text language; ReadLesson returns it unchanged.
    std::string Message;
};

// Being noreturn, it lets callers use a checked value right after the test and lets WholeNumber
// end without a return. Call it only beneath ReadValues, since ReadLesson holds the one handler.
[[noreturn]] void Refuse(std::string message) { throw Refusal{std::move(message)}; }

// Between the text language's quotation marks: German „text“, English “text”.
std::string Quoted(std::string_view text) {
    const bool english = CurrentTextLanguage() == TextLanguage::English;
    return (english ? "“" : "„") + std::string(text) + (english ? "”" : "“");
}

// The message about the entry at path: the pattern's "%1" is its quoted path.
std::string Named(const char* pattern, const std::string& path) { return Fill(Tr("Lesson", pattern), {Quoted(path)}); }

// A whole number as the messages show it: dots between groups, the minus sign U+2212.
std::string Count(long long n) {
    // Subtracting in unsigned arithmetic also gives the magnitude of the smallest long long, whose
    // negation would overflow. For -5 it is 0 - (2^64 - 5) = 5.
    const auto magnitude = n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    return (n < 0 ? "−" : "") + FormatCount(magnitude);
}

// --- numbers ----------------------------------------------------------------------------

// The shortest decimal that reads back to x on this machine; "-0" for minus zero. Where
// the standard library cannot write floating-point numbers with to_chars (WebAssembly's),
// the fewest significant digits of printf's %Lg that read back (its programs run in the
// C locale).
std::string LongDoubleText(long double x) {
    char buffer[64];
#if defined(__cpp_lib_to_chars)
    // to_chars writes no terminating zero, so the end pointer gives the length.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, x).ptr;
    return std::string(buffer, end);
#else
    for (int digits = 1;; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*Lg", digits, x);
        // The digit limit ends the loop for a NaN, which never equals itself. 0.5 is done after
        // the first round.
        if (digits >= LDBL_DECIMAL_DIG || std::strtold(buffer, nullptr) == x) return buffer;
    }
#endif
}

// A plain decimal number: [+-] digits [. digits] [(e|E) [+-] digits] with a digit in the
// mantissa; no blanks, no hexadecimal, no inf or nan.
bool PlainDecimal(std::string_view s) {
    // CLocaleLongDouble relies on this check: strtold by itself would skip leading blanks, take
    // hexadecimal, inf and nan, and stop silently at the first character it cannot use.
    std::size_t i = 0;
    const std::size_t n = s.size();
    // Moves i past a run of digits and returns how many there were.
    auto digits = [&] {
        const std::size_t start = i;
        while (i < n && IsDigit(static_cast<unsigned char>(s[i]))) ++i;
        return i - start;
    };
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    // Digits on both sides of the point count together, so "5." and ".5" pass and "." does not.
    std::size_t mantissa = digits();
    if (i < n && s[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) return false;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
        // An exponent mark needs digits after it: "1e" and "1e+" fail.
        if (digits() == 0) return false;
    }
    // Anything left over fails the whole text, such as the comma in "1,5" or a blank at the end.
    return i == n;
}

// Reads a plain decimal number with the C locale's point, whatever locale the program
// has set: correctly rounded, a subnormal value or zero on underflow, infinite on overflow.
long double CLocaleLongDouble(const std::string& text) {
    // Created at the first call and kept for all later ones. Under a locale with a decimal comma,
    // plain strtold would read "0.25" as 0.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return strtold_l(text.c_str(), nullptr, c);
}

// --- the limits, shared by the reader and LessonProblem ---------------------------------

// A whole-number entry: its key in the file and its bounds, 0 excluded where NonZero.
struct IntRange {
    // The full path as messages show it. Members::Integer gets the key to look up separately, such
    // as "x" for "point.x".
    const char* Key;
    long long Min;
    long long Max;
    bool NonZero = false;
};

// The bounds are inclusive. WholeNumber compares unsigned values with Max, so Max must not be
// negative in any of these.
constexpr IntRange DxRange{"dx", MinDx, MaxDx};
constexpr IntRange LineWidthRange{"options.line_width", 1, 3};
constexpr IntRange PointXRange{"point.x", -MaxLessonPointOffset, MaxLessonPointOffset};
constexpr IntRange PointYRange{"point.y", -MaxLessonPointOffset, MaxLessonPointOffset};
constexpr IntRange StepRange{"simulation.step", -MaxLessonSimulationStep, MaxLessonSimulationStep, true};
// Two ranges with equal bounds, so that a message names the path it is about.
constexpr IntRange QTickRange{"q_path.tick", 0, MaxLessonPathTicks};
constexpr IntRange PTickRange{"p_path.tick", 0, MaxLessonPathTicks};

// None means the value is fine. For the simulation step 0 lies between the bounds and is still
// refused.
std::optional<std::string> OutOfRange(const IntRange& range, long long v) {
    if (v >= range.Min && v <= range.Max && !(range.NonZero && v == 0)) return std::nullopt;
    const char* pattern = range.NonZero
                              ? TrNoop("Lesson", "Der Eintrag %1 muss zwischen %2 und %3 liegen und darf nicht 0 sein (ist %4).")
                              : TrNoop("Lesson", "Der Eintrag %1 muss zwischen %2 und %3 liegen (ist %4).");
    return Fill(Tr("Lesson", pattern), {Quoted(range.Key), Count(range.Min), Count(range.Max), Count(v)});
}

// The limit 1E300 as the value's own type reads it, so that the double nearest 1E300
// (a little above it) passes as well as the long double nearest.
template <class Float>
std::optional<std::string> BadReal(const std::string& key, Float v) {
    // Has to come first: a NaN compares false with everything and would pass the size test below.
    if (!std::isfinite(v)) return Named(TrNoop("Lesson", "Der Eintrag %1 ist keine endliche Zahl."), key);
    if (std::fabs(v) > static_cast<Float>(MaxLessonMagnitude))
        return Named(TrNoop("Lesson", "Der Eintrag %1 ist zu groß (Betrag über 1E300)."), key);
    return std::nullopt;
}

// Both parts are checked in file order, and the first fault is the one told.
std::optional<std::string> BadComplex(const std::string& key, const ExtComplex& z) {
    if (auto bad = BadReal(key + ".re", z.Re)) return bad;
    return BadReal(key + ".im", z.Im);
}

// The zoom divisor and panning of a view.
std::optional<std::string> BadScale(const std::string& key, double zoom, double offsetX, double offsetY) {
    if (auto bad = BadReal(key + ".zoom", zoom)) return bad;
    // The zoom is a divisor, so zero, negative and extremely small values are refused; NaN and
    // infinity have already been caught by BadReal.
    if (!(zoom >= MinLessonZoom))
        return Named(TrNoop("Lesson", "Der Eintrag %1 muss positiv und mindestens 1E-300 sein."), key + ".zoom");
    if (auto bad = BadReal(key + ".offset_x", offsetX)) return bad;
    return BadReal(key + ".offset_y", offsetY);
}

// For the message about an unknown figure: the built-in ids in their order, then the id of the own
// figure.
std::string KnownFigureIds() {
    std::string ids;
    for (const Figure& figure : BuiltinFigures()) ids += (ids.empty() ? "" : ", ") + figure.Id();
    return ids + ", " + std::string(OwnFigureId);
}

std::string UnknownFigure(const std::string& id) {
    // Only the first 40 bytes of the foreign id are shown, so a long one cannot fill the message.
    return Fill(Tr("Lesson", "Unbekannte Figur %1; bekannt sind %2."), {Quoted(id.substr(0, 40)), KnownFigureIds()});
}

std::string FormulaTooLong() {
    return Fill(Tr("Lesson", "Die Formel ist länger als %1 Zeichen, die das Formelfeld fasst."),
                {FormatCount(MaxFormulaBytes)});
}

// One of the six by its id; none for any other id.
std::optional<Figure> BuiltinFigure(const std::string& id) {
    // Returns a copy, so the caller may keep or change the figure without touching the built-in
    // list.
    for (const Figure& figure : BuiltinFigures())
        if (figure.Id() == id) return figure;
    return std::nullopt;
}

bool KnownFigure(const std::string& id) { return id == OwnFigureId || BuiltinFigure(id); }

// Why a figure (its id and, for the own one, its pieces) cannot be in a lesson.
std::optional<std::string> FigureProblem(const std::string& id, const std::vector<OwnPiece>& pieces) {
    // The id is judged first; the pieces matter only for the own figure and are ignored for a
    // built-in one.
    if (!KnownFigure(id)) return UnknownFigure(id);
    if (id != OwnFigureId) return std::nullopt;
    if (pieces.empty()) return Tr("Lesson", "Die eigene Figur hat kein Stück.");
    // The count is tested before the loop, so no text is looked at in a list that is too long.
    if (pieces.size() > MaxOwnPieces)
        return Fill(Tr("Lesson", "Die eigene Figur hat mehr als %1 Stücke."), {FormatCount(MaxOwnPieces)});
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // The length of each text is tested before OwnPieceProblem sees the piece, which therefore
        // gets no text above the limit. Pieces are numbered from 1 in messages.
        for (const auto& [key, text] : pieces[i].Texts)
            if (text.size() > MaxFormulaBytes)
                return Fill(Tr("Lesson", "Ein Text der eigenen Figur ist länger als %1 Zeichen."),
                            {FormatCount(MaxFormulaBytes)});
        if (auto problem = OwnPieceProblem(pieces[i], i + 1)) return problem;
    }
    return std::nullopt;
}

// The names of the simulation's directions in the file, as the window's captions.
constexpr std::pair<Motion, std::string_view> MotionNames[] = {
    {Motion::None, "keine"},
    {Motion::Waagerecht, "waagerecht"},
    {Motion::Senkrecht, "senkrecht"},
    {Motion::Kreisfoermig, "kreisförmig"},
};

// None for a value outside the table. LessonProblem uses that as its test of validity.
std::optional<std::string_view> MotionName(Motion motion) {
    for (const auto& [m, name] : MotionNames)
        if (m == motion) return name;
    return std::nullopt;
}

// The shapes of the paths of Q and P in the file, as the dialog's captions.
constexpr std::pair<PathShape, std::string_view> PathShapeNames[] = {
    {PathShape::Circle, "kreis"},
    {PathShape::Segment, "strecke"},
};

// Works as MotionName does: BadPath takes a missing name as an unknown shape.
std::optional<std::string_view> PathShapeName(PathShape shape) {
    for (const auto& [s, name] : PathShapeNames)
        if (s == shape) return name;
    return std::nullopt;
}

// Why a path of Q or P (under `key`) cannot run; the same bounds as the dialog's.
std::optional<std::string> BadPath(const std::string& key, const DocumentPath& lesson) {
    const ParameterPath& path = lesson.Path;
    if (!PathShapeName(path.Shape)) return Fill(Tr("Lesson", "Unbekannte Form der Bahn in %1."), {Quoted(key)});
    // Written as a negated condition so that a NaN, for which both comparisons are false, is
    // refused as well.
    if (!(path.Speed >= parameterpath::MinSpeed && path.Speed <= parameterpath::MaxSpeed))
        return Fill(Tr("Lesson", "Der Eintrag %1 muss zwischen %2 und %3 liegen (ist %4)."),
                    {Quoted(key + ".speed"), FormatNumber(parameterpath::MinSpeed), FormatNumber(parameterpath::MaxSpeed),
                     FormatNumber(path.Speed)});
    // Only the values of the chosen shape are checked, matching PathJson, which writes no others.
    if (path.Shape == PathShape::Circle) {
        if (auto bad = BadComplex(key + ".centre", path.Centre)) return bad;
        if (auto bad = BadReal(key + ".radius", path.Radius)) return bad;
        // A radius of 0 is allowed; the circle is then a single point.
        if (path.Radius < 0)
            return Fill(Tr("Lesson", "Der Eintrag %1 darf nicht negativ sein (ist %2)."),
                        {Quoted(key + ".radius"), FormatNumber(path.Radius)});
    } else {
        if (auto bad = BadComplex(key + ".from", path.From)) return bad;
        if (auto bad = BadComplex(key + ".to", path.To)) return bad;
    }
    return std::nullopt;
}

// --- the first pass: syntax and size of the JSON ---------------------------------------

// Checks the JSON without building it: its syntax, the nesting, the length of every list
// and keys that occur twice in an object; answers the first fault as a message.
class ShapeCheck {
public:
    using Number = Json::number_integer_t;
    using Unsigned = Json::number_unsigned_t;
    using Float = Json::number_float_t;

    // Keeps only a view of the text, which must outlive the check because Where counts lines in
    // it.
    explicit ShapeCheck(std::string_view bytes) : bytes_(bytes) {}
    // Empty until a fault has been found.
    const std::string& Message() const { return message_; }

    // These members are the callbacks nlohmann's SAX parser expects, under fixed names. Returning
    // false ends the parsing at once.
    bool null() { return Value(); }
    bool boolean(bool) { return Value(); }
    bool number_integer(Number) { return Value(); }
    bool number_unsigned(Unsigned) { return Value(); }
    bool number_float(Float, const std::string&) { return Value(); }
    bool string(std::string&) { return Value(); }
    bool binary(Json::binary_t&) { return Value(); }
    // An object is first counted as an entry of the list around it, then opened as a level of its
    // own; lists do the same.
    bool start_object(std::size_t) { return Value() && Open(false); }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Value() && Open(true); }
    bool end_array() { return Close(); }
    bool key(std::string& key) {
        // A key arrives only inside an open object, so there is a level to look at. Json::parse
        // would keep just one of two equal keys without a word, hence the check here.
        if (open_.back().Keys.insert(key).second) return true;
        return Stop(Fill(Tr("Lesson", "Der Schlüssel %1 steht zweimal im selben Objekt."), {Quoted(key)}));
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) {
        const std::string where = Where(position);
        // 406 is the library's id for a number outside the range of double; the text may be valid
        // JSON otherwise, so it gets its own message.
        if (error.id == 406) return Stop(Fill(Tr("Lesson", "Die Datei enthält eine Zahl, die zu groß ist (%1)."), {where}));
        return Stop(Fill(Tr("Lesson", "Die Datei ist kein gültiges JSON (%1)."), {where}));
    }

private:
    // One open object or list. Entries is counted only for lists, Keys filled only for objects.
    struct Level {
        bool Array = false;
        std::size_t Entries = 0;
        std::unordered_set<std::string> Keys;
    };

    // Called for each value. The outermost value and the members of objects are not counted. In a
    // list the entry number MaxLessonArray still passes and the next one stops the reading.
    bool Value() {
        if (open_.empty() || !open_.back().Array) return true;
        if (++open_.back().Entries <= MaxLessonArray) return true;
        return Stop(Fill(Tr("Lesson", "Die Datei enthält eine Liste mit mehr als %1 Einträgen."),
                         {FormatCount(MaxLessonArray)}));
    }
    bool Open(bool array) {
        // Tested before the push, so at most MaxLessonDepth levels are open at once, objects and
        // lists together.
        if (open_.size() >= static_cast<std::size_t>(MaxLessonDepth))
            return Stop(Fill(Tr("Lesson", "Die Datei ist tiefer als %1 Ebenen verschachtelt."),
                             {std::to_string(MaxLessonDepth)}));
        open_.push_back({array, 0, {}});
        return true;
    }
    // The parser pairs each end with its start, so there is a level to remove.
    bool Close() {
        open_.pop_back();
        return true;
    }
    bool Stop(std::string message) {
        // Keeps the first message, which is the one nearest to the cause.
        if (message_.empty()) message_ = std::move(message);
        return false;
    }
    // Line and column (both from 1) of the byte after `position` bytes.
    std::string Where(std::size_t position) const {
        const std::string_view read = bytes_.substr(0, std::min(position, bytes_.size()));
        const std::size_t line = 1 + static_cast<std::size_t>(std::count(read.begin(), read.end(), '\n'));
        const std::size_t lineStart = read.rfind('\n') == std::string_view::npos ? 0 : read.rfind('\n') + 1;
        return Fill(Tr("Lesson", "Zeile %1, Spalte %2"),
                    {std::to_string(line), std::to_string(read.size() - lineStart)});
    }

    std::string_view bytes_;
    std::vector<Level> open_;
    std::string message_;
};

// --- the second pass: the values -------------------------------------------------------

std::string PathOf(const std::string& parent, std::string_view key) {
    // Builds names such as "point.x" for messages; at the top level the parent is empty and the
    // key stands alone.
    return parent.empty() ? std::string(key) : parent + "." + std::string(key);
}

// The members of one object of the file, read by key; a wrong type is refused.
class Members {
public:
    // Holds a reference to the JSON object, which has to outlive this reader. Callers make sure
    // beforehand that the value is an object.
    Members(const Json& object, std::string path) : object_(object), path_(std::move(path)) {}

    const Json* Find(std::string_view key) const {
        // Null means that the key is missing. A JSON null counts as present and is then refused by
        // the type checks.
        const auto it = object_.find(key);
        return it == object_.end() ? nullptr : &*it;
    }
    // what: a German text marked with TrNoop("Lesson", ...).
    const Json& Require(std::string_view key, const char* what) const {
        // For entries a lesson cannot do without; the optional ones are read with Find or the
        // members below.
        const Json* value = Find(key);
        if (!value)
            Refuse(Fill(Tr("Lesson", "In der Lektion fehlt %1 (%2)."), {Quoted(PathOf(path_, key)), Tr("Lesson", what)}));
        return *value;
    }
    std::string Path(std::string_view key) const { return PathOf(path_, key); }

    // An object inside this one; nothing when it is missing.
    std::optional<Members> Object(std::string_view key) const {
        // A missing object is no fault, but one of the wrong type is, so a misspelt structure is
        // not taken for an absent one.
        const Json* value = Find(key);
        if (!value) return std::nullopt;
        if (!value->is_object()) Refuse(Named(TrNoop("Lesson", "Der Eintrag %1 muss ein Objekt sein ({ … })."), Path(key)));
        return Members(*value, Path(key));
    }
    void Bool(std::string_view key, bool& out) const {
        // Leaves out untouched when the key is missing, so the Document's start value stays.
        // Integer, Double and RealText work the same way.
        if (const Json* value = Find(key)) {
            if (!value->is_boolean()) Refuse(Named(TrNoop("Lesson", "Der Eintrag %1 muss true oder false sein."), Path(key)));
            out = value->get<bool>();
        }
    }
    template <class Int>
    void Integer(const IntRange& range, std::string_view key, Int& out) const {
        if (const Json* value = Find(key)) {
            // The value is a checked long long before it is narrowed to the target's type, so the
            // cast cannot lose digits.
            const long long v = WholeNumber(*value, range);
            if (auto bad = OutOfRange(range, v)) Refuse(*bad);
            out = static_cast<Int>(v);
        }
    }
    void Double(std::string_view key, double& out) const {
        if (const Json* value = Find(key)) {
            // Tests the type only. The limits of these values are LessonProblem's, which
            // ReadValues asks at the end.
            if (!value->is_number()) Refuse(Named(TrNoop("Lesson", "Der Eintrag %1 muss eine Zahl sein."), Path(key)));
            out = value->get<double>();
        }
    }
    std::string Text(const Json& value, const std::string& path) const {
        if (!value.is_string()) Refuse(Named(TrNoop("Lesson", "Der Eintrag %1 muss ein Text sein (in Anführungszeichen)."), path));
        return value.get<std::string>();
    }
    // A complex value {"re": "…", "im": "…"} with both parts as decimal strings.
    std::optional<ExtComplex> Complex(std::string_view key) const {
        // The value as a whole may be missing, but once it is there both parts are required.
        const auto parts = Object(key);
        if (!parts) return std::nullopt;
        return ExtComplex{parts->Real("re"), parts->Real("im")};
    }
    // A real value as a decimal string, when present.
    void RealText(std::string_view key, long double& out) const {
        // Looks first, because Real refuses a missing key.
        if (Find(key)) out = Real(key);
    }

private:
    // A JSON number with a whole value (5 and 5.0 are the same number in JSON) that fits
    // in 64 bits; a larger one is out of the range.
    static long long WholeNumber(const Json& value, const IntRange& range) {
        // The parser stores integers without a minus sign as unsigned, so this branch is for
        // negative ones. Their range is checked by Integer.
        if (value.is_number_integer() && !value.is_number_unsigned()) return value.get<Json::number_integer_t>();
        // Accepts 5.0 and 5e0 but not 5.5.
        const bool whole = value.is_number() && value.get<double>() == std::trunc(value.get<double>());
        if (!whole) Refuse(Named(TrNoop("Lesson", "Der Eintrag %1 muss eine ganze Zahl sein."), range.Key));
        // Compared as unsigned before the conversion, since a value above the largest long long
        // would otherwise change its meaning.
        if (value.is_number_unsigned() &&
            value.get<Json::number_unsigned_t>() <= static_cast<Json::number_unsigned_t>(range.Max))
            return static_cast<long long>(value.get<Json::number_unsigned_t>());
        const double d = value.get<double>();
        // Takes values written as 5.0. The range is tested on the double first, because converting
        // something like 1e30 to long long is undefined.
        if (d >= static_cast<double>(range.Min) && d <= static_cast<double>(range.Max)) return static_cast<long long>(d);
        Refuse(Fill(Tr("Lesson", "Der Eintrag %1 muss zwischen %2 und %3 liegen (ist %4)."),
                    {Quoted(range.Key), Count(range.Min), Count(range.Max), value.dump()}));
    }
public:
    // A decimal string as a long double within the limits.
    long double Real(std::string_view key) const {
        const std::string path = Path(key);
        // The parts are texts because a JSON number would pass through double and lose the extra
        // digits of a long double.
        const std::string text = Text(Require(key, TrNoop("Lesson", "ein Teil der komplexen Zahl")), path);
        if (!PlainDecimal(text))
            Refuse(Fill(Tr("Lesson", "Der Eintrag %1 muss eine Dezimalzahl als Text sein, etwa \"0.25\" oder \"-1.5e-3\" "
                                     "(ist %2)."),
                        {Quoted(path), Quoted(text.substr(0, 40))}));
        // An overflow such as "1e9999" comes back infinite and is refused as not finite; an
        // underflow becomes zero or a subnormal value and is accepted.
        const long double v = CLocaleLongDouble(text);
        if (auto bad = BadReal(path, v)) Refuse(*bad);
        return v;
    }

private:
    const Json& object_;
    std::string path_;
};

std::string ReadFormula(const Members& file) {
    // The entry must exist but may be an empty text.
    const std::string text = file.Text(file.Require("formula", TrNoop("Lesson", "die Formel")), "formula");
    std::string bytes;
    bytes.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = NextCharacter(text, i);
        if (!c) Refuse(Tr("Lesson", "Die Formel ist kein gültiger UTF-8-Text."));
        const auto byte = ByteOf(*c);
        if (!byte) {
            // Blanks, format characters and the byte order mark would show nothing between
            // quotation marks, so only their code is given. For a visible character the message
            // holds both the character and its code.
            const bool visible = *c > 0xA0 && !(*c >= 0x2000 && *c <= 0x206F) && *c != 0xFEFF;
            std::string shown = CodeOf(*c);
            if (visible) {
                std::string character;
                AppendUtf8(character, *c);
                shown = Quoted(character) + " (" + shown + ")";
            }
            // One byte stands for one character, so the bytes so far plus one is the place counted
            // from 1: in "Z+Ω" the Ω is reported at place 3.
            Refuse(Fill(Tr("Lesson", "Die Formel enthält an Stelle %1 das Zeichen %2, das es in Windows-1252 nicht gibt; "
                                     "das Formelfeld kann es nicht aufnehmen."),
                        {FormatCount(bytes.size() + 1), shown}));
        }
        bytes += static_cast<char>(*byte);
        // Tested inside the loop, so the conversion stops with the first byte too many.
        if (bytes.size() > MaxFormulaBytes)
            Refuse(FormulaTooLong());
    }
    return bytes;
}

// A text of a piece as the Windows-1252 bytes the editor holds.
std::string PieceTextBytes(const std::string& text, const std::string& path) {
    // The counterpart of ReadFormula for the texts of pieces, with a shorter message: a broken
    // sequence and a character without a byte are told alike, by the path of the entry.
    std::string bytes;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = NextCharacter(text, i);
        const auto byte = c ? ByteOf(*c) : std::nullopt;
        if (!byte) Refuse(Named(TrNoop("Lesson", "Der Eintrag %1 enthält ein Zeichen, das es in Windows-1252 nicht gibt."), path));
        bytes += static_cast<char>(*byte);
        if (bytes.size() > MaxFormulaBytes)
            Refuse(Fill(Tr("Lesson", "Der Eintrag %1 ist länger als %2 Zeichen."), {Quoted(path), FormatCount(MaxFormulaBytes)}));
    }
    return bytes;
}

// The pieces of a figure of one's own: kind, hidden, texts by field key (keys of other
// fields are passed over, as unknown keys are everywhere) and a drawn curve's points.
std::vector<OwnPiece> ReadOwnPieces(const Members& figure) {
    const Json& list = figure.Require("pieces", TrNoop("Lesson", "die Stücke der eigenen Figur"));
    if (!list.is_array()) Refuse(Named(TrNoop("Lesson", "Der Eintrag %1 muss eine Liste sein ([ … ])."), "figure.pieces"));
    // The count is refused before any piece is read.
    if (list.size() > MaxOwnPieces)
        Refuse(Fill(Tr("Lesson", "Die eigene Figur hat mehr als %1 Stücke."), {FormatCount(MaxOwnPieces)}));
    std::vector<OwnPiece> pieces;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Counted from 1, like the piece numbers FigureProblem passes on.
        const std::string path = "figure.pieces[" + std::to_string(i + 1) + "]";
        if (!list[i].is_object()) Refuse(Named(TrNoop("Lesson", "Der Eintrag %1 muss ein Objekt sein ({ … })."), path));
        const Members entry(list[i], path);
        const std::string kind = entry.Text(entry.Require("kind", TrNoop("Lesson", "die Art des Stücks")), path + ".kind");
        const auto known = OwnPieceKindOf(kind);
        if (!known) Refuse(Fill(Tr("Lesson", "Unbekannte Art %1 in %2."), {Quoted(kind.substr(0, 40)), Quoted(path)}));
        // A missing text takes the value a new piece of its kind starts with, as every
        // missing key takes the window's start value.
        OwnPiece piece = NewOwnPiece(*known);
        entry.Bool("hidden", piece.Hidden);
        if (const auto texts = entry.Object("texts")) {
            // Goes by the fields of this kind, not by the keys in the file, so Texts gets no key
            // the kind does not know.
            for (const OwnFieldSpec& field : OwnPieceFields(piece.Kind))
                if (const Json* value = texts->Find(field.Key))
                    piece.Texts[field.Key] =
                        PieceTextBytes(texts->Text(*value, texts->Path(field.Key)), texts->Path(field.Key));
        }
        if (const Json* points = entry.Find("points")) {
            if (!points->is_array()) Refuse(Named(TrNoop("Lesson", "Der Eintrag %1 muss eine Liste sein ([ … ])."), path + ".points"));
            // The limit is tested before the points are read and stored.
            if (points->size() > MaxOwnDrawnPoints)
                Refuse(Fill(Tr("Lesson", "Der Eintrag %1 hat mehr als %2 Punkte."),
                            {Quoted(path + ".points"), FormatCount(MaxOwnDrawnPoints)}));
            for (std::size_t k = 0; k < points->size(); ++k) {
                const std::string at = path + ".points[" + std::to_string(k + 1) + "]";
                if (!(*points)[k].is_object()) Refuse(Named(TrNoop("Lesson", "Der Eintrag %1 muss ein Objekt sein ({ … })."), at));
                const Members parts((*points)[k], at);
                // Braces fix the order of evaluation from left to right, so a fault in "re" is
                // told before one in "im".
                const ExtComplex z{parts.Real("re"), parts.Real("im")};
                piece.Points.push_back(z);
            }
        }
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

Json OwnPiecesJson(const std::vector<OwnPiece>& pieces);

void ReadFormatAndVersion(const Members& file) {
    const Json* format = file.Find("format");
    // A missing entry, one of another type and a wrong name all lead to the same message, that the
    // file is no lesson.
    if (!format || !format->is_string() || format->get<std::string>() != LessonFormatName)
        Refuse(Fill(Tr("Lesson", "Die Datei ist keine Lektion von Vudodore Abbildungen (%1 ist nicht %2)."),
                    {Quoted("format"), Quoted(LessonFormatName)}));
    const Json& version = file.Require("version", TrNoop("Lesson", "die Version des Formats"));
    if (!version.is_number()) Refuse(Named(TrNoop("Lesson", "Der Eintrag %1 muss eine ganze Zahl sein."), "version"));
    // Read as a double so that 1.0 counts as version 1, while 1.5 and 0 are refused below.
    const double number = version.get<double>();
    if (number != std::trunc(number) || number < 1)
        Refuse(Fill(Tr("Lesson", "Unbekannte Version %1 des Lektionsformats."), {Quoted(version.dump())}));
    // A newer format is refused as a whole rather than read in part. The limit is the version
    // WriteLesson uses for own figures, the highest it writes.
    if (number > LessonVersionOwnFigure)
        Refuse(Fill(Tr("Lesson", "Die Lektion stammt aus einer neueren Version des Programms (Format %1); dieses "
                                 "Programm liest die Formate 1 bis %2."),
                    {version.dump(), std::to_string(LessonVersionOwnFigure)}));
}

// A path of Q or P; nothing when the key is missing. Its bounds are LessonProblem's.
std::optional<DocumentPath> ReadPath(const Members& file, std::string_view key, const IntRange& ticks) {
    const auto object = file.Object(key);
    if (!object) return std::nullopt;
    DocumentPath path;
    const std::string shapeKey = object->Path("shape");
    // The shape is required, as it decides which other entries are looked at. The rest keep the
    // start values of a new path when missing.
    const std::string name = object->Text(object->Require("shape", TrNoop("Lesson", "die Form der Bahn")), shapeKey);
    const auto* found = std::find_if(std::begin(PathShapeNames), std::end(PathShapeNames),
                                     [&](const auto& entry) { return entry.second == name; });
    if (found == std::end(PathShapeNames))
        Refuse(Fill(Tr("Lesson", "Unbekannte Form der Bahn %1 in %2; bekannt sind kreis, strecke."),
                    {Quoted(name.substr(0, 40)), Quoted(shapeKey)}));
    // Set before the values are read: a circle takes centre and radius and passes over "from" and
    // "to", a segment the reverse.
    path.Path.Shape = found->first;
    if (path.Path.Shape == PathShape::Circle) {
        if (const auto centre = object->Complex("centre")) path.Path.Centre = *centre;
        object->RealText("radius", path.Path.Radius);
    } else {
        if (const auto from = object->Complex("from")) path.Path.From = *from;
        if (const auto to = object->Complex("to")) path.Path.To = *to;
    }
    object->Double("speed", path.Path.Speed);
    object->Bool("running", path.Running);
    // Unlike the other bounds of the path, the tick's are checked at once, since it is narrowed to
    // the type of the field here.
    object->Integer(ticks, "tick", path.Ticks);
    return path;
}

Document ReadValues(const Json& root) {
    if (!root.is_object()) Refuse(Tr("Lesson", "Die Datei ist keine Lektion: Sie enthält kein JSON-Objekt ({ … })."));
    const Members file(root, "");
    // Comes before all other entries, so that a foreign JSON file is told to be no lesson instead
    // of lacking a formula.
    ReadFormatAndVersion(file);

    Document lesson;
    lesson.Formula = ReadFormula(file);
    if (!file.Require("figure", TrNoop("Lesson", "die Figur")).is_object())
        Refuse(Named(TrNoop("Lesson", "Der Eintrag %1 muss ein Objekt sein ({ … })."), "figure"));
    // The lines above have made sure that the entry exists and is an object, so the optional holds
    // a value.
    const Members figure = *file.Object("figure");
    const std::string id = figure.Text(figure.Require("id", TrNoop("Lesson", "die Kennung der Figur")), "figure.id");
    if (!KnownFigure(id))
        Refuse(UnknownFigure(id));
    // Pieces listed with a built-in figure are passed over, like an unknown key.
    const std::vector<OwnPiece> pieces = id == OwnFigureId ? ReadOwnPieces(figure) : std::vector<OwnPiece>{};

    file.Integer(DxRange, "dx", lesson.Dx);
    if (const auto show = file.Object("show")) {
        show->Bool("point", lesson.ShowPoint);
        show->Bool("axes", lesson.ShowAxes);
        show->Bool("rays", lesson.ShowRays);
    }
    // Each tuple pairs a key with pointers into the lesson, so the loop writes straight into the
    // Document although the tuples are copies.
    for (auto [key, zoom, x, y] : {std::tuple{"w_view", &lesson.Zoom, &lesson.OffsetX, &lesson.OffsetY},
                                   std::tuple{"z_view", &lesson.ZZoom, &lesson.ZOffsetX, &lesson.ZOffsetY}}) {
        if (const auto view = file.Object(key)) {
            view->Double("zoom", *zoom);
            view->Double("offset_x", *x);
            view->Double("offset_y", *y);
        }
    }
    if (const auto point = file.Object("point")) {
        point->Integer(PointXRange, "x", lesson.PointX);
        point->Integer(PointYRange, "y", lesson.PointY);
        // Assigned even when missing: without "exact" the lesson has no exact point.
        lesson.ExactPoint = point->Complex("exact");
    }
    if (const auto q = file.Complex("q")) lesson.Parameters.Q = *q;
    if (const auto p = file.Complex("p")) lesson.Parameters.P = *p;
    if (const auto options = file.Object("options")) {
        options->Bool("phase", lesson.Phase);
        options->Bool("readout", lesson.Readout);
        options->Integer(LineWidthRange, "line_width", lesson.LineWidth);
        options->Bool("piece_colours", lesson.Lines.PieceColours);
        options->Bool("split_jumps", lesson.Lines.SplitJumps);
        options->Bool("smooth_lines", lesson.Lines.Smooth);
    }
    if (const auto simulation = file.Object("simulation")) {
        if (const Json* motion = simulation->Find("motion")) {
            const std::string name = simulation->Text(*motion, "simulation.motion");
            // The names are compared byte for byte, so both the table and the file must hold them
            // in UTF-8.
            const auto* found = std::find_if(std::begin(MotionNames), std::end(MotionNames),
                                             [&](const auto& entry) { return entry.second == name; });
            if (found == std::end(MotionNames))
                Refuse(Fill(Tr("Lesson", "Unbekannte Simulationsrichtung %1; bekannt sind keine, waagerecht, senkrecht, "
                                         "kreisförmig."),
                            {Quoted(name.substr(0, 40))}));
            lesson.SimulationMotion = found->first;
        }
        simulation->Bool("running", lesson.Simulating);
        simulation->Integer(StepRange, "step", lesson.SimulationStep);
    }
    lesson.QPath = ReadPath(file, "q_path", QTickRange);
    lesson.PPath = ReadPath(file, "p_path", PTickRange);
    // The figure last, so that its faults are told where LessonProblem tells them: first.
    if (auto problem = FigureProblem(id, pieces)) Refuse(*problem);
    if (id == OwnFigureId) {
        // FigureProblem has already checked the pieces, but making the figure can still fail; its
        // message is passed on as it is.
        OwnFigureResult made = MakeOwnFigure(pieces);
        if (!made) Refuse(made.Message);
        lesson.Shape = *made.Value;
    } else {
        lesson.Shape = *BuiltinFigure(id);
    }
    // The last gate: it catches what was read without limits, such as zooms, offsets and the speed
    // and radius of a path.
    if (auto problem = LessonProblem(lesson)) Refuse(*problem);
    return lesson;
}

// Both parts are written as texts in full long double precision, the form Members::Real requires.
Json ComplexJson(const ExtComplex& z) { return Json{{"re", LongDoubleText(z.Re)}, {"im", LongDoubleText(z.Im)}}; }

Json OwnPiecesJson(const std::vector<OwnPiece>& pieces) {
    // Made a list explicitly, so that no pieces give an empty list and not null.
    Json list = Json::array();
    for (const OwnPiece& piece : pieces) {
        Json entry{{"kind", OwnPieceKindId(piece.Kind)}, {"hidden", piece.Hidden}};
        // Empty texts and points are left out; ReadOwnPieces treats the missing keys as optional.
        if (!piece.Texts.empty()) {
            Json texts = Json::object();
            for (const auto& [key, text] : piece.Texts) texts[key] = FormulaAsText(text);
            entry["texts"] = texts;
        }
        if (!piece.Points.empty()) {
            Json points = Json::array();
            for (const ExtComplex& z : piece.Points) points.push_back(ComplexJson(z));
            entry["points"] = points;
        }
        list.push_back(entry);
    }
    return list;
}

// A path as the file holds it: its shape's own values only.
Json PathJson(const DocumentPath& lesson) {
    const ParameterPath& path = lesson.Path;
    // The fallback is no name ReadPath knows. LessonProblem refuses such a shape, so
    // WriteLessonFile never gets this far with it.
    Json json{{"shape", PathShapeName(path.Shape).value_or("unbekannt")}};
    if (path.Shape == PathShape::Circle) {
        json["centre"] = ComplexJson(path.Centre);
        json["radius"] = LongDoubleText(path.Radius);
    } else {
        json["from"] = ComplexJson(path.From);
        json["to"] = ComplexJson(path.To);
    }
    json["speed"] = path.Speed;
    json["running"] = lesson.Running;
    json["tick"] = lesson.Ticks;
    return json;
}

Json ScaleJson(double zoom, double offsetX, double offsetY) {
    return Json{{"zoom", zoom}, {"offset_x", offsetX}, {"offset_y", offsetY}};
}

// --- files ------------------------------------------------------------------------------

class Descriptor {
public:
    // Takes over the descriptor and closes it at the latest when destroyed. A negative number from
    // a failed open is allowed and is not closed.
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { Close(); }
    // A copy would close the same number twice, and by then the second close could hit another
    // file that has been given it.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    // Closes it; false when closing reports a failure (a late write error, say).
    bool Close() {
        if (fd_ < 0) return true;
        const int fd = fd_;
        // Given up before the close, so that the destructor does not try again, whatever the close
        // reports.
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// Messages show the last part of the path only, without its folders.
std::string FileName(const std::filesystem::path& path) { return Quoted(path.filename().string()); }

std::string ReadFailure(const std::filesystem::path& path, int error) {
    // The number arrives by value, so calls made while building the message cannot change it as
    // they could change errno.
    switch (error) {
    case ENOENT: case ENOTDIR: return Fill(Tr("Lesson", "Die Datei %1 gibt es nicht."), {FileName(path)});
    case EACCES: case EPERM: return Fill(Tr("Lesson", "Die Datei %1 darf nicht gelesen werden."), {FileName(path)});
    default:
        return Fill(Tr("Lesson", "Die Datei %1 konnte nicht gelesen werden (Systemfehler %2)."),
                    {FileName(path), std::to_string(error)});
    }
}

std::string WriteFailure(const std::filesystem::path& path, int error) {
    // A bare file name has no parent path; the message then names the current folder as a dot.
    const std::string folder = Quoted(path.parent_path().empty() ? "." : path.parent_path().string());
    switch (error) {
    // When writing, a missing path means the folder, since the file itself is about to be created.
    case ENOENT: case ENOTDIR: return Fill(Tr("Lesson", "Den Ordner %1 gibt es nicht."), {folder});
    case EACCES: case EPERM: return Fill(Tr("Lesson", "In den Ordner %1 darf nicht geschrieben werden."), {folder});
    case EROFS: return Fill(Tr("Lesson", "Der Ordner %1 liegt auf einem schreibgeschützten Datenträger."), {folder});
    case ENOSPC: case EDQUOT: case EFBIG:
        return Fill(Tr("Lesson", "Für die Lektion %1 ist auf dem Datenträger kein Platz mehr."), {FileName(path)});
    case EISDIR: return Fill(Tr("Lesson", "%1 ist ein Ordner; die Lektion braucht einen Dateinamen."), {FileName(path)});
    default:
        return Fill(Tr("Lesson", "Die Lektion %1 konnte nicht gespeichert werden (Systemfehler %2)."),
                    {FileName(path), std::to_string(error)});
    }
}

std::string TooLarge(const std::filesystem::path& path) {
    // Used twice by ReadLessonFile: for the size the system reports and for the bytes actually
    // read.
    return Fill(Tr("Lesson", "Die Datei %1 ist größer als %2 Bytes und damit keine Lektion."),
                {FileName(path), FormatCount(MaxLessonBytes)});
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // A write may take only a part: if 4096 of 5000 bytes go out, the loop goes on with the
        // remaining 904. A call interrupted by a signal is repeated.
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        // Zero counts as a failure too, otherwise the loop could go on without progress.
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

// The text holds each value as the shortest decimal that gives it back (a double as JSON
// writes it), the sign of a zero included, and nothing the file does not hold: equal
// texts are equal lessons.
bool SameLesson(const Document& a, const Document& b) { return WriteLesson(a) == WriteLesson(b); }

std::optional<std::string> LessonProblem(const Document& lesson) {
    // Returns the first fault found, or none. It looks at the finished Document alone, so it
    // serves a lesson just read as well as one about to be saved.
    if (lesson.Formula.size() > MaxFormulaBytes)
        return FormulaTooLong();
    if (auto problem = FigureProblem(lesson.Shape.Id(), OwnPiecesOf(lesson.Shape))) return problem;
    // Each value stands beside its range and is widened to long long, so one loop checks them all.
    const std::pair<const IntRange&, long long> integers[] = {
        {DxRange, lesson.Dx},
        {LineWidthRange, lesson.LineWidth},
        {PointXRange, lesson.PointX},
        {PointYRange, lesson.PointY},
        {StepRange, lesson.SimulationStep},
    };
    for (const auto& [range, value] : integers)
        if (auto bad = OutOfRange(range, value)) return bad;
    if (!MotionName(lesson.SimulationMotion)) return Tr("Lesson", "Unbekannte Simulationsrichtung.");
    if (auto bad = BadScale("w_view", lesson.Zoom, lesson.OffsetX, lesson.OffsetY)) return bad;
    if (auto bad = BadScale("z_view", lesson.ZZoom, lesson.ZOffsetX, lesson.ZOffsetY)) return bad;
    if (lesson.ExactPoint)
        if (auto bad = BadComplex("point.exact", *lesson.ExactPoint)) return bad;
    if (auto bad = BadComplex("q", lesson.Parameters.Q)) return bad;
    if (auto bad = BadComplex("p", lesson.Parameters.P)) return bad;
    // The tuples hold pointers to the optional paths, hence the double dereference below; a path
    // that is not set is skipped.
    for (const auto& [key, path, ticks] : {std::tuple{"q_path", &lesson.QPath, &QTickRange},
                                           std::tuple{"p_path", &lesson.PPath, &PTickRange}}) {
        if (!*path) continue;
        // Shape, speed and values come before the ticks, so an unknown shape is told first.
        if (auto bad = BadPath(key, **path)) return bad;
        if (auto bad = OutOfRange(*ticks, (*path)->Ticks)) return bad;
    }
    return std::nullopt;
}

std::string WriteLesson(const Document& lesson) {
    // The parts are built first and put together below. The library's ordered type keeps the keys
    // in the order written here, so equal lessons give equal texts, as SameLesson needs.
    Json point{{"x", lesson.PointX}, {"y", lesson.PointY}};
    // Left out when there is none, which ReadValues turns back into none.
    if (lesson.ExactPoint) point["exact"] = ComplexJson(*lesson.ExactPoint);
    const bool own = IsOwnFigure(lesson.Shape);
    Json figure{{"id", lesson.Shape.Id()}};
    // The pieces also raise the version written below, so a reader that knows only the lower
    // format can tell that it should not read them.
    if (own) figure["pieces"] = OwnPiecesJson(OwnPiecesOf(lesson.Shape));
    Json options{{"phase", lesson.Phase}, {"readout", lesson.Readout}, {"line_width", lesson.LineWidth}};
    // The line options only when on: a lesson without them is written as before.
    if (lesson.Lines.PieceColours) options["piece_colours"] = true;
    // A missing option leaves the Document's start value on reading, so these must start switched
    // off for a lesson to come back unchanged.
    if (lesson.Lines.SplitJumps) options["split_jumps"] = true;
    if (lesson.Lines.Smooth) options["smooth_lines"] = true;
    Json file{
        {"format", LessonFormatName},
        {"version", own ? LessonVersionOwnFigure : LessonVersion},
        {"formula", FormulaAsText(lesson.Formula)},
        {"figure", figure},
        {"dx", lesson.Dx},
        {"show", {{"point", lesson.ShowPoint}, {"axes", lesson.ShowAxes}, {"rays", lesson.ShowRays}}},
        {"w_view", ScaleJson(lesson.Zoom, lesson.OffsetX, lesson.OffsetY)},
        {"z_view", ScaleJson(lesson.ZZoom, lesson.ZOffsetX, lesson.ZOffsetY)},
        {"point", point},
        {"q", ComplexJson(lesson.Parameters.Q)},
        {"p", ComplexJson(lesson.Parameters.P)},
        {"options", options},
        {"simulation",
         {{"motion", MotionName(lesson.SimulationMotion).value_or("unbekannt")},
          {"running", lesson.Simulating},
          {"step", lesson.SimulationStep}}},
    };
    // Missing keys stand for paths that are not set, and ReadPath returns none for them.
    if (lesson.QPath) file["q_path"] = PathJson(*lesson.QPath);
    if (lesson.PPath) file["p_path"] = PathJson(*lesson.PPath);
    // Invalid UTF-8 cannot arise (the formula is converted, ids come from the program);
    // a figure id that is not one of the six is replaced rather than thrown about.
    return file.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

LessonResult ReadLesson(std::string_view bytes) {
    // Tested before any parsing, so the work on a text has a fixed bound.
    if (bytes.size() > MaxLessonBytes)
        return {std::nullopt, Fill(Tr("Lesson", "Die Datei ist größer als %1 Bytes und damit keine Lektion."),
                                   {FormatCount(MaxLessonBytes)})};
    if (bytes.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return {std::nullopt, Tr("Lesson", "Die Datei ist leer.")};
    ShapeCheck check(bytes);
    // False when a callback stopped the parser or the syntax is wrong; in both cases ShapeCheck
    // has stored the message.
    if (!Json::sax_parse(bytes, &check)) return {std::nullopt, check.Message()};
    try {
        // The parsed tree is a temporary that lives until ReadValues has returned, as the
        // references inside Members need. The Document holds its own values.
        return {ReadValues(Json::parse(bytes)), {}};
    } catch (const Refusal& refusal) {
        return {std::nullopt, refusal.Message};
    } catch (const Json::exception&) {
        // The first pass accepted the text, so the second reads it; in case it does not:
        return {std::nullopt, Tr("Lesson", "Die Datei ist kein gültiges JSON.")};
    }
}

LessonResult ReadLessonFile(const std::filesystem::path& path) {
    // Non-blocking, so that a named pipe does not wait for a writer before it is refused.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.Get() < 0) return {std::nullopt, ReadFailure(path, errno)};
    struct stat info {};
    // Asks about the open descriptor, not the path, so the answers below are about the very file
    // that is read, even if the name is given to another one meanwhile.
    if (::fstat(file.Get(), &info) != 0) return {std::nullopt, ReadFailure(path, errno)};
    // Opening a folder for reading succeeds, so it has to be recognised here.
    if (S_ISDIR(info.st_mode)) return {std::nullopt, Fill(Tr("Lesson", "%1 ist ein Ordner, keine Lektion."), {FileName(path)})};
    // Pipes, sockets and devices have no meaningful size and might never end.
    if (!S_ISREG(info.st_mode))
        return {std::nullopt, Fill(Tr("Lesson", "%1 ist keine gewöhnliche Datei."), {FileName(path)})};
    if (static_cast<unsigned long long>(info.st_size) > MaxLessonBytes) return {std::nullopt, TooLarge(path)};

    // The file may grow meanwhile: one byte more than the limit is read at most.
    std::string bytes(MaxLessonBytes + 1, '\0');
    std::size_t size = 0;
    // A read may return less than asked, so it is repeated until the end of the file or a full
    // buffer.
    while (size < bytes.size()) {
        const ssize_t n = ::read(file.Get(), bytes.data() + size, bytes.size() - size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return {std::nullopt, ReadFailure(path, errno)};
        if (n == 0) break;
        size += static_cast<std::size_t>(n);
    }
    // The extra byte in the buffer shows it: only a file above the limit can fill it.
    if (size > MaxLessonBytes) return {std::nullopt, TooLarge(path)};
    // Cuts off the unused zero bytes, which would otherwise follow the JSON as rubbish.
    bytes.resize(size);
    return ReadLesson(bytes);
}

std::optional<std::string> WriteLessonFile(const std::filesystem::path& path, const Document& lesson) {
    // Checked before anything touches the disk, so a lesson saved earlier under this name stays as
    // it is.
    if (auto problem = LessonProblem(lesson))
        return Fill(Tr("Lesson", "Die Lektion kann so nicht gespeichert werden: %1"), {*problem});
    // This is the case for an empty path and for one that ends in a slash.
    if (path.filename().empty()) return Tr("Lesson", "Die Lektion braucht einen Dateinamen.");
    // The text is complete before a file is created, so a failure while building it leaves nothing
    // behind.
    const std::string text = WriteLesson(lesson);
    const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();

    // A new hidden file beside the target, created exclusively (the umask sets its mode).
    static std::atomic<unsigned> serial{0};
    // The name is built from a dot, the target's name, the process id and a serial number, for
    // example .a.vabb.4711-0.tmp. The id keeps processes apart, the atomic counter the calls
    // within one.
    std::filesystem::path temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = folder / ("." + path.filename().string() + "." + std::to_string(::getpid()) + "-" +
                              std::to_string(serial++) + ".tmp");
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name already taken is worth another try; any other error would come back each
        // time.
        if (fd < 0 && errno != EEXIST) return WriteFailure(path, errno);
    }
    if (fd < 0) return WriteFailure(path, EEXIST);
    Descriptor file(fd);

    int error = 0;
    // The data must be on the disk before the rename, or a crash could leave the new name with an
    // empty or partial content.
    if (!WriteAll(file.Get(), text) || ::fsync(file.Get()) != 0) error = errno;
    // Closing can report a late write error, so it comes before the rename; an earlier error is
    // kept, as it is the cause.
    if (!file.Close() && error == 0) error = errno;
    // Replaces the target in one step: other programs see the old lesson or the new one, never
    // half of it. Both names lie in the same folder, as a rename cannot cross file systems.
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        // Uses the saved number, since removing the temporary file may have changed errno.
        return WriteFailure(path, error);
    }
    // The rename itself reaches the disk with the folder; a failure here loses nothing.
    Descriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Its result is ignored, and so is a folder that cannot be opened: the lesson already stands
    // under its name.
    if (directory.Get() >= 0) ::fsync(directory.Get());
    return std::nullopt;
}

// Looked up in the context Tfsortier, unlike the messages above, and the ending belongs to the
// translated text, so a translation has to keep it.
std::string NewLessonName() { return Tr("Tfsortier", "Lektion.vabb"); }
