// Bessel functions of the first and second kind of integer order: J0, J1, Y0, Y1
// by rational approximations on [0, 5] and Hankel's asymptotic form beyond, and
// J_n, Y_n by recurrence from them.
#include <cmath>
#include <cstdint>

#include "specialFunc/BesselInteger.h"
#include "specialFunc/GammaFamily.h"
#include "utility/EvalPolyCoef.h"
#include "utility/IEEE754.h"

namespace {

const double kPi = 3.141592653589793;
const double kPi4 = 0.7853981633974483;
const double k3Pi4 = 2.356194490192345;
// kAcc sets how far above order n the downward recurrence of qxJn starts. kBig and kSmall are a
// reciprocal pair that rescales its running values.
const double kAcc = 100.0, kBig = 1e10, kSmall = 1e-10;

// Each table holds the constant term first, and callers pass its degree, one less than its length.
// Check at x = 0: 30.4713 · 5.78319 · 9.70862e15 / 1.71086e18 = 1 = J0(0).
const double p1J0[4] = {9.708622510473064e15, -2.4924834436096772e14, 1.9561749194655657e12, -4.794432209782018e9};
const double p2J0[9] = {1.7108629408104315e18, 3.1812195594320496e16, 3.1051822985742256e14,
                        2.112775201154892e12,  1.1185553704535683e10, 4.844096583399621e7,
                        1.737854016763747e5,   499.563147152651,      1.0};
// q1/q2 give P and r1/r2 give Q in Hankel. P tends to 1 as x grows, and Q to 5 · (-6.05/242)/x =
// -1/(8x).
const double q1J0[7] = {1.0, 5.303240382353949, 8.74716500199817, 5.447250030587687, 1.239533716464143,
                        0.08283523921074408, 0.0007969367292973471};
const double q2J0[7] = {1.0, 5.306052882353947, 8.761908832370695, 5.470977403304171, 1.2535274390105895,
                        0.08562884743544745, 0.0009244088105588637};
const double r1J0[8] = {-6.050143506007285,  -51.41053267665993,  -147.07750515495118, -177.68116798048806,
                        -93.20601521237683, -19.553954425773597, -1.2825271867050931, -0.011366383889846916};
const double r2J0[8] = {242.0057402402914,  2.0620933166032783e3, 5.930727011873169e3, 7.240467741956525e3,
                        3.8824018360540163e3, 856.4300259769806,  64.3178256118178,    1.0};
const double p1J1[4] = {3.682957328638529e15, -7.274942452218183e13, 4.5222829799819403e11, -8.999712257055594e8};
const double p2J1[9] = {5.322786203326801e18, 8.952223361846274e16, 7.843696078762359e14,
                        4.749141220799914e12, 2.215115954797925e10, 8.351467914319493e7,
                        2.5698725675774884e5, 620.8364781180543,    1.0};
const double q1J1[7] = {1.0, 5.214515986823615, 8.424045901417724, 5.112079511468076, 1.1271960812968493,
                        0.07313970569409176, 0.0007621256162081731};
const double q2J1[7] = {1.0, 5.209828486823619, 8.399855543276042, 5.073863861286015, 1.105142326340617,
                        0.06884559087544954, 0.0005713231280725487};
const double r1J1[8] = {25.207020585802372, 211.68875710057213, 597.4896124006136, 710.8563049989261,
                        366.7796093601508,  75.82382841325453,  4.982138729512334, 0.05108625947501766};
const double r2J1[8] = {336.0936078106983,   2.8261927851763908e3, 7.997041604473507e3, 9.562318924047562e3,
                        4.986410583376536e3, 1.0564488603826283e3, 74.23732770356752,   1.0};
// This quotient is what remains of Y0 once its logarithm is split off. At x = 0 it is -0.0738,
// that is 2/π (γ - ln 2), with γ Euler's constant.
const double p1Y0[8] = {-1.8495080043698668e16, 4.4273326857256984e16, -3.466283033847297e15,
                        8.75906394395367e13,    -9.821360657179115e11, 5.435264770518765e9,
                        -1.466392959039716e7,   1.5592436785523574e4};
const double p2Y0[8] = {2.5059625617265306e17, 3.1715775284297505e15, 2.0297961275010555e13, 8.64002487103935e10,
                        2.6891963339381415e8,  6.26107330137135e5,    1.0412835366425984e3,  1.0};
const double p1Y1[6] = {-7.788771962659501e17, 2.024394757135949e17,  -8.127702555013251e15,
                        1.1450951154182373e14, -6.473558763791603e11, 1.2632047479017804e9};
const double p2Y1[9] = {3.9727060811656064e18, 6.871410873553005e16, 6.205577271469538e14,
                        3.8823127749623857e12, 1.8760131610870617e10, 7.348119444597217e7,
                        2.3556409294306856e5,  594.3015923461282,     1.0};
// Y0 and Y1 share the asymptotic tables of J0 and J1.

double DomainError()
{
    // Only x <= 0 in the second-kind functions gets here. NaN and -Inf are answered with NaN
    // before that test and leave the exception state alone.
    SetExceptionState(1, kExcDomain);
    return iDNaN.d;
}

// Hankel's form beyond 5: P and Q from the rational tables in w = 25/x².
void Hankel(double x, const double* q1, const double* q2, const double* r1, const double* r2, double* P, double* Q)
{
    // Beyond x = 5, w stays below 1. If x * x overflows, w is 0 and the quotients reduce to their
    // constant terms.
    double w = 25.0 / (x * x);
    *P = EvalPolyRev80(w, q1, 6) / EvalPolyRev80(w, q2, 6);
    *Q = 5.0 * EvalPolyRev80(w, r1, 7) / (EvalPolyRev80(w, r2, 7) * x);
}

double J0(double x)
{
    if (IsInf(x) == 1) return 0;
    if (std::isnan(x) || IsInf(x) == -1) return iDNaN.d;
    x = std::fabs(x);
    if (x <= 5) {
        // The next series term, x^4/64, is below 2e-22 here and cannot change a double near 1.
        if (x < 1e-5) return 1 + x * x * (-0.25);
        double z = x * x;
        // The subtracted constants are the squares of the first two zeros of J0, 2.4048 and
        // 5.5201. Keeping them as factors preserves relative accuracy near the zero inside [0, 5],
        // where a plain quotient would cancel.
        return (z - 30.471262343662087) * (z - 5.783185962946784) * EvalPolyRev80(z, p1J0, 3) / EvalPolyRev80(z, p2J0, 8);
    }
    double P, Q, chi = x - kPi4;
    Hankel(x, q1J0, q2J0, r1J0, r2J0, &P, &Q);
    return (std::cos(chi) * P - Q * std::sin(chi)) * std::sqrt(2.0 / (x * kPi));
}

double J1(double _x)
{
    if (IsInf(_x) == 1) return 0;
    if (std::isnan(_x) || IsInf(_x) == -1) return iDNaN.d;
    // J1 is odd. The branch up to 5 gets its sign from the factor _x, the asymptotic one from s.
    double s = _x < 0 ? -1.0 : 1.0, x = std::fabs(_x);
    if (x <= 5) {
        double z = x * x;
        // The factors hold the squares of the zeros 3.8317 and 7.0156. The bracket tends to 1/2 at
        // 0, which gives J1(x) ≈ x/2.
        return _x * ((z - 49.2184563216946) * (z - 14.681970642123893) * EvalPolyRev80(z, p1J1, 3) /
                     EvalPolyRev80(z, p2J1, 8));
    }
    double P, Q, chi = x - k3Pi4;
    Hankel(x, q1J1, q2J1, r1J1, r2J1, &P, &Q);
    return (std::cos(chi) * P - Q * std::sin(chi)) * (std::sqrt(2.0 / (x * kPi)) * s);
}

double Y0(double x)
{
    if (IsInf(x) == 1) return 0;
    if (std::isnan(x) || IsInf(x) == -1) return iDNaN.d;
    if (x <= 0) return DomainError();
    if (x <= 5) {
        double z = x * x;
        // J0(x) log(x) carries the singularity at 0, so the rational part has to fit only a smooth
        // function of x².
        return 2 * J0(x) * std::log(x) / kPi + EvalPolyRev80(z, p1Y0, 7) / EvalPolyRev80(z, p2Y0, 7);
    }
    double P, Q, chi = x - kPi4;
    Hankel(x, q1J0, q2J0, r1J0, r2J0, &P, &Q);
    // Same P, Q and phase as J0, with sine and cosine exchanged and the sign of Q turned.
    return (std::sin(chi) * P + Q * std::cos(chi)) * std::sqrt(2.0 / (x * kPi));
}

double Y1(double x)
{
    if (IsInf(x) == 1) return 0;
    if (std::isnan(x) || IsInf(x) == -1) return iDNaN.d;
    if (x <= 0) return DomainError();
    if (x <= 5) {
        double z = x * x;
        // For the smallest subnormal x, -1 / x overflows and Y1 returns -Inf. qxYn depends on this
        // and passes the infinity on.
        double v = -1 / x + J1(x) * std::log(x);
        return 2 * v / kPi + x * EvalPolyRev80(z, p1Y1, 5) / EvalPolyRev80(z, p2Y1, 8);
    }
    double P, Q, chi = x - k3Pi4;
    Hankel(x, q1J1, q2J1, r1J1, r2J1, &P, &Q);
    return (std::sin(chi) * P + Q * std::cos(chi)) * std::sqrt(2.0 / (x * kPi));
}

}  // namespace

