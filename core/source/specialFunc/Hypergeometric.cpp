// Gauss hypergeometric function and the generalized series 1F2, 2F0, 3F0.
// 2F1 is summed directly where its series converges briskly without cancelling,
// and otherwise reduced to a short power series by the linear transformations of
// Abramowitz and Stegun (15.3.3 to 15.3.6, logarithmic cases 15.3.10 to 15.3.12).
#include "specialFunc/Hypergeometric.h"

#include <cfloat>
#include <cmath>
#include <initializer_list>

#include "specialFunc/DoubleDouble.h"
#include "specialFunc/GammaFamily.h"
#include "utility/IEEE754.h"

namespace {

const double kSeriesEps = 8.881784197001252e-16;  // 4 * DBL_EPSILON
const double kIntTol = 1.8334264312505186e-11;    // non-positive integer and equality tests
const double kNearInt = 3.7252902984619132e-09;   // is c - a - b an integer
const double kPfaff = 0.2;
const double kEps3 = 1.8046660579423136e-14;
const int kTermLimit = 200;
const double kGrowth = 1e35;
const double kFailEstimate = 1e38;

// The Gauss cores only pass terminating series or arguments in [-0.25, 0.8], which
// need far fewer terms; this bound stops hostile polynomials of huge degree and
// series at |x| = 1 that fall like a power of k, within a few milliseconds.
const long kMaxPlainTerms = 1L << 20;
const double kMaxFiniteSum = 100000;
const double kDirectBound = 0.9;     // |x| up to which the plain series is tried first
const double kDirectAccept = 1e-13;  // and taken when its rounding estimate is below this
const double kContinueBand = 0.05;   // distance of c - a - b from an integer
const double kContinueFrom = 0.5;    // and x beyond which the equation is continued toward 1
const double kContinueAccept = 1e-12;  // when the estimate of that continuation is below this

bool NonFinite(double v) { return std::isnan(v) || std::isinf(v); }

// True when every term of 2F1's series from the current one on, with the running
// parameters a, b, c and index j, is at most tol·|sum| in total. Once all four are
// positive each ratio (a + k)/(c + k) and (b + k)/(j + k) moves monotonically
// toward 1, so |x| max(a/c, 1) max(b/j, 1) bounds every later term ratio; before
// that a term that is small for a moment (a running parameter near 0) says
// nothing about the terms that follow.
bool SeriesTailBelow(double term, double sum, double a, double b, double c, double j, double x, double tol)
{
    if (!(a > 0 && b > 0 && c > 0)) return false;
    double bound = std::fabs(x) * std::fmax(a / c, 1) * std::fmax(b / j, 1);
    return bound < 1 && std::fabs(term) <= tol * (1 - bound) * std::fabs(sum);
}

double Trunc(double v) { return v < 0 ? std::ceil(v) : std::floor(v); }

bool NonPositiveInteger(double v) { return v <= 0 && std::fabs(v - Trunc(v)) < kIntTol; }

// Gauss's sum 2F1(a, b; c; 1) = Γ(c)Γ(e)/(Γ(c-a)Γ(c-b)), e = c - a - b > 0.
double GaussSum(double a, double b, double c, double e)
{
    double v = qxGamma(c) * qxGamma(e) / (qxGamma(c - a) * qxGamma(c - b));
    if (std::isfinite(v) && v != 0) return v;
    if (c > 0 && c - a > 0 && c - b > 0)  // large parameters: ratio of logarithms
        return std::exp(qxLnGamma(c) + qxLnGamma(e) - qxLnGamma(c - a) - qxLnGamma(c - b));
    return v;
}

// The plain series with a rounding estimate relative to the sum (1 when it has
// not converged within a modest number of terms).
double DirectSeries(double a, double b, double c, double x, double* _estimate)
{
    double term = 1, sum = 1, absSum = 1, j = 1;
    *_estimate = 1;
    for (int k = 0; k < 3000; ++k) {
        if (a == 0 || b == 0) break;
        term = term * (a * b * x) / (c * j);
        sum += term;
        absSum += std::fabs(term);
        a += 1;
        b += 1;
        c += 1;
        j += 1;
        if (NonFinite(sum)) return sum;
        // The cheap half of the tail test first: it implies |term| <= tol |sum|.
        if (std::fabs(term) <= 1e-17 * std::fabs(sum) && SeriesTailBelow(term, sum, a, b, c, j, x, 1e-17)) break;
        if (k == 2999) return sum;
    }
    if (sum != 0) *_estimate = 8 * DBL_EPSILON * absSum / std::fabs(sum);
    return sum;
}

// The same in double-double, for a series that cancels beyond doubles.
double DirectSeriesExtended(double a, double b, double c, double x, double* _estimate)
{
    DD aj{a, 0}, bj{b, 0}, cj{c, 0}, term{1, 0}, sum{1, 0};
    double absSum = 1, j = 1;
    *_estimate = 1;
    for (int k = 0; k < 3000; ++k) {
        if ((aj.hi == 0 && aj.lo == 0) || (bj.hi == 0 && bj.lo == 0)) break;
        term = Mul(term, Div(Mul(Mul(aj, bj), DD{x, 0}), Mul(cj, DD{j, 0})));
        sum = Add(sum, term);
        absSum += std::fabs(term.hi);
        aj = Add(aj, DD{1, 0});
        bj = Add(bj, DD{1, 0});
        cj = Add(cj, DD{1, 0});
        j += 1;
        if (NonFinite(sum.hi)) return sum.hi;
        if (std::fabs(term.hi) <= 1e-18 * std::fabs(sum.hi) &&
            SeriesTailBelow(term.hi, sum.hi, aj.hi, bj.hi, cj.hi, j, x, 1e-18))
            break;
        if (k == 2999) return sum.hi;
    }
    double v = sum.hi + sum.lo;
    if (v != 0) *_estimate = 8 * kDDUnit * absSum / std::fabs(v) + DBL_EPSILON;
    return v;
}

// The plain series of 2F1(a, b; c; z) for |z| <= 0.9: in doubles when they carry
// its cancellation, else in double-double; false when neither is good enough.
bool AccurateSeries(double a, double b, double c, double z, double* value)
{
    double estimate;
    double v = DirectSeries(a, b, c, z, &estimate);
    if (!(estimate < kDirectAccept)) v = DirectSeriesExtended(a, b, c, z, &estimate);
    *value = v;
    return estimate < kDirectAccept && std::isfinite(v);
}

// 2F1(a, b; c; x) for 0.5 < x < 1 by continuing the solution of the
// hypergeometric equation x(1 - x) w'' + (c - (a + b + 1) x) w' - ab w = 0 from a
// point x0 where the plain series is accurate, in Taylor steps that each cover 0.4
// of the remaining distance to the singular point 1. Two solutions are carried,
// U (U = 1, U' = 0 at x0) and V (V = 0, V' = 1), and 2F1 = F(x0) U + F'(x0) V;
// the size of the two parts against their sum says how much the rounding of the
// start is amplified; times the worst cancellation within a Taylor sum (large
// parameters) that is the relative estimate in *_estimate (1 when no start was
// found). With large parameters the Taylor terms of a step can grow far beyond
// their sum before they fall; the estimate then refuses the result.
double ContinueToward1(double a, double b, double c, double x, double* _estimate)
{
    *_estimate = 1;
    double x0 = 0, f0 = 0, f1 = 0;
    bool start = false;
    for (double s : {0.9, 0.75, 0.5}) {
        if (s < x && AccurateSeries(a, b, c, s, &f0) && AccurateSeries(a + 1, b + 1, c + 1, s, &f1)) {
            x0 = s;
            f1 *= a * b / c;
            start = std::isfinite(f1);
            if (start) break;
        }
    }
    if (!start) return iDNaN.d;
    // Positions are carried as their distance d from 1, which stays exact however
    // close to 1 the target lies; each step shrinks it by a factor 0.6.
    const double q1 = -(a + b + 1), r = -a * b, e1 = c - a - b - 1;
    double w[2] = {1, 0}, dw[2] = {0, 1};  // values and derivatives of U and V
    double cancel = 1;  // the largest Taylor term against its sum, over all steps
    double d = 1 - x0, target = 1 - x;
    for (int step = 0; step < 2000 && d > target; ++step) {
        double dNext = std::fmax(target, 0.6 * d);
        double h = d - dNext;
        double P0 = (1 - d) * d, P1 = 2 * d - 1, q0 = e1 + (a + b + 1) * d;
        for (int s = 0; s < 2; ++s) {
            // u_k = w_k h^k, the Taylor terms at the end of the step
            double uPrev = w[s], u = dw[s] * h, sum = uPrev + u, dsum = u;
            double scale = std::fabs(uPrev) + std::fabs(u), peak = scale;
            for (int k = 0; k < 2000; ++k) {
                double kk = k;
                double next = -((P1 * kk + q0) * (kk + 1) * h * u + (-kk * (kk - 1) + q1 * kk + r) * h * h * uPrev) /
                              (P0 * (kk + 2) * (kk + 1));
                uPrev = u;
                u = next;
                sum += u;
                dsum += (kk + 2) * u;
                scale = std::fmax(scale, std::fabs(sum));
                peak = std::fmax(peak, std::fabs(u));
                if (!std::isfinite(sum)) return iDNaN.d;
                if (k > 4 && std::fabs(u) + std::fabs(uPrev) <= 1e-17 * scale) break;
            }
            cancel = std::fmax(cancel, peak / std::fabs(sum));
            w[s] = sum;
            dw[s] = dsum / h;
        }
        d = dNext;
    }
    double pu = f0 * w[0], pv = f1 * w[1], v = pu + pv;
    if (v != 0 && std::isfinite(v))
        *_estimate = 64 * DBL_EPSILON * cancel * (std::fabs(pu) + std::fabs(pv)) / std::fabs(v);
    return v;
}

// Between 0.5 and 0.9 the plain series needs about log(eps)/log(x) terms (370 at
// 0.9), the 1 - x transformation two series of log(eps)/log(1 - x) terms and seven
// gamma functions. Where that is cheaper, c - a - b is well away from an integer
// and the parameters are moderate, it is taken unless one of its series or the sum
// of its two parts cancels, or the rounding of c - a, c - b and c - a - b would
// show; false sends the caller on to the plain series.
const double kTransformFrom = 0.5;
const double kTransformParam = 8;    // largest |a|, |b|, |c| and |c - a - b|
const double kTransformAway = 0.05;  // least distance of c - a - b from an integer
const double kTransformAccept = 5e-14;
const double kTransformDerived = 2e-15;  // bound on the rounding of c - a, c - b and e
const double kTransformGammaCost = 60;  // the gamma functions, in series terms

bool OneMinusXCheaper(double a, double b, double c, double x)
{
    if (!(x > kTransformFrom && x <= kDirectBound)) return false;
    if (std::fmax(std::fabs(a), std::fmax(std::fabs(b), std::fabs(c))) > kTransformParam) return false;
    double e = c - a - b;
    if (std::fabs(e) > kTransformParam || std::fabs(e - std::nearbyint(e)) < kTransformAway) return false;
    const double logEps = -39;  // log(1e-17)
    return logEps / std::log(x) > 2 * logEps / std::log(1 - x) + kTransformGammaCost;
}

// The rounding error of x + y (exact value less the computed one).
double SumError(double x, double y) { return Add(DD{x, 0}, DD{y, 0}).lo; }

// A bound on |psi| at z in [-17, 17], d from the nearest pole: the relative change
// of Gamma(z), and of a series whose running parameter starts at z, per unit of z.
double PoleSensitivity(double z)
{
    double d = z > 0 ? z : std::fabs(z - std::nearbyint(z));
    return 1 / d + 3.5;
}

// The parts are formed from c - a, c - b and e = c - a - b as rounded, not from the
// exact differences. Each is a different function of those, so their roundings
// reach the result as such, amplified near a pole of Gamma: c - a within 1e-3 of
// one, say, costs 1e-13 where the plain series at a, b, c loses nothing. This is
// a first-order bound on that, relative to each part.
double DerivedRounding(double a, double b, double c)
{
    double ca = c - a, cb = c - b, e = ca - b;
    double dca = std::fabs(SumError(c, -a)), dcb = std::fabs(SumError(c, -b));
    double de = std::fabs(SumError(c, -a) + SumError(ca, -b));
    double de1 = de + std::fabs(SumError(1, -e)), de2 = de + std::fabs(SumError(e, 1));
    double se = PoleSensitivity(-std::fabs(e));  // e and -e: Gamma of both, and 1 - e and e + 1
    return 2 * (dca * PoleSensitivity(ca) + dcb * PoleSensitivity(cb)) + de * (2 * se + 2.5) + (de1 + de2) * se;
}

bool OneMinusXTransform(double a, double b, double c, double x, double* value)
{
    // A cancelling sum only amplifies the rounding of the differences: refuse early.
    double derived = DerivedRounding(a, b, c);
    if (!(derived < kTransformDerived)) return false;
    double e = c - a - b, est1, est2;
    double s1 = DirectSeries(a, b, 1 - e, 1 - x, &est1);
    if (!(est1 < kTransformAccept)) return false;
    double s2 = DirectSeries(c - a, c - b, e + 1, 1 - x, &est2);
    if (!(est2 < kTransformAccept)) return false;
    double y1 = s1 * qxGamma(e) / (qxGamma(c - a) * qxGamma(c - b));
    double y2 = s2 * qxGamma(-e) / (qxGamma(a) * qxGamma(b)) * std::pow(1 - x, e);
    double v = (y1 + y2) * qxGamma(c);
    if (!std::isfinite(v) || v == 0) return false;
    // Each part carries its series' rounding and that of four gamma functions.
    double cancel = (std::fabs(y1) + std::fabs(y2)) / std::fabs(y1 + y2);
    if (!(cancel * (std::fmax(est1, est2) + 16 * DBL_EPSILON) < kTransformAccept)) return false;
    if (!(cancel * derived < kTransformDerived)) return false;
    *value = v;
    return true;
}

// Both Gauss cores: `current` selects the two details in which the earlier core
// differs (the stop rule of the logarithmic series and the power of 1 - x).
double GaussCore(double a, double b, double c, double x, bool current, bool refine = true)
{
    if (NonFinite(x) || NonFinite(a) || NonFinite(b) || NonFinite(c)) return iDNaN.d;
    if (std::fabs(x) > 1 || (x == 1 && a + b >= c)) {
        SetExceptionState(1, kExcDomain);
        return iDNaN.d;
    }
    bool aInt = NonPositiveInteger(a);
    bool bInt = NonPositiveInteger(b);
    if (std::fabs(x) < 1) {
        if (std::fabs(b - c) < kIntTol) return std::pow(1 - x, -a);
        if (std::fabs(a - c) < kIntTol) return std::pow(1 - x, -b);
    }
    if (NonPositiveInteger(c)) {
        if (aInt && Trunc(a) > Trunc(c)) return qxHypergeometric2F1(a, b, c, x);
        if (bInt && Trunc(b) > Trunc(c)) return qxHypergeometric2F1(a, b, c, x);
        SetExceptionState(1, kExcOverflow);
        return iDInf.d;
    }
    if (aInt || bInt) return qxHypergeometric2F1(a, b, c, x);
    double ca = c - a, cb = c - b;
    if ((Trunc(ca) <= 0 && std::fabs(ca - Trunc(ca)) < kIntTol) || (Trunc(cb) <= 0 && std::fabs(cb - Trunc(cb)) < kIntTol))
        return std::pow(1 - x, c - a - b) * qxHypergeometric2F1(ca, cb, c, x);
    // Where the plain series converges briskly and does not cancel, it is more
    // accurate than any transformation, whose parts can cancel badly once the
    // parameters are large.
    double v;
    // Below 0 Pfaff's z = -x/(1 - x) is smaller than |x| and positive: where its
    // series has positive terms nothing cancels and it needs far fewer of them
    // (z = 0.47 against x = -0.9), so it goes first.
    if (x < 0) {
        double z = -x / (1 - x);
        if (a > 0 && c - b > 0 && c > 0 && AccurateSeries(a, c - b, c, z, &v)) return std::pow(1 - x, -a) * v;
        if (b > 0 && c - a > 0 && c > 0 && AccurateSeries(c - a, b, c, z, &v)) return std::pow(1 - x, -b) * v;
    }
    if (OneMinusXCheaper(a, b, c, x) && OneMinusXTransform(a, b, c, x, &v)) return v;
    if (std::fabs(x) <= kDirectBound && AccurateSeries(a, b, c, x, &v)) return v;
    if (x < kPfaff) {
        double z = -x / (1 - x);
        if (c > c - b) {
            if (!AccurateSeries(a, c - b, c, z, &v)) v = qxHypergeometric2F1(a, c - b, c, z);
            return std::pow(1 - x, -a) * v;
        }
        if (!AccurateSeries(c - a, b, c, z, &v)) v = qxHypergeometric2F1(c - a, b, c, z);
        return std::pow(1 - x, -b) * v;
    }

    // Toward 1 with c - a - b near an integer both forms of the 1 - x transformation
    // lose digits: the gamma form cancels as 1/δ, the logarithmic one amplifies its
    // stop rule through its gamma factors. The equation itself has no such limit.
    double e0 = c - a - b;
    if (x > kContinueFrom && x < 1 && std::fabs(e0 - std::nearbyint(e0)) < kContinueBand) {
        double estimate;
        double w = ContinueToward1(a, b, c, x, &estimate);
        if (estimate < kContinueAccept) return w;
    }

    // e = c - a - b within 3.7e-9 of an integer, on either side, takes the
    // logarithmic form: the gamma form cancels catastrophically there.
    double e = c - a - b;
    bool integral = !(std::fabs(e - std::floor(e)) > kNearInt && std::fabs(e - std::ceil(e)) > kNearInt);
    if (!integral) {
        double y1 = qxHypergeometric2F1(a, b, 1 - c + a + b, 1 - x) * qxGamma(e) / (qxGamma(c - a) * qxGamma(c - b));
        if (NonFinite(y1)) return iDNaN.d;
        double y2 = qxHypergeometric2F1(c - a, c - b, e + 1, 1 - x) * qxGamma(-e) / (qxGamma(a) * qxGamma(b));
        if (NonFinite(y2)) return iDNaN.d;
        return (y1 + y2 * std::pow(1 - x, e)) * qxGamma(c);
    }

    // c - a - b counts as an integer. At x = 1 (where e > 0) the logarithmic form
    // meets log 0; Gauss's sum is the value.
    if (x == 1) return GaussSum(a, b, c, e);
    // Off the integer by δ the logarithmic form is only the limit, wrong by O(δ).
    // Take it at the integer and add δ times the slope in c, from two gamma forms
    // at ±1e-3, where they cancel only mildly.
    double whole = std::nearbyint(e), delta = e - whole;
    // One level only: with large parameters c0 - a - b need not come back as the
    // integer itself, and the value at c0 must not refine again (that recursed
    // without end).
    if (refine && std::fabs(delta) > 1e-13) {
        const double h = 1e-3;
        double c0 = a + b + whole;
        double slope = (GaussCore(a, b, c0 + h, x, current, false) - GaussCore(a, b, c0 - h, x, current, false)) / (2 * h);
        return GaussCore(a, b, c0, x, current, false) + (c - c0) * slope;
    }
    // Its finite sum has |e| terms; a huge integer excess comes only with huge
    // parameters, where the plain series at x (0.2 <= x < 1) converges anyway.
    if (std::fabs(e) > kMaxFiniteSum) return qxHypergeometric2F1(a, b, c, x);
    double m = std::fabs(e);
    long n = m - std::floor(m) <= kNearInt ? (long)std::floor(m) : (long)std::ceil(m);
    // The side of the logarithmic terms follows the rounded integer and the sign of
    // e, so that an e just below 1 or just above -1 is treated as that integer.
    bool positive = (e > 0 && n > 0) || (n == 0 && Trunc(e) >= 0);
    double d1 = positive ? e : 0, d2 = positive ? 0 : e;
    double L = std::log(1 - x);
    double y = (qxPsi(1) + qxPsi(1 + m) - qxPsi(a + d1) - qxPsi(b + d1) - L) / qxGamma(1 + m);
    if (NonFinite(y)) return iDNaN.d;
    double p = (a + d1) * (b + d1) * (1 - x) / qxGamma(2 + m);
    double t = 1;
    for (long k = 0; k < kMaxPlainTerms; ++k) {
        double r = qxPsi(1 + t) + qxPsi(1 + t + m) - qxPsi(a + t + d1) - qxPsi(b + t + d1) - L;
        double q = p * r;
        y = y + q;
        p = (1 - x) * p * (a + t + d1) / (1 + t);
        p = (b + t + d1) * p / (1 + t + m);
        t = t + 1;
        bool more = current ? std::fabs(q) / (1 + std::fabs(y)) >= kIntTol : std::fabs(q / y) > kIntTol;
        if (!more) break;
    }
    if (n == 0) return y * qxGamma(c) / (qxGamma(a) * qxGamma(b));
    double s = 1;
    t = 0;
    p = 1;
    for (long i = 1; i <= n - 1; ++i) {
        p = p * ((1 - x) * (a + t + d2) * (b + t + d2) / (1 + t - m));
        t = t + 1;
        p = p / t;
        s = s + p;
    }
    double g = qxGamma(c);
    double T1 = y * g / (qxGamma(a + d2) * qxGamma(b + d2));
    double T2 = qxGamma(m) * s * g / (qxGamma(a + d1) * qxGamma(b + d1));
    if (NonFinite(y)) return iDNaN.d;
    if (n & 1) T1 = -T1;
    if (current) {
        if (positive) return std::pow(1 - x, d1) * T1 + T2;
        return std::pow(1 - x, d2) * T2 + T1;
    }
    // The earlier core raises 1 - x to the integer itself.
    double power = std::pow(1 - x, positive ? (double)n : -(double)n);
    if (positive) return power * T1 + T2;
    return power * T2 + T1;
}

}  // namespace

