// Generalised exponential integral E_n, the sine and cosine integrals and the
// hyperbolic sine and cosine integrals.
#include <cmath>

#include "specialFunc/ContinuedFraction.h"
#include "specialFunc/ErrorIntegrals.h"
#include "specialFunc/GammaFamily.h"
#include "utility/EvalPolyCoef.h"
#include "utility/IEEE754.h"

namespace {

// Evaluates five integrals, choosing by argument size between power series, fitted tables, a
// continued fraction and asymptotic expansions. The sine and cosine integrals share one routine
// that fills the outputs asked for through pointers. The hyperbolic pair run their own series up
// to 8 and share HyperbolicScaled beyond it, multiplying its result by e^a/a themselves; the
// limits 8, 18 and 88 thus tie callers, mappings and tables together. Poles and domain errors call
// the exception hook before the return, whereas a NaN argument returns without it.
const double kEulerGamma = 0.5772156649015329;
const double kEps = 2.220446049250313e-16;  // 2^-52
const double kHalfPi = 1.5707963267948966;
const int kMaxTerms = 100000;  // no argument may keep a series or fraction running

// The callers leave their variables unset, so each path has to store every output whose pointer is
// not null. Si is odd and takes sigma; Ci is computed from |x| alone.
void CoSineIntegrals(double x, double* _si, double* _ci)
{
    static const double ary1[6] = {-8.391678279103039e-11, 4.625917144270128e-8, -9.757593038436328e-6,
                                   0.0009769454381704354,  -0.04134703162294066, 1.0};
    static const double ary2[6] = {2.0326926619595193e-12, 1.279978911799433e-9, 4.418278428012189e-7,
                                   9.964121220438756e-5,   0.01420852393261499,  1.0};
    static const double ary3[6] = {2.0252400238910228e-11, -1.3524950491579076e-8, 3.593250514199931e-6,
                                   -0.0004740072068734079, 0.028915965260755523,   -1.0};
    static const double ary4[6] = {4.077460400618806e-12,   3.067809975818878e-9, 1.2321035568588342e-6,
                                   0.00031744202477503275, 0.051002805623644606, 4.0};
    static const double ary5[7] = {4.236128628922166,    5.4593771716181285,    1.6208328770153833,
                                   0.16700661183132304,  0.006810201324725182,  0.00010893658065032867,
                                   5.489002234213736e-7};
    // Monic tables: entry 0 stands for the implicit leading 1.
    static const double ary6[8] = {1.0,
                                   8.16496634205391,      7.308288225055645,      1.867922579501842,
                                   0.1787920529631499,    0.007017106683227897,   0.00011003435715391573,
                                   5.489002527562557e-7};
    static const double ary7[8] = {0.08710016989731142,   0.6113791099522193,     0.3971802963923375,
                                   0.07485277376284691,   0.005388686814621773,   0.00016199979459893403,
                                   1.9796387414096365e-6, 7.825790407440903e-9};
    static const double ary8[8] = {1.0,
                                   1.6440220241335535,    0.666296701268988,      0.09887717612776888,
                                   0.006223963454417684,  0.0001732210814741771,  2.0265918208634397e-6,
                                   7.825792189335346e-9};
    static const double ary9[9] = {0.4558808734704653,     0.7137152741001467,    0.16030015822231947,
                                   0.01160642294081244,    0.00034955644244785906, 4.8621543082645475e-6,
                                   3.200927900910049e-8,   9.41779576128513e-11,  9.70507110881952e-14};
    static const double ary10[9] = {1.0,
                                    0.9174636118736841,     0.17868554533207454,   0.012225359477197129,
                                    0.00035869648188185157, 4.924350643178815e-6,  3.21956939101046e-8,
                                    9.437205903502767e-11,  9.70507110881952e-14};
    static const double ary11[9] = {0.6973599534432762,    0.33041097930563207,   0.03848787676499743,
                                    0.001717182390523479,  3.4894116550227946e-5, 3.471311670841167e-7,
                                    1.7040445278204452e-9, 3.859459254302766e-12, 3.1404009894636335e-15};
    static const double ary12[10] = {1.0,
                                     1.6854889881101165,    0.48785225869530496,   0.04679131942596258,
                                     0.0019028442667439953, 3.684755044425611e-5,  3.5704322344374083e-7,
                                     1.7269374896631615e-9, 3.878301660239547e-12, 3.1404009894636335e-15};
    if (IsInf(x) != 0) {
        if (_si) *_si = IsInf(x) * kHalfPi;
        if (_ci) *_ci = 0.0;
        return;
    }
    if (IsNaN(x)) {
        if (_si) *_si = iDNaN.d;
        if (_ci) *_ci = iDNaN.d;
        return;
    }
    if (x == 0) {
        if (_si) *_si = 0.0;
        if (_ci) {
            // Raised only when Ci is wanted, so that asking for Si(0) = 0 does not report a pole.
            SetExceptionState(1, kExcPole);
            *_ci = -iDInf.d;
        }
        return;
    }
    double sigma = x < 0 ? -1.0 : 1.0;
    double a = std::fabs(x);
    double si, ci;
    if (a <= 4) {
        double z = a * a;
        if (_si) *_si = ((EvalPoly80(z, ary1, 5) * a) / EvalPoly80(z, ary2, 5)) * sigma;
        // Ci(a) is γ + ln a plus z times a quotient that equals -1/4 at 0. The logarithm is why
        // zero has to be dealt with earlier.
        if (_ci) *_ci = (EvalPoly80(z, ary3, 5) * z) / EvalPoly80(z, ary4, 5) + (std::log(a) + kEulerGamma);
        return;
    }
    // For large a, f is near 1/a and g near 1/a². If a² overflows, z is 0, g vanishes and f is
    // still 1/a, so huge arguments need no case of their own.
    double z = 1 / (a * a), s = std::sin(a), c = std::cos(a);
    double f, g;
    if (a < 8) {
        f = EvalPoly80(z, ary5, 6) / (EvalPolyMonic80(z, ary6, 7) * a);
        g = (EvalPoly80(z, ary7, 7) * z) / EvalPolyMonic80(z, ary8, 7);
    } else {
        f = EvalPoly80(z, ary9, 8) / (EvalPolyMonic80(z, ary10, 8) * a);
        g = (EvalPoly80(z, ary11, 8) * z) / EvalPolyMonic80(z, ary12, 9);
    }
    si = ((kHalfPi - f * c) - g * s) * sigma;
    ci = f * s - g * c;
    if (_si) *_si = si;
    if (_ci) *_ci = ci;
}

// Sum of T[k]·T_k(t/2) over k, the k = 0 term halved.
double ChebyshevSum(double t, const double* T, int N)
{
    // Clenshaw's recurrence, from the highest coefficient down. With two coefficients it ends with
    // b0 = t·T[1] + T[0] and b2 = 0, and half of b0 - b2 is T[0]/2 + T[1]·t/2.
    double b0 = 0, b1 = 0, b2 = 0;
    for (int i = N - 1; i >= 0; --i) {
        b2 = b1;
        b1 = b0;
        b0 = (t * b1 - b2) + T[i];
    }
    return 0.5 * (b0 - b2);
}

// Shi and Chi both equal Ei(a)/2 to double precision once e^-a/a is below rounding
// of e^a/a; the asymptotic series of a·e^-a·Ei(a) is summed to its smallest term.
const double kAsymptoticFrom = 88;

// The terms are k!/a^k, each made from the one before; they shrink only while k < a, hence the
// loop limit. At a = 100 the precision test ends the sum at k = 13, where the term is 6.2e-17.
double HyperbolicAsymptotic(double a)
{
    double term = 1, sum = 1;
    for (int k = 1; k < a; ++k) {
        term = term * (k / a);
        sum += term;
        if (term <= kEps * sum) break;
    }
    return 0.5 * sum;
}

// Chebyshev coefficients, lowest order first. The tables ending in 1 cover 8 < a <= 18, those
// ending in 2 cover 18 < a <= 88. Their lengths are repeated as literals in qxSinhI and qxCoshI
// and must change with them.
const double kSary1[22] = {1.1184775104725704,  0.029606444085563326, 0.0020255847474384687, 8.901367419507274e-5,
                           -3.124582021689598e-5, -5.39919118403805e-6, 7.8201821518405e-7,    1.44818877384267e-7,
                           -3.56699611114983e-8, -1.03257121793e-9,    1.35455469767e-9,      -1.7789978444e-10,
                           -1.615961811e-11,     9.49044626e-12,       -1.40059765e-12,       -3.47197e-14,
                           5.939762e-14,         -1.313135e-14,        1.09897e-15,           2.0433e-16,
                           -9.555e-17,           1.839e-17};
const double kSary2[23] = {1.0366572258879834, 0.012847806525964761, 0.000349810375601054, 1.610382601173763e-5,
                           1.16229947068677e-6, 1.2539177122849e-7,  1.690502288794e-8,    1.76281629144e-9,
                           -1.7928943718e-10,  -1.5858066167e-10,   -3.49278141e-11,      1.66894955e-12,
                           2.72600352e-12,     3.3471495e-13,       -1.608182e-13,        -4.211282e-14,
                           1.017656e-14,       3.93398e-15,         -8.3061e-16,          -3.3846e-16,
                           8.821e-17,          2.624e-17,           -1.053e-17};
const double kCary1[23] = {1.1144615087669922,   0.026434749603137454, 0.000497164789823116, -0.00031308547749299745,
                           -6.133870010764943e-5, 4.33505889257316e-6,  1.94635531373272e-6,  -2.2177501880185e-7,
                           -4.755139309248e-8,    1.314581509895e-8,    -1.8799207564e-10,    -4.4009247621e-10,
                           8.763022886e-11,       -1.40359438e-12,      -2.93496073e-12,      7.1633965e-13,
                           -6.008652e-14,         -1.2101e-14,          5.35546e-15,          -9.4881e-16,
                           5.226e-17,             2.176e-17,            -8.12e-18};
const double kCary2[24] = {1.0366569391793428, 0.012847538753006526, 0.000349592575153778, 1.595031648023132e-5,
                           1.06942765566402e-6, 7.793874743909e-8,   -3.00095178029e-9,    -4.72543064876e-9,
                           -1.61021375164e-9,  -2.5660018e-10,      2.714360064e-11,      2.33781844e-11,
                           2.74851142e-12,     -1.27135418e-12,     -3.7190245e-13,       6.634067e-14,
                           3.496397e-14,       -4.42823e-15,        -3.10735e-15,         4.5231e-16,
                           2.6853e-16,         -5.981e-17,          -2.081e-17,           8.07e-18};
const double hyperbolicIntegralBound = 880;

// The part of Shi or Chi above 8 that multiplies e^a/a.
double HyperbolicScaled(double a, const double* near, int nNear, const double* far, int nFar)
{
    // Both mappings are linear in 1/a and carry their interval onto t from 2 down to -2. Here
    // 576/8 - 52 = 20 and 576/18 - 52 = -20, over 10; in the next, 6336/18 - 212 = 140 and 6336/88
    // - 212 = -140, over 70.
    if (a <= 18) return ChebyshevSum((576 / a - 52) / 10, near, nNear);
    if (a <= kAsymptoticFrom) return ChebyshevSum((6336 / a - 212) / 70, far, nFar);
    return HyperbolicAsymptotic(a);
}

}  // namespace

