// Airy functions Ai, Bi and their derivatives: rational forms in 1/ζ for the
// oscillatory (x < -2.09), decaying and growing (x >= 2.09) ranges, and the
// Maclaurin series in between.
#include "specialFunc/Airy.h"

#include <cmath>

#include "utility/EvalPolyCoef.h"
#include "utility/IEEE754.h"

namespace {

const double TOOBIG = 103.892;
const double kSplitLo = -2.09, kSplitHi = 2.09, kSplitBi = 8.3203353;
const double c1 = 0.3550280538878172;  // Ai(0)
const double c2 = 0.2588194037928068;  // -Ai'(0)
const double kSqrt3 = 1.7320508075688772;
const double kInvSqrtPi = 0.5641895835477563;
const double kDerivFactor = -0.28209479177387814;
const double kPi4 = 0.7853981633974483;
const double kSeriesTol = 2.220446049250313e-16;
const double kLargest = 1.7976931348623157e308;

// Highest power first; tables marked monic carry their implicit leading 1.0.
const double dary1[9] = {-0.1316963234183318,    -0.6264565444319123,   -0.6931580360369335,
                         -0.2797799815451191,    -0.04919001326095003,  -0.004062659235948854,
                         -0.0001592764962392621, -2.776491081552329e-06, -1.6778769848911465e-08};
const double dary2[10] = {1.0,                   13.356042070655324,    32.682503279522464,   26.736704094149957,
                          9.187074029072596,     1.4752914677166642,    0.11568717379518804,  0.004402916416152112,
                          7.547203482874142e-05, 4.5185009297058035e-07};  // monic
const double dary3[11] = {0.01973399320916857, 0.39110302961568827, 1.0657989759959559,    0.9391692298166502,
                          0.35146565610554764, 0.06338889196289255, 0.005858041130483885,  0.000282851600836737,
                          6.98793669997261e-06, 8.117892395543892e-08, 3.415517847659236e-10};
const double dary4[11] = {1.0,                  9.30892908077442,      19.835292871831214,    15.564662893286462,
                          5.476860694229755,    0.9542936116189619,    0.08645808263523921,   0.004126565238242226,
                          0.00010125908511650914, 1.1716673321441352e-06, 4.9183457006293e-09};  // monic
const double dary5[8] = {0.346538101525629,  12.007595273964581, 76.27960536152345,  168.08922493463058,
                         159.75639135016442, 70.53609068404442,  14.026469116338967, 1.0};
const double dary6[8] = {0.5675945326387702, 14.75625625848472, 84.51389701414746,  177.31808814540045,
                         164.2346928715297,  71.47784008255756, 14.095913560783403, 1.0};
const double dary7[5] = {-0.25324079586936415, 0.5752851673324674, -0.32990703687322537, 0.06444040689482,
                         -0.0038251954664133675};
const double dary8[6] = {1.0, -7.156850950540353, 10.603958071566469, -5.232466364712515, 0.9573958643783839,
                         -0.05508281471635496};  // monic
const double dary9[9] = {0.18536562402253556,   0.8867121880525841,    0.9873919817473985,
                         0.40124108231800376,   0.07103049262896312,   0.005906186579956618,
                         0.0002330514094017768, 4.087187782890355e-06, 2.4837993290044246e-08};
const double dary10[10] = {1.0,                   14.734585468750254,  37.54239334354896,   31.46577512030464,
                           10.996912520729877,    1.788850547669994,   0.14173327575366262, 0.00544066067017226,
                           9.394212906545112e-05, 5.65978713036027e-07};  // monic
const double dary11[11] = {-0.03556154290330823,   -0.6373115181294355,     -1.7085673888431236,
                           -1.5022187211731663,    -0.5636066658221027,     -0.10210103112021689,
                           -0.009483966959614452,  -0.00046032530748678097, -1.1430083648451737e-05,
                           -1.3341551868554742e-07, -5.638038339588935e-10};
const double dary12[11] = {1.0,                    9.858658016961304,      21.640186735658595,  17.31307763897494,
                           6.178721752808288,      1.088486943963215,      0.09950055434408885, 0.0047846819968388665,
                           0.00011815963332283862, 1.3748067355421944e-06, 5.799125149291476e-09};  // monic
const double dary13[8] = {0.6137591848140358, 14.745467078775532, 82.0584123476061,   171.1847813609764,
                          159.3178471371418,  69.97785993301031,  13.947085698048157, 1.0};
const double dary14[8] = {0.33420367774973697, 11.181029730615816, 71.172735214786,    158.77808437283832,
                          153.20642747580922,  68.67523045927804,  13.849863475825945, 1.0};
const double dary15[5] = {0.4654611627746516, -1.0899217380049393, 0.638800117371828, -0.12684434955310292,
                          0.007624878443421098};
const double dary16[6] = {1.0, -8.70622787633159, 13.899316270455321, -7.141161446164312, 1.340085959606805,
                          -0.0784273211323342};  // monic

}  // namespace

