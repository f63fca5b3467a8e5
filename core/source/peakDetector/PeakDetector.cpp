/*
 * Finds peaks or valleys in data arriving in blocks, by sliding a window of Span samples and
 * fitting a parabola at each position. PeakBlock prepares the state, runs _dPeakAnalysis over the
 * windows, then has SaveHistoryData keep the last Span samples so that windows can straddle two
 * blocks. A change of slope sign, or the curvature for short windows, makes a candidate, which
 * dCheckPeak tests and dSavePeak stores. The first block must come first, and later ones need the
 * same PEAKINT and h array. qxThresholdPeakDetector is independent and looks for long enough runs
 * not below a threshold.
 */
#include "peakDetector/PeakDetector.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "linalg/SVDCores.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

namespace {
constexpr double kSlopeZero = 1e-10;   // |c1| at or below: the slope's sign is the curvature's
constexpr double kCurvZero = 1e-10;    // |2 c2| below: no vertex
constexpr double kEps = 2.220446049250313e-16;  // 2^-52
constexpr sizenum kRoomStep = 512;

inline void FreeBuf(floatnum** p)
{
    if (*p) ZEBDisposeMem(*p);
    *p = nullptr;
}

// Resizes one result buffer to n entries (n 0 frees it).
errnum ResizeBuf(floatnum** p, sizenum n)
{
    if (n == 0) {
        FreeBuf(p);
        return 0;
    }
    void* v = *p;
    errnum e = ZEBReallocateMem(&v, static_cast<size_t>(n) * sizeof(floatnum));
    *p = static_cast<floatnum*>(v);
    return e != 0 ? kx::kOutOfMemoryErr : 0;
}

inline double Dot(const floatnum* a, const floatnum* y, sizenum n)
{
    double s = 0.0;
    for (sizenum k = 0; k < n; ++k) s += a[k] * y[k];
    return s;
}
}  // namespace

void FreePeakBuffers(QX_PEAKAPP* PeakApp)
{
    // NPeaks is left alone here, so a caller that drops the results must zero it as well, as
    // qxPeakD2010 does.
    FreeBuf(&PeakApp->Loc);
    FreeBuf(&PeakApp->Ampl);
    FreeBuf(&PeakApp->Deriv2);
    PeakApp->nOutBuf = 0;
}

// Each row holds the powers 1, x, x^2 and so on, with x counted from the window's centre: -2 to 2
// for span 5, -1.5 to 1.5 for span 4. The pseudo-inverse replaces A and is read as nc rows of span
// values; row k times the samples gives coefficient k.
errnum FillLSFMtrx(floatnum* A, sizenum span, sizenum nc)
{
    const double centre = (span - 1) / 2.0;
    for (sizenum j = 0; j < span; ++j) {
        const double x = j - centre;
        double t = 1.0;
        for (sizenum k = 0; k < nc; ++k) {
            A[int64_t(j) * nc + k] = t;
            t *= x;
        }
    }
    return qxPseudoInverse(A, span, nc, -1.0, nullptr);
}

// Carves one caller array into the fit matrix, a window buffer, the history and three previous
// coefficients. It must hold at least 5 * span + 3 values; span 5 puts the parts at 0, 15, 20 and
// 25.
void SetInternalPeakPointers(PEAKINT* s, floatnum* p)
{
    const int64_t span = s->Span;
    s->A = p;
    s->FitBuffer = p + 3 * span;
    s->History = p + 4 * span;
    s->PrevCoeff = p + 5 * span;
}

void GetDataBuffer(PEAKINT* s, sizenum i, floatnum** pData)
{
    // Window i starts i samples into the history followed by the new data. With Span 5 and i = 2
    // it joins History[2..4] and Data[0..1]; from i = 5 on it lies wholly in Data and needs no
    // copy.
    if (i < s->NHistoryPts) {
        const sizenum fromHistory = s->Span - i;
        std::memcpy(s->FitBuffer, s->History + i, sizeof(floatnum) * fromHistory);
        std::memcpy(s->FitBuffer + fromHistory, s->Data, sizeof(floatnum) * i);
        *pData = s->FitBuffer;
    } else {
        *pData = s->Data + (i - s->Span);
    }
}

