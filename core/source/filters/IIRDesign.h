// IIR cascade design: the frame every family's core runs (checks, sizes, the work
// array of a structure conversion), the stage-structure conversions, and the
// Butterworth family.
//
// A family supplies its checks and its four stage designers; the frame decides where
// the designers write. Designers write second-order stages for lowpass and highpass and
// fourth-order stages for bandpass and bandstop, from the first element of a and b.
#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "filters/IIRFilter.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

// Merges `stages` second-order stages into (stages + 1) >> 1 fourth-order stages; an
// odd first stage is padded with zeros.
errnum From2ndTo4th(const floatnum* a, sizenum na, const floatnum* b, sizenum nb, sizenum stages,
                    floatnum* resulta, sizenum resultan, floatnum* resultb, sizenum resultbn);
// Splits `stages` fourth-order stages into 2 * stages second-order stages through the
// roots of each stage's polynomials; a stage of degree two or less is followed by a
// pass-through stage. The numerator split assumes b4 = b0 (zeros on the unit circle or
// at +-1, as every band design of the library has).
errnum From4thTo2nd(const floatnum* a, intnum na, const floatnum* b, intnum nb, intnum stages, floatnum* resulta,
                    intnum resultan, floatnum* resultb, intnum resultbn);

// Butterworth: the core and its stage designers (pass band edges prewarped by
// tan(pi f / fs)); every stage is normalised on its own.
errnum qxBwCascadeCoef(floatnum fs, floatnum fl, floatnum fh, ZEBIIRFilterPtr filterInfo);
errnum BwLPF(floatnum fs, floatnum fc, sizenum order, floatnum* a, sizenum na, floatnum* b, sizenum nb);
errnum BwHPF(floatnum fs, floatnum fc, sizenum order, floatnum* a, sizenum na, floatnum* b, sizenum nb);
errnum BwBPF(floatnum fs, floatnum fl, floatnum fh, sizenum order, floatnum* a, sizenum na, floatnum* b,
             sizenum nb);
errnum BwBSF(floatnum fs, floatnum fl, floatnum fh, sizenum order, floatnum* a, sizenum na, floatnum* b,
             sizenum nb);

// Chebyshev (equiripple pass band, ripple r dB) and inverse Chebyshev (equiripple stop
// band, attenuation atten dB reached from the cut-off on).
errnum qxChebyCascadeCoef(floatnum fs, floatnum fl, floatnum fh, floatnum r, ZEBIIRFilterPtr filterInfo);
errnum ChLPF(floatnum fs, floatnum fc, floatnum r, sizenum order, floatnum* a, sizenum na, floatnum* b, sizenum nb);
errnum ChHPF(floatnum fs, floatnum fc, floatnum r, sizenum order, floatnum* a, sizenum na, floatnum* b, sizenum nb);
errnum ChBPF(floatnum fs, floatnum fl, floatnum fh, floatnum r, sizenum order, floatnum* a, sizenum na, floatnum* b,
             sizenum nb);
errnum ChBSF(floatnum fs, floatnum fl, floatnum fh, floatnum r, sizenum order, floatnum* a, sizenum na, floatnum* b,
             sizenum nb);
errnum qxInvChebyCascadeCoef(floatnum fs, floatnum fl, floatnum fh, floatnum atten, ZEBIIRFilterPtr filterInfo);
errnum InvChLPF(floatnum fs, floatnum fc, sizenum order, floatnum atten, floatnum* a, sizenum na, floatnum* b,
                sizenum nb);
errnum InvChHPF(floatnum fs, floatnum fc, sizenum order, floatnum atten, floatnum* a, sizenum na, floatnum* b,
                sizenum nb);
errnum InvChBPF(floatnum fs, floatnum fl, floatnum fh, sizenum order, floatnum atten, floatnum* a, sizenum na,
                floatnum* b, sizenum nb);
