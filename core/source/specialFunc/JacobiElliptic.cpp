// Jacobi elliptic functions through the arithmetic-geometric mean: the amplitude
// is found at the bottom of the descending sequence and carried back up.
#include "specialFunc/JacobiElliptic.h"

#include <cmath>

#include "utility/IEEE754.h"

namespace {

const double kPi2 = 1.5707963267948966;
const double kEps = 2.220446049250313e-16;
// 1 - m is at least 2^-53 below m = 1, where the mean needs 10 levels; the bound
// leaves room and marks a sequence that did not settle.
const int kMaxLevels = 16;

}  // namespace

floatnum qxJacobiEllipticI(floatnum _u, floatnum _k, floatnum* _cn, floatnum* _sn, floatnum* _dn)
{
    if (!std::isfinite(_u) || !std::isfinite(_k)) return iDNaN.d;
    if (_k < 0.0 || _k > 1.0) {
        SetExceptionState(1, kExcDomain);
        return iDNaN.d;
    }
    double m = _k, u = _u, phi;
    if (m < 1e-09) {
        phi = u + (u - std::sin(u) * std::cos(u)) * (-0.25 * m);
    } else if (m == 1.0) {
        // The limit amplitude, the Gudermannian of u; only m = 1 itself takes it,
        // since below 1 the functions stay periodic with a long period 4K(m).
        phi = 2.0 * std::atan(std::exp(u)) - kPi2;
    } else {
        double a[kMaxLevels + 1], c[kMaxLevels + 1];
        a[0] = 1.0;
        c[0] = std::sqrt(m);
        double b = std::sqrt(1.0 - m), twon = 1.0;
        int i = 0;
        while (std::fabs(c[i] / a[i]) > kEps) {
            if (i >= kMaxLevels) {
                SetExceptionState(1, kExcOverflow);
                break;
            }
            a[i + 1] = (a[i] + b) / 2.0;
            c[i + 1] = (a[i] - b) / 2.0;
            b = std::sqrt(a[i] * b);
            twon = 2.0 * twon;
            ++i;
        }
        phi = a[i] * twon * u;
        while (i > 0) {
            phi = (std::asin(c[i] * std::sin(phi) / a[i]) + phi) / 2.0;
            --i;
        }
    }
    double s = std::sin(phi), co = std::cos(phi);
    if (_sn) *_sn = s;
    if (_cn) *_cn = co;
    // dn^2 = cn^2 + (1 - m) sn^2 keeps its relative accuracy where 1 - m sn^2 is
    // a small difference (m near 1, sn near +-1); 1 - m is exact there.
    if (_dn) *_dn = std::sqrt(co * co + (1.0 - m) * s * s);
    return phi;
}

floatnum Cn(floatnum _u, floatnum _k)
{
    double v = iDNaN.d;
    if (std::isnan(qxJacobiEllipticI(_u, _k, &v, nullptr, nullptr))) return iDNaN.d;
    return v;
}

floatnum Sn(floatnum _u, floatnum _k)
{
    double v = iDNaN.d;
    if (std::isnan(qxJacobiEllipticI(_u, _k, nullptr, &v, nullptr))) return iDNaN.d;
    return v;
}

floatnum Dn(floatnum _u, floatnum _k)
{
    double v = iDNaN.d;
    if (std::isnan(qxJacobiEllipticI(_u, _k, nullptr, nullptr, &v))) return iDNaN.d;
    return v;
}
