// Narrow-band FIR design as an interpolated FIR: a model filter acting at every L-th
// sample and an interpolation filter that removes its images, both equiripple.
#include <cmath>
#include <cstdint>

#include "filters/FIRDesign.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

namespace {

// Kaiser's length estimate for the product of the two ripples and the transition
// width df, truncated. Values beyond any designable length are held at a bound so
// the conversion stays defined (the engine then refuses the size).
sizenum KaiserTaps(double ripples, double df, double fsr)
{
    // Example: ripples = 1e-4 and df / fsr = 0.01 give (40 - 13) / 0.146 = 184.9, so 184 taps. A
    // ripple product above about 0.05 makes the numerator, and so the length, negative for a
    // positive df.
    const double n = (-20.0 * std::log10(std::sqrt(ripples)) - 13.0) / (14.6 * df / fsr);
    constexpr double kBound = 1 << 20;
    if (std::isnan(n)) return static_cast<sizenum>(kBound);
    if (n >= kBound) return static_cast<sizenum>(kBound);
    if (n <= -kBound) return -static_cast<sizenum>(kBound);
    return static_cast<sizenum>(n);
}

// A length above 100 starts from 110 % of its estimate.
sizenum Grow10(sizenum n) { return n > 100 ? static_cast<sizenum>(1.1 * static_cast<double>(n)) : n; }

// Multiplies tap k of an odd-length array by (-1)^(k - h), h the centre.
void Modulate(floatnum* c, sizenum taps)
{
    // The centre tap keeps its sign, so the response moves by half the sampling rate without
    // changing polarity. With 5 taps h is 2 and taps 1 and 3 flip.
    const int64_t h = (static_cast<int64_t>(taps) - 1) / 2;
    for (int64_t k = 0; k < taps; ++k)
        if ((k - h) & 1) c[k] = -c[k];
}
void Negate(floatnum* c, sizenum taps)
{
    for (sizenum k = 0; k < taps; ++k) c[k] = -c[k];
}

// Designs one stage with the equiripple engine, growing its length by 5 % until the
// deviation is at most 0.5 rp; `which` 1 the model taps, 2 the interpolation taps.
errnum DesignStage(ZEBCoefStruct** info, intnum which, sizenum taps, bool makeOdd, sizenum bands,
                   const floatnum* amp, const floatnum* wt, const floatnum* freqs, floatnum fsr, floatnum rp)
{
    double ripple = 0.0;
    sizenum designed = taps;
    do {
        // Releases the taps of the previous pass, or on the first pass those the caller allocated,
        // because the allocation below overwrites the pointer.
        qxFreeNFIRMem(*info, which);
        if (makeOdd && (taps & 1) == 0) ++taps;
        errnum rc = which == 1 ? qxAllocNFIRMem(taps, 0, 1, info) : qxAllocNFIRMem(0, taps, 2, info);
        if (rc != 0) return rc;  // the structure is gone with it
        floatnum* c = which == 1 ? (*info)->Mcoef : (*info)->Icoef;
        rc = qxEquiRipple(bands, amp, wt, fsr, freqs, 1, taps, c, &ripple);
        if (rc < 0) {
            // Type 0 also frees the other stage's taps, so after a failure the caller holds a null
            // pointer and must not use the structure.
            qxFreeNFIRMem(*info, 0);
            *info = nullptr;
            return rc;
        }
        designed = taps;
        // Rounding up makes even a short length grow: 3 becomes 4, and 110 becomes 116, then 117
        // if it must be odd. The growth is bounded because qxEquiRipple refuses lengths a little
        // above 4000.
        taps = static_cast<sizenum>(std::ceil(1.05 * static_cast<double>(taps)));
    } while (ripple > 0.5 * rp);
    if (which == 1)
        (*info)->Mtaps = designed;
    else
        (*info)->Itaps = designed;
    return 0;
}

}  // namespace

