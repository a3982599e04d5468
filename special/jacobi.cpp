// Jacobi elliptic functions sn, cn, dn with the fixed modulus 0.2, for real and
// complex arguments.
#include "fpmath.h"
#include "special.h"

namespace {

// Levels of the arithmetic-geometric mean; far more than any parameter needs.
constexpr int MeanLevels = 13;
// The mean iteration stops once the two means agree to this fraction of the mean.
constexpr double MeanTolerance = 0.0003;
// Below this magnitude tanh comes from its series (no cancellation in b - 1/b).
constexpr double TanhSeriesLimit = 0.3;

// The six real values that the addition theorem combines: sn, cn, dn at the real
// part (parameter m) and at the imaginary part (parameter 1 - m), and their
// common denominator w = 1 - dn(x)^2 sn(y)^2.
struct JacobiParts {
    double m;
    double sx, cx, dx;
    double sy, cy, dy;
    double w;
};

JacobiParts SplitArgument(const ExtComplex& z) {
    const double x = Real(z.Re).ToDouble();
    const double y = Real(z.Im).ToDouble();
    const double k = EllipticModulus;
    JacobiParts p{};
    p.m = (Real(k) * k).ToDouble();
    const double kc = (Real(1) - Real(k) * k).ToDouble();
    JacobiSnCnDn(x, kc, p.sx, p.cx, p.dx);
    JacobiSnCnDn(y, (Real(1) - kc).ToDouble(), p.sy, p.cy, p.dy);
    // Zero exactly at the common poles (dn(x) = 1 and sn(y) = +-1): the divisions fail there.
    p.w = (Real(1) - Real(p.dx) * p.dx * p.sy * p.sy).ToDouble();
    return p;
}

}  // namespace

// sn, cn, dn of real u for the complementary parameter emc = 1 - m, by descending
// Landen transformations (arithmetic-geometric mean); emc < 0 maps m > 1 to 1/m.
void JacobiSnCnDn(double u, double emc, double& sn, double& cn, double& dn) {
    if (Real(emc) == 0) {
        cn = (Real(1) / JacobiCosh(u)).ToDouble();
        dn = cn;
        sn = JacobiTanh(u);
        return;
    }
    double M[MeanLevels];
    double G[MeanLevels];
    Real v = u;
    const bool neg = Real(emc) < 0;
    Real d = 1;
    if (neg) {
        d = Real(1) - emc;
        emc = (-Real(emc) / d).ToDouble();
        d = Sqrt(d);
        v = d * v;
    }
    double a = 1;
    double h = 1;
    int l = 0;
    for (int i = 0; i < MeanLevels; ++i) {
        l = i + 1;
        M[i] = a;
        emc = Sqrt(emc).ToDouble();
        G[i] = emc;
        h = ((Real(a) + emc) * 0.5).ToDouble();
        if (Abs(Real(a) - emc) <= Real(MeanTolerance) * a) break;
        emc = (Real(a) * emc).ToDouble();
        a = h;
    }
    // The scaled argument is a double, like u itself: for large |u| its rounding
    // decides the phase that Sin and Cos see.
    v = (Real(h) * v).ToDouble();
    Real s0, c;
    SinCos(v, s0, c);  // the values of Sin and Cos, failing as Sin would
    Real s = s0;
    Real dd = 1;
    if (s0 != 0) {
        // The back substitution runs in working precision: cn/sn is huge for tiny u.
        Real t = c / s0;
        Real g = Real(h) * t;
        for (int j = l - 1; j >= 0; --j) {
            const Real b = M[j];
            t = g * t;
            g = dd * g;
            dd = (Real(G[j]) + t) / (b + t);
            t = g / b;
        }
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

double JacobiCosh(double x) { return ((Exp(x) + Exp(-Real(x))) * 0.5).ToDouble(); }

// tanh x = (e^x - e^-x) / (e^x + e^-x); twice the sinh series to x^9 near 0.
double JacobiTanh(double x) {
    const Real b = Exp(x);
    const Real e = Real(1) / b;
    if (Abs(Real(x)) < TanhSeriesLimit) {
        const Real q = Real(x) * x;
        const Real series =
            Real(1) + q / 6 * (Real(1) + q / 20 * (Real(1) + q / 42 * (Real(1) + q / 72)));
        return (Real(2) * x * series / (b + e)).ToDouble();
    }
    return ((b - e) / (b + e)).ToDouble();
}

// The real part is divided first, so at a pole the failure does not depend on the
// compiler's order of evaluation.

// sn(x + iy) = (sn x dn y + i cn x dn x sn y cn y) / w, by the addition theorem.
ExtComplex ComplexSn(const ExtComplex& z) {
    const JacobiParts p = SplitArgument(z);
    ExtComplex r;
    r.Re = (Real(p.sx) * p.dy / p.w).ToExtended();
    r.Im = (Real(p.cx) * p.dx * p.sy * p.cy / p.w).ToExtended();
    return r;
}

// cn(x + iy) = (cn x cn y - i sn x dn x sn y dn y) / w.
ExtComplex ComplexCn(const ExtComplex& z) {
    const JacobiParts p = SplitArgument(z);
    ExtComplex r;
    r.Re = (Real(p.cx) * p.cy / p.w).ToExtended();
    r.Im = (-(Real(p.sx) * p.dx * p.sy * p.dy) / p.w).ToExtended();
    return r;
}

// dn(x + iy) = (dn x cn y dn y - i m sn x cn x sn y) / w.
ExtComplex ComplexDn(const ExtComplex& z) {
    const JacobiParts p = SplitArgument(z);
    ExtComplex r;
    r.Re = (Real(p.dx) * p.cy * p.dy / p.w).ToExtended();
    r.Im = (-(Real(p.m) * p.sx * p.cx * p.sy) / p.w).ToExtended();
    return r;
}
