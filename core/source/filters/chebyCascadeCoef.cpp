// Chebyshev IIR design (equiripple pass band): the prototype poles lie on an ellipse,
// sh cos(theta_k) +- j ch sin(theta_k); an even order starts at the bottom of the ripple
// band, 1/sqrt(1 + eps^2), whose factor one stage carries.
#include <cmath>

#include "filters/IIRDesign.h"

namespace {

// E = 10^(r/10) and the ellipse's half axes sh, ch.
struct ChebyProto {
    // sh and ch are the hyperbolic sine and cosine of asinh(1/eps)/order, so ch^2 - sh^2 = 1. For
    // r = 3 and order 2, E is 1.995, eps 0.998 and alpha 1.555, giving sh = 0.456 and ch = 1.099.
    floatnum E, sh, ch;
    ChebyProto(floatnum r, sizenum order)
    {
        E = std::pow(10.0, 0.1 * r);
        const floatnum eps = std::sqrt(E - 1.0);
        const floatnum alpha = std::pow((1.0 + std::sqrt(E)) / eps, 1.0 / order);
        const floatnum beta = 1.0 / alpha;
        sh = (alpha - beta) / 2.0;
        ch = (alpha + beta) / 2.0;
    }
    // Catches a ripple so small that eps rounds to 0 and one so large that E overflows. It also
    // catches alpha rounding to 1: sh would be 0, which puts the poles on the imaginary axis and
    // makes the odd bandstop stage divide by zero.
    bool Finite() const { return std::isfinite(E) && std::isfinite(sh) && std::isfinite(ch) && sh > 0.0; }
};

// Carries the ripple r, which the four design functions need in addition to the usual arguments.
// Each of them rebuilds ChebyProto from r and the order, so Prepare stores nothing and serves as a
// range test.
struct Chebyshev : kxf::DesignFamily {
    floatnum r;
    explicit Chebyshev(floatnum ripple) : r(ripple) {}
    // A NaN ripple passes this comparison and is stopped by the finite test in Prepare.
    errnum CheckAfterNyquist() const { return r <= 0.0 ? kx::kRippleErr : 0; }
    errnum Prepare(intnum, sizenum order) { return ChebyProto(r, order).Finite() ? 0 : kx::kPolyInfNaNErr; }
    errnum Lowpass(floatnum fs, floatnum fc, sizenum N, floatnum* a, sizenum na, floatnum* b, sizenum nb)
    {
        return ChLPF(fs, fc, r, N, a, na, b, nb);
    }
    errnum Highpass(floatnum fs, floatnum fc, sizenum N, floatnum* a, sizenum na, floatnum* b, sizenum nb)
    {
        return ChHPF(fs, fc, r, N, a, na, b, nb);
    }
    errnum Bandpass(floatnum fs, floatnum fl, floatnum fh, sizenum N, floatnum* a, sizenum na, floatnum* b,
                    sizenum nb)
    {
        return ChBPF(fs, fl, fh, r, N, a, na, b, nb);
    }
    errnum Bandstop(floatnum fs, floatnum fl, floatnum fh, sizenum N, floatnum* a, sizenum na, floatnum* b,
                    sizenum nb)
    {
        return ChBSF(fs, fl, fh, r, N, a, na, b, nb);
    }
};

}  // namespace

errnum qxChebyCascadeCoef(floatnum fs, floatnum fl, floatnum fh, floatnum r, ZEBIIRFilterPtr filterInfo)
{
    Chebyshev family(r);
    const errnum err = kxf::DesignCascade(fs, fl, fh, filterInfo, family);
    // A design error takes precedence; the coefficients are tested for finiteness after a design
    // that returned 0.
    return err != 0 ? err : kxf::CheckDesignFinite(filterInfo);
}

