// Compiling a formula: the reading of EvaluateFormula, step for step, recording what it
// would compute instead of computing it.
//
// The routines below mirror ParseExpression, ParseTerm, ParseOperand, ReadOperator,
// ContinueChain and ApplyFunction of the reader line by line, on the same rewritten text,
// with the same nesting limit. Where the reader computes, they emit a step; where the
// reader finds a fault, they emit a fault step; where the reader's reading ends, the
// program ends. Nothing of the reading depends on values: floating-point failures end an
// evaluation but never change what is read before them, and EXP catches failures only
// inside its exponential, after its argument has been read. So the trace is the same
// at every point, and the program needs no way back to the reader.
//
// What depends neither on Z nor on Q and P (literals, constants, and operations on them that
// neither fail nor fault) is computed here once. Q and P are read from slots that each
// evaluation fills with the values of its object.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "compiledformula.h"
#include "program.h"
#include "reader.h"

namespace {

// Thrown when groups nest deeper than MaxGroupDepth, as the reader throws EFormulaTooDeep.
struct NestingLimit {};

// A value of the program: Z, a constant, a waiting value or Q or P (Index 0 or 1), and how
// it is held.
struct Val {
    enum Where : std::uint8_t { Point, Constant, Temporary, Parameter };
    Where Of = Point;
    std::uint32_t Index = 0;
    Kind K = Kind::X;
};

// Until the slots are known, a step's operands hold the place of a value and its index.
constexpr std::uint32_t WhereShift = 30;
constexpr std::uint32_t IndexMask = (std::uint32_t{1} << WhereShift) - 1;

std::uint32_t Encode(const Val& v) { return (std::uint32_t{v.Of} << WhereShift) | v.Index; }

// A constant's value and how it is held: constants equal in both, the sign of a zero
// included, share one slot. Compared by value, never by the bytes of their storage
// (a long double has padding, and its format differs between machines). A constant with
// a NaN part is never shared, and never looked up.
struct ConstantKey {
    Kind K = Kind::X;
    long double Re = 0;
    long double Im = 0;

    static bool Same(long double a, long double b) { return a == b && std::signbit(a) == std::signbit(b); }
    bool operator==(const ConstantKey& o) const { return K == o.K && Same(Re, o.Re) && Same(Im, o.Im); }
};

bool HasNan(const ConstantKey& key) { return std::isnan(key.Re) || std::isnan(key.Im); }

ConstantKey KeyOf(const Slot& s, Kind k) {
    if (k == Kind::X) return {k, s.X.Re, s.X.Im};
    return {k, s.D.Re, s.D.Im};
}

struct ConstantKeyHash {
    // Sign, exponent and up to 128 bits of the significand of a part that is not a NaN.
    static std::uint64_t Part(long double x) {
        std::uint64_t h = std::signbit(x) ? 1 : 0;
        if (!std::isfinite(x)) return h + 2;
        int exponent = 0;
        const long double high = std::ldexp(std::frexp(std::fabs(x), &exponent), 64);  // below 2^64
        const auto top = static_cast<std::uint64_t>(high);
        const auto rest = static_cast<std::uint64_t>(std::ldexp(high - static_cast<long double>(top), 64));
        h = h * 0x9E3779B97F4A7C15ULL + static_cast<std::uint64_t>(exponent);
        h = (h ^ top) * 0xBF58476D1CE4E5B9ULL;
        return (h ^ rest) * 0x94D049BB133111EBULL;
    }
    std::size_t operator()(const ConstantKey& key) const {
        const std::uint64_t h = (Part(key.Re) * 31 + Part(key.Im)) * 31 + static_cast<std::uint64_t>(key.K);
        return static_cast<std::size_t>(h ^ (h >> 32U));
    }
};

// A constant is held as double when both parts survive the round trip to double, the
// sign of a zero included.
bool HeldByDouble(const ExtComplex& v) {
    const auto exact = [](long double x) {
        return ConstantKey::Same(static_cast<long double>(static_cast<double>(x)), x);
    };
    return exact(v.Re) && exact(v.Im);
}

class Compiler {
public:
    explicit Compiler(std::string_view formula);
    CompiledProgram Compile();

private:
    // The reading, as in the reader.
    Val Expression();
    Val Term();
    Val Operand();
    void ReadOperator();
    Val Chain(Val left);
    Val Function();