void qxAiry(floatnum _x, floatnum* _ai, floatnum* _bi, floatnum* _dai, floatnum* _dbi)
{
    double x = _x;
    // Derivatives on request; each one is written only where its pointer is given.
    bool deriv = _dai != nullptr || _dbi != nullptr;
    double ai, bi, dai = 0, dbi = 0;
    if (std::isnan(x)) {
        ai = bi = dai = dbi = iDNaN.d;
    } else if (IsInf(x) != 0 || x > TOOBIG) {
        ai = 0;
        bi = x > 0 ? iDInf.d : 0;
        dai = 0;
        dbi = kLargest;
    } else if (x < kSplitLo) {
        double t = std::sqrt(-x);
        double zeta = -2 * x * t / 3;
        t = std::sqrt(t);
        double k = kInvSqrtPi / t;
        double z = 1 / zeta, s = z * z;
        double F = 1 + s * EvalPoly80(s, dary1, 8) / EvalPolyMonic80(s, dary2, 9);
        double G = z * EvalPoly80(s, dary3, 10) / EvalPolyMonic80(s, dary4, 10);
        double theta = zeta + kPi4, f = std::sin(theta), g = std::cos(theta);
        ai = k * (f * F - g * G);
        bi = k * (g * F + f * G);
        if (deriv) {
            double Fd = 1 + s * EvalPoly80(s, dary9, 8) / EvalPolyMonic80(s, dary10, 9);
            double Gd = z * EvalPoly80(s, dary11, 10) / EvalPolyMonic80(s, dary12, 10);
            double kd = kInvSqrtPi * t;
            dai = -kd * (g * Fd + f * Gd);
            dbi = kd * (f * Fd - g * Gd);
        }
    } else {
        bool seriesBi = true;
        ai = bi = 0;
        if (x >= kSplitHi) {
            double t = std::sqrt(x);
            double zeta = 2 * x * t / 3;
            double e = std::exp(zeta);
            t = std::sqrt(t);
            double z = 1 / zeta;
            ai = kInvSqrtPi * (EvalPoly80(z, dary5, 7) / EvalPoly80(z, dary6, 7)) / (2 * t * e);
            if (deriv) dai = (EvalPoly80(z, dary13, 7) / EvalPoly80(z, dary14, 7)) * (kDerivFactor * t / e);
            if (x > kSplitBi) {
                seriesBi = false;
                bi = kInvSqrtPi * e * (1 + z * EvalPoly80(z, dary7, 4) / EvalPolyMonic80(z, dary8, 5)) / t;
                if (deriv) dbi = kInvSqrtPi * e * t * (1 + z * EvalPoly80(z, dary15, 4) / EvalPolyMonic80(z, dary16, 5));
            }
        }
        if (seriesBi) {
            double w = x * x * x;
            double f = 1, g = x, u = 1, v = x, k = 1;
            do {
                u = u * w;
                k = k + 1;
                u = u / k;
                v = v * w;
                k = k + 1;
                v = v / k;
                u = u / k;
                f = f + u;
                k = k + 1;
                v = v / k;
                g = g + v;
            } while (std::fabs(u / f) > kSeriesTol);
            if (x < kSplitHi) ai = c1 * f - c2 * g;
            bi = kSqrt3 * (c1 * f + c2 * g);
            if (deriv) {
                k = 4;
                u = x * x / 2;
                v = w / 3;
                f = u;
                g = 1 + v;
                u = u / 3;
                do {
                    u = u * w;
                    v = v / k;
                    k = k + 1;
                    v = v * w;
                    u = u / k;
                    f = f + u;
                    k = k + 1;
                    v = v / k;
                    u = u / k;
                    g = g + v;
                    k = k + 1;
                } while (std::fabs(v / g) > kSeriesTol);
                if (x < kSplitHi) dai = c1 * f - c2 * g;
                dbi = kSqrt3 * (c1 * f + c2 * g);
            }
        }
    }
    if (_ai) *_ai = ai;
    if (_bi) *_bi = bi;
    if (_dai) *_dai = dai;
    if (_dbi) *_dbi = dbi;
}

floatnum qxAi(floatnum x)
{
    if (std::isnan(x)) return iDNaN.d;
    if (IsInf(x) == 1) return 0;
    if (x > TOOBIG) {
        SetExceptionState(1, kExcUnderflow);
        return 0;
    }
    double ai, bi;
    qxAiry(x, &ai, &bi, nullptr, nullptr);
    return ai;
}

floatnum qxBi(floatnum x)
{
    if (std::isnan(x)) return iDNaN.d;
    if (x > TOOBIG) {
        SetExceptionState(1, kExcOverflow);
        return iDInf.d;
    }
    double ai, bi;
    qxAiry(x, &ai, &bi, nullptr, nullptr);
    return bi;
}
