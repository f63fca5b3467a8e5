// Elliptic IIR design: equiripple pass and stop bands, prototype poles and zeros from
// the Jacobi functions of the selectivity modulus; an even order starts at the bottom
// of the ripple band, 1/sqrt(1 + eps^2), carried by its first pair.
#include <cmath>

#include "filters/IIRDesign.h"

namespace {

// Designs a digital elliptic filter as a cascade of stages from a ripple and an attenuation in dB.
// The methods here check those two values and pass each request on to ElLPF, ElHPF, ElBPF or
// ElBSF. Each of these builds an ElProto for the order, writes the real-pole stage first when the
// order is odd, then one stage per pole pair, with the band edges mapped through tangents as the
// bilinear transform needs. The pointers a and b advance after each stage, so the stages must be
// written in sequence.
struct Elliptic : kxf::DesignFamily {
    floatnum r1, r2;
    Elliptic(floatnum ripple, floatnum atten) : r1(ripple), r2(atten) {}
    // r1 > 0 keeps e above zero, which EllipticParams divides by, and r1 < r2 keeps the modulus k1
    // below 1; equal values would give k1 = 1 and a complement of 0.
    errnum CheckAfterNyquist() const
    {
        if (r1 <= 0.0) return kx::kRippleErr;
        if (r2 <= 0.0) return kx::kAttenuationErr;
        if (r1 >= r2) return kx::kRippleAttenErr;
        return 0;
    }
    errnum Lowpass(floatnum fs, floatnum fc, sizenum N, floatnum* a, sizenum na, floatnum* b, sizenum nb)
    {
        return ElLPF(fs, fc, N, r1, r2, a, na, b, nb);
    }
    errnum Highpass(floatnum fs, floatnum fc, sizenum N, floatnum* a, sizenum na, floatnum* b, sizenum nb)
    {
        return ElHPF(fs, fc, N, r1, r2, a, na, b, nb);
    }
    errnum Bandpass(floatnum fs, floatnum fl, floatnum fh, sizenum N, floatnum* a, sizenum na, floatnum* b,
                    sizenum nb)
    {
        return ElBPF(fs, fl, fh, N, r1, r2, a, na, b, nb);
    }
    errnum Bandstop(floatnum fs, floatnum fl, floatnum fh, sizenum N, floatnum* a, sizenum na, floatnum* b,
                    sizenum nb)
    {
        return ElBSF(fs, fl, fh, N, r1, r2, a, na, b, nb);
    }
};

// The prototype of an order: the odd stage's real pole and, per pair, the pole
// (-pr +- j pi), its zero +-j zi and its gain factor.
struct ElProto {
    floatnum e, k, kc, kk, snc, cnc, dnc;
    sizenum order;
    ElProto(floatnum r1, floatnum r2, sizenum n) : order(n)
    {
        floatnum k1, k1c, kk1, kk1c, kkc, v0;
        EllipticParams(r1, r2, n, &e, &k1, &k1c, &kk1, &kk1c, &k, &kc, &kk, &kkc, &v0, &snc, &cnc, &dnc);
    }
    // The pole formula of Pairs at i = 0, where sn = 0 and cn = dn = 1; it reduces to snc / cnc.
    floatnum OddPole() const { return snc * cnc / (1.0 - snc * snc); }
    // pair(pr, pi, zi, scale) for i = 2, 4, ... (odd N) or 1, 3, ... (even N).
    template <class Pair>
    void Pairs(Pair pair) const
    {
        // Order 5 visits i = 2, 4 and order 4 visits i = 1, 3; order 1 has no pair. Since i stays
        // between 0 and order, sn is not 0 and the zero 1 / (k sn) is finite.
        for (sizenum i = (order & 1) ? 2 : 1; i <= order - 1; i += 2) {
            floatnum sn, cn, dn;
            elp(i * kk / order, kc, &sn, &cn, &dn);
            const floatnum den0 = 1.0 - dn * dn * snc * snc;
            const floatnum pr = cn * dn * snc * cnc / den0;
            const floatnum pi = sn * dnc / den0;
            // With 1 dB of ripple e * e is 0.2589 and this gives 0.8913, which is -1 dB.
            const floatnum scale = (i == 1) ? 1.0 / std::sqrt(1.0 + e * e) : 1.0;
            pair(pr, pi, 1.0 / (k * sn), scale);
        }
    }
};

}  // namespace

errnum qxElpCascadeCoef(floatnum fs, floatnum fl, floatnum fh, floatnum r1, floatnum r2, ZEBIIRFilterPtr filterInfo)
{
    Elliptic family(r1, r2);
    const errnum err = kxf::DesignCascade(fs, fl, fh, filterInfo, family);
    // A design error takes precedence; the finite check runs only on a completed design.
    return err != 0 ? err : kxf::CheckDesignFinite(filterInfo);
}

