// e^t, ln t, cosh t and sinh t of long double against values rounded from 400-bit ones
// (scripts/binary128_tables.py): the functions the failure model calls in this build (the
// C library's, or binary128.cpp's where the library's compute in double), and binary128.cpp's
// own wherever long double is binary128. The arguments are exact in both the x87 and the
// binary128 format, so the one table checks either; natively it checks the table itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include "binary128.h"
#include "fpmath.h"

namespace {

enum class Fn { Exp, Log, Cosh, Sinh };

struct Case {
    Fn fn;
    long double arg;
    long double want;
};

constexpr Case Cases[] = {
#include "binary128_cases.inc"
};

constexpr long double Inf = std::numeric_limits<long double>::infinity();
const long double NaN = std::numeric_limits<long double>::quiet_NaN();
constexpr long double TrueMin = std::numeric_limits<long double>::denorm_min();

struct Functions {
    long double (*exp)(long double);
    long double (*log)(long double);
    long double (*cosh)(long double);
    long double (*sinh)(long double);
    long double operator()(Fn fn, long double x) const {
        switch (fn) {
            case Fn::Exp: return exp(x);
            case Fn::Log: return log(x);
            case Fn::Cosh: return cosh(x);
            case Fn::Sinh: return sinh(x);
        }
        return NaN;
    }
};

const char* Name(Fn fn) {
    constexpr const char* names[] = {"exp", "log", "cosh", "sinh"};
    return names[static_cast<int>(fn)];
}

// A unit in the last place of `want` in this format; the smallest subnormal below the
// normal range, where the spacing stays that.
long double Ulp(long double want) {
    if (want == 0) return TrueMin;
    int e = 0;
    std::frexp(want, &e);  // |want| = m 2^e, m in [1/2, 1)
    return std::max(std::ldexp(1.0L, e - LDBL_MANT_DIG), TrueMin);
}

std::string Show(long double x) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%La", x);
    return buf;
}

// Every case within `ulps` units in the last place.
void ExpectTable(const Functions& f, long double ulps) {
    for (const Case& c : Cases) {
        const long double got = f(c.fn, c.arg);
        const long double error = std::fabs(got - c.want) / Ulp(c.want);
        EXPECT_LE(error, ulps) << Name(c.fn) << "(" << Show(c.arg) << ") = " << Show(got) << ", want "
                               << Show(c.want) << ": " << static_cast<double>(error) << " ulp";
    }
}

// Values the formats give exactly: infinities, NaN, signed zeros, 1, under- and overflow.
void ExpectSpecialValues(const Functions& f) {
    struct Special {
        Fn fn;
        long double arg, want;
    };
    const Special specials[] = {
        {Fn::Exp, Inf, Inf},         {Fn::Exp, -Inf, 0},           {Fn::Exp, NaN, NaN},
        {Fn::Exp, -0.0L, 1},         {Fn::Exp, 0x1p-16440L, 1},    {Fn::Exp, 11357, Inf},
        {Fn::Exp, 1e30L, Inf},       {Fn::Exp, -11500, 0},         {Fn::Exp, -1e30L, 0},
        {Fn::Log, 0.0L, -Inf},       {Fn::Log, -0.0L, -Inf},       {Fn::Log, -1, NaN},
        {Fn::Log, -Inf, NaN},        {Fn::Log, Inf, Inf},          {Fn::Log, NaN, NaN},
        {Fn::Log, 1, 0},             {Fn::Cosh, Inf, Inf},         {Fn::Cosh, -Inf, Inf},
        {Fn::Cosh, NaN, NaN},        {Fn::Cosh, -0.0L, 1},         {Fn::Cosh, -11358, Inf},
        {Fn::Sinh, Inf, Inf},        {Fn::Sinh, -Inf, -Inf},       {Fn::Sinh, NaN, NaN},
        {Fn::Sinh, 0.0L, 0.0L},      {Fn::Sinh, -0.0L, -0.0L},     {Fn::Sinh, -11358, -Inf},
        {Fn::Sinh, 3 * TrueMin, 3 * TrueMin}, {Fn::Sinh, -0x1p-16390L, -0x1p-16390L},
    };
    for (const Special& s : specials) {
        const long double got = f(s.fn, s.arg);
        const std::string what = std::string(Name(s.fn)) + "(" + Show(s.arg) + ") = " + Show(got);
        if (std::isnan(s.want)) {
            EXPECT_TRUE(std::isnan(got)) << what;
        } else {
            EXPECT_EQ(got, s.want) << what;
            EXPECT_EQ(std::signbit(got), std::signbit(s.want)) << what;
        }
    }
    // ln of the smallest subnormal: (LDBL_MIN_EXP - LDBL_MANT_DIG) ln 2 in either format.
    const long double lnTrueMin = (LDBL_MIN_EXP - LDBL_MANT_DIG) * 0.693147180559945309417232121458176568L;
    EXPECT_LE(std::fabs(f(Fn::Log, TrueMin) - lnTrueMin), 2 * Ulp(lnTrueMin));
    // e^t into the subnormals: positive and at most the smallest normal.
    const long double tiny = f(Fn::Exp, -11370);
    EXPECT_GT(tiny, 0);
    EXPECT_LT(tiny, LDBL_MIN);
}

