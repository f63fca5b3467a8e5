/* Peak detection.

   PeakD2010 / PeakD find peaks (PeakType 0) or valleys (1) of data arriving in
   blocks: a quadratic is fitted by least squares to every window of Span samples and
   a peak is where the fitted slope changes sign. The first block carries bit value 1
   in OperationMode, the last bit value 4 (one block may carry both). Between them the
   caller hands back the same PEAKINT record and state array (*h, 5*Span + 3 doubles,
   sized by the first block and emptied after the last block or any failure). Every
   block must hold at least Span samples. Loc counts samples from the start of the
   first block. coreVersion 1 takes out the mean of a flat block (range below 1e-8)
   before the analysis, in the caller's NewData array.

   PeakDetector reports the first index of every run of at least *width samples that
   are not below *threshold. */
#ifndef KESTREL_PEAKDETECT_H
#define KESTREL_PEAKDETECT_H
#include "kestrel/types.h"

typedef struct _PeakDetectApplication {
    FlNum1DH NewData;      /* the block */
    floatnum Threshold;
    sizenum Span;          /* window length, 3 ... 429496728 */
    intnum PeakType;       /* 0 peaks, 1 valleys; any other accepts nothing */
    FlNum1DH Loc;          /* results: fractional sample index, */
    FlNum1DH Ampl;         /* fitted value and */
    FlNum1DH Deriv2;       /* fitted second derivative of each peak */
    sizenum NPeaks;
    intnum OperationMode;  /* bit value 1 first block, 4 last block */
} PEAKAPP;

/* Caller-held state between blocks; the pointers aim into the state array. */
typedef struct _PeakDetectInternal {
    sizenum Span;
    sizenum Index;        /* global index of the next window's first sample */
    sizenum NHistoryPts;
    sizenum Len;
    intnum PrevSign;
    intnum unused;
    floatnum* A;          /* 3 x Span least-squares operator */
    floatnum* FitBuffer;  /* Span */
    floatnum* History;    /* the last Span samples seen */
    floatnum* PrevCoeff;  /* 3 */
    floatnum* Data;       /* the current block */
} PEAKINT;

KESTREL_API errnum PeakD2010(PEAKAPP* PeakDApp, PEAKINT* pPeakInt, FlNum1DH* h, errnum* pErr, intnum coreVersion);
/* PeakD2010 with coreVersion 0. */
KESTREL_API errnum PeakD(PEAKAPP* PeakDApp, PEAKINT* pPeakInt, FlNum1DH* h, errnum* pErr);
/* The code goes to *dsperr; argument errors (-20003 empty, -20013 width outside
   1 ... n - 1) are also the result and empty pHandle. */
KESTREL_API errnum PeakDetector(FlNum1DH xHandle, floatnum* threshold, sizenum* width, sizenum1DH pHandle,
                                sizenum* count, errnum* dsperr);

#endif
