// Gamma function, factorial, log-gamma, regularised incomplete gamma, digamma,
// Stirling's formula and Riemann zeta, all of real argument.
#include "specialFunc/GammaFamily.h"

#include <cmath>

#include "specialFunc/ContinuedFraction.h"
#include "utility/EvalPolyCoef.h"
#include "utility/IEEE754.h"

namespace {

const double kPi = 3.141592653589793;
const double kEulerGamma = 0.5772156649015329;
const double kEps = 2.220446049250313e-16;  // 2^-52
const double kMaxLog = 709.782712893384;    // ln of the largest double

// Hostile arguments must not keep a series or fraction running forever.
const int kMaxTerms = 100000;

floatnum DomainError()
{
    SetExceptionState(1, kExcDomain);
    return iDNaN.d;
}

}  // namespace

floatnum qxStirling(floatnum _x)
{
    static const double t[5] = {0.0007873113957930937, -0.00022954996161337813, -0.0026813261780578124,
                                0.0034722222160545866, 0.08333333333334822};
    const double StirlBound = 143.01608;
    double x = _x;
    if (IsNaN(x)) return iDNaN.d;
    if (IsInf(x) == 1) return iDInf.d;
    if (IsInf(x) == -1) return iDNaN.d;
    if (x >= kMaxLog || x == 0) {
        SetExceptionState(1, kExcOverflow);
        return iDInf.d;
    }
    if (x < 0) return DomainError();
    double w = 1.0 / x;
    w = 1.0 + w * EvalPoly80(w, t, 4);
    if (!std::isfinite(w)) {
        SetExceptionState(1, kExcOverflow);
        return iDInf.d;
    }
    double y = std::exp(x);
    if (x > StirlBound) {
        // Split the power so that it does not overflow before the division by e^x.
        double v = std::pow(x, 0.5 * x - 0.25);
        y = v * (v / y);
    } else {
        y = std::pow(x, x - 0.5) / y;
    }
    return y * (w * 2.5066282746310007);
}

floatnum qxGamma(floatnum _x)
{
    static const double r[7] = {0.00016011952247675185, 0.0011913514700658638, 0.010421379756176158,
                                0.04763678004571372,    0.20744822764843598,   0.4942148268014971,
                                1.0};
    static const double s[8] = {-2.3158187332412014e-5, 0.0005396055804933034, -0.004456419138517973,
                                0.011813978522206043,   0.035823639860549865,  -0.23459179571824335,
                                0.0714304917030273,     1.0};
    double x = _x;
    if (IsNaN(x)) return iDNaN.d;
    if (IsInf(x) == 1) return iDInf.d;
    if (IsInf(x) == -1) return iDNaN.d;

    double q = std::fabs(x);
    if (q > 33) {
        if (x > 0) return qxStirling(x);
        double p = std::floor(q);
        if (p == q) return DomainError();
        // Parity from the double itself: p may be far beyond any integer type.
        double sigma = (std::fmod(p, 2.0) == 1.0) ? 1.0 : -1.0;
        double z = q - p;
        if (z > 0.5) {
            p = p + 1;
            z = q - p;
        }
        z = q * std::sin(kPi * z);
        return sigma * kPi / (std::fabs(z) * qxStirling(q));
    }

    double y = 1.0;
    while (x >= 3) {
        x = x - 1;
        y = y * x;
    }
    while (x < 2) {
        if (std::fabs(x) < 1e-9) {
            if (x == 0) return DomainError();
            return y / ((1.0 + kEulerGamma * x) * x);
        }
        y = y / x;
        x = x + 1;
    }
    if (x == 2) return y;
    double t2 = x - 2;
    return y * EvalPoly80(t2, r, 6) / EvalPoly80(t2, s, 7);
}

