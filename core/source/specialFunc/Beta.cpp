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
// From this shape on Stirling's series with three corrections is exact to 1e-17.
const double kStirlingShape = 100;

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

// log1p(v) - v without the cancellation of the two for small v.
double Log1pMinus(double v)
{
    if (std::fabs(v) > 0.25) return std::log1p(v) - v;
    double p = v * v, sum = 0;
    for (int k = 2; k < 60; ++k) {
        double t = p / k;
        sum += (k & 1) ? t : -t;
        if (std::fabs(t) <= 1e-17 * std::fabs(sum)) break;
        p *= v;
    }
    return sum;
}

// a ln x + b ln y + ln(1/B(a, b)) for a, b >= kStirlingShape, y = 1 - x, given
// d = x b - y a = x (a + b) - a and both logarithms: Stirling's series for the three
// log-gammas, and the large terms a ln(x (a+b)/a) and b ln(y (a+b)/b) as
// a (log1p(v) - v) + b (log1p(w) - w), their first orders a v + b w cancelling
// exactly; no log-gamma of a few thousand rounds away digits.
double ExponentBothLarge(double a, double b, double d, double logX, double logY)
{
    auto corr = [](double z) {
        double w = 1 / (z * z);
        return (1.0 / 12 - w * (1.0 / 360 - w / 1260)) / z;
    };
    double s = a + b;
    // a ln(x s/a) - d, and b ln(y s/b) + d; far from the mean the logarithm of the
    // point itself, where 1 + v would lose the digits of a small x s/a.
    auto part = [s](double shape, double logPoint, double v, double dv) {
        return std::fabs(v) <= 0.5 ? shape * Log1pMinus(v) : shape * (logPoint + std::log(s / shape)) - dv;
    };
    return part(a, logX, d / a, d) + part(b, logY, -d / b, -d) + 0.5 * std::log(a / s * b) - 0.9189385332046728 +
           corr(s) - corr(a) - corr(b);
}

// a - (a + b) x with one rounding: the sum's own rounding error carried apart and the
// product taken inside a fused multiply-add, so that near the mean, where the two
// nearly cancel, the difference keeps its digits.
double MeanGap(double a, double b, double x)
{
    double s = a + b;
    double e = std::fabs(a) >= std::fabs(b) ? (a - s) + b : (b - s) + a;
    return std::fma(-s, x, a) - e * x;
}

// The continued fraction for I_x(a, b) = x^a y^b / B(a, b) * F, a, b > 1, written on
// lambda = a - (a + b) x (>= 0 below the mean), which enters its partial denominators
// as 1 + lambda: formed exactly, it spares them the cancellation of 1 - x (a + b)/(a + 1)
// that the plain fractions suffer for large shapes near the mean. *ended as above.
double FractionOnGap(double a, double b, double x, double y, double lambda, bool* ended)
{
    *ended = true;
    const double c = 1 + lambda, c0 = b / a, c1 = 1 + 1 / a, yp1 = y + 1;
    double p = 1, s = a + 1, an = 0, bn = 1, anp1 = 1, bnp1 = c / c1, r = c1 / c;
    for (int n = 1; n < kMaxPasses; ++n) {
        double t = n / a, w = n * (b - n) * x, e = a / s;
        const double alpha = (p * (p + c0) * e * e) * (w * x);
        e = (1 + t) / (c1 + t + t);
        const double beta = n + w / s + e * (c + n * yp1);
        p = 1 + t;
        s += 2;
        t = alpha * an + beta * anp1;
        an = anp1;
        anp1 = t;
        t = alpha * bn + beta * bnp1;
        bn = bnp1;
        bnp1 = t;
        const double r0 = r;
        r = anp1 / bnp1;
        if (!std::isfinite(r)) return r;
        if (std::fabs(r - r0) <= kEps * r) return r;
        an /= bnp1;
        bn /= bnp1;
        anp1 = r;
        bnp1 = 1;
    }
    *ended = false;
    return r;
}

