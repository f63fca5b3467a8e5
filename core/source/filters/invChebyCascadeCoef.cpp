// Inverse Chebyshev IIR design (equiripple stop band): the Chebyshev poles inverted,
// zeros on the imaginary axis at +-j / sin(q pi / (2N)); every stage is normalised on
// its own (lowpass stages at zero frequency, highpass stages at fs/2).
#include <cmath>

#include "filters/IIRDesign.h"

namespace {

// The ellipse's half axes sh, ch for an attenuation in dB.
struct InvChebyProto {
    floatnum sh, ch;
    // With atten = 20 and order = 2: eps = 1 / sqrt(99) = 0.1005, alpha = sqrt(19.95) = 4.467, so
    // sh = 2.121 and ch = 2.345. ch^2 - sh^2 stays 1 because beta is the reciprocal of alpha.
    InvChebyProto(floatnum atten, sizenum order)
    {
        const floatnum eps = 1.0 / std::sqrt(std::pow(10.0, 0.1 * atten) - 1.0);
        const floatnum e1 = 1.0 + eps * eps;
        const floatnum alpha = std::pow((1.0 + std::sqrt(e1)) / eps, 1.0 / order);
        const floatnum beta = 1.0 / alpha;
        sh = (alpha - beta) / 2.0;
        ch = (alpha + beta) / 2.0;
    }
    // sh must be above zero since the odd-order lowpass and bandpass stages divide by it. An
    // attenuation so large that the power overflows makes eps zero and is caught here as an
    // infinity.
    bool Finite() const { return std::isfinite(sh) && std::isfinite(ch) && sh > 0.0; }
};

struct InverseChebyshev : kxf::DesignFamily {
    floatnum atten;
    explicit InverseChebyshev(floatnum at) : atten(at) {}
    // A NaN passes this comparison, but Prepare rejects it because sh and ch become NaN too.
    errnum CheckBeforeNyquist() const { return atten <= 0.0 ? kx::kAttenuationErr : 0; }
    // The four designs rebuild the same prototype without testing it, so this trial construction
    // is their guard.
    errnum Prepare(intnum, sizenum order) { return InvChebyProto(atten, order).Finite() ? 0 : kx::kPolyInfNaNErr; }
    errnum Lowpass(floatnum fs, floatnum fc, sizenum N, floatnum* a, sizenum na, floatnum* b, sizenum nb)
    {
        return InvChLPF(fs, fc, N, atten, a, na, b, nb);
    }
    errnum Highpass(floatnum fs, floatnum fc, sizenum N, floatnum* a, sizenum na, floatnum* b, sizenum nb)
    {
        return InvChHPF(fs, fc, N, atten, a, na, b, nb);
    }
    errnum Bandpass(floatnum fs, floatnum fl, floatnum fh, sizenum N, floatnum* a, sizenum na, floatnum* b,
                    sizenum nb)
    {
        return InvChBPF(fs, fl, fh, N, atten, a, na, b, nb);
    }
    errnum Bandstop(floatnum fs, floatnum fl, floatnum fh, sizenum N, floatnum* a, sizenum na, floatnum* b,
                    sizenum nb)
    {
        return InvChBSF(fs, fl, fh, N, atten, a, na, b, nb);
    }
};

// Calls pair(zs, pr, t) for each pole pair: zs = sin(q pi / (2N)) of its zero index q,
// pr = sh cos(theta_k) and t = |p|^2 of the Chebyshev pole.
template <class Pair>
void Pairs(const InvChebyProto& p, sizenum order, Pair pair)
{
    floatnum theta = kxf::FirstPoleAngle(order);
    // Even orders use q = 1, 3, ... and odd orders q = 2, 4, ...: order 4 gives 1 and 3, order 5
    // gives 2 and 4. The real pole of an odd order belongs to q = 0, whose zero lies at infinity;
    // the callers write it as a separate first stage. Order 1 yields no pair.
    for (sizenum q = (order & 1) ? 2 : 1; q <= order - 1; q += 2, theta += kxf::kDesignPi / order) {
        const floatnum pr = p.sh * std::cos(theta);
        const floatnum pi = p.ch * std::sin(theta);
        pair(std::sin(q * kxf::kDesignPi / (2.0 * order)), pr, pr * pr + pi * pi);
    }
}


}  // namespace

errnum qxInvChebyCascadeCoef(floatnum fs, floatnum fl, floatnum fh, floatnum atten, ZEBIIRFilterPtr filterInfo)
{
    InverseChebyshev family(atten);
    const errnum err = kxf::DesignCascade(fs, fl, fh, filterInfo, family);
    // The coefficients are tested for finiteness only after a successful design, so a design error
    // is returned as it is.
    return err != 0 ? err : kxf::CheckDesignFinite(filterInfo);
}