floatnum qxFact(intnum _n)
{
    static const double RFact[34] = {
        1.0, 1.0, 2.0, 6.0, 24.0, 120.0, 720.0, 5040.0, 40320.0, 362880.0, 3628800.0, 39916800.0,
        479001600.0, 6227020800.0, 87178291200.0, 1307674368000.0, 20922789888000.0,
        355687428096000.0, 6402373705728000.0, 1.21645100408832e+17, 2.43290200817664e+18,
        5.109094217170944e+19, 1.1240007277776077e+21, 2.585201673888498e+22, 6.204484017332394e+23,
        1.5511210043330986e+25, 4.0329146112660565e+26, 1.0888869450418352e+28,
        3.0488834461171387e+29, 8.841761993739702e+30, 2.6525285981219107e+32,
        8.222838654177922e+33, 2.631308369336935e+35, 8.683317618811886e+36};
    if (_n < 0) return DomainError();
    if (_n <= 33) return RFact[_n];
    if (_n <= 50) {
        double f = RFact[33];
        for (intnum k = _n; k >= 34; --k) f = f * k;
        return f;
    }
    return qxGamma(_n + 1.0);
}

floatnum qxLnGamma(floatnum _x)
{
    static const double ary1[6] = {-1378.2515256912086, -38801.631513463784, -331612.9927388712,
                                   -1162370.974927623,  -1721737.0082083966, -853555.6642457654};
    // Monic: the leading 1 is implicit and entry 0 is not read.
    static const double ary2[7] = {1.0,
                                   -351.81570143652345, -17064.210665188115, -220528.59055385445,
                                   -1139334.4436798252, -2532523.0717758294, -2018891.4143353277};
    static const double ary3[5] = {0.0008116141674705085, -0.0005950619042843014, 0.0007936503404577169,
                                   -0.002777777777300997, 0.08333333333333319};
    double x = _x;
    if (IsNaN(x)) return iDNaN.d;
    if (IsInf(x) == 1) return iDInf.d;
    if (IsInf(x) == -1) return iDNaN.d;
    if (x < 0) return DomainError();

    if (x >= 33) {
        double q = (x - 0.5) * std::log(x) - x + 0.9189385332046728;
        double p = 1.0 / (x * x);
        if (x >= 1000)
            return q + ((0.0007936507936507937 * p - 0.002777777777777778) * p + 0.08333333333333333) / x;
        return q + EvalPoly80(p, ary3, 4) / x;
    }

    // Below about 5.6e-309 the reciprocal overflows, while ln Γ(x) = -ln x - γx + O(x²) is finite.
    if (x > 0 && x < 1e-300) return -std::log(x);

    double z = 1.0;
    while (x >= 3) {
        x = x - 1;
        z = z * x;
    }
    while (x < 2) {
        if (x == 0) {
            SetExceptionState(1, kExcPole);
            return iDInf.d;
        }
        z = z / x;
        x = x + 1;
    }
    if (x == 2) return std::log(z);
    double t = x - 2;
    return std::log(z) + t * EvalPoly80(t, ary1, 5) / EvalPolyMonic80(t, ary2, 6);
}

floatnum qxLnFact(intnum _n)
{
    if (_n < 0) return DomainError();
    if (_n == 1) return 0.0;
    return qxLnGamma(_n + 1.0);
}

