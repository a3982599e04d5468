/*
 * Turns numbers, formula reports, fault counts and values at a point into German UTF-8 text, and
 * forms a derivative by finite differences. DescribeReading checks a report from syntax faults
 * down to guard faults and returns at the first finding; TallySample fills the tally that
 * DescribeSamples sums up. ReadPoint samples the point, calls Differentiate with shrinking steps,
 * and its PointReadout goes to ReadoutLines. No state is kept between calls. Positions in formula
 * texts count from 1, with 0 for no place, while QuoteFormula and QuoteTail take 0-based indices.
 */
#include "feedback.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "compiledformula.h"
#include "fpmath.h"

namespace {

constexpr const char* Minus = "\u2212";      // −
constexpr const char* OpenQuote = "\u201E";  // „
constexpr const char* CloseQuote = "\u201C"; // "
constexpr const char* Ellipsis = "\u2026";   // …

std::string Quoted(const std::string& s) { return OpenQuote + s + CloseQuote; }

// --- numbers ------------------------------------------------------------------------

std::string FormatReal(long double x, int significant, bool scientific) {
    if (std::isnan(x)) return "nicht definiert";
    if (std::isinf(x)) return x > 0 ? "unendlich" : std::string(Minus) + "unendlich";
    if (x == 0) return "0";
    // With at most 20 digits the printf output fits the 64-byte buffer, and the precision
    // `significant - 1` cannot become negative.
    significant = std::clamp(significant, 1, 20);
    // printf rounds to the digits wanted; its exponent is that of the rounded value.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*Le", significant - 1, std::fabs(x));
    std::string digits;
    const char* p = buf;
    // Only digits are collected, so the decimal separator of the current locale is skipped
    // whatever it is. The sign is added later, as the value was printed without it.
    for (; *p != 'e' && *p != '\0'; ++p)
        if (*p >= '0' && *p <= '9') digits += *p;
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out = std::signbit(x) ? Minus : "";
    // The test uses the exponent after rounding: 999999.6 with 6 digits prints as 1.00000e+06, so
    // it becomes "1E6" and not a seven-digit number.
    if (!scientific && exponent >= -4 && exponent < 6) {
        std::string whole, fraction;
        if (exponent >= 0) {
            // The whole part has exponent + 1 digits, and zeros stripped above are put back: 1200
            // leaves digits "12" with exponent 3, so w is 4 and "00" is appended.
            const std::size_t w = static_cast<std::size_t>(exponent) + 1;
            whole = digits.substr(0, std::min(w, digits.size()));
            whole.append(w - whole.size(), '0');
            if (digits.size() > w) fraction = digits.substr(w);
        } else {
            whole = "0";
            // A negative exponent needs -exponent - 1 zeros after the comma: 0.00025 has digits
            // "25" and exponent -4, which gives "000" + "25" and so "0,00025".
            fraction = std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        }
        out += whole;
        if (!fraction.empty()) out += "," + fraction;
    } else {
        out += digits[0];
        if (digits.size() > 1) out += "," + digits.substr(1);
        out += "E";
        if (exponent < 0) out += Minus;
        out += std::to_string(std::abs(exponent));
    }
    return out;
}

// --- formula text -------------------------------------------------------------------

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Windows-1252 from 80 to 9F; 0 where the code page leaves the byte undefined.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// One formula character as UTF-8. Control bytes, undefined bytes and the two invisible
// ones (no-break space, soft hyphen) are written as "\xNN".
void AppendCharacter(std::string& out, unsigned char b) {
    char32_t c = b;
    // Only 80 to 9F need the table, because from A0 on a Windows-1252 byte equals its Unicode code
    // point.
    if (b >= 0x80 && b < 0xA0) c = Cp1252High[b - 0x80];
    if (b < 0x20 || b == 0x7F || c == 0 || b == 0xA0 || b == 0xAD) {
        static const char hex[] = "0123456789ABCDEF";
        out += "\\x";
        out += hex[b >> 4];
        out += hex[b & 0xF];
        return;
    }
    AppendUtf8(out, c);
}

std::string Utf8(std::string_view bytes) {
    std::string out;
    // The loop variable must be unsigned: a negative char would miss the range tests in
    // AppendCharacter and give a wrong code point.
    for (unsigned char b : bytes) AppendCharacter(out, b);
    return out;
}

// The up to `limit` characters before the 0-based index `end`, "…" in front when cut.
std::string QuoteTail(std::string_view text, std::size_t end, std::size_t limit = ExcerptLength) {
    end = std::min(end, text.size());
    // With end 25 and limit 20 the excerpt starts at index 5 and gets the ellipsis; with end 20 it
    // starts at 0 and is whole.
    const std::size_t from = end > limit ? end - limit : 0;
    return (from > 0 ? std::string(Ellipsis) : std::string()) + Utf8(text.substr(from, end - from));
}

// `pos` counts from 1 and must lie inside the text: 0 would wrap around in the subtraction and
// make substr throw. The callers check this first.
std::string CharacterAt(std::string_view text, std::size_t pos) {
    return Utf8(text.substr(pos - 1, 1));
}

std::string At(std::size_t pos) { return "bei Zeichen " + FormatCount(pos); }

// Takes an unsigned char because 0xB7, the middle dot of Windows-1252, would be negative as a
// signed char and match no case.
bool IsOperatorChar(unsigned char c) {
    switch (c) {
    case '+': case '-': case '#': case '&': case '<': case '>':
    case '*': case 0xB7: case '/': case '%': case '~': case '^': case '\\':
        return true;
    default:
        return false;
    }
}

bool IsCloser(unsigned char c) { return c == ')' || c == ']' || c == '|'; }

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// Why the character at pos, read where an operator is expected, ends the formula.
std::string StopReason(std::string_view text, std::size_t pos) {
    const unsigned char c = static_cast<unsigned char>(text[pos - 1]);
    const std::string q = Quoted(CharacterAt(text, pos));
    if (c == ' ') return "Leerzeichen";
    if (c == ')' || c == ']') return q + " schlie\u00DFt eine Klammer, die nicht offen ist";
    if (c == '|') return q + " schlie\u00DFt einen Betrag, der nicht offen ist";
    if (c == ',') return q + " steht nur in Zahlen: Funktionen haben ein einziges Argument";
    // Has to precede the test for capital letters, which would also catch "E". In "2E5" the "E"
    // follows a digit, so the hint is about powers of ten; in "ZE" it is about a missing "*". The
    // check on `pos` protects the look at the character before.
    if (c == 'E' && pos >= 2 &&
        (IsDigit(static_cast<unsigned char>(text[pos - 2])) || text[pos - 2] == '.'))
        return q + " ist kein Rechenzeichen: Zehnerpotenzen als " + Quoted("*10^") +
               " schreiben";
    if ((c >= 'A' && c <= 'Z') || c == 0xC9 || IsDigit(c) || c == '(' || c == '.')
        return q + " ist kein Rechenzeichen: Produkte mit " + Quoted("*") + " schreiben";
    return q + " ist kein Rechenzeichen";
}

std::string RestClause(std::string_view text, std::size_t pos) {
    // QuoteFormula counts from 0, hence pos - 1: the quoted rest begins with the character at
    // `pos` itself.
    return "der Rest " + Quoted(QuoteFormula(text, pos - 1)) + " wird nicht gelesen";
}

// The reading ended at pos (1 <= pos <= size) and left the rest.
FormulaMessage UnreadRest(std::string_view text, std::size_t pos) {
    std::string s;
    // At position 1 nothing was read before the stop, so there is no preceding piece to quote.
    // Otherwise "Z)+1" with a stop at 2 quotes "Z" as read and ")+1" as the rest.
    if (pos == 1)
        s = "Die Formel endet schon beim ersten Zeichen: " + Quoted(QuoteFormula(text)) +
            " wird nicht gelesen";
    else
        s = "Die Formel endet nach " + Quoted(QuoteTail(text, pos - 1)) + ": " +
            RestClause(text, pos);
    return {MessageKind::UnreadRest, pos, s + " (" + StopReason(text, pos) + ")"};
}

std::string SyntaxText(std::string_view text, const FormulaFault& fault) {
    const std::size_t n = text.size();
    const std::size_t p = fault.Pos;
    // A fault may lie behind the last character, for instance at n + 1 when an operand is missing
    // at the end. `c` is then 0 and the text is not indexed, so each case that quotes the
    // character has to test `inside` first.
    const bool inside = p >= 1 && p <= n;
    const unsigned char c = inside ? static_cast<unsigned char>(text[p - 1]) : 0;
    switch (fault.Cause) {
    case FaultCause::UnknownName: {
        if (!inside) return "Unbekannter Funktionsname " + At(p);
        // The reader takes everything up to the next "(" as the name.
        const std::size_t paren = text.find('(', p);
        // As `p` counts from 1, the search starts at the character after the first one of the
        // name. In "Z+FOO(1)" with p = 3 the parenthesis is found at index 5, and the piece from
        // index 2 is "FOO". Without a parenthesis the name runs to the end of the text.
        const std::size_t end = paren == std::string_view::npos ? n : paren;
        return "Unbekannter Funktionsname " +
               Quoted(QuoteFormula(text.substr(p - 1, end - (p - 1)))) + " " + At(p) +
               (paren == std::string_view::npos ? " (ohne " + Quoted("(") + " dahinter)" : "");
    }
    case FaultCause::MissingOperand:
        if (!inside)
            return "Die Formel endet zu fr\u00FCh: nach " + Quoted(QuoteTail(text, n)) +
                   " fehlt ein Operand (Zeichen " + FormatCount(p) + ")";
        // The kinds of character are told apart from here on, and the last return takes whatever
        // no test matched.
        if (IsOperatorChar(c))
            return "Vor " + Quoted(CharacterAt(text, p)) + " " + At(p) + " fehlt ein Operand";
        if (c == ')' || c == ']')
            return "Leere Klammer: vor " + Quoted(CharacterAt(text, p)) + " " + At(p) +
                   " fehlt ein Operand";
        if (c == ' ') return "Leerzeichen " + At(p) + ", wo ein Operand stehen muss";
        if (c == 'P')
            return Quoted("P") + " " + At(p) + " ist kein Operand (die Zahl Pi hei\u00DFt " +
                   Quoted("PI") + ")";
        if (c >= 'a' && c <= 'z')
            return "Kleinbuchstabe " + Quoted(CharacterAt(text, p)) + " " + At(p) +
                   " (Funktionsnamen, Z und I werden gro\u00DF geschrieben)";
        return "Unbekanntes Zeichen " + Quoted(CharacterAt(text, p)) + " " + At(p);
    // Reached only when the fault is not also the stop of the whole formula; DescribeReading hands
    // that case to UnreadRest.
    case FaultCause::UnexpectedCharacter:
        if (!inside) return "Unerwartetes Zeichen " + At(p);
        return (c == ' ' ? std::string("Leerzeichen ") + At(p)
                         : Quoted(CharacterAt(text, p)) + " " + At(p) + " ist kein Rechenzeichen") +
               ": der geklammerte Teil endet dort";
    case FaultCause::NestingTooDeep:
        // The number is taken from MaxGroupDepth, so the message follows a change of that
        // constant.
        return "Zu tief geschachtelt " + At(p) + ": h\u00F6chstens " +
               std::to_string(MaxGroupDepth - 1) +
               " Klammern, Betr\u00E4ge und Funktionsaufrufe d\u00FCrfen zugleich offen sein; "
               "die Formel ergibt 0";
    case FaultCause::EmptyFormula:
        return "Die Formel ist leer";
    default:
        return "Syntaxfehler " + At(p);
    }
}

// An empty result from FaultCauseText means a cause without a name, and the numeric code is shown
// in its place. Position and substitute value are appended only where they exist.
std::string FaultText(const FormulaFault& fault) {
    std::string cause = FaultCauseText(fault.Cause);
    if (cause.empty()) cause = "Fehler (Code " + std::to_string(fault.Code) + ")";
    std::string s = cause;
    if (fault.Pos != 0) s += " " + At(fault.Pos);
    const std::string substitute = SubstituteText(fault.Cause);
    if (!substitute.empty()) s += ": Ersatzwert " + substitute;
    return s;
}

bool IsGuardOrRange(std::uint8_t code) { return code == FormulaGuard || code == FormulaOutOfRange; }

// Every code other than FormulaOutOfRange counts as Guard, so callers have to filter with
// IsGuardOrRange beforehand.
MessageKind KindOf(std::uint8_t code) {
    return code == FormulaOutOfRange ? MessageKind::Range : MessageKind::Guard;
}

// Whether the last character of text (reached without a fault) is dropped: read once more
// with an "I" appended, it is read as an operator and ends a group as a non-operator. The
// "I" keeps a final "P" the operand it is ("PI") and continues no number. The reading does
// not depend on the point, except that a failure cuts it short: then another point.
bool LastCharacterDropped(std::string_view text) {
    const std::size_t n = text.size();
    // A text of 2^28 characters or more is not read a second time; the answer false just means
    // that no message about its last character is made.
    if (n >= (std::size_t{1} << 28)) return false;
    const CompiledFormula formula(std::string(text) + "I");
    // The fault expected when a group ends at the last character. The comparison takes in its
    // position n, so the same kind of fault elsewhere in the text does not count.
    const FormulaFault ended{FormulaSyntax, FaultCause::UnexpectedCharacter, n};
    // The first point that evaluates without an exception decides. If all three fail, the question
    // stays open and the function returns false. The formula is compiled once, outside the try
    // block.
    for (const ExtComplex z : {ExtComplex{0, 0}, ExtComplex{0.5L, 0.25L}, ExtComplex{-1.5L, 0.75L}}) {
        try {
            FormulaReport report;
            formula.Evaluate(z, report);
            return report.StopPos == n || report.First == ended || report.Last == ended;
        } catch (const Exception&) {
        }
    }
    return false;
}

}  // namespace

