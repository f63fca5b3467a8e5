// FIR design: the equiripple (Parks-McClellan) engine and the narrow-band
// (interpolated) FIR design and filtering built on it.
#pragma once
#include "kestrel/filters.h"

// filterType 1 symmetric multiband, 2 differentiator, 3 Hilbert transformer (both
// antisymmetric). Taps are written only on success; delta gets the final weighted
// deviation when the exchange ran.
errnum qxEquiRippleIter(sizenum totalBands, const floatnum* amp, const floatnum* weights, floatnum fs,
                        const floatnum* freqs, intnum filterType, sizenum N, floatnum* h, floatnum* delta,
                        intnum maxiter);
errnum qxEquiRipple(sizenum totalBands, const floatnum* amp, const floatnum* weights, floatnum fs,
                    const floatnum* freqs, intnum filterType, sizenum N, floatnum* h, floatnum* delta);
errnum qxParks_McClellan(sizenum bands, const ZEBBandParams* bParams, floatnum fs, intnum fKind, sizenum n,
                         floatnum* coef, floatnum* ripple, intnum maxiter);

// Output types of a narrow-band design.
enum : intnum {
    kNFIRLowpass = 0,
    kNFIRHighpass = 1,
    kNFIRBandpass = 2,
    kNFIRBandstop = 3,
    kNFIRComplementLowpass = 4,
    kNFIRComplementHighpass = 5
};

typedef struct ZEBCoefStruct {
    intnum fltType;
    sizenum interp;
    sizenum Mtaps;
    floatnum* Mcoef;
    sizenum Itaps;
    floatnum* Icoef;  // null and 0 taps when interp is 1
} ZEBCoefStruct;

errnum qxFIRNarrowBandCoef(floatnum fsr, floatnum fp, floatnum fs, floatnum fc, floatnum rp, floatnum Ar,
                           intnum fltType, ZEBCoefStruct** CoefInfoAddr);
errnum qxCalculateNFIRTaps(floatnum fsr, floatnum fp, floatnum fs, floatnum rp, floatnum rs, sizenum* interp,
                           sizenum* Mtaps, sizenum* Itaps);
errnum FindOptimalBandPara(floatnum fsr, floatnum fp, floatnum fs, floatnum fc, floatnum rp, floatnum rs,
                           sizenum* interp, floatnum* fcm, sizenum* Mtaps, sizenum* Itaps, floatnum* deltaf,
                           sizenum* fltnum);
void FindModelFreq(floatnum fsr, floatnum fc, floatnum fs, sizenum interp, floatnum* fcm, sizenum* fltnum);
// type 0: the structure and both tap arrays, 1: the model taps, 2: the interpolation taps.
errnum qxAllocNFIRMem(sizenum Mtaps, sizenum Itaps, intnum type, ZEBCoefStruct** CoefInfoAddr);
void qxFreeNFIRMem(ZEBCoefStruct* CoefInfoPtr, intnum type);
// y gets the full convolution: n + Mtaps - 1 values for interp 1, else
// (Mtaps - 1)*interp + n + Itaps - 1.
errnum qxFIRNarrowBandFiltering(const floatnum* x, sizenum n, ZEBCoefStruct CoefInfo, floatnum* y);
errnum qxModelFilter(const floatnum* x, sizenum n, const floatnum* coef, sizenum m, sizenum interp, floatnum* y);
// Output length of the pair in 64 bits (-1 for a malformed description).
long long NFIROutputLength(sizenum n, sizenum Mtaps, sizenum Itaps, sizenum interp);