// The special cases come first: x = 0 must be gone before E_0 divides by x and before the series
// takes its logarithm. What remains goes to the large-order expansion, the series for x <= 1 or
// the continued fraction.
floatnum qxExpI(intnum _n, floatnum _x)
{
    double x = _x;
    if (IsNaN(x) || IsInf(x) != 0) return iDNaN.d;
    if (_n < 0 || x < 0) {
        SetExceptionState(1, kExcDomain);
        return iDNaN.d;
    }
    // The result cannot exceed e^-x/x, which is under 1e-311 here, and is taken as 0.
    if (x > 709.782712893384) return 0.0;
    double n = _n;
    if (x == 0) {
        // E_n(0) is the integral of t^-n from 1 to infinity, finite only for n >= 2.
        if (_n <= 1) {
            SetExceptionState(1, kExcPole);
            return iDInf.d;
        }
        return 1 / (n - 1.0);
    }
    if (_n == 0) return std::exp(-x) / x;
    if (_n > 5000) {
        // Nested form of e^-x/s times 1 + n/s² + n(n - 2x)/s⁴ + n(n² - 8nx + 6x²)/s⁶, with s = x +
        // n; A, B and C build it from the last term inwards.
        double t = n, s = x + n, y = 1 / (s * s);
        double A = (t * t + (6 * x * x - 8 * t * x)) * (y * t);
        double B = ((t - 2 * x) * t + A) * y;
        double C = (B + t) * y;
        return std::exp(-x) * (C + 1) / s;
    }
    if (x <= 1) {
        // Becomes -γ - ln x + 1 + 1/2 + ... + 1/(n - 1), the factor of the single logarithmic
        // term.
        double psi = -kEulerGamma - std::log(x);
        for (intnum i = 1; i < _n; ++i) psi += 1.0 / i;
        // y runs through (-x)^k/k! and p through k + 1 - n. The sum carries the opposite sign and
        // is subtracted at the end: n = 3 starts at 1/p = -0.5, and E_3(0) is 0.5.
        double z = -x, k = 0, y = 1, p = 1 - n;
        double ans = (_n == 1) ? 0.0 : 1 / p;
        for (int it = 0; it < kMaxTerms; ++it) {
            k = k + 1;
            y = y * (z / k);
            p = p + 1;
            // p is 0 at k = n - 1, the term that the logarithmic one replaces; for n = 3 that is k
            // = 2.
            if (p != 0) ans = ans + y / p;
            double d = (ans != 0) ? std::fabs(y / ans) : 1.0;
            if (d <= kEps) break;
        }
        // n - 1 is a whole number, so pow accepts the negative base. From order 170 on this term
        // is below 1e-300, nothing beside a sum of the order of 1/n, and skipping it avoids an
        // overflowing factorial.
        if (_n < 170) return std::pow(z, n - 1) * psi / qxGamma(n) - ans;
        return -ans;
    }
    // Starts from the convergents 1/x and 1/(x + n). For n = 2 the calls that follow are Step(x,
    // 1), Step(1, 3), Step(x, 2), Step(1, 4); the factor e^-x is applied after the loop.
    qxConvergents cf = {1, x, 1, x + n, 1 / (x + n)};
    for (intnum k = 2; k < kMaxTerms; ++k) {
        // Odd steps carry n + (k - 1)/2, even ones k/2 (integer halves).
        double d = (k & 1) ? cf.Step(1, n + (k - 1) / 2) : cf.Step(x, k / 2);
        if (d <= kEps) break;
    }
    return cf.ans * std::exp(-x);
}

