// The formula language: rewriting, reading and the infix operators.
#include "reader.h"

#include <cmath>
#include <utility>

thread_local constinit std::uint8_t FormulaError = FormulaOk;
const ExtComplex ValueQ, ValueP;
thread_local constinit Complex ScratchA, ScratchB, ScratchW;

namespace {

// Opens one group for the lifetime of the guard, refusing nesting beyond the limit.
class GroupGuard {
public:
    explicit GroupGuard(EvalContext& ctx) : ctx_(ctx) {
        if (++ctx_.GroupDepth > MaxGroupDepth) {
            --ctx_.GroupDepth;
            throw EFormulaTooDeep();
        }
    }
    ~GroupGuard() { --ctx_.GroupDepth; }
    GroupGuard(const GroupGuard&) = delete;
    GroupGuard& operator=(const GroupGuard&) = delete;

private:
    EvalContext& ctx_;
};

}  // namespace

const FormulaParameters& FixedParameters() {
    static const FormulaParameters fixed{ValueQ, ValueP};
    return fixed;
}

EvalContext::EvalContext(std::string text, const ExtComplex& z, const FormulaParameters& parameters)
    : Text(std::move(text)), Length(Text.size()), Z(z), Parameters(parameters) {}

EvalContext::~EvalContext() {
    // Unlink one node at a time so that a deep stack is not freed recursively.
    while (Stack) Stack = std::move(Stack->Next);
}

// Commas become points and "(-" becomes "(0-", in one pass: inserting the "0" never
// creates a new pair, so this is the text that replacing the first occurrence again
// and again would give.
std::string RewriteFormula(std::string_view formula) {
    std::string text;
    text.reserve(formula.size() + formula.size() / 2 + 1);
    for (std::size_t i = 0; i < formula.size(); ++i) {
        const char c = formula[i] == ',' ? '.' : formula[i];
        text += c;
        if (c == '(' && i + 1 < formula.size() && formula[i + 1] == '-') text += '0';
    }
    return text;
}

unsigned char CharAt(const EvalContext& ctx, std::size_t pos) { return CharOf(ctx.Text, pos); }

std::uint8_t OperatorLevel(unsigned char c) { return OperatorLevels[c]; }

void PushPending(EvalContext& ctx) {
    auto node = std::make_unique<PendingNode>();
    node->SavedOp = ctx.PendingOp;
    node->SavedLevel = ctx.PendingLevel;
    node->Next = std::move(ctx.Stack);
    ctx.Stack = std::move(node);
}

void PopPending(EvalContext& ctx) {
    ctx.PendingOp = ctx.Stack->SavedOp;
    ctx.PendingLevel = ctx.Stack->SavedLevel;
    ctx.Stack = std::move(ctx.Stack->Next);
}

void NoteFault(FormulaReport& report, FaultCause cause, std::size_t pos) {
    const FormulaFault fault{FaultCode(cause), cause, pos};
    if (report.First.Cause == FaultCause::None) report.First = fault;
    report.Last = fault;
}

void Fault(EvalContext& ctx, FaultCause cause, std::size_t pos) {
    FormulaError = FaultCode(cause);
    if (ctx.Report) NoteFault(*ctx.Report, cause, pos);
}

std::size_t CallerPosition(std::string_view formula, std::size_t pos) {
    if (pos == 0) return 0;
    std::size_t at = 0;  // rewritten characters so far
    for (std::size_t i = 0; i < formula.size(); ++i) {
        if (++at == pos) return i + 1;
        if (formula[i] == '(' && i + 1 < formula.size() && formula[i + 1] == '-') {
            if (++at == pos) return i + 2;  // the inserted "0": the place of the "-"
        }
    }
    return formula.size() + 1;
}