// --- numbers ------------------------------------------------------------------------

std::string FormatNumber(long double x, int significant) {
    return FormatReal(x, significant, false);
}

std::string FormatComplex(const ExtComplex& z, int significant) {
    // With an infinite or undefined part the "a + bi" form would read as words joined by a sign,
    // so both parts are set as a pair.
    if (!std::isfinite(z.Re) || !std::isfinite(z.Im))
        return "(" + FormatNumber(z.Re, significant) + "; " + FormatNumber(z.Im, significant) + ")";
    // The sign goes into the joining operator and the modulus is printed after it, or the minus
    // would appear twice. An imaginary part of -0 is not below 0 and gives "+ 0i".
    const bool negative = z.Im < 0;
    return FormatNumber(z.Re, significant) + (negative ? std::string(" ") + Minus + " " : " + ") +
           FormatNumber(std::fabs(z.Im), significant) + "i";
}

std::string FormatCount(std::size_t n) {
    const std::string digits = std::to_string(n);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A dot goes in front of a digit when the number of digits left is a multiple of three:
        // for "3492" that holds at i = 1 with three left. The test i > 0 keeps "492" from starting
        // with a dot.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += '.';
        out += digits[i];
    }
    return out;
}

// --- formula messages ---------------------------------------------------------------