errnum InvChBSF(floatnum fs, floatnum fl, floatnum fh, sizenum order, floatnum atten, floatnum* a, sizenum na,
                floatnum* b, sizenum nb);

// Elliptic (ripple r1 dB in the pass band, attenuation r2 dB in the stop band). The
// elliptic-function routines take the complementary modulus kc = sqrt(1 - k^2).
errnum qxElpCascadeCoef(floatnum fs, floatnum fl, floatnum fh, floatnum r1, floatnum r2, ZEBIIRFilterPtr filterInfo);
floatnum cei(floatnum kc);
errnum elp(floatnum u, floatnum kc, floatnum* sn, floatnum* cn, floatnum* dn);
floatnum arcsc(floatnum u, floatnum kc);
floatnum fk(floatnum u);
void EllipticParams(floatnum r1, floatnum r2, sizenum order, floatnum* e, floatnum* k1, floatnum* k1c, floatnum* kk1,
                    floatnum* kk1c, floatnum* k, floatnum* kc, floatnum* kk, floatnum* kkc, floatnum* v0,
                    floatnum* snc, floatnum* cnc, floatnum* dnc);
errnum ElLPF(floatnum fs, floatnum fc, sizenum order, floatnum r1, floatnum r2, floatnum* a, sizenum na, floatnum* b,
             sizenum nb);
errnum ElHPF(floatnum fs, floatnum fc, sizenum order, floatnum r1, floatnum r2, floatnum* a, sizenum na, floatnum* b,
             sizenum nb);
errnum ElBPF(floatnum fs, floatnum fl, floatnum fh, sizenum order, floatnum r1, floatnum r2, floatnum* a, sizenum na,
             floatnum* b, sizenum nb);
errnum ElBSF(floatnum fs, floatnum fl, floatnum fh, sizenum order, floatnum r1, floatnum r2, floatnum* a, sizenum na,
             floatnum* b, sizenum nb);

// Bessel (maximally flat delay), normalised so that the cut-offs are -3 dB points. The
// prototype roots come from a tridiagonal eigenproblem, scaled by sfactor = 1/wc.
errnum qxBesselCascadeCoef_EX(floatnum fs, floatnum fl, floatnum fh, ZEBIIRFilterPtr filterInfo);
errnum RootsBesselPoly(sizenum order, complexnum* roots, floatnum* sfactor);
errnum bsslScaleFactor(floatnum* coeff, sizenum len, floatnum* scale);
errnum BsslScaledLPF(floatnum fs, floatnum fc, sizenum order, floatnum* a, sizenum na, floatnum* b, sizenum nb,
                     complexnum* roots, floatnum sfactor);
errnum BsslScaledHPF(floatnum fs, floatnum fc, sizenum order, floatnum* a, sizenum na, floatnum* b, sizenum nb,
                     complexnum* roots, floatnum sfactor);
errnum BsslScaledBPF(floatnum fs, floatnum fl, floatnum fh, sizenum order, floatnum* a, sizenum na, floatnum* b,
                     sizenum nb, complexnum* roots, floatnum sfactor);
errnum BsslScaledBSF(floatnum fs, floatnum fl, floatnum fh, sizenum order, floatnum* a, sizenum na, floatnum* b,
                     sizenum nb, complexnum* roots, floatnum sfactor);