errnum ElLPF(floatnum fs, floatnum fc, sizenum order, floatnum r1, floatnum r2, floatnum* a, sizenum, floatnum* b,
             sizenum)
{
    const ElProto p(r1, r2, order);
    const floatnum w = std::tan(kxf::kDesignPi * fc / fs);
    if (order & 1) {
        const floatnum v = p.OddPole() * w;
        // The stage v / (s + v) with s = (1 - z^-1) / (1 + z^-1). The leading denominator 1 is not
        // stored, so a takes two values per stage and b three, padded with zeros here.
        const floatnum d = 1.0 + v;
        a[0] = (v - 1.0) / d;
        a[1] = 0.0;
        b[0] = b[1] = v / d;
        b[2] = 0.0;
        a += 2;
        b += 3;
    }
    p.Pairs([&](floatnum pr, floatnum pi, floatnum zi, floatnum scale) {
        const floatnum e2 = zi * zi * w * w;
        const floatnum d2 = (pi * pi + pr * pr) * w * w;
        // The gain d2 / e2 cancels the section's own dc gain e2 / d2, leaving scale at dc.
        kxf::ZeroPairStage(e2, 2.0 * pr * w, d2, scale * d2 / e2, a, b);
        a += 2;
        b += 3;
    });
    return 0;
}

errnum ElHPF(floatnum fs, floatnum fc, sizenum order, floatnum r1, floatnum r2, floatnum* a, sizenum, floatnum* b,
             sizenum)
{
    const ElProto p(r1, r2, order);
    const floatnum w = std::tan(kxf::kDesignPi * fc / fs);
    if (order & 1) {
        // Highpass replaces s by w / s, so the pole moves to w / OddPole() and the gain is 1 at
        // half the sampling rate.
        const floatnum v = w / p.OddPole();
        const floatnum d = 1.0 + v;
        a[0] = (v - 1.0) / d;
        a[1] = 0.0;
        b[0] = 1.0 / d;
        b[1] = -1.0 / d;
        b[2] = 0.0;
        a += 2;
        b += 3;
    }
    p.Pairs([&](floatnum pr, floatnum pi, floatnum zi, floatnum scale) {
        const floatnum t = pi * pi + pr * pr;
        kxf::ZeroPairStage(w * w / (zi * zi), 2.0 * pr * w / t, w * w / t, scale, a, b);
        a += 2;
        b += 3;
    });
    return 0;
}

errnum ElBPF(floatnum fs, floatnum fl, floatnum fh, sizenum order, floatnum r1, floatnum r2, floatnum* a, sizenum,
             floatnum* b, sizenum)
{
    const ElProto p(r1, r2, order);
    floatnum c1, c2;
    kxf::BandEdges(fs, fl, fh, &c1, &c2);
    if (order & 1) {
        const floatnum d1 = p.OddPole() * c2;
        const floatnum d = kxf::OddBandDenominator(c1, d1, a);
        b[0] = d1 / d;
        b[1] = 0.0;
        b[2] = -d1 / d;
        b[3] = b[4] = 0.0;
        a += 4;
        b += 5;
    }
    p.Pairs([&](floatnum pr, floatnum pi, floatnum zi, floatnum scale) {
        const floatnum t = pi * pi + pr * pr;
        const floatnum g = t * scale / (zi * zi);
        const floatnum d1 = 2.0 * c2 * pr;
        floatnum d;
        // Both polynomials come from putting (s^2 + c1) / (c2 s) for s in the pair's section,
        // which doubles its order; g leaves a gain of scale at the band centre s^2 = -c1.
        kxf::FourthOrderDenominator(d1, t * c2 * c2 + 2.0 * c1, c1 * d1, c1 * c1, a, &d);
        kxf::SymmetricNumerator(g, (zi * zi * c2 * c2 + 2.0 * c1) * g, c1 * c1 * g, d, b);
        a += 4;
        b += 5;
    });
    return 0;
}

errnum ElBSF(floatnum fs, floatnum fl, floatnum fh, sizenum order, floatnum r1, floatnum r2, floatnum* a, sizenum,
             floatnum* b, sizenum)
{
    const ElProto p(r1, r2, order);
    floatnum c1, c2;
    kxf::BandEdges(fs, fl, fh, &c1, &c2);
    if (order & 1) {
        // Bandstop uses the inverse mapping c2 s / (s^2 + c1), hence the division by the pole
        // where ElBPF multiplies.
        const floatnum d = kxf::OddBandDenominator(c1, c2 / p.OddPole(), a);
        b[0] = b[2] = (1.0 + c1) / d;
        b[1] = -2.0 * (1.0 - c1) / d;
        b[3] = b[4] = 0.0;
        a += 4;
        b += 5;
    }
    p.Pairs([&](floatnum pr, floatnum pi, floatnum zi, floatnum scale) {
        const floatnum t = pi * pi + pr * pr;
        const floatnum d1 = 2.0 * pr * c2 / t;
        floatnum d;
        kxf::FourthOrderDenominator(d1, c2 * c2 / t + 2.0 * c1, c1 * d1, c1 * c1, a, &d);
        kxf::SymmetricNumerator(scale, (c2 * c2 / (zi * zi) + 2.0 * c1) * scale, c1 * c1 * scale, d, b);
        a += 4;
        b += 5;
    });
    return 0;
}