// Miller's recurrence breaks down when 2j/x outgrows its rescaling; long before
// that the power series needs only a few terms.
bool TinyArgument(int64_t n, double a) { return a * a * 0.25 <= (double)(n + 1) * 1e-3; }

// Leading part of the power series of J_n (sign -1) or I_n (sign +1) at a = |x|,
// n >= 1, for a²/4 at most (n + 1)/1000: (a/2)^n/n! Σ (±a²/4)^k/(k!(n+1)_k).
double qxBesselSmallSeries(int64_t n, double a, double sign)
{
    // t becomes (a/2)^n/n!. The loop also stops once t underflows to 0, which keeps huge orders
    // cheap.
    double h = 0.5 * a, t = 1;
    for (int64_t k = n; k >= 1 && t != 0; --k) t *= h / (double)k;  // the largest k first: no overflow
    if (t == 0) return 0;
    double q = sign * h * h, term = 1, sum = 1;
    for (int k = 1; k < 40; ++k) {
        // With h² at most (n + 1)/1000, the first ratio is at most 1/1000 and later ones are
        // smaller. The fifth term is at most 1e-15/120 ≈ 8e-18, so the loop ends by k = 5 and the
        // bound of 40 is only a backstop.
        term *= q / ((double)k * (double)(n + k));
        sum += term;
        if (std::fabs(term) <= 1e-17 * std::fabs(sum)) break;
    }
    return t * sum;
}

