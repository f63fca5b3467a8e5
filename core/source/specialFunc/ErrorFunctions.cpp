// Error function and its complement, Dawson's integral, the dilogarithm and the
// Fresnel integrals: rational approximations on a few intervals.
#include <cmath>

#include "specialFunc/ErrorIntegrals.h"
#include "utility/EvalPolyCoef.h"
#include "utility/IEEE754.h"

// Screens NaN and infinities, picks a polynomial quotient by the size of the argument, and
// restores sign or range by an identity afterwards. Tables run from the highest power down to the
// constant, and the count passed with them is the degree, one less than the number of entries.
// qxErf and qxErfC hand arguments to each other across |x| = 1, so their limits belong together.
// The one-valued Fresnel functions call the common routine with a null pointer for the other
// result. No state is kept between calls.
floatnum qxErf(floatnum _x)
{
    static const double aerf[5] = {9.604973739870516, 90.02601972038427, 2232.005345946843, 7003.325141128051,
                                   55592.30130103949};
    // Monic: entry 0 stands for the implicit leading 1.
    static const double berf[6] = {1.0, 33.56171416475031, 521.3579497801527, 4594.323829709801,
                                   22629.000061389095, 49267.39426086359};
    double x = _x;
    if (IsNaN(x)) return iDNaN.d;
    if (IsInf(x) != 0) return IsInf(x);
    // The limit is strict here and in qxErfC, so |x| = 1 is settled by whichever function was
    // called; if both passed the same value on, they would recurse without end. For x = -2 the
    // complement is about 1.9953 and the result about -0.9953.
    if (std::fabs(x) > 1) return 1 - qxErfC(x);
    double z = x * x;
    // The quotient depends on x² alone and x multiplies it last, which makes the result odd and
    // keeps the relative precision of small arguments.
    return (EvalPoly80(z, aerf, 4) / EvalPolyMonic80(z, berf, 5)) * x;
}

// Forms e^(-x²)·P(|x|)/Q(|x|) for |x| >= 1 and reaches negative arguments by erfc(-x) = 2 -
// erfc(x). Keeping the small tail as a product, not as 1 - erf, preserves its digits for large x.
floatnum qxErfC(floatnum _x)
{
    static const double derfc[9] = {2.461949814735305e-10, 0.5641895648310689, 7.463210564422699,
                                    48.63719709856814,     196.5208329560771,  526.4451949954773,
                                    934.5285271719576,     1027.5518868951572, 557.5353353693994};
    static const double eerfc[9] = {1.0,
                                    13.228195115474499, 86.70721408859897,  354.9377788878199,
                                    975.7085017432055,  1823.9091668790973, 2246.3376081871097,
                                    1656.6630919416134, 557.5353408177277};
    static const double ferfc[6] = {0.5641895835477551, 1.275366707599781, 5.019050422511805,
                                    6.160210979930536,  7.4097426995044895, 2.9788666537210022};
    static const double gerfc[7] = {1.0,
                                    2.2605286322011726, 9.396035249380015, 12.048953980809666,
                                    17.08144507475659,  9.608968090632859, 3.369076451000815};
    double x = _x;
    if (IsNaN(x)) return iDNaN.d;
    if (IsInf(x) != 0) return 1 - IsInf(x);
    if (std::fabs(x) < 1) return 1 - qxErf(x);
    double z = -x * x;
    // Beyond |x| of about 26.64 the exponential drops below the normal doubles, so the limits 0
    // and 2 are returned. An x² that overflows gives minus infinity and is caught by the same
    // test.
    if (z < -709.782712893384) return x > 0 ? 0.0 : 2.0;
    z = std::exp(z);
    double a = std::fabs(x);
    double p, q;
    if (a < 8) {
        p = EvalPoly80(a, derfc, 8);
        q = EvalPolyMonic80(a, eerfc, 8);
    } else {
        p = EvalPoly80(a, ferfc, 5);
        q = EvalPolyMonic80(a, gerfc, 6);
    }
    double y = (z * p) / q;
    return x < 0 ? 2 - y : y;
}

