// The special functions whose sine and cosine of one argument now come from one call,
// against their plain formulations with Sin and Cos called one at a time: same bits and
// same failures, on special values, arbitrary bit patterns and ordinary values.
#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cstring>
#include <limits>

#include "digamma.h"
#include "fpmath.h"
#include "special.h"
#include "../failurekind.h"

namespace {

// --- digamma, as written with Sin and Cos ------------------------------------------------

constexpr std::array<double, 8> Coefficients = {
    -0.08333333333333,     0.008333333333333333, -0.003968253968253968, 0.004166666666666667,
    -0.007575757575757576, 0.021092796092796094, -0.08333333333333333,  0.4432598039215686,
};

// Asymptotic series ln z - 1/(2z) - sum of B(2k) / (2k z^2k) in polar form, where z^-2k has
// modulus rho2^-k and angle -2k phi. ArcTan(y / xs) is the full angle only for xs > 0, which
// reflection and shift ensure.
void PlainSeries(Real xs, Real y, Real& re, Real& im) {
    const Real phi = ArcTan(y / xs);
    // Narrowing to double here is part of the result: keeping rho2 wider could change the last
    // bits.
    const double rho2 = (xs * xs + y * y).ToDouble();
    const Real rho = Sqrt(rho2);
    re = Ln(rho) - Real(0.5) * xs / rho2;
    im = Real(0.5) * y / rho2 + phi;
    for (int k = 1; k <= static_cast<int>(Coefficients.size()); ++k) {
        const Real t = Real(IntPow(rho2, -k)) * Coefficients[k - 1];
        const Real angle = Real(2 * k) * phi;
        re = re + Cos(angle) * t;
        im = im - Sin(angle) * t;
    }
}

void PlainDigamma(double& re, double& im) {
    Real x = re;
    Real y = im;
    if (y == 0 && Int(x) == x && x <= 0) {
        re = 1e10;
        im = 0;
        return;
    }
    const bool reflect = x < 0;
    // Works on w = -z and returns by psi(-w) = psi(w) + 1/w + pi cot(pi w).
    if (reflect) {
        x = -x;
        y = -y;
    }
    long long n = 1;
    Real xs = x;
    // Moves the argument to at least 8, where the series is accurate: x = 2.5 gives n = 6 and xs =
    // 8.5. The terms 1/(xj + iy) for xj = 7.5 down to 2.5 are subtracted afterwards.
    if (x < 8.0) {
        n = 8 - Trunc(x);
        xs = x + Real(n);
    }
    Real rr;
    Real ri;
    PlainSeries(xs, y, rr, ri);
    if (x < 8.0) {
        Real sr = 0;
        Real si = 0;
        for (long long j = 1; j <= n; ++j) {
            const Real xj = xs - Real(j);
            const Real d = xj * xj + y * y;
            sr = sr + xj / d;
            si = si + y / d;
        }
        rr = rr - sr;
        ri = ri + si;
    }
    if (reflect) {
        // With a = tan(pi x) and b = tanh(pi y), cot(pi w) is (a - a b^2 - i b (1 + a^2)) / (a^2 +
        // b^2).
        const Real a = Sin(Pi * x) / Cos(Pi * x);
        const Real b = TableTanh((Pi * y).ToDouble());
        const Real dn = a * a + b * b;
        const Real q = x * x + y * y;
        rr = rr + x / q + Pi * (a - a * b * b) / dn;
        ri = ri - y / q - Pi * b * (a * a + 1) / dn;
    }
    re = rr.ToDouble();
    im = ri.ToDouble();
}

// --- sn, cn, dn of a real argument, as written with Sin and Cos ---------------------------

void PlainSnCnDn(double u, double emc, double& sn, double& cn, double& dn) {
    if (Real(emc) == 0) {
        cn = (Real(1) / JacobiCosh(u)).ToDouble();
        dn = cn;
        sn = JacobiTanh(u);
        return;
    }
    double M[13];
    double G[13];
    Real v = u;
    const bool neg = Real(emc) < 0;
    Real d = 1;
    if (neg) {
        // Maps m above 1 into range: emc = -0.5 gives d = 1.5 and emc = 1/3. The division needs d
        // itself, so the root is taken after it.
        d = Real(1) - emc;
        emc = (-Real(emc) / d).ToDouble();
        d = Sqrt(d);
        v = d * v;
    }
    double a = 1;
    double h = 1;
    int l = 0;
    // Arithmetic-geometric mean: M keeps the arithmetic means, G the geometric ones. For 0.96 the
    // pairs are 1 and 0.9798, then 0.98990 and 0.98985, close enough to stop with l = 2.
    for (int i = 0; i < 13; ++i) {
        l = i + 1;
        M[i] = a;
        emc = Sqrt(emc).ToDouble();
        G[i] = emc;
        h = ((Real(a) + emc) * 0.5).ToDouble();
        if (Abs(Real(a) - emc) <= Real(0.0003) * a) break;
        emc = (Real(a) * emc).ToDouble();
        a = h;
    }
    v = (Real(h) * v).ToDouble();  // the scaled argument is a double
    const Real s0 = Sin(v);
    Real s = s0;
    Real c = Cos(v);
    Real dd = 1;
    // sn = 0 would make c / s0 a division by zero; the values set above already hold then.
    if (s0 != 0) {
        Real t = c / s0;
        Real g = Real(h) * t;
        // Walks back through the l stored levels, last one first.
        for (int j = l - 1; j >= 0; --j) {
            const Real b = M[j];
            t = g * t;
            g = dd * g;
            dd = (Real(G[j]) + t) / (b + t);
            t = g / b;
        }
        // g is now cn / sn, so sn = 1 / sqrt(g^2 + 1), with the sign taken from s0.
        t = Real(1) / Sqrt(g * g + 1);
        s = s0 >= 0 ? t : -t;
        c = g * s;
    }
    if (neg) {
        const Real swap = c;
        c = dd;
        dd = swap;
        s = s / d;
    }
    sn = s.ToDouble();
    cn = c.ToDouble();
    dn = dd.ToDouble();
}

// --- comparison -------------------------------------------------------------------------

struct Outcome {
    double a = 0, b = 0, c = 0;
    int failure = 0;
};

template <class F>
Outcome Evaluated(F f) {
    Outcome o;
    o.failure = static_cast<int>(FailureOf([&] { f(o); }));
    return o;
}

// Comparing bytes tells -0 from 0 and lets a NaN match the same NaN, which == would not. After
// equal failures the outputs are ignored.
bool Same(const Outcome& x, const Outcome& y) {
    if (x.failure != y.failure) return false;
    return x.failure != 0 || (std::memcmp(&x.a, &y.a, 8) == 0 && std::memcmp(&x.b, &y.b, 8) == 0 &&
                              std::memcmp(&x.c, &y.c, 8) == 0);
}

// A congruential generator with a fixed start, so each run sees the same points.
class Values {
public:
    double Next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        // The low bits of such a generator repeat after short periods, so they are dropped.
        const std::uint64_t r = state_ >> 11U;
        switch (r % 4) {
        case 0: return Specials[(r >> 2U) % Specials.size()];
        case 1:
            // Steps again, since the choice of this case has fixed two bits of the old state.
            state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
            return BitCast<double>(state_);
        case 2: return static_cast<double>((r >> 2U) % 4000000) / 100000.0 - 20;
        default:
            return std::ldexp(1.0 + static_cast<double>((r >> 20U) % 1000) / 1000,
                              static_cast<int>((r >> 2U) % 200) - 100) * ((r & 1U) ? -1 : 1);
        }
    }

private:
    static constexpr std::array<double, 16> Specials = {
        0.0, -0.0, 1, -1, -2.5, 0.5, -3, 8, 1e15, 1e300, DBL_MAX, 4.9e-324,
        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(), 9.2233720368547758e18};
    std::uint64_t state_ = 2463534242ULL;
};

