// SavitzkyGolayCoefH and SavitzkyGolayFiltH: the Savitzky-Golay matrices and the
// smoothed signal into host arrays, the core under the library mutex.
#include <cstring>

#include "JX/build/mac/Init/InitFini.h"
#include "JX/source/frame/JXFrame.h"
#include "filters/Smoothing.h"
#include "kestrel/filters.h"
#include "utility/ZEBMemoryAllocate.h"

namespace {

// The checks both entry points make before sizing anything.
errnum CheckArguments(intnum p, intnum F, FlNum1DH weight)
{
    if (p < 1) return kx::kPolyInfNaNErr;
    if (F <= p) return kx::kOrderTooLargeErr;
    const int32 nw = jx::Count(weight);
    if (nw > 0 && nw != F) return kx::kSizeMismatchErr;
    return 0;
}

const floatnum* Weights(FlNum1DH weight) { return jx::Count(weight) > 0 ? jx::Data(weight) : nullptr; }

}  // namespace

errnum SavitzkyGolayCoefH(intnum polyOrder, intnum frameSize, FlNum1DH weight, intnum needDiff, FlNum2DH filterCoef,
                          FlNum2DH diffCoef)
{
    errnum e = CheckArguments(polyOrder, frameSize, weight);
    // An output resized under the weights or under the other output is refused; a D
    // that is not asked for is never written, so it may be the same array as S.
    if (e == 0 && (jx::SameHandle(filterCoef, weight) ||
                   (needDiff != 0 && (jx::SameHandle(filterCoef, diffCoef) || jx::SameHandle(diffCoef, weight)))))
        e = kx::kInconsistentSizesErr;
    if (e == 0 && !kx::FitsInt32(int64_t(frameSize) * frameSize)) e = kx::kOutOfMemoryErr;
    if (e == 0) e = jx::SetSize2D(filterCoef, frameSize, frameSize);
    if (e == 0 && needDiff != 0) e = jx::SetSize2D(diffCoef, int64_t(polyOrder) + 1, frameSize);
    if (e == 0) {
        MutexBracket lock(gZEBMutex_86);
        e = qxSavitzkyGolayCoef(polyOrder, frameSize, Weights(weight), jx::Data(filterCoef),
                                needDiff != 0 ? jx::Data(diffCoef) : nullptr);
    }
    if (e != 0) jx::EmptyAll(filterCoef, diffCoef);
    return e;
}

errnum SavitzkyGolayFiltH(FlNum1DH xH, intnum polyOrder, intnum frameSize, FlNum1DH weight, FlNum1DH yH)
{
    errnum e = CheckArguments(polyOrder, frameSize, weight);
    const int32 nx = jx::Count(xH);
    if (e == 0 && nx < frameSize) e = kx::kInconsistentSizesErr;
    // An output that is also an input is filled from a copy of the inputs.
    floatnum* copy = nullptr;
    const floatnum* x = nullptr;
    const floatnum* w = nullptr;
    if (e == 0) {
        x = jx::Data(xH);
        w = Weights(weight);
        if (jx::SameHandle(yH, xH) || jx::SameHandle(yH, weight)) {
            const int32 nw = w ? frameSize : 0;
            e = ZEBAllocateMem(&copy, sizeof(floatnum) * (size_t(nx) + size_t(nw)));
            if (e == 0) {
                std::memcpy(copy, x, sizeof(floatnum) * size_t(nx));
                if (w) std::memcpy(copy + nx, w, sizeof(floatnum) * size_t(nw));
                x = copy;
                w = w ? copy + nx : nullptr;
            }
        }
    }
    if (e == 0) e = jx::SetSize(yH, nx);
    if (e == 0) {
        MutexBracket lock(gZEBMutex_86);
        e = qxSavitzkyGolayFiltering(x, nx, polyOrder, frameSize, w, jx::Data(yH));
    }
    ZEBDisposeMem(copy);
    if (e != 0) jx::Empty(yH);
    return e;
}