void Normalize_Y(floatnum* y, sizenum ny, intnum peaktype, floatnum* scale)
{
    double v = y[0];
    if (peaktype == 0) {
        for (sizenum k = 1; k < ny; ++k)
            if (y[k] > v) v = y[k];
    } else if (peaktype == 1) {
        for (sizenum k = 1; k < ny; ++k)
            if (y[k] < v) v = y[k];
    }
    double s = std::fabs(v);
    // Written as a negated test so that a NaN also falls back to kEps; a window of zeros then
    // stays zero rather than becoming NaN.
    if (!(s > kEps)) s = kEps;
    for (sizenum k = 0; k < ny; ++k) y[k] /= s;
    *scale = s;
}

// Returns 1 and fills PeakParam with location, amplitude and second derivative if the vertex
// passes, else 0. The parameters scale and offset undo the normalisation and the removed mean.
int dCheckPeak(const QX_PEAKAPP* app, const PEAKINT* s, const floatnum* c, floatnum* PeakParam, floatnum scale,
               floatnum offset)
{
    // The real half width: an integer one would shift Loc by 0.5 for an even Span.
    const double half = (s->Span - 1) / 2.0;
    double idx = s->Index;
    double d2 = 2.0 * c[2];
    if (std::fabs(d2) < kCurvZero) return 0;
    double xv = -c[1] / d2;
    double yv = (c[2] * xv + c[1]) * xv + c[0];
    if (s->Index > 0 && xv < -0.5) {
        // The vertex lies behind the centre: the previous window may hold it closer.
        const floatnum* p = s->PrevCoeff;
        const double pd2 = 2.0 * p[2];
        if (pd2 == 0.0) return 0;
        const double pxv = -p[1] / pd2;
        // The fit whose vertex is nearer its own centre wins. With Span 5 and Index 10, xv = -0.8
        // means 10 + 2 - 0.8 = 11.2; a previous vertex at 0.2 gives 9 + 2 + 0.2, the same place,
        // hence the step back in idx.
        if (std::fabs(xv) > std::fabs(pxv)) {
            xv = pxv;
            yv = (p[2] * pxv + p[1]) * pxv + p[0];
            d2 = pd2;
            idx -= 1.0;
            scale = 1.0;  // stored unscaled
        }
    }
    // The vertex must lie in the middle half of the window, within 1 of the centre for Span 5; the
    // small slack admits one that rounding put just past the limit.
    if (std::fabs(xv) > half / 2 + 10 * kEps) return 0;
    const double value = scale * yv;
    const bool accept = (d2 < 0 && app->PeakType == 0 && value > app->Threshold - offset) ||
                        (d2 > 0 && app->PeakType == 1 && value < app->Threshold - offset);
    if (!accept) return 0;
    PeakParam[0] = idx + half + xv;
    PeakParam[1] = value + offset;
    PeakParam[2] = scale * d2;
    return 1;
}

errnum AddRoom(QX_PEAKAPP* app)
{
    // Tested before the addition, which could otherwise overflow. The capacity is raised after all
    // three buffers have grown, so it never exceeds what each can hold.
    if (app->nOutBuf > 2147483647 - kRoomStep) return kx::kOutOfMemoryErr;
    const sizenum cap = app->nOutBuf + kRoomStep;
    if (ResizeBuf(&app->Loc, cap) != 0 || ResizeBuf(&app->Ampl, cap) != 0 || ResizeBuf(&app->Deriv2, cap) != 0)
        return kx::kOutOfMemoryErr;
    app->nOutBuf = cap;
    return 0;
}

void dSavePeak(QX_PEAKAPP* app, const floatnum* pk, errnum* pErr)
{
    *pErr = 0;
    const sizenum n = app->NPeaks;
    // The last saved entry is the one compared: 11.2 and 11.6 merge, 11.2 and 12.3 stay separate.
    if (n > 0 && std::fabs(app->Loc[n - 1] - pk[0]) < 1.0) {
        // One peak seen from two windows: keep the more extreme value.
        const bool better = app->PeakType == 0 ? pk[1] > app->Ampl[n - 1] : pk[1] < app->Ampl[n - 1];
        if (better) {
            app->Loc[n - 1] = pk[0];
            app->Ampl[n - 1] = pk[1];
            app->Deriv2[n - 1] = pk[2];
        }
        return;
    }
    if (n >= app->nOutBuf) {
        *pErr = AddRoom(app);
        if (*pErr != 0) return;
    }
    app->Loc[n] = pk[0];
    app->Ampl[n] = pk[1];
    app->Deriv2[n] = pk[2];
    app->NPeaks = n + 1;
}

