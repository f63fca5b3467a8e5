// Parabolic cylinder function D_nu(x), the solution of w'' = (x^2/4 - nu - 1/2) w
// that decays as x -> +Inf.
//
// Three methods, chosen by what each can deliver:
// - the two Kummer series of the even and odd parts, whenever their sum does not
//   cancel (the loss is measured from the sum of the absolute terms);
// - the large-x expansion x^nu e^(-x^2/4) sum (-1)^k (-nu)_2k / (k! (2x^2)^k),
//   where it converges to full precision;
// - otherwise the expansion at a point x0 far enough out, followed by Taylor steps
//   of the differential equation back to x. Going towards smaller x the wanted
//   solution is the growing one, so the steps are stable; the solution is carried
//   with a separate binary exponent so that neither end of the range overflows.
#include "specialFunc/ParabolicCylinder.h"

#include <cmath>

#include "specialFunc/RecipGamma.h"
#include "utility/IEEE754.h"

namespace {

const double kEps = 2.220446049250313e-16;
const double kLnPi = 1.1447298858494002;
const double kLn2 = 0.6931471805599453;
// Orders beyond this are refused: the values there over- or underflow nearly
// everywhere, and the work of the stepping grows with the order.
const double kMaxOrder = 1000.0;

// Kummer series M(a, b, z) with the sum of absolute terms; false when the terms
// do not settle within the cap or overflow.
bool KummerSum(double a, double b, double z, double* sum, double* absSum)
{
    double t = 1.0, s = 1.0, as = 1.0;
    for (int k = 0; k < 4000; ++k) {
        t *= (a + k) / ((b + k) * (k + 1.0)) * z;
        s += t;
        as += std::fabs(t);
        if (!std::isfinite(as)) return false;
        if (std::fabs(t) <= kEps * 0.25 * std::fabs(s) && k + 1.0 > std::fabs(a) + z) break;
        if (t == 0.0) break;
        if (k == 3999) return false;
    }
    *sum = s;
    *absSum = as;
    return true;
}

// sign * e^(lnFactor) * m, and the same with the sum of magnitudes, formed so
// that a factor out of range meets a sum that brings the product back.
void ScaledPart(int sign, double lnFactor, double m, double am, double* part, double* mag)
{
    if (std::fabs(lnFactor) < 700.0) {  // the plain product: no rounding of a logarithm of m
        double f = sign * std::exp(lnFactor);
        *part = f * m;
        *mag += std::fabs(f) * am;
        return;
    }
    *part = m == 0.0 ? 0.0 : (m > 0.0 ? sign : -sign) * std::exp(lnFactor + std::log(std::fabs(m)));
    *mag += std::exp(lnFactor + std::log(am));
}

// The series form; false when it cannot deliver full precision.
bool SeriesForm(double nu, double x, double* out)
{
    double z = 0.5 * x * x;
    int s1, s0;
    double l1 = LnRecipGamma(0.5 * (1.0 - nu), &s1);
    double l0 = LnRecipGamma(-0.5 * nu, &s0);
    double base = 0.5 * nu * kLn2 + 0.5 * kLnPi - 0.25 * x * x;
    double even = 0.0, odd = 0.0, mag = 0.0;
    if (s1 != 0) {
        double m, am;
        if (!KummerSum(-0.5 * nu, 0.5, z, &m, &am)) return false;
        ScaledPart(s1, base + l1, m, am, &even, &mag);
    }
    if (s0 != 0 && x != 0.0) {
        double m, am;
        if (!KummerSum(0.5 * (1.0 - nu), 1.5, z, &m, &am)) return false;
        ScaledPart(x > 0.0 ? s0 : -s0, base + l0 + 0.5 * kLn2 + std::log(std::fabs(x)), m, am, &odd, &mag);
    }
    double v = even - odd;
    if (!std::isfinite(v) || !std::isfinite(mag)) return false;
    if (mag == 0.0) {  // both parts underflow
        *out = 0.0;
        return true;
    }
    if (std::fabs(v) * 64.0 < mag) return false;  // more than 6 bits would cancel
    *out = v;
    return true;
}

// Large-x expansion at x > 0: D = e^lnScale * w and D' = e^lnScale * dw.
bool AsymptoticForm(double nu, double x, double* w, double* dw, double* lnScale)
{
    double u = 1.0 / (2.0 * x * x);
    double t = 1.0, s = 1.0, ds = 0.0, as = 1.0;  // ds: sum of d/dx of the terms
    bool done = false;
    for (int k = 0; k < 500; ++k) {
        double r = -(nu - 2.0 * k) * (nu - 2.0 * k - 1.0) * u / (k + 1.0);
        if (std::fabs(r) >= 1.0 && 2.0 * k > nu) return false;  // diverging before settling
        t *= r;
        s += t;
        ds += -2.0 * (k + 1.0) * t / x;
        as += std::fabs(t);
        if (std::fabs(t) <= 0.25 * kEps * std::fabs(s)) {
            done = true;
            break;
        }
    }
    if (!done || as > 16.0 * std::fabs(s)) return false;
    *lnScale = nu * std::log(x) - 0.25 * x * x;
    *w = s;
    *dw = s * (nu / x - 0.5 * x) + ds;
    return true;
}

// Taylor steps of w'' = (x^2/4 - nu - 1/2) w from x0 down to x1 < x0.
void StepBack(double nu, double x0, double x1, double* w, double* dw, double* lnScale)
{
    double xc = x0, W = *w, dW = *dw, L = *lnScale;
    const int kMaxTerms = 80;
    while (xc > x1) {
        double q0 = 0.25 * xc * xc - nu - 0.5;
        double sc = std::sqrt(std::fabs(q0) + 0.5 * std::fabs(xc) + 1.0);
        double h = 4.0 / sc;
        if (xc - h < x1) h = xc - x1;
        h = -h;
        double a = q0 * h * h, b = 0.5 * xc * h * h * h, c = 0.25 * h * h * h * h;
        // Taylor coefficients scaled by h^k: d_k = (a d_(k-2) + b d_(k-3) + c d_(k-4)) / (k (k - 1)),
        // d_0 = W, d_1 = h W'. p1 .. p4 hold d_(k-1) .. d_(k-4).
        double d1 = dW * h;
        double sum = W + d1, dsum = d1;  // sum d_k and sum k d_k
        double p4 = 0.0, p3 = 0.0, p2 = W, p1 = d1;
        for (int k = 2; k < kMaxTerms; ++k) {
            double dk = (a * p2 + b * p3 + c * p4) / (k * (k - 1.0));
            sum += dk;
            dsum += k * dk;
            p4 = p3;
            p3 = p2;
            p2 = p1;
            p1 = dk;
            if (k > 6 && std::fabs(p1) + std::fabs(p2) + std::fabs(p3) <= kEps * 0.0625 * std::fabs(sum)) break;
        }
        W = sum;
        dW = dsum / h;
        xc += h;
        if (h == 0.0) break;
        // Keep the carried values near 1; the binary exponent goes into L exactly.
        int e;
        std::frexp(std::fabs(W) + std::fabs(dW), &e);
        if (e > 256 || e < -256) {
            W = std::ldexp(W, -e);
            dW = std::ldexp(dW, -e);
            L += e * kLn2;
        }
    }
    *w = W;
    *dw = dW;
    *lnScale = L;
}

double Scaled(double w, double lnScale)
{
    if (w == 0.0) return 0.0;
    double l = lnScale + std::log(std::fabs(w));
    if (l > 709.782712893384) {
        SetExceptionState(1, kExcOverflow);
        return w > 0.0 ? iDInf.d : -iDInf.d;
    }
    return w > 0.0 ? std::exp(l) : -std::exp(l);
}

double Evaluate(double nu, double x)
{
    double v;
    // Beyond z = x^2/2 = 700 the series terms leave the double range.
    if (0.5 * x * x < 700.0 && SeriesForm(nu, x, &v)) return v;
    if (x < 0.0) {
        // Towards -Inf (past the turning point x^2 = 4 nu + 2), D_nu(x) ~
        // sqrt(2 pi) / Gamma(-nu) e^(x^2/4) |x|^(-nu-1): where that is far out of
        // range the value overflows, and the steps that would lead there (growing
        // with x^2) are not taken.
        int sg;
        double l = LnRecipGamma(-nu, &sg);
        double est = 0.25 * x * x - (nu + 1.0) * std::log(-x) + 0.9189385332046728 + l;
        if (sg != 0 && x * x > 4.0 * std::fabs(nu) + 100.0 && est > 740.0) {
            SetExceptionState(1, kExcOverflow);
            return sg > 0 ? iDInf.d : -iDInf.d;
        }
    }
    double w, dw, L;
    double x0 = std::fmax(x, std::fmax(6.0, 0.5 * std::fabs(nu)));
    for (int tries = 0; !AsymptoticForm(nu, x0, &w, &dw, &L); ++tries) {
        if (tries == 40) return iDNaN.d;
        x0 *= 1.25;
    }
    if (x < x0) StepBack(nu, x0, x, &w, &dw, &L);
    return Scaled(w, L);
}

}  // namespace

