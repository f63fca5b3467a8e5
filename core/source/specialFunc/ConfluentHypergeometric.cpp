// Confluent hypergeometric functions: Kummer's M by its power series or its
// asymptotic expansion (Abramowitz and Stegun 13.5.1), whichever estimates the
// smaller error; Tricomi's U from two Kummer series (13.1.3) below x = 6 and its
// own asymptotic series (13.5.2) from there on.
#include "specialFunc/ConfluentHypergeometric.h"

#include <cfloat>
#include <cmath>

#include "specialFunc/DoubleDouble.h"
#include "specialFunc/GammaFamily.h"
#include "specialFunc/Hypergeometric.h"
#include "utility/IEEE754.h"

namespace {

const double kSeriesStop = 8.881784197001252e-16;  // 4 * DBL_EPSILON
const double kAccept = 1.8334264312505186e-11;
// Below this estimate a series value is kept as it stands; above it, on arguments up
// to kTightRange, a form that does not cancel is looked for first.
const double kTight = 2e-16;
const double kTightRange = 1e4;
const double kFallback = 0.0001220703125;  // 2^-13
const double kEstimateFactor = 30;
const double maxFrac = 0.0001;
const double kShift = 5 * maxFrac;
const double kAsymptotic = 6;
const double kPi = 3.141592653589793;
const double kQuadAgree = 1e-15;  // relative agreement of two levels of the quadrature

// The terms fall factorially once j passes |x|, and a growing sum overflows;
// these bounds stop a series that does neither (|x| and c both huge), so that
// every form tried together stays within a few milliseconds. The double-double
// series costs about six times a double one per term.
const long kMaxKummerTerms = 400000;
const long kMaxKummerTermsExtended = 60000;
// Degree up to which U of a non-positive integer a is summed as its polynomial.
const double kMaxPolynomialDegree = 1e6;

bool NonFinite(double v) { return std::isnan(v) || std::isinf(v); }

double KummerUsingTricomi(double a, double c, double x, double* _error)
{
    if (NonFinite(x)) {
        *_error = 1;
        return iDNaN.d;
    }
    if (x == 0) {
        *_error = 0;
        return 1;
    }
    double s = std::log(std::fabs(x));
    double t = x + (a - c) * s;
    double u = -s * a;
    if (c > 0) {
        s = qxLnGamma(c);
        if (NonFinite(s)) goto fail;
        t = t + s;
        u = u + s;
    }
    {
        double error1, error2;
        double h1 = qxHypergeometric2F0(a, 1 + (a - c), -1 / x, 1, &error1);
        if (NonFinite(h1)) goto fail;
        s = std::exp(u) / qxGamma(c - a);
        if (NonFinite(s)) goto fail;
        h1 *= s;
        error1 *= s;
        double h2 = qxHypergeometric2F0(c - a, 1 - a, 1 / x, 2, &error2);
        if (NonFinite(h2)) goto fail;
        s = a < 0 ? std::exp(t) / qxGamma(a) : std::exp(t - qxLnGamma(a));
        if (NonFinite(s)) goto fail;
        h2 *= s;
        error2 *= s;
        double sum = x < 0 ? h1 : h2;  // the dominant half of the expansion
        double error = std::fabs(error1) + std::fabs(error2);
        if (c < 0) {
            s = qxGamma(c);
            if (NonFinite(s)) goto fail;
            sum *= s;
            error *= std::fabs(s);
        }
        if (sum != 0) error /= std::fabs(sum);
        *_error = kEstimateFactor * error;
        return sum;
    }
fail:
    *_error = 1;
    return iDNaN.d;
}

// U(-n, c, x) = x^n 2F0(-n, 1 - n - c; ; -1/x), a polynomial of degree n in x,
// summed from its constant term (-1)^n (c)_n upward.
double TricomiPolynomial(double n, double c, double x)
{
    double u = 1;
    for (double k = 0; k < n; k += 1) u *= -(c + k);  // (-1)^n (c)_n
    double sum = u;
    for (double k = n; k >= 1 && std::isfinite(sum); k -= 1) {
        // coefficient of x^(n-k+1) from that of x^(n-k)
        u *= k * (-x) / ((k - 1 - n) * (k - n - c));
        sum += u;
    }
    return sum;
}

bool NonPositiveWhole(double v) { return v <= 0 && v == std::floor(v) && v >= -kMaxPolynomialDegree; }

// The series form of U; *_estimate receives its relative error estimate (from
// the cancellation of its two halves and the estimates of the two Kummer series).
double TricomiSeries(double a, double c, double x, double* _estimate)
{
    *_estimate = 1;
    if (NonFinite(x)) return iDNaN.d;
    if (x < 0) {
        SetExceptionState(1, kExcDomain);
        return iDNaN.d;
    }
    if (x == 0) {
        SetExceptionState(1, kExcPole);
        return iDInf.d;
    }
    // Near an integer c the two halves cancel: average two values of c on either
    // side. Both sides of the integer are treated alike.
    if (std::fabs(c - std::nearbyint(c)) < maxFrac) {
        // A large c absorbs the shift (c +- kShift rounds back near the integer): no
        // series value there, and the estimate sends the caller to another form.
        double lo = c - kShift, hi = c + kShift;
        if (std::fabs(lo - std::nearbyint(lo)) < maxFrac || std::fabs(hi - std::nearbyint(hi)) < maxFrac)
            return iDNaN.d;
        double eLo, eHi;
        double v = (TricomiSeries(a, c - kShift, x, &eLo) + TricomiSeries(a, c + kShift, x, &eHi)) / 2;
        *_estimate = std::fmax(eLo, eHi);
        return v;
    }
    double g1 = qxGamma(a) * qxGamma(2 - c);
    if (NonFinite(g1)) return iDNaN.d;
    double g2 = qxGamma(1 + a - c) * qxGamma(c);
    if (NonFinite(g2)) return iDNaN.d;
    double p = std::pow(x, 1 - c);
    double f = kPi / std::sin(kPi * c);
    double e1, e2;
    double M1 = qxKummerSeries(a, c, x, &e1);
    double M2 = qxKummerSeries(1 + a - c, 2 - c, x, &e2);
    double h1 = f * M1 / g2, h2 = f * M2 * p / g1;
    double v = h1 - h2;
    double abs1 = std::fabs(h1) * (e1 * (1 + 1 / std::fabs(M1)) + 8 * DBL_EPSILON);
    double abs2 = std::fabs(h2) * (e2 * (1 + 1 / std::fabs(M2)) + 8 * DBL_EPSILON);
    if (v != 0 && std::isfinite(v)) *_estimate = (abs1 + abs2) / std::fabs(v);
    return v;
}

// U(a, c, x) = x^-a/Γ(a) ∫0^∞ e^-s s^(a-1) (1 + s/x)^(c-a-1) ds for a > 0, by
// the exp-sinh rule s = exp(π/2 sinh τ), whose nodes crowd both ends of the half
// line, with the step halved until two levels agree.
double TricomiIntegral(double a, double c, double x)
{
    const double halfPi = 1.5707963267948966, T = 4.5;
    auto f = [&](double tau) {
        double s = std::exp(halfPi * std::sinh(tau));
        double lg = -s + a * std::log(s) + (c - a - 1) * std::log1p(s / x);
        return std::exp(lg) * halfPi * std::cosh(tau);  // ds = s (π/2) cosh τ dτ
    };
    double h = 0.5, sum = f(0);
    for (double tau = h; tau <= T; tau += h) sum += f(tau) + f(-tau);
    double prev = sum * h;
    for (int level = 0; level < 8; ++level) {
        h /= 2;
        for (double tau = h; tau <= T; tau += 2 * h) sum += f(tau) + f(-tau);
        double cur = sum * h;
        if (std::fabs(cur - prev) <= kQuadAgree * std::fabs(cur) && level >= 2) {
            prev = cur;
            break;
        }
        prev = cur;
    }
    if (a < 170) return prev / (qxGamma(a) * std::pow(x, a));
    return std::exp(std::log(prev) - qxLnGamma(a) - a * std::log(x));
}

// U(a, c, x) by the integral (a >= 1, where its integrand is bounded at 0),
// carried to other a through U(a, c, x) = x^(1-c) U(1 + a - c, 2 - c, x) or down
// the recurrence U(a - 1) = (x + 2a - c) U(a) - a (a - c + 1) U(a + 1).
double TricomiIntegralForm(double a, double c, double x)
{
    if (a >= 1) return TricomiIntegral(a, c, x);
    if (1 + a - c >= 1) return std::pow(x, 1 - c) * TricomiIntegral(1 + a - c, 2 - c, x);
    double steps = std::ceil(1 - a);  // a + steps lies in [1, 2)
    if (steps > 1000) return iDNaN.d;
    double top = a + steps;
    double u1 = TricomiIntegral(top + 1, c, x), u0 = TricomiIntegral(top, c, x);
    for (double k = top; k > a + 0.5; k -= 1) {
        double u = (x + 2 * k - c) * u0 - k * (k - c + 1) * u1;
        u1 = u0;
        u0 = u;
    }
    return u0;
}

// M(a, c, x) by its power series in double-double; *_estimate is relative.
double KummerSeriesExtended(DD a, double c, double x, double* _estimate)
{
    DD aj = a, cj{c, 0}, term{1, 0}, sum{1, 0};
    double termAbsMax = 1, j = 1;
    *_estimate = 1;
    bool settled = false;
    for (long k = 0; k < kMaxKummerTermsExtended && !settled; ++k) {
        if (aj.hi == 0 && aj.lo == 0) {  // terminating polynomial
            settled = true;
            break;
        }
        term = Mul(term, Div(Mul(aj, DD{x, 0}), Mul(cj, DD{j, 0})));
        sum = Add(sum, term);
        aj = Add(aj, DD{1, 0});
        cj = Add(cj, DD{1, 0});
        j += 1;
        termAbsMax = std::fmax(termAbsMax, std::fabs(term.hi));
        if (NonFinite(sum.hi)) return iDNaN.d;
        settled = j > std::fabs(x) && std::fabs(term.hi) <= 1e-18 * std::fabs(sum.hi);
    }
    double v = sum.hi + sum.lo;
    if (!settled) return v;  // cut off by the bound: no estimate to offer
    if (v != 0) *_estimate = kDDUnit * termAbsMax * (j + 10) / std::fabs(v) + DBL_EPSILON;
    return v;
}

}  // namespace

