// The steps of a compiled formula and the evaluation that runs them.
//
// Each step does what the reader does at that point of the text, with the same guards,
// roundings and routines, only without the reading: the operators of ApplyOperator, the
// functions of ComputeFunction, the negation, the bar group and the final range check.
// The scratch values of the reader are not written; nothing reads them.
#include <cstring>
#include <vector>

#include "compiledformula.h"
#include "program.h"
#include "special.h"

namespace {

// --- operands ---------------------------------------------------------------------------

// An extended operand where it is (no copy: a copy with wide moves, reloaded in 80-bit
// parts, stalls), or a double-held one widened.
template <Kind K>
decltype(auto) ExtOf(const Slot* f, std::uint32_t i, const RunState& st) {
    if constexpr (K == Kind::Z) {
        return static_cast<const ExtComplex&>(*st.Z);
    } else if constexpr (K == Kind::X) {
        return static_cast<const ExtComplex&>(f[i].X);
    } else {
        return Widen(f[i].D);
    }
}

// The operand of the complex routines: the rounding of EvaluateFormula's operands, which a
// value held as double has had already.
template <Kind K>
Complex DoubleOf(const Slot* f, std::uint32_t i, const RunState& st) {
    if constexpr (K == Kind::Z) {
        return RoundToComplex(*st.Z);
    } else if constexpr (K == Kind::X) {
        return RoundToComplex(f[i].X);
    } else {
        return f[i].D;
    }
}

template <Kind K>
long double ReOf(const Slot* f, std::uint32_t i, const RunState& st) {
    if constexpr (K == Kind::Z) {
        return st.Z->Re;
    } else if constexpr (K == Kind::X) {
        return f[i].X.Re;
    } else {
        return f[i].D.Re;
    }
}

template <Kind K>
long double ImOf(const Slot* f, std::uint32_t i, const RunState& st) {
    if constexpr (K == Kind::Z) {
        return st.Z->Im;
    } else if constexpr (K == Kind::X) {
        return f[i].X.Im;
    } else {
        return f[i].D.Im;
    }
}

// A cartesian value of two doubles (results held as double).
Complex Pair(double re, double im) { return CMake(Cartesian, re, im); }

// --- operators --------------------------------------------------------------------------

enum class OpKind : std::uint8_t { Add, Sub, Mul, Div, Pow, None };

// As ApplyOperator: both operands rounded first, whatever the operator.
template <OpKind Op, Kind KA, Kind KB>
void OperatorRoutine(const Step& s, Slot* f, RunState& st) {
    const Complex a = DoubleOf<KA>(f, s.A, st);
    const Complex b = DoubleOf<KB>(f, s.B, st);
    Slot& out = f[s.Dst];
    if constexpr (Op == OpKind::Add) {
        out.D = CAdd(a, b);
    } else if constexpr (Op == OpKind::Sub) {
        out.D = CSub(a, b);
    } else if constexpr (Op == OpKind::Mul) {
        // Only the real parts are guarded.
        if (TooLargeFactor(ReOf<KA>(f, s.A, st)) || TooLargeFactor(ReOf<KB>(f, s.B, st))) {
            st.Fault(FaultCause::FactorTooLarge, s.Pos);
            out.D = Pair(GuardFaultValue, FaultZero);
            return;
        }
        out.D = CMul(a, b);
    } else if constexpr (Op == OpKind::Div) {
        const double divisor = CAbs(b);
        if (IsNan(divisor) || Real(divisor) == 0) {
            st.Fault(FaultCause::ZeroDivisor, s.Pos);
            out.D = Pair(GuardFaultValue, FaultZero);
            return;
        }
        out.D = CDiv(a, b);
    } else if constexpr (Op == OpKind::Pow) {
        // A fault of code 2 or 4 to the left or in the exponent voids the power.
        if (st.Code >= FormulaGuard) {
            st.Fault(FaultCause::PowerAfterFault, s.Pos);
            out.D = Pair(FaultZero, FaultZero);
            return;
        }
        if (Real(ReOf<KB>(f, s.B, st)) == 0 && Real(ImOf<KB>(f, s.B, st)) == 0) {
            out.D = Pair(1, 0);  // also 0^0
            return;
        }
        out.D = CPower(a, b);
    } else {
        out.D = Pair(FaultZero, FaultZero);
    }
}

template <OpKind Op, Kind KA>
StepRoutine OperatorFor(Kind b) {
    switch (b) {
    case Kind::X: return OperatorRoutine<Op, KA, Kind::X>;
    case Kind::D: return OperatorRoutine<Op, KA, Kind::D>;
    default: return OperatorRoutine<Op, KA, Kind::Z>;
    }
}

template <OpKind Op>
StepRoutine OperatorFor(Kind a, Kind b) {
    switch (a) {
    case Kind::X: return OperatorFor<Op, Kind::X>(b);
    case Kind::D: return OperatorFor<Op, Kind::D>(b);
    default: return OperatorFor<Op, Kind::Z>(b);
    }
}

// --- negation, bar group, faults -----------------------------------------------------------

template <Kind K>
void NegateRoutine(const Step& s, Slot* f, RunState& st) {
    if constexpr (K == Kind::D) {
        const Complex u = f[s.A].D;
        f[s.Dst].D = Pair(-u.Re, -u.Im);
    } else {
        const ExtComplex u = ExtOf<K>(f, s.A, st);
        f[s.Dst].X = {-u.Re, -u.Im};
    }
}

template <Kind K>
void ModulusRoutine(const Step& s, Slot* f, RunState& st) {
    f[s.Dst].X = Modulus(ExtOf<K>(f, s.A, st));
}

void FaultRoutine(const Step& s, Slot*, RunState& st) {
    st.Fault(static_cast<FaultCause>(s.A), s.Pos);
}

// --- functions ----------------------------------------------------------------------------

constexpr Kind ResultKindOf(int p, Kind k) {
    switch (p) {
    case FnSqr: case FnLn: case FnAbs: case FnDn: case FnSn: case FnCn: return Kind::X;
    case FnTre: case FnTim: return k == Kind::D ? Kind::D : Kind::X;
    default: return Kind::D;
    }
}

// The routines of the complex path.
template <int P>
Complex ComplexRoutine(const Complex& a) {
    if constexpr (P == FnSqrt) return PrincipalRoot(a);
    if constexpr (P == FnSin) return CSin(a);
    if constexpr (P == FnCos) return CCos(a);
    if constexpr (P == FnTan) return CTan(a);
    if constexpr (P == FnCosh) return CCosh(a);
    if constexpr (P == FnSinh) return CSinh(a);
    if constexpr (P == FnTanh) return CTanh(a);
    if constexpr (P == FnSec) return CSec(a);
    if constexpr (P == FnCsc) return CCsc(a);
    if constexpr (P == FnCot) return CCot(a);
    if constexpr (P == FnCoth) return CCoth(a);
    if constexpr (P == FnGamma) return CGamma(a);
    if constexpr (P == FnBesselI0) return CBesselI0(a);
    if constexpr (P == FnBesselJ0) return CBesselJ0(a);
}

// As ComputeFunction for the function at position P of FunctionNames.
template <int P, Kind K>
void FunctionRoutine(const Step& s, Slot* f, RunState& st) {
    Slot& out = f[s.Dst];
    const auto ext = [&]() -> decltype(auto) { return ExtOf<K>(f, s.A, st); };
    const auto dbl = [&] { return DoubleOf<K>(f, s.A, st); };
    if constexpr (P == FnSqr || P == FnLn) {
        FaultCause cause = FaultCause::None;
        const ExtComplex w = P == FnSqr ? Square(ext(), cause) : Logarithm(ext(), cause);
        if (cause != FaultCause::None) st.Fault(cause, s.Pos);
        out.X = w;
    } else if constexpr (P == FnAbs) {
        out.X = Modulus(ext());
    } else if constexpr (P == FnExp) {
        // Any failure inside the exponential gives 1E5; the rounding is not guarded.
        const Complex a = dbl();
        Complex w;
        try {
            w = CExp(a);
        } catch (...) {
            st.Fault(FaultCause::ExpRange, s.Pos);
            out.D = Pair(ExpFaultValue, FaultZero);
            return;
        }
        out.D = w;
    } else if constexpr (P == FnSin || P == FnCos || P == FnCosh || P == FnSinh) {
        // The guard is tested after the rounding.
        const Complex a = dbl();
        if (BeyondCircularGuard(ext())) {
            out.D = Pair(FaultZero, FaultZero);
            return;
        }
        out.D = ComplexRoutine<P>(a);
    } else if constexpr (P == FnCsc || P == FnCot) {
        // The zero test comes before the rounding.
        if (IsZeroArgument(ext())) {
            out.D = Pair(FaultZero, FaultZero);
            return;
        }
        out.D = ComplexRoutine<P>(dbl());
    } else if constexpr (P == FnTre || P == FnTim) {
        if constexpr (K == Kind::D) {
            const Complex w = f[s.A].D;
            out.D = P == FnTre ? Pair(w.Re, 0) : Pair(0, w.Im);
        } else {
            const ExtComplex w = ext();
            out.X = P == FnTre ? ExtComplex{w.Re, 0} : ExtComplex{0, w.Im};
        }
    } else if constexpr (P == FnDn || P == FnSn || P == FnCn) {
        const ExtComplex w = ext();
        out.X = P == FnDn ? ComplexDn(w) : P == FnSn ? ComplexSn(w) : ComplexCn(w);
    } else if constexpr (P == FnRiemann) {
        ExtComplex w;
        ComplexZeta(ext(), w);
        // Both parts are doubles of the partial sum.
        out.D = Pair(static_cast<double>(w.Re), static_cast<double>(w.Im));
    } else if constexpr (P == FnEi || P == FnDigamma) {
        // The real-pair hand-over: the parts rounded as for the complex path.
        const Complex a = dbl();
        double re = a.Re;
        double im = a.Im;
        if constexpr (P == FnEi) {
            ComplexExpIntegral(re, im);
        } else {
            ComplexDigamma(re, im);
        }
        out.D = Pair(re, im);
    } else {
        out.D = ComplexRoutine<P>(dbl());
    }
}

template <int P>
StepRoutine FunctionFor(Kind k) {
    switch (k) {
    case Kind::X: return FunctionRoutine<P, Kind::X>;
    case Kind::D: return FunctionRoutine<P, Kind::D>;
    default: return FunctionRoutine<P, Kind::Z>;
    }
}

// --- evaluation -------------------------------------------------------------------------

// Frames of this many slots live on the machine stack; larger ones in a buffer of the
// thread that grows to the largest frame it has needed.
constexpr std::uint32_t LocalSlots = 48;

Slot* SpillFrame(std::uint32_t size) {
    thread_local std::vector<Slot> frame;
    if (frame.size() < size) frame.resize(size);
    return frame.data();
}

[[noreturn]] void RaiseFailure(FailureKind kind) {
    switch (kind) {
    case FailureKind::Invalid: RaiseInvalidOp();
    case FailureKind::ZeroDivide: RaiseZeroDivide();
    case FailureKind::Overflow: RaiseOverflow();
    }
    RaiseOverflow();
}

// InRange for a value held as double: the same sum in extended precision, which cannot
// fail for parts of double range (squares below 2^2048, no NaN from numbers).
bool DoubleInRange(const Complex& c) {
    const long double re = c.Re, im = c.Im;
    const long double sqr = re * re + im * im;
    return !std::isnan(sqr) && sqr <= OverflowBound;
}

ExtComplex Run(const CompiledProgram& p, const ExtComplex& z, const FormulaParameters& parameters,
               RunState& st) {
    if (p.End == Ending::Empty) {
        st.Fault(FaultCause::EmptyFormula, 0);
        return {FaultZero, FaultZero};
    }
    st.Z = &z;
    Slot local[LocalSlots];
    Slot* frame = p.FrameSize <= LocalSlots ? local : SpillFrame(p.FrameSize);
    if (!p.Constants.empty()) {
        std::memcpy(static_cast<void*>(frame), p.Constants.data(), p.Constants.size() * sizeof(Slot));
    }
    if (p.ReadsParameters) {
        if (p.QSlot != NoSlot) frame[p.QSlot].X = parameters.Q;
        if (p.PSlot != NoSlot) frame[p.PSlot].X = parameters.P;
    }
    for (const Step& s : p.Steps) s.Run(s, frame, st);
    switch (p.End) {
    case Ending::TooDeep:
        st.Fault(FaultCause::NestingTooDeep, p.EndPos);
        if (st.Report) st.Report->StopPos = p.EndPos;
        return {FaultZero, FaultZero};
    case Ending::Failure:
        RaiseFailure(p.Failure);
    default:
        break;
    }
    bool inRange;
    ExtComplex w;
    if (p.ResultKind == Kind::D) {
        const Complex c = frame[p.Result].D;
        inRange = DoubleInRange(c);
        w = Widen(c);
    } else {
        w = p.ResultKind == Kind::X ? frame[p.Result].X : z;
        inRange = InRange(w);
    }
    if (st.Report) st.Report->StopPos = p.StopPos;
    if (inRange) return w;
    st.Fault(FaultCause::FinalRange, 0);
    return {RangeFaultValue, FaultZero};
}

}  // namespace