namespace {

// mu - ln(1 + mu) without cancellation for small mu.
double Log1pmxNeg(double mu)
{
    if (std::fabs(mu) >= 0.5) return mu - std::log1p(mu);
    double s = mu / (2 + mu), s2 = s * s;
    double term = s * s2, sum = 0;
    for (int k = 3; k < 200; k += 2) {
        double add = term / k;
        sum += add;
        if (std::fabs(add) <= kEps * std::fabs(sum)) break;
        term *= s2;
    }
    return mu * s - 2 * sum;
}

// From this shape on Stirling's series with three corrections is exact to 1e-20.
const double kDeviationShape = 100;

// ln(x^a e^-x / Γ(a)), the factor of the series and of the fraction. From shape 100 on
// it is taken as -a (mu - ln(1 + mu)) + ln(a / 2π)/2 - (Stirling's correction), with
// mu = x/a - 1: a ln x, x and ln Γ(a) are each thousands of times the result there and
// their roundings cost up to 1e-11 of P and Q (chi-square at 5e3 to 2e4 degrees).
double LogPowerExpOverGamma(double a, double x)
{
    if (a < kDeviationShape) return a * std::log(x) - x - qxLnGamma(a);
    double mu = (x - a) / a;
    // Far below the mean 1 + mu is taken from x/a itself, not from mu rounded.
    double d = mu > -0.5 ? Log1pmxNeg(mu) : mu - std::log(x / a);
    double w = 1 / (a * a);
    double corr = (1.0 / 12 - w * (1.0 / 360 - w / 1260)) / a;
    return -a * d + 0.5 * std::log(a / (2 * kPi)) - corr;
}

// Power series of P(a, x) for x <= max(1, a).
double IncGammaSeries(double a, double x)
{
    // Below 2^-52 the factor e^e/a is taken as x^a·e^-x/Γ(1 + a) with Γ(1 + a) = 1
    // to rounding: e^e alone is of the order of a there and turns subnormal with it.
    const bool tiny = a < kEps;
    double e = tiny ? a * std::log(x) - x : LogPowerExpOverGamma(a, x);
    if (!std::isfinite(e)) return e < 0 ? 0.0 : iDInf.d;
    double r = a, u = 1.0, s = 1.0;
    for (int k = 0; k < kMaxTerms; ++k) {
        r = r + 1;
        u = u * (x / r);
        s = s + u;
        if (u / s <= kEps) break;
    }
    // For shapes below about 1e-14 the rounding of e (ln Γ(a) is about -ln a) exceeds
    // the distance of P from 1: P must not pass 1, nor Q = 1 - P fall below 0.
    double p = tiny ? s * std::exp(e) : s * (std::exp(e) / a);
    return p < 1 ? p : 1.0;
}

// Continued fraction of Q(a, x) for x >= max(1, a).
double IncGammaFraction(double a, double x)
{
    double e = LogPowerExpOverGamma(a, x);
    // Once e^e underflows the value is 0 whatever the fraction gives; and from x near
    // 1e154 on the fraction itself is Inf/Inf (q1 = z·x overflows) and never ends.
    double scale = std::exp(e);
    if (scale == 0) return 0.0;
    double y = 1 - a, z = x + y + 1, k = 0;
    qxConvergents cf = {1, x, x + 1, z * x, (x + 1) / (z * x)};
    for (int it = 0; it < kMaxTerms; ++it) {
        k = k + 1;
        y = y + 1;
        z = z + 2;
        if (cf.Step(z, -(y * k)) <= kEps) break;
    }
    return cf.ans * scale;
}

// From this shape on, the series and the fraction need O(sqrt a) terms and their
// exponent a·ln x - x - ln Γ(a) loses about log10(a) digits; the uniform
// asymptotic expansion in eta, with eta²/2 = mu - ln(1 + mu) and mu = x/a - 1,
// is accurate to rounding there.
const double kUniformShape = 1e4;

// Regularised incomplete gamma for a >= kUniformShape: the upper function Q when
// `upper`, else P. Terms c_k(eta)/a^k beyond k = 2 lie below rounding there.
double IncGammaUniform(double a, double x, bool upper)
{
    // Taylor coefficients of c0, c1, c2 in eta, constant term first
    // (tests/gen/specialfunc1/temme_coefficients.py).
    static const double c0[18] = {-0.3333333333333333,    0.08333333333333333,    -0.014814814814814815,
                                  0.0011574074074074073,  0.0003527336860670194,  -0.0001787551440329218,
                                  3.919263178522438e-05,  -2.185448510679992e-06, -1.85406221071516e-06,
                                  8.296711340953087e-07,  -1.7665952736826078e-07, 6.707853543401498e-09,
                                  1.0261809784240309e-08, -4.382036018453353e-09, 9.14769958223679e-10,
                                  -2.5514193994946248e-11, -5.830772132550426e-11, 2.4361948020667415e-11};
    static const double c1[13] = {-0.001851851851851852,  -0.003472222222222222, 0.0026455026455026454,
                                  -0.0009902263374485596, 0.00020576131687242798, -4.018775720164609e-07,
                                  -1.8098550334489977e-05, 7.64916091608111e-06, -1.6120900894563446e-06,
                                  4.647127802807434e-09,  1.378633446915721e-07, -5.752545603517705e-08,
                                  1.1951628599778148e-08};
    static const double c2[9] = {0.004133597883597883,  -0.0026813271604938273, 0.0007716049382716049,
                                 2.0093878600823047e-06, -0.0001073665322636516, 5.2923448829120125e-05,
                                 -1.2760635188618728e-05, 3.423578734096138e-08, 1.3721957309062934e-06};
    double mu = (x - a) / a;  // x - a is exact wherever the result is not saturated
    double d = Log1pmxNeg(mu);
    double ad = a * d;
    if (!(ad <= 760)) return (upper == (x > a)) ? 0.0 : 1.0;  // tails below the smallest double
    double eta = std::sqrt(2 * d);
    if (mu < 0) eta = -eta;
    double y = eta * std::sqrt(0.5 * a);
    double sum = EvalPolyRev80(eta, c0, 17) + (EvalPolyRev80(eta, c1, 12) + EvalPolyRev80(eta, c2, 8) / a) / a;
    double r = std::exp(-ad) / std::sqrt(2 * kPi * a) * sum;
    return upper ? 0.5 * std::erfc(y) + r : 0.5 * std::erfc(-y) - r;
}

}  // namespace