std::string QuoteFormula(std::string_view text, std::size_t from, std::size_t limit) {
    // substr throws for a start beyond the end, so this also covers a rest that begins behind the
    // text.
    if (from >= text.size()) return "";
    const std::string_view piece = text.substr(from, limit);
    return Utf8(piece) + (from + piece.size() < text.size() ? Ellipsis : "");
}

FormulaMessage DescribeReading(std::string_view text, const FormulaReport& report) {
    const std::size_t n = text.size();
    // A stop outside the text is treated as no stop, because the functions below index the text
    // with it.
    const std::size_t stop = report.StopPos <= n ? report.StopPos : 0;

    // 1. The first syntax fault, as far as the report tells it.
    FormulaFault syntax;
    // The first fault takes precedence; the last one is used only when the first is of another
    // kind, such as a guard fault raised before the syntax fault.
    if (report.First.Code == FormulaSyntax) syntax = report.First;
    else if (report.Last.Code == FormulaSyntax) syntax = report.Last;
    if (syntax.Code == FormulaSyntax || n == 0) {
        if (n == 0 || syntax.Cause == FaultCause::EmptyFormula)
            return {MessageKind::Syntax, 0, "Die Formel ist leer"};
        // Here the fault and the stop are the same event, so one message about the unread rest
        // covers both.
        if (syntax.Cause == FaultCause::UnexpectedCharacter && stop != 0 && syntax.Pos == stop)
            return UnreadRest(text, stop);
        std::string s = SyntaxText(text, syntax);
        // The rest from the stop; from behind it where the fault's own character stopped.
        const std::size_t rest = stop == syntax.Pos ? stop + 1 : stop;
        if (stop != 0 && rest <= n) s += "; " + RestClause(text, rest);
        return {MessageKind::Syntax, syntax.Pos, s};
    }

    // 2. A rest never read without a syntax fault: a closer ended the formula.
    if (stop != 0) return UnreadRest(text, stop);

    // 3. The last character, never read as an operator.
    if (n >= 2) {
        const unsigned char last = static_cast<unsigned char>(text[n - 1]);
        if (IsOperatorChar(last))
            return {MessageKind::UnreadRest, n,
                    "Die Formel endet mit dem Rechenzeichen " + Quoted(CharacterAt(text, n)) +
                        ": dahinter fehlt ein Operand, es wird nicht gelesen"};
        if (last != ' ' && !IsCloser(last) && LastCharacterDropped(text))
            return {MessageKind::UnreadRest, n,
                    "Die Formel endet nach " + Quoted(QuoteTail(text, n - 1)) +
                        ": das letzte Zeichen " + Quoted(CharacterAt(text, n)) +
                        " wird nicht gelesen (" + StopReason(text, n) + ")"};
    }

    // 4. Guards and range at the point.
    if (IsGuardOrRange(report.First.Code)) {
        std::string s = FaultText(report.First);
        // A single fault is reported as both first and last, and the comparison keeps it from
        // being named twice.
        if (IsGuardOrRange(report.Last.Code) && !(report.Last == report.First))
            s += "; zuletzt " + FaultText(report.Last);
        return {KindOf(report.First.Code), report.First.Pos, s};
    }
    if (IsGuardOrRange(report.Last.Code))
        return {KindOf(report.Last.Code), report.Last.Pos, FaultText(report.Last)};
    return {};
}