double qxKummerSeries(floatnum _a, floatnum _c, floatnum _x, floatnum* _error)
{
    double a = _a, c = _c, x = _x;
    if (NonFinite(x)) {
        *_error = 1;
        return iDNaN.d;
    }
    double term = 1, sum = 1, j = 1, termAbsMax = 0;
    for (long k = 0; k < kMaxKummerTerms; ++k) {
        if (a == 0) break;
        term = term * (a * x) / (c * j);
        sum = sum + term;
        a += 1;
        c += 1;
        j += 1;
        termAbsMax = std::fmax(termAbsMax, std::fabs(term));
        if (NonFinite(sum)) {
            *_error = 1;
            return sum;
        }
        // A term next to 0 because a + k is (a just off a negative integer) is no
        // sign of convergence while the terms still grow: before j passes |x| the
        // stop rule waits for a next ratio below 1.
        if (!(std::fabs(term) / (std::fabs(sum) + 1) > kSeriesStop) &&
            (j > std::fabs(x) || !(std::fabs(a * x) >= std::fabs(c * j))))
            break;
        if (k == kMaxKummerTerms - 1) {
            *_error = 1;
            return sum;
        }
    }
    *_error = DBL_EPSILON * (termAbsMax / (std::fabs(sum) + 1) + j);
    return sum;
}