floatnum qxIncompleteGamma(floatnum _a, floatnum _x)
{
    double a = _a, x = _x;
    if (IsInf(x) == 1) return 1.0;
    if (IsNaN(x) || IsInf(x) == -1 || IsNaN(a) || IsInf(a) == -1) return iDNaN.d;
    if (IsInf(a) == 1 && x > 0) return iDInf.d;
    if (x < 0 || a <= 0) return DomainError();
    if (x == 0) return 0.0;
    if (a >= kUniformShape) return IncGammaUniform(a, x, false);
    if (x > 1 && x > a) return 1.0 - qxIncompleteGammaC(a, x);
    return IncGammaSeries(a, x);
}

floatnum qxIncompleteGammaC(floatnum _a, floatnum _x)
{
    double a = _a, x = _x;
    if (IsInf(x) == 1) return 0.0;
    if (IsNaN(x) || IsInf(x) == -1 || IsNaN(a) || IsInf(a) == -1) return iDNaN.d;
    if (IsInf(a) == 1) return iDInf.d;
    if (x < 0 || a <= 0) return DomainError();
    if (x == 0) return 1.0;
    if (a >= kUniformShape) return IncGammaUniform(a, x, true);
    if (x < 1 || x < a) return 1.0 - qxIncompleteGamma(a, x);
    return IncGammaFraction(a, x);
}

floatnum qxPsi(floatnum _x)
{
    static const double adigam[7] = {0.08333333333333333, -0.021092796092796094, 0.007575757575757576,
                                     -0.004166666666666667, 0.003968253968253968, -0.008333333333333333,
                                     0.08333333333333333};
    double x = _x;
    if (IsNaN(x)) return iDNaN.d;
    if (IsInf(x) == 1) return iDInf.d;
    if (IsInf(x) == -1) return iDNaN.d;

    bool reflected = false;
    const double x0 = x;
    if (x <= 0) {
        double ip = (x < 0) ? std::ceil(x) : std::floor(x);
        if (x == ip) return 1.0 / (x - ip);  // +Inf at 0 and the negative integers
    }
    if (x < 0) {
        x = 1 - x;
        reflected = true;
    }

    double result;
    if (x <= 10 && x == std::floor(x)) {
        int n = static_cast<int>(x);  // 1 ... 10
        result = -kEulerGamma;
        for (int k = 1; k < n; ++k) result += 1.0 / k;
    } else {
        double w = 0;
        while (x < 10) {
            w = w + 1.0 / x;
            x = x + 1;
        }
        double y = 0;
        if (x < 1e9) {
            double z = 1.0 / (x * x);
            y = z * EvalPoly80(z, adigam, 6);
        }
        result = (-0.5 / x + std::log(x)) - y - w;
    }
    // The tangent takes the argument itself, not 1 - (1 - x): the two agree whenever
    // 1 - x is exact, and for |x| below about 1e-16 the rounded form is 0 and gave -Inf.
    if (reflected) result += kPi / std::tan(-kPi * x0);
    return result;
}