// The magnitude is worked out for |x| and sigma puts the sign back, as the function is odd. Small
// arguments use a quotient in x², larger ones the leading term 1/(2|x|) with a correction in 1/x².
floatnum qxDawsonI(floatnum _x)
{
    static const double dws1[10] = {1.1368149897175597e-11, 8.492622676674738e-10, 1.9443420417555306e-8,
                                    9.531517412544844e-7,   3.078283098749132e-6,  0.00035251336852028877,
                                    -0.0008501498467244109, 0.04226182230055466,   -0.09174803717734524,
                                    1.0};
    static const double dws2[11] = {2.403720730667626e-11,  1.488646813684934e-9, 5.212652810105416e-8,
                                    1.2725847827318697e-6,  2.324902498207895e-5, 0.00032552474182605793,
                                    0.003488058146571626,   0.027944853119882897, 0.15887424196012057,
                                    0.5749186294893204,     1.0};
    static const double dws3[11] = {0.5089551564179009,     -0.24475441814269785,  0.09415123353035344,
                                    -0.021871125514203903,  0.003662076123295692,  -0.0004232091144603888,
                                    3.5964130479389666e-5,  -2.1464035171996896e-6, 9.100107800763914e-8,
                                    -2.4027452082825098e-9, 3.592333854409284e-11};
    static const double dws4[11] = {1.0,
                                    -0.6318398698733682,   0.2367067882282487,    -0.053180636700322324,
                                    0.008480417185862954,  -0.0009479967684866654, 7.810255929445524e-5,
                                    -4.558751532524426e-6, 1.8910035811142186e-7, -4.913246913319206e-9,
                                    7.184664032357345e-11};
    static const double dws5[5] = {-0.5905928605347732, 0.6292352427243688, -0.17285897538038814,
                                   0.016483704782518965, -0.0004868276130204627};
    static const double dws6[6] = {1.0,
                                   -2.698200571975449,  1.7327079904594784,  -0.3937085822819395,
                                   0.03442789240412334, -0.0009736552260409412};
    const double xMax = 1e9;
    double x = _x;
    if (IsNaN(x) || IsInf(x) != 0) return iDNaN.d;
    if (x == 0) return 0.0;
    double sigma = x < 0 ? -1.0 : 1.0;
    double a = std::fabs(x);
    if (a < 3.25) {
        double z = a * a;
        return sigma * ((EvalPoly80(z, dws1, 9) * a) / EvalPoly80(z, dws2, 10));
    }
    double w = 1.0 / (a * a);
    // The dominant 1/a is added last. At a = 5 it contributes 0.1 after halving, and the
    // correction only about 0.002.
    if (a < 6.25) return (0.5 * sigma) * ((EvalPoly80(w, dws3, 10) * w) / (EvalPolyMonic80(w, dws4, 10) * a) + 1 / a);
    // Past this bound the correction is below 1e-18 of the leading term and cannot change the
    // rounded result.
    if (a > xMax) return (0.5 * sigma) / a;
    return (0.5 * sigma) * ((EvalPoly80(w, dws5, 4) * w) / (EvalPolyMonic80(w, dws6, 5) * a) + 1 / a);
}

// Folds x until |w| <= 0.5, evaluates one quotient at 1 + w, then undoes the folding in reverse
// order. For x = 4, x becomes 0.25 (inverted) and w becomes -0.25 (negated); the quotient gives
// the value at 0.75, the reflection the value at 0.25, and the inversion the value at 4.
floatnum qxDiln(floatnum _x)
{
    static const double dilogAr1[8] = {4.6512858607399003e-5, 0.007315890452380947, 0.13384763957830903,
                                       0.8796913117545303,    2.7114985119655346,   4.256971560081218,
                                       3.297713409852251,     1.0};
    static const double dilogAr2[8] = {0.0006909904889125533, 0.02540437639325444, 0.2829748606025681,
                                       1.4117259775183106,    3.6380053334513707,  5.03278880143317,
                                       3.547713409852251,     1.0};
    const double kPi2Over6 = 1.6449340668482264;
    enum { negated = 1, inverted = 2 };
    double x = _x;
    if (IsNaN(x) || IsInf(x) != 0) return iDNaN.d;
    if (x < 0) {
        SetExceptionState(1, kExcDomain);
        return iDNaN.d;
    }
    if (x == 1) return 0.0;
    // Must precede the folding: the reflection below would multiply log(0) by log(1), infinity by
    // zero, and give NaN.
    if (x == 0) return kPi2Over6;
    int mode = 0;
    if (x > 2) {
        // The new x is below 0.5, so this case goes on into the x < 0.5 branch and ends with both
        // flags set.
        x = 1 / x;
        mode |= inverted;
    }
    double w;
    if (x > 1.5) {
        // Only w uses the reciprocal; x stays as it is. The inversion step squares log(x), so the
        // sign between log(x) and log(1/x) does not matter.
        w = 1 / x - 1;
        mode |= inverted;
    } else if (x < 0.5) {
        w = -x;
        mode |= negated;
    } else {
        w = x - 1;
    }
    double y = (-w * EvalPoly80(w, dilogAr1, 7)) / EvalPoly80(w, dilogAr2, 7);
    if (mode & negated) y = kPi2Over6 - std::log(x) * std::log(1 - x) - y;
    if (mode & inverted) {
        double z = std::log(x);
        y = -0.5 * z * z - y;
    }
    return y;
}

