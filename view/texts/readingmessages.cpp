/*
 * Turns the report of one evaluation into a single message about how the formula text was read.
 * DescribeReading goes through the possible findings by rank and returns at the first that
 * applies: syntax fault, unread rest, dropped last character, then guard and range faults. The
 * other functions word these findings, and LastCharacterDropped evaluates an extended copy of the
 * text for what the report cannot show. Positions count from 1 throughout, so the character at pos
 * is text[pos - 1], and 0 stands for no position.
 */
#include "readingmessages.h"

#include <string>

#include "charclass.h"
#include "compiledformula.h"
#include "formulaquote.h"
#include "fpmath.h"
#include "numberformat.h"
#include "texts.h"

namespace {

std::string At(std::size_t pos) { return Fill(Tr("Reading", "bei Zeichen %1"), {FormatCount(pos)}); }

// Why the character at pos, read where an operator is expected, ends the formula.
std::string StopReason(std::string_view text, std::size_t pos) {
    // Needs 1 <= pos <= size. The cast keeps bytes of 128 and above, as in UTF-8 sequences, from
    // turning negative where char is signed.
    const unsigned char c = static_cast<unsigned char>(text[pos - 1]);
    const std::string q = Quoted(CharacterAt(text, pos));
    if (c == ' ') return Tr("Reading", "Leerzeichen");
    if (c == ')' || c == ']') return Fill(Tr("Reading", "%1 schließt eine Klammer, die nicht offen ist"), {q});
    if (c == '|') return Fill(Tr("Reading", "%1 schließt einen Betrag, der nicht offen ist"), {q});
    if (c == ',') return Fill(Tr("Reading", "%1 steht nur in Zahlen: Funktionen haben ein einziges Argument"), {q});
    // Has to come before the general operand test, so that the E in a text like "2E5" can get the
    // hint about powers of ten instead of the one about a missing "*".
    if (c == 'E' && pos >= 2 &&
        StartsNumber(static_cast<unsigned char>(text[pos - 2])))
        return Fill(Tr("Reading", "%1 ist kein Rechenzeichen: Zehnerpotenzen als %2 schreiben"), {q, Quoted("*10^")});
    if (StartsOperand(c))
        return Fill(Tr("Reading", "%1 ist kein Rechenzeichen: Produkte mit %2 schreiben"), {q, Quoted("*")});
    return Fill(Tr("Reading", "%1 ist kein Rechenzeichen"), {q});
}

std::string RestClause(std::string_view text, std::size_t pos) {
    // Turns the position into an offset from 0. With pos 0 the unsigned subtraction would wrap
    // around, so callers pass at least 1.
    return Fill(Tr("Reading", "der Rest %1 wird nicht gelesen"), {Quoted(QuoteFormula(text, pos - 1))});
}

// The reading ended at pos (1 <= pos <= size) and left the rest.
FormulaMessage UnreadRest(std::string_view text, std::size_t pos) {
    std::string s;
    // At position 1 nothing was read before the stop, so there is no tail to quote.
    if (pos == 1)
        s = Fill(Tr("Reading", "Die Formel endet schon beim ersten Zeichen: %1 wird nicht gelesen"),
                 {Quoted(QuoteFormula(text))});
    else
        s = Fill(Tr("Reading", "Die Formel endet nach %1: %2"), {Quoted(QuoteTail(text, pos - 1)), RestClause(text, pos)});
    return {MessageKind::UnreadRest, pos, s + " (" + StopReason(text, pos) + ")"};
}

std::string SyntaxText(std::string_view text, const FormulaFault& fault) {
    const std::size_t n = text.size();
    const std::size_t p = fault.Pos;
    // A fault may lie behind the end of the text, as with an operand missing there, or have no
    // position. Then c is 0, and the cases that quote the character return before they touch the
    // text.
    const bool inside = p >= 1 && p <= n;
    const unsigned char c = inside ? static_cast<unsigned char>(text[p - 1]) : 0;
    switch (fault.Cause) {
    case FaultCause::UnknownName: {
        if (!inside) return Fill(Tr("Reading", "Unbekannter Funktionsname %1"), {At(p)});
        // The reader takes everything up to the next "(" as the name.
        const std::size_t paren = text.find('(', p);
        // For "SIX(Z)" with p = 1 the search starts behind the S and finds offset 3, so the name
        // is the 3 characters "SIX". Without a "(" the name runs to the end of the text, and the
        // message says that the parenthesis is missing.
        const std::size_t end = paren == std::string_view::npos ? n : paren;
        const std::string name = Quoted(QuoteFormula(text.substr(p - 1, end - (p - 1))));
        if (paren == std::string_view::npos)
            return Fill(Tr("Reading", "Unbekannter Funktionsname %1 %2 (ohne %3 dahinter)"), {name, At(p), Quoted("(")});
        return Fill(Tr("Reading", "Unbekannter Funktionsname %1 %2"), {name, At(p)});
    }
    case FaultCause::MissingOperand:
        if (!inside)
            return Fill(Tr("Reading", "Die Formel endet zu früh: nach %1 fehlt ein Operand (Zeichen %2)"),
                        {Quoted(QuoteTail(text, n)), FormatCount(p)});
        // The tests go from specific characters to general classes; what none of them matches is
        // called an unknown character.
        if (IsOperatorChar(c))
            return Fill(Tr("Reading", "Vor %1 %2 fehlt ein Operand"), {Quoted(CharacterAt(text, p)), At(p)});
        if (c == ')' || c == ']')
            return Fill(Tr("Reading", "Leere Klammer: vor %1 %2 fehlt ein Operand"), {Quoted(CharacterAt(text, p)), At(p)});
        if (c == ' ') return Fill(Tr("Reading", "Leerzeichen %1, wo ein Operand stehen muss"), {At(p)});
        if (c == 'P')
            return Fill(Tr("Reading", "%1 %2 ist kein Operand (die Zahl Pi heißt %3)"), {Quoted("P"), At(p), Quoted("PI")});
        if (IsSmallLetter(c))
            return Fill(Tr("Reading", "Kleinbuchstabe %1 %2 (Funktionsnamen, Z und I werden groß geschrieben)"),
                        {Quoted(CharacterAt(text, p)), At(p)});
        return Fill(Tr("Reading", "Unbekanntes Zeichen %1 %2"), {Quoted(CharacterAt(text, p)), At(p)});
    case FaultCause::UnexpectedCharacter:
        if (!inside) return Fill(Tr("Reading", "Unerwartetes Zeichen %1"), {At(p)});
        if (c == ' ') return Fill(Tr("Reading", "Leerzeichen %1: der geklammerte Teil endet dort"), {At(p)});
        return Fill(Tr("Reading", "%1 %2 ist kein Rechenzeichen: der geklammerte Teil endet dort"),
                    {Quoted(CharacterAt(text, p)), At(p)});
    case FaultCause::NestingTooDeep:
        return Fill(Tr("Reading", "Zu tief geschachtelt %1: höchstens %2 Klammern, Beträge und Funktionsaufrufe "
                            "dürfen zugleich offen sein; die Formel ergibt 0"),
                    {At(p), std::to_string(MaxGroupDepth - 1)});
    case FaultCause::EmptyFormula:
        return Tr("Reading", "Die Formel ist leer");
    default:
        return Fill(Tr("Reading", "Syntaxfehler %1"), {At(p)});
    }
}

// Put together from what is known: a cause without a text falls back to its code, and position and
// substitute value are left out where there is none.
std::string FaultText(const FormulaFault& fault) {
    std::string cause = FaultCauseText(fault.Cause);
    if (cause.empty()) cause = Fill(Tr("Reading", "Fehler (Code %1)"), {std::to_string(fault.Code)});
    std::string s = cause;
    if (fault.Pos != 0) s += " " + At(fault.Pos);
    const std::string substitute = SubstituteText(fault.Cause);
    if (!substitute.empty()) s += Fill(Tr("Reading", ": Ersatzwert %1"), {substitute});
    return s;
}

// Whether the last character of text (reached without a fault) is dropped: read once more
// with an "I" appended, it is read as an operator and ends a group as a non-operator. The
// "I" keeps a final "P" the operand it is ("PI") and continues no number. The reading does
// not depend on the point, except that a failure cuts it short: then another point.
bool LastCharacterDropped(std::string_view text) {
    const std::size_t n = text.size();
    // From 2^28 = 268435456 characters on, the answer is "not dropped" without a second reading,
    // which would need a copy of the text.
    if (n >= (std::size_t{1} << 28)) return false;
    const CompiledFormula formula(std::string(text) + "I");
    // In the extended text the old last character still has position n but is no longer last. For
    // "2Z" the text read is "2ZI", and the question is whether the reading stops at 2. Inside an
    // open group the same shows as this fault instead of a stop.
    const FormulaFault ended{FormulaSyntax, FaultCause::UnexpectedCharacter, n};
    for (const ExtComplex z : {ExtComplex{0, 0}, ExtComplex{0.5L, 0.25L}, ExtComplex{-1.5L, 0.75L}}) {
        try {
            // A new report for each point, so that nothing from a reading cut short by an
            // Exception is judged.
            FormulaReport report;
            formula.Evaluate(z, report);
            // The first evaluation that completes decides; the later points serve only when an
            // earlier one raised an Exception.
            return report.StopPos == n || report.First == ended || report.Last == ended;
        } catch (const Exception&) {
        }
    }
    // With a failure at all three points nothing is known, and no message is given rather than a
    // doubtful one.
    return false;
}

}  // namespace

