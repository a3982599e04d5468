#include "phasecolour.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr int WheelSteps = 4096;  // hue steps of the table, a turn: under 0.1 degree each

// The wheel at full brightness, as channels 0..1, one entry per hue step.
struct Wheel {
    std::array<std::array<float, 3>, WheelSteps> Channels;
    Wheel() {
        for (int i = 0; i < WheelSteps; ++i) {
            const double t = 2 * std::numbers::pi * i / WheelSteps;
            for (int c = 0; c < 3; ++c)
                Channels[i][c] = static_cast<float>(0.5 + 0.5 * std::cos(t - c * 2 * std::numbers::pi / 3));
        }
    }
};

const Wheel& TheWheel() {
    static const Wheel wheel;
    return wheel;
}

Rgb Compose(const std::array<float, 3>& channels, double brightness) {
    Rgb rgb = 0;
    for (float c : channels) {
        const double v = std::clamp(c * brightness, 0.0, 1.0) * 255 + 0.5;  // rounded to nearest
        rgb = (rgb << 8) | static_cast<Rgb>(v);
    }
    return rgb;
}

}  // namespace

Rgb PhaseWheel(double argument, double brightness) {
    const double turns = argument / (2 * std::numbers::pi);
    const double step = (turns - std::floor(turns)) * WheelSteps;
    const int i = static_cast<int>(step + 0.5) % WheelSteps;
    return Compose(TheWheel().Channels[i], brightness);
}

// Both parts are scaled by the power of two of the larger one, so that values far beyond
// the range of double keep their argument and modulus; the rest is plain double maths on
// finite numbers that cannot fail.
Rgb PhaseColour(const ExtComplex& w) {
    if (std::isnan(w.Re) || std::isnan(w.Im)) return PhaseGrey;
    if (std::isinf(w.Re) || std::isinf(w.Im)) return ClWhite;
    if (w.Re == 0 && w.Im == 0) return ClBlack;
    const long double larger = std::max(std::fabs(w.Re), std::fabs(w.Im));
    // Within these bounds the squared modulus neither overflows nor loses the smaller
    // part to underflow that matters: the common case, without scaling.
    constexpr long double Small = 0x1p-400L, Large = 0x1p400L;
    int e = 0;
    double re = static_cast<double>(w.Re), im = static_cast<double>(w.Im);
    if (larger < Small || larger > Large) {
        e = std::ilogb(larger);
        re = static_cast<double>(std::scalbn(w.Re, -e));
        im = static_cast<double>(std::scalbn(w.Im, -e));
    }
    const double log2Modulus = e + 0.5 * std::log2(re * re + im * im);
    const double saw = log2Modulus - std::floor(log2Modulus);
    return PhaseWheel(std::atan2(im, re), PhaseDarkest + (PhaseBrightest - PhaseDarkest) * saw);
}

Rgb PhaseColour(const SampleValue& v) { return v.Code != 0 ? PhaseGrey : PhaseColour(v.W); }
