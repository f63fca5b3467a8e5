// p-norms of real and complex vectors, and the unit vector in place.
#include <cfloat>
#include <cmath>

#include "numeric/Numeric.h"
#include "utility/ErrorCodes.h"
#include "utility/IEEE754.h"

namespace kx {

double GuardedModulus(double a, double b)
{
    double s = b * b + a * a;
    double r = std::sqrt(s);
    if ((s < DBL_MIN || std::isinf(s)) && std::isfinite(a) && std::isfinite(b) && (a != 0.0 || b != 0.0)) {
        double big = std::fmax(std::fabs(a), std::fabs(b));
        double u = a / big, v = b / big;
        r = big * std::sqrt(v * v + u * u);
    }
    return r;
}

}  // namespace kx

namespace {

// Element access shared by the real and complex forms: the magnitude, its square and
// the scaling by r.
inline double Mag(double x) { return std::fabs(x); }
// Guarded, so that a modulus near the ends of the range neither overflows nor
// underflows in the squares; the plain value otherwise.
inline double Mag(const complexnum& z) { return kx::GuardedModulus(z.re, z.im); }
inline double Square(double x) { return x * x; }
inline double Square(const complexnum& z) { return z.re * z.re + z.im * z.im; }
inline double PowMag(double x, double p) { return std::pow(std::fabs(x), p); }
inline double PowMag(const complexnum& z, double p) { return std::pow(z.re * z.re + z.im * z.im, p / 2); }
inline void ScaleBy(double& x, double r) { x *= r; }
inline void ScaleBy(complexnum& z, double r)
{
    z.re *= r;
    z.im *= r;
}
inline void DivideBy(double& x, double v) { x /= v; }
inline void DivideBy(complexnum& z, double v)
{
    z.re /= v;
    z.im /= v;
}
inline bool Finite(double x) { return std::isfinite(x); }
inline bool Finite(const complexnum& z) { return std::isfinite(z.re) && std::isfinite(z.im); }
inline double Largest(double x) { return std::fabs(x); }
inline double Largest(const complexnum& z) { return std::fmax(std::fabs(z.re), std::fabs(z.im)); }
inline double ScaledSquare(double x, double k) { return (x * k) * (x * k); }
inline double ScaledSquare(const complexnum& z, double k) { return (z.re * k) * (z.re * k) + (z.im * k) * (z.im * k); }

// The 2-norm: the plain sum of squares, recomputed scaled by the largest magnitude
// when it overflowed or underflowed (to zero or below the normal range) on finite
// data that is not all zero.
template <class T>
double TwoNorm(const T* x, sizenum n)
{
    double s = 0.0;
    for (sizenum i = 0; i < n; ++i) s += Square(x[i]);
    // A subnormal sum has lost most of its digits to underflow, like a zero one.
    if (s >= DBL_MIN && !std::isinf(s)) return std::sqrt(s);
    double big = 0.0;
    for (sizenum i = 0; i < n; ++i) {
        if (!Finite(x[i])) return std::sqrt(s);
        double m = Largest(x[i]);
        if (m > big) big = m;
    }
    if (big == 0.0) return std::sqrt(s);
    double k = 1.0 / big, t = 0.0;
    if (std::isinf(k)) {  // big is subnormal: scale up in two steps
        double k1 = 0x1p+600;
        for (sizenum i = 0; i < n; ++i) t += ScaledSquare(x[i], k1);
        return std::sqrt(t) / k1;
    }
    for (sizenum i = 0; i < n; ++i) t += ScaledSquare(x[i], k);
    return big * std::sqrt(t);
}

// The general p-norm when the plain sum of |x|^p overflowed or underflowed (to zero or
// below the normal range) on finite data: the magnitudes are divided by the largest
// one (p > 0) or by the smallest (p < 0), so every term lies in [0, 1] and one is 1.
// A zero element with p < 0 keeps the plain answer 0, as do non-finite elements.
template <class T>
double RescuedPNorm(const T* x, sizenum n, double p, double plain)
{
    double scale = p > 0 ? 0.0 : INFINITY;
    for (sizenum i = 0; i < n; ++i) {
        if (!Finite(x[i])) return plain;
        const double m = Mag(x[i]);
        if (p < 0 && m == 0.0) return plain;
        scale = p > 0 ? std::fmax(scale, m) : std::fmin(scale, m);
    }
    if (scale == 0.0 || std::isinf(scale)) return plain;
    double t = 0.0;
    for (sizenum i = 0; i < n; ++i) t += std::pow(Mag(x[i]) / scale, p);
    return scale * std::pow(t, 1.0 / p);
}

template <class T>
errnum UnitVector(T* x, sizenum n, double p, double* norm, int scaleX)
{
    if (n < 1) return kx::kEmptyArrayErr;
    if (IsNaN(p)) return kx::kInfNaNErr;
    if (p == 0.0) return kx::kMustBeNonzeroErr;

    double v;
    int inf = IsInf(p);
    if (inf < 0) {
        v = Mag(x[0]);
        for (sizenum i = 1; i < n; ++i) {
            double m = Mag(x[i]);
            if (m < v) v = m;
        }
    } else if (inf > 0) {
        v = 0.0;
        for (sizenum i = 0; i < n; ++i) {
            double m = Mag(x[i]);
            if (m > v) v = m;
        }
    } else if (p == 1.0) {
        v = 0.0;
        for (sizenum i = 0; i < n; ++i) v += Mag(x[i]);
    } else if (p == 2.0) {
        v = TwoNorm(x, n);
    } else {
        double s = 0.0;
        for (sizenum i = 0; i < n; ++i) s += PowMag(x[i], p);
        v = std::pow(s, 1.0 / p);
        if (s < DBL_MIN || std::isinf(s)) v = RescuedPNorm(x, n, p, v);
    }
    *norm = v;
    if (scaleX != 0 && v != 0.0) {
        double r = 1.0 / v;
        if (std::isinf(r) && !std::isinf(v)) {
            // A subnormal norm has no finite reciprocal: divide instead.
            for (sizenum i = 0; i < n; ++i) DivideBy(x[i], v);
        } else {
            for (sizenum i = 0; i < n; ++i) ScaleBy(x[i], r);
        }
    }
    return 0;
}

}  // namespace

errnum qxUnitVector(floatnum* x, sizenum n, floatnum p, floatnum* norm, intnum scaleX)
{
    return UnitVector(x, n, p, norm, scaleX);
}

errnum qxCxUnitVector(complexnum* x, sizenum n, floatnum p, floatnum* norm, intnum scaleX)
{
    return UnitVector(x, n, p, norm, scaleX);
}