namespace {

// The evaluation, with or without a report (positions in the rewritten text).
ExtComplex Evaluate(std::string_view Formula, const ExtComplex& Z, FormulaReport* report,
                    const FormulaParameters& parameters) {
    if (Formula.empty()) {
        FormulaError = FormulaSyntax;
        if (report) NoteFault(*report, FaultCause::EmptyFormula, 0);
        return {FaultZero, FaultZero};
    }
    EvalContext ctx(RewriteFormula(Formula), Z, parameters);
    ctx.Report = report;
    FormulaError = FormulaOk;
    ExtComplex w;
    try {
        w = ParseExpression(ctx);  // what follows the outermost group is never read
    } catch (const EFormulaTooDeep&) {
        // Reading stopped just behind the opening that went too deep.
        Fault(ctx, FaultCause::NestingTooDeep, ctx.Pos - 1);
        if (report) report->StopPos = ctx.Pos - 1;
        return {FaultZero, FaultZero};
    }
    const bool inRange = InRange(w);  // may overflow: then the reading did not complete
    if (report) report->StopPos = ctx.StopPos;
    if (inRange) return w;
    Fault(ctx, FaultCause::FinalRange, 0);
    return {RangeFaultValue, FaultZero};
}

// Turns the positions of a report into places of the caller's formula, also when a
// failure leaves the evaluation.
class CallerPositions {
public:
    CallerPositions(std::string_view formula, FormulaReport& report)
        : formula_(formula), report_(report) {}
    ~CallerPositions() {
        report_.First.Pos = CallerPosition(formula_, report_.First.Pos);
        report_.Last.Pos = CallerPosition(formula_, report_.Last.Pos);
        report_.StopPos = CallerPosition(formula_, report_.StopPos);
    }
    CallerPositions(const CallerPositions&) = delete;
    CallerPositions& operator=(const CallerPositions&) = delete;

private:
    std::string_view formula_;
    FormulaReport& report_;
};

}  // namespace

bool SameParameters(const FormulaParameters& a, const FormulaParameters& b) {
    const auto same = [](long double x, long double y) {
        if (std::isnan(x) || std::isnan(y)) return std::isnan(x) && std::isnan(y);
        return x == y && std::signbit(x) == std::signbit(y);
    };
    return same(a.Q.Re, b.Q.Re) && same(a.Q.Im, b.Q.Im) && same(a.P.Re, b.P.Re) &&
           same(a.P.Im, b.P.Im);
}

ExtComplex EvaluateFormula(std::string_view Formula, const ExtComplex& Z) {
    return Evaluate(Formula, Z, nullptr, FixedParameters());
}

ExtComplex EvaluateFormula(std::string_view Formula, const ExtComplex& Z,
                           const FormulaParameters& Parameters) {
    return Evaluate(Formula, Z, nullptr, Parameters);
}

ExtComplex EvaluateFormula(std::string_view Formula, const ExtComplex& Z, FormulaReport& Report) {
    return EvaluateFormula(Formula, Z, Report, FixedParameters());
}

ExtComplex EvaluateFormula(std::string_view Formula, const ExtComplex& Z, FormulaReport& Report,
                           const FormulaParameters& Parameters) {
    Report = {};
    const CallerPositions toCaller(Formula, Report);
    return Evaluate(Formula, Z, &Report, Parameters);
}

std::string_view FaultCauseName(FaultCause cause) {
    switch (cause) {
    case FaultCause::None: return "None";
    case FaultCause::EmptyFormula: return "EmptyFormula";
    case FaultCause::MissingOperand: return "MissingOperand";
    case FaultCause::UnexpectedCharacter: return "UnexpectedCharacter";
    case FaultCause::UnknownName: return "UnknownName";
    case FaultCause::NestingTooDeep: return "NestingTooDeep";
    case FaultCause::FactorTooLarge: return "FactorTooLarge";
    case FaultCause::ZeroDivisor: return "ZeroDivisor";
    case FaultCause::PowerAfterFault: return "PowerAfterFault";
    case FaultCause::SqrRange: return "SqrRange";
    case FaultCause::LogOfZero: return "LogOfZero";
    case FaultCause::ExpRange: return "ExpRange";
    case FaultCause::FinalRange: return "FinalRange";
    }
    return "?";
}

// A group: a term and every chain that follows it, up to the first non-operator.
ExtComplex ParseExpression(EvalContext& ctx) {
    GroupGuard group(ctx);
    ExtComplex v = ParseTerm(ctx);
    while (ctx.CurrentLevel != 0) v = ContinueChain(ctx, v);
    return v;
}

// An operand with its leading minus, and every chain above the pending level after it.
ExtComplex ParseTerm(EvalContext& ctx) {
    ExtComplex v;
    if (CharAt(ctx, ctx.Pos) == '-') {
        ++ctx.Pos;
        const ExtComplex u = ParseOperand(ctx);
        v = {-u.Re, -u.Im};
    } else {
        v = ParseOperand(ctx);
    }
    ReadOperator(ctx);
    while (ctx.CurrentLevel > ctx.PendingLevel) v = ContinueChain(ctx, v);
    return v;
}