floatnum qxParabolicCylinder(floatnum _r, floatnum _x)
{
    double nu = _r, x = _x;
    if (std::isnan(x) || std::isnan(nu)) return iDNaN.d;
    if (IsInf(x) == 1) return 0.0;
    if (IsInf(x) == -1) {
        if (IsInf(nu) == 1) {
            SetExceptionState(1, kExcDomain);
            return iDNaN.d;
        }
        if (IsInf(nu) == -1) return iDInf.d;
        if (nu < 0.0) {
            SetExceptionState(1, kExcOverflow);
            return iDInf.d;
        }
        double t = std::trunc(nu);
        if (t == nu) {
            SetExceptionState(1, kExcUnderflow);
            return 0.0;
        }
        SetExceptionState(1, kExcOverflow);
        return std::fmod(t, 2.0) != 0.0 ? iDInf.d : -iDInf.d;
    }
    if (IsInf(nu) != 0) return iDNaN.d;
    if (std::fabs(nu) > kMaxOrder) {
        SetExceptionState(1, kExcDomain);
        return iDNaN.d;
    }
    // Whole non-negative orders give even or odd functions that decay both ways;
    // evaluate them on the decaying side only.
    if (x < 0.0 && nu >= 0.0 && std::floor(nu) == nu) {
        double v = Evaluate(nu, -x);
        return std::fmod(nu, 2.0) != 0.0 ? -v : v;
    }
    return Evaluate(nu, x);
}
