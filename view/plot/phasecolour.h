// The phase colouring of a complex value: the hue shows its argument, the brightness
// steps at every power of two of its modulus.
//
// Hue: a continuous wheel, red at argument 0, then counterclockwise yellow (pi/3), green
// (2 pi/3), cyan (pi), blue (4 pi/3) and magenta (5 pi/3). The wheel is sinusoidal (each
// channel a shifted cosine), which has no sharp bands at the secondary colours and keeps
// the sum of the channels constant, unlike the six linear ramps of an HSV wheel.
// Brightness: a sawtooth over log2 |w|, darkest just above each 2^k and brightest just
// below the next, so rings of equal modulus show. Zeros and poles become the points
// where every hue meets and the rings crowd.
#pragma once

#include "canvas.h"
#include "extcomplex.h"
#include "samplemapper.h"

// Samples without a meaningful value: substitute values (a fault code set) and
// floating-point failures.
inline constexpr Rgb PhaseGrey = 0x808080;
// The darkest and the brightest share of the wheel's colour on the sawtooth.
inline constexpr double PhaseDarkest = 0.55;
inline constexpr double PhaseBrightest = 1.0;

// The colour of a value. An exact zero is black, an infinite modulus white, NaN grey.
Rgb PhaseColour(const ExtComplex& w);
// The colour of a mapped sample: grey when the evaluator set a fault code (a guard or
// range substitute, or a formula that cannot be read), else the colour of its value.
Rgb PhaseColour(const SampleValue& v);
// The wheel's colour at an argument (radians, any turn) and brightness share (0..1].
Rgb PhaseWheel(double argument, double brightness);
