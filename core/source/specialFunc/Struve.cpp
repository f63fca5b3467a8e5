// Struve function: the power series 1F2 for small arguments, Y_nu plus the
// asymptotic 3F0 for large ones, chosen by the error estimates of the two sums.
#include "specialFunc/Struve.h"

#include <cmath>

#include "specialFunc/Hypergeometric.h"
#include "specialFunc/RealBessel.h"
#include "specialFunc/RecipGamma.h"
#include "utility/IEEE754.h"

namespace {

const double kSqrtPi = 1.772453850905516;
const double kSkipped = 1e38;  // estimate of a form that was not (or could not be) summed
const double kEps = 2.220446049250313e-16;
// The quadrature serves arguments up to this (its work grows with x); beyond it
// a form whose estimate stays above kUsable gives NaN rather than a value without
// digits.
const double kQuadratureArg = 5000.0;
const double kUsable = 1e-8;
// Below order 1/2 the order recurrence drifts over many orders at large x (to
// 1e-8); it serves only where the better form is worse than this.
const double kDownwardSwitch = 1e-12;

bool Finite(double v) { return std::isfinite(v); }

double SeriesForm(double nu, double t, double* error)
{
    return qxHypergeometric1F2(1.0, 1.5, 1.5 + nu, -t, error);
}

// Both forms are poor for middle-sized arguments (around 15 to 40, where the
// series cancels and the asymptotic series has not yet become small). There, for
// nu > 1/2, H_nu(x) = 2 (x/2)^nu / (sqrt(pi) Gamma(nu + 1/2)) * I with
// I = integral over [0, pi/2] of sin(theta)^(2 nu) sin(x cos theta), by tanh-sinh
// quadrature; the end point theta = 0, where the integrand behaves like
// theta^(2 nu), is then mild enough for a fixed cut of the infinite sum.
// Returns false when the sum does not settle within the levels allowed.
bool QuadratureForm(double nu, double x, double* out)
{
    const double kHalf = 0.7853981633974483, kPi2 = 1.5707963267948966;
    const double kTMax = 3.2;  // beyond it the weights are below 1e-40
    const int kLevels = 12;
    double p = 2.0 * nu;
    auto term = [&](double t, double* mag) {
        double u = kPi2 * std::sinh(t);
        double ch = std::cosh(u);
        double w = kPi2 * std::cosh(t) / (ch * ch);
        double d = kHalf * 2.0 / (1.0 + std::exp(2.0 * std::fabs(u)));  // distance to the nearer end
        double sn, cs;                                                   // sin and cos of theta
        if (t < 0.0) {
            sn = std::sin(d);
            cs = std::cos(d);
        } else {
            sn = std::cos(d);
            cs = std::sin(d);
        }
        double v = (sn > 0.0 ? std::pow(sn, p) : 0.0) * std::sin(x * cs) * w;
        *mag += std::fabs(v);
        return v;
    };
    double mag = 0.0, sum = 0.0, prev = 0.0;
    for (int level = 0; level < kLevels; ++level) {
        double h = std::ldexp(1.0, -level);
        int step = level == 0 ? 1 : 2;
        if (level == 0) sum += term(0.0, &mag);
        for (int j = 1; j * h <= kTMax; j += step) sum += term(j * h, &mag) + term(-j * h, &mag);
        double est = h * sum;
        // Each level about squares the error, so a change at rounding level means
        // the previous estimate was already as good; the sum of magnitudes gives
        // the rounding level of the sum.
        if (level >= 3 && std::fabs(est - prev) <= 8e-15 * h * mag) {
            int sg;
            double l = LnRecipGamma(nu + 0.5, &sg);
            *out = sg * 2.0 / kSqrtPi * std::exp(nu * std::log(0.5 * x) + l) * (kHalf * est);
            return std::isfinite(*out);
        }
        prev = est;
    }
    return false;
}

double Downward(double nu, double x);

// H_nu(x) for x > 0 without the symmetry and special-order rules.
double Evaluate(double nu, double x)
{
    double t = 0.25 * x * x, f = std::fabs(x), g = 1.5 * std::fabs(nu);
    double y = 1.0, z = 1.0, error1F2 = kSkipped, error3F0 = kSkipped;
    bool seriesDone = false;
    if (!(f > 30.0 && f > g)) {
        y = SeriesForm(nu, t, &error1F2);
        seriesDone = true;
    }
    // Beyond nu = x/2 the asymptotic series of H_nu - Y_nu can reach a small last
    // term and still be far off (its remainder is not bounded by that term when
    // the order is comparable to x): it is not used there.
    if (!(f < 18.0 || x < 0.0 || nu > 0.5 * f)) {
        z = qxHypergeometric3F0(1.0, 0.5, 0.5 - nu, -1.0 / t, &error3F0);
        // For nu = 1/2, 3/2, ... the asymptotic series ends by itself and is exact:
        // only its rounding counts, however it stopped.
        double c = 0.5 - nu;
        if (c <= 0.0 && c > -200.0 && std::floor(c) == c) error3F0 = kEps;
        // An asymptotic sum that did not settle leaves the series as the only form.
        if (!seriesDone && error3F0 > 1e-12) {
            y = SeriesForm(nu, t, &error1F2);
            seriesDone = true;
        }
    }
    double best = error1F2 < error3F0 ? error1F2 : error3F0;
    if (best > 1e-14 && f <= kQuadratureArg) {
        double v;
        if (nu > 0.5 && QuadratureForm(nu, x, &v)) return v;
        if (nu <= 0.5 && best > kDownwardSwitch) return Downward(nu, x);
    }
    if (best > kUsable) {
        // Neither form produced a usable value.
        SetExceptionState(1, kExcOverflow);
        return iDNaN.d;
    }
    if (!Finite(y) || !Finite(z)) return iDNaN.d;
    // The power of x/2 and 1/Gamma are joined in logarithms, so that large orders
    // give the small (or 0) value rather than Inf/Inf.
    double lx = std::log(0.5 * x);
    int sg;
    if (error3F0 >= error1F2) {
        // 2 (x/2)^(nu+1) 1F2(1; 3/2, nu + 3/2; -x^2/4) / (sqrt(pi) Gamma(nu + 3/2))
        double l = LnRecipGamma(nu + 1.5, &sg);
        return sg * y * (2.0 / kSqrtPi) * std::exp((nu + 1.0) * lx + l);
    }
    // Y_nu(x) + (x/2)^(nu-1) 3F0(1, 1/2, 1/2 - nu; -4/x^2) / (sqrt(pi) Gamma(nu + 1/2))
    double l = LnRecipGamma(nu + 0.5, &sg);
    return sg * z * std::exp((nu - 1.0) * lx + l) / kSqrtPi + qxYr(nu, x);
}

// nu <= 1/2: from the orders mu = nu + m in (1/2, 3/2] and mu + 1 down by
// H_(k-1) = (2k/x) H_k - H_(k+1) + (x/2)^k / (sqrt(pi) Gamma(k + 3/2)).
double Downward(double nu, double x)
{
    double m = std::floor(0.5 - nu) + 1.0;
    if (m > 400.0) return iDNaN.d;  // far below the orders the forms serve
    double mu = nu + m;
    double hk = Evaluate(mu, x), hk1 = Evaluate(mu + 1.0, x);
    for (double k = mu; k > nu + 0.5; k -= 1.0) {
        int sg;
        double l = LnRecipGamma(k + 1.5, &sg);
        double src = sg * std::exp(k * std::log(0.5 * x) + l) / kSqrtPi;
        double hm = (2.0 * k / x) * hk - hk1 + src;
        hk1 = hk;
        hk = hm;
    }
    return hk;
}

}  // namespace

