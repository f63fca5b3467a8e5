// Elliptic integrals: rational-logarithmic forms in 1 - m for the complete
// integrals, the descending Landen (arithmetic-geometric mean) sequence for the
// incomplete ones.
#include "specialFunc/EllipticIntegrals.h"

#include <cmath>

#include "utility/EvalPolyCoef.h"
#include "utility/IEEE754.h"

namespace {

const double kPi = 3.141592653589793;
const double kPi2 = 1.5707963267948966;
const double kEps = 2.220446049250313e-16;
// The mean sequences converge quadratically; far fewer passes than this are needed.
const int kMaxMeanPasses = 64;

// True when the arguments give NaN: a non-finite one (no hook), or a parameter
// outside [0, 1] (domain hook).
bool Refused(double phi, double m)
{
    if (!std::isfinite(phi) || !std::isfinite(m)) return true;
    if (m < 0.0 || m > 1.0) {
        SetExceptionState(1, kExcDomain);
        return true;
    }
    return false;
}

}  // namespace

floatnum qxCompleteEllipticI1(floatnum _x)
{
    static const double aEll1[11] = {
        0.00013798286460627325, 0.002280257240058756, 0.007974040132204152, 0.00985821379021226,
        0.006874896874499499,   0.006189010336376876, 0.008790782739527438, 0.014938044891680526,
        0.0308851465246712,     0.09657359028116902,  1.3862943611198906};
    static const double bEll1[11] = {
        2.940789550485985e-05, 0.0009141847238659173, 0.005940583037531678, 0.01548505166497624,
        0.023908960271592488,  0.030120471522760404,  0.037377431417382326, 0.04882803475709983,
        0.07031249969639575,   0.12499999999987083,   0.5};
    const double tolr = 7e-06;
    const double A1 = 1.3862943611198906;  // ln 4

    if (Refused(0.0, _x)) return iDNaN.d;
    if (_x == 1.0) {
        SetExceptionState(1, kExcPole);
        return iDInf.d;
    }
    double x = 1.0 - _x;
    if (x > tolr) return EvalPoly80(x, aEll1, 10) - std::log(x) * EvalPoly80(x, bEll1, 10);
    return A1 - 0.5 * std::log(x);
}

floatnum qxCompleteEllipticI2(floatnum _x)
{
    static const double cEll2[11] = {
        0.0001535525773010133, 0.0025088849216360204, 0.008687868165658896, 0.010735094905607619,
        0.007773954925167871,  0.007583952894135147,  0.011568843681057412, 0.021831799601555724,
        0.05680519456178606,   0.44314718056099084,   1.0};
    static const double dEll2[10] = {
        3.2795489857648585e-05, 0.0010096279267935672, 0.006506094899769275, 0.016886216399331133,
        0.026176974245449364,   0.03348339048882249,   0.04271809265189315,  0.0585936634471101,
        0.09374999971976443,    0.2499999999998883};

    if (Refused(0.0, _x)) return iDNaN.d;
    double x = 1.0 - _x;
    if (x == 0.0) return 1.0;
    return EvalPoly80(x, cEll2, 10) - std::log(x) * x * EvalPoly80(x, dEll2, 9);
}

floatnum qxEllipticI1(floatnum _p, floatnum _k)
{
    if (Refused(_p, _k)) return iDNaN.d;
    double phi = _p;
    if (std::fabs(phi) > kPi2) {
        if (_k == 1.0) {
            // Beyond the quarter period F(phi | 1) is infinite; the reduction below
            // would meet Inf - Inf at odd multiples of pi/2.
            SetExceptionState(1, kExcPole);
            return phi < 0.0 ? -iDInf.d : iDInf.d;
        }
        // Reduce by an even number of quarter periods. The count is kept in a
        // double so that no amplitude, however large, needs an integer conversion.
        double q = std::fabs(phi) / kPi2;
        double n = std::trunc(q);
        if (std::fmod(n, 2.0) != 0.0) n += 1.0;
        double r = n * qxCompleteEllipticI1(_k) + qxEllipticI1((q - n) * kPi2, _k);
        return phi < 0.0 ? -r : r;
    }
    if (phi == 0.0) return 0.0;
    if (_k == 0.0) return phi;
    if (std::fabs(std::fabs(phi) - kPi2) < kEps) {
        double K = qxCompleteEllipticI1(_k);
        return phi < 0.0 ? -K : K;
    }
    if (_k == 1.0) {
        double r = std::log(std::tan((std::fabs(phi) + kPi2) / 2.0));
        return phi < 0.0 ? -r : r;
    }
    double s = phi < 0.0 ? -1.0 : 1.0;
    phi = std::fabs(phi);
    double a = 1.0, b = std::sqrt(1.0 - _k), c = std::sqrt(_k), d = 1.0;
    double t = std::tan(phi), turns = 0.0;
    for (int pass = 0; std::fabs(c / a) > kEps && pass < kMaxMeanPasses; ++pass) {
        double r = b / a;
        phi = phi + (std::atan(t * r) + kPi * turns);
        turns = std::trunc((phi + kPi2) / kPi);
        t = t * ((r + 1.0) / (1.0 - r * t * t));
        c = (a - b) / 2.0;
        double g = std::sqrt(a * b);
        a = (a + b) / 2.0;
        b = g;
        d = d + d;
    }
    return s * (std::atan(t) + kPi * turns) / (d * a);
}

floatnum qxEllipticI2(floatnum _p, floatnum _k)
{
    if (Refused(_p, _k)) return iDNaN.d;
    if (_k == 0.0) return _p;
    double x = std::fabs(_p);
    if (_k == 1.0) {
        double n = std::trunc((x + kPi2) / kPi);
        double r = std::sin(x - kPi * n) + 2.0 * n;
        return _p < 0.0 ? -r : r;
    }
    double psi = x;
    double a = 1.0, b = std::sqrt(1.0 - _k), c = std::sqrt(_k), d = 1.0, e = 0.0;
    double t = std::tan(psi), turns = std::trunc((psi + kPi2) / kPi);
    for (int pass = 0; std::fabs(c / a) > kEps && pass < kMaxMeanPasses; ++pass) {
        double r = b / a;
        psi = psi + (std::atan(t * r) + kPi * turns);
        turns = std::trunc((psi + kPi2) / kPi);
        t = t * ((r + 1.0) / (1.0 - r * t * t));
        c = (a - b) / 2.0;
        double g = std::sqrt(a * b);
        a = (a + b) / 2.0;
        b = g;
        d = 2.0 * d;
        e = e + std::sin(psi) * c;
    }
    double q = x / kPi2;
    double f = q - std::trunc(q);
    double r;
    if (kEps * (4.0 * q) > f || f > 1.0 - 4.0 * q * kEps) {
        r = qxCompleteEllipticI2(_k) * q;
    } else {
        // K(m) = pi / (2 agm(1, sqrt(1 - m))): the mean just computed gives it to
        // full precision, also close to m = 1 where the closed form for K is rough.
        double K = kPi2 / a;
        r = (qxCompleteEllipticI2(_k) / K) * ((std::atan(t) + kPi * turns) / (d * a)) + e;
    }
    return _p < 0.0 ? -r : r;
}
