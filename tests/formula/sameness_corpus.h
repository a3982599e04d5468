// The generated corpus of formulas, points and values of Q and P that the sameness
// suite runs both evaluators on, and that tests/formula/corpus_outcomes prints the
// outcomes of (to compare the outcomes of two builds, say native and WebAssembly).
// splitmix64 with a fixed seed: the same corpus on every machine.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "fktkomplex.h"
#include "../extendedbits.h"

namespace sameness {

constexpr int PointsPerFormula = 8;

class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27U)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31U);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    bool Percent(int p) { return Below(100) < p; }
    long double Unit() { return static_cast<long double>(Next() >> 11U) / 9007199254740992.0L; }
    template <class T, std::size_t N>
    const T& Pick(const std::array<T, N>& a) { return a[static_cast<std::size_t>(Below(N))]; }

private:
    std::uint64_t state_;
};

const auto Operators = std::to_array<const char*>({"+", "-", "*", "/", "^", "\xB7", "#",
                                              "&", "<", ">", "%", "~", "\\"});
const auto Names = std::to_array<const char*>({
    "SQR",  "SQRT", "EXP", "LN",  "ABS", "SIN", "COS",     "TAN", "COSH", "SINH", "TANH", "GAMMA", "BI0",
    "BJ0",  "SEC",  "CSC", "COT", "DN",  "SN",  "CN",  "RIEMANN", "TRE", "TIM",  "COTH", "EI",   "DIGAMMA"});
// Beginnings that select a name, pieces inside names, and names not there at all.
const auto OtherNames = std::to_array<const char*>({"S", "SQ", "A", "C", "CO", "E", "L", "G", "D", "TR",
                                               "SQR SQRT", "R", "T", "N", "B", "FOO", "SINUS", "W"});
const auto Literals = std::to_array<const char*>({
    "2", "0.5", ".5", "5.", "1.2.3", "1..5", "2i", "3\xE9" "1", "0,5", "007", "120", "119.99",
    "1000000000000000000000000000000", "710", "709.7", "11357", "183.4", "0", "0.0", ".",
    "12345678901234567890123", "0.000000000000000000000000000001", "3.14159265358979323846"});

class Corpus {
public:
    // With parameters, Q and P are read more often (and the draws differ from the corpus
    // without them).
    explicit Corpus(std::uint64_t seed, bool parameters = false) : r_(seed), parameters_(parameters) {}

    std::string Formula() {
        const int kind = r_.Below(100);
        if (kind < 1) return Deep();
        std::string text = Expression(0);
        if (kind < 35) Damage(text);
        // P is the letter only as the last character.
        if (parameters_ && r_.Percent(40)) text += std::string(r_.Pick(Operators)) + "P";
        return text;
    }

    // Values of Q and P: a fifth of them zero (either sign), the rest drawn like points
    // or at the edges of the ranges.
    FormulaParameters Parameters() {
        FormulaParameters p;
        if (r_.Percent(20)) {
            const auto zero = [&] { return r_.Percent(50) ? 0.0L : -0.0L; };
            p.Q = {zero(), zero()};
            p.P = {zero(), zero()};
            return p;
        }
        p.Q = Parameter();
        p.P = Parameter();
        return p;
    }

    ExtComplex Point() {
        const int kind = r_.Below(100);
        if (kind < 25) return Special();
        if (kind < 80) return {4 * r_.Unit() - 2, 4 * r_.Unit() - 2};
        if (kind < 95) return {Scaled(), Scaled()};
        ExtComplex z{Bits(), Bits()};
        if (r_.Percent(50)) z.Im = 4 * r_.Unit() - 2;
        return z;
    }

private:
    std::string Expression(int depth) {
        std::string s = Term(depth);
        const int more = depth == 0 ? r_.Below(4) : depth < 3 ? r_.Below(3) : r_.Below(2);
        for (int i = 0; i < more; ++i) {
            s += r_.Percent(70) ? r_.Pick(std::array<const char*, 6>{"+", "-", "*", "/", "^", "*"})
                                : r_.Pick(Operators);
            s += Term(depth);
        }
        return s;
    }

    std::string Term(int depth) {
        std::string s;
        if (r_.Percent(12)) s += '-';
        if (r_.Percent(2)) s += '-';
        return s + Operand(depth);
    }

    std::string Operand(int depth) {
        // Deeper down, mostly plain operands.
        const int kind = r_.Below(depth == 0 ? 100 : depth < 3 ? 80 : 50);
        if (parameters_ && kind < 14) return r_.Percent(70) ? "Q" : "P";
        if (kind < 22) return "Z";
        if (kind < 36) return r_.Percent(40) ? r_.Pick(Literals) : Digits();
        if (kind < 42) return r_.Pick(std::array<const char*, 7>{"I", "PI", "P", "Q", "\xC9", "P", "I"});
        if (kind < 60) {
            std::string s = r_.Percent(85) ? Names[r_.Below(26)] : r_.Pick(OtherNames);
            s += '(';
            s += Expression(depth + 1);
            if (r_.Percent(92)) s += ')';
            return s;
        }
        if (kind < 85) {
            const char* open = r_.Percent(85) ? "(" : "|";
            const char* close = r_.Pick(std::array<const char*, 6>{")", ")", ")", "]", "|", ""});
            return std::string(open) + Expression(depth + 1) + close;
        }
        return "|" + Expression(depth + 1) + "|";
    }