errnum qxCalculateNFIRTaps(floatnum fsr, floatnum fp, floatnum fs, floatnum rp, floatnum rs, sizenum* interp,
                           sizenum* Mtaps, sizenum* Itaps)
{
    // The minimum of 1 / (L (fs - fp)) + 1 / (fsr / L - fs - fp), to which the two lengths are
    // proportional, rounded to the nearest integer. For fsr = 1000, fp = 10, fs = 20 it is 1000 /
    // (30 + 100) = 7.7, so 8.
    double Ld = std::floor(0.5 + fsr / (fp + fs + std::sqrt((fs - fp) * fsr)));
    // The negated test also turns a NaN into 1, and the upper limit keeps the conversion to an
    // integer in range.
    if (!(Ld >= 1.0)) Ld = 1.0;
    if (Ld > 1e9) Ld = 1e9;
    // The loop lowers L until the model's stop edge L * fs lies below half the sampling rate. This
    // also makes fsr / L exceed 2 fs, so the interpolation filter's transition width is positive.
    sizenum L = static_cast<sizenum>(Ld);
    while (L > 1 && static_cast<double>(L) * fs >= 0.5 * fsr) --L;
    const double half = 0.5 * rp * rs;
    sizenum it = L == 1 ? 0 : KaiserTaps(half, fsr / L - fs - fp, fsr);
    sizenum mt = KaiserTaps(half, L * fs - L * fp, fsr);
    const sizenum n1 = KaiserTaps(rp * rs, fs - fp, fsr);
    // Two stages are kept only if they need fewer taps in total. In the example above, with rp =
    // rs = 0.01, they take 25 + 21 against 184.
    if (static_cast<int64_t>(mt) + it >= n1) {
        L = 1;
        mt = n1;
        it = 0;
    }
    *interp = L;
    *Mtaps = mt;
    *Itaps = it;
    return 0;
}

void FindModelFreq(floatnum fsr, floatnum fc, floatnum fs, sizenum interp, floatnum* fcm, sizenum* fltnum)
{
    const double e = static_cast<double>(interp) * fc;
    // Beyond 1e8 periods of fsr the candidate is skipped before k is searched: unit
    // steps of a large k stop changing it, and the search would not end.
    if (std::isnan(e) || e > 1e8 * fsr) {
        *fcm = 0.0;
        *fltnum = 0;
        return;
    }
    // k becomes the smallest integer that brings e - k * fsr down to fsr or less; the two loops
    // correct a ceil that rounding has put one off.
    double k = 0.0;
    if (e > fsr) {
        k = std::ceil((e - fsr) / fsr);
        while (e - k * fsr > fsr) k += 1.0;
        while (k > 0.0 && e - (k - 1.0) * fsr <= fsr) k -= 1.0;
    }
    if (!(k < 1e8)) {
        *fcm = 0.0;
        *fltnum = 0;
        return;
    }
    double m = e - k * fsr;
    // num counts half periods of fsr from 1. For fsr = 1000, fc = 230 and interp = 3, e is 690,
    // which folds to m = 310 with num = 2.
    sizenum num = 2 * static_cast<sizenum>(k) + 1;
    if (m > 0.5 * fsr) {
        m = fsr - m;
        ++num;
    }
    // The model band must fit strictly between 0 and half the sampling rate, stop edges included;
    // num = 0 marks a factor that cannot be used.
    if (m + interp * fs >= 0.5 * fsr || m - interp * fs <= 0.0) {
        m = 0.0;
        num = 0;
    }
    *fcm = m;
    *fltnum = num;
}