namespace kxf {

constexpr floatnum kDesignPi = 3.141592653589793;

// Quantities shared by the stage designers: the prototype pole angle of pair k is
// theta_k = pi/2 + (2k + 1) pi / (2N), walked from theta_0 by pi/N.
inline floatnum FirstPoleAngle(sizenum order) { return (kDesignPi / order + kDesignPi) / 2.0; }

// The band designs' prewarped edges: c1 = wh wl, c2 = wh - wl.
inline void BandEdges(floatnum fs, floatnum fl, floatnum fh, floatnum* c1, floatnum* c2)
{
    const floatnum wl = std::tan(kDesignPi * fl / fs);
    const floatnum wh = std::tan(kDesignPi * fh / fs);
    *c1 = wh * wl;
    *c2 = wh - wl;
}

// The fourth-order denominator of a band stage from d1..d4.
inline void FourthOrderDenominator(floatnum d1, floatnum d2, floatnum d3, floatnum d4, floatnum* a, floatnum* d)
{
    const floatnum dd = 1.0 + d1 + d2 + d3 + d4;
    a[0] = (4.0 * d4 - 2.0 * (d1 - d3) - 4.0) / dd;
    a[1] = (6.0 * d4 - 2.0 * d2 + 6.0) / dd;
    a[2] = (4.0 * d4 + 2.0 * (d1 - d3) - 4.0) / dd;
    a[3] = (1.0 - d1 + d2 - d3 + d4) / dd;
    *d = dd;
}

// The real-pole stage of an odd band design with the pole at -t after the band
// transform: its second-order denominator (padded to four), and d.
inline floatnum OddBandDenominator(floatnum c1, floatnum t, floatnum* a)
{
    const floatnum d = 1.0 + c1 + t;
    a[0] = -2.0 * (1.0 - c1) / d;
    a[1] = (1.0 + c1 - t) / d;
    a[2] = a[3] = 0.0;
    return d;
}

// A lowpass or highpass pair stage with zeros on the unit circle (numerator
// g (1 + e2) [1, -2 (1 - e2)/(1 + e2), 1]) and denominator from d1, d2.
inline void ZeroPairStage(floatnum e2, floatnum d1, floatnum d2, floatnum g, floatnum* a, floatnum* b)
{
    const floatnum d = 1.0 + d1 + d2;
    b[0] = b[2] = (1.0 + e2) * g / d;
    b[1] = -2.0 * (1.0 - e2) * g / d;
    a[0] = -2.0 * (1.0 - d2) / d;
    a[1] = (1.0 - d1 + d2) / d;
}

// The symmetric fourth-order numerator from e0, e2, e4 and the denominator's d.
inline void SymmetricNumerator(floatnum e0, floatnum e2, floatnum e4, floatnum d, floatnum* b)
{
    b[0] = b[4] = (e0 + e2 + e4) / d;
    b[1] = b[3] = -4.0 * (e0 - e4) / d;
    b[2] = (6.0 * e0 - 2.0 * e2 + 6.0 * e4) / d;
}

// A family's hooks, all optional: checks run right before and right after the Nyquist
// check, Prepare after the size check (before any work array), and the designers.
struct DesignFamily {
    errnum CheckBeforeNyquist() const { return 0; }
    errnum CheckAfterNyquist() const { return 0; }
    errnum Prepare(intnum /*type*/, sizenum /*order*/) { return 0; }
};

// The design frame: checks in their fixed order, the size check against the requested
// structure, then the design straight into the caller's arrays or into a work array
// that is converted. Nothing is written to a or b before every check has passed.
template <class Family>
errnum DesignCascade(floatnum fs, floatnum fl, floatnum fh, ZEBIIRFilterPtr info, Family& family)
{
    const intnum type = info->type;
    const int64_t order = info->order;
    const int64_t na = info->na, nb = info->nb;
    floatnum* const a = info->a;
    floatnum* const b = info->b;
    const intnum structure = info->filter_structure;

    if (order <= 0) return kx::kOrderErr;
    if (type <= kIIRHighpass) fh = (fs / 2.0 + fl) / 2.0;
    // Written as failed comparisons so that a NaN rate or edge is refused like a bad
    // band instead of designing NaN coefficients.
    if (!(fl > 0.0) || !(fh > 0.0) || !(fl < fh) || !(fs > 0.0)) return kx::kBandsErr;
    errnum err = family.CheckBeforeNyquist();
    if (err != 0) return err;
    if (fh > fs / 2.0) return kx::kCutoffErr;
    if (fl > fs / 2.0) return kx::kCutoffErr;
    err = family.CheckAfterNyquist();
    if (err != 0) return err;
    if (type < kIIRLowpass || type > kIIRBandstop || structure < kIIRSecondOrderStages ||
        structure > kIIRFourthOrderStages)
        return kx::kSelectorErr;

    const bool band = type >= kIIRBandpass;
    const int64_t stages = (order + 1) >> 1;
    const int64_t s4 = (stages + 1) >> 1;
    bool fits;
    if (structure == kIIRSecondOrderStages)
        fits = band ? (4 * stages <= na && 6 * stages <= nb) : (2 * stages <= na && 3 * stages <= nb);
    else
        fits = band ? (4 * stages <= na && 5 * stages <= nb) : (4 * s4 <= na && 5 * s4 <= nb);
    if (!fits) return kx::kCascadeErr;

    err = family.Prepare(type, sizenum(order));
    if (err != 0) return err;

    // A conversion follows when the native stages of the type are not the ones asked for.
    const bool convert = band ? structure == kIIRSecondOrderStages : structure == kIIRFourthOrderStages;
    const int64_t nwa = band ? 4 * stages : 2 * stages;
    const int64_t nwb = band ? 5 * stages : 3 * stages;
    floatnum* work = nullptr;
    if (convert) {
        const size_t bytes = size_t(nwa + nwb) * sizeof(floatnum);
        if (ZEBAllocateMem(&work, bytes) != 0 || !work) return kx::kOutOfMemoryErr;
        for (int64_t i = 0; i < nwa + nwb; ++i) work[i] = 0.0;
    }
    floatnum* const da = convert ? work : a;
    floatnum* const db = convert ? work + nwa : b;
    const sizenum dna = convert ? sizenum(nwa) : info->na;
    const sizenum dnb = convert ? sizenum(nwb) : info->nb;
    const sizenum N = sizenum(order);

    switch (type) {
    case kIIRLowpass: err = family.Lowpass(fs, fl, N, da, dna, db, dnb); break;
    case kIIRHighpass: err = family.Highpass(fs, fl, N, da, dna, db, dnb); break;
    case kIIRBandpass: err = family.Bandpass(fs, fl, fh, N, da, dna, db, dnb); break;
    default: err = family.Bandstop(fs, fl, fh, N, da, dna, db, dnb); break;
    }
    if (err >= 0 && convert) {
        err = band ? From4thTo2nd(work, intnum(nwa), work + nwa, intnum(nwb), intnum(stages), a, info->na, b,
                                  info->nb)
                   : From2ndTo4th(work, sizenum(nwa), work + nwa, sizenum(nwb), sizenum(stages), a, info->na, b,
                                  info->nb);
    } else if (err > 0) {
        err = 0;
    }
    ZEBDisposeMem(work);
    return err;
}

// A design that passed every check but whose arithmetic overflowed: -20063 when any
// written coefficient of a or b is infinite or NaN, else 0.
inline errnum CheckDesignFinite(const ZEBIIRFilterPtr info)
{
    const int64_t stages = (int64_t(info->order) + 1) >> 1;
    const bool band = info->type >= kIIRBandpass;
    const bool second = info->filter_structure == kIIRSecondOrderStages;
    const int64_t s4 = (stages + 1) >> 1;
    const int64_t na = band ? 4 * stages : (second ? 2 * stages : 4 * s4);
    const int64_t nb = band ? (second ? 6 * stages : 5 * stages) : (second ? 3 * stages : 5 * s4);
    for (int64_t i = 0; i < na; ++i)
        if (!std::isfinite(info->a[i])) return kx::kPolyInfNaNErr;
    for (int64_t i = 0; i < nb; ++i)
        if (!std::isfinite(info->b[i])) return kx::kPolyInfNaNErr;
    return 0;
}

}  // namespace kxf
