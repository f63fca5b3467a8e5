// Bessel functions of real order.
//
// J_nu by the method that suits the order against the argument: the ascending
// power series, Hankel's expansion, an order reduction (continued fraction and
// backward recurrence) followed by one of those two, and for orders from 200 up
// the uniform expansion in Airy functions, which hands over to the transition
// expansion close to x = nu. Integer orders go to the integer-order routine.
// Y_nu is (cos(nu pi) J_nu - J_-nu) / sin(nu pi) up to order 200; from there the
// same two large-order expansions with Bi in place of Ai, or Hankel's expansion,
// give it directly.
#include "specialFunc/RealBessel.h"

#include <cmath>

#include "specialFunc/Airy.h"
#include "specialFunc/BesselInteger.h"
#include "specialFunc/GammaFamily.h"
#include "specialFunc/RecipGamma.h"
#include "utility/EvalPolyCoef.h"
#include "utility/IEEE754.h"
#include "utility/NumericHelpers.h"

namespace {

const double kEps = 2.220446049250313e-16;
const double kPi = 3.141592653589793;
const double kCbrt2 = 1.2599210498948732;
const double kCbrt4 = 1.5874010519681996;
const double kBigDouble = 1.7976931348623157e308;
const double kSqrtPi = 1.772453850905516;
// The continued fraction of the order reduction needs a few thousand terms at
// most for the orders and arguments that reach it; this bound is far above.
const int kMaxFractionTerms = 200000;

bool Finite(double v) { return std::isfinite(v); }

// (x/2)^n / Gamma(n + 1), the leading term of the power series, x > 0, formed
// in logarithms so that neither factor over- or underflows on its own.
double LeadingTerm(double n, double x)
{
    int sign;
    double l = LnRecipGamma(n + 1.0, &sign);
    if (sign == 0) return 0.0;
    return sign * std::exp(n * std::log(0.5 * x) + l);
}

double jvs(double n, double x)
{
    double z = (x / (-4.0)) * x;
    double u = 1.0, y = 1.0, k = 1.0, t = 1.0;
    while (t > kEps) {
        u = u * (z / ((n + k) * k));
        y = y + u;
        k = k + 1.0;
        if (y != 0.0) t = std::fabs(u / y);
        if (k > 1e6) break;  // only an infinite order would get here
    }
    if (x < 0.0) return y * (std::pow(0.5 * x, n) / qxGamma(n + 1.0));  // infinite orders only
    return y * LeadingTerm(n, x);
}

// Hankel's expansion: the sums P and Q and the phase chi.
void HankelSums(double n, double x, double* P, double* Q, double* chi)
{
    double m = 4.0 * n * n, j = 1.0, z = 8.0 * x, k = 1.0;
    double p = 1.0, u = (m - 1.0) / z, q = u, s = 1.0, conv = 1.0, t = 1.0;
    bool kept = false;
    *P = 0.0;
    *Q = 0.0;
    for (int pass = 0; t > kEps && pass < 10000; ++pass) {
        k = k + 2.0;
        j = j + 1.0;
        s = -s;
        u = (m - k * k) * u / (j * z);
        p = p + s * u;
        k = k + 2.0;
        j = j + 1.0;
        u = u * ((m - k * k) / (j * z));
        q = q + s * u;
        t = std::fabs(u / p);
        if (t < conv) {
            conv = t;
            *Q = q;
            *P = p;
            kept = true;
        } else if (kept && t > conv) {
            break;
        }
    }
    if (!kept) {  // the first terms already vanish (a half-integer order of 1/2)
        *P = p;
        *Q = q;
    }
    *chi = x - (0.5 * n + 0.25) * kPi;
}

double hank(double n, double x)
{
    double P, Q, chi;
    HankelSums(n, x, &P, &Q, &chi);
    return std::sqrt(2.0 / (x * kPi)) * (P * std::cos(chi) - Q * std::sin(chi));
}

double hankY(double n, double x)
{
    double P, Q, chi;
    HankelSums(n, x, &P, &Q, &chi);
    return std::sqrt(2.0 / (x * kPi)) * (P * std::sin(chi) + Q * std::cos(chi));
}

// Order reduction; *ok is cleared when the continued fraction does not settle.
double recurr(double* _n, double x, double* _n1, bool* ok)
{
    double n = *_n;
    double r = 0.0, ans = 1.0;
    int f = n < 0.0 ? 1 : 0;
    const double big = 144115188075855872.0;  // 2^57
    for (;;) {
        double p2 = 0.0, q2 = 1.0, p1 = x, q1 = 2.0 * n, w = -x * x, y = q1;
        ans = 1.0;
        int terms = 0;
        for (;;) {
            y = y + 2.0;
            double p = p1 * y + p2 * w;
            double q = q1 * y + q2 * w;
            p2 = p1;
            p1 = p;
            q2 = q1;
            q1 = q;
            double t;
            if (std::fabs(q) > kEps) r = p / q;
            if (std::fabs(r) > kEps) {
                t = std::fabs((ans - r) / r);
                ans = r;
            } else {
                t = 1.0;
            }
            if (t < kEps) break;
            if (++terms > kMaxFractionTerms) {
                *ok = false;
                return 0.0;
            }
            if (std::fabs(p) > big) {
                p2 /= big;
                p1 /= big;
                q2 /= big;
                q1 /= big;
            }
        }
        if (f > 0 && std::fabs(ans) < 0.125) {
            f = -1;
            n = n - 1.0;
            continue;
        }
        break;
    }
    *_n = n;
    double kf = *_n1, a = 1.0, b = 1.0 / ans, k = n - 1.0, h = 2.0 * k, d = b;
    do {
        d = (b * h - a * x) / x;
        a = b;
        b = d;
        h = h - 2.0;
        k = k - 1.0;
    } while (k > kf + 0.5);
    if (kf >= 0.0 && std::fabs(a) > std::fabs(b)) {
        k = k + 1.0;
        d = a;
    }
    *_n1 = k;
    return d;
}

// Transition expansion near x = n; second selects Y (Bi) instead of J (Ai).
double jnt(double n, double x, bool second)
{
    static const double ary8[] = {-0.09, 0.08571428571428572};
    static const double ary9[] = {0.1367142857142857, -0.05492063492063492, -0.0044444444444444444};
    static const double ary10[] = {0.00135, -0.16036054421768708, 0.04259018759018759, 0.002733044733044733};
    static const double ary11[] = {-0.24285714285714285, 0.014285714285714285};
    static const double ary12[] = {-0.009, 0.19396825396825396, -0.011746031746031746};
    static const double ary13[] = {0.019607142857142858, -0.15983694083694083, 0.006383838383838384};
    double cbn = qxCbrt(n);
    double tau = (x - n) / cbn;
    double ai, bi, dai, dbi;
    qxAiry(-kCbrt2 * tau, &ai, &bi, &dai, &dbi);
    double A = second ? bi : ai, dA = second ? dbi : dai;
    // Only the pair that is used decides: Ai below its cut-off underflows to 0.
    if (!Finite(A) || !Finite(dA)) {
        if (second) {
            SetExceptionState(1, kExcOverflow);
            return -iDInf.d;
        }
        return iDNaN.d;
    }
    if (!second && A == 0.0 && dA == 0.0) {
        SetExceptionState(1, kExcUnderflow);
        return 0.0;
    }
    double t2 = tau * tau, t3 = t2 * tau;
    double f[5], g[4];
    f[0] = 1.0;
    f[1] = tau / (-5.0);
    f[2] = t2 * EvalPoly80(t3, ary8, 1);
    f[3] = EvalPoly80(t3, ary9, 2);
    f[4] = tau * EvalPoly80(t3, ary10, 3);
    g[0] = 0.3 * t2;
    g[1] = EvalPoly80(t3, ary11, 1);
    g[2] = tau * EvalPoly80(t3, ary12, 2);
    g[3] = t2 * EvalPoly80(t3, ary13, 2);
    double P = 0.0, Q = 0.0, e = 1.0, h = qxCbrt(n * n);
    for (int k = 0; k < 4; ++k) {
        P = P + f[k] * e;
        Q = Q + g[k] * e;
        e = e / h;
    }
    P = P + f[4] * e;
    double v = kCbrt2 * A * P / cbn + kCbrt4 * dA * Q / n;
    return second ? -v : v;
}

// Uniform large-order expansion; second selects Y (Bi) instead of J (Ai).
double jnx(double n, double x, bool second)
{
    static const double ary1[] = {-0.20833333333333334, 0.125};
    static const double ary2[] = {0.3342013888888889, -0.4010416666666667, 0.0703125};
    static const double ary3[] = {-1.0258125964506173, 1.8464626736111112, -0.8912109375, 0.0732421875};
    static const double ary4[] = {4.669584423426247, -11.207002616222994, 8.78912353515625, -2.3640869140625,
                                  0.112152099609375};
    static const double ary5[] = {-28.212072558200244, 84.63621767460073, -91.81824154324002,
                                  42.53499874538846,   -7.368794359479632, 0.22710800170898438};
    static const double ary6[] = {212.57013003921713, -765.2524681411817, 1.0599904525279999e3,
                                  -699.5796273761325, 218.1905117442116,  -26.491430486951554,
                                  0.5725014209747314};
    static const double ary7[] = {-1.919457662318407e3, 8.061722181737309e3, -1.3586550006434138e4,
                                  1.1655393336864534e4, -5.305646978613403e3, 1.2009029132163525e3,
                                  -108.09091978839466,  1.7277275025844574};
    static const double* const ary[8] = {nullptr, ary1, ary2, ary3, ary4, ary5, ary6, ary7};
    static const double lary[] = {1.0,
                                  0.10416666666666667,
                                  0.08355034722222222,
                                  0.12822657455632716,
                                  0.29184902646414046,
                                  0.8816272674437576,
                                  3.3214082818627677,
                                  14.995762986862555};
    static const double mary[] = {1.0,
                                  -0.14583333333333334,
                                  -0.09874131944444445,
                                  -0.14331205391589505,
                                  -0.31722720267841353,
                                  -0.9424291479571203,
                                  -3.5112030408263544};

    double cbn = qxCbrt(n);
    if (std::fabs((x - n) / cbn) <= 0.7) return jnt(n, x, second);
    double z = x / n, zz = 1.0 - z * z;
    double sz, t, zeta, g;
    if (zz > 0.0) {
        sz = std::sqrt(zz);
        t = 1.5 * (std::log((1.0 + sz) / z) - sz);
        zeta = qxCbrt(t * t);
        g = 1.0;
    } else {
        sz = std::sqrt(-zz);
        t = 1.5 * (sz - std::acos(1.0 / z));
        zeta = -qxCbrt(t * t);
        g = -1.0;
    }
    double z32i = std::fabs(1.0 / t), sqz = qxCbrt(t), h = qxCbrt(n * n);
    double ai, bi, dai, dbi;
    qxAiry(h * zeta, &ai, &bi, &dai, &dbi);
    double A = second ? bi : ai, dA = second ? dbi : dai;
    if (!Finite(sqz) || !Finite(z32i)) return iDNaN.d;
    double lnScale = 0.0;
    if (second && !Finite(A)) {
        // Bi beyond its cut-off: its large-argument expansion (the same lambda_k,
        // mu_k in w^(-3/2)) with e^xi kept apart, so that a Y just inside the
        // double range is not lost.
        double w = h * zeta, s = 1.0 / (w * std::sqrt(w)), q = std::sqrt(std::sqrt(w));
        double sb = 0.0, sd = 0.0;
        for (int k = 7; k >= 0; --k) sb = sb * s + lary[k];
        for (int k = 6; k >= 0; --k) sd = sd * s + mary[k];
        A = sb / (kSqrtPi * q);
        dA = q * sd / kSqrtPi;
        lnScale = (2.0 / 3.0) * w * std::sqrt(w);
    }
    if (!Finite(A) || !Finite(dA)) return iDNaN.d;
    if (!second && A == 0.0 && dA == 0.0) {  // Ai beyond its cut-off: J underflows
        SetExceptionState(1, kExcUnderflow);
        return 0.0;
    }
    double u[8];
    double zzi = 1.0 / zz, zz2 = zz * zz, zz3 = zz2 * zz;
    u[0] = 1.0;
    u[1] = EvalPoly80(zzi, ary[1], 1) / sz;
    u[2] = EvalPoly80(zzi, ary[2], 2) / zz;
    u[3] = EvalPoly80(zzi, ary[3], 3) / (sz * zz);
    u[4] = EvalPoly80(zzi, ary[4], 4) / zz2;
    u[5] = EvalPoly80(zzi, ary[5], 5) / (zz2 * sz);
    u[6] = EvalPoly80(zzi, ary[6], 6) / zz3;
    u[7] = EvalPoly80(zzi, ary[7], 7) / (zz3 * sz);
    double P = 0.0, Q = 0.0, e = 1.0, Amax = kBigDouble, Bmax = kBigDouble;
    bool on1 = true, on2 = true;
    for (int k = 0; k < 4; ++k) {
        int tk = 2 * k, tk1 = tk + 1;
        double w = 1.0, a = 0.0, b = 0.0;
        for (int s = 0; s <= tk; ++s) {
            if (on1) {
                double sg = (s % 4 == 2 || s % 4 == 3) ? g : 1.0;
                a = a + sg * mary[s] * w * u[tk - s];
            }
            if (on2) {
                int m = tk1 - s;
                double sg = ((m + 1) % 4 == 2 || (m + 1) % 4 == 3) ? g : 1.0;
                b = b + sg * lary[s] * w * u[m];
            }
            w = w * z32i;
        }
        if (on1) {
            a = a * e;
            if (std::fabs(a) < Amax) {
                Amax = std::fabs(a);
                P = P + a;
            } else {
                on1 = false;
            }
        }
        if (on2) {
            b = b + lary[tk1] * w * u[0];
            b = b * (-e / sqz);
            if (std::fabs(b) < Bmax) {
                Bmax = std::fabs(b);
                Q = Q + b;
            } else {
                on2 = false;
            }
        }
        if (e < kEps) break;
        e = e / (n * n);
    }
    double v = std::sqrt(std::sqrt(4.0 * zeta / zz)) * (A * P / cbn + dA * Q / (h * n));
    if (lnScale != 0.0 && v != 0.0) {
        double l = lnScale + std::log(std::fabs(v));
        if (l > 709.782712893384) {  // Y overflows towards -Inf
            SetExceptionState(1, kExcOverflow);
            return v > 0.0 ? -iDInf.d : iDInf.d;
        }
        v = v > 0.0 ? std::exp(l) : -std::exp(l);
    }
    return second ? -v : v;
}

}  // namespace

