/*
 * Evaluates a function at a point, estimates its derivative there from differences, and words the
 * result. ReadPoint first probes z through Sample, which turns a fault code, a value that is not
 * finite or an Exception into a ReadoutProblem, and then lets Differentiate try up to three
 * shrinking steps. What they find is collected in one PointReadout, whose Status tells which
 * fields carry a result. The line builders work from that struct alone: ReadoutValueLines words z,
 * F and F′, and ReadoutLines extends its list by stretch and turn.
 */
#include "pointreadout.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <utility>

#include "faulttexts.h"
#include "fpmath.h"
#include "numberformat.h"
#include "texts.h"

namespace {

using Cx = std::complex<long double>;

Cx ToCx(const ExtComplex& z) { return {z.Re, z.Im}; }
ExtComplex ToExt(const Cx& z) { return {z.real(), z.imag()}; }
bool Finite(const Cx& z) { return std::isfinite(z.real()) && std::isfinite(z.imag()); }
// The modulus without overflow of the squares.
long double Modulus(const Cx& z) { return std::hypot(z.real(), z.imag()); }

constexpr long double Eps = 0x1p-52L;  // the evaluator rounds its operands to double
// Steps tried one after another: each 16 times smaller than the one before.
constexpr int Attempts = 3;
constexpr int AttemptShrink = 4;  // bits
// The x and y quotients of an analytic F agree to this (relative) and 100 times the noise.
constexpr long double AgreeRelative = 1e-6L;
constexpr long double NoiseFactor = 100;
// A smaller step is tried while the error estimate is above this (relative).
constexpr long double GoodRelative = 1e-10L;
// The Richardson correction stays this small relative to the derivative.
constexpr long double RichardsonRelative = 1e-3L;
// F′ below this many times the noise is 0.
constexpr long double CriticalFactor = 1000;

// One evaluation. W and Code keep what the evaluator returned even when Problem is set, which lets
// ReadPoint pass on a substitute value; after an Exception both stay 0.
struct Probe {
    ReadoutProblem Problem = ReadoutProblem::None;
    Cx W;
    std::uint8_t Code = 0;
    std::string Failure;
};

Probe Sample(const std::function<SampleValue(const ExtComplex&)>& evaluate, const Cx& at) {
    Probe p;
    try {
        const SampleValue v = evaluate(ToExt(at));
        p.W = ToCx(v.W);
        p.Code = v.Code;
        // The code is tested before finiteness, so a faulted sample is reported by its code even
        // if its value is infinite.
        if (v.Code != FormulaOk) p.Problem = ReadoutProblem::FaultCode;
        else if (!Finite(p.W)) p.Problem = ReadoutProblem::NotFinite;
    } catch (const Exception& e) {
        p.Problem = ReadoutProblem::Failure;
        p.Failure = FailureText(e);
    }
    return p;
}

// The outcome of one step size. Derivative, Error and Noise count only while Problem is None;
// otherwise the Problem fields tell what went wrong and where.
struct Attempt {
    ReadoutProblem Problem = ReadoutProblem::None;
    Cx ProblemAt;
    std::uint8_t ProblemCode = 0;
    std::string Failure;
    Cx Derivative;
    long double Error = 0;
    long double Noise = 0;
    bool Good = false;  // no smaller step needed
};

// F′(z) with step h along the real and the imaginary axis.
Attempt Differentiate(const std::function<SampleValue(const ExtComplex&)>& evaluate, const Cx& z,
                      long double h, long double valueModulus) {
    // In units of h. The points ±1 serve both the difference with step h (±2, ±1) and the one with
    // step h/2 (±1, ±0.5), so an axis takes six evaluations instead of eight.
    static constexpr long double Offsets[6] = {-2, -1, -0.5L, 0.5L, 1, 2};
    Attempt a;
    long double largest = valueModulus;
    Cx quotient[2], correction[2];
    for (int axis = 0; axis < 2; ++axis) {
        const Cx direction = axis == 0 ? Cx(1, 0) : Cx(0, 1);
        Cx f[6];
        for (int k = 0; k < 6; ++k) {
            const Cx at = z + direction * (Offsets[k] * h);
            Probe p = Sample(evaluate, at);
            // The first bad point ends the attempt, because the formulas below need all six
            // values. The caller may still succeed with a smaller step that stays clear of it.
            if (p.Problem != ReadoutProblem::None) {
                a.Problem = p.Problem;
                a.ProblemAt = at;
                a.ProblemCode = p.Code;
                a.Failure = std::move(p.Failure);
                return a;
            }
            f[k] = p.W;
            largest = std::max(largest, Modulus(p.W));
        }
        // d1 has step h and d2 step h/2, hence the divisors 12h and 6h. Their leading errors are
        // in the ratio 16 to 1 and cancel in r: for F = z^5 at 0 with h = 1, d1 is -4 and d2 is
        // -0.25, so r = (-4 + 4) / 15 = 0, the exact derivative.
        const Cx d1 = (f[0] - 8.0L * f[1] + 8.0L * f[4] - f[5]) / (12 * h);
        const Cx d2 = (f[1] - 8.0L * f[2] + 8.0L * f[3] - f[4]) / (6 * h);
        const Cx r = (16.0L * d2 - d1) / 15.0L;
        // ∂F/∂y = i·F′ for an analytic F.
        quotient[axis] = axis == 0 ? r : r * Cx(0, -1);
        // How far the extrapolation moved the finer difference. A large shift means that h is
        // still too coarse for F here.
        correction[axis] = r - d2;
    }
    // A rounding error in F is divided by h, so this estimate grows 16-fold with each smaller
    // step.
    a.Noise = Eps * largest / h;
    a.Derivative = (quotient[0] + quotient[1]) / 2.0L;
    a.Error = Modulus(quotient[0] - quotient[1]) / 2;
    if (!Finite(a.Derivative) || !std::isfinite(a.Error) || !std::isfinite(a.Noise)) {
        a.Problem = ReadoutProblem::NotFinite;
        a.ProblemAt = z;
        return a;
    }
    const long double size = std::max(Modulus(quotient[0]), Modulus(quotient[1]));
    const long double floor = NoiseFactor * a.Noise;
    const long double shift = std::max(Modulus(correction[0]), Modulus(correction[1]));
    // Twice Error is the full gap between the axes. For F = conj(z) the quotients are 1 and -1, so
    // the gap 2 far exceeds 1e-6 and the attempt is rejected. The floor keeps mere rounding from
    // failing the test where the derivative is close to 0.
    if (2 * a.Error > AgreeRelative * size + floor || shift > RichardsonRelative * size + floor) {
        a.Problem = ReadoutProblem::Inconsistent;
        a.ProblemAt = z;
    }
    // May be set on an inconsistent attempt too; ReadPoint looks at it only after it has found
    // Problem to be None.
    a.Good = a.Error <= GoodRelative * size + floor;
    return a;
}

std::string CodeText(std::uint8_t code) {
    switch (code) {
    case FormulaSyntax: return Tr("Readout", "Syntaxfehler in der Formel (Fehlercode 1)");
    case FormulaGuard:
        return Tr("Readout", "ein Rechenschutz hat gegriffen, etwa bei einer Division durch null (Fehlercode 2)");
    case FormulaOutOfRange: return Tr("Readout", "Wert außerhalb des Bereichs (Fehlercode 4)");
    // Other codes are shown by number; to_string makes a number of the 8-bit code, where streaming
    // it would give a character.
    default: return Fill(Tr("Readout", "Fehlercode %1"), {std::to_string(code)});
    }
}

// With atZ the text names no place, since the problem is at z itself. Otherwise a problem at
// another point of the stencil is followed by that point.
std::string ProblemText(const PointReadout& r, bool atZ, int significant) {
    std::string s;
    switch (r.Problem) {
    case ReadoutProblem::FaultCode: s = CodeText(r.ProblemCode); break;
    case ReadoutProblem::Failure: s = r.Failure; break;
    case ReadoutProblem::NotFinite: s = Tr("Readout", "kein endlicher Wert"); break;
    case ReadoutProblem::Inconsistent:
        // Returns early because this verdict is about z as a whole and not about a single point.
        return Tr("Readout", "die Differenzen in x- und y-Richtung stimmen nicht überein (F ist hier "
                             "nicht komplex differenzierbar, oder eine Singularität liegt zu nahe)");
    default: return Tr("Readout", "unbekannter Grund");
    }
    const bool elsewhere = r.ProblemAt.Re != r.Z.Re || r.ProblemAt.Im != r.Z.Im;
    if (!atZ && elsewhere)
        s = Fill(Tr("Readout", "%1 in der Nähe, bei z = %2"), {s, FormatComplex(r.ProblemAt, significant)});
    return s;
}

}  // namespace

