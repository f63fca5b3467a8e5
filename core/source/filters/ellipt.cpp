// Elliptic-function routines of the elliptic design, all for the modulus whose
// complement kc = sqrt(1 - k^2) they are given: the complete integral K by the
// arithmetic-geometric mean, the Jacobi functions by the descending Landen sequence,
// the inverse of sc, and the modulus from a K'/K ratio through theta series.
#include <cmath>

#include "filters/IIRDesign.h"

namespace {
constexpr int kSteps = 25;
}

floatnum cei(floatnum kc)
{
    floatnum a = 1.0, b = kc;
    for (int i = 0; i < kSteps; ++i) {
        const floatnum an = (a + b) / 2.0;
        b = std::sqrt(a * b);
        a = an;
        if ((a - b) / a < 1e-15) break;
    }
    return kxf::kDesignPi / (2.0 * a);
}

errnum elp(floatnum u, floatnum kc, floatnum* sn, floatnum* cn, floatnum* dn)
{
    if (u == 0.0) {
        *sn = 0.0;
        *cn = 1.0;
        *dn = 1.0;
        return 0;
    }
    floatnum A[kSteps], B[kSteps];
    floatnum a = 1.0, b = kc;
    int s = 0;
    while (s < kSteps) {
        A[s] = a;
        B[s] = b;
        ++s;
        const floatnum an = (a + b) / 2.0;
        b = std::sqrt(a * b);
        a = an;
        if ((a - b) / a < 1e-15) break;
    }
    floatnum t = a / std::tan(u * a), d = 1.0;
    // Every stored pair takes part in the walk back, the last one included.
    for (int i = s - 1; i >= 0; --i) {
        const floatnum e = t * t / a;
        t = t * d;
        a = A[i];
        d = (B[i] + e) / (e + a);
    }
    *sn = 1.0 / std::sqrt(1.0 + t * t);
    *cn = *sn * t;
    *dn = d;
    return 0;
}

floatnum arcsc(floatnum u, floatnum kc)
{
    floatnum a = 1.0, b = kc, y = 1.0 / u;
    long long l = 0;
    for (int i = 0; i < kSteps; ++i) {
        const floatnum bt = a * b;
        a = a + b;
        b = 2.0 * std::sqrt(bt);
        y = y - bt / y;
        if (y == 0.0) y = 1e-15 * std::sqrt(bt);
        if (std::fabs(a - b) < 1.2e-7 * a) {
            if (y < 0.0) l += 1;
            break;
        }
        l = 2 * l;
        if (y < 0.0) l += 1;
    }
    return (kxf::kDesignPi * floatnum(l) + std::atan(a / y)) / a;
}

floatnum fk(floatnum u)
{
    const floatnum q = std::exp(-kxf::kDesignPi * u);
    floatnum s3 = 1.0, s2 = 1.0, term = 1.0, qp = q;
    for (int i = 0; i < kSteps; ++i) {
        s3 = s3 + 2.0 * term * qp;
        term = term * qp * qp;
        s2 = s2 + term;
        qp = qp * q;
        if (term < 1e-15) break;
    }
    const floatnum k = 4.0 * std::sqrt(q) * s2 * s2 / (s3 * s3);
    return k >= 1.0 ? 0.99999999999999 : k;
}

void EllipticParams(floatnum r1, floatnum r2, sizenum order, floatnum* e, floatnum* k1, floatnum* k1c, floatnum* kk1,
                    floatnum* kk1c, floatnum* k, floatnum* kc, floatnum* kk, floatnum* kkc, floatnum* v0,
                    floatnum* snc, floatnum* cnc, floatnum* dnc)
{
    *e = std::sqrt(std::pow(10.0, 0.1 * r1) - 1.0);
    *k1 = *e / std::sqrt(std::pow(10.0, 0.1 * r2) - 1.0);
    *k1c = std::sqrt(1.0 - *k1 * *k1);
    *kk1 = cei(*k1c);
    *kk1c = cei(*k1);
    *k = fk((*kk1c / *kk1) / order);
    *kc = std::sqrt(1.0 - *k * *k);
    *kk = cei(*kc);
    *kkc = cei(*k);
    *v0 = (arcsc(1.0 / *e, *k1) * *kk / order) / *kk1;
    elp(*v0, *k, snc, cnc, dnc);
}