// ln(1/B(a, b)) = ln Γ(a + b) - ln Γ(a) - ln Γ(b); from the shape `from` on, the
// difference of the larger shape's log-gammas is formed by LnGammaShift.
double LnInverseBeta(double a, double b, double from = kLargeShape)
{
    double big = a > b ? a : b, small = a > b ? b : a;
    if (big >= from) return LnGammaShift(big, small) - qxLnGamma(small);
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

// (Γ(1 + b) - 1)/b for 0 < b <= 1, without the cancellation of Γ(1 + b) next to 1:
// below 0.2 from ln Γ(1 + b) = -γ b + sum_k>=2 (-1)^k ζ(k) b^k/k.
double GammaOnePlusMinusOneOver(double b)
{
    if (b >= 0.2) return (qxGamma(1 + b) - 1) / b;
    static const double zeta[29] = {
        1.6449340668482264, 1.2020569031595942, 1.0823232337111381, 1.03692775514337,   1.0173430619844492,
        1.008349277381923,  1.0040773561979444, 1.0020083928260821, 1.000994575127818,  1.0004941886041194,
        1.000246086553308,  1.0001227133475785, 1.0000612481350588, 1.000030588236307,  1.0000152822594086,
        1.0000076371976379, 1.000003817293265,  1.0000019082127165, 1.0000009539620338, 1.0000004769329869,
        1.0000002384505027, 1.000000119219926,  1.000000059608189,  1.0000000298035034, 1.0000000149015549,
        1.0000000074507118, 1.000000003725334,  1.0000000018626598, 1.0000000009313275};
    double l = 0, p = 1;  // l = ln Γ(1 + b)/b + γ
    for (int k = 2; k <= 30; ++k) {
        p *= -b;
        l -= zeta[k - 2] * p / k;
    }
    l -= 0.5772156649015329;
    const double bl = b * l;
    return std::fabs(bl) < 1e-290 ? l : std::expm1(bl) / b;
}

// Γ(b, z) e^z z^-b for 0 < b <= 1 and z > 0: Legendre's continued fraction from
// z = 1 on (modified Lentz). Below that Γ(b, z) = (Γ(1 + b) - 1)/b - (z^b - 1)/b -
// z^b sum_n>=1 (-z)^n/(n! (b + n)), whose parts keep their digits for small b, where
// Q(b, z) = 1 - P(b, z) is all rounding.
double ScaledUpperGamma(double b, double z)
{
    if (z < 1) {
        double sum = 0, t = 1;
        for (int n = 1; n < 40; ++n) {
            t *= -z / n;
            const double term = t / (b + n);
            sum += term;
            if (std::fabs(term) <= 1e-17 * std::fabs(sum)) break;
        }
        const double bl = b * std::log(z);
        const double e = std::fabs(bl) < 1e-290 ? std::log(z) : std::expm1(bl) / b;
        return std::exp(z) * ((GammaOnePlusMinusOneOver(b) - e) * std::exp(-bl) - sum);
    }
    const double tiny = 1e-300;
    double f = z + 1 - b, c = 1 / tiny, d = 1 / f;
    f = d;
    for (int n = 1; n < 500; ++n) {
        double an = -n * (n - b), bn = z + 2 * n + 1 - b;
        d = bn + an * d;
        if (std::fabs(d) < tiny) d = tiny;
        c = bn + an / c;
        if (std::fabs(c) < tiny) c = tiny;
        d = 1 / d;
        double delta = c * d;
        f *= delta;
        if (std::fabs(delta - 1) < 1e-16) break;
    }
    return f;
}

// I_x(a, b) for a large shape a >= kStirlingShape, b <= 1 and x near 1 (y <= 0.05),
// where the fractions' first partial denominators are 1 - x (a + b)/(a + 1), close to
// 0, so that the rounding of their terms came back some a·y times larger. With
// x = e^-s, nu = a + (b - 1)/2 and (sinh(s/2)/(s/2))^(b-1) = sum g_n (s/2)^2n,
// I = sum g_n Γ(b + 2n, nu s0) / (nu^(b+2n) B(a, b)), s0 = -ln x: an expansion in
// 1/nu^2 whose terms fall by (s0/2)^2 at least. False where it does not settle.
bool LargeShapeExpansion(double a, double b, double logX, double* result)
{
    const double nu = a + 0.5 * (b - 1), s0 = -logX, z = nu * s0;
    if (!(z >= 1e-280)) return false;
    const int kTerms = 30;
    double h[kTerms], g[kTerms];  // sinh(u)/u and its power b - 1, in powers of u^2
    h[0] = g[0] = 1;
    double j = ScaledUpperGamma(b, z);  // Γ(b + 2n, z) e^z z^-b (2 nu)^-2n
    double sum = j, t = 1;
    const double t2 = 0.25 * s0 * s0, v = 0.25 / (nu * nu);
    bool settled = false;
    for (int n = 1; n < kTerms; ++n) {
        const double alpha = b + 2 * (n - 1);
        j = (alpha * (alpha + 1) * j + (z + alpha + 1) * t) * v;
        t *= t2;
        h[n] = h[n - 1] / ((2.0 * n) * (2.0 * n + 1));
        double acc = 0;
        for (int k = 1; k <= n; ++k) acc += (b * k - n) * h[k] * g[n - k];
        g[n] = acc / n;
        const double term = g[n] * j;
        sum += term;
        if (!(sum > 0)) return false;
        if (std::fabs(term) <= 1e-17 * sum) {
            settled = true;
            break;
        }
    }
    if (!settled) return false;
    // e^-z s0^b / B(a, b), its log-gammas through Stirling's series.
    double v1 = std::exp(-z + b * std::log(s0) + LnInverseBeta(a, b, kStirlingShape)) * sum;
    if (!Finite(v1)) return false;
    *result = v1 < 1 ? v1 : 1.0;
    return true;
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

namespace {

// I_x(a, b) with y = 1 - x; exactY says y is known to full relative accuracy (not
// formed as 1 - x here), so that logarithms and swapped points are taken from it.
double IncompleteBetaCore(double a, double b, double x, double y, bool exactY)
{
    if (!Finite(x) || !Finite(a) || !Finite(b) || !Finite(y)) return iDNaN.d;
    if (a < 0 || b < 0 || x < 0 || x > 1 || y < 0 || y > 1) {
        SetExceptionState(1, kExcDomain);
        return iDNaN.d;
    }
    if (x == 0) return 0.0;
    if (x == 1 && !(exactY && y > 0)) return 1.0;
    // An exact complement of 0 is the point 1 whatever x says: the logarithms below
    // come from the smaller of the two points, and ln 0 would hand back -Inf.
    if (exactY && y == 0) return 1.0;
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
        double logY = exactY && x > 0.5 ? std::log(y) : std::log1p(-x);
        if (b > 3.637978807091712e-13) return -std::expm1(b * logY);
        return -logY * b;
    }

    bool swapped = x > a / (a + b);
    double as = a, bs = b, xs = x, xc = y;
    if (swapped) {
        as = b;
        bs = a;
        xs = y;
        xc = x;
    }

    // Below 2^-53 the swapped point 1 - x is 1 and no fraction can stand for it.
    if (swapped && xs == 1 && b * x <= 1) return PowerSeries(a, b, x);

    if (bs <= 1 && as >= kStirlingShape && xc <= 0.05) {
        double v;
        if (LargeShapeExpansion(as, bs, std::log1p(-xc), &v)) return swapped ? 1 - v : v;
    }
    // The expansion holds on both sides of the mean: above it (the point within about
    // b/a of 1) it gives I directly, where 1 - I_y(b, a) keeps none of the digits of
    // an I of the order of a small b.
    if (swapped && b <= 1 && a >= kStirlingShape && y <= 0.05) {
        double v;
        if (LargeShapeExpansion(a, b, std::log1p(-y), &v)) return v;
    }

    // Logarithms of the points: from the caller's x, and 1 - x as log1p(-x) (the rounded
    // complement would cost a large shape's digits); with both points exact, each from
    // the smaller of the two: ln v = log1p(-(1 - v)).
    double logX, logY;
    if (exactY) {
        logX = x > 0.5 ? std::log1p(-y) : std::log(x);
        logY = y > 0.5 ? std::log1p(-x) : std::log(y);
    } else {
        logX = std::log(x);
        logY = std::log1p(-x);
    }
    const double logXs = swapped ? logY : logX, logXc = swapped ? logX : logY;

    const bool bothLarge = as >= kStirlingShape && bs >= kStirlingShape;
    if (as > 1 && bs > 1 && (as >= kStirlingShape || bs >= kStirlingShape)) {
        // lambda from the point the logarithms come from (x itself, or the smaller of
        // two exact points), so that it and the exponent speak of one argument.
        const bool fromXs = exactY ? xs <= xc : !swapped;
        const double lambda = fromXs ? MeanGap(as, bs, xs) : -MeanGap(bs, as, xc);
        bool ended;
        double f = FractionOnGap(as, bs, xs, xc, lambda, &ended);
        if (ended && Finite(f) && f > 0) {
            double lg = bothLarge ? ExponentBothLarge(as, bs, -lambda, logXs, logXc)
                                  : as * logXs + bs * logXc + LnInverseBeta(as, bs, kStirlingShape);
            if (!Finite(lg)) return lg;
            double v = std::exp(lg) * f;
            if (v > 1) v = 1;
            return swapped ? 1 - v : v;
        }
    }

    double r = (as + bs - 2) * xs / (as - 1);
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
    double lg = as * logXs + L + LnInverseBeta(as, bs, kStirlingShape);
    if (!Finite(lg)) return lg;
    double lw = std::log(w / as);
    if (!Finite(lw)) lw = std::log(w) - std::log(as);  // w/as overflows for subnormal shapes
    // The rounding of the log-gammas may carry v a few ulp past 1 where I is next to 0 or 1.
    double v = std::exp(lg + lw);
    if (v > 1) v = 1;
    return swapped ? 1 - v : v;
}

}  // namespace

floatnum qxIncompleteBeta(floatnum _a, floatnum _b, floatnum _x)
{
    return IncompleteBetaCore(_a, _b, _x, 1 - _x, false);
}

floatnum qxIncompleteBetaPair(floatnum _a, floatnum _b, floatnum _x, floatnum _y)
{
    return IncompleteBetaCore(_a, _b, _x, _y, true);
}
