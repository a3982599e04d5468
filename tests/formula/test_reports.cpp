// Fault reports: for each text the first and the last fault (code, cause, place in the
// caller's text) and where the reading of the whole formula stopped.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "formula_cases.h"

// Declared outside the unnamed namespace so that gtest, which looks the operator up by argument
// type, finds it when an EXPECT_EQ on two faults fails. Code is widened to int because a
// std::uint8_t would be streamed as a character.
std::ostream& operator<<(std::ostream& os, const FormulaFault& f) {
    return os << "{" << int(f.Code) << ", " << FaultCauseName(f.Cause) << ", " << f.Pos << "}";
}

namespace {

using C = FaultCause;

// One text and point with the whole report expected. Places count from 1. A stop of 0 means the
// reading did not end early, while "Z)+1" stops at 2 without any fault.
struct ReportCase {
    std::string text;
    ExtComplex z;
    FormulaFault first;
    FormulaFault last;
    std::size_t stop;
};

std::ostream& operator<<(std::ostream& os, const ReportCase& c) {
    return os << '"' << c.text << "\" at (" << double(c.z.Re) << ", " << double(c.z.Im) << ")";
}

const ExtComplex Z0{0, 0};
const FormulaFault NoFault{};

// Takes an int so the tables can use plain literals; the cast is needed because a braced
// initializer rejects the narrowing from an int variable.
FormulaFault F(int code, FaultCause cause, std::size_t pos) {
    return {static_cast<std::uint8_t>(code), cause, pos};
}

class Report : public testing::TestWithParam<ReportCase> {};

TEST_P(Report, FirstLastAndStop) {
    const ReportCase& c = GetParam();
    FormulaReport report;
    report.StopPos = 77;  // whatever the report held before is replaced
    const ExtComplex w = EvaluateFormula(c.text, c.z, report);
    EXPECT_EQ(report.First, c.first);
    EXPECT_EQ(report.Last, c.last);
    EXPECT_EQ(report.StopPos, c.stop);
    // Has to be checked before the next evaluation, which sets FormulaError again.
    EXPECT_EQ(report.Last.Code, FormulaError);
    // The plain evaluation gives the same value and code.
    const ExtComplex plain = EvaluateFormula(c.text, c.z);
    // Compares by value, so a case whose result is NaN would fail here even if both evaluations
    // agree. The NaN point below passes because the final range check replaces the value.
    EXPECT_EQ(plain.Re, w.Re);
    EXPECT_EQ(plain.Im, w.Im);
    EXPECT_EQ(FormulaError, report.Last.Code);
    // So does the compiled form.
    FormulaReport compiled;
    compiled.StopPos = 77;
    // Stricter than the comparison above: the sign of a zero counts too.
    EXPECT_TRUE(SameBits(CompiledFormula(c.text).Evaluate(c.z, compiled), w));
    EXPECT_EQ(compiled.First, c.first);
    EXPECT_EQ(compiled.Last, c.last);
    EXPECT_EQ(compiled.StopPos, c.stop);
}

// An operand missing at the end of the text is placed one past it: "1+(" has three characters and
// reports 4. In "SIN(Z,2)" the comma at 6 ends the group with a fault and is passed over, so the
// outer reading stops at the 2, at 7.
INSTANTIATE_TEST_SUITE_P(Syntax, Report, testing::Values(
    ReportCase{"", Z0, F(1, C::EmptyFormula, 0), F(1, C::EmptyFormula, 0), 0},
    ReportCase{"Z", Z0, NoFault, NoFault, 0},
    ReportCase{"Z + 1", Z0, F(1, C::UnexpectedCharacter, 2), F(1, C::UnexpectedCharacter, 2), 2},
    ReportCase{"2Z", Z0, NoFault, NoFault, 0},  // the last character is never read
    ReportCase{"2Z+1", Z0, F(1, C::UnexpectedCharacter, 2), F(1, C::UnexpectedCharacter, 2), 2},
    ReportCase{"X+1", Z0, F(1, C::MissingOperand, 1), F(1, C::UnexpectedCharacter, 1), 1},
    ReportCase{"+Z", Z0, F(1, C::MissingOperand, 1), F(1, C::MissingOperand, 1), 0},
    ReportCase{"Z*", Z0, NoFault, NoFault, 0},
    ReportCase{"1+(", Z0, F(1, C::MissingOperand, 4), F(1, C::MissingOperand, 4), 0},
    ReportCase{"FOO(Z)", Z0, F(1, C::UnknownName, 1), F(1, C::UnexpectedCharacter, 5), 5},
    ReportCase{"1+R(Z)", Z0, F(1, C::UnknownName, 3), F(1, C::UnexpectedCharacter, 5), 5},
    ReportCase{"SIN", Z0, F(1, C::MissingOperand, 4), F(1, C::MissingOperand, 4), 0},
    ReportCase{"SIN(Z,2)", Z0, F(1, C::UnexpectedCharacter, 6), F(1, C::UnexpectedCharacter, 7), 7},
    ReportCase{"1/0+X", Z0, F(2, C::ZeroDivisor, 2), F(1, C::MissingOperand, 5), 0}));

// Groups ended by a closer, and text that is never read.
INSTANTIATE_TEST_SUITE_P(UnreadRest, Report, testing::Values(
    ReportCase{"Z)+1", Z0, NoFault, NoFault, 2},
    ReportCase{"(Z+1", Z0, NoFault, NoFault, 0},
    ReportCase{"SIN(Z)", Z0, NoFault, NoFault, 0},
    ReportCase{"(Z)]+1", Z0, NoFault, NoFault, 4},
    ReportCase{"|Z|*2|+1", Z0, NoFault, NoFault, 6},
    ReportCase{"(Z X)+1", Z0, F(1, C::UnexpectedCharacter, 3), F(1, C::UnexpectedCharacter, 4), 4},
    // Places count in the caller's text, without the "0" the rewriting inserts.
    ReportCase{"(-1)/0+(-Z X", Z0, F(2, C::ZeroDivisor, 5), F(1, C::UnexpectedCharacter, 11), 0},
    ReportCase{"(-(-(-Z))) X+1", Z0, F(1, C::UnexpectedCharacter, 11),
               F(1, C::UnexpectedCharacter, 11), 11},
    ReportCase{Repeat("(", MaxGroupDepth - 1) + "Z", Z0, NoFault, NoFault, 0},
    ReportCase{"Z+" + Repeat("(", MaxGroupDepth) + "Z", Z0, F(1, C::NestingTooDeep, 502),
               F(1, C::NestingTooDeep, 502), 502},
    ReportCase{"1/0+" + Repeat("(-", MaxGroupDepth) + "Z", Z0, F(2, C::ZeroDivisor, 2),
               F(1, C::NestingTooDeep, 1003), 1003},
    ReportCase{Repeat("SIN(", MaxGroupDepth) + "Z", Z0, F(1, C::NestingTooDeep, 2000),
               F(1, C::NestingTooDeep, 2000), 2000}));

// An operator's fault is placed at its sign, a function's at the first letter of its name: 4 for
// the * in "1+Z*2", 3 for LN in "2+LN(0)". A power after an earlier fault adds one of its own, so
// it becomes the last. LN(1) is 0 without a fault, so "(-LN(Z))^2" stays clear.
INSTANTIATE_TEST_SUITE_P(Guards, Report, testing::Values(
    ReportCase{"1/0", Z0, F(2, C::ZeroDivisor, 2), F(2, C::ZeroDivisor, 2), 0},
    ReportCase{"1+Z*2", {1E30L, 0}, F(2, C::FactorTooLarge, 4), F(2, C::FactorTooLarge, 4), 0},
    ReportCase{"1/0+2^2", Z0, F(2, C::ZeroDivisor, 2), F(2, C::PowerAfterFault, 6), 0},
    ReportCase{"SQR(Z)*0", {1E30L, 0}, F(2, C::SqrRange, 1), F(2, C::SqrRange, 1), 0},
    ReportCase{"2+LN(0)", Z0, F(2, C::LogOfZero, 3), F(2, C::LogOfZero, 3), 0},
    ReportCase{"LN(Z)^2", Z0, F(2, C::LogOfZero, 1), F(2, C::PowerAfterFault, 6), 0},
    ReportCase{"(-LN(Z))^2", {1, 0}, NoFault, NoFault, 0},
    ReportCase{"X+1/0 ", Z0, F(1, C::MissingOperand, 1), F(1, C::UnexpectedCharacter, 1), 1}));

// FinalRange judges the finished value and has no place, hence 0. Z*Z at 1E8 gives 1E16, which
// passes the multiplication and fails only there. The last fault need not have the highest code:
// in "1+E(Z)^2" the power's 2 follows the 4.
INSTANTIATE_TEST_SUITE_P(Range, Report, testing::Values(
    ReportCase{"EXP(1000)", Z0, F(4, C::ExpRange, 1), F(4, C::ExpRange, 1), 0},
    ReportCase{"1+E(Z)^2", {1000, 0}, F(4, C::ExpRange, 3), F(2, C::PowerAfterFault, 7), 0},
    ReportCase{"Z", {Inf, 0}, F(4, C::FinalRange, 0), F(4, C::FinalRange, 0), 0},
    ReportCase{"Z*Z", {1E8, 0}, F(4, C::FinalRange, 0), F(4, C::FinalRange, 0), 0},
    ReportCase{"+Z", {NaN, 0}, F(1, C::MissingOperand, 1), F(4, C::FinalRange, 0), 0},
    ReportCase{"SQR(Z)", {1E30L, 0}, F(2, C::SqrRange, 1), F(4, C::FinalRange, 0), 0}));

// A floating-point failure leaves the evaluation with the faults up to it.
TEST(Report, UpToAFailure) {
    FormulaReport report;
    // Z*Z is -1E400, beyond the double range. The space at 8 is met before the pending product is
    // computed, so its fault is already recorded when the overflow is thrown.
    EXPECT_THROW(EvaluateFormula("1/0+Z*Z X", {0, 1E200}, report), EOverflow);
    EXPECT_EQ(report.First, F(2, C::ZeroDivisor, 2));
    EXPECT_EQ(report.Last, F(1, C::UnexpectedCharacter, 8));
    // Remains 0 although the reading met an unexpected character, because the exception leaves
    // before a stop is reported.
    EXPECT_EQ(report.StopPos, 0u);
    EXPECT_EQ(FormulaError, FormulaSyntax);
    FormulaReport compiled;
    EXPECT_THROW(CompiledFormula("1/0+Z*Z X").Evaluate({0, 1E200}, compiled), EOverflow);
    EXPECT_TRUE(compiled == report);
}

// The three named codes are the 1, 2 and 4 written as literals in the tables above.
TEST(Report, CauseNames) {
    EXPECT_EQ(FaultCauseName(C::ZeroDivisor), "ZeroDivisor");
    EXPECT_EQ(FaultCauseName(C::None), "None");
    EXPECT_EQ(FaultCode(C::NestingTooDeep), FormulaSyntax);
    EXPECT_EQ(FaultCode(C::LogOfZero), FormulaGuard);
    EXPECT_EQ(FaultCode(C::ExpRange), FormulaOutOfRange);
}

}  // namespace