void TallySample(SampleTally& tally, const FormulaReport& report) {
    ++tally.Samples;
    // Samples without a fault still raise the total, so the counts can be given as a share of all
    // points. A cause seen for the first time starts at 0 in the map.
    if (IsGuardOrRange(report.Last.Code)) ++tally.Faults[report.Last.Cause];
}

// The empty string is a signal to FaultText, which then falls back to the numeric code, so a new
// guard or range cause needs its text here.
std::string FaultCauseText(FaultCause cause) {
    switch (cause) {
    case FaultCause::FactorTooLarge: return "Faktor mit zu gro\u00DFem Realteil";
    case FaultCause::ZeroDivisor: return "Division durch null";
    case FaultCause::PowerAfterFault: return "Potenz nach einem Fehler";
    case FaultCause::SqrRange: return "SQR mit zu gro\u00DFem Realteil";
    case FaultCause::LogOfZero: return "Logarithmus von null";
    case FaultCause::ExpRange: return "EXP au\u00DFerhalb des Bereichs";
    case FaultCause::FinalRange: return "Ergebnis au\u00DFerhalb des Bereichs";
    default: return "";
    }
}

// Asks for the power-of-ten form in each case, so a substitute value that would fit fixed notation
// is still written with an "E".
std::string SubstituteText(FaultCause cause) {
    switch (cause) {
    case FaultCause::FactorTooLarge:
    case FaultCause::ZeroDivisor: return FormatReal(GuardFaultValue, 6, true);
    case FaultCause::PowerAfterFault:
    case FaultCause::LogOfZero: return FormatReal(FaultZero, 6, true);
    case FaultCause::SqrRange: return FormatReal(SqrFaultValue, 6, true);
    case FaultCause::ExpRange: return FormatReal(ExpFaultValue, 6, true);
    case FaultCause::FinalRange: return FormatReal(RangeFaultValue, 6, true);
    default: return "";
    }
}