errnum _dPeakAnalysis(QX_PEAKAPP* app, PEAKINT* s, intnum scale_flag, floatnum mean)
{
    const sizenum span = s->Span;
    floatnum* work = nullptr;
    if (ZEBAllocateMem(&work, sizeof(floatnum) * static_cast<size_t>(span)) != 0 || !work)
        return kx::kOutOfMemoryErr;
    const floatnum* A = s->A;
    // The window made of the final Span samples is left out, because it returns as window 0 of the
    // next block, entirely from history. The last block has no successor, so it runs one more.
    const int64_t windows = int64_t(s->Len) + ((app->OperationMode & kx::kPeakLastBlock) ? 1 : 0);
    errnum err = 0;
    for (int64_t i = 0; i < windows; ++i) {
        floatnum* y;
        GetDataBuffer(s, static_cast<sizenum>(i), &y);
        double scale = 1.0;
        if (scale_flag) {
            // y may point straight into the history or the caller's data, and Normalize_Y divides
            // in place, so it works on a copy.
            std::memcpy(work, y, sizeof(floatnum) * span);
            Normalize_Y(work, span, app->PeakType, &scale);
            y = work;
        }
        const floatnum c[3] = {Dot(A, y, span), Dot(A + span, y, span), Dot(A + 2 * int64_t(span), y, span)};
        // A nearly level slope takes its sign from the curvature, so a vertex right at the centre
        // still gives a definite sign.
        const intnum sign = (c[1] > 0 || (std::fabs(c[1]) <= kSlopeZero && c[2] > 0)) ? 1 : 0;
        // The very first window has no predecessor; comparing it with itself prevents a false sign
        // change.
        if (s->Index == 0) s->PrevSign = sign;
        const bool candidate = span < 5 ? ((app->PeakType == 0 && c[2] < 0) || (app->PeakType == 1 && c[2] > 0))
                                        : sign != s->PrevSign;
        floatnum pk[3];
        if (candidate && dCheckPeak(app, s, c, pk, scale, mean)) {
            dSavePeak(app, pk, &err);
            if (err != 0) break;
        }
        s->PrevSign = sign;
        // Stored in unscaled units, since the next window may have a different scale; dCheckPeak
        // therefore sets scale to 1 when it uses them.
        for (int k = 0; k < 3; ++k) s->PrevCoeff[k] = c[k] * scale;
        // The record's count is 32 bits: past 2^31 windows it wraps, without overflow.
        s->Index = static_cast<sizenum>(static_cast<uint32_t>(s->Index) + 1u);
    }
    ZEBDisposeMem(work);
    return err;
}

void SaveHistoryData(PEAKINT* s, floatnum mean)
{
    const sizenum span = s->Span, len = s->Len;
    floatnum* H = s->History;
    const floatnum* D = s->Data;
    // A flat block had the mean taken out of the history as well: every kept sample
    // gets it back, whatever the block's length.
    if (mean != 0.0)
        for (sizenum k = 0; k < span; ++k) H[k] += mean;
    if (len >= span) {
        for (sizenum k = 0; k < span; ++k) H[k] = D[len - span + k] + mean;
    } else if (len > 0) {
        // The ranges overlap, so memmove is needed. With span 5 and len 2, the last three samples
        // move to the front and the two new ones fill places 3 and 4.
        std::memmove(H, H + len, sizeof(floatnum) * (span - len));
        for (sizenum k = 0; k < len; ++k) H[span - len + k] = D[k] + mean;
    }
    s->NHistoryPts = span;
}