FormulaMessage DescribeReading(std::string_view text, const FormulaReport& report) {
    const std::size_t n = text.size();
    // A stop behind the end counts as no stop, so from here on a stop other than 0 is a valid
    // position in the text.
    const std::size_t stop = report.StopPos <= n ? report.StopPos : 0;

    // 1. The first syntax fault, as far as the report tells it.
    FormulaFault syntax;
    if (report.First.Code == FormulaSyntax) syntax = report.First;
    else if (report.Last.Code == FormulaSyntax) syntax = report.Last;
    if (syntax.Code == FormulaSyntax || n == 0) {
        // An empty text gets this message whatever the report holds, and the steps below can rely
        // on at least one character.
        if (n == 0 || syntax.Cause == FaultCause::EmptyFormula)
            return {MessageKind::Syntax, 0, Tr("Reading", "Die Formel ist leer")};
        // Fault and stop at the same character are one event, so it is told once, as an unread
        // rest with its reason.
        if (syntax.Cause == FaultCause::UnexpectedCharacter && stop != 0 && syntax.Pos == stop)
            return UnreadRest(text, stop);
        std::string s = SyntaxText(text, syntax);
        // The rest from the stop; from behind it where the fault's own character stopped.
        const std::size_t rest = stop == syntax.Pos ? stop + 1 : stop;
        // If fault and stop are both at 3 in a text of 5 characters, the rest starts at 4, since
        // the message has already dealt with character 3. In a text of 3 characters rest is 4,
        // beyond the end, and the clause is left out.
        if (stop != 0 && rest <= n) s += "; " + RestClause(text, rest);
        return {MessageKind::Syntax, syntax.Pos, s};
    }

    // 2. A rest never read without a syntax fault: a closer ended the formula.
    if (stop != 0) return UnreadRest(text, stop);

    // 3. The last character, never read as an operator.
    if (n >= 2) {
        // A text of one character is left out: the message quotes what stands before the last one.
        const unsigned char last = static_cast<unsigned char>(text[n - 1]);
        if (IsOperatorChar(last))
            return {MessageKind::UnreadRest, n,
                    Fill(Tr("Reading", "Die Formel endet mit dem Rechenzeichen %1: dahinter fehlt ein Operand, es wird "
                                 "nicht gelesen"),
                         {Quoted(CharacterAt(text, n))})};
        // The cheap tests come first, because LastCharacterDropped compiles and evaluates the
        // formula again.
        if (last != ' ' && !IsCloser(last) && LastCharacterDropped(text))
            return {MessageKind::UnreadRest, n,
                    Fill(Tr("Reading", "Die Formel endet nach %1: das letzte Zeichen %2 wird nicht gelesen (%3)"),
                         {Quoted(QuoteTail(text, n - 1)), Quoted(CharacterAt(text, n)), StopReason(text, n)})};
    }

    // 4. Guards and range at the point.
    if (IsGuardOrRange(report.First.Code)) {
        std::string s = FaultText(report.First);
        // When one fault is both first and last, it is named once.
        if (IsGuardOrRange(report.Last.Code) && !(report.Last == report.First))
            s += Fill(Tr("Reading", "; zuletzt %1"), {FaultText(report.Last)});
        return {KindOf(report.First.Code), report.First.Pos, s};
    }
    // Reached when the first fault has no guard or range code but the last one does; syntax codes
    // have returned above.
    if (IsGuardOrRange(report.Last.Code))
        return {KindOf(report.Last.Code), report.Last.Pos, FaultText(report.Last)};
    return {};
}
