// Complex values typed by the user: good values exactly as the formula language gives them,
// and each kind of text that is no value refused with its German message.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "complexinput.h"
#include "fktkomplex.h"

namespace {

// Same value, -0 and 0 apart.
bool Same(const ExtComplex& a, const ExtComplex& b) {
    return a.Re == b.Re && a.Im == b.Im && std::signbit(a.Re) == std::signbit(b.Re) &&
           std::signbit(a.Im) == std::signbit(b.Im);
}

TEST(ComplexInput, GoodValuesAreTheLanguagesValuesExactly) {
    struct Case {
        const char* Text;
        const char* AsFormula;  // the same value written for the evaluator, in capitals
    };
    const Case cases[] = {
        {"0,25", "0.25"},
        {"0.25", "0,25"},
        {"-1/3+I/3", "-1/3+I/3"},
        {"0.5-2*I", "0,5-2*I"},
        {"0,5-2*i", "0,5-2*I"},  // small letters are capitals, as in the formula field
        {"EXP(I*PI/3)", "EXP(I*PI/3)"},
        {"exp(i*pi/3)", "EXP(I*PI/3)"},
        {"sqrt(-1)", "SQRT(-1)"},  // the Q of a name is no operand
        {"\xC9", "\xC9"},          // É, Euler's number
        {"\xE9", "\xC9"},          // é is its capital
        {"  1,5 \t", "1.5"},        // blanks around the value are dropped
        {"(2+I)*(2-I)", "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        const ComplexInput r = ReadComplexValue(c.Text);
        ASSERT_TRUE(r.Ok) << r.Message;
        EXPECT_TRUE(Same(r.Value, EvaluateFormula(c.AsFormula, {})));
        EXPECT_TRUE(r.Message.empty());
    }
    EXPECT_EQ(ReadComplexValue("0,25").Value.Re, 0.25L);
    EXPECT_EQ(ReadComplexValue("0.5-2*I").Value.Im, -2.0L);
}

TEST(ComplexInput, TextsThatAreNoValueAreRefusedWithTheReason) {
    struct Case {
        const char* Text;
        const char* Message;
        std::size_t Pos;
    };
    const Case cases[] = {
        {"", "Kein Wert eingegeben", 0},
        {"   ", "Kein Wert eingegeben", 0},
        {"Z", "\u201EZ\u201C bei Zeichen 1: ein Wert enth\u00E4lt weder Z noch Q oder P", 1},
        {"sin(z)", "\u201EZ\u201C bei Zeichen 5: ein Wert enth\u00E4lt weder Z noch Q oder P", 5},
        {" 1+Q", "\u201EQ\u201C bei Zeichen 3: ein Wert enth\u00E4lt weder Z noch Q oder P", 4},
        {"P", "\u201EP\u201C bei Zeichen 1: ein Wert enth\u00E4lt weder Z noch Q oder P", 1},
        // Syntax, with where.
        {"1+", "Kein Wert: Die Formel endet mit dem Rechenzeichen \u201E+\u201C: dahinter fehlt ein Operand, es wird "
               "nicht gelesen", 2},
        {"0.5-2I", "Kein Wert: Die Formel endet nach \u201E0.5-2\u201C: das letzte Zeichen \u201EI\u201C wird nicht "
                   "gelesen (\u201EI\u201C ist kein Rechenzeichen: Produkte mit \u201E*\u201C schreiben)", 6},
        {"1 2", "Kein Wert: Die Formel endet nach \u201E1\u201C: der Rest \u201E 2\u201C wird nicht gelesen "
                "(Leerzeichen)", 2},
        {"FOO(1)", "Kein Wert: Unbekannter Funktionsname \u201EFOO\u201C bei Zeichen 1; der Rest \u201E1)\u201C wird "
                   "nicht gelesen", 1},
        // The reader takes this as 15; a typed value must not.
        {"2*1,5.2", "Kein Wert: die Zahl \u201E1,5.2\u201C bei Zeichen 3 hat mehr als ein Dezimalzeichen", 3},
        // Fault codes 2 and 4: a substitute value is no value.
        {"1/0", "Kein Wert: Division durch null bei Zeichen 2: Ersatzwert 1E10", 2},
        {"LN(0)", "Kein Wert: Logarithmus von null bei Zeichen 1: Ersatzwert 0", 1},
        {"EXP(100000)", "Kein Wert: EXP au\u00DFerhalb des Bereichs bei Zeichen 1: Ersatzwert 1E5", 1},
        {"10^20", "Kein Wert: Ergebnis au\u00DFerhalb des Bereichs: Ersatzwert 1E30", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        const ComplexInput r = ReadComplexValue(c.Text);
        EXPECT_FALSE(r.Ok);
        EXPECT_EQ(r.Message, c.Message);
        EXPECT_EQ(r.Pos, c.Pos);
    }
    // A literal too large for the arithmetic: a floating-point failure, not a value.
    const ComplexInput overflow = ReadComplexValue(std::string(5000, '9'));
    EXPECT_FALSE(overflow.Ok);
    EXPECT_EQ(overflow.Message, "Kein Wert: die Rechnung bricht ab (Gleitkomma\u00FCberlauf)");
}

}  // namespace
