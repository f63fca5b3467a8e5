// Block-wise least-squares peak detection and the threshold run detector.
#pragma once
#include "kestrel/peakdetect.h"

// The core's view of one block. Loc, Ampl and Deriv2 are buffers the core grows
// (ZEBAllocateMem family; the caller frees them with FreePeakBuffers).
typedef struct _PeakDetectApp {
    floatnum* NewData;
    sizenum nData;
    floatnum Threshold;
    sizenum Span;
    intnum PeakType;
    floatnum* Loc;
    floatnum* Ampl;
    floatnum* Deriv2;
    sizenum nOutBuf;
    sizenum NPeaks;
    intnum OperationMode;
} QX_PEAKAPP;

namespace kx {
constexpr sizenum kPeakSpanMin = 3;
// 5 * Span + 3 state values must stay countable in int32.
constexpr sizenum kPeakSpanMax = (2147483647 - 3) / 5;  // 429496728
constexpr intnum kPeakFirstBlock = 1;
constexpr intnum kPeakLastBlock = 4;
inline int64_t PeakStateSize(sizenum span) { return 5 * int64_t(span) + 3; }
}  // namespace kx

// h: the state array of 5 * Span + 3 values (first block: aimed into; later blocks:
// must be the array aimed into, else -20064).
errnum qxPeakD2010(QX_PEAKAPP* PeakApp, PEAKINT* pPeakInt, floatnum* h, intnum scaled);
errnum qxPeakD(QX_PEAKAPP* PeakApp, PEAKINT* pPeakInt, floatnum* h);
void FreePeakBuffers(QX_PEAKAPP* PeakApp);

errnum FillLSFMtrx(floatnum* A, sizenum span, sizenum nc);
void SetInternalPeakPointers(PEAKINT* pPEAKINT, floatnum* p);
void GetDataBuffer(PEAKINT* pPEAKINT, sizenum i, floatnum** pData);
void Normalize_Y(floatnum* y, sizenum ny, intnum peaktype, floatnum* scale);
errnum _dPeakAnalysis(QX_PEAKAPP* PeakApp, PEAKINT* pPEAKINT, intnum scale_flag, floatnum mean);
// PeakParam receives Loc, Ampl, Deriv2; returns 1 for an accepted peak.
int dCheckPeak(const QX_PEAKAPP* PeakApp, const PEAKINT* pPEAKINT, const floatnum* c, floatnum* PeakParam,
               floatnum scale, floatnum offset);
void dSavePeak(QX_PEAKAPP* PeakApp, const floatnum* PeakParam, errnum* pErr);
errnum AddRoom(QX_PEAKAPP* PeakApp);
void SaveHistoryData(PEAKINT* pPEAKINT, floatnum mean);

errnum qxThresholdPeakDetector(const floatnum* x, sizenum n, floatnum threshold, sizenum width, sizenum* p,
                               sizenum* count);
