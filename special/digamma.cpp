// Digamma function psi(z) = Gamma'(z) / Gamma(z) by the asymptotic series after an
// upward shift, and by reflection for a negative real part.
#include "digamma.h"

#include <cmath>

#include "fpmath.h"
#include "special.h"

namespace {

constexpr double PoleAnswer = 1e10;   // psi at 0 and at the negative integers
constexpr double ShiftThreshold = 8;  // the series is used at real part >= 8
constexpr double SinhSeriesLimit = 0.35;
constexpr int SinhSeriesTerms = 8;  // terms up to x^17 / 17!
// Beyond this many factors IntPow squares instead of multiplying one at a time.
constexpr int RepeatedProductLimit = 64;

// -B(2k) / (2k) for k = 1 ... 8. The first is -1/12 to 13 decimals: its error of 3.3e-15
// enters divided by |v|^2 >= 64, at most 5.2e-17, and the values of psi are defined with
// this coefficient, so it is kept.
constexpr std::array<double, 8> AsymptoticCoefficients = {
    -0.08333333333333,     0.008333333333333333, -0.003968253968253968, 0.004166666666666667,
    -0.007575757575757576, 0.021092796092796094, -0.08333333333333333,  0.4432598039215686,
};

// Greatest integer not above a, as a real: no integer range to leave.
Real FloorReal(Real a) {
    if (std::isnan(a.Raw())) RaiseInvalidOp();
    return Real(std::floor(a.Raw()));
}

// x^k for k > 0 by repeated squaring, each product rounded to double (so an
// overflow is raised where a power leaves the double range).
double SquaringPow(double x, unsigned k) {
    double result = 1;
    double factor = x;
    while (true) {
        if (k & 1U) result = (Real(result) * factor).ToDouble();
        k >>= 1U;
        if (k == 0) return result;
        factor = (Real(factor) * factor).ToDouble();
    }
}

// psi(v) for Re v >= 8: ln v - 1/(2v) + sum c_k / v^(2k).
void AsymptoticSeries(Real xs, Real y, Real& re, Real& im) {
    const Real phi = ArcTan(y / xs);
    const double rho2 = (xs * xs + y * y).ToDouble();
    const Real rho = Sqrt(rho2);
    re = Ln(rho) - Real(0.5) * xs / rho2;
    im = Real(0.5) * y / rho2 + phi;
    for (int k = 1; k <= static_cast<int>(AsymptoticCoefficients.size()); ++k) {
        const Real t = Real(IntPow(rho2, -k)) * AsymptoticCoefficients[k - 1];
        const Real angle = Real(2 * k) * phi;
        Real sine, cosine;
        SinCos(angle, sine, cosine);  // the values of Sin and Cos; neither fails here
        re = re + cosine * t;
        im = im - sine * t;
    }
}

}  // namespace

const ExpTableValues& ExpTable() {
    static const ExpTableValues table{
        Exp(1).ToDouble(),
        {1.648721270700128, 1.284025416687742, 1.133148453066826, 1.064494458917859,
         1.031743407499103, 1.015747708586686, 1.007843097206448, 1.003913889338348,
         1.001955033591003},
    };
    return table;
}

// x^n by repeated multiplication (1 for n = 0); very long runs square instead.
double IntPow(double x, int n) {
    if (n == 0) return 1;
    const unsigned k = n < 0 ? 0U - static_cast<unsigned>(n) : static_cast<unsigned>(n);
    double b = 1;
    if (k > RepeatedProductLimit) {
        b = SquaringPow(x, k);
    } else {
        for (unsigned i = 0; i < k; ++i) b = (Real(x) * b).ToDouble();
    }
    return n < 0 ? (Real(1) / b).ToDouble() : b;
}

// Nine binary digits of f, each set only when the rest strictly exceeds its weight.
FractionSplit SplitFraction(double f) {
    FractionSplit s{};
    Real h = 0.5;
    Real r = f;
    for (int i = 0; i < FractionDigits; ++i) {
        s.D[i] = r > h ? 1 : 0;
        r = (r - Real(s.D[i]) * h).ToDouble();
        h = h / 2;
    }
    s.r = r.ToDouble();
    return s;
}

