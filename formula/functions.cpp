// Function calls: the lookup of a name, the reading of its argument and the 26
// functions, from the guards computed here to the hand-over to the complex routines
// and the special functions.
#include <cmath>

#include "reader.h"
#include "special.h"

namespace {

// Where each name begins in FunctionNames.
enum FunctionPosition : int {
    FnSqr = 1,
    FnSqrt = 5,
    FnExp = 10,
    FnLn = 14,
    FnAbs = 17,
    FnSin = 21,
    FnCos = 25,
    FnTan = 29,
    FnCosh = 33,
    FnSinh = 38,
    FnTanh = 43,
    FnGamma = 48,
    FnBesselI0 = 54,
    FnBesselJ0 = 58,
    FnSec = 62,
    FnCsc = 66,
    FnCot = 70,
    FnDn = 74,
    FnSn = 77,
    FnCn = 80,
    FnRiemann = 83,
    FnTre = 91,
    FnTim = 95,
    FnCoth = 99,
    FnEi = 104,
    FnDigamma = 107,
};

// Position of the first occurrence of name in FunctionNames, from 1; 0 if none.
constexpr int NamePosition(std::string_view name) {
    const std::size_t at = FunctionNames.find(name);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

static_assert(FunctionNames.size() == 113);
static_assert(NamePosition("SQRT") == FnSqrt && NamePosition("LN") == FnLn &&
              NamePosition("COSH") == FnCosh && NamePosition("TANH") == FnTanh &&
              NamePosition("BJ0") == FnBesselJ0 && NamePosition("CN") == FnCn &&
              NamePosition("RIEMANN") == FnRiemann && NamePosition("COTH") == FnCoth &&
              NamePosition("EI") == FnEi && NamePosition("DIGAMMA") == FnDigamma);

// Arguments of SIN, COS, COSH, SINH with a part of this magnitude or more give 0.
constexpr long double CircularGuard = 120;

constexpr ExtComplex Zero{FaultZero, FaultZero};

using ComplexRoutine = Complex (*)(const Complex&);

// Principal square root: the first of the two square roots.
Complex PrincipalRoot(const Complex& z) { return CRoot(z, 0, 2); }

// Both parts 0, a part that is not a number counting as 0.
bool IsZeroArgument(const ExtComplex& u) {
    const auto zero = [](long double x) { return std::isnan(x) || Real(x) == 0; };
    return zero(u.Re) && zero(u.Im);
}

// A part of magnitude CircularGuard or more; a part that is not a number passes.
bool BeyondCircularGuard(const ExtComplex& u) {
    const auto beyond = [](long double x) {
        return !std::isnan(x) && Abs(Real(x)) >= Real(CircularGuard);
    };
    return beyond(u.Re) || beyond(u.Im);
}

// u rounded to double, the routine applied, its cartesian value widened.
ExtComplex ComplexPath(const ExtComplex& u, ComplexRoutine routine) {
    ScratchA = RoundToComplex(u);
    ScratchB = routine(ScratchA);
    return Widen(ScratchB);
}

// The complex path for functions that grow like e^|Im| or e^|Re|: 0 beyond the guard,
// tested after the rounding so that a part beyond the double range still overflows.
ExtComplex GuardedPath(const ExtComplex& u, ComplexRoutine routine) {
    ScratchA = RoundToComplex(u);
    if (BeyondCircularGuard(u)) return Zero;
    ScratchB = routine(ScratchA);
    return Widen(ScratchB);
}

// u^2 = (re^2 - im^2, 2 re im) in extended; 1E20 for a real part of OverflowBound or more.
ExtComplex Square(const ExtComplex& u, FaultCause& cause) {
    if (IsZeroArgument(u)) return Zero;
    if (std::isnan(u.Re) || Abs(Real(u.Re)) >= Real(OverflowBound)) {
        FormulaError = FormulaGuard;
        cause = FaultCause::SqrRange;
        return {SqrFaultValue, FaultZero};
    }
    const Real re = u.Re, im = u.Im;
    return {(re * re - im * im).ToExtended(), (Real(2) * re * im).ToExtended()};
}

// e^u; any failure inside the exponential gives 1E5 (the rounding of u is not guarded).
ExtComplex Exponential(const ExtComplex& u, FaultCause& cause) {
    ScratchA = RoundToComplex(u);
    try {
        ScratchB = CExp(ScratchA);
    } catch (...) {
        FormulaError = FormulaOutOfRange;
        cause = FaultCause::ExpRange;
        return {ExpFaultValue, FaultZero};
    }
    return Widen(ScratchB);
}

// ln u = (ln(re^2 + im^2) / 2, arg u) in extended; ln 0 is a guarded fault.
ExtComplex Logarithm(const ExtComplex& u, FaultCause& cause) {
    if (IsZeroArgument(u)) {
        FormulaError = FormulaGuard;
        cause = FaultCause::LogOfZero;
        return Zero;
    }
    const Real re = u.Re, im = u.Im;
    const Real real = Real(0.5) * Ln(re * re + im * im);
    const Real halfPi = Pi / 2;
    const Real imag = re != 0 ? ArcTan2(im, re) : (im >= 0 ? halfPi : -halfPi);
    return {real.ToExtended(), imag.ToExtended()};
}

// The real-pair hand-over: two doubles overwritten with the value's parts.
ExtComplex RealPairPath(const ExtComplex& u, void (*routine)(double&, double&)) {
    double re = Real(u.Re).ToDouble();
    double im = Real(u.Im).ToDouble();
    routine(re, im);
    return {re, im};
}

// Zeta as its partial sum; its working values live and die with this call.
ExtComplex Zeta(const ExtComplex& u) {
    ExtComplex result;
    ComplexZeta(u, result);
    return result;
}

}  // namespace

// The name runs from the first letter up to the next "(" (or the end of the text),
// whatever lies between; only its first occurrence in FunctionNames counts.
int LookupFunctionName(EvalContext& ctx) {
    // Pos is 1-based, so searching the 0-based text from Pos starts behind the letter.
    const std::size_t paren = ctx.Text.find('(', ctx.Pos);
    const std::size_t stop = paren == std::string::npos ? ctx.Length + 1 : paren + 1;
    const std::size_t length = stop - ctx.Pos;
    // A name longer than FunctionNames cannot occur in it: no search.
    const int p = length <= FunctionNames.size()
                      ? NamePosition(std::string_view(ctx.Text).substr(ctx.Pos - 1, length))
                      : 0;
    if (p == 0) FormulaError = FormulaSyntax;
    ctx.Pos = stop + 1;
    return p;
}

bool IsFunctionPosition(int p) {
    switch (p) {
    case FnSqr: case FnSqrt: case FnExp: case FnLn: case FnAbs: case FnSin: case FnCos:
    case FnTan: case FnCosh: case FnSinh: case FnTanh: case FnGamma: case FnBesselI0:
    case FnBesselJ0: case FnSec: case FnCsc: case FnCot: case FnDn: case FnSn: case FnCn:
    case FnRiemann: case FnTre: case FnTim: case FnCoth: case FnEi: case FnDigamma:
        return true;
    default:
        return false;
    }
}

ExtComplex ApplyFunction(EvalContext& ctx) {
    const std::size_t namePos = ctx.Pos;
    const int p = LookupFunctionName(ctx);
    if (!IsFunctionPosition(p)) {
        // The argument is not read: reading goes on just behind the "(".
        Fault(ctx, FaultCause::UnknownName, namePos);
        return Zero;
    }
    const ExtComplex u = ParseExpression(ctx);
    FaultCause cause = FaultCause::None;
    const ExtComplex w = ComputeFunction(p, u, cause);
    if (cause != FaultCause::None && ctx.Report) NoteFault(*ctx.Report, cause, namePos);
    return w;
}

ExtComplex ComputeFunction(int p, const ExtComplex& u, FaultCause& cause) {
    switch (p) {
    case FnSqr: return Square(u, cause);
    case FnSqrt: return ComplexPath(u, PrincipalRoot);
    case FnExp: return Exponential(u, cause);
    case FnLn: return Logarithm(u, cause);
    case FnAbs: return Modulus(u);
    case FnSin: return GuardedPath(u, CSin);
    case FnCos: return GuardedPath(u, CCos);
    case FnTan: return ComplexPath(u, CTan);
    case FnCosh: return GuardedPath(u, CCosh);
    case FnSinh: return GuardedPath(u, CSinh);
    case FnTanh: return ComplexPath(u, CTanh);
    case FnSec: return ComplexPath(u, CSec);
    case FnCsc: return IsZeroArgument(u) ? Zero : ComplexPath(u, CCsc);
    case FnCot: return IsZeroArgument(u) ? Zero : ComplexPath(u, CCot);
    case FnTre: return {u.Re, 0};
    case FnTim: return {0, u.Im};
    case FnCoth: return ComplexPath(u, CCoth);
    // The special functions: no guards or substitute values of their own.
    case FnGamma: return ComplexPath(u, CGamma);
    case FnBesselI0: return ComplexPath(u, CBesselI0);
    case FnBesselJ0: return ComplexPath(u, CBesselJ0);
    case FnDn: return ComplexDn(u);
    case FnSn: return ComplexSn(u);
    case FnCn: return ComplexCn(u);
    case FnRiemann: return Zeta(u);
    case FnEi: return RealPairPath(u, ComplexExpIntegral);
    case FnDigamma: return RealPairPath(u, ComplexDigamma);
    default:
        FormulaError = FormulaSyntax;
        cause = FaultCause::UnknownName;
        return Zero;
    }
}
