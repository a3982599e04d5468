#include "parameterinput.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "complexinput.h"
#include "controltexts.h"
#include "texts.h"

namespace {

// The first `keep` decimal digits of v > 0, rounded half away from zero from v's exact
// expansion (as the window's Qt rounds; printf would round a tie to even); `exponent` is
// the power of ten of the first digit, one more when the rounding carried over. Zero
// digits may round up to "1"; a negative count gives the exponent alone.
std::string RoundedDigits(double v, int keep, int& exponent) {
    // printf writes every digit asked for exactly; a double has fewer than 800.
    char exact[1100];
    std::snprintf(exact, sizeof exact, "%.800e", v);
    std::string all(1, exact[0]);
    const char* e = exact + 2;
    while (*e != 'e') all += *e++;
    exponent = std::atoi(e + 1);
    if (keep < 0) return {};
    std::string digits = all.substr(0, static_cast<std::size_t>(keep));
    const char next = static_cast<std::size_t>(keep) < all.size() ? all[static_cast<std::size_t>(keep)] : '0';
    if (next >= '5') {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i > 0) {
            ++digits[i - 1];
        } else {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
            if (digits.empty()) digits = "1";
        }
    }
    return digits;
}

// Digits with the power of ten of the first one, in fixed notation with a point and
// without trailing zeros after it.
std::string FixedText(std::string digits, int exponent) {
    if (exponent < 0) {
        digits.insert(0, static_cast<std::size_t>(-exponent), '0');
        exponent = 0;
    }
    const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() < whole) digits.append(whole - digits.size(), '0');
    std::string out = digits.substr(0, whole);
    std::string rest = digits.substr(whole);
    while (!rest.empty() && rest.back() == '0') rest.pop_back();
    return rest.empty() ? out : out + "." + rest;
}

// v with six significant digits where that needs no exponent (as printf's %g would write
// it, trailing zeros chopped), else with six decimals; rounded half away from zero.
std::string SixDigits(double v) {
    const std::string sign = v < 0 ? "-" : "";
    const double a = std::fabs(v);
    if (a == 0) return "0";
    int exponent = 0;
    const std::string digits = RoundedDigits(a, 6, exponent);
    if (exponent >= -4 && exponent < 6) return sign + FixedText(digits, exponent);
    // Six decimals (what rounds to 1E6, say): as many digits as reach the sixth place.
    RoundedDigits(a, -1, exponent);
    int first = 0;
    const std::string decimals = RoundedDigits(a, exponent + 7, first);
    if (decimals.empty()) return "0";
    return sign + FixedText(decimals, first);
}

// One part: the language's notation with a decimal comma.
std::string NumberText(long double x) {
    if (x == 0) return "0";
    std::string out;
    const long double a = std::fabs(x);
    if (a >= 1e-4L && a < 1e6L) {
        out = SixDigits(static_cast<double>(x));
    } else {
        const int k = static_cast<int>(std::floor(std::log10(a)));
        out = SixDigits(static_cast<double>(x / std::pow(10.0L, k))) + "*10^" +
              (k < 0 ? "(" + std::to_string(k) + ")" : std::to_string(k));
    }
    for (char& c : out)
        if (c == '.') c = ',';
    return out;
}

// One field: its value, or the message "name: why" in `message`.
std::optional<ExtComplex> ReadField(const std::string& name, const std::string& text, std::string& message) {
    ComplexInput input = ReadComplexValue(text);
    if (input.Ok) return input.Value;
    message = Fill(Tr("ParameterDialog", "%1: %2"), {name, input.Message});
    return std::nullopt;
}

}  // namespace

PathInput ReadPathFields(const PathFields& fields) {
    PathInput out;
    ParameterPath path;
    path.Shape = fields.Shape;
    path.Speed = fields.Speed;
    if (fields.Shape == PathShape::Circle) {
        const auto centre = ReadField(ControlText(controls::Centre), fields.Centre, out.Message);
        if (!centre) return out;
        const auto radius = ReadField(ControlText(controls::Radius), fields.Radius, out.Message);
        if (!radius) return out;
        if (radius->Im != 0) {
            out.Message = Tr("ParameterDialog", "Radius: eine reelle Zahl ab 0 wird gebraucht.");
            return out;
        }
        path.Centre = *centre;
        path.Radius = radius->Re;
    } else {
        const auto from = ReadField(ControlText(controls::From), fields.From, out.Message);
        if (!from) return out;
        const auto to = ReadField(ControlText(controls::To), fields.To, out.Message);
        if (!to) return out;
        path.From = *from;
        path.To = *to;
    }
    out.Message = CheckPath(path);
    if (out.Message.empty()) out.Path = path;
    return out;
}

ParameterInput ReadParameterValue(const std::string& name, const std::string& text) {
    ParameterInput out;
    out.Value = ReadField(name, text, out.Message);
    return out;
}

std::string ParameterValueText(const ExtComplex& value) {
    if (value.Im == 0) return NumberText(value.Re);
    const std::string im = NumberText(std::fabs(value.Im)) + "*I";
    if (value.Re == 0) return value.Im < 0 ? "-" + im : im;
    return NumberText(value.Re) + (value.Im < 0 ? "-" : "+") + im;
}