// The functions of the failure model's wrappers in this build.
const Functions Library{fpmath_detail::LibraryExp, fpmath_detail::LibraryLog, fpmath_detail::LibraryCosh,
                        fpmath_detail::LibrarySinh};

TEST(WideFunctions, LibraryMatchesReferences) {
    ExpectTable(Library, 4);
    ExpectSpecialValues(Library);
}

#ifdef ABB_HAVE_BINARY128
TEST(WideFunctions, Binary128MatchesReferences) {
    const Functions own{binary128::Exp, binary128::Log, binary128::Cosh, binary128::Sinh};
    ExpectTable(own, 4);
    ExpectSpecialValues(own);
}

// Between the table's arguments: e^ln x = x and ln e^x = x at many arguments spread over
// the range, the errors bounded by the argument's condition (ln's result is near 0 at 1).
TEST(WideFunctions, Binary128ExpAndLogInvertEachOther) {
    long double worst = 0;
    for (int i = 0; i < 4000; ++i) {
        const long double x = -11000 + i * 5.5L + i * 1e-3L;
        const long double back = binary128::Log(binary128::Exp(x));
        worst = std::max(worst, std::fabs(back - x) / Ulp(std::max(std::fabs(x), 1.0L)));
    }
    EXPECT_LE(worst, 4) << "ln e^x";
    worst = 0;
    for (int i = -400; i <= 400; ++i) {
        const long double x = std::ldexp(1.0L + i * 0x1.3p-9L, i * 40);
        const long double y = binary128::Log(x);
        // e^y carries y's error times x: ln x's last units, relative.
        const long double allowed = 4 * Ulp(y) + 4 * LDBL_EPSILON;
        worst = std::max(worst, std::fabs(binary128::Exp(y) - x) / x / allowed);
    }
    EXPECT_LE(worst, 1) << "e^ln x";
}
#endif

// The failure model raises at the same edges with either library.
TEST(WideFunctions, FailuresAtTheRangeEdges) {
    EXPECT_TRUE(std::isfinite(Exp(Real(11356.5L)).Raw()));
    EXPECT_THROW(Exp(Real(11357)), EOverflow);
    EXPECT_THROW(Exp(Real(Inf)), EInvalidOp);
    EXPECT_EQ(Exp(Real(-12000)).Raw(), 0);
    EXPECT_TRUE(std::isfinite(Cosh(Real(-11356.5L)).Raw()));
    EXPECT_THROW(Cosh(Real(11356.6L)), EOverflow);
    EXPECT_THROW(Sinh(Real(-11356.6L)), EOverflow);
    EXPECT_THROW(Ln(Real(0)), EZeroDivide);
    EXPECT_THROW(Ln(Real(-1e-30L)), EInvalidOp);
    EXPECT_NEAR(static_cast<double>(Ln(Real(LDBL_MAX)).Raw()), 11356.523406294144, 1e-11);
    EXPECT_THROW(Power(Real(1e4000L), Real(2.5)), EOverflow);
}

}  // namespace