namespace {
const double kRecurrenceOrders = 1e5;
}

floatnum qxJr(floatnum _r, floatnum _x)
{
    double r = _r, x = _x;
    if (!Finite(x)) return iDNaN.d;
    if (r < -200.0 && std::floor(r) != r) {
        SetExceptionState(1, kExcDomain);
        return iDNaN.d;
    }
    double sigma = 1.0, a = std::fabs(r);
    if (std::floor(a) == a) {
        // The parity is read on the double itself; an infinite order counts as even.
        bool odd = std::isfinite(a) && std::fmod(a, 2.0) != 0.0;
        if (r < 0.0) {
            if (odd) sigma = -sigma;
            r = a;
        }
        if (x < 0.0) {
            if (odd) sigma = -sigma;
            x = -x;
        }
        if (r == 0.0) return qxJn(0, x);
        if (r == 1.0) return sigma * qxJn(1, x);
        // The integer-order recurrence takes about one step per order; beyond
        // kRecurrenceOrders the real-order forms below (of bounded cost) take over.
        if (a <= kRecurrenceOrders) return sigma * qxJn(static_cast<intnum>(a), x);
    }
    if (x < 0.0) {
        SetExceptionState(1, kExcDomain);
        return iDNaN.d;
    }
    double y = std::fabs(x);
    if (y < kEps) {
        // The leading term of the power series is exact to rounding here.
        if (y == 0.0) {
            if (std::isnan(r)) return iDNaN.d;
            if (r > 0.0) return 0.0;
            SetExceptionState(1, kExcPole);
            int sign;
            LnRecipGamma(r + 1.0, &sign);
            return sigma * (sign < 0 ? -iDInf.d : iDInf.d);
        }
        double v = LeadingTerm(r, y);
        if (std::isinf(v)) SetExceptionState(1, kExcOverflow);
        if (v == 0.0 && r > 0.0) SetExceptionState(1, kExcUnderflow);
        return sigma * v;
    }
    double k = 3.6 * std::sqrt(y);
    if (a > 17.0) {
        if (3.6 * std::sqrt(a) > y) return sigma * jvs(r, x);
        if (k > a) return sigma * hank(r, x);
    }
    if (a < 200.0) {
        double q;
        if (k <= 17.0) k = 2.0;
        if (a > k + 3.0) {
            if (r < 0.0) k = -k;
            k = std::floor(k) + (r - std::floor(r));
            bool ok = true;
            if (r > 0.0) {
                q = recurr(&r, x, &k, &ok);
            } else {
                double t = k;
                k = r;
                q = recurr(&t, x, &k, &ok);
                k = t;
            }
            if (!ok) {
                SetExceptionState(1, kExcOverflow);
                return iDNaN.d;
            }
            if (q == 0.0) return 0.0;
        } else {
            k = r;
            q = 1.0;
        }
        double yk = std::fabs(k);
        double b = yk < 26.0 ? (0.0083 * yk + 0.09) * yk + 12.9 : 0.9 * yk;
        double v = x > b ? hank(k, x) : jvs(k, x);
        v = r > 0.0 ? v / q : v * q;
        return sigma * v;
    }
    return sigma * jnx(r, x, false);
}