floatnum qxStruve(floatnum _n, floatnum _x)
{
    double nu = _n, x = _x;
    if (std::isnan(nu) || !Finite(x)) return iDNaN.d;
    if (x == 0.0 && nu < 0.0) {
        SetExceptionState(1, kExcDomain);
        return iDNaN.d;
    }
    double whole = nu < 0.0 ? std::ceil(nu) : std::floor(nu);
    bool integer = whole == nu;  // false for a NaN order
    if (x < 0.0 && !integer) {
        SetExceptionState(1, kExcDomain);
        return iDNaN.d;
    }
    if (x == 0.0) return 0.0;
    double fl = std::floor(nu);
    if (nu < 0.0 && nu - fl == 0.5) {
        // H_(-m-1/2)(x) = (-1)^m J_(m+1/2)(x)
        double fp = 1.0 - fl;
        double j = qxJr(-nu, x);
        return 2.0 * std::floor(fp / 2.0) == fp ? j : -j;
    }
    if (x < 0.0) {
        // Integer orders: H_nu(-x) = (-1)^(nu+1) H_nu(x), so that the large-argument
        // form serves negative arguments too.
        double v = Evaluate(nu, -x);
        return std::fmod(nu, 2.0) != 0.0 ? v : -v;
    }
    return Evaluate(nu, x);
}