constexpr int Points = 40000;

TEST(KernelsSame, Digamma) {
    Values v;
    for (int i = 0; i < Points; ++i) {
        // Every fifth point lies on the real axis, where the poles are.
        const double re = v.Next(), im = i % 5 == 0 ? 0.0 : v.Next();
        const Outcome f = Evaluated([&](Outcome& o) { o.a = re; o.b = im; ComplexDigamma(o.a, o.b); });
        const Outcome p = Evaluated([&](Outcome& o) { o.a = re; o.b = im; PlainDigamma(o.a, o.b); });
        ASSERT_TRUE(Same(f, p)) << "digamma of (" << re << ", " << im << ")";
    }
}

TEST(KernelsSame, JacobiOfARealArgument) {
    Values v;
    // 0.0 and -0.5 reach the degenerate and the mapped branch; 1.0 stops the mean iteration in its
    // first round.
    const double parameters[] = {1 - EllipticModulus * EllipticModulus, EllipticModulus * EllipticModulus,
                                 0.0, -0.5, 1.0, 0.999};
    for (int i = 0; i < Points; ++i) {
        const double u = v.Next(), emc = parameters[i % 6];
        const Outcome f = Evaluated([&](Outcome& o) { JacobiSnCnDn(u, emc, o.a, o.b, o.c); });
        const Outcome p = Evaluated([&](Outcome& o) { PlainSnCnDn(u, emc, o.a, o.b, o.c); });
        ASSERT_TRUE(Same(f, p)) << "sn cn dn of " << u << " with " << emc;
    }
}

}  // namespace