StepRoutine OperatorStep(unsigned char op, Kind a, Kind b) {
    switch (op) {
    case '+': return OperatorFor<OpKind::Add>(a, b);
    case '-': return OperatorFor<OpKind::Sub>(a, b);
    case '*': case MiddleDot: return OperatorFor<OpKind::Mul>(a, b);
    case '/': return OperatorFor<OpKind::Div>(a, b);
    case '^': return OperatorFor<OpKind::Pow>(a, b);
    default: return OperatorFor<OpKind::None>(a, b);  // "#", "&", "<", ">", "%", "~", backslash
    }
}

StepRoutine NegateStep(Kind k) {
    switch (k) {
    case Kind::X: return NegateRoutine<Kind::X>;
    case Kind::D: return NegateRoutine<Kind::D>;
    default: return NegateRoutine<Kind::Z>;
    }
}

StepRoutine ModulusStep(Kind k) {
    switch (k) {
    case Kind::X: return ModulusRoutine<Kind::X>;
    case Kind::D: return ModulusRoutine<Kind::D>;
    default: return ModulusRoutine<Kind::Z>;
    }
}

StepRoutine FaultStep() { return FaultRoutine; }

Kind FunctionResultKind(int p, Kind k) { return ResultKindOf(p, k); }

StepRoutine FunctionStep(int p, Kind k) {
    switch (p) {
    case FnSqr: return FunctionFor<FnSqr>(k);
    case FnSqrt: return FunctionFor<FnSqrt>(k);
    case FnExp: return FunctionFor<FnExp>(k);
    case FnLn: return FunctionFor<FnLn>(k);
    case FnAbs: return FunctionFor<FnAbs>(k);
    case FnSin: return FunctionFor<FnSin>(k);
    case FnCos: return FunctionFor<FnCos>(k);
    case FnTan: return FunctionFor<FnTan>(k);
    case FnCosh: return FunctionFor<FnCosh>(k);
    case FnSinh: return FunctionFor<FnSinh>(k);
    case FnTanh: return FunctionFor<FnTanh>(k);
    case FnGamma: return FunctionFor<FnGamma>(k);
    case FnBesselI0: return FunctionFor<FnBesselI0>(k);
    case FnBesselJ0: return FunctionFor<FnBesselJ0>(k);
    case FnSec: return FunctionFor<FnSec>(k);
    case FnCsc: return FunctionFor<FnCsc>(k);
    case FnCot: return FunctionFor<FnCot>(k);
    case FnDn: return FunctionFor<FnDn>(k);
    case FnSn: return FunctionFor<FnSn>(k);
    case FnCn: return FunctionFor<FnCn>(k);
    case FnRiemann: return FunctionFor<FnRiemann>(k);
    case FnTre: return FunctionFor<FnTre>(k);
    case FnTim: return FunctionFor<FnTim>(k);
    case FnCoth: return FunctionFor<FnCoth>(k);
    case FnEi: return FunctionFor<FnEi>(k);
    case FnDigamma: return FunctionFor<FnDigamma>(k);
    default: return nullptr;
    }
}

ExtComplex CompiledFormula::Evaluate(const ExtComplex& z, std::uint8_t& code) const {
    RunState st;
    try {
        const ExtComplex w = Run(*program_, z, parameters_, st);
        code = st.Code;
        return w;
    } catch (...) {
        code = st.Code;
        throw;
    }
}

ExtComplex CompiledFormula::Evaluate(const ExtComplex& z, FormulaReport& report) const {
    report = {};
    RunState st;
    st.Report = &report;
    return Run(*program_, z, parameters_, st);
}

ExtComplex CompiledFormula::Evaluate(const ExtComplex& z) const {
    RunState st;
    try {
        const ExtComplex w = Run(*program_, z, parameters_, st);
        FormulaError = st.Code;
        return w;
    } catch (...) {
        FormulaError = st.Code;
        throw;
    }
}

CompiledFormula CompiledFormula::WithParameters(const FormulaParameters& parameters) const {
    CompiledFormula other = *this;
    other.parameters_ = parameters;
    return other;
}

bool CompiledFormula::ReadsParameters() const { return program_->ReadsParameters; }

std::size_t CompiledFormula::Steps() const { return program_->Steps.size(); }
