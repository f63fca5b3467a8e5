// Block-wise peak detection and the threshold run detector.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "JX/build/mac/Init/InitFini.h"
#include "JX/source/frame/JXFrame.h"
#include "JX/source/linalg/LAFrame.h"
#include "kestrel/peakdetect.h"
#include "peakDetector/PeakDetector.h"

namespace {
// Copies n core results into a host array sized to n; the host's code on failure.
int32 Deliver(FlNum1DH h, const floatnum* v, sizenum n)
{
    int32 rc = jx::SetSize(h, n);
    if (rc == 0 && n > 0) std::memcpy(jx::Data(h), v, sizeof(floatnum) * n);
    return rc;
}
}  // namespace

errnum PeakD2010(PEAKAPP* app, PEAKINT* st, FlNum1DH* h, errnum* pErr, intnum coreVersion)
{
    errnum local = 0;
    if (!pErr) pErr = &local;
    *pErr = 0;
    if (!app || !st || !h) {
        if (app) jx::EmptyAll(app->Loc, app->Ampl, app->Deriv2);
        if (h) jx::Empty(*h);
        return *pErr = kx::kNoStateErr;
    }
    FlNum1DH state = *h;
    QX_PEAKAPP core{};
    core.NewData = jx::Data(app->NewData);
    core.nData = jx::Count(app->NewData);
    core.Threshold = app->Threshold;
    core.Span = app->Span;
    core.PeakType = app->PeakType;
    core.OperationMode = app->OperationMode;
    const sizenum span = app->Span;
    errnum e = 0;
    if (span < kx::kPeakSpanMin || span > kx::kPeakSpanMax) {
        e = kx::kSelectorErr;
    } else if (jx::SameHandle(state, app->NewData)) {
        // Sizing the state would move the block under the core, which then writes its
        // operator over the samples.
        e = kx::kInconsistentSizesErr;
    } else if (app->OperationMode & kx::kPeakFirstBlock) {
        // A short block is refused before the state is sized: it must not cost 5 * Span
        // values. Later blocks check the state first; the core refuses a short one.
        if (core.nData < span)
            e = kx::kPeakWidthErr;
        else if (jx::SetSize(state, kx::PeakStateSize(span)) != 0)
            e = kx::kOutOfMemoryErr;
    } else if (span != st->NHistoryPts) {
        e = kx::kPeakStateErr;
    } else if (jx::Count(state) != kx::PeakStateSize(span) || jx::Data(state) != st->A) {
        // Emptied after an earlier last block or failure, or moved since the first
        // block: the record's pointers no longer aim into live state.
        e = kx::kNoStateErr;
    }
    if (e == 0) {
        floatnum* s = jx::Data(state);
        e = jxla::Locked(&gZEBMutex, [&] {
            return coreVersion == 0 ? qxPeakD(&core, st, s) : qxPeakD2010(&core, st, s, 1);
        });
    }
    if (e == 0) {
        app->NPeaks = core.NPeaks;
        int32 rc = Deliver(app->Loc, core.Loc, core.NPeaks);
        if (rc == 0) rc = Deliver(app->Ampl, core.Ampl, core.NPeaks);
        if (rc == 0) rc = Deliver(app->Deriv2, core.Deriv2, core.NPeaks);
        e = rc;
    }
    FreePeakBuffers(&core);
    if (e != 0) jx::EmptyAll(app->Loc, app->Ampl, app->Deriv2);
    if (e != 0 || (app->OperationMode & kx::kPeakLastBlock)) jx::Empty(state);
    return *pErr = e;
}

errnum PeakD(PEAKAPP* PeakDApp, PEAKINT* pPeakInt, FlNum1DH* h, errnum* pErr)
{
    return PeakD2010(PeakDApp, pPeakInt, h, pErr, 0);
}

errnum PeakDetector(FlNum1DH xHandle, floatnum* threshold, sizenum* width, sizenum1DH pHandle, sizenum* count,
                    errnum* dsperr)
{
    errnum localErr = 0;
    sizenum localCount = 0;
    if (!dsperr) dsperr = &localErr;
    if (!count) count = &localCount;
    *count = 0;
    *dsperr = 0;
    const sizenum n = jx::Count(xHandle);
    const sizenum w = width ? *width : 0;
    errnum e = 0;
    if (n < 1)
        e = kx::kEmptyArrayErr;
    else if (w < 1 || w >= n || !threshold)
        e = kx::kPeakWidthErr;
    if (e != 0) {
        jx::Empty(pHandle);
        return *dsperr = e;
    }
    // n / w + 1 in 64 bits (n + 1 overflows int32 for w = 1); runs never outnumber n.
    int32 rc = jx::SetSize(pHandle, std::min<int64_t>(int64_t(n) / w + 1, n));
    if (rc != 0) {
        jx::Empty(pHandle);
        *dsperr = kx::kOutOfMemoryErr;
        return rc;
    }
    e = qxThresholdPeakDetector(jx::Data(xHandle), n, *threshold, w, jx::Data(pHandle), count);
    jx::SetSize(pHandle, *count);
    *dsperr = e;
    return 0;
}