floatnum qxHypergeometric2F1(floatnum _a, floatnum _b, floatnum _c, floatnum _x)
{
    double a = _a, b = _b, c = _c, x = _x;
    if (NonFinite(x) || NonFinite(a) || NonFinite(b) || NonFinite(c)) return iDNaN.d;
    if (std::fabs(x) > 1 || (x == 1 && a + b >= c)) {
        SetExceptionState(1, kExcDomain);
        return iDNaN.d;
    }
    double term = 1, sum = 1, j = 1;
    for (long k = 0; k < kMaxPlainTerms; ++k) {
        if (a == 0 || b == 0) return sum;
        term = term * (a * b * x) / (c * j);
        sum = sum + term;
        a += 1;
        b += 1;
        c += 1;
        j += 1;
        if (NonFinite(sum)) return sum;
        if (std::fabs(term) / (1 + std::fabs(sum)) <= kSeriesEps) return sum;
    }
    SetExceptionState(1, kExcOverflow);  // did not converge within the bound
    return iDNaN.d;
}

floatnum qxGaussHypergeometric(floatnum _a, floatnum _b, floatnum _c, floatnum _x)
{
    return GaussCore(_a, _b, _c, _x, true);
}

floatnum qxGaussHG(floatnum _a, floatnum _b, floatnum _c, floatnum _x) { return GaussCore(_a, _b, _c, _x, false); }

