#include "complexinput.h"

#include <cmath>
#include <exception>
#include <string>

#include "charclass.h"
#include "compiledformula.h"
#include "faulttexts.h"
#include "formulaquote.h"
#include "fpmath.h"
#include "numberformat.h"
#include "readingmessages.h"

namespace {

constexpr unsigned char SmallAGrave = 0xE0;
constexpr unsigned char DivisionSign = 0xF7;
constexpr unsigned char SmallThorn = 0xFE;
constexpr unsigned char CaseGap = 'a' - 'A';  // the same in Latin-1's upper half

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// What the reader takes without a fault but a typed value must not hold.
struct Oddity {
    enum { None, PointOperand, TwoSeparators } Kind = None;
    std::size_t At = 0;   // 0-based
    std::size_t Length = 0;
};

// The first operand Z, Q or P of the text, or the first number with a second decimal sign
// (the reader takes "1,5,2" as 15). A function's name runs from its first letter up to the
// next "(" as the reader takes it, so the Q of "SQRT" and the P of "EXP" are no operands;
// "PI" is the number.
Oddity FindOddity(std::string_view t) {
    const auto separator = [](char c) { return c == '.' || c == ','; };
    for (std::size_t i = 0; i < t.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(t[i]);
        if (StartsFunction(c)) {
            const std::size_t paren = t.find('(', i);
            if (paren == std::string_view::npos) return {};
            i = paren;
        } else if (c == 'P' && i + 1 < t.size() && t[i + 1] == 'I') {
            ++i;
        } else if (c == 'Z' || c == 'Q' || c == 'P') {
            return {Oddity::PointOperand, i, 1};
        } else if (IsDigit(c) || separator(t[i])) {
            std::size_t end = i, separators = 0;
            for (; end < t.size() && (IsDigit(static_cast<unsigned char>(t[end])) || separator(t[end])); ++end)
                separators += separator(t[end]);
            if (separators > 1) return {Oddity::TwoSeparators, i, end - i};
            i = end - 1;
        }
    }
    return {};
}

ComplexInput Refused(std::string message, std::size_t pos = 0) {
    ComplexInput r;
    r.Message = std::move(message);
    r.Pos = pos;
    return r;
}

// A part that is no usable value, or nothing.
std::string PartProblem(long double x, const char* part) {
    if (std::isnan(x)) return std::string("Kein Wert: der ") + part + " ist nicht definiert";
    if (std::isinf(x)) return std::string("Kein Wert: der ") + part + " ist unendlich";
    if (std::fabs(x) > MaxTypedPart)
        return std::string("Kein Wert: der ") + part + " ist im Betrag gr\u00F6\u00DFer als " +
               FormatScientific(MaxTypedPart);
    return {};
}

}  // namespace

std::string FormulaCapitals(std::string_view text) {
    std::string out(text);
    for (char& ch : out) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (IsSmallLetter(c) || (c >= SmallAGrave && c <= SmallThorn && c != DivisionSign))
            ch = static_cast<char>(c - CaseGap);
    }
    return out;
}

ComplexInput ReadComplexValue(std::string_view text) {
    std::size_t from = 0, to = text.size();
    while (from < to && IsBlank(text[from])) ++from;
    while (to > from && IsBlank(text[to - 1])) --to;
    if (from == to) return Refused("Kein Wert eingegeben");
    const std::string value = FormulaCapitals(text.substr(from, to - from));
    // Places in the messages count in the value as read; Pos counts in the text as typed.
    const auto typedPos = [from](std::size_t pos) { return pos == 0 ? 0 : pos + from; };

    const Oddity odd = FindOddity(value);
    if (odd.Kind == Oddity::PointOperand)
        return Refused(Quoted(CharacterAt(value, odd.At + 1)) + " bei Zeichen " + FormatCount(odd.At + 1) +
                           ": ein Wert enth\u00E4lt weder Z noch Q oder P",
                       typedPos(odd.At + 1));
    if (odd.Kind == Oddity::TwoSeparators)
        return Refused("Kein Wert: die Zahl " + Quoted(QuoteFormula(value, odd.At, odd.Length)) + " bei Zeichen " +
                           FormatCount(odd.At + 1) + " hat mehr als ein Dezimalzeichen",
                       typedPos(odd.At + 1));

    FormulaReport report;
    ExtComplex w;
    std::string failure;
    try {
        const CompiledFormula formula(value);
        w = formula.Evaluate(ExtComplex{}, report);
    } catch (const std::exception& e) {
        failure = FailureText(e);
    }
    // Faults of the text first: a failure after them does not explain them.
    const FormulaMessage reading = DescribeReading(value, report);
    if (reading.Kind == MessageKind::Syntax || reading.Kind == MessageKind::UnreadRest)
        return Refused("Kein Wert: " + reading.Text, typedPos(reading.Pos));
    if (!failure.empty()) return Refused("Kein Wert: die Rechnung bricht ab (" + failure + ")");
    if (reading.Kind != MessageKind::None) return Refused("Kein Wert: " + reading.Text, typedPos(reading.Pos));
    for (const auto& [part, name] : {std::pair{w.Re, "Realteil"}, std::pair{w.Im, "Imagin\u00E4rteil"}}) {
        std::string problem = PartProblem(part, name);
        if (!problem.empty()) return Refused(std::move(problem));
    }
    ComplexInput r;
    r.Ok = true;
    r.Value = w;
    return r;
}