PointReadout ReadPoint(const std::function<SampleValue(const ExtComplex&)>& evaluate,
                       const ExtComplex& z) {
    PointReadout r;
    r.Z = z;
    const Cx zc = ToCx(z);
    Probe value = Sample(evaluate, zc);
    r.F = ToExt(value.W);
    r.Code = value.Code;
    if (value.Problem != ReadoutProblem::None) {
        r.Status = ReadoutStatus::NoValue;
        r.Problem = value.Problem;
        r.ProblemAt = z;
        r.ProblemCode = value.Code;
        r.Failure = std::move(value.Failure);
        return r;
    }
    // Holds for the returns below until a derivative has been accepted: F is known, F′ is not.
    r.Status = ReadoutStatus::NoDerivative;
    const long double size = Modulus(zc);
    // Two finite parts can still have a modulus that overflows, and the step could not be scaled
    // from an infinite size.
    if (!std::isfinite(size)) {
        r.Problem = ReadoutProblem::NotFinite;
        r.ProblemAt = z;
        return r;
    }
    // A power of two between eps^(1/7) and twice that, times max(1, |z|).
    long double h = std::ldexp(1.0L, std::ilogb(std::max(1.0L, size)) - 7);
    // The first step whose estimate is good enough; else the best estimate of those that
    // are consistent; else the problem of the smallest step.
    Attempt a, best;
    bool found = false;
    // For |z| = 5 the exponent is 2, so the steps are 2^-5, 2^-9 and 2^-13; for |z| up to 1 they
    // start at 2^-7.
    for (int attempt = 0; attempt < Attempts; ++attempt, h = std::ldexp(h, -AttemptShrink)) {
        a = Differentiate(evaluate, zc, h, Modulus(value.W));
        // An attempt with a problem does not displace an earlier usable one, so a smaller step can
        // only improve the result.
        if (a.Problem == ReadoutProblem::None && (!found || a.Error < best.Error)) {
            best = a;
            found = true;
            r.Step = h;
            if (a.Good) break;
        }
    }
    // Without a usable attempt, a still holds the last one with its problem. The loop has by then
    // shrunk h once more than it was used, which the shift back undoes.
    if (found) a = best;
    else r.Step = std::ldexp(h, AttemptShrink);
    if (a.Problem != ReadoutProblem::None) {
        r.Problem = a.Problem;
        r.ProblemAt = ToExt(a.ProblemAt);
        r.ProblemCode = a.ProblemCode;
        r.Failure = std::move(a.Failure);
        return r;
    }
    // A part below what the differences resolve is shown as 0, not as noise.
    const long double resolved = std::max(2 * a.Error, 10 * a.Noise);
    Cx d = a.Derivative;
    // With Error 1e-9 and Noise 1e-12 the limit is 2e-9, and a part of 1e-9 becomes 0. Each part
    // is judged alone, so a real derivative does not show a stray imaginary part.
    if (std::fabs(d.real()) <= resolved) d.real(0);
    if (std::fabs(d.imag()) <= resolved) d.imag(0);
    r.Derivative = ToExt(d);
    r.DerivativeError = a.Error;
    r.Stretch = Modulus(d);
    // Stretch comes from the cleaned d. If both parts were set to 0 it is 0 and passes this test,
    // so atan2 below does not see a zero derivative.
    if (r.Stretch <= CriticalFactor * a.Noise) {
        r.Status = ReadoutStatus::Critical;
        return r;
    }
    r.Status = ReadoutStatus::Ok;
    long double turn = std::atan2(d.imag(), d.real()) * (180 / Pi);
    // atan2 gives -180 degrees for a negative real part with an imaginary part of −0; adding 360
    // keeps the range (−180, 180].
    if (turn <= -180) turn += 360;
    r.TurnDegrees = turn;
    return r;
}