floatnum qxHypergeometric1F2(floatnum _a, floatnum _b, floatnum _c, floatnum _x, floatnum* _error)
{
    double an = _a, bn = _b, cn = _c, x = _x;
    double n = 1, term = 1, sum = 1, termAbsMax = 0;
    for (;;) {
        if (an == 0) {
            *_error = std::fabs(DBL_EPSILON * termAbsMax / sum);
            return sum;
        }
        if (bn == 0 || cn == 0 || n > kTermLimit || term > kGrowth) {
            *_error = kFailEstimate;
            return sum;
        }
        term = term * (an * x) / (bn * cn * n);
        sum = sum + term;
        an += 1;
        bn += 1;
        cn += 1;
        n += 1;
        termAbsMax = std::fmax(termAbsMax, std::fabs(term));
        double measure = sum == 0 ? std::fabs(term) : std::fabs(term / sum);
        if (!(measure > kEps3)) {
            *_error = std::fabs(DBL_EPSILON * termAbsMax / sum);
            return sum;
        }
    }
}

floatnum qxHypergeometric3F0(floatnum _a, floatnum _b, floatnum _c, floatnum _x, floatnum* _error)
{
    double an = _a, bn = _b, cn = _c, x = _x;
    double n = 1, term = 1, sum = 1, termAbsMax = 0;
    double convergence1 = kFailEstimate, convergence2 = kFailEstimate;
    for (;;) {
        if (an == 0 || bn == 0 || cn == 0) break;
        if (n > kTermLimit || term > kGrowth) {
            *_error = kFailEstimate;
            return sum;
        }
        term = term * (an * bn * cn * x) / n;
        an += 1;
        bn += 1;
        cn += 1;
        n += 1;
        double termAbs = std::fabs(term);
        termAbsMax = std::fmax(termAbsMax, termAbs);
        if (termAbs > convergence1 && termAbsMax > termAbs && termAbs > convergence2) break;  // diverging again
        convergence2 = convergence1;
        convergence1 = termAbs;
        sum = sum + term;
        double measure = sum == 0 ? termAbs : std::fabs(term / sum);
        if (!(measure > kEps3)) break;
    }
    double e1 = std::fabs(DBL_EPSILON * termAbsMax / sum);
    double e2 = std::fabs(convergence1 / sum);
    *_error = e2 > e1 ? e2 : e1;
    return sum;
}