// Works on |n| and |x| and restores the signs at the end. Above the order it recurs upward from J0
// and J1. Otherwise it takes the power series for tiny arguments, 0 where the bound underflows,
// and Miller's downward recurrence for the rest.
floatnum qxJn(intnum _n, floatnum _x)
{
    double x = _x;
    if (IsInf(x) == 1) return 0;
    if (std::isnan(x) || IsInf(x) == -1) return iDNaN.d;
    int64_t n = _n;  // 64 bits: the magnitude of the most negative order has no int32 form
    double sigma = 1;
    // J_-n = (-1)^n J_n, so only odd negative orders change sign.
    if (n < 0) {
        n = -n;
        sigma = (n & 1) ? -1.0 : 1.0;
    }
    if (n == 0) return J0(x);
    // Must precede the branches below, which divide by a or take its logarithm.
    if (x == 0) return 0;
    if (n == 1) return sigma * J1(x);
    double a = std::fabs(x), v;
    if (a > (double)n) {
        double b0 = J0(a), b1 = J1(a);
        if (!std::isfinite(b0) || !std::isfinite(b1)) return iDNaN.d;
        // J_(j+1) = (2j/a) J_j - J_(j-1). Going upward is stable only while the order stays below
        // a, hence the test above.
        for (int64_t j = 1; j < n; ++j) {
            double b = (2.0 * (double)j) * b1 / a - b0;
            b0 = b1;
            b1 = b;
        }
        v = b1;
    } else if (TinyArgument(n, a)) {
        v = qxBesselSmallSeries(n, a, -1.0);
    } else if ((double)n * std::log(0.5 * a) - qxLnGamma((double)n + 1) < -746) {
        // |J_n(x)| <= (|x|/2)^n/n!, here below the smallest double: the recurrence
        // of about n steps would only find 0.
        v = 0;
    } else {
        // The start order m lies about 10 sqrt(n) above n and must be even for the summation
        // below. For n = 10, t = 31 and m = 40.
        int64_t t = (int64_t)std::sqrt((double)n * kAcc);
        int64_t m = 2 * ((n + t) / 2);
        // u and p stand for J_m and J_(m+1) up to a common unknown factor. The arbitrary start 1,
        // 0 is forgotten on the way down.
        double u = 1, p = 0, sum = 0;
        v = 0;
        bool toggle = false;
        for (int64_t j = m; j >= 1; --j) {
            double d = (2.0 * (double)j) * u / a - p;
            p = u;
            u = d;
            // All four values shrink together, so the final quotient v / sum is unaffected.
            if (std::fabs(u) > kBig) {
                u *= kSmall;
                p *= kSmall;
                v *= kSmall;
                sum *= kSmall;
            }
            // After step j, u belongs to order j - 1. Since m is even, every second step, starting
            // with the second, adds an even order, and the last one adds J_0.
            if (toggle) sum += u;
            toggle = !toggle;
            // p now belongs to order j, so this keeps the unnormalized J_n.
            if (j == n) v = p;
        }
        // J_0 + 2 (J_2 + J_4 + ...) = 1 fixes the unknown factor. u is J_0 here and was counted
        // twice.
        sum = 2 * sum - u;
        v = v / sum;
    }
    // J_n(-x) = (-1)^n J_n(x). For n = -3 and x < 0 this sign and sigma cancel.
    if (x < 0 && (n & 1)) v = -v;
    return sigma * v;
}