floatnum qxSinI(floatnum _x)
{
    double si;
    CoSineIntegrals(_x, &si, nullptr);
    return si;
}

floatnum qxCosI(floatnum _x)
{
    double ci;
    CoSineIntegrals(_x, nullptr, &ci);
    return ci;
}

floatnum qxSinhI(floatnum _x)
{
    double x = _x;
    if (IsNaN(x) || IsInf(x) != 0) return x;
    double sigma = x < 0 ? -1.0 : 1.0;
    if (std::fabs(x) > hyperbolicIntegralBound) {
        SetExceptionState(1, kExcOverflow);
        return sigma * iDInf.d;
    }
    if (x == 0) return 0.0;
    double a = std::fabs(x);
    if (a <= 8) {
        double z = a * a, u = 1, s = 1, k = 2;
        // After j passes u is z^j/(2j + 1)! and s has gained u/(2j + 1). For a = 2 the first pass
        // gives u = 0.667 and s = 1.222. No term is negative, so nothing cancels and s stays at
        // least 1 as a divisor.
        while (std::fabs(u / s) > kEps) {
            u = u * (z / k);
            k = k + 1;
            u = u / k;
            s = s + u / k;
            k = k + 1;
        }
        return (sigma * s) * a;
    }
    return (sigma * HyperbolicScaled(a, kSary1, 22, kSary2, 23)) * std::exp(a) / a;
}