floatnum qxYr(floatnum _r, floatnum _x)
{
    double r = _r, x = _x;
    if (!Finite(x)) return iDNaN.d;
    if (x <= 0.0) {
        SetExceptionState(1, kExcDomain);
        return iDNaN.d;
    }
    double f = std::floor(r);
    if (std::fabs(r - f) < 1e-8) {
        if (f == r) {
            if (std::fabs(r) > 2147483647.0) {
                SetExceptionState(1, kExcDomain);
                return iDNaN.d;
            }
            double a = std::fabs(r);
            if (a <= kRecurrenceOrders) return qxYn(static_cast<intnum>(r), x);
            // Y_-n = (-1)^n Y_n, and the large-order forms below for Y_n.
            double y = 3.6 * std::sqrt(x) > a ? hankY(a, x) : jnx(a, x, true);
            return (r < 0.0 && std::fmod(a, 2.0) != 0.0) ? -y : y;
        }
        SetExceptionState(1, kExcPrecision);
    }
    if (r < -200.0) {
        SetExceptionState(1, kExcDomain);
        return iDNaN.d;
    }
    if (r > 200.0) {
        // J_-r is out of reach here; Y comes straight from Hankel's expansion where
        // it holds, else from the uniform expansion with Bi.
        if (3.6 * std::sqrt(x) > r) return hankY(r, x);
        return jnx(r, x, true);
    }
    // cos(pi r) and sin(pi r) on the exactly reduced order, with the exact 0 of
    // the cosine at half-integers: there Y is -J_-r / sin(pi r) alone, and the huge
    // J_-r of small arguments must not leak in through a rounded cosine.
    double n = std::round(r), d = r - n;
    double c = std::fabs(d) == 0.5 ? 0.0 : std::cos(kPi * d), sn = std::sin(kPi * d);
    if (std::fmod(n, 2.0) != 0.0) {
        c = -c;
        sn = -sn;
    }
    // At half-integers J_r is not needed (and may overflow where Y is tiny).
    double p = c == 0.0 ? 0.0 : qxJr(r, x);
    double m = qxJr(-r, x);
    if (std::isnan(p) || std::isnan(m)) return iDNaN.d;
    double v = (c == 0.0 ? -m : c * p - m) / sn;
    // Small arguments: one of J_r, J_-r left the range, and so does Y, with the
    // sign of its dominant term.
    if (std::isinf(v)) SetExceptionState(1, kExcOverflow);
    return std::isnan(v) ? iDNaN.d : v;
}
