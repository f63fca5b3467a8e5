// IIR filtering with caller-held state: the cascade description shared with the IIR
// designs, and the cascade and direct-form cores for real and complex data.
#pragma once
#include "kestrel/types.h"

// Filter type codes written by the designs (the filtering cores do not read them).
enum : intnum { kIIRLowpass = 0, kIIRHighpass = 1, kIIRBandpass = 2, kIIRBandstop = 3 };
// Stage structure: second-order or fourth-order stages.
enum : intnum { kIIRSecondOrderStages = 0, kIIRFourthOrderStages = 1 };

// A cascade of K stages of size m (2 or 4): na = m*K, nb = (m+1)*K, ns = m*K.
// Stage k uses a[k*m .. k*m+m-1] = a1..am (a0 = 1 implied), b[k*(m+1) ..] = b0..bm
// and s[k*m ..] = its intermediate values w, most recent first. The structure owns
// none of the arrays it points to.
typedef struct ZEBCascadeFilterInfo {
    intnum type;
    sizenum order;  // K = (order + 1) >> 1 stages
    intnum reset;   // non-zero: the core zeroes s, then writes 0 here
    sizenum na;
    floatnum* a;
    sizenum nb;
    floatnum* b;
    sizenum ns;
    floatnum* s;
    intnum filter_structure;
} ZEBCascadeFilterInfo, ZEBIIRFilterInfo, *ZEBIIRFilterPtr;

// The same for a complex signal: real coefficients, complex state.
typedef struct ZEBCxSigCascadeFilterInfo {
    intnum type;
    sizenum order;
    intnum reset;
    sizenum na;
    floatnum* a;
    sizenum nb;
    floatnum* b;
    sizenum ns;
    complexnum* s;
} ZEBCxSigCascadeFilterInfo, ZEBCxSigIIRFilterInfo, *ZEBCxSigIIRFilterPtr;

// Cascade form (direct form II per stage). y may be x. Nothing is allocated and no
// output is flushed.
errnum qxIIRCascadeFiltering(const floatnum* x, sizenum n, ZEBIIRFilterPtr filterInfo, floatnum* y);
errnum qxCxSigIIRCascadeFiltering(const complexnum* x, sizenum n, ZEBCxSigIIRFilterPtr filterInfo,
                                  complexnum* y);
errnum GenIIRFilterStages(sizenum stage_size, sizenum stage_num, const floatnum* x, sizenum n, const floatnum* a,
                          sizenum na, const floatnum* b, sizenum nb, floatnum* s, floatnum* y);
errnum CxGenIIRFilterStages(sizenum stage_size, sizenum stage_num, const complexnum* x, sizenum n,
                            const floatnum* a, sizenum na, const floatnum* b, sizenum nb, complexnum* s,
                            complexnum* y);

// Direct form: a = [a0 .. a(na-1)] (a0 the divisor), b = [b0 .. b(nb-1)]; x1 holds the
// last nb-1 inputs and y1 the last na-1 outputs, oldest first. y may be x. With
// na < 1, a null or y1 null the filter is the FIR b and y1 is not touched.
// IIR outputs of magnitude at most DBL_MIN (each part of a complex one) become +0.
errnum qxIIRDirectFiltering(const floatnum* x, sizenum n, const floatnum* a, floatnum* y1, sizenum na,
                            const floatnum* b, floatnum* x1, sizenum nb, floatnum* y);
errnum qxCxSigIIRDirectFiltering(const complexnum* x, sizenum n, const floatnum* a, complexnum* y1, sizenum na,
                                 const floatnum* b, complexnum* x1, sizenum nb, complexnum* y);
errnum qxCxIIRDirectFiltering(const complexnum* x, sizenum n, const complexnum* a, complexnum* y1, sizenum na,
                              const complexnum* b, complexnum* x1, sizenum nb, complexnum* y);
errnum qxCxIIRReSigDirectFiltering(const floatnum* x, sizenum n, const complexnum* a, complexnum* y1,
                                   sizenum na, const complexnum* b, floatnum* x1, sizenum nb, complexnum* y);

// The two paths of each direct core.
errnum Gen_IIR_Filter(const floatnum* x, sizenum n, const floatnum* a, floatnum* y1, sizenum na,
                      const floatnum* b, floatnum* x1, sizenum nb, floatnum* y);
errnum Gen_FIR_Filter(const floatnum* x, sizenum n, const floatnum* b, floatnum* x1, sizenum nb, floatnum* y);
errnum CxSigGen_IIR_Filter(const complexnum* x, sizenum n, const floatnum* a, complexnum* y1, sizenum na,
                           const floatnum* b, complexnum* x1, sizenum nb, complexnum* y);
errnum CxSigGen_FIR_Filter(const complexnum* x, sizenum n, const floatnum* b, complexnum* x1, sizenum nb,
                           complexnum* y);
errnum CxGen_IIR_Filter(const complexnum* x, sizenum n, const complexnum* a, complexnum* y1, sizenum na,
                        const complexnum* b, complexnum* x1, sizenum nb, complexnum* y);
errnum CxGen_FIR_Filter(const complexnum* x, sizenum n, const complexnum* b, complexnum* x1, sizenum nb,
                        complexnum* y);
errnum CxGen_IIR_ReSig_Filter(const floatnum* x, sizenum n, const complexnum* a, complexnum* y1, sizenum na,
                              const complexnum* b, floatnum* x1, sizenum nb, complexnum* y);
errnum CxGen_FIR_ReSig_Filter(const floatnum* x, sizenum n, const complexnum* b, floatnum* x1, sizenum nb,
                              complexnum* y);