floatnum qxKummer(floatnum _a, floatnum _c, floatnum _x)
{
    double a = _a, c = _c, x = _x;
    if (IsNaN(a) || IsNaN(c) || IsNaN(x)) return iDNaN.d;
    if (IsInf(x) || IsInf(a) || IsInf(c)) {
        int ia = IsInf(a), ic = IsInf(c), ix = IsInf(x);
        if (ia * ic == 1) return std::exp(x);
        if (ic != 0 && ia == 0 && ix == 0) return 1;
        if (ia == 1 && ic == 0 && ix == 0 && x != 0) return iDInf.d;
        return iDNaN.d;
    }
    double err1, err2;
    double res1 = qxKummerSeries(a, c, x, &err1);
    {
        // A series whose terms change sign loses digits short of the acceptance
        // bound (to 1e-11 on x in [-30, 30]): take the first form that does not
        // cancel, Kummer's transformation e^x M(c - a, c, -x) for x < 0, else the
        // series in double-double (also transformed), when its estimate is better.
        double rel1 = err1 * (std::fabs(res1) + 1) / std::fabs(res1);
        // With x, a and c all positive every term is: nothing cancels, and the
        // estimate only counts rounding.
        const bool signsChange = x < 0 || a < 0 || c < 0;
        if (signsChange && !(rel1 < kTight) && std::fabs(x) <= kTightRange) {
            double best = res1, bestRel = rel1;
            auto offer = [&](double v, double rel) {
                if (std::isfinite(v) && rel < bestRel) {
                    best = v;
                    bestRel = rel;
                }
            };
            if (x < 0) {
                // c - a is rounded: next to a negative integer its factor c - a + k
                // carries that rounding relative to its own small size.
                double ca = c - a, near = ca < 0 ? std::fabs(ca - std::nearbyint(ca)) : std::fabs(ca);
                double e3, m3 = qxKummerSeries(ca, c, -x, &e3);
                offer(std::exp(x) * m3, e3 * (std::fabs(m3) + 1) / std::fabs(m3) + DBL_EPSILON * (1 + std::fabs(ca) / near));
            }
            if (!(bestRel < kTight)) {
                double r4, v4 = KummerSeriesExtended(DD{a, 0}, c, x, &r4);
                offer(v4, r4);
            }
            if (!(bestRel < kTight) && x < 0) {
                double r5, v5 = KummerSeriesExtended(Add(DD{c, 0}, DD{-a, 0}), c, -x, &r5);
                offer(std::exp(x) * v5, r5 + DBL_EPSILON);
            }
            if (bestRel < kAccept) return best;
        }
    }
    if (x < 0) {
        // The estimate is relative to |M| + 1, so a small M left by an alternating
        // series can pass with few correct digits. Kummer's transformation
        // M(a, c, x) = e^x M(c - a, c, -x) sums a series that does not cancel.
        double rel1 = err1 * (std::fabs(res1) + 1) / std::fabs(res1);
        if (!(rel1 < kAccept)) {
            double err3;
            double m3 = qxKummerSeries(c - a, c, -x, &err3);
            double rel3 = err3 * (std::fabs(m3) + 1) / std::fabs(m3);
            double res3 = std::exp(x) * m3;
            if (rel3 < kAccept && rel3 < rel1 && std::isfinite(res3)) return res3;
        }
    }
    // Cancellation beyond the reach of doubles, whichever the sign of x: the same
    // series in double-double carries it up to about 1e19.
    double rel1 = err1 * (std::fabs(res1) + 1) / std::fabs(res1);
    if (!(rel1 < kAccept)) {
        double rel4;
        double res4 = KummerSeriesExtended(DD{a, 0}, c, x, &rel4);
        if (rel4 < kAccept && std::isfinite(res4)) return res4;
        if (x < 0) {
            double rel5;
            double res5 = std::exp(x) * KummerSeriesExtended(Add(DD{c, 0}, DD{-a, 0}), c, -x, &rel5);
            if (rel5 < kAccept && std::isfinite(res5)) return res5;
        }
    }
    if (err1 < kAccept) return res1;
    double res2 = KummerUsingTricomi(a, c, x, &err2);
    if (err2 < kAccept) return res2;
    if (!(err2 < err1) && err1 < kFallback) {
        SetExceptionState(1, kExcPrecision);
        return res1;
    }
    if (err1 > err2 && err2 < kFallback) {
        SetExceptionState(1, kExcPrecision);
        return res2;
    }
    SetExceptionState(1, kExcDomain);
    return iDNaN.d;
}

