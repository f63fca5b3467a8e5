// Butterworth IIR design: second-order stages for lowpass and highpass, fourth-order
// stages for bandpass and bandstop, the real-pole stage of an odd order first and then
// the pole pairs from the one nearest the imaginary axis.
#include <cmath>

#include "filters/IIRDesign.h"

namespace {

// Needs no Prepare step, since the poles follow directly from the order. The sizes na and nb are
// passed on, but the design functions leave them unnamed and do not test them, so the arrays must
// already hold one stage for every two orders, rounded up.
struct Butterworth : kxf::DesignFamily {
    errnum Lowpass(floatnum fs, floatnum fc, sizenum N, floatnum* a, sizenum na, floatnum* b, sizenum nb)
    {
        return BwLPF(fs, fc, N, a, na, b, nb);
    }
    errnum Highpass(floatnum fs, floatnum fc, sizenum N, floatnum* a, sizenum na, floatnum* b, sizenum nb)
    {
        return BwHPF(fs, fc, N, a, na, b, nb);
    }
    errnum Bandpass(floatnum fs, floatnum fl, floatnum fh, sizenum N, floatnum* a, sizenum na, floatnum* b,
                    sizenum nb)
    {
        return BwBPF(fs, fl, fh, N, a, na, b, nb);
    }
    errnum Bandstop(floatnum fs, floatnum fl, floatnum fh, sizenum N, floatnum* a, sizenum na, floatnum* b,
                    sizenum nb)
    {
        return BwBSF(fs, fl, fh, N, a, na, b, nb);
    }
};

}  // namespace

errnum qxBwCascadeCoef(floatnum fs, floatnum fl, floatnum fh, ZEBIIRFilterPtr filterInfo)
{
    Butterworth family;
    return kxf::DesignCascade(fs, fl, fh, filterInfo, family);
}

namespace {

// Calls stage(u, a, b) for each pole pair of a lowpass or highpass design, with
// u = 2 w cos(theta_k), a and b at the pair's stage.
template <class Stage>
void PolePairs(sizenum order, floatnum w, floatnum* a, floatnum* b, Stage stage)
{
    // Adjacent poles on the unit circle are pi/order apart, so only the first angle is asked for.
    // The order >> 1 steps cover one pole of each conjugate pair; the real pole of an odd order is
    // written by the caller beforehand.
    floatnum theta = kxf::FirstPoleAngle(order);
    for (sizenum k = 0; k < order >> 1; ++k, theta += kxf::kDesignPi / order, a += 2, b += 3)
        stage(2.0 * w * std::cos(theta), a, b);
}

}  // namespace

// Each stage has unit gain at DC, so no overall factor is needed.
errnum BwLPF(floatnum fs, floatnum fc, sizenum order, floatnum* a, sizenum, floatnum* b, sizenum)
{
    const floatnum w = std::tan(kxf::kDesignPi * fc / fs);
    if (order & 1) {
        a[0] = (w - 1.0) / (w + 1.0);
        // A first-order section stored in a second-order slot: the unused coefficients are set to
        // zero and the pointers move by a full stage.
        a[1] = 0.0;
        b[0] = b[1] = w / (w + 1.0);
        b[2] = 0.0;
        a += 2;
        b += 3;
    }
    const floatnum w2 = w * w;
    PolePairs(order, w, a, b, [w2](floatnum u, floatnum* as, floatnum* bs) {
        // For order 2 the pole angle is 135 degrees; with fc = fs/4, w = 1 and u = -1.414, so d =
        // 3.414, a = (0, 0.172) and b[0] = 0.293.
        const floatnum d = 1.0 + w2 - u;
        as[0] = 2.0 * (w2 - 1.0) / d;
        as[1] = (1.0 + w2 + u) / d;
        const floatnum g = w2 / d;
        bs[0] = g;
        bs[1] = 2.0 * g;
        bs[2] = g;
    });
    return 0;
}

