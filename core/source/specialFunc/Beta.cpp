// Complete beta function and the regularised incomplete beta function.
#include <cmath>

#include "specialFunc/GammaFamily.h"
#include "utility/IEEE754.h"

namespace {

const double kEps = 2.220446049250313e-16;  // 2^-52
const double kBig = 144115188075855872.0;   // 2^57
// Two partial fractions per pass. The fractions need of the order of sqrt(a + b)
// passes near the mean: shapes of a few hundred already need several hundred, and a
// fraction cut off early delivers a value wrong from the seventh digit on. The cap
// only guards against hostile arguments (about a millisecond at worst).
const int kMaxPasses = 100000;

// The two fractions differ only in their variable and the way the second and
// sixth term coefficients run; one loop serves both.
struct FractionTerms {
    double k[8];
    double step[8];
};

// *ended tells whether the stop rule was met within the cap.
double EvalFraction(double z, FractionTerms f, bool* ended)
{
    *ended = true;
    double p2 = 0, q2 = 1, p1 = 1, q1 = 1;
    double result = 1;
    for (int n = 0; n < kMaxPasses; ++n) {
        double d = -(z * f.k[0] * f.k[1]) / (f.k[2] * f.k[3]);
        double p = p1 + p2 * d, q = q1 + q2 * d;
        p2 = p1;
        p1 = p;
        q2 = q1;
        q1 = q;
        d = (z * f.k[4] * f.k[5]) / (f.k[6] * f.k[7]);
        p = p1 + p2 * d;
        q = q1 + q2 * d;
        p2 = p1;
        p1 = p;
        q2 = q1;
        q1 = q;

        double r = p / q;
        double t;
        if (r != 0) {
            t = std::fabs((result - r) / r);
            result = r;
        } else {
            t = 1;
        }
        if (t < kEps || !std::isfinite(t)) return result;

        for (int i = 0; i < 8; ++i) f.k[i] += f.step[i];

        if (std::fabs(q) + std::fabs(p) > kBig) {
            p2 /= kBig;
            p1 /= kBig;
            q2 /= kBig;
            q1 /= kBig;
        }
        if (std::fabs(q) < kEps || std::fabs(p) < kEps) {
            p2 *= kBig;
            p1 *= kBig;
            q2 *= kBig;
            q1 *= kBig;
        }
    }
    *ended = false;
    return result;
}

double ContinuedFractions1(double _x, double _y, double _a, bool* ended)
{
    const double a = _x, b = _y;
    FractionTerms f = {{a, a + b, a, a + 1, 1, b - 1, a + 1, a + 2}, {1, 1, 2, 2, 1, -1, 2, 2}};
    return EvalFraction(_a, f, ended);
}

// _ac is 1 - _a, passed in: on the swapped side the caller holds it exactly (the
// original point), while 1 - _a recomputed would lose its digits, and all of them
// (giving 1/0) once the point is below 2^-54.
double ContinuedFractions2(double _x, double _y, double _a, double _ac, bool* ended)
{
    const double a = _x, b = _y;
    FractionTerms f = {{a, b - 1, a, a + 1, 1, a + b, a + 1, a + 2}, {1, -1, 2, 2, 1, 1, 2, 2}};
    return EvalFraction(_a / _ac, f, ended);
}

bool Finite(double v) { return !IsNaN(v) && IsInf(v) == 0; }

// From this shape on, ln Γ of it is so large that its rounding swamps the terms
// added to it: ln Γ(a + b) - ln Γ(a) - ln Γ(b) is then formed by LnGammaShift, and
// the logarithms of x and 1 - x from x itself.
const double kLargeShape = 1e4;

// ln Γ(x + b) - ln Γ(x) for x >= kLargeShape and 0 < b <= x: Stirling's series for
// both, the difference of the main terms through log1p(b/x), so that no two
// large log-gammas cancel (at b/x below 2^-53 that difference was all rounding).
double LnGammaShift(double x, double b)
{
    auto corr = [](double z) {
        double w = 1 / (z * z);
        return (1.0 / 12 - w * (1.0 / 360 - w / 1260)) / z;
    };
    return b * (std::log(x) - 1) + (x + b - 0.5) * std::log1p(b / x) + (corr(x + b) - corr(x));
}

// ln(1/B(a, b)) = ln Γ(a + b) - ln Γ(a) - ln Γ(b).
double LnInverseBeta(double a, double b)
{
    double big = a > b ? a : b, small = a > b ? b : a;
    if (big >= kLargeShape) return LnGammaShift(big, small) - qxLnGamma(small);
    return qxLnGamma(a + b) - qxLnGamma(a) - qxLnGamma(b);
}

// I_x(a, b) = x^a/(a·B(a, b))·(1 + a·sum of t_n/(a + n)), t_n = x^n·(1 - b)...(n - b)/n!,
// for b·x <= 1 and x <= 0.95. Serves where the fractions break down: a point far
// above a tiny shape a is worked on the swapped side at 1 - x within rounding of 1,
// where the first fraction does not converge and the second overflows.
double PowerSeries(double a, double b, double x)
{
    double t = 1, sum = 0;
    for (int n = 1; n < kMaxPasses; ++n) {
        t *= (n - b) * x / n;
        double term = t / (a + n);
        sum += term;
        if (std::fabs(term) <= kEps * std::fabs(1 / a + sum)) break;
    }
    // ln(1/a + sum) as log1p(a·sum) - ln a, which stays finite for subnormal a.
    double y = a * std::log(x) + LnInverseBeta(a, b) - std::log(a) + std::log1p(a * sum);
    double v = std::exp(y);
    return v < 1 ? v : 1.0;
}

}  // namespace