namespace {
const double kMaxLogU = 709.782712893384;
}

floatnum qxTricomi(floatnum _a, floatnum _c, floatnum _x)
{
    double a = _a, c = _c, x = _x;
    if (NonFinite(a) || NonFinite(c) || NonFinite(x)) return iDNaN.d;
    if (x < 0) {
        SetExceptionState(1, kExcDomain);
        return iDNaN.d;
    }
    if (x == 0) {
        SetExceptionState(1, kExcPole);
        return iDInf.d;
    }
    // A non-positive integer a, or 1 + a - c (through U(a, c, x) =
    // x^(1-c) U(1 + a - c, 2 - c, x)), makes U a terminating polynomial; the
    // gamma factors of the series form are infinite there.
    // (c)_n vanishes for an integer c from 1 - n to 0, and then only the second form serves.
    if (NonPositiveWhole(a) && !(c == std::floor(c) && c <= 0 && c >= 1 + a)) return TricomiPolynomial(-a, c, x);
    if (NonPositiveWhole(1 + a - c)) return std::pow(x, 1 - c) * TricomiPolynomial(-(1 + a - c), 2 - c, x);
    double estimate;
    if (x < DBL_EPSILON) {
        // U grows like x^(1-c) or tends to Γ(1 - c)/Γ(1 + a - c), finite far below
        // DBL_EPSILON: the series form holds there away from an integer c (its two
        // Kummer series are 1 to rounding), the integral otherwise; +Inf only when
        // both overflow.
        double v = TricomiSeries(a, c, x, &estimate);
        if (!(estimate > 1e-13) && std::fabs(c - std::nearbyint(c)) >= maxFrac && std::isfinite(v)) return v;
        double w = TricomiIntegralForm(a, c, x);
        if (std::isfinite(w)) return w;
        SetExceptionState(1, kExcOverflow);
        return iDInf.d;
    }
    if (x < kAsymptotic) {
        // The two halves of the series form cancel badly for some parameters, and
        // the average taken near an integer c is good only to about 1e-7; the
        // integral representation has neither limit.
        double v = TricomiSeries(a, c, x, &estimate);
        if (!(estimate > 1e-13) && std::fabs(c - std::nearbyint(c)) >= maxFrac) return v;
        double w = TricomiIntegralForm(a, c, x);
        if (std::isfinite(w) || !std::isnan(v)) return std::isfinite(w) ? w : v;
        // Neither form holds, as for a large c where U ~ Γ(c - 1)/Γ(a) x^(1 - c):
        // infinite with the overflow hook when that leaves the double range.
        if (c > 2 && qxLnGamma(c - 1) - qxLnGamma(std::fabs(a)) + (1 - c) * std::log(x) > kMaxLogU) {
            SetExceptionState(1, kExcOverflow);
            return iDInf.d;
        }
        return v;
    }
    double b = 1 + a - c, f = std::pow(x, a), g = 0, t = 1, p = 0;
    double j = 0;
    // The terms shrink while |p| < 1; once a term is below the rounding of the
    // sum nothing more changes, which for large x comes long before |p| reaches 1.
    for (int pass = 0; pass < 100000; ++pass) {
        g = g + t;
        p = (j + a) * (j + b) / ((1 + j) * x);
        j = j + 1;
        t = -t * p;
        if (!(std::fabs(p) < 1)) break;
        if (std::fabs(t) <= DBL_EPSILON * std::fabs(g)) return (g + t) / f;
    }
    double v = (g + t * (2.5 - a - b - x - j) / (-4 * p * x)) / f;
    // Stopped by growing terms, with the first term left out above the rounding:
    // when (a)(1 + a - c) is not small against x the expansion has not reached
    // double accuracy, and the integral representation takes over.
    if (!(std::fabs(t / g) > 1e-13)) return v;
    double w = TricomiIntegralForm(a, c, x);
    return std::isfinite(w) ? w : v;
}
