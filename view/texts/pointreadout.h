// The values at the point: F(z), F′(z) by differences, stretch and turn, and the
// lines the window shows for them. Plain C++ without Qt; UTF-8.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "extcomplex.h"
#include "numberformat.h"
#include "samplemapper.h"

// Significant digits of the readout's numbers, unless at full precision (FullDigits).
inline constexpr int ReadoutDigits = 6;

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
    std::string Failure;       // the failure's name (FailureText)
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

// The lines to show, in the text language, for a readout: "z = …", "F(z) = …", "F′(z) = …",
// "Streckung |F′(z)| = …", "Drehung arg F′(z) = …°", or in their place what could not be
// formed and why. Numbers have `significant` digits (the turn keeps two decimals).
std::vector<std::string> ReadoutLines(const PointReadout& readout, int significant = ReadoutDigits);

// The first of those lines: z, F(z) (or why it cannot be formed, with the substitute value)
// and F′(z) (or why not, or that it is 0), without stretch and turn.
std::vector<std::string> ReadoutValueLines(const PointReadout& readout, int significant = ReadoutDigits);
