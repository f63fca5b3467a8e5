// Kelvin functions.
//
// Small arguments, and orders large against the argument (x^2/4 < n + 1), take
// the power series. Every term there has a phase that is a whole multiple of
// pi/4, so the terms are summed as real magnitudes with an exact phase index;
// each magnitude comes from the previous one by the term ratio, so nothing is
// formed that could overflow on its own.
//
// Elsewhere, with w = x e^(i pi/4): the ratio I_1(w)/I_0(w) from the continued
// fraction for I'_n/I_n and a backward recurrence, K_0 and K_1 from Steed's
// continued fraction (both scaled by e^w), I_0 from the Wronskian
// I_0 K_1 + I_1 K_0 = 1/w, K_n by upward recurrence. Then
// ber + i bei = i^n I_n(w) and ker + i kei = i^-n K_n(w). The exponentials
// e^(+-x/sqrt 2) are applied last, so ber and bei overflow and ker and kei
// underflow only where the values themselves do.
#include "specialFunc/Kelvin.h"

#include <cmath>
#include <complex>
#include <cstdint>

#include "specialFunc/GammaFamily.h"
#include "utility/IEEE754.h"

namespace {

typedef std::complex<double> Cx;

const double kEps = 2.220446049250313e-16;
const double kGamma = 0.5772156649015329;  // Euler's constant
const double kPi4 = 0.7853981633974483;
const double kSqrtHalf = 0.7071067811865476;
// Beyond this argument ber and bei overflow and ker and kei underflow for every order.
const double kMaxArg = 1024.0;
const int kMaxFraction = 20000;
// Up to this order the leading series terms are formed as products (a few ulps);
// beyond it through ln Gamma, where they are far out of range anyway.
const double kProductOrders = 20000.0;

// cos and sin of p pi/4 for a phase index p (mod 8), exactly where they are 0 or +-1.
void Phase(int64_t p, double* c, double* s)
{
    static const double cs[8] = {1.0, kSqrtHalf, 0.0, -kSqrtHalf, -1.0, -kSqrtHalf, 0.0, kSqrtHalf};
    int i = static_cast<int>(((p % 8) + 8) % 8);
    *c = cs[i];
    *s = cs[(i + 6) % 8];
}

// Adds mag * e^(i p pi/4) to (re, im); a zero factor adds nothing, so that an
// infinite magnitude cannot make NaN of a part it does not touch.
void AddPhased(double mag, int64_t p, double* re, double* im)
{
    double c, s;
    Phase(p, &c, &s);
    if (c != 0.0) *re += mag * c;
    if (s != 0.0) *im += mag * s;
}

// (x/2)^n / n! with n >= 0, x > 0.
double LeadingTerm(double h, double n)
{
    if (n > kProductOrders) return std::exp(n * std::log(h) - qxLnGamma(n + 1.0));
    double a = 1.0;
    for (int j = 1; j <= static_cast<int>(n); ++j) a *= h / j;
    return a;
}

// ber_n + i bei_n by the power series, n >= 0, x > 0.
void BeSeries(double n, double x, double* re, double* im)
{
    double h = 0.5 * x, z = h * h;
    double a = LeadingTerm(h, n);
    int64_t p0 = static_cast<int64_t>(std::fmod(3.0 * n, 8.0));
    *re = *im = 0.0;
    AddPhased(a, p0, re, im);
    for (int k = 1; k < 100000 && a != 0.0; ++k) {
        a *= z / (k * (n + k));
        AddPhased(a, p0 + 2 * k, re, im);
        if (k + n > z && a <= 0.25 * kEps * std::hypot(*re, *im)) break;
    }
}

// ker_n + i kei_n by the power series, n >= 0, x > 0.
void KeSeries(double n, double x, double* re, double* im)
{
    double h = 0.5 * x, z = h * h;
    double ber, bei;
    BeSeries(n, x, &ber, &bei);
    // log x - log 2: x/2 underflows to 0 for the least subnormals, and an infinite
    // logarithm would make NaN of every term below.
    double L = std::log(x) - 0.6931471805599453;
    *re = -L * ber + kPi4 * bei;
    *im = -L * bei - kPi4 * ber;
    int64_t n8 = static_cast<int64_t>(std::fmod(3.0 * n, 8.0));
    if (n > 0.0) {
        // 1/2 sum_{k<n} (n-k-1)!/k! (x/2)^(2k-n), phase (6k - 3n) pi/4.
        double b = 0.5 * (n > kProductOrders ? std::exp(qxLnGamma(n) - n * L) : 1.0);
        if (n <= kProductOrders) {
            for (int j = 1; j < static_cast<int>(n); ++j) b *= j / h;
            b /= h;
        }
        double fr = 0.0, fi = 0.0;
        if (std::isinf(b)) {
            // The leading term is out of range: each term is formed from its own
            // logarithm, and a part stops growing once it is infinite. A part whose
            // leading phase factor is 0 (ker_2, kei_4, ker_6, ...) is then set by
            // the next term, which may well be finite.
            double lt = -0.6931471805599453 + qxLnGamma(n) - n * L, lfirst = lt;
            for (int64_t k = 0; k < static_cast<int64_t>(n); ++k) {
                if (k > 0) lt += 2.0 * L - std::log((n - k) * static_cast<double>(k));
                if ((k > 1 && lt < lfirst - 46.0) || std::isnan(lt)) break;  // 1e-20 of the first, falling
                double c, s, t = std::exp(lt);
                Phase(6 * k - n8, &c, &s);
                if (c != 0.0 && !std::isinf(fr)) fr += t * c;
                if (s != 0.0 && !std::isinf(fi)) fi += t * s;
            }
            if (std::isinf(fr) || std::isinf(fi)) SetExceptionState(1, kExcOverflow);
        } else {
            double first = b;
            AddPhased(b, -n8, &fr, &fi);
            for (int64_t k = 1; k < static_cast<int64_t>(n); ++k) {
                double ratio = z / ((n - k) * k);
                b *= ratio;
                AddPhased(b, 6 * k - n8, &fr, &fi);
                // Past the largest terms they only shrink until the very last few,
                // which stay far below the first one.
                if (ratio < 1.0 && b < 1e-20 * first) break;
            }
        }
        *re += fr;
        *im += fi;
    }
    // 1/2 (x/2)^n sum (psi(k+1) + psi(n+k+1)) (x^2/4)^k / (k! (n+k)!), phase (3n + 2k) pi/4.
    double v = -2.0 * kGamma;
    if (n <= kProductOrders) {
        for (int j = 1; j <= static_cast<int>(n); ++j) v += 1.0 / j;
    } else {
        v += kGamma + std::log(n) + 0.5 / n - 1.0 / (12.0 * n * n) + 1.0 / (120.0 * n * n * n * n);  // harmonic number H_n
    }
    double d = 0.5 * LeadingTerm(h, n);
    double sr = 0.0, si = 0.0;
    AddPhased(d * v, n8, &sr, &si);
    for (int k = 1; k < 100000 && d != 0.0; ++k) {
        d *= z / (k * (n + k));
        v += 1.0 / k + 1.0 / (k + n);
        AddPhased(d * v, n8 + 2 * k, &sr, &si);
        if (k + n > z && d * v <= 0.25 * kEps * std::hypot(sr, si)) break;
    }
    *re += sr;
    *im += si;
}

// Steed's continued fraction: e^w K_0(w) and e^w K_1(w).
bool ScaledK01(Cx w, Cx* k0, Cx* k1)
{
    Cx b = 2.0 * (1.0 + w), d = 1.0 / b, h = d, delh = d, q1 = 0.0, q2 = 1.0;
    const double a1 = 0.25;
    Cx q = a1, c = a1;
    double a = -a1;
    Cx s = 1.0 + q * delh;
    int i = 1;
    for (; i < kMaxFraction; ++i) {
        a -= 2 * i;
        c = -a * c / (i + 1.0);
        Cx qnew = (q1 - b * q2) / a;
        q1 = q2;
        q2 = qnew;
        q += c * qnew;
        b += 2.0;
        d = 1.0 / (b + a * d);
        delh = (b * d - 1.0) * delh;
        h += delh;
        Cx dels = q * delh;
        s += dels;
        if (std::abs(dels) < kEps * std::abs(s)) break;
    }
    if (i == kMaxFraction) return false;
    h = a1 * h;
    *k0 = std::sqrt(3.141592653589793 / (2.0 * w)) / s;
    *k1 = *k0 * (w + 0.5 - h) / w;
    return true;
}

// A complex value m * 2^e2 * e^ex, so that neither end of the double range is met
// before the final value; the binary part is exact.
struct ScaledCx {
    Cx m;
    int64_t e2;
    double ex;
};

const double kBig = 0x1p600, kSmall = 0x1p-600;

// Both pairs at once for x >= 2: I_n(w) and K_n(w), w = x e^(i pi/4).
bool PairIK(double n, double x, ScaledCx* in, ScaledCx* kn)
{
    Cx w(x * kSqrtHalf, x * kSqrtHalf);
    Cx xi = 1.0 / w, xi2 = 2.0 * xi;
    const double tiny = 1e-300;
    // I'_n / I_n by the modified Lentz method.
    Cx h = n * xi;
    if (std::abs(h) < tiny) h = tiny;
    Cx b = xi2 * n, d = 0.0, c = h;
    int i = 1;
    for (; i < kMaxFraction; ++i) {
        b += xi2;
        d = 1.0 / (b + d);
        c = b + 1.0 / c;
        Cx del = c * d;
        h = del * h;
        if (std::abs(del - 1.0) < kEps) break;
    }
    if (i == kMaxFraction) return false;
    // Backward recurrence of (I_k, I'_k) from k = n to 0, rescaled as it grows.
    Cx ril = 1.0, ripl = h;
    int64_t e2 = 0;  // the start value 1 is 2^e2 in units of the rescaled chain
    // l/w is formed afresh at each step: a running difference would drift.
    for (int64_t l = static_cast<int64_t>(n); l >= 1; --l) {
        Cx t = (static_cast<double>(l) * xi) * ril + ripl;
        ripl = (static_cast<double>(l - 1) * xi) * t + ril;
        ril = t;
        if (std::abs(ril) > kBig) {
            ril *= kSmall;
            ripl *= kSmall;
            e2 -= 600;
        }
    }
    Cx f0 = ripl / ril;  // I_1 / I_0
    Cx k0, k1;           // e^w K_0, e^w K_1
    if (!ScaledK01(w, &k0, &k1)) return false;
    // I_n = I_0 * (start / ril), I_0 = e^w / (w (K_1 + f0 K_0)); e^w and the start go into the scale.
    in->m = 1.0 / (w * (k1 + f0 * k0)) / ril;
    in->e2 = e2;
    in->ex = w.real();
    Cx km = k0, kk = k1;
    int64_t eK = 0;
    if (n == 0.0) {
        kk = k0;
    } else {
        for (int64_t k = 1; k < static_cast<int64_t>(n); ++k) {
            Cx kp = km + (2.0 * k) * xi * kk;
            km = kk;
            kk = kp;
            if (std::abs(kk) > kBig) {
                km *= kSmall;
                kk *= kSmall;
                eK += 600;
            }
        }
    }
    kn->m = kk;
    kn->e2 = eK;
    kn->ex = -w.real();
    return true;
}

// i^e * z for integer e.
Cx RotateQuarter(Cx z, double e)
{
    switch (static_cast<int>(((static_cast<int64_t>(std::fmod(e, 4.0)) % 4) + 4) % 4)) {
    case 1: return Cx(-z.imag(), z.real());
    case 2: return -z;
    case 3: return Cx(z.imag(), -z.real());
    default: return z;
    }
}

// The parts of e^(i s x/sqrt 2) * v, each brought into range last: e^ex is split
// into 2^k e^r with |r| <= ln 2 / 2 and the powers of two go on exactly.
void Unscale(ScaledCx v, double x, double s, double* re, double* im)
{
    double t = x * kSqrtHalf;
    Cx p = Cx(std::cos(t), s * std::sin(t)) * v.m;
    const double ln2hi = 0.6931471803691238, ln2lo = 1.9082149292705877e-10;
    double k = std::nearbyint(v.ex / 0.6931471805599453);
    double r = (v.ex - k * ln2hi) - k * ln2lo;
    double er = std::exp(r);
    double parts[2] = {p.real(), p.imag()};
    for (double& q : parts) {
        if (q == 0.0 || !std::isfinite(q)) continue;
        int e;
        double m = std::frexp(q, &e);
        double total = static_cast<double>(v.e2) + k + e;
        if (total > 2000.0) total = 2000.0;  // ldexp saturates to +-Inf or 0 from here on
        if (total < -2000.0) total = -2000.0;
        q = std::ldexp(m * er, static_cast<int>(total));
    }
    *re = parts[0];
    *im = parts[1];
}

// The series serves small x, and orders large against x, where its terms only fall.
bool UseSeries(double n, double x) { return x < 2.0 || 0.25 * x * x < n + 1.0; }

// ber + i bei for n >= 0 (as a double) and x > 0.
void BePair(double n, double x, double* re, double* im)
{
    if (x > kMaxArg) {
        // Both overflow; the sign follows the leading term of the expansion.
        double t = x * kSqrtHalf + (0.5 * n - 0.125) * 3.141592653589793;
        SetExceptionState(1, kExcOverflow);
        *re = std::cos(t) < 0.0 ? -iDInf.d : iDInf.d;
        *im = std::sin(t) < 0.0 ? -iDInf.d : iDInf.d;
        return;
    }
    if (UseSeries(n, x)) {
        BeSeries(n, x, re, im);
        return;
    }
    ScaledCx in, kn;
    if (!PairIK(n, x, &in, &kn)) {
        *re = *im = iDNaN.d;
        return;
    }
    in.m = RotateQuarter(in.m, n);
    Unscale(in, x, 1.0, re, im);
}

void KePair(double n, double x, double* re, double* im)
{
    if (x > kMaxArg) {
        SetExceptionState(1, kExcUnderflow);
        *re = *im = 0.0;
        return;
    }
    if (UseSeries(n, x)) {
        KeSeries(n, x, re, im);
        return;
    }
    ScaledCx in, kn;
    if (!PairIK(n, x, &in, &kn)) {
        *re = *im = iDNaN.d;
        return;
    }
    kn.m = RotateQuarter(kn.m, -n);
    Unscale(kn, x, -1.0, re, im);
}

double KelvinBe(intnum _n, floatnum _x, bool realPart)
{
    if (!std::isfinite(_x)) return iDNaN.d;
    double n = std::fabs(static_cast<double>(_n));  // the most negative order included
    bool odd = (_n % 2) != 0;
    double sigma = (_n < 0 && odd) ? -1.0 : 1.0;
    if (_x < 0.0 && odd) sigma = -sigma;
    double x = std::fabs(_x);
    if (x == 0.0) return realPart ? (n == 0.0 ? 1.0 : 0.0) : 0.0;
    double re, im;
    BePair(n, x, &re, &im);
    return sigma * (realPart ? re : im);
}

double KelvinKe(intnum _n, floatnum _x, bool realPart)
{
    if (!std::isfinite(_x)) return iDNaN.d;
    if (_x <= 0.0) {
        SetExceptionState(1, kExcDomain);
        return iDNaN.d;
    }
    double n = std::fabs(static_cast<double>(_n));
    double sigma = (_n < 0 && (_n % 2) != 0) ? -1.0 : 1.0;
    double re, im;
    KePair(n, _x, &re, &im);
    return sigma * (realPart ? re : im);
}

}  // namespace

floatnum qxBer(intnum _n, floatnum _x) { return KelvinBe(_n, _x, true); }
floatnum qxBei(intnum _n, floatnum _x) { return KelvinBe(_n, _x, false); }
floatnum qxKer(intnum _n, floatnum _x) { return KelvinKe(_n, _x, true); }
floatnum qxKei(intnum _n, floatnum _x) { return KelvinKe(_n, _x, false); }
