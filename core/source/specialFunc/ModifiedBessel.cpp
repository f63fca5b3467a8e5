// Modified Bessel functions: I0, I1, K0, K1 by Chebyshev expansions, K_n by
// upward recurrence, I_n by Miller's downward recurrence and I_r of real order
// through Kummer's function, with a power series in logarithmic form, Hankel's
// large-argument expansion and Debye's uniform expansion where that form fails.
#include <cmath>
#include <cstdint>

#include "specialFunc/BesselInteger.h"
#include "specialFunc/ConfluentHypergeometric.h"
#include "specialFunc/GammaFamily.h"
#include "specialFunc/RecipGamma.h"
#include "utility/EvalPolyCoef.h"
#include "utility/IEEE754.h"

namespace {

const double kPi = 3.141592653589793;
const double kLn2 = 0.6931471805599453;
const double kAcc = 100.0, kBig = 1e10, kSmall = 1e-10;
const double kMaxLog = 709.782712893384;   // ln of the largest double
const double kMinLog = -745.1332191019412;  // ln of the smallest subnormal
const double kScaledK = 690;              // K_n beyond this x by its scaled recurrence
const double kHankelFrom = 25;  // real orders r > 0 go by Hankel's expansion from x = max(25, r^2)
const double kDebyeNegative = 25;          // orders below -25 go by Debye's expansions,
const double kDebyePositive = 50;          // and those from 50 up where Kummer's form is not used

const double aI0[30] = {0.6767952744094761,     -0.3046826723431984,    0.17162090152220877,   -0.09490109704804764,
                        0.04930528423967071,    -0.02373741480589947,   0.010546460394594998,  -0.004324309995050576,
                        0.0016394756169413357,  -0.0005763755745385824, 0.00018850288509584165, -5.754195010082104e-5,
                        1.6448448070728896e-5,  -4.416738358458751e-6,  1.117387539120104e-6,  -2.67079385394061e-7,
                        6.0469950225419e-8,     -1.3000250099862e-8,    2.659823724682e-9,     -5.18979560164e-10,
                        9.6758090354e-11,       -1.7268262914e-11,      2.955052663e-12,       -4.85644678e-13,
                        7.6761855e-14,          -1.1685333e-14,         1.715391e-15,          -2.43128e-16,
                        3.3308e-17,             -4.415e-18};
const double bI0[25] = {0.8044904110141088, 0.0033691164782556943, 6.889758346916825e-5, 2.891370520834756e-6,
                        2.04891858946906e-7, 2.2666689904982e-8,   3.396232025708e-9,    4.94060238822e-10,
                        1.1889147108e-11,    -3.149916528e-11,     -1.321581184e-11,     -1.794178532e-12,
                        7.18012445e-13,      3.85277838e-13,       1.5400862e-14,        -4.1505693e-14,
                        -9.554847e-15,       3.811681e-15,         1.77256e-15,          -3.42549e-16,
                        -2.82762e-16,        3.4612e-17,           4.4656e-17,           -4.831e-18,
                        -7.233e-18};
const double aI1[29] = {0.25258718644363365,    -0.17641651835783406,  0.1026436586898471,    -0.05294598120809499,
                        0.024726449030626516,   -0.010564084894626197, 0.004156422944312888,  -0.0015135724506312532,
                        0.0005122859561685758,  -0.00016176081582589674, 4.781565107550054e-5, -1.3273163656039436e-5,
                        3.470251308137678e-6,   -8.56872026469545e-7,  2.00329475355214e-7,   -4.4450591287963e-8,
                        9.381537386496e-9,      -1.887249751723e-9,    3.62559028155e-10,     -6.6634897235e-11,
                        1.1736186299e-11,       -1.983974398e-12,      3.22379337e-13,        -5.0421855e-14,
                        7.600684e-15,           -1.105597e-15,         1.55363e-16,           -2.1114e-17,
                        2.778e-18};
const double bI1[25] = {0.7785762350182801,  -0.009761097491361469, -0.00011058893876262371, -3.88256480887769e-6,
                        -2.51223623787021e-7, -2.6314688468895e-8,  -3.835380385964e-9,      -5.5897434622e-10,
                        -1.8974958124e-11,   3.252603583e-11,       1.4125807437e-11,        2.035628544e-12,
                        -7.19855178e-13,     -4.08355111e-13,       -2.1015418e-14,          4.27244e-14,
                        1.0420277e-14,       -3.814403e-15,         -1.880355e-15,           3.3082e-16,
                        2.96263e-16,         -3.2095e-17,           -4.6503e-17,             4.414e-18,
                        7.517e-18};
const double aK0[10] = {-0.5353273932339028,  0.3442898999246285, 0.0359799365153615, 0.001264615411446926,
                        2.286212103119452e-5, 2.53479107902615e-7, 1.90451637722e-9,  1.0349695258e-11,
                        4.2598161e-14,        1.37447e-16};
const double bK0[25] = {2.4403030820659555,  -0.0314481013119645,  0.0015698838857300533, -0.00012849549581627802,
                        1.3949813718876499e-5, -1.831755522719119e-6, 2.76681363944502e-7, -4.6604898976879e-8,
                        8.574034017414e-9,   -1.697534509389e-9,   3.5773972814e-10,      -7.9574892445e-11,
                        1.855949115e-11,     -4.514597883e-12,     1.140340588e-12,       -2.98009692e-13,
                        8.0328908e-14,       -2.2275133e-14,       6.340076e-15,          -1.848593e-15,
                        5.51206e-16,         -1.67823e-16,         5.2104e-17,            -1.6476e-17,
                        5.3e-18};
const double aK1[11] = {1.5253002273389478,     -0.3531559607765449, -0.12261118082265715, -0.006975723859639864,
                        -0.0001730288957513052, -2.433406141565968e-6, -2.2133876307347e-8, -1.41148839263e-10,
                        -6.66690169e-13,        -2.42745e-15,        -7.024e-18};
const double bK1[25] = {2.7206261904844427,  0.10392373657681724,  -0.002857816859622779, 0.00019521551847135162,
                        -1.936197974166083e-5, 2.406484947837217e-6, -3.50196060308781e-7, 5.74108412545e-8,
                        -1.0345762465678e-8, 2.015049755197e-9,    -4.19035475934e-10,    9.2183151876e-11,
                        -2.1299678384e-11,   5.139639673e-12,      -1.289173961e-12,      3.34841967e-13,
                        -8.9767052e-14,      2.4771544e-14,        -7.019837e-15,         2.038703e-15,
                        -6.05705e-16,        1.83809e-16,          -5.6895e-17,           1.7941e-17,
                        -5.757e-18};

double DomainError()
{
    SetExceptionState(1, kExcDomain);
    return iDNaN.d;
}

// Clenshaw recurrence; returns b0 - b2, twice the Chebyshev sum.
double Chebyshev(double y, const double* c, int N)
{
    double b0 = 0, b1 = 0, b2 = 0;
    for (int i = N - 1; i >= 0; --i) {
        b2 = b1;
        b1 = b0;
        b0 = y * b1 - b2 + c[i];
    }
    return b0 - b2;
}

double I0(double x)
{
    if (IsInf(x) == 1) return x;
    if (std::isnan(x) || IsInf(x) == -1) return iDNaN.d;
    x = std::fabs(x);
    if (x <= 8) return Chebyshev(x * 0.5 - 2, aI0, 30) * (std::exp(x) * 0.5);
    return std::exp(x) * 0.5 * Chebyshev(32 / x - 2, bI0, 25) / std::sqrt(x);
}

double I1(double x)
{
    if (IsInf(x) == 1) return x;
    if (std::isnan(x) || IsInf(x) == -1) return iDNaN.d;
    double s = 1;
    if (x < 0) {
        s = -1;
        x = -x;
    }
    double v = x <= 8 ? Chebyshev(x * 0.5 - 2, aI1, 29) * (std::exp(x) * 0.5) * x
                      : std::exp(x) * 0.5 * Chebyshev(32 / x - 2, bI1, 25) / std::sqrt(x);
    return s * v;
}

double K0(double x)
{
    if (IsInf(x) == 1) return 0;
    if (std::isnan(x) || IsInf(x) == -1) return iDNaN.d;
    if (x <= 0) return DomainError();
    // log x - log 2, not log(x/2): x/2 underflows to 0 for the least subnormal.
    if (x <= 2) return 0.5 * Chebyshev(x * x - 2, aK0, 10) - (std::log(x) - kLn2) * I0(x);
    return 0.5 * Chebyshev(8 / x - 2, bK0, 25) * std::exp(-x) / std::sqrt(x);
}

double K1(double x)
{
    if (IsInf(x) == 1) return 0;
    if (std::isnan(x) || IsInf(x) == -1) return iDNaN.d;
    if (x <= 0) return DomainError();
    if (x <= 2) return (std::log(x) - kLn2) * I1(x) + 0.5 * Chebyshev(x * x - 2, aK1, 11) / x;
    return 0.5 * Chebyshev(8 / x - 2, bK1, 25) * std::exp(-x) / std::sqrt(x);
}

// exp(lg) with the sign s; overflow gives the infinity with the overflow hook.
double ExpSigned(double s, double lg)
{
    if (lg > kMaxLog) {
        SetExceptionState(1, kExcOverflow);
        return s * iDInf.d;
    }
    if (lg < kMinLog) return s * 0.0;
    return s * std::exp(lg);
}

// ln I_v(x) to leading order of Debye's expansion (v >= 0, x > 0): a cheap
// estimate of the magnitude, good to O(1/v) in the logarithm.
double DebyeLeadingLog(double v, double x)
{
    if (v == 0) return x - 0.5 * std::log(2 * kPi * x);
    double z = x / v, w = std::sqrt(1 + z * z);
    return v * (w + std::log(z / (1 + w))) - 0.5 * std::log(2 * kPi * v) - 0.5 * std::log(w);
}

// Coefficients of Debye's polynomials u_k(t) = t^k Σ_j c_kj t^(2j), k = 1 … 10,
// constant term first, from u_(k+1) = t²(1 - t²) u_k'/2 + ∫0^t (1 - 5s²) u_k ds/8.
const double kDebyeU[10][11] = {
    {0.125, -0.20833333333333334, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    {0.0703125, -0.4010416666666667, 0.3342013888888889, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    {0.0732421875, -0.8912109375, 1.8464626736111112, -1.0258125964506173, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    {0.112152099609375, -2.3640869140625, 8.78912353515625, -11.207002616222994, 4.669584423426247, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    {0.22710800170898438, -7.368794359479632, 42.53499874538846, -91.81824154324002, 84.63621767460073, -28.212072558200244, 0.0, 0.0, 0.0, 0.0, 0.0},
    {0.5725014209747314, -26.491430486951554, 218.1905117442116, -699.5796273761325, 1059.9904525279999, -765.2524681411817, 212.57013003921713, 0.0, 0.0, 0.0, 0.0},
    {1.7277275025844574, -108.09091978839466, 1200.9029132163525, -5305.646978613403, 11655.393336864534, -13586.550006434138, 8061.722181737309, -1919.457662318407, 0.0, 0.0, 0.0},
    {6.074042001273483, -493.915304773088, 7109.514302489364, -41192.65496889755, 122200.46498301746, -203400.17728041555, 192547.00123253153, -96980.59838863752, 20204.29133096615, 0.0, 0.0},
    {24.380529699556064, -2499.8304818112097, 45218.76898136273, -331645.1724845636, 1268365.2733216248, -2813563.226586534, 3763271.297656404, -2998015.9185381066, 1311763.6146629772, -242919.18790055133, 0.0},
    {110.01714026924674, -13886.08975371704, 308186.4046126624, -2785618.1280864547, 13288767.166421818, -37567176.66076335, 66344512.27472903, -74105148.21153265, 50952602.49266464, -19706819.118432228, 3284469.853072038},
};

// Debye's uniform expansions for large v > 0, with t = 1/√(1 + z²), z = x/v:
// I_v(x) ~ e^(vη)/√(2πv √(1+z²)) Σ u_k(t)/v^k and
// K_v(x) ~ π e^(-vη)/√(2πv √(1+z²)) Σ (-1)^k u_k(t)/v^k.
// Returns the two sums and the logarithms of the two prefactors.
void DebyeSums(double v, double x, double* sumI, double* sumK, double* lgI, double* lgK)
{
    double z = x / v, w = std::sqrt(1 + z * z), t = 1 / w, t2 = t * t;
    double r = 1 / v, sI = 1, sK = 1, tk = 1, rk = 1;
    for (int k = 1; k <= 10; ++k) {
        tk *= t;
        rk *= r;
        double term = tk * EvalPolyRev80(t2, kDebyeU[k - 1], k) * rk;
        sI += term;
        sK += (k & 1) ? -term : term;
    }
    double eta = v * (w + std::log(z / (1 + w)));
    double base = -0.5 * std::log(2 * kPi * v) - 0.5 * std::log(w);
    *sumI = sI;
    *sumK = sK;
    *lgI = eta + base;
    *lgK = -eta + base + std::log(kPi);
}

double DebyeI(double v, double x)
{
    double sI, sK, lgI, lgK;
    DebyeSums(v, x, &sI, &sK, &lgI, &lgK);
    return ExpSigned(1, lgI + std::log(sI));
}

// I_-v(x) = I_v(x) + (2/π) sin(vπ) K_v(x), v > 0 large: the power series would
// cancel through many orders of magnitude here.
double DebyeIReflected(double v, double x)
{
    double sI, sK, lgI, lgK;
    DebyeSums(v, x, &sI, &sK, &lgI, &lgK);
    double n = std::nearbyint(v);
    double sn = std::sin(kPi * (v - n));  // sin(vπ) = (-1)^n sin((v - n)π), exact reduction
    if (std::fmod(n, 2.0) != 0) sn = -sn;
    double kPart = (2 / kPi) * sn;
    if (kPart == 0) return ExpSigned(1, lgI + std::log(sI));
    // Both parts in logarithms; the larger one scales the sum.
    double li = lgI + std::log(sI), lk = lgK + std::log(std::fabs(kPart) * sK);
    double sk = kPart < 0 ? -1.0 : 1.0;
    double m = li >= lk ? li : lk;
    double val = std::exp(li - m) + sk * std::exp(lk - m);
    return ExpSigned(val < 0 ? -1.0 : 1.0, m + std::log(std::fabs(val)));
}

// Hankel's expansion for x large against v²: e^x/√(2πx) Σ (-1)^k a_k(v)/x^k.
double HankelI(double v, double x)
{
    double mu = 4 * v * v, term = 1, sum = 1;
    for (int k = 1; k <= 200; ++k) {
        double odd = 2.0 * k - 1;
        double next = -term * (mu - odd * odd) / (8.0 * k * x);
        if (std::fabs(next) > std::fabs(term)) break;  // smallest term passed
        term = next;
        sum += term;
        if (std::fabs(term) <= 1e-17 * std::fabs(sum)) break;
    }
    if (x < 700) return std::exp(x) / std::sqrt(2 * kPi * x) * sum;
    double h = std::exp(0.5 * x);  // e^x in two halves, the first product stays finite
    double v2 = h * (h / std::sqrt(2 * kPi * x) * sum);
    if (std::isinf(v2)) SetExceptionState(1, kExcOverflow);
    return v2;
}

// Power series (x/2)^v Σ (x²/4)^j/(j! Γ(v+j+1)) for v not a negative integer,
// carried with a separate logarithmic scale so that neither the first term nor
// the running sum overflows before the value itself does.
double SeriesI(double v, double x)
{
    const double kRescale = 1e280, kRescaleLog = 644.7238260383328;  // ln 1e280
    double h = 0.5 * x, q = h * h;
    double direct = std::pow(h, v) / qxGamma(v + 1);
    bool useDirect = std::isfinite(direct) && std::fabs(direct) > 1e-290 && std::fabs(direct) < 1e290;
    int sign;
    double L0 = v * std::log(h) + LnRecipGamma(v + 1, &sign);
    double s0 = sign;
    double term = 1, sum = 1, scaleLog = 0;
    for (int64_t j = 0; j < 2000000; ++j) {
        double jj = (double)j;
        term *= q / ((jj + 1) * (v + jj + 1));
        sum += term;
        if (std::fabs(sum) > kRescale) {
            sum /= kRescale;
            term /= kRescale;
            scaleLog += kRescaleLog;
        }
        if (v + jj + 2 > 0 && q < (jj + 2) * (v + jj + 2) && std::fabs(term) <= 1e-17 * std::fabs(sum)) break;
    }
    if (useDirect && scaleLog == 0) return direct * sum;
    if (sum == 0) return 0;
    return ExpSigned(sum < 0 ? -s0 : s0, L0 + scaleLog + std::log(std::fabs(sum)));
}

// I_v(x) for x > 0 and v >= -200 where the Kummer form is not used.
double GeneralI(double v, double x)
{
    if (v >= 0) {
        double est = DebyeLeadingLog(v, x);
        if (est > kMaxLog + 10) {
            SetExceptionState(1, kExcOverflow);
            return iDInf.d;
        }
        if (est < kMinLog - 20) return 0;
        if (v >= kDebyePositive) return DebyeI(v, x);
    }
    if (x >= 25 && x >= v * v) return HankelI(v, x);
    if (v <= -kDebyeNegative) return DebyeIReflected(-v, x);
    return SeriesI(v, x);
}

double In(intnum _n, double x)
{
    if (IsInf(x) == 1) return x;
    if (std::isnan(x) || IsInf(x) == -1) return iDNaN.d;
    if (x == 0) return _n == 0 ? 1 : 0;
    int64_t n = _n;
    if (n < 0) n = -n;
    if (n == 0) return I0(x);
    if (n == 1) return I1(x);
    double a = std::fabs(x), v;
    int64_t t = (int64_t)std::sqrt((double)n * kAcc);
    int64_t m = 2 * (n + t);
    if (TinyArgument(n, a)) {
        v = qxBesselSmallSeries(n, a, 1.0);
    } else if (n >= kDebyePositive || a > 0.5 * (double)m || a > 700) {
        // Miller's start m is too low once x nears it (I_m(x) is then not
        // negligible), its rescaled terms underflow for large orders, and e^x
        // leaves the double range beyond 709; the real-order forms hold there.
        v = GeneralI((double)n, a);
    } else {
        double u = 1, p = 1;
        v = 0;
        for (int64_t j = m; j >= 1; --j) {
            double d = ((double)j * u) * 2 / a + p;
            p = u;
            u = d;
            if (std::fabs(u) > kBig) {
                u *= kSmall;
                p *= kSmall;
                v *= kSmall;
            }
            if (j == n) v = p;
        }
        v = v * (I0(x) / u);
    }
    return (x < 0 && (n & 1)) ? -v : v;
}

// K_n(x), n >= 2, for x beyond kScaledK, where K0 and K1 underflow although K_n need not:
// the same recurrence on e^x K0 and e^x K1, rescaled by powers of 1e250 as it
// grows, and e^-x applied in logarithms at the end.
double ScaledKn(int64_t n, double x)
{
    if (n > (1 << 17)) {
        // The recurrence would take n steps (it barely grows while i << x): Debye's
        // uniform expansion in logarithms instead; two terms leave 1e-16 from this order on.
        double nu = (double)n, z = x / nu, h = std::hypot(1.0, z), t = 1 / h;
        double eta = h + std::log(z / (1 + h));
        double t2 = t * t;
        double u1 = t * (3 - 5 * t2) / 24, u2 = t2 * (81 - 462 * t2 + 385 * t2 * t2) / 1152;
        double logK = 0.5 * std::log(kPi / (2 * nu)) - nu * eta - 0.5 * std::log(h) + std::log1p(-u1 / nu + u2 / (nu * nu));
        return ExpSigned(1, logK);
    }
    const double kRescale = 1e250, kRescaleLog = 575.6462732485114;  // ln 1e250
    double r = 1 / std::sqrt(x), y = 8 / x - 2;
    double k0 = 0.5 * Chebyshev(y, bK0, 25) * r, k1 = 0.5 * Chebyshev(y, bK1, 25) * r, scaleLog = 0;
    for (int64_t i = 1; i < n; ++i) {
        double k = (2.0 * (double)i) * k1 / x + k0;
        k0 = k1;
        k1 = k;
        if (k1 > kRescale) {
            k0 /= kRescale;
            k1 /= kRescale;
            scaleLog += kRescaleLog;
            if (scaleLog - x > kMaxLog) break;  // the value has overflowed for good
        }
    }
    return ExpSigned(1, std::log(k1) + scaleLog - x);
}

}  // namespace

floatnum qxIn(intnum _n, floatnum _x) { return In(_n, _x); }

floatnum qxKn(intnum _n, floatnum _x)
{
    double x = _x;
    if (IsInf(x) == 1) return 0;
    if (std::isnan(x) || IsInf(x) == -1) return iDNaN.d;
    if (x == 0) {
        SetExceptionState(1, kExcOverflow);
        return iDInf.d;
    }
    if (x < 0) return DomainError();
    int64_t n = _n == INT32_MIN ? INT32_MAX : (_n < 0 ? -(int64_t)_n : _n);
    if (n == 0) return K0(x);
    if (n == 1) return K1(x);
    if (x > kScaledK) return ScaledKn(n, x);
    double k1 = K1(x), k0 = K0(x);
    for (int64_t i = 1; i < n && !std::isinf(k1); ++i) {  // once infinite it stays so
        double k = (2.0 * (double)i) * k1 / x + k0;
        k0 = k1;
        k1 = k;
    }
    return k1;
}

floatnum qxIr(floatnum _r, floatnum _x)
{
    double r = _r, x = _x;
    if (std::isnan(x) || std::isnan(r) || IsInf(r) == -1) return iDNaN.d;
    if (IsInf(x) == -1) return DomainError();
    if (IsInf(r) == 1) {
        if (x == 0) return 0;
        if (IsInf(x) == 1) return iDNaN.d;
    } else if (IsInf(x) == 1) {
        return iDInf.d;
    }
    if (std::isfinite(r) && std::floor(r) == r) {
        if (std::fabs(r) >= 2147483648.0) return 0;
        return In((intnum)r, x);
    }
    if (r < -200) return DomainError();
    if (x < 0) return DomainError();
    if (x == 0) {
        if (r > 0) return 0;
        SetExceptionState(1, kExcOverflow);
        return (((int64_t)std::floor(r)) & 1) ? iDInf.d : -iDInf.d;
    }
    if (IsInf(r) == 1) return 0;  // I_r(x) tends to 0 as the order grows without bound
    if (r > 0 && x >= kHankelFrom && x >= r * r) {
        // Hankel's expansion: a dozen or two terms where Kummer's series at 2x
        // needs hundreds (318 at x = 100), with its left-out e^-2x part below 1e-21.
        return HankelI(r, x);
    }
    if (r > 0 && r < 169 && x <= 300) {
        // (x/2)^r e^-x M(r + 1/2, 2r + 1, 2x)/Γ(r + 1)
        double t = r * std::log(0.5 * std::fabs(x)) - x;
        t = std::exp(t) / qxGamma(r + 1);
        double a = r + 0.5;
        double v = t * qxKummer(a, 2 * a, 2 * x);
        if (std::isfinite(v)) return v;
    }
    // Negative orders (where M(r + 1/2, 2r + 1, 2x) meets or nears its poles),
    // large orders and large arguments.
    return GeneralI(r, x);
}