    std::string Digits() {
        std::string s;
        const int n = r_.Percent(85) ? 1 + r_.Below(4) : r_.Percent(95) ? 5 + r_.Below(20) : 400 + r_.Below(5000);
        for (int i = 0; i < n; ++i) s += static_cast<char>('0' + r_.Below(10));
        if (r_.Percent(50)) {
            // One draw per statement wherever two meet: the order in which the arguments
            // of a call or the operands of an operator are evaluated is each compiler's
            // (GCC's and Clang's differ), and the corpus must be the same with every one.
            const char point = r_.Percent(85) ? '.' : ',';
            s.insert(static_cast<std::size_t>(r_.Below(n + 1)), 1, point);
        }
        if (r_.Percent(1)) s += "0." + std::string(static_cast<std::size_t>(300 + r_.Below(5000)), '0') + "1";
        return s;
    }

    // Stray characters, cuts and doubled pieces.
    void Damage(std::string& text) {
        const int edits = 1 + r_.Below(3);
        for (int i = 0; i < edits; ++i) {
            const std::size_t at = static_cast<std::size_t>(r_.Below(static_cast<int>(text.size()) + 1));
            switch (r_.Below(6)) {
            case 0: text.insert(at, 1, static_cast<char>(r_.Below(256))); break;
            case 1: text.insert(at, 1, " )]|(,-.iXPI"[r_.Below(12)]); break;
            case 2: if (at < text.size()) text.erase(at, 1); break;
            case 3: text.resize(at); break;
            case 4: text.insert(at, r_.Pick(Operators)); break;
            default: text.insert(at, text.substr(at, static_cast<std::size_t>(r_.Below(6)))); break;
            }
        }
    }

    // Nesting around the limit, in every way a group opens.
    std::string Deep() {
        const auto pieces = std::to_array<const char*>({"(", "|", "(-", "SIN(", "1+0*0^(", "-("});
        const std::string piece = r_.Pick(pieces);
        const int n = MaxGroupDepth - 3 + r_.Below(6);
        std::string s = r_.Percent(30) ? "1/0+" : "";
        for (int i = 0; i < n; ++i) s += piece;
        s += r_.Percent(50) ? "Z" : "Z*Z";
        if (r_.Percent(50)) s += std::string(static_cast<std::size_t>(n), ')');
        return s;
    }

    ExtComplex Special() {
        constexpr long double inf = std::numeric_limits<long double>::infinity();
        const long double nan = std::nanl("0x1234");
        const auto parts = std::to_array<long double>({
            0.0L, -0.0L, 1, -1, 2, 0.5L, 3, -4, 120, -120, 119.5L, 1E30L, -1E30L, 9.999E29L,
            1E8, 1E15, 1E200L, -1E300L, 1E400L, -1E3000L, 1E-3000L, 1E-320L, 4.9E-324L, inf, -inf,
            nan, -nan, 710, 709, -746, 11357, 183.4L, -183.4L, 1.5707963267948966L});
        ExtComplex z{parts[static_cast<std::size_t>(r_.Below(parts.size()))],
                     parts[static_cast<std::size_t>(r_.Below(parts.size()))]};
        if (r_.Percent(40)) z.Im = 0;
        return z;
    }

    ExtComplex Parameter() {
        if (r_.Percent(75)) return Point();
        constexpr long double dmax = std::numeric_limits<double>::max();
        constexpr long double lmax = std::numeric_limits<long double>::max();
        const auto parts = std::to_array<long double>({
            0.0L, -0.0L, dmax, -dmax, dmax * (1 + 1E-17L), dmax * 1.0000001L, lmax, -lmax,
            std::numeric_limits<long double>::denorm_min(), -std::numeric_limits<long double>::min(),
            std::numeric_limits<double>::denorm_min() / 2, 1E-4000L, 1E15L, 1E-15L});
        return {parts[static_cast<std::size_t>(r_.Below(parts.size()))],
                r_.Percent(50) ? 0.0L : parts[static_cast<std::size_t>(r_.Below(parts.size()))]};
    }

    long double Scaled() {
        const long double m = std::pow(10.0L, static_cast<long double>(r_.Below(41) - 20));
        const int sign = r_.Percent(50) ? -1 : 1;  // a draw of its own, as in Digits
        return sign * m * (1 + r_.Unit());
    }

    // Any bit pattern: in the 80-bit format unnormals and pseudo-NaNs included. The rest
    // of a wider significand comes from the same draw, so the corpus is the same everywhere.
    long double Bits() {
        const std::uint64_t significand = r_.Next();
        const std::uint16_t top = static_cast<std::uint16_t>(r_.Next());
        return ExtendedFromBits(top, significand, significand * 0x9E3779B97F4A7C15ULL);
    }

    Random r_;
    bool parameters_ = false;
};

}  // namespace sameness