floatnum qxYn(intnum _n, floatnum _x)
{
    double x = _x;
    if (IsInf(x) == 1) return 0;
    if (std::isnan(x) || IsInf(x) == -1) return iDNaN.d;
    if (x <= 0) return DomainError();
    int64_t n = _n;
    double s = 1;
    // Y_-n = (-1)^n Y_n, as for J_n. An overflowed odd negative order therefore returns +Inf.
    if (n < 0) {
        n = -n;
        s = (n & 1) ? -1.0 : 1.0;
    }
    if (n == 0) return s * Y0(x);
    if (n == 1) return s * Y1(x);
    double a = Y0(x), b = Y1(x);
    if (!std::isfinite(a)) return iDNaN.d;
    // Y_n tends to -Inf as x tends to 0: once a term overflows, every later one
    // does too, and the overflowed term is the answer (not Inf - Inf).
    if (!std::isfinite(b)) return s * b;
    // t holds 2i, so each pass forms Y_(i+1) = (2i/x) Y_i - Y_(i-1). Upward is the stable
    // direction for Y at any x, because Y_n grows once the order exceeds x.
    double t = 2.0;
    for (int64_t i = 1; i < n; ++i) {
        double r = t * b / x - a;
        a = b;
        b = r;
        if (!std::isfinite(b)) break;
        t += 2;
    }
    return s * b;
}
