// Exponential integral E1(z) = integral from z to infinity of e^-t / t dt, principal
// branch (cut along the negative real axis), by its power series for small and
// moderate |z| and by a continued fraction for large |z|.
#include "expintegral.h"

#include "fpmath.h"
#include "special.h"

namespace {

constexpr double EulerGamma = 0.5772156649015328;
constexpr double PiDouble = 3.141592653589793;
constexpr double HalfPiDouble = 1.5707963267948966;
constexpr double SeriesStop = 1e-15;  // relative size of the last term
constexpr int SeriesTerms = 150;
constexpr int FractionDepth = 120;
constexpr double SeriesRadius = 10;      // series up to here on the right half plane
constexpr double LeftSeriesRadius = 20;  // and up to (not including) here on the left
constexpr double ZeroAnswer = 1e10;      // E1 at its logarithmic pole z = 0
constexpr double DivisionGuard = 1e-12;  // smallest squared modulus PlainDiv divides by
constexpr double ExpCap = 1e16;

PlainComplex Sum(const PlainComplex& a, const PlainComplex& b) {
    return {(Real(a.Re) + b.Re).ToDouble(), (Real(a.Im) + b.Im).ToDouble()};
}

// E1(z) = -gamma - ln z - sum (-z)^n / (n n!), n = 1, 2, ...
PlainComplex SeriesE1(const PlainComplex& z) {
    PlainComplex s{1, 0};
    PlainComplex t{1, 0};
    for (int n = 1; n <= SeriesTerms; ++n) {
        PlainMul(t, z, t);
        const Real q = Real(n + 1) * (n + 1);
        t.Re = (Real(-n) * t.Re / q).ToDouble();
        t.Im = (Real(-n) * t.Im / q).ToDouble();
        s = Sum(s, t);
        if (Real(PlainAbs(s)) * SeriesStop >= PlainAbs(t)) break;
    }
    PlainComplex l;
    int flag = 0;
    PlainLn(z, l, flag);
    PlainComplex p;
    PlainMul(z, s, p);
    return {(-Real(EulerGamma) - l.Re + p.Re).ToDouble(), (-Real(l.Im) + p.Im).ToDouble()};
}

// E1(z) = e^-z / (z + 1/(1 + 1/(z + 2/(1 + 2/(z + ...))))), evaluated from the tail.
PlainComplex FractionE1(const PlainComplex& z) {
    PlainComplex v{0, 0};
    for (int n = FractionDepth; n >= 1; --n) {
        PlainComplex t{static_cast<double>(n), 0};
        PlainDiv(t, Sum(z, v), t);
        const PlainComplex d{(Real(1) + t.Re).ToDouble(), t.Im};
        PlainDiv({static_cast<double>(n), 0}, d, v);
    }
    PlainComplex f;
    PlainDiv({1, 0}, Sum(z, v), f);
    PlainComplex g;
    PlainExp({-z.Re, -z.Im}, g);
    PlainComplex r;
    PlainMul(g, f, r);
    if (Real(z.Re) <= 0 && Real(z.Im) == 0) r.Im = (Real(r.Im) - Pi).ToDouble();
    return r;
}

}  // namespace

// |z| without overflow of the squares: the larger part times sqrt(1 + ratio^2).
double PlainAbs(const PlainComplex& z) {
    const Real x = Abs(Real(z.Re));
    const Real y = Abs(Real(z.Im));
    if (x == 0) return y.ToDouble();
    if (y == 0) return x.ToDouble();
    if (x > y) {
        const Real r = y / x;
        return (x * Sqrt(r * r + 1)).ToDouble();
    }
    const Real r = x / y;
    return (y * Sqrt(r * r + 1)).ToDouble();
}

// q = a / b; q is left alone when |b|^2 is below the guard.
void PlainDiv(const PlainComplex& a, const PlainComplex& b, PlainComplex& q) {
    const PlainComplex x = a;
    const PlainComplex y = b;
    const Real den = (Real(y.Re) * y.Re + Real(y.Im) * y.Im).ToDouble();
    if (den < DivisionGuard) return;
    q.Re = ((Real(x.Re) * y.Re + Real(x.Im) * y.Im) / den).ToDouble();
    q.Im = ((Real(x.Im) * y.Re - Real(x.Re) * y.Im) / den).ToDouble();
}

void PlainMul(const PlainComplex& a, const PlainComplex& b, PlainComplex& p) {
    const PlainComplex x = a;
    const PlainComplex y = b;
    p.Re = (Real(x.Re) * y.Re - Real(x.Im) * y.Im).ToDouble();
    p.Im = (Real(x.Re) * y.Im + Real(x.Im) * y.Re).ToDouble();
}

// e = e^z with the modulus capped at 1e16.
void PlainExp(const PlainComplex& z, PlainComplex& e) {
    const PlainComplex x = z;
    Real r = Exp(x.Re);
    if (r > ExpCap) r = ExpCap;
    e.Re = (Cos(x.Im) * r).ToDouble();
    e.Im = (Sin(x.Im) * r).ToDouble();
}

// Principal logarithm, angle in (-pi, pi]; ln 0 answers (1, 1) with flag 1.
void PlainLn(const PlainComplex& z, PlainComplex& l, int& flag) {
    const Real x = z.Re;
    const Real y = z.Im;
    flag = 0;
    PlainComplex r{1, 1};
    if (x == 0 && y == 0) {
        flag = 1;
    } else if (x == 0) {
        r = {Ln(Abs(y)).ToDouble(), y < 0 ? -HalfPiDouble : HalfPiDouble};
    } else if (y == 0) {
        r = x > 0 ? PlainComplex{Ln(x).ToDouble(), 0}
                  : PlainComplex{Ln(Abs(x)).ToDouble(), PiDouble};
    } else {
        Real t = ArcTan(y / x);
        if (t > 0 && x < 0) {
            t = t - PiDouble;
        } else if (t <= 0 && x < 0) {
            t = t + PiDouble;
        }
        r = {Ln(PlainAbs(z)).ToDouble(), t.ToDouble()};
    }
    l = r;
}

// E1 at (re, im), written back in place.
void ComplexExpIntegral(double& re, double& im) {
    const PlainComplex z{re, im};
    const Real r = PlainAbs(z);
    PlainComplex e{ZeroAnswer, 0};
    if (r != 0) {
        const bool series = r <= SeriesRadius || (Real(z.Re) < 0 && r < LeftSeriesRadius);
        e = series ? SeriesE1(z) : FractionE1(z);
    }
    re = e.Re;
    im = e.Im;
}
