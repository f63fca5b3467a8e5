// The running autocorrelation matrix of a stream fed block by block. The caller keeps
// History, *index and *PrevSize between calls; *PrevSize is only read.
#include "JX/source/linalg/LAFrame.h"
#include "kestrel/linalg.h"
#include "linalg/LinAlg.h"

namespace {

template <class Block1, class Block2, class Core>
int32 AutoCorr(Block1** xH, Block1** hist, Block2** rH, Block2** xOut, sizenum order, intnum method, sizenum* index,
               sizenum* prevSize, Core core)
{
    const int32 nx = jxla::Len(xH);
    errnum e = kx::kNoErr;
    if (nx < 1) e = kx::kEmptyArrayErr;
    else if (order < 0) e = kx::kNegativeSizeErr;
    else if ((method == 3 || method == 4) && order >= nx) e = kx::kOrderTooLargeErr;
    else if (jxla::Len(hist) != order) e = kx::kInternalErr;
    else if (method < 0 || method > 4) e = kx::kSelectorErr;
    // The state lives in the caller's variables and History: without them, or with
    // History or the two outputs sharing a handle, there is no sound call.
    else if (!index || !prevSize || jxla::OutputsShared(rH, xOut) ||
             (order > 0 && (jx::SameHandle(hist, rH) || jx::SameHandle(hist, xOut))))
        e = kx::kInconsistentSizesErr;
    if (e != kx::kNoErr) {
        jxla::EmptyAll(rH, xOut);
        return e;
    }
    const int64_t m = int64_t(order) + 1;
    int64_t rows = nx;
    if (method == 0) rows = int64_t(nx) + order;
    if (method == 3) rows = int64_t(nx) - order;
    if (method == 4) rows = 2 * (int64_t(nx) - order);

    // x is read after the outputs are sized: copy it if it shares one of them.
    const jxla::Operand<Block1> x1(xH, rH, nx), x2(xH, xOut, nx);
    auto fail = [&](errnum code) {
        jxla::EmptyAll(rH, xOut);
        return code;
    };
    if (x1.Refused() || x2.Refused()) return fail(kx::kOutOfMemoryErr);

    if (*index == 0) {
        if (jxla::Size2D(rH, m, m) != 0) return fail(kx::kOutOfMemoryErr);
        for (int64_t k = 0; k < m * m; ++k) jx::Data(rH)[k] = {};
        if (jxla::Size2D(xOut, rows, m) != 0) return fail(kx::kOutOfMemoryErr);
    } else {
        // A continued run reads R back: it must be the matrix of this order.
        if (jxla::Rows(rH) != m || jxla::Cols(rH) != m) return fail(kx::kInconsistentSizesErr);
    }
    if (*prevSize != nx || jxla::Rows(xOut) != rows || jxla::Cols(xOut) != m)
        if (jxla::Size2D(xOut, rows, m) != 0) return fail(kx::kOutOfMemoryErr);

    auto* xs = jx::SameHandle(xH, rH) ? x1.Data() : x2.Data();
    e = jxla::Locked(&gZEBMutex, [&] {
        return core(xs, nx, jx::Data(hist), order, method, jx::Data(rH), jx::Data(xOut), index);
    });
    if (e < 0) jxla::EmptyAll(rH, xOut);
    return e;
}

}  // namespace

int32 AutoCorrMtrxH(FlNum1DH xHandle, FlNum1DH History, FlNum2DH AutoCorrMtrxH, FlNum2DH Mtrx_XH, sizenum order,
                    intnum method, sizenum* index, sizenum* PrevSize)
{
    return AutoCorr(xHandle, History, AutoCorrMtrxH, Mtrx_XH, order, method, index, PrevSize, qxAutoCorrMtrx);
}

int32 CxAutoCorrMtrxH(CxFlNum1DH xHandle, CxFlNum1DH History, CxFlNum2DH AutoCorrMtrxH, CxFlNum2DH Mtrx_XH,
                      sizenum order, intnum method, sizenum* index, sizenum* PrevSize)
{
    return AutoCorr(xHandle, History, AutoCorrMtrxH, Mtrx_XH, order, method, index, PrevSize, qxCxAutoCorrMtrx);
}