floatnum qxZeta(floatnum _x)
{
    static const double arry1[6] = {-0.32871747450656275, 15.516252874262396, -248.76283168082196,
                                    1010.5036805323767,   12672.606141023514, -111578.09477051518};
    static const double arry2[6] = {1.0, 19.510767491406053, 317.710311750647,
                                    3038.3550087444573, 20366.58764357706, 74385.39651367678};
    static const double arry3[9] = {585746514569.7253,  257534127756.10257, 48778115956.79482,
                                    5153995380.238857,  341646073.5147541,  16083700.68806565,
                                    592785.4673421095,  15112.916996493883, 201.82244448599795};
    // Monic tables: entry 0 stands for the implicit leading 1.
    static const double arry4[9] = {1.0,
                                    390497676373.37115, 52285823536.82722, 5644515172.712806,
                                    339006746.0153504,  17941037.150012646, 566666.8251313848,
                                    16038.297681094413, 196.4362372233873};
    static const double arry5[11] = {8707285.674845902,  176506865.67034647, 26088950670.748325,
                                     529806374009.8948,  22688815611923.824, 331884402932705.06,
                                     5137789979758682.0, -1981236881339071.8, -9.927638100399835e16,
                                     7.829053761808706e16, 9.267862757689277e16};
    static const double arry6[11] = {1.0,
                                     -7926254.105637411,   -160529969.93292022, -23766926097.55432,
                                     -480319584350.4552,   -20782096175417.332, -296075404507272.25,
                                     -4862991036946091.0,  5345895096757899.0,  5.714641110922976e16,
                                     -1.7991559765867656e16};
    // ζ(n) - 1; entry 0 gives ζ(0) = -0.5 and entry 1 is never read.
    static const double ztatable[31] = {
        -1.5, 1.7976931348623157e308, 0.6449340668482264, 0.2020569031595943, 0.08232323371113819,
        0.03692775514336993, 0.01734306198444914, 0.008349277381922827, 0.00407735619794434,
        0.0020083928260822143, 0.0009945751278180853, 0.0004941886041194645, 0.0002460865533080483,
        0.00012271334757848915, 6.124813505870483e-05, 3.058823630702049e-05, 1.528225940865187e-05,
        7.637197637899763e-06, 3.81729326499984e-06, 1.908212716553939e-06, 9.539620338727962e-07,
        4.769329867878064e-07, 2.38450502727733e-07, 1.1921992596531106e-07, 5.960818905125948e-08,
        2.980350351465228e-08, 1.4901554828365043e-08, 7.45071178983543e-09, 3.725334024788457e-09,
        1.862659723513049e-09, 9.313274324196682e-10};
    const double LIMIT = 127;
    double x = _x;
    if (IsNaN(x)) return iDNaN.d;
    if (IsInf(x) == 1) return x;
    if (IsInf(x) == -1) return iDNaN.d;
    if (x < -30.8148) {
        SetExceptionState(1, kExcOverflow);
        return iDNaN.d;
    }
    // Just left of 0 the functional equation needs ζ(1 - x) next to its pole, with 1 - x
    // rounded (to 1 itself below 1e-16, which gave -Inf), and loses about 1e-16/|x|
    // of relative precision; the rational form of (0, 1) below holds to a few ulp
    // down to -0.05 and serves from there.
    if (x < -0.05) {
        double t = 1 - x;
        return std::sin(1.5707963267948966 * x) * std::pow(6.283185307179586, x) * qxGamma(t) * qxZeta(t) /
               3.141592653589793;
    }
    if (x >= LIMIT) return 1.0;
    if (x == std::floor(x) && x <= 30) {
        int n = static_cast<int>(x);  // 0 ... 30
        if (n == 1) {
            SetExceptionState(1, kExcPole);
            return iDInf.d;
        }
        return ztatable[n] + 1;
    }
    if (x < 1) return 1 + EvalPoly80(x, arry1, 5) / (EvalPoly80(x, arry2, 5) * (1 - x));
    if (x <= 10) {
        double b = std::pow(2.0, x) * (x - 1);
        double w = 1.0 / x;
        return 1 + x * EvalPoly80(w, arry3, 8) / (EvalPolyMonic80(w, arry4, 8) * b);
    }
    if (x <= 50) return 1 + (std::exp(EvalPoly80(x, arry5, 10) / EvalPolyMonic80(x, arry6, 10)) + std::pow(2.0, -x));
    double sum = 0;
    for (double k = 3; k < 1e6; k += 2) {
        double term = std::pow(k, -x);
        sum += term;
        if (term <= kEps * sum) break;
    }
    double b = std::pow(2.0, -x);
    return 1 + (sum + b) / (1 - b);
}