ExtComplex ParseOperand(EvalContext& ctx) {
    const unsigned char c = CharAt(ctx, ctx.Pos);
    if (c == '(') {
        ++ctx.Pos;
        return ParseExpression(ctx);
    }
    if (StartsNumber(c)) return ReadNumber(ctx);
    if (StartsFunction(c)) return ApplyFunction(ctx);
    switch (c) {
    case 'I':
        ++ctx.Pos;
        return {0, 1};
    case 'Z':
        ++ctx.Pos;
        return ctx.Z;
    case 'Q':
        ++ctx.Pos;
        return ctx.Parameters.Q;
    case 'P':
        if (ctx.Pos == ctx.Length) {
            ++ctx.Pos;
            return ctx.Parameters.P;
        }
        if (CharAt(ctx, ctx.Pos + 1) == 'I') {
            ctx.Pos += 2;
            return {Pi, 0};
        }
        break;
    case Bar:
        ++ctx.Pos;
        return Modulus(ParseExpression(ctx));
    case CapitalEAcute:
        ++ctx.Pos;
        return {Exp(Real(1)).ToExtended(), 0};  // Euler's number
    default:
        break;
    }
    // Pos stays, so the next ReadOperator meets this character again.
    Fault(ctx, FaultCause::MissingOperand, ctx.Pos);
    return {FaultZero, FaultZero};
}

// The last character of the text is never read as an operator.
void ReadOperator(EvalContext& ctx) {
    if (ctx.Pos >= ctx.Length) {
        ctx.CurrentLevel = 0;
        ctx.StopPos = 0;
        return;
    }
    ctx.CurrentOp = CharAt(ctx, ctx.Pos);
    ++ctx.Pos;
    ctx.CurrentLevel = OperatorLevel(ctx.CurrentOp);
    if (ctx.CurrentLevel == 0) {
        ctx.StopPos = ctx.Pos - 1;
        if (!IsCloser(ctx.CurrentOp)) Fault(ctx, FaultCause::UnexpectedCharacter, ctx.Pos - 1);
    }
}

// Applies operators of one level from left to right; ParseTerm takes every following
// operator of a higher level into the right operand.
ExtComplex ContinueChain(EvalContext& ctx, const ExtComplex& Left) {
    PushPending(ctx);
    ExtComplex acc = Left;
    do {
        const ExtComplex a = acc;
        ctx.PendingOp = ctx.CurrentOp;
        ctx.PendingLevel = ctx.CurrentLevel;
        const std::size_t opPos = ctx.Pos - 1;  // just read
        const ExtComplex b = ParseTerm(ctx);
        FaultCause cause = FaultCause::None;
        acc = ApplyOperator(a, ctx.PendingOp, b, cause);
        if (cause != FaultCause::None && ctx.Report) NoteFault(*ctx.Report, cause, opPos);
    } while (ctx.CurrentLevel >= ctx.PendingLevel);
    PopPending(ctx);
    return acc;
}

ExtComplex ApplyOperator(const ExtComplex& A, unsigned char Op, const ExtComplex& B,
                         FaultCause& Cause) {
    ScratchA = RoundToComplex(A);
    ScratchB = RoundToComplex(B);
    switch (Op) {
    case '+':
        ScratchW = CAdd(ScratchA, ScratchB);
        break;
    case '-':
        ScratchW = CSub(ScratchA, ScratchB);
        break;
    case '*':
    case MiddleDot:
        // Only the real parts are guarded.
        if (TooLargeFactor(A.Re) || TooLargeFactor(B.Re)) {
            FormulaError = FormulaGuard;
            Cause = FaultCause::FactorTooLarge;
            return {GuardFaultValue, FaultZero};
        }
        ScratchW = CMul(ScratchA, ScratchB);
        break;
    case '/': {
        const double divisor = CAbs(ScratchB);
        if (IsNan(divisor) || Real(divisor) == 0) {
            FormulaError = FormulaGuard;
            Cause = FaultCause::ZeroDivisor;
            return {GuardFaultValue, FaultZero};
        }
        ScratchW = CDiv(ScratchA, ScratchB);
        break;
    }
    case '^':
        // A fault of code 2 or 4 to the left or in the exponent voids the power.
        if (FormulaError >= FormulaGuard) {
            FormulaError = FormulaGuard;
            Cause = FaultCause::PowerAfterFault;
            return {FaultZero, FaultZero};
        }
        if (Real(B.Re) == 0 && Real(B.Im) == 0) return {1, 0};  // also 0^0
        ScratchW = CPower(ScratchA, ScratchB);
        break;
    default:  // "#", "&", "<", ">", "%", "~", backslash: no operation
        return {FaultZero, FaultZero};
    }
    return Widen(ScratchW);
}

ExtComplex ReadNumber(EvalContext& ctx) { return ReadNumberAt(ctx.Text, ctx.Pos); }