    // The program.
    Val Constant(const ExtComplex& v);
    Val Parameter(std::uint32_t index);
    void Release(const Val& v);
    Val Apply(StepRoutine routine, Kind result, Val a, const Val* b, std::size_t pos, bool foldable);
    void EmitFault(FaultCause cause, std::size_t pos);
    std::uint32_t Caller(std::size_t pos) const;
    void Resolve();

    std::string_view formula_;
    std::string text_;
    std::vector<std::size_t> inserted_;  // rewritten positions of the inserted "0"s, rising
    std::size_t length_ = 0;
    std::size_t pos_ = 1;
    unsigned char currentOp_ = 0;
    std::uint8_t currentLevel_ = 0;
    std::uint8_t pendingLevel_ = 0;
    int depth_ = 0;
    std::size_t stopPos_ = 0;

    CompiledProgram program_;
    std::vector<Slot> constants_;
    std::vector<Kind> constantKinds_;
    std::vector<std::uint32_t> constantUses_;  // values handed out and not yet consumed
    std::unordered_map<ConstantKey, std::uint32_t, ConstantKeyHash> constantIndex_;
    bool readsParameter_[2] = {false, false};  // Q, P
    std::uint32_t temporaries_ = 0;
    std::uint32_t maxTemporaries_ = 0;
    Val result_;
};

// Opens one group for the lifetime of the guard, refusing nesting beyond the limit.
class DepthGuard {
public:
    explicit DepthGuard(int& depth) : depth_(depth) {
        if (++depth_ > MaxGroupDepth) {
            --depth_;
            throw NestingLimit();
        }
    }
    ~DepthGuard() { --depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& depth_;
};

Compiler::Compiler(std::string_view formula) : formula_(formula), text_(RewriteFormula(formula)) {
    length_ = text_.size();
    for (std::size_t i = 0; i + 1 < formula.size(); ++i) {
        if (formula[i] == '(' && formula[i + 1] == '-') inserted_.push_back(i + 2 + inserted_.size());
    }
}

// Each inserted "0" before pos moves it one place; an inserted "0" itself belongs to the
// "-" behind it. As CallerPosition.
std::uint32_t Compiler::Caller(std::size_t pos) const {
    if (pos == 0) return 0;
    if (pos > length_) return static_cast<std::uint32_t>(formula_.size() + 1);
    const auto before = std::lower_bound(inserted_.begin(), inserted_.end(), pos) - inserted_.begin();
    return static_cast<std::uint32_t>(pos - static_cast<std::size_t>(before));
}

CompiledProgram Compiler::Compile() {
    if (formula_.empty()) {
        program_.End = Ending::Empty;
        return std::move(program_);
    }
    try {
        result_ = Expression();  // what follows the outermost group is never read
        program_.End = Ending::Value;
        program_.StopPos = Caller(stopPos_);
    } catch (const NestingLimit&) {
        program_.End = Ending::TooDeep;
        program_.EndPos = Caller(pos_ - 1);
    } catch (const EInvalidOp&) {
        program_.End = Ending::Failure;
        program_.Failure = FailureKind::Invalid;
    } catch (const EZeroDivide&) {
        program_.End = Ending::Failure;
        program_.Failure = FailureKind::ZeroDivide;
    } catch (const EOverflow&) {
        program_.End = Ending::Failure;
        program_.Failure = FailureKind::Overflow;
    }
    Resolve();
    return std::move(program_);
}

// --- the reading -----------------------------------------------------------------------

Val Compiler::Expression() {
    DepthGuard group(depth_);
    Val v = Term();
    while (currentLevel_ != 0) v = Chain(v);
    return v;
}

Val Compiler::Term() {
    Val v;
    if (CharOf(text_, pos_) == '-') {
        ++pos_;
        const Val u = Operand();
        v = Apply(NegateStep(u.K), u.K == Kind::D ? Kind::D : Kind::X, u, nullptr, 0, true);
    } else {
        v = Operand();
    }
    ReadOperator();
    while (currentLevel_ > pendingLevel_) v = Chain(v);
    return v;
}

Val Compiler::Operand() {
    const unsigned char c = CharOf(text_, pos_);
    if (c == '(') {
        ++pos_;
        return Expression();
    }
    if (StartsNumber(c)) return Constant(ReadNumberAt(text_, pos_));
    if (StartsFunction(c)) return Function();
    switch (c) {
    case 'I':
        ++pos_;
        return Constant({0, 1});
    case 'Z':
        ++pos_;
        return Val{Val::Point, 0, Kind::Z};
    case 'Q':
        ++pos_;
        return Parameter(ParameterQ);
    case 'P':
        if (pos_ == length_) {
            ++pos_;
            return Parameter(ParameterP);
        }
        if (CharOf(text_, pos_ + 1) == 'I') {
            pos_ += 2;
            return Constant({Pi, 0});
        }
        break;
    case Bar: {
        ++pos_;
        const Val u = Expression();
        return Apply(ModulusStep(u.K), Kind::X, u, nullptr, 0, true);
    }
    case CapitalEAcute:
        ++pos_;
        return Constant({Exp(Real(1)).ToExtended(), 0});
    default:
        break;
    }
    EmitFault(FaultCause::MissingOperand, pos_);
    return Constant({FaultZero, FaultZero});
}

// The last character of the text is never read as an operator.
void Compiler::ReadOperator() {
    if (pos_ >= length_) {
        currentLevel_ = 0;
        stopPos_ = 0;
        return;
    }
    currentOp_ = CharOf(text_, pos_);
    ++pos_;
    currentLevel_ = OperatorLevels[currentOp_];
    if (currentLevel_ == 0) {
        stopPos_ = pos_ - 1;
        if (!IsCloser(currentOp_)) EmitFault(FaultCause::UnexpectedCharacter, pos_ - 1);
    }
}

// The enclosing chain's level waits in this frame, as on the reader's stack.
Val Compiler::Chain(Val left) {
    const std::uint8_t savedLevel = pendingLevel_;
    Val acc = left;
    do {
        const Val a = acc;
        const unsigned char op = currentOp_;
        pendingLevel_ = currentLevel_;
        const std::size_t opPos = pos_ - 1;  // just read
        const Val b = Term();
        // A power reads the fault code of the moment: it is never computed here.
        acc = Apply(OperatorStep(op, a.K, b.K), Kind::D, a, &b, opPos, op != '^');
    } while (currentLevel_ >= pendingLevel_);
    pendingLevel_ = savedLevel;
    return acc;
}

Val Compiler::Function() {
    const std::size_t namePos = pos_;
    const int p = FindFunctionName(text_, pos_);
    if (!IsFunctionPosition(p)) {
        // The argument is not read: reading goes on just behind the "(".
        EmitFault(FaultCause::UnknownName, namePos);
        return Constant({FaultZero, FaultZero});
    }
    const Val u = Expression();
    return Apply(FunctionStep(p, u.K), FunctionResultKind(p, u.K), u, nullptr, namePos, true);
}

// --- the program ----------------------------------------------------------------------

Val Compiler::Constant(const ExtComplex& v) {
    Slot s;
    Kind k = Kind::X;
    if (HeldByDouble(v)) {
        k = Kind::D;
        s.D = CMake(Cartesian, static_cast<double>(v.Re), static_cast<double>(v.Im));
    } else {
        s.X = v;
    }
    const auto next = static_cast<std::uint32_t>(constants_.size());
    const ConstantKey key = KeyOf(s, k);
    std::uint32_t index = next;
    if (!HasNan(key)) index = constantIndex_.try_emplace(key, next).first->second;
    if (index == next) {
        constants_.push_back(s);
        constantKinds_.push_back(k);
        constantUses_.push_back(0);
    }
    ++constantUses_[index];
    return Val{Val::Constant, index, k};
}

// Q or P: never a constant, whatever its value.
Val Compiler::Parameter(std::uint32_t index) {
    readsParameter_[index] = true;
    return Val{Val::Parameter, index, Kind::X};
}

// A constant consumed by a computation here; the newest unused ones are dropped.
void Compiler::Release(const Val& v) {
    --constantUses_[v.Index];
    while (!constantUses_.empty() && constantUses_.back() == 0) {
        const ConstantKey key = KeyOf(constants_.back(), constantKinds_.back());
        if (!HasNan(key)) constantIndex_.erase(key);
        constants_.pop_back();
        constantKinds_.pop_back();
        constantUses_.pop_back();
    }
}

// One step on a and (for an operator) b. Operands that are constants give a constant,
// computed here, when the step neither fails nor faults; otherwise the step is kept.
Val Compiler::Apply(StepRoutine routine, Kind result, Val a, const Val* b, std::size_t pos,
                    bool foldable) {
    if (foldable && a.Of == Val::Constant && (b == nullptr || b->Of == Val::Constant)) {
        Slot frame[3];
        frame[0] = constants_[a.Index];
        if (b) frame[1] = constants_[b->Index];
        const Step step{routine, 0, 1, 2, 0};
        RunState st;
        bool computed = true;
        try {
            routine(step, frame, st);
        } catch (const Exception&) {
            computed = false;
        }
        if (computed && st.Code == FormulaOk) {
            if (b) Release(*b);
            Release(a);
            return Constant(result == Kind::X ? frame[2].X : Widen(frame[2].D));
        }
    }
    // Waiting values are taken from the top: b above a.
    if (b && b->Of == Val::Temporary) --temporaries_;
    if (a.Of == Val::Temporary) --temporaries_;
    const Val dst{Val::Temporary, temporaries_++, result};
    maxTemporaries_ = std::max(maxTemporaries_, temporaries_);
    program_.Steps.push_back(Step{routine, Encode(a), Encode(b ? *b : a), dst.Index, Caller(pos)});
    return dst;
}

void Compiler::EmitFault(FaultCause cause, std::size_t pos) {
    program_.Steps.push_back(Step{FaultStep(), static_cast<std::uint32_t>(cause), 0, 0, Caller(pos)});
}

// Slots: the constants still used, then Q and P if the text reads them, then the waiting
// values.
void Compiler::Resolve() {
    std::vector<std::uint32_t> constantSlot(constants_.size(), 0);
    const StepRoutine fault = FaultStep();
    const auto use = [&](std::uint32_t ref) {
        if ((ref >> WhereShift) == Val::Constant) constantSlot[ref & IndexMask] = 1;
    };
    for (const Step& s : program_.Steps) {
        if (s.Run == fault) continue;
        use(s.A);
        use(s.B);
    }
    if (program_.End == Ending::Value) use(Encode(result_));
    std::vector<bool> used(constants_.size());
    for (std::size_t c = 0; c < constants_.size(); ++c) used[c] = constantSlot[c] != 0;
    std::uint32_t next = 0;
    for (std::size_t c = 0; c < constants_.size(); ++c) {
        if (!used[c]) continue;
        constantSlot[c] = next++;
        program_.Constants.push_back(constants_[c]);
    }
    std::uint32_t parameterSlot[2] = {NoSlot, NoSlot};
    for (std::uint32_t i = 0; i < 2; ++i) {
        if (readsParameter_[i]) parameterSlot[i] = next++;
    }
    program_.QSlot = parameterSlot[ParameterQ];
    program_.PSlot = parameterSlot[ParameterP];
    program_.ReadsParameters = readsParameter_[ParameterQ] || readsParameter_[ParameterP];
    const std::uint32_t firstTemporary = next;
    const auto slot = [&](std::uint32_t ref) -> std::uint32_t {
        switch (ref >> WhereShift) {
        case Val::Point: return 0;  // not a slot: Z is read where the caller keeps it
        case Val::Constant: return constantSlot[ref & IndexMask];
        case Val::Parameter: return parameterSlot[ref & IndexMask];
        default: return firstTemporary + (ref & IndexMask);
        }
    };
    for (Step& s : program_.Steps) {
        if (s.Run == fault) continue;
        s.A = slot(s.A);
        s.B = slot(s.B);
        s.Dst = firstTemporary + s.Dst;
    }
    program_.FrameSize = firstTemporary + maxTemporaries_;
    if (program_.End == Ending::Value) {
        program_.Result = slot(Encode(result_));
        program_.ResultKind = result_.K;
    }
}

}  // namespace

CompiledFormula::CompiledFormula(std::string_view text) : parameters_(FixedParameters()) {
    // Places and slots are held in 30 bits.
    if (text.size() >= (std::size_t{1} << 29)) throw std::length_error("formula too long");
    Compiler compiler(text);
    program_ = std::make_shared<const CompiledProgram>(compiler.Compile());
}