std::vector<std::string> ReadoutValueLines(const PointReadout& r, int significant) {
    std::vector<std::string> lines{"z = " + FormatComplex(r.Z, significant)};
    if (r.Status == ReadoutStatus::NoValue) {
        lines.push_back(Fill(Tr("Readout", "F(z) kann nicht gebildet werden: %1"), {ProblemText(r, true, significant)}));
        // Only a fault code comes with a substitute value worth showing; after an Exception F is
        // just its initial 0.
        if (r.Problem == ReadoutProblem::FaultCode)
            lines.push_back(Fill(Tr("Readout", "Ersatzwert F(z) = %1"), {FormatComplex(r.F, significant)}));
        return lines;
    }
    lines.push_back("F(z) = " + FormatComplex(r.F, significant));
    switch (r.Status) {
    case ReadoutStatus::NoDerivative:
        lines.push_back(Fill(Tr("Readout", "F′(z) kann nicht gebildet werden: %1"),
                             {ProblemText(r, false, significant)}));
        break;
    case ReadoutStatus::Critical: lines.push_back(Tr("Readout", "F′(z) = 0 im Rahmen der Rechengenauigkeit")); break;
    default: lines.push_back("F\u2032(z) = " + FormatComplex(r.Derivative, significant)); break;
    }
    return lines;
}

std::vector<std::string> ReadoutLines(const PointReadout& r, int significant) {
    std::vector<std::string> lines = ReadoutValueLines(r, significant);
    // Without F or F′ there is no stretch or turn, and the lines already explain why.
    switch (r.Status) {
    case ReadoutStatus::Critical:
        lines.push_back(Tr("Readout", "Kritischer Punkt: Winkel werden hier nicht erhalten"));
        break;
    case ReadoutStatus::Ok: {
        lines.push_back(Fill(Tr("Readout", "Streckung |F′(z)| = %1"), {FormatNumber(r.Stretch, significant)}));
        // Two decimals of a degree.
        const long double turn = std::round(r.TurnDegrees * 100) / 100;
        // Eight digits hold the three whole digits and two decimals of an angle, whatever
        // precision the other numbers use.
        lines.push_back(Fill(Tr("Readout", "Drehung arg F′(z) = %1°"), {FormatNumber(turn, 8)}));
        break;
    }
    default: break;
    }
    return lines;
}