floatnum qxCoshI(floatnum _x)
{
    double x = _x;
    if (IsNaN(x)) return iDNaN.d;
    if (IsInf(x) != 0) return iDInf.d;
    if (x == 0) {
        SetExceptionState(1, kExcPole);
        return -iDInf.d;
    }
    if (std::fabs(x) > hyperbolicIntegralBound) {
        SetExceptionState(1, kExcOverflow);
        return iDInf.d;
    }
    double a = std::fabs(x);
    if (a <= 8) {
        double z = a * a, u = 1, s = 1, c = 0, k = 2;
        // One running factorial feeds two sums: c takes z^j/(2j·(2j)!) and enters the result,
        // while s takes the odd steps and serves only the stopping test. After the first pass c is
        // z/4 and s is 1 + z/18.
        while (std::fabs(u / s) > kEps) {
            u = u * (z / k);
            c = c + u / k;
            k = k + 1;
            u = u / k;
            s = s + u / k;
            k = k + 1;
        }
        return (kEulerGamma + std::log(a)) + c;
    }
    double scaled = HyperbolicScaled(a, kCary1, 23, kCary2, 24);
    double result = scaled * std::exp(a) / a;
    // The logarithmic part belongs to the Chebyshev forms; the asymptotic form is complete.
    if (a <= kAsymptoticFrom) result += std::log(a) + kEulerGamma;
    return result;
}