errnum FindOptimalBandPara(floatnum fsr, floatnum fp, floatnum fs, floatnum fc, floatnum rp, floatnum rs,
                           sizenum* interp, floatnum* fcm, sizenum* Mtaps, sizenum* Itaps, floatnum* deltaf,
                           sizenum* fltnum)
{
    const double dfs = fs - fp;
    // The single-stage design is the starting point, so the outputs are valid even when no factor
    // is better.
    const sizenum n1 = KaiserTaps(rp * rs, dfs, fsr);
    *fltnum = 1;
    *interp = 1;
    *Mtaps = n1;
    *Itaps = 0;
    *fcm = fc;
    *deltaf = dfs;
    int64_t best = n1;
    // Factors beyond 2^20 cannot give a designable interpolation filter; the bound
    // keeps the search finite for extreme ratios of fsr to the widths.
    double imaxd = 0.25 * fsr / fs;
    // A band of width 2 * i * fs has to fit into half of fsr, hence the quarter. The negated
    // comparison also catches an infinite or NaN ratio.
    if (!(imaxd < static_cast<double>(1 << 20))) imaxd = 1 << 20;
    const sizenum imax = static_cast<sizenum>(imaxd);
    const double half = 0.5 * rp * rs;
    for (sizenum i = 2; i <= imax; ++i) {
        double m;
        sizenum num;
        FindModelFreq(fsr, fc, fs, i, &m, &num);
        if (num == 0) continue;
        const sizenum mt = KaiserTaps(half, i * dfs, fsr);
        double cur;
        // The transition width runs from the wanted band's pass edge to the stop edge of the
        // nearest image. The first and last bands have one neighbour to remove, the others two, of
        // which the nearer counts: with i = 3 and m = 310 the centres 103.3, 230 and 436.7 give
        // (1000 - 620) / 3 = 126.7 less fs + fp. FindModelFreq's limits on m keep the result
        // positive.
        if (num == 1)
            cur = (fsr - 2.0 * m) / i - fs - fp;
        else if (num == i)
            cur = (i & 1) ? 2.0 * m / i - fs - fp : (fsr - 2.0 * m) / i - fs - fp;
        else
            cur = m > 0.25 * fsr ? (fsr - 2.0 * m) / i - fs - fp : 2.0 * m / i - fs - fp;
        const sizenum it = KaiserTaps(half, cur, fsr);
        // The strict comparison lets the smaller factor win a tie.
        if (static_cast<int64_t>(mt) + it < best) {
            best = static_cast<int64_t>(mt) + it;
            *interp = i;
            *fltnum = num;
            *fcm = m;
            *deltaf = cur;
            *Mtaps = mt;
            *Itaps = it;
        }
    }
    return 0;
}

errnum qxAllocNFIRMem(sizenum Mtaps, sizenum Itaps, intnum type, ZEBCoefStruct** CoefInfoAddr)
{
    if (Mtaps < 0 || Itaps < 0) return kx::kFIRParamsErr;
    // Frees the whole structure for types 1 and 2 as well, so a failed reallocation of one stage
    // loses the other too.
    auto fail = [&]() {
        qxFreeNFIRMem(*CoefInfoAddr, 0);
        *CoefInfoAddr = nullptr;
        return kx::kOutOfMemoryErr;
    };
    // Type 0 creates the structure with null tap pointers, so that fail can release it half built;
    // types 1 and 2 need an existing one and fill in a single array, whose old contents must have
    // been freed.
    if (type == 0) {
        ZEBCoefStruct* s = nullptr;
        if (ZEBAllocateMem(&s, sizeof(ZEBCoefStruct)) != 0 || !s) {
            *CoefInfoAddr = nullptr;
            return kx::kOutOfMemoryErr;
        }
        *s = ZEBCoefStruct{0, 1, Mtaps, nullptr, Itaps, nullptr};
        *CoefInfoAddr = s;
    }
    ZEBCoefStruct* s = *CoefInfoAddr;
    if (!s) return kx::kOutOfMemoryErr;
    if (type == 0 || type == 1) {
        s->Mtaps = Mtaps;
        if (Mtaps > 0 &&
            (ZEBAllocateMem(&s->Mcoef, static_cast<size_t>(Mtaps) * sizeof(floatnum)) != 0 || !s->Mcoef))
            return fail();
    }
    if (type == 0 || type == 2) {
        s->Itaps = Itaps;
        if (Itaps > 0 &&
            (ZEBAllocateMem(&s->Icoef, static_cast<size_t>(Itaps) * sizeof(floatnum)) != 0 || !s->Icoef))
            return fail();
    }
    return 0;
}