// Up to |x| of about 1.6 each result has its own quotient in x⁴; above that both are built from
// the auxiliary functions f and g. The work is done for |x| and both signs are flipped at the end,
// as S and C are odd.
void qxFresnelIntegrals(floatnum _x, floatnum* _sa, floatnum* _ca)
{
    static const double frsn1[6] = {-2991.8191940101983, 708840.0452577386, -62974148.62058625,
                                    2548908805.7337637,  -44297951805.96978, 318016297876.5678};
    static const double frsn2[7] = {1.0,
                                    281.3762688899943,  45584.78108065326,  5173438.887700964,
                                    419320245.8981112,  22441179564.534092, 607366389490.0846};
    static const double frsn3[6] = {-4.9884311457357354e-8, 9.504280628298596e-6, -0.0006451914356839651,
                                    0.018884331939670384,   -0.20552590095501388, 1.0};
    static const double frsn4[7] = {3.99982968972496e-12, 9.154392157746574e-10, 1.2500186247959882e-7,
                                    1.2226278902417902e-5, 0.0008680295429417843, 0.04121420907221998,
                                    1.0};
    static const double frsn5[10] = {0.4215435550436775,    0.1434079197807589,     0.011522095507358577,
                                     0.000345017939782574,  4.6361374928786735e-6,  3.055689837902576e-8,
                                     1.0230451416490724e-10, 1.7201074326816183e-13, 1.3428327623306275e-16,
                                     3.763297112699879e-20};
    static const double frsn6[11] = {1.0,
                                     0.7515863983533789,     0.11688892585919138,    0.0064405152650885865,
                                     0.00015593440916415301, 1.8462756734893055e-6,  1.1269922476399903e-8,
                                     3.6014002958937136e-11, 5.887545336215784e-14,  4.5200143407412973e-17,
                                     1.2544323709001127e-20};
    static const double frsn7[11] = {0.5044420736433832,     0.1971028335255234,     0.018764858409257526,
                                     0.0006840793809153931,  1.1513882611188428e-5,  9.828524436884223e-8,
                                     4.4534441586175015e-10, 1.0826804113902088e-12, 1.375554606332618e-15,
                                     8.363544356306774e-19,  1.8695871016278324e-22};
    static const double frsn8[12] = {1.0,
                                     1.4749575992512833,     0.33774898912002,       0.02536037414203388,
                                     0.0008146791071843061,  1.2754507566772912e-5,  1.0431458965757199e-7,
                                     4.6068072814652043e-10, 1.1027321506624028e-12, 1.3879653125957886e-15,
                                     8.391588162831187e-19,  1.8695871016278324e-22};
    const double kPi = 3.141592653589793;
    double x = _x;
    if (IsNaN(x) || IsInf(x) != 0) {
        // NaN stays NaN; an infinite argument is handed back as it is.
        if (_sa) *_sa = x;
        if (_ca) *_ca = x;
        return;
    }
    double a = std::fabs(x), a2 = a * a;
    double s = 0, c = 0;
    if (a2 < 2.5625) {
        double t = a2 * a2;
        // The quotient is π/6 at 0, so S starts as (π/6)·x³, while C starts as x. A result not
        // asked for stays 0 and is not stored.
        if (_sa) s = (a * a2) * EvalPoly80(t, frsn1, 5) / EvalPolyMonic80(t, frsn2, 6);
        if (_ca) c = (EvalPoly80(t, frsn3, 5) * a) / EvalPoly80(t, frsn4, 6);
    } else if (a > 36974) {
        // An |x| whose square overflows also arrives here, since infinity fails the first test.
        s = c = 0.5;
    } else {
        // t is πa² while u is formed and is then replaced by its reciprocal, which g needs; the
        // order of these lines matters.
        double t = kPi * a2;
        double u = 1 / (t * t);
        t = 1 / t;
        double f = 1 - (EvalPoly80(u, frsn5, 9) * u) / EvalPolyMonic80(u, frsn6, 10);
        double g = (EvalPoly80(u, frsn7, 10) * t) / EvalPolyMonic80(u, frsn8, 11);
        double theta = 1.5707963267948966 * a2;
        double cs = std::cos(theta), sn = std::sin(theta);
        double d = kPi * a;
        // f tends to 1 and g to 1/(πa²), so both integrals swing around 1/2 at a distance of about
        // 1/(πa).
        c = 0.5 + (f * sn - g * cs) / d;
        s = 0.5 - (f * cs + g * sn) / d;
    }
    if (x < 0) {
        s = -s;
        c = -c;
    }
    if (_sa) *_sa = s;
    if (_ca) *_ca = c;
}

floatnum qxFresnelSineIntegral(floatnum _x)
{
    double s;
    // s needs no initial value: a non-null output is written on each path, the NaN and infinity
    // exit included.
    qxFresnelIntegrals(_x, &s, nullptr);
    return s;
}

floatnum qxFresnelCosineIntegral(floatnum _x)
{
    double c;
    qxFresnelIntegrals(_x, nullptr, &c);
    return c;
}