// The denominators equal those of BwLPF, because inverting a pole on the unit circle gives its
// conjugate. The numerators differ: zeros at z = 1 and unit gain at fs/2.
errnum BwHPF(floatnum fs, floatnum fc, sizenum order, floatnum* a, sizenum, floatnum* b, sizenum)
{
    const floatnum w = std::tan(kxf::kDesignPi * fc / fs);
    if (order & 1) {
        const floatnum g = 1.0 / (w + 1.0);
        b[0] = g;
        b[1] = -g;
        b[2] = 0.0;
        a[0] = (w - 1.0) * g;
        a[1] = 0.0;
        a += 2;
        b += 3;
    }
    const floatnum w2 = w * w;
    PolePairs(order, w, a, b, [w2](floatnum u, floatnum* as, floatnum* bs) {
        const floatnum g = 1.0 / (1.0 + w2 - u);
        bs[0] = g;
        bs[1] = -2.0 * g;
        bs[2] = g;
        as[0] = 2.0 * (w2 - 1.0) * g;
        as[1] = (1.0 + w2 + u) * g;
    });
    return 0;
}

namespace {


// The pole pairs of a band design: fills the denominators and calls numerator(d, b)
// for each stage's numerator.
template <class Numerator>
void BandPairs(sizenum order, floatnum c1, floatnum c2, floatnum* a, floatnum* b, Numerator numerator)
{
    floatnum theta = kxf::FirstPoleAngle(order);
    for (sizenum k = 0; k < order >> 1; ++k, theta += kxf::kDesignPi / order, a += 4, b += 5) {
        // d1 to d4 are the coefficients below S^4 of (S^2 + c1)^2 - 2 cos(theta) c2 S (S^2 + c1) +
        // c2^2 S^2, the pole pair after the band substitution. Inverting a unit-circle pole gives
        // its conjugate, so bandpass and bandstop share this polynomial.
        const floatnum d1 = -2.0 * c2 * std::cos(theta);
        const floatnum d2 = 2.0 * c1 + c2 * c2;
        const floatnum d3 = c1 * d1;
        const floatnum d4 = c1 * c1;
        floatnum d;
        kxf::FourthOrderDenominator(d1, d2, d3, d4, a, &d);
        // Runs after the denominator because every numerator has to be divided by the same d.
        numerator(d, b);
    }
}

}  // namespace

// The numerator (c2 S)^2 becomes c2^2 (1 - z^-2)^2, which explains the 1, 0, -2, 0, 1 pattern.
errnum BwBPF(floatnum fs, floatnum fl, floatnum fh, sizenum order, floatnum* a, sizenum, floatnum* b, sizenum)
{
    floatnum c1, c2;
    kxf::BandEdges(fs, fl, fh, &c1, &c2);
    if (order & 1) {
        const floatnum d = kxf::OddBandDenominator(c1, c2, a);
        b[0] = c2 / d;
        b[1] = 0.0;
        b[2] = -c2 / d;
        b[3] = b[4] = 0.0;
        a += 4;
        b += 5;
    }
    const floatnum c22 = c2 * c2;
    BandPairs(order, c1, c2, a, b, [c22](floatnum d, floatnum* bs) {
        bs[0] = c22 / d;
        bs[1] = 0.0;
        bs[2] = -2.0 * c22 / d;
        bs[3] = 0.0;
        bs[4] = c22 / d;
    });
    return 0;
}

// The numerator is (S^2 + c1)^2, passed below as the coefficients 1, 2 c1 and c1^2.
errnum BwBSF(floatnum fs, floatnum fl, floatnum fh, sizenum order, floatnum* a, sizenum, floatnum* b, sizenum)
{
    floatnum c1, c2;
    kxf::BandEdges(fs, fl, fh, &c1, &c2);
    if (order & 1) {
        const floatnum d = kxf::OddBandDenominator(c1, c2, a);
        b[0] = b[2] = (1.0 + c1) / d;
        b[1] = -2.0 * (1.0 - c1) / d;
        b[3] = b[4] = 0.0;
        a += 4;
        b += 5;
    }
    BandPairs(order, c1, c2, a, b,
              [c1](floatnum d, floatnum* bs) { kxf::SymmetricNumerator(1.0, 2.0 * c1, c1 * c1, d, bs); });
    return 0;
}
