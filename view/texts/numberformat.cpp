/*
 * Builds the number texts of the window from digits that printf has rounded. FormatReal does the
 * work for single reals: it settles NaN, infinities and zero first, then takes digits and exponent
 * apart and sets them again as fixed or power-of-ten notation. The public functions choose the
 * notation or combine its results, and each of them asks for the text language anew, so a language
 * change shows in the next call.
 */
#include "numberformat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "texts.h"

namespace {

constexpr const char* Minus = "\u2212";  // −

bool English() { return CurrentTextLanguage() == TextLanguage::English; }

std::string FormatReal(long double x, int significant, bool scientific) {
    if (std::isnan(x)) return English() ? "undefined" : "nicht definiert";
    const char* infinity = English() ? "infinity" : "unendlich";
    if (std::isinf(x)) return x > 0 ? infinity : std::string(Minus) + infinity;
    if (x == 0) return "0";
    significant = std::clamp(significant, 1, FullDigits);
    // printf rounds to the digits wanted; its exponent is that of the rounded value.
    char buf[96];
    // Rounding comes before the choice of notation: 999999.7 at 6 digits prints as 1.00000e+06, so
    // the exponent is 6 and the result is "1E6", not "1000000".
    std::snprintf(buf, sizeof buf, "%.*Le", significant - 1, std::fabs(x));
    std::string digits;
    const char* p = buf;
    // Keeping digits alone drops the decimal point, whichever character the C locale uses for it.
    for (; *p != 'e' && *p != '\0'; ++p)
        if (*p >= '0' && *p <= '9') digits += *p;
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out = std::signbit(x) ? Minus : "";
    if (!scientific && exponent >= -4 && exponent < 6) {
        std::string whole, fraction;
        if (exponent >= 0) {
            // 1200 has the digits "12" and exponent 3, so w is 4 and "12" is padded to "1200".
            const std::size_t w = static_cast<std::size_t>(exponent) + 1;
            whole = digits.substr(0, std::min(w, digits.size()));
            whole.append(w - whole.size(), '0');
            if (digits.size() > w) fraction = digits.substr(w);
        } else {
            whole = "0";
            // 0.00123 has the digits "123" and exponent -3: two zeros go in front, giving
            // "0,00123" in German.
            fraction = std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        }
        out += whole;
        if (!fraction.empty()) out += DecimalSeparator() + fraction;
    } else {
        out += digits[0];
        if (digits.size() > 1) out += DecimalSeparator() + digits.substr(1);
        out += "E";
        if (exponent < 0) out += Minus;
        out += std::to_string(std::abs(exponent));
    }
    return out;
}

}  // namespace

std::string FormatNumber(long double x, int significant) {
    return FormatReal(x, significant, false);
}

std::string FormatComplex(const ExtComplex& z, int significant) {
    if (!std::isfinite(z.Re) || !std::isfinite(z.Im))
        return "(" + FormatNumber(z.Re, significant) + (English() ? ", " : "; ") + FormatNumber(z.Im, significant) +
               ")";
    // The sign goes into the joining text, so the imaginary part is formatted by its modulus. A
    // part of −0 is not below 0 and gives "+ 0i".
    const bool negative = z.Im < 0;
    return FormatNumber(z.Re, significant) + (negative ? std::string(" ") + Minus + " " : " + ") +
           FormatNumber(std::fabs(z.Im), significant) + "i";
}

std::string FormatCount(std::size_t n) {
    const std::string digits = std::to_string(n);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes in where a multiple of three digits is left: in 1234567 before the 2
        // and the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += English() ? ',' : '.';
        out += digits[i];
    }
    return out;
}

char DecimalSeparator() { return English() ? '.' : ','; }

std::string FormatScientific(long double x, int significant) { return FormatReal(x, significant, true); }
