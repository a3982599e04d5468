// What the window tells the user about the formula and the point: numbers in German
// notation, messages about the reading of the formula and the faults of a drawing, and the
// values at the point (F(z), F′(z), stretch and turn).
//
// Everything here is plain C++ without Qt: pure functions of their arguments. Every
// returned string is UTF-8; formula texts come in as 8-bit Windows-1252 bytes and are
// quoted only as short excerpts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "extcomplex.h"
#include "fktkomplex.h"
#include "samplemapper.h"

// --- numbers ------------------------------------------------------------------------

// x rounded to `significant` digits (1 to 20) with a decimal comma and the minus sign
// U+2212: fixed notation for 1E−4 <= |x| < 1E6 after rounding ("0,95", "−1,5", "123457"),
// otherwise a mantissa and a power of ten ("1E10", "1,234E−7"). Trailing zeros are
// dropped; 0 and −0 are "0". NaN is "nicht definiert", infinities "unendlich" and
// "−unendlich".
std::string FormatNumber(long double x, int significant = 6);

// "a + bi" or "a − bi" from FormatNumber of both parts ("0,95 + 0i", "1,2 − 3,4i"); a
// part that is not finite makes it the pair "(a; b)" in words ("(unendlich; 0)").
std::string FormatComplex(const ExtComplex& z, int significant = 6);

// A count with dots between groups of three digits ("3.492", "1.000.000").
std::string FormatCount(std::size_t n);

// --- formula messages ---------------------------------------------------------------

enum class MessageKind {
    None,        // nothing to say
    Syntax,      // a syntax fault (code 1)
    UnreadRest,  // the reading ends before the text does: the rest is never read
    Guard,       // an arithmetic guard gave a substitute value (code 2)
    Range,       // a value out of range gave a substitute value (code 4)
};

struct FormulaMessage {
    MessageKind Kind = MessageKind::None;
    std::size_t Pos = 0;  // place in the formula text from 1; 0 where there is none
    std::string Text;     // German, UTF-8; empty for None
};

// At most this many characters of a formula text are quoted in one excerpt; a longer
// piece is cut and marked with "…".
inline constexpr std::size_t ExcerptLength = 20;

// A piece of a formula text (Windows-1252 bytes) as UTF-8: at most `limit` bytes from
// `from` (0-based), "…" where it is cut. Control bytes and the five bytes Windows-1252
// leaves undefined are written as "\x01"; nothing is passed through raw.
std::string QuoteFormula(std::string_view text, std::size_t from = 0,
                         std::size_t limit = ExcerptLength);

// What the reading of `text` found, from the report of one evaluation of it (at the point;
// the report's syntax faults and its stop do not depend on the point). In this order:
//  1. a syntax fault: the report's first fault if it has code 1, else its last one. When
//     it is an unexpected character that ended the whole formula, the message is about the
//     unread rest (kind UnreadRest) instead;
//  2. a rest that is never read (report.StopPos), with the reason;
//  3. a last character that is never read: the reader never reads the last character as
//     an operator, so in "2Z" the "Z" and in "Z+" the "+" are dropped without a fault
//     (a final closer or blank is harmless and not mentioned). This reads the text once
//     more with one character appended;
//  4. the guard or range fault at the point: the first fault, and the last one when it
//     differs (each with its substitute value);
//  5. nothing (kind None).
FormulaMessage DescribeReading(std::string_view text, const FormulaReport& report);

// The faults of the samples of one drawing.
struct SampleTally {
    std::size_t Samples = 0;
    // For each sample whose last fault has code 2 or 4: that fault's cause, counted.
    std::map<FaultCause, std::size_t> Faults;
};

// Counts one sample with its report (Samples + 1, and its last fault if code 2 or 4).
void TallySample(SampleTally& tally, const FormulaReport& report);

// The German name of a cause of code 2 or 4 ("Division durch null") and its substitute
// value as written in messages ("1E10"); empty for the other causes.
std::string FaultCauseText(FaultCause cause);
std::string SubstituteText(FaultCause cause);

// The guard and range faults of a drawing: the most frequent cause first, with its count
// among the samples and its substitute value ("Division durch null an 12 von 3.492
// Punkten: Ersatzwert 1E10"), then the others by falling count after "; ". Kind Guard or
// Range after the most frequent cause's code; None (empty) without such faults. Causes of
// other codes are not counted.
FormulaMessage DescribeSamples(const SampleTally& tally);

// A drawing ended by a floating-point failure at z:
// "Zeichnung abgebrochen bei z = 0,95 + 0i: Floating point overflow". The failure's
// message is kept as given.
std::string DescribeFailure(const ExtComplex& z, const std::string& failureMessage);

// --- values at the point ------------------------------------------------------------

enum class ReadoutStatus {
    Ok,            // F(z) and F′(z) formed
    NoValue,       // F(z) cannot be formed: a fault code or a failure at z
    NoDerivative,  // F(z) formed, F′(z) not (see Problem)
    Critical,      // F′(z) is 0 within what the differences resolve
};

enum class ReadoutProblem {
    None,
    FaultCode,     // the evaluation at ProblemAt gave fault code ProblemCode
    Failure,       // the evaluation at ProblemAt raised a floating-point failure
    NotFinite,     // a value that is not finite, without a fault code
    Inconsistent,  // the difference quotients disagree: F is not complex differentiable
                   // here, or a singularity lies too close
};

struct PointReadout {
    ExtComplex Z;
    ReadoutStatus Status = ReadoutStatus::NoValue;
    ExtComplex F;              // the value at z (the substitute value when Code != 0)
    std::uint8_t Code = 0;     // the fault code at z
    ExtComplex Derivative;     // F′(z) for Ok and Critical
    long double Stretch = 0;   // |F′(z)|
    long double TurnDegrees = 0;      // arg F′(z) in degrees, in (−180, 180]
    long double DerivativeError = 0;  // estimate: half the gap between the x and y quotients
    long double Step = 0;      // the difference step h used (or last tried)
    ReadoutProblem Problem = ReadoutProblem::None;  // why F or F′ is missing
    ExtComplex ProblemAt;      // where it arose: z or a point of the stencil
    std::uint8_t ProblemCode = 0;
    std::string Failure;       // the failure's message
};

// Evaluates F at z and its derivative by differences. `evaluate` may raise floating-point
// failures (any Exception of fpmath.h); they are caught and reported, nothing leaves.
//
// F′ is the 4-point central difference D(h) = (F(z−2h) − 8F(z−h) + 8F(z+h) − F(z+2h))/12h,
// extrapolated over h and h/2 (16·D(h/2) − D(h))/15 (error of order h^6), formed along the
// real and along the imaginary axis (F′ = ∂F/∂x = −i·∂F/∂y for an analytic F). The step is
// a power of two near eps^(1/7)·max(1,|z|) with eps = 2^−52: the evaluator rounds its
// operands to double. The two directions must agree (Cauchy–Riemann); where they do not,
// or a stencil point faults or fails, the step is tried again 16 and 256 times smaller
// before F′ is given up. F′ counts as 0 (a critical point) when it is below 1000 times the
// rounding noise eps·max|F|/h of the stencil.
PointReadout ReadPoint(const std::function<SampleValue(const ExtComplex&)>& evaluate,
                       const ExtComplex& z);

// The German lines to show for a readout: "z = …", "F(z) = …", "F′(z) = …",
// "Streckung |F′(z)| = …", "Drehung arg F′(z) = …°", or in their place what could not be
// formed and why.
std::vector<std::string> ReadoutLines(const PointReadout& readout);