// e^a = e^n * prod e^(D_i / 2^i) * e^r with n = floor a and a quartic for e^r.
double TableExp(double a, DigammaWork* work) {
    const ExpTableValues& table = ExpTable();
    const Real n = FloorReal(a);
    const FractionSplit s = SplitFraction((Real(a) - n).ToDouble());
    Real p = 1;
    for (int i = 0; i < FractionDigits; ++i) {
        if (s.D[i] > 0) p = p * table.T[i];
    }
    const Real r = s.r;
    double result =
        ((Real(1) + r * (Real(1) + r / 2 * (Real(1) + r / 3 * (Real(1) + r / 4)))) * p).ToDouble();
    // Whole powers of e one factor at a time. Growing, the product overflows within
    // about 710 factors; shrinking, it stays 0 once it has underflowed, so stop there.
    const double factor = n < 0 ? (Real(1) / table.E).ToDouble() : table.E;
    for (Real i = 0; i < Abs(n) && result != 0; i = i + 1) {
        if (work) ++work->expFactors;
        result = (Real(result) * factor).ToDouble();
    }
    return result;
}

// sinh x: its series below 0.35 (no cancellation), else (e^x - e^-x) / 2.
double TableSinh(double x, DigammaWork* work) {
    if (Abs(Real(x)) < SinhSeriesLimit) {
        Real t = 1;
        Real sum = 1;
        const Real xx = Real(x) * x;
        for (int j = 1; j <= SinhSeriesTerms; ++j) {
            t = t * xx / (Real(2 * j) * (2 * j + 1));
            sum = sum + t;
        }
        return (Real(x) * sum).ToDouble();
    }
    const Real b = TableExp(x, work);
    return ((b - Real(1) / b) / 2).ToDouble();
}

double TableCosh(double x, DigammaWork* work) {
    const Real b = TableExp(x, work);
    return ((Real(1) / b + b) / 2).ToDouble();
}

double TableTanh(double x, DigammaWork* work) {
    return (Real(TableSinh(x, work)) / TableCosh(x, work)).ToDouble();
}

// psi at (re, im), written back in place.
void ComplexDigamma(double& re, double& im) { ComplexDigamma(re, im, nullptr); }

void ComplexDigamma(double& re, double& im, DigammaWork* work) {
    Real x = re;
    Real y = im;
    if (y == 0 && Int(x) == x && x <= 0) {
        re = PoleAnswer;
        im = 0;
        return;
    }
    // psi(z) = psi(w) + 1/w + pi cot(pi w) with w = -z.
    const bool reflect = x < 0;
    if (reflect) {
        x = -x;
        y = -y;
    }
    // psi(v) = psi(v + n) - sum 1/(v + j), j = 0 ... n-1, to reach real part >= 8.
    long long n = 1;
    Real xs = x;
    if (x < ShiftThreshold) {
        n = static_cast<long long>(ShiftThreshold) - Trunc(x);
        xs = x + Real(n);
    }
    Real rr;
    Real ri;
    AsymptoticSeries(xs, y, rr, ri);
    if (x < ShiftThreshold) {
        Real sr = 0;
        Real si = 0;
        for (long long j = 1; j <= n; ++j) {
            if (work) ++work->shiftTerms;
            const Real xj = xs - Real(j);
            const Real d = xj * xj + y * y;
            sr = sr + xj / d;
            si = si + y / d;
        }
        rr = rr - sr;
        ri = ri + si;
    }
    if (reflect) {
        Real sine, cosine;
        SinCos(Pi * x, sine, cosine);
        const Real a = sine / cosine;
        const Real b = TableTanh((Pi * y).ToDouble(), work);
        const Real dn = a * a + b * b;
        const Real q = x * x + y * y;
        rr = rr + x / q + Pi * (a - a * b * b) / dn;
        ri = ri - y / q - Pi * b * (a * a + 1) / dn;
    }
    re = rr.ToDouble();
    im = ri.ToDouble();
}