namespace {
errnum PeakBlock(QX_PEAKAPP* app, PEAKINT* s, floatnum* h, intnum scaled)
{
    const sizenum span = app->Span;
    if (span < kx::kPeakSpanMin || span > kx::kPeakSpanMax) return kx::kSelectorErr;
    // Later blocks also need at least Span samples, so a Len below Span can arise just in the
    // first block, where Span samples go to the history.
    if (app->nData < span || !app->NewData) return kx::kPeakWidthErr;
    if (app->OperationMode & kx::kPeakFirstBlock) {
        if (!h) return kx::kNoStateErr;
        s->Span = span;
        SetInternalPeakPointers(s, h);
        errnum e = FillLSFMtrx(s->A, span, 3);
        if (e != 0) return e;
        s->Index = 0;
        s->PrevSign = 0;
        std::memcpy(s->History, app->NewData, sizeof(floatnum) * span);
        s->Data = app->NewData + span;
        s->Len = app->nData - span;
        s->NHistoryPts = span;
    } else {
        if (span != s->NHistoryPts || span != s->Span) return kx::kPeakStateErr;
        // The state must still be the array the first block aimed into.
        if (!h || h != s->A) return kx::kNoStateErr;
        SetInternalPeakPointers(s, h);  // the other pointers follow A, whatever the record says
        s->Data = app->NewData;
        s->Len = app->nData;
    }
    bool normalise = false;
    double offset = 0.0;
    if (scaled) {
        double mx = s->History[0], mn = mx, sum = 0.0;
        for (sizenum k = 0; k < s->NHistoryPts; ++k) {
            const double v = s->History[k];
            if (v > mx) mx = v;
            if (v < mn) mn = v;
            sum += v;
        }
        for (sizenum k = 0; k < app->nData; ++k) {
            const double v = app->NewData[k];
            if (v > mx) mx = v;
            if (v < mn) mn = v;
            sum += v;
        }
        const double mean = sum / (double(app->nData) + s->NHistoryPts);
        // Nearly flat data loses its mean and is scaled window by window, so that its tiny
        // curvature can clear the fixed kCurvZero limit.
        if (mx - mn < 1e-8) {
            for (sizenum k = 0; k < app->nData; ++k) app->NewData[k] -= mean;
            for (sizenum k = 0; k < s->NHistoryPts; ++k) s->History[k] -= mean;
            normalise = true;
            offset = mean;
        }
    }
    // Results cover one block, so the caller must collect them before the next call overwrites the
    // buffers.
    app->NPeaks = 0;
    errnum e = _dPeakAnalysis(app, s, normalise ? 1 : 0, offset);
    if (e != 0) return e;
    SaveHistoryData(s, offset);
    // Trims the buffers to the exact count; with no peaks all three are freed.
    if (ResizeBuf(&app->Loc, app->NPeaks) != 0 || ResizeBuf(&app->Ampl, app->NPeaks) != 0 ||
        ResizeBuf(&app->Deriv2, app->NPeaks) != 0)
        return kx::kOutOfMemoryErr;
    app->nOutBuf = app->NPeaks;
    return 0;
}
}  // namespace

errnum qxPeakD2010(QX_PEAKAPP* PeakApp, PEAKINT* pPeakInt, floatnum* h, intnum scaled)
{
    if (!PeakApp || !pPeakInt) return kx::kNoStateErr;
    errnum e = PeakBlock(PeakApp, pPeakInt, h, scaled);
    if (e != 0) {
        FreePeakBuffers(PeakApp);
        PeakApp->NPeaks = 0;
    }
    return e;
}

errnum qxPeakD(QX_PEAKAPP* PeakApp, PEAKINT* pPeakInt, floatnum* h) { return qxPeakD2010(PeakApp, pPeakInt, h, 0); }

errnum qxThresholdPeakDetector(const floatnum* x, sizenum n, floatnum threshold, sizenum width, sizenum* p,
                               sizenum* count)
{
    *count = 0;
    if (n < 1 || !x) return kx::kEmptyArrayErr;
    if (width < 1 || width >= n) return kx::kPeakWidthErr;
    sizenum found = 0, run = 0;
    // The extra pass at i = n closes a run that reaches the end. For {0, 5, 5, 0, 5}, threshold 1
    // and width 2, the run from 1 is recorded at i = 3 and the final run of one is dropped.
    for (sizenum i = 0; i <= n; ++i) {
        if (i < n && !(x[i] < threshold)) {  // NaN counts as not below
            ++run;
            continue;
        }
        if (run >= width) p[found++] = i - run;
        run = 0;
    }
    *count = found;
    return 0;
}