// Pole pairs have real part sh cos(theta) and squared magnitude mag2. Every stage has unit DC gain
// except the first of an even order, which is lowered to 1/sqrt(E).
errnum ChLPF(floatnum fs, floatnum fc, floatnum r, sizenum order, floatnum* a, sizenum, floatnum* b, sizenum)
{
    const ChebyProto p(r, order);
    const floatnum w = std::tan(kxf::kDesignPi * fc / fs);
    if (order & 1) {
        const floatnum v = p.sh * w;
        a[0] = (v - 1.0) / (v + 1.0);
        a[1] = 0.0;
        b[0] = b[1] = v / (v + 1.0);
        b[2] = 0.0;
        a += 2;
        b += 3;
    }
    const floatnum s2 = p.sh * p.sh, c2 = p.ch * p.ch;
    floatnum theta = kxf::FirstPoleAngle(order);
    for (sizenum k = 0; k < order >> 1; ++k, theta += kxf::kDesignPi / order, a += 2, b += 3) {
        // Equals sh^2 cos^2(theta) + ch^2 sin^2(theta), written with the double angle.
        const floatnum mag2 = ((s2 + c2) + (s2 - c2) * std::cos(2.0 * theta)) / 2.0;
        const floatnum k1 = 2.0 * p.sh * w * std::cos(theta);
        const floatnum k2 = w * w * mag2;
        const floatnum den = 1.0 - k1 + k2;
        a[0] = -(2.0 - 2.0 * k2) / den;
        a[1] = (1.0 + k1 + k2) / den;
        // An odd order starts at the top of the ripple band and gets no factor. With r = 3 an even
        // order is multiplied by about 0.708.
        const floatnum g = (k == 0 && !(order & 1)) ? k2 / (std::sqrt(p.E) * den) : k2 / den;
        b[0] = g;
        b[1] = 2.0 * g;
        b[2] = g;
    }
    return 0;
}

// Inverts the prototype poles, so the squared magnitude k0 takes the place that w^2 had in the
// lowpass numerator. Stage gain is 1 at fs/2, again apart from the ripple factor of an even order.
errnum ChHPF(floatnum fs, floatnum fc, floatnum r, sizenum order, floatnum* a, sizenum, floatnum* b, sizenum)
{
    const ChebyProto p(r, order);
    const floatnum w = std::tan(kxf::kDesignPi * fc / fs);
    if (order & 1) {
        const floatnum d = p.sh + w;
        a[0] = (w - p.sh) / d;
        a[1] = 0.0;
        b[0] = p.sh / d;
        b[1] = -p.sh / d;
        b[2] = 0.0;
        a += 2;
        b += 3;
    }
    const floatnum s2 = p.sh * p.sh, c2 = p.ch * p.ch, w2 = w * w;
    floatnum theta = kxf::FirstPoleAngle(order);
    for (sizenum k = 0; k < order >> 1; ++k, theta += kxf::kDesignPi / order, a += 2, b += 3) {
        const floatnum k0 = ((s2 + c2) + (s2 - c2) * std::cos(2.0 * theta)) / 2.0;
        const floatnum k1 = 2.0 * p.sh * w * std::cos(theta);
        const floatnum den = k0 - k1 + w2;
        a[0] = -2.0 * (k0 - w2) / den;
        a[1] = (k0 + k1 + w2) / den;
        const floatnum g = (k == 0 && !(order & 1)) ? k0 / (std::sqrt(p.E) * den) : k0 / den;
        b[0] = g;
        b[1] = -2.0 * g;
        b[2] = g;
    }
    return 0;
}

