// Goodness of fit and outlier removal by index or by range. No lock: the cores share
// nothing.
#include <cstdint>

#include "JX/source/curvefit/CFFrame.h"
#include "curveFit/PolyFitBounds.h"
#include "kestrel/curvefit.h"

// Measures how well a fit matches its data, and removes outliers from x, y and weight arrays. The
// two outlier forms follow one path: OutlierChecks, a first core call with null outputs to learn
// how many samples stay, resizing to that count, and a second call that fills the outputs. An
// error at one step skips the later ones through the tests on e, down to a single Settle.
int32 GoodnessOfFit_head(FlNum1DH yHandle, FlNum1DH bestFit, FlNum1DH weightH, sizenum degOfFree, floatnum* SSE,
                         floatnum* rSquare, floatnum* RMSE)
{
    const int32 n = jx::Count(yHandle);
    errnum e = 0;
    if (n < 1)
        e = kx::kEmptyArrayErr;
    else if (!jxcf::SameLength(bestFit, n) || !jxcf::WeightsFit(weightH, n))
        e = kx::kSizeMismatchErr;
    else {
        // The core writes to locals, so the caller may leave out some of the three results, and
        // they are copied out just for a code that is not negative.
        floatnum s = 0, r = 0, m = 0;
        e = qxGoodnessOfFit(jx::Data(yHandle), n, jx::Data(bestFit), jxcf::Weights(weightH), degOfFree, &s, &r, &m);
        if (e >= 0) {
            if (SSE) *SSE = s;
            if (rSquare) *rSquare = r;
            if (RMSE) *RMSE = m;
        }
    }
    return jxcf::Settle(
        e, [] {}, [&] { jx::SetNaN(SSE, rSquare, RMSE); });
}

namespace {

// The checks shared by the two outlier forms; outputs aliasing inputs are refused,
// since they are resized before the copy reads the inputs.
template <class MarkBlock>
errnum OutlierChecks(FlNum1DH yInH, FlNum1DH xInH, FlNum1DH wInH, FlNum1DH yOutH, FlNum1DH xOutH, FlNum1DH wOutH,
                     MarkBlock** marksH, int32* n)
{
    *n = jx::Count(yInH);
    if (*n <= 0) return kx::kEmptyArrayErr;
    if (!jxcf::SameLength(xInH, *n) || !jxcf::WeightsFit(wInH, *n)) return kx::kSizeMismatchErr;
    FlNum1DH outs[] = {yOutH, xOutH, wOutH};
    for (FlNum1DH o : outs) {
        if (jx::SameHandle(o, yInH) || jx::SameHandle(o, xInH) || jx::SameHandle(o, wInH)) return kx::kSizeMismatchErr;
        // The marks output must also differ from the three sample outputs, as it is resized along
        // with them.
        if (jx::SameHandle(marksH, o)) return kx::kSizeMismatchErr;
    }
    if (jx::SameHandle(yOutH, xOutH) || jx::SameHandle(yOutH, wOutH) || jx::SameHandle(xOutH, wOutH))
        return kx::kSizeMismatchErr;
    return 0;
}

// The weight output follows the weight input: without input weights it is emptied instead of
// sized.
errnum SizeOutputs(FlNum1DH yOutH, FlNum1DH xOutH, FlNum1DH wInH, FlNum1DH wOutH, int32 nOut)
{
    errnum e = jxcf::Size(yOutH, nOut);
    if (e == 0) e = jxcf::Size(xOutH, nOut);
    if (e != 0) return e;
    if (jx::Count(wInH) > 0) return jxcf::Size(wOutH, nOut);
    jx::Empty(wOutH);
    return 0;
}

}  // namespace