FormulaMessage DescribeSamples(const SampleTally& tally) {
    std::vector<std::pair<FaultCause, std::size_t>> causes;
    for (const auto& [cause, count] : tally.Faults)
        if (count > 0 && IsGuardOrRange(FaultCode(cause))) causes.emplace_back(cause, count);
    if (causes.empty()) return {};
    // A stable sort keeps causes with equal counts in map order, which makes the message the same
    // for the same tally.
    std::stable_sort(causes.begin(), causes.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    // The total is never less than the largest count, so no "5 von 3" can appear even if the tally
    // was filled without matching Samples. As the list is sorted, the other counts fit too.
    const std::size_t total = std::max(tally.Samples, causes.front().second);
    std::string s;
    for (const auto& [cause, count] : causes) {
        if (!s.empty()) s += "; ";
        s += FaultCauseText(cause) + " an ";
        // "allen" is used only for more than one point; a single faulty sample reads "1 von 1
        // Punkt".
        if (count == total && total > 1)
            s += "allen " + FormatCount(total) + " Punkten";
        else
            s += FormatCount(count) + " von " + FormatCount(total) + (total == 1 ? " Punkt" : " Punkten");
        s += ": Ersatzwert " + SubstituteText(cause);
    }
    return {KindOf(FaultCode(causes.front().first)), 0, s};
}

std::string DescribeFailure(const ExtComplex& z, const std::string& failureMessage) {
    std::string s = "Zeichnung abgebrochen bei z = " + FormatComplex(z);
    if (!failureMessage.empty()) s += ": " + failureMessage;
    return s;
}

// --- values at the point ------------------------------------------------------------

namespace {

using Cx = std::complex<long double>;

Cx ToCx(const ExtComplex& z) { return {z.Re, z.Im}; }
ExtComplex ToExt(const Cx& z) { return {z.real(), z.imag()}; }
bool Finite(const Cx& z) { return std::isfinite(z.real()) && std::isfinite(z.imag()); }
// The modulus without overflow of the squares.
long double Modulus(const Cx& z) { return std::hypot(z.real(), z.imag()); }

constexpr long double Eps = 0x1p-52L;  // the evaluator rounds its operands to double
// Steps tried one after another: each 16 times smaller than the one before.
constexpr int Attempts = 3;
constexpr int AttemptShrink = 4;  // bits
// The x and y quotients of an analytic F agree to this (relative) and 100 times the noise.
constexpr long double AgreeRelative = 1e-6L;
// The noise term gives the tolerances a floor: where F′ is 0 a purely relative tolerance would
// shrink to nothing and rounding alone would look like disagreement.
constexpr long double NoiseFactor = 100;
// A smaller step is tried while the error estimate is above this (relative).
constexpr long double GoodRelative = 1e-10L;
// The Richardson correction stays this small relative to the derivative.
constexpr long double RichardsonRelative = 1e-3L;
// F′ below this many times the noise is 0.
constexpr long double CriticalFactor = 1000;

struct Probe {
    ReadoutProblem Problem = ReadoutProblem::None;
    Cx W;
    std::uint8_t Code = 0;
    std::string Failure;
};

// Evaluates F once and turns the outcome into a Probe, so callers test one field. Only exceptions
// of type Exception are caught; others pass through. After a fault code W still holds the returned
// value, which ReadPoint shows as the substitute, while after a failure it stays 0.
Probe Sample(const std::function<SampleValue(const ExtComplex&)>& evaluate, const Cx& at) {
    Probe p;
    try {
        const SampleValue v = evaluate(ToExt(at));
        p.W = ToCx(v.W);
        p.Code = v.Code;
        if (v.Code != FormulaOk) p.Problem = ReadoutProblem::FaultCode;
        else if (!Finite(p.W)) p.Problem = ReadoutProblem::NotFinite;
    } catch (const Exception& e) {
        p.Problem = ReadoutProblem::Failure;
        p.Failure = e.Message();
    }
    return p;
}

// Derivative and Error have a meaning only while Problem is None. Good can be set together with
// Inconsistent, so Problem has to be tested first.
struct Attempt {
    ReadoutProblem Problem = ReadoutProblem::None;
    Cx ProblemAt;
    std::uint8_t ProblemCode = 0;
    std::string Failure;
    Cx Derivative;
    long double Error = 0;
    long double Noise = 0;
    bool Good = false;  // no smaller step needed
};

// F′(z) with step h along the real and the imaginary axis.
Attempt Differentiate(const std::function<SampleValue(const ExtComplex&)>& evaluate, const Cx& z,
                      long double h, long double valueModulus) {
    // Offsets in units of h. The outer and middle pairs serve the quotient for h, the middle and
    // inner pairs the one for h/2; sharing the middle pair saves two evaluations per axis.
    static constexpr long double Offsets[6] = {-2, -1, -0.5L, 0.5L, 1, 2};
    Attempt a;
    // Starts from |F(z)|, as the value at z is not part of the stencil but counts for the rounding
    // noise.
    long double largest = valueModulus;
    Cx quotient[2], correction[2];
    for (int axis = 0; axis < 2; ++axis) {
        const Cx direction = axis == 0 ? Cx(1, 0) : Cx(0, 1);
        Cx f[6];
        for (int k = 0; k < 6; ++k) {
            const Cx at = z + direction * (Offsets[k] * h);
            Probe p = Sample(evaluate, at);
            // One bad point makes the whole attempt useless, so it ends here and keeps the place
            // and cause for the message.
            if (p.Problem != ReadoutProblem::None) {
                a.Problem = p.Problem;
                a.ProblemAt = at;
                a.ProblemCode = p.Code;
                a.Failure = std::move(p.Failure);
                return a;
            }
            f[k] = p.W;
            largest = std::max(largest, Modulus(p.W));
        }
        // d1 is the quotient for h, d2 the one for h/2, and r combines them so that the h^4 error
        // cancels. For F = z^5 at z = 0 with h = 1, d1 is -4, d2 is -0.25 and r = (16 · -0.25 + 4)
        // / 15 = 0, the exact derivative.
        const Cx d1 = (f[0] - 8.0L * f[1] + 8.0L * f[4] - f[5]) / (12 * h);
        const Cx d2 = (f[1] - 8.0L * f[2] + 8.0L * f[3] - f[4]) / (6 * h);
        const Cx r = (16.0L * d2 - d1) / 15.0L;
        // ∂F/∂y = i·F′ for an analytic F.
        quotient[axis] = axis == 0 ? r : r * Cx(0, -1);
        correction[axis] = r - d2;
    }
    // Rounding errors of size Eps · |F| are divided by h, so a smaller step lowers the truncation
    // error but raises the noise.
    a.Noise = Eps * largest / h;
    a.Derivative = (quotient[0] + quotient[1]) / 2.0L;
    // Half the gap between the two directions. For the conjugate of z the x quotient is 1 and the
    // y quotient -1, so the mean is 0 and the error 1, far above the tolerance.
    a.Error = Modulus(quotient[0] - quotient[1]) / 2;
    // Must come before the comparisons below: those with NaN are false, and the attempt would pass
    // as consistent.
    if (!Finite(a.Derivative) || !std::isfinite(a.Error) || !std::isfinite(a.Noise)) {
        a.Problem = ReadoutProblem::NotFinite;
        a.ProblemAt = z;
        return a;
    }
    const long double size = std::max(Modulus(quotient[0]), Modulus(quotient[1]));
    const long double floor = NoiseFactor * a.Noise;
    // The corrections equal (d2 - d1) / 15. A large one means that h and h/2 disagree, so the step
    // is too coarse even if both axes give the same result.
    const long double shift = std::max(Modulus(correction[0]), Modulus(correction[1]));
    if (2 * a.Error > AgreeRelative * size + floor || shift > RichardsonRelative * size + floor) {
        a.Problem = ReadoutProblem::Inconsistent;
        a.ProblemAt = z;
    }
    a.Good = a.Error <= GoodRelative * size + floor;
    return a;
}

std::string CodeText(std::uint8_t code) {
    switch (code) {
    case FormulaSyntax: return "Syntaxfehler in der Formel (Fehlercode 1)";
    case FormulaGuard:
        return "ein Rechenschutz hat gegriffen, etwa bei einer Division durch null (Fehlercode 2)";
    case FormulaOutOfRange: return "Wert au\u00DFerhalb des Bereichs (Fehlercode 4)";
    default: return "Fehlercode " + std::to_string(code);
    }
}

// `atZ` says that the problem concerns F(z) itself, so no other place is named. For the derivative
// the place is added when it differs from z. Inconsistent returns early, since it describes the
// surroundings of z and not one evaluation.
std::string ProblemText(const PointReadout& r, bool atZ) {
    std::string s;
    switch (r.Problem) {
    case ReadoutProblem::FaultCode: s = CodeText(r.ProblemCode); break;
    case ReadoutProblem::Failure: s = "Gleitkommafehler (" + r.Failure + ")"; break;
    case ReadoutProblem::NotFinite: s = "kein endlicher Wert"; break;
    case ReadoutProblem::Inconsistent:
        return "die Differenzen in x- und y-Richtung stimmen nicht \u00FCberein (F ist hier "
               "nicht komplex differenzierbar, oder eine Singularit\u00E4t liegt zu nahe)";
    default: return "unbekannter Grund";
    }
    const bool elsewhere = r.ProblemAt.Re != r.Z.Re || r.ProblemAt.Im != r.Z.Im;
    if (!atZ && elsewhere) s += " in der N\u00E4he, bei z = " + FormatComplex(r.ProblemAt);
    return s;
}

}  // namespace

PointReadout ReadPoint(const std::function<SampleValue(const ExtComplex&)>& evaluate,
                       const ExtComplex& z) {
    PointReadout r;
    r.Z = z;
    const Cx zc = ToCx(z);
    Probe value = Sample(evaluate, zc);
    r.F = ToExt(value.W);
    r.Code = value.Code;
    // Without a usable value at z no derivative is tried. F and Code are already set, so the
    // substitute value is available to ReadoutLines.
    if (value.Problem != ReadoutProblem::None) {
        r.Status = ReadoutStatus::NoValue;
        r.Problem = value.Problem;
        r.ProblemAt = z;
        r.ProblemCode = value.Code;
        r.Failure = std::move(value.Failure);
        return r;
    }
    // Set in advance, so that the early returns below report a missing derivative; only the ends
    // of the function replace it.
    r.Status = ReadoutStatus::NoDerivative;
    const long double size = Modulus(zc);
    // Both parts can be finite while the modulus overflows, and then no step can be derived from
    // it.
    if (!std::isfinite(size)) {
        r.Problem = ReadoutProblem::NotFinite;
        r.ProblemAt = z;
        return r;
    }
    // A power of two between eps^(1/7) and twice that, times max(1, |z|).
    long double h = std::ldexp(1.0L, std::ilogb(std::max(1.0L, size)) - 7);
    // The first step whose estimate is good enough; else the best estimate of those that
    // are consistent; else the problem of the smallest step.
    Attempt a, best;
    bool found = false;
    for (int attempt = 0; attempt < Attempts; ++attempt, h = std::ldexp(h, -AttemptShrink)) {
        a = Differentiate(evaluate, zc, h, Modulus(value.W));
        // A smaller step can have the larger error because its noise grows, so an attempt replaces
        // the best one only when its error is smaller.
        if (a.Problem == ReadoutProblem::None && (!found || a.Error < best.Error)) {
            best = a;
            found = true;
            r.Step = h;
            if (a.Good) break;
        }
    }
    // If no attempt was consistent, the loop has shrunk h once more after the last one, and the
    // opposite shift restores the step last tried: from z = 0, h ends at 2^-19 and Step becomes
    // 2^-15.
    if (found) a = best;
    else r.Step = std::ldexp(h, AttemptShrink);
    // True only if no attempt was consistent; `a` is then the one with the smallest step.
    if (a.Problem != ReadoutProblem::None) {
        r.Problem = a.Problem;
        r.ProblemAt = ToExt(a.ProblemAt);
        r.ProblemCode = a.ProblemCode;
        r.Failure = std::move(a.Failure);
        return r;
    }
    // A part below what the differences resolve is shown as 0, not as noise.
    const long double resolved = std::max(2 * a.Error, 10 * a.Noise);
    Cx d = a.Derivative;
    if (std::fabs(d.real()) <= resolved) d.real(0);
    if (std::fabs(d.imag()) <= resolved) d.imag(0);
    r.Derivative = ToExt(d);
    r.DerivativeError = a.Error;
    r.Stretch = Modulus(d);
    // The angle of a derivative this small would be noise, so the function returns before forming
    // it and TurnDegrees stays 0.
    if (r.Stretch <= CriticalFactor * a.Noise) {
        r.Status = ReadoutStatus::Critical;
        return r;
    }
    r.Status = ReadoutStatus::Ok;
    long double turn = std::atan2(d.imag(), d.real()) * (180 / Pi);
    // A negative real part with a tiny negative imaginary part can round to -180, which is moved
    // to 180 to keep the range half open.
    if (turn <= -180) turn += 360;
    r.TurnDegrees = turn;
    return r;
}

std::vector<std::string> ReadoutLines(const PointReadout& r) {
    std::vector<std::string> lines{"z = " + FormatComplex(r.Z)};
    if (r.Status == ReadoutStatus::NoValue) {
        lines.push_back("F(z) kann nicht gebildet werden: " + ProblemText(r, true));
        // Only a fault code comes with a substitute value; after a failure F holds no result to
        // show.
        if (r.Problem == ReadoutProblem::FaultCode)
            lines.push_back("Ersatzwert F(z) = " + FormatComplex(r.F));
        return lines;
    }
    lines.push_back("F(z) = " + FormatComplex(r.F));
    switch (r.Status) {
    case ReadoutStatus::NoDerivative:
        lines.push_back("F\u2032(z) kann nicht gebildet werden: " + ProblemText(r, false));
        break;
    case ReadoutStatus::Critical:
        lines.push_back("F\u2032(z) = 0 im Rahmen der Rechengenauigkeit");
        lines.push_back("Kritischer Punkt: Winkel werden hier nicht erhalten");
        break;
    default: {
        lines.push_back("F\u2032(z) = " + FormatComplex(r.Derivative));
        lines.push_back("Streckung |F\u2032(z)| = " + FormatNumber(r.Stretch));
        // Two decimals of a degree.
        const long double turn = std::round(r.TurnDegrees * 100) / 100;
        lines.push_back("Drehung arg F\u2032(z) = " + FormatNumber(turn, 8) + "\u00B0");
        break;
    }
    }
    return lines;
}