// Places the ripple factor on the last stage, unlike the lowpass and highpass, which use the
// first. Code that inspects single stages has to allow for that.
errnum ChBPF(floatnum fs, floatnum fl, floatnum fh, floatnum r, sizenum order, floatnum* a, sizenum, floatnum* b,
             sizenum)
{
    const ChebyProto p(r, order);
    floatnum c1, c2;
    kxf::BandEdges(fs, fl, fh, &c1, &c2);
    const floatnum t2 = c2 * p.sh;
    if (order & 1) {
        // A first-order prototype keeps the Butterworth pole at -1.
        const floatnum t = order == 1 ? c2 : t2;
        const floatnum d = kxf::OddBandDenominator(c1, t, a);
        b[0] = t / d;
        b[1] = 0.0;
        b[2] = -t / d;
        b[3] = b[4] = 0.0;
        a += 4;
        b += 5;
    }
    const sizenum m = order >> 1;
    const floatnum s2 = p.sh * p.sh, ch2 = p.ch * p.ch;
    floatnum theta = kxf::FirstPoleAngle(order);
    floatnum* last = b;
    for (sizenum k = 0; k < m; ++k, theta += kxf::kDesignPi / order, a += 4, b += 5) {
        const floatnum t3 = std::cos(theta);
        // The squared pole magnitude again, the same quantity as mag2 in ChLPF. Unlike Butterworth
        // poles these are off the unit circle, so it enters both the S^2 term and the numerator.
        const floatnum k0 = (s2 - ch2) * t3 * t3 + ch2;
        const floatnum e2 = k0 * c2 * c2;
        const floatnum d1 = -2.0 * t2 * t3;
        floatnum d;
        kxf::FourthOrderDenominator(d1, 2.0 * c1 + e2, c1 * d1, c1 * c1, a, &d);
        b[0] = e2 / d;
        b[1] = 0.0;
        b[2] = -2.0 * e2 / d;
        b[3] = 0.0;
        b[4] = e2 / d;
        last = b;
    }
    // last is needed because b already points past the final stage after the loop. Order 1 has no
    // pair, and the coefficients left out here are zero.
    if (m > 0 && !(order & 1)) {
        const floatnum g = 1.0 / std::sqrt(p.E);
        last[0] *= g;
        last[2] *= g;
        last[4] *= g;
    }
    return 0;
}

errnum ChBSF(floatnum fs, floatnum fl, floatnum fh, floatnum r, sizenum order, floatnum* a, sizenum, floatnum* b,
             sizenum)
{
    const ChebyProto p(r, order);
    floatnum c1, c2;
    kxf::BandEdges(fs, fl, fh, &c1, &c2);
    if (order & 1) {
        // Inverting the real pole -sh gives -1/sh, hence the division where the bandpass
        // multiplies.
        const floatnum d = kxf::OddBandDenominator(c1, order == 1 ? c2 : c2 / p.sh, a);
        b[0] = b[2] = (1.0 + c1) / d;
        b[1] = -2.0 * (1.0 - c1) / d;
        b[3] = b[4] = 0.0;
        a += 4;
        b += 5;
    }
    const sizenum m = order >> 1;
    const floatnum s2 = p.sh * p.sh, ch2 = p.ch * p.ch;
    floatnum theta = kxf::FirstPoleAngle(order);
    floatnum* last = b;
    for (sizenum k = 0; k < m; ++k, theta += kxf::kDesignPi / order, a += 4, b += 5) {
        const floatnum t3 = std::cos(theta);
        const floatnum k0 = (s2 - ch2) * t3 * t3 + ch2;
        // The inverse of a pole has its real part divided by the squared magnitude k0. The c2^2
        // term in the next call is divided by k0 for the same reason.
        const floatnum d1 = -2.0 * p.sh * c2 * t3 / k0;
        floatnum d;
        kxf::FourthOrderDenominator(d1, c2 * c2 / k0 + 2.0 * c1, c1 * d1, c1 * c1, a, &d);
        kxf::SymmetricNumerator(1.0, 2.0 * c1, c1 * c1, d, b);
        last = b;
    }
    if (m > 0 && !(order & 1)) {
        const floatnum g = 1.0 / std::sqrt(p.E);
        // All five coefficients are scaled, since the notch numerator generally has odd terms too,
        // unlike the bandpass one.
        for (int i = 0; i < 5; ++i) last[i] *= g;
    }
    return 0;
}