void qxFreeNFIRMem(ZEBCoefStruct* s, intnum type)
{
    if (!s) return;
    if (type == 0 || type == 1) {
        if (s->Mcoef) ZEBDisposeMem(s->Mcoef);
        s->Mcoef = nullptr;
        if (type == 1) s->Mtaps = 0;
    }
    if (type == 0 || type == 2) {
        if (s->Icoef) ZEBDisposeMem(s->Icoef);
        s->Icoef = nullptr;
        if (type == 2) s->Itaps = 0;
    }
    // Comes last because the tap pointers are read from the structure; the caller's own pointer is
    // left dangling and has to be cleared there.
    if (type == 0) ZEBDisposeMem(s);
}

errnum qxFIRNarrowBandCoef(floatnum fsr, floatnum fp, floatnum fs, floatnum fc, floatnum rp, floatnum Ar,
                           intnum fltType, ZEBCoefStruct** CoefInfoAddr)
{
    *CoefInfoAddr = nullptr;
    double rs = std::pow(10.0, Ar / -20.0);
    intnum out = fltType;
    auto exchange = [&]() {
        const double t = rp;
        rp = rs;
        rs = t;
    };
    // Swaps pass and stop band and mirrors them about a quarter of fsr, turning a wide lowpass
    // into a narrow one: for fsr = 1000, edges 400 and 420 become 80 and 100. The ripples change
    // roles with the bands, so exchange follows.
    auto complement = [&]() {
        const double a = 0.5 * fsr - fs, b = 0.5 * fsr - fp;
        fp = a;
        fs = b;
    };
    if (fltType == 0) {
        if (fp > 0.25 * fsr) {
            complement();
            exchange();
            out = kNFIRComplementLowpass;
        }
    } else if (fltType == 1) {
        // A highpass is designed as its lowpass mirror image and shifted back by Modulate at the
        // end.
        const double a = 0.5 * fsr - fp, b = 0.5 * fsr - fs;
        fp = a;
        fs = b;
        if (fp > 0.25 * fsr) {
            complement();
            exchange();
            out = kNFIRComplementHighpass;
        }
    } else if (fltType == 2) {
        // The band types give full widths, while the design works with half widths around fc.
        fp *= 0.5;
        fs *= 0.5;
    } else if (fltType == 3) {
        // A bandstop is designed as the bandpass over its stop band, so widths and ripples trade
        // places.
        const double a = 0.5 * fs, b = 0.5 * fp;
        fp = a;
        fs = b;
        exchange();
    }
    // DesignStage holds the passband deviation to 0.5 rp; with this weight the stop band deviation
    // is then at most 0.5 rp / stopwt = rs.
    const double stopwt = 0.5 * rp / rs;
    // Written as a negation so that NaN edges are refused too.
    if (!(0.0 < fp && fp < fs && fs < 0.5 * fsr)) return kx::kFIRParamsErr;
    if (fltType < 0 || fltType > 3) return kx::kFIRParamsErr;
    if (!(rs > 0.0 && rp > 0.0)) return kx::kFIRParamsErr;

    sizenum L = 1, Mtaps = 0, Itaps = 0, fltnum = 1;
    double fcm = fc, deltaf = 0.0;
    const bool band = fltType >= 2;
    if (!band)
        qxCalculateNFIRTaps(fsr, fp, fs, rp, rs, &L, &Mtaps, &Itaps);
    else
        FindOptimalBandPara(fsr, fp, fs, fc, rp, rs, &L, &fcm, &Mtaps, &Itaps, &deltaf, &fltnum);
    Mtaps = Grow10(Mtaps);
    Itaps = Grow10(Itaps);
    if (Mtaps < 0 || Itaps < 0) return kx::kFIRParamsErr;

    errnum rc = qxAllocNFIRMem(Mtaps, Itaps, 0, CoefInfoAddr);
    if (rc != 0) return rc;
    ZEBCoefStruct* s = *CoefInfoAddr;
    s->interp = L;
    s->fltType = out;

    const double half = 0.5 * fsr;
    floatnum amp[3], wt[3], fr[6];
    sizenum nb;
    if (!band) {
        nb = 2;
        // The model acts on every L-th sample, which compresses its response by L, so its edges
        // are specified L times wider.
        amp[0] = 1; wt[0] = 1; fr[0] = 0; fr[1] = L * fp;
        amp[1] = 0; wt[1] = stopwt; fr[2] = L * fs; fr[3] = half;
    } else {
        nb = 3;
        amp[0] = 0; wt[0] = stopwt; fr[0] = 0; fr[1] = fcm - L * fs;
        amp[1] = 1; wt[1] = 1; fr[2] = fcm - L * fp; fr[3] = fcm + L * fp;
        amp[2] = 0; wt[2] = stopwt; fr[4] = fcm + L * fs; fr[5] = half;
    }
    // Every type but the plain lowpass gets an odd length: Modulate needs a centre tap, and the
    // engine refuses an even length when the last band passes.
    rc = DesignStage(CoefInfoAddr, 1, Mtaps, out != kNFIRLowpass, nb, amp, wt, fr, fsr, rp);
    if (rc != 0) return rc;
    s = *CoefInfoAddr;

    if (L > 1) {
        if (!band) {
            nb = 2;
            amp[0] = 1; wt[0] = 1; fr[0] = 0; fr[1] = fp;
            // The first image of the model is centred on fsr / L, so its lower stop edge is where
            // this filter must begin to attenuate.
            amp[1] = 0; wt[1] = stopwt; fr[2] = fsr / L - fs; fr[3] = half;
        } else if (fltnum == 1) {
            nb = 2;
            amp[0] = 1; wt[0] = 1; fr[0] = 0; fr[1] = fc + fp;
            amp[1] = 0; wt[1] = stopwt; fr[2] = fc + fp + deltaf; fr[3] = half;
        } else if (fltnum == L) {
            // The wanted band is the highest one, so a highpass removes all the images below it.
            nb = 2;
            amp[0] = 0; wt[0] = stopwt; fr[0] = 0; fr[1] = fc - fp - deltaf;
            amp[1] = 1; wt[1] = 1; fr[2] = fc - fp; fr[3] = half;
        } else {
            nb = 3;
            amp[0] = 0; wt[0] = stopwt; fr[0] = 0; fr[1] = fc - fp - deltaf;
            amp[1] = 1; wt[1] = 1; fr[2] = fc - fp; fr[3] = fc + fp;
            amp[2] = 0; wt[2] = stopwt; fr[4] = fc + fp + deltaf; fr[5] = half;
        }
        rc = DesignStage(CoefInfoAddr, 2, Itaps, out != kNFIRLowpass, nb, amp, wt, fr, fsr, rp);
        if (rc != 0) return rc;
        s = *CoefInfoAddr;
    }

    // The interpolation taps when there are two stages, else the model taps.
    floatnum* last = L > 1 ? s->Icoef : s->Mcoef;
    const sizenum lastTaps = L > 1 ? s->Itaps : s->Mtaps;
    const bool modulate = out == kNFIRHighpass || out == kNFIRComplementLowpass;
    if (modulate) {
        Modulate(last, lastTaps);
        // Shifting by half the sampling rate replaces z by -z, which leaves z^L unchanged for even
        // L; only an odd L needs the model modulated too. With L = 1 the model is already the last
        // stage.
        if (L > 1 && (L & 1)) Modulate(s->Mcoef, s->Mtaps);
    }
    // One stage alone is negated, since negating both would cancel out in the cascade.
    if (out == kNFIRBandstop || out == kNFIRComplementLowpass || out == kNFIRComplementHighpass)
        Negate(last, lastTaps);
    return 0;
}