// Writes two a and three b values per stage with no check of the array sizes: order 5 needs 6 and
// 9.
errnum InvChLPF(floatnum fs, floatnum fc, sizenum order, floatnum atten, floatnum* a, sizenum, floatnum* b, sizenum)
{
    const InvChebyProto p(atten, order);
    const floatnum w = std::tan(kxf::kDesignPi * fc / fs);
    if (order & 1) {
        // The real pole is inverted, hence w / sh. For v = 1 the stage is a[0] = 0 and b = 0.5,
        // 0.5, whose gain at zero frequency is 1.
        const floatnum v = w / p.sh;
        const floatnum d = 1.0 + v;
        a[0] = (v - 1.0) / d;
        a[1] = 0.0;
        b[0] = b[1] = v / d;
        b[2] = 0.0;
        a += 2;
        b += 3;
    }
    Pairs(p, order, [&](floatnum zs, floatnum pr, floatnum t) {
        const floatnum zi = 1.0 / zs;
        const floatnum e2 = zi * zi * w * w;
        const floatnum d2 = w * w / t;
        // The gain d2 / e2 makes numerator and denominator agree at zero frequency: w = 1, zs =
        // 0.5, t = 2 give e2 = 4, d2 = 0.5 and a gain of 0.125.
        kxf::ZeroPairStage(e2, -2.0 * (pr / t) * w, d2, d2 / e2, a, b);
        a += 2;
        b += 3;
    });
    return 0;
}

errnum InvChHPF(floatnum fs, floatnum fc, sizenum order, floatnum atten, floatnum* a, sizenum, floatnum* b, sizenum)
{
    const InvChebyProto p(atten, order);
    const floatnum w = std::tan(kxf::kDesignPi * fc / fs);
    if (order & 1) {
        // The highpass mapping takes the reciprocal of the inverted pole, so sh multiplies w here
        // where the lowpass divides by it.
        const floatnum d = 1.0 + p.sh * w;
        a[0] = (p.sh * w - 1.0) / d;
        a[1] = 0.0;
        b[0] = 1.0 / d;
        b[1] = -1.0 / d;
        b[2] = 0.0;
        a += 2;
        b += 3;
    }
    Pairs(p, order, [&](floatnum zs, floatnum pr, floatnum t) {
        // Both quadratics start with a coefficient of one, so a gain of 1 already gives unity at
        // fs/2.
        kxf::ZeroPairStage(zs * zs * w * w, -2.0 * pr * w, t * w * w, 1.0, a, b);
        a += 2;
        b += 3;
    });
    return 0;
}

errnum InvChBPF(floatnum fs, floatnum fl, floatnum fh, sizenum order, floatnum atten, floatnum* a, sizenum,
                floatnum* b, sizenum)
{
    const InvChebyProto p(atten, order);
    floatnum c1, c2;
    kxf::BandEdges(fs, fl, fh, &c1, &c2);
    if (order & 1) {
        const floatnum d1 = c2 / p.sh;
        const floatnum d = kxf::OddBandDenominator(c1, d1, a);
        // Opposite outer taps with a zero between them put the zeros at zero frequency and fs/2;
        // the last two slots pad the section to fourth order.
        b[0] = d1 / d;
        b[1] = 0.0;
        b[2] = -d1 / d;
        b[3] = b[4] = 0.0;
        a += 4;
        b += 5;
    }
    Pairs(p, order, [&](floatnum zs, floatnum pr, floatnum t) {
        const floatnum zi = 1.0 / zs, zi2 = zi * zi;
        const floatnum t2 = 1.0 / t;
        // g = zs^2 / t, for example 0.25 / 2 = 0.125, brings each stage to unity at the band
        // centre.
        const floatnum g = t2 / zi2;
        const floatnum d1 = -2.0 * c2 * pr / t;
        floatnum d;
        // This call has to come first: it sets d, the divisor the numerator needs.
        kxf::FourthOrderDenominator(d1, t2 * c2 * c2 + 2.0 * c1, c1 * d1, c1 * c1, a, &d);
        kxf::SymmetricNumerator(g, (zi2 * c2 * c2 + 2.0 * c1) * g, c1 * c1 * g, d, b);
        a += 4;
        b += 5;
    });
    return 0;
}

errnum InvChBSF(floatnum fs, floatnum fl, floatnum fh, sizenum order, floatnum atten, floatnum* a, sizenum,
                floatnum* b, sizenum)
{
    const InvChebyProto p(atten, order);
    floatnum c1, c2;
    kxf::BandEdges(fs, fl, fh, &c1, &c2);
    if (order & 1) {
        const floatnum d = kxf::OddBandDenominator(c1, c2 * p.sh, a);
        // The numerator is s^2 + c1 after the bilinear transform, which places the notch inside
        // the stop band.
        b[0] = b[2] = (1.0 + c1) / d;
        b[1] = -2.0 * (1.0 - c1) / d;
        b[3] = b[4] = 0.0;
        a += 4;
        b += 5;
    }
    Pairs(p, order, [&](floatnum zs, floatnum pr, floatnum t) {
        const floatnum zi = 1.0 / zs;
        const floatnum d1 = -2.0 * c2 * pr;
        floatnum d;
        kxf::FourthOrderDenominator(d1, t * c2 * c2 + 2.0 * c1, c1 * d1, c1 * c1, a, &d);
        // The leading 1 and the closing c1^2 equal those of the denominator, so the gain is 1 at
        // both zero frequency and fs/2.
        kxf::SymmetricNumerator(1.0, c2 * c2 / (zi * zi) + 2.0 * c1, c1 * c1, d, b);
        a += 4;
        b += 5;
    });
    return 0;
}
