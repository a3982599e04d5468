// Function calls: the lookup of a name, the reading of its argument and the 26
// functions, from the guards computed here to the hand-over to the complex routines
// and the special functions.
#include <cmath>

#include "evalcore.h"
#include "reader.h"
#include "special.h"

namespace {

static_assert(FunctionNames.size() == 113);
static_assert(NamePosition("SQRT") == FnSqrt && NamePosition("LN") == FnLn &&
              NamePosition("COSH") == FnCosh && NamePosition("TANH") == FnTanh &&
              NamePosition("BJ0") == FnBesselJ0 && NamePosition("CN") == FnCn &&
              NamePosition("RIEMANN") == FnRiemann && NamePosition("COTH") == FnCoth &&
              NamePosition("EI") == FnEi && NamePosition("DIGAMMA") == FnDigamma);

constexpr ExtComplex Zero{FaultZero, FaultZero};

using ComplexRoutine = Complex (*)(const Complex&);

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

// e^u; any failure inside the exponential gives 1E5 (the rounding of u is not guarded).
ExtComplex Exponential(const ExtComplex& u, FaultCause& cause) {
    ScratchA = RoundToComplex(u);
    try {
        ScratchB = CExp(ScratchA);
    } catch (...) {
        cause = FaultCause::ExpRange;
        return {ExpFaultValue, FaultZero};
    }
    return Widen(ScratchB);
}

// Zeta as its partial sum; its working values live and die with this call.
ExtComplex Zeta(const ExtComplex& u) {
    ExtComplex result;
    ComplexZeta(u, result);
    return result;
}

}  // namespace

int LookupFunctionName(EvalContext& ctx) {
    const int p = FindFunctionName(ctx.Text, ctx.Pos);
    if (p == 0) FormulaError = FormulaSyntax;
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

namespace {

ExtComplex Dispatch(int p, const ExtComplex& u, FaultCause& cause) {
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
        cause = FaultCause::UnknownName;
        return Zero;
    }
}

}  // namespace

ExtComplex ComputeFunction(int p, const ExtComplex& u, FaultCause& cause) {
    const ExtComplex w = Dispatch(p, u, cause);
    if (cause != FaultCause::None) FormulaError = FaultCode(cause);
    return w;
}