int32 RmvOutlierIndx_head(FlNum1DH yInH, FlNum1DH xInH, FlNum1DH wInH, Int1DH indexH, FlNum1DH yOutH, FlNum1DH xOutH,
                          FlNum1DH wOutH, Bool1DH outlierH)
{
    int32 n = 0;
    errnum e = OutlierChecks(yInH, xInH, wInH, yOutH, xOutH, wOutH, outlierH, &n);
    if (e == 0 && jx::Count(indexH) <= 0) e = kx::kEmptyArrayErr;
    // One entry per input sample, sized ahead of the counting call because both calls receive its
    // data pointer.
    if (e == 0) e = jxcf::Size(outlierH, n);
    sizenum nOut = 0;
    // Counting call: samples and outputs are null, and nOut is what the next step needs. With 10
    // samples and 3 removed it would be 7.
    if (e == 0)
        e = qxRmvOutlierIndx(nullptr, nullptr, n, nullptr, jx::Data(indexH), jx::Count(indexH), jx::Data(outlierH),
                             nullptr, &nOut, nullptr, nullptr);
    if (e == 0) e = SizeOutputs(yOutH, xOutH, wInH, wOutH, nOut);
    if (e == 0)
        e = qxRmvOutlierIndx(jx::Data(xInH), jx::Data(yInH), n, jxcf::Weights(wInH), jx::Data(indexH),
                             jx::Count(indexH), jx::Data(outlierH), jx::Data(yOutH), &nOut, jx::Data(xOutH),
                             jx::Count(wInH) > 0 ? jx::Data(wOutH) : nullptr);
    return jxcf::Settle(
        e, [&] { jx::EmptyAll(yOutH, xOutH, wOutH, outlierH); }, [] {});
}

int32 RmvOutlierRng_head(FlNum1DH yInH, FlNum1DH xInH, FlNum1DH wInH, FlNum1DH rangeH, int32 rngKind,
                         FlNum1DH yOutH, FlNum1DH xOutH, FlNum1DH wOutH, Int1DH outlierIndxH)
{
    int32 n = 0;
    // Keeps the low 16 bits, so -1 becomes 65535 and is refused below, while 65537 counts as 1.
    const uint16_t kind = static_cast<uint16_t>(rngKind & 0xFFFF);
    errnum e = OutlierChecks(yInH, xInH, wInH, yOutH, xOutH, wOutH, outlierIndxH, &n);
    if (e == 0 && jx::Count(rangeH) <= 0) e = kx::kEmptyArrayErr;
    if (e == 0 && kind > 2) e = kx::kSelectorErr;
    // Scratch with one entry per sample, passed to both core calls. It is reset to null on a
    // failed allocation so that the release below is skipped.
    intnum* marks = nullptr;
    if (e == 0 && (ZEBAllocateMem(&marks, static_cast<size_t>(n) * sizeof(intnum)) != 0 || !marks)) {
        marks = nullptr;
        e = kx::kOutOfMemoryErr;
    }
    sizenum nOut = 0;
    // Counting call again, but this form already needs x and y along with the ranges.
    if (e == 0)
        e = qxRmvOutlierRng(jx::Data(xInH), jx::Data(yInH), n, nullptr, jx::Data(rangeH), jx::Count(rangeH), kind,
                            marks, nullptr, &nOut, nullptr, nullptr, nullptr);
    if (e == 0) e = jxcf::Size(yOutH, nOut);
    if (e == 0) e = jxcf::Size(xOutH, nOut);
    // Takes the removed samples: 10 in and 7 kept leaves room for 3 indices.
    if (e == 0) e = jxcf::Size(outlierIndxH, int64_t(n) - nOut);
    if (e == 0) {
        if (jx::Count(wInH) > 0)
            e = jxcf::Size(wOutH, nOut);
        else
            jx::Empty(wOutH);
    }
    if (e == 0)
        e = qxRmvOutlierRng(jx::Data(xInH), jx::Data(yInH), n, jxcf::Weights(wInH), jx::Data(rangeH),
                            jx::Count(rangeH), kind, marks, jx::Data(yOutH), &nOut, jx::Data(xOutH),
                            jx::Count(wInH) > 0 ? jx::Data(wOutH) : nullptr, jx::Data(outlierIndxH));
    // There is no return between the allocation and this point, so the block is released on
    // failures too.
    if (marks) ZEBDisposeMem(marks);
    return jxcf::Settle(
        e, [&] { jx::EmptyAll(yOutH, xOutH, wOutH, outlierIndxH); }, [] {});
}
