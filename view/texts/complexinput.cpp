#include "complexinput.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "charclass.h"
#include "compiledformula.h"
#include "faulttexts.h"
#include "formulaquote.h"
#include "fpmath.h"
#include "numberformat.h"
#include "texts.h"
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
    if (std::isnan(x)) return Fill(Tr("Values", "Kein Wert: der %1 ist nicht definiert"), {Tr("Values", part)});
    if (std::isinf(x)) return Fill(Tr("Values", "Kein Wert: der %1 ist unendlich"), {Tr("Values", part)});
    if (std::fabs(x) > MaxTypedPart)
        return Fill(Tr("Values", "Kein Wert: der %1 ist im Betrag größer als %2"),
                    {Tr("Values", part), FormatScientific(MaxTypedPart)});
    return {};
}

// x in the language, in fixed notation as far as the reader takes it exactly (digits over a
// power of ten that a double holds), else with "*10^(e)". x is finite.
std::string ValueNumber(long double x, int significant) {
    constexpr int FixedBelow = 17, FixedAbove = -20;  // exponents written without a power
    // The fewest digits that give x's double back: 0,2 rather than 0,20000000000000001.
    const double target = static_cast<double>(x);
    for (int digits = 1; digits < significant; ++digits) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*Le", digits - 1, x);
        if (std::strtod(buf, nullptr) == target) {
            significant = digits;
            break;
        }
    }
    std::string s = FormatScientific(std::fabs(x), significant);
    if (s == "0") return s;
    const std::size_t e = s.find('E');
    std::string digits = s.substr(0, e);
    if (digits.size() > 1) digits.erase(1, 1);  // the decimal comma
    const std::string power = s.substr(e + 1);
    const bool negativePower = power.rfind("\u2212", 0) == 0;
    const int exponent = (negativePower ? -1 : 1) * std::stoi(negativePower ? power.substr(3) : power);
    std::string out;
    if (exponent >= FixedAbove && exponent < FixedBelow) {
        if (exponent >= 0) {
            const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() < whole) digits.append(whole - digits.size(), '0');
            out = digits.substr(0, whole);
            if (digits.size() > whole) out += "," + digits.substr(whole);
        } else {
            out = "0," + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        }
    } else {
        out = digits.substr(0, 1);
        if (digits.size() > 1) out += "," + digits.substr(1);
        out += "*10^(" + std::string(exponent < 0 ? "-" : "") + std::to_string(std::abs(exponent)) + ")";
    }
    return (std::signbit(x) ? "-" : "") + out;
}

}  // namespace

std::string FormatAsValue(const ExtComplex& z, int significant) {
    if (z.Im == 0) return ValueNumber(z.Re, significant);
    const std::string im = ValueNumber(std::fabs(z.Im), significant) + "*I";
    const bool negative = std::signbit(z.Im);
    if (z.Re == 0) return (negative ? "-" : "") + im;
    return ValueNumber(z.Re, significant) + (negative ? "-" : "+") + im;
}

char FormulaCapital(char ch) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (IsSmallLetter(c) || (c >= SmallAGrave && c <= SmallThorn && c != DivisionSign))
        return static_cast<char>(c - CaseGap);
    return ch;
}

std::string FormulaCapitals(std::string_view text) {
    std::string out(text);
    for (char& ch : out) ch = FormulaCapital(ch);
    return out;
}

ComplexInput ReadComplexValue(std::string_view text) {
    std::size_t from = 0, to = text.size();
    while (from < to && IsBlank(text[from])) ++from;
    while (to > from && IsBlank(text[to - 1])) --to;
    if (from == to) return Refused(Tr("Values", "Kein Wert eingegeben"));
    const std::string value = FormulaCapitals(text.substr(from, to - from));
    // Places in the messages count in the value as read; Pos counts in the text as typed.
    const auto typedPos = [from](std::size_t pos) { return pos == 0 ? 0 : pos + from; };

    const Oddity odd = FindOddity(value);
    if (odd.Kind == Oddity::PointOperand)
        return Refused(Fill(Tr("Values", "%1 bei Zeichen %2: ein Wert enthält weder Z noch Q oder P"),
                            {Quoted(CharacterAt(value, odd.At + 1)), FormatCount(odd.At + 1)}),
                       typedPos(odd.At + 1));
    if (odd.Kind == Oddity::TwoSeparators)
        return Refused(Fill(Tr("Values", "Kein Wert: die Zahl %1 bei Zeichen %2 hat mehr als ein Dezimalzeichen"),
                            {Quoted(QuoteFormula(value, odd.At, odd.Length)), FormatCount(odd.At + 1)}),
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
        return Refused(Fill(Tr("Values", "Kein Wert: %1"), {reading.Text}), typedPos(reading.Pos));
    if (!failure.empty()) return Refused(Fill(Tr("Values", "Kein Wert: die Rechnung bricht ab (%1)"), {failure}));
    if (reading.Kind != MessageKind::None)
        return Refused(Fill(Tr("Values", "Kein Wert: %1"), {reading.Text}), typedPos(reading.Pos));
    for (const auto& [part, name] : {std::pair{w.Re, TrNoop("Values", "Realteil")},
                                     std::pair{w.Im, TrNoop("Values", "Imaginärteil")}}) {
        std::string problem = PartProblem(part, name);
        if (!problem.empty()) return Refused(std::move(problem));
    }
    ComplexInput r;
    r.Ok = true;
    r.Value = w;
    return r;
}