floatnum qxBeta(floatnum _x, floatnum _y)
{
    double x = _x, y = _y;
    if (!Finite(x) || !Finite(y)) return iDNaN.d;
    double s = x + y;
    if (x > 0 && y > 0) return std::exp(qxLnGamma(x) + qxLnGamma(y) - qxLnGamma(s));
    if (x > 0 && s > 0) return std::exp(qxLnGamma(x) - qxLnGamma(s)) * qxGamma(y);
    if (y > 0 && s > 0) return std::exp(qxLnGamma(y) - qxLnGamma(s)) * qxGamma(x);
    return qxGamma(x) * qxGamma(y) / qxGamma(s);
}

floatnum qxIncompleteBeta(floatnum _a, floatnum _b, floatnum _x)
{
    double a = _a, b = _b, x = _x;
    if (!Finite(x) || !Finite(a) || !Finite(b)) return iDNaN.d;
    if (a < 0 || b < 0 || x < 0 || x > 1) {
        SetExceptionState(1, kExcDomain);
        return iDNaN.d;
    }
    if (x == 0) return 0.0;
    if (x == 1) return 1.0;
    // Zero shapes: the limits of I_x(a, b) as one shape tends to 0 (the logarithmic
    // factor would give -Inf); with both at 0 the limit depends on the path.
    if (a == 0 && b == 0) {
        SetExceptionState(1, kExcDomain);
        return iDNaN.d;
    }
    if (a == 0) return 1.0;
    if (b == 0) return 0.0;
    if (a == 1) {
        if (b == 1) return x;
        // 1 - (1 - x)^b and -ln(1 - x)·b, in forms that keep their digits for small b or x.
        if (b > 3.637978807091712e-13) return -std::expm1(b * std::log1p(-x));
        return -std::log1p(-x) * b;
    }

    bool swapped = x > a / (a + b);
    double as = a, bs = b, xs = x, xc = 1 - x;
    if (swapped) {
        as = b;
        bs = a;
        xs = 1 - x;
        xc = x;
    }

    // Below 2^-53 the swapped point 1 - x is 1 and no fraction can stand for it.
    if (swapped && xs == 1 && b * x <= 1) return PowerSeries(a, b, x);

    double r = (as + bs - 2) * xs / (as - 1);
    // With a large shape its logarithm factor multiplies ln x' or ln xc: the one of
    // them that is 1 - x rounded is taken as log1p(-x) instead.
    const bool large = as >= kLargeShape || bs >= kLargeShape;
    double logXs = std::log(xs), logXc = std::log(xc);
    if (large) {
        if (swapped)
            logXs = std::log1p(-x);
        else
            logXc = std::log1p(-x);
    }
    double w, L;
    bool ended;
    if (r < 1) {
        w = ContinuedFractions1(as, bs, xs, &ended);
        L = bs * logXc;
    } else {
        w = ContinuedFractions2(as, bs, xs, xc, &ended);
        L = (bs - 1) * logXc;
    }
    if ((!ended || !Finite(w)) && b * x <= 1 && x <= 0.95) return PowerSeries(a, b, x);
    if (!Finite(w)) return w;
    double y = large ? as * logXs + L + LnInverseBeta(as, bs)
                     : as * logXs + L + qxLnGamma(as + bs) - qxLnGamma(as) - qxLnGamma(bs);
    if (!Finite(y)) return y;
    double lw = std::log(w / as);
    if (!Finite(lw)) lw = std::log(w) - std::log(as);  // w/as overflows for subnormal shapes
    // The rounding of the log-gammas may carry v a few ulp past 1 where I is next to 0 or 1.
    double v = std::exp(y + lw);
    if (v > 1) v = 1;
    return swapped ? 1 - v : v;
}