floatnum qxHypergeometric2F0(floatnum _a, floatnum _b, floatnum _x, intnum type, floatnum* _error)
{
    double an = _a, bn = _b, x = _x;
    double n = 1, term = 1, termPrev = 1, sum = 0, termAbsPrev = 1e9, termAbsMax = 0;
    for (;;) {
        if (an == 0 || bn == 0) {
            *_error = std::fabs((n + termAbsMax) * DBL_EPSILON);
            return sum + term;
        }
        double u = bn * x / n * an;
        if (std::fabs(u) > 1 && termAbsMax > DBL_MAX / std::fabs(u)) {
            *_error = DBL_MAX;
            SetExceptionState(1, kExcOverflow);
            return iDInf.d;
        }
        term = term * u;
        double termAbs = std::fabs(term);
        if (termAbs > termAbsPrev) break;  // the asymptotic series begins to diverge
        termAbsPrev = termAbs;
        sum = sum + termPrev;
        termPrev = term;
        if (n > kTermLimit) break;
        an += 1;
        bn += 1;
        n += 1;
        termAbsMax = std::fmax(termAbsMax, termAbs);
        if (!(termAbs > DBL_EPSILON)) {
            *_error = std::fabs((n + termAbsMax) * DBL_EPSILON);
            return sum + term;
        }
    }
    // Stopped before converging: close with a converging factor.
    n = n - 1;
    double w = 1 / x, a = _a, b = _b;
    if (type == 1)
        termPrev = termPrev * (0.5 + (0.125 + 0.25 * b - 0.5 * a + 0.25 * w - 0.25 * n) / w);
    else if (type == 2)
        termPrev = termPrev * (2 * a + (0.6666666666666666 - b) + w - n);
    *_error = std::fabs(term) + (n + termAbsMax) * DBL_EPSILON;
    return sum + termPrev;
}
