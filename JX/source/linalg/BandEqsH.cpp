// Band systems in band storage, solved in place on the right-hand side.
#include "JX/source/linalg/LAFrame.h"
#include "kestrel/linalg.h"
#include "linalg/QR.h"

namespace {

// rows(aH) must be kl + ku + 1, summed in 64 bits so that large widths cannot wrap
// into agreement.
template <class MBlock>
bool BandRowsMatch(MBlock** aH, sizenum kl, sizenum ku)
{
    return int64_t(jxla::Rows(aH)) == int64_t(kl) + ku + 1;
}

// The shared tail: the core under the lock, and a negative code empties bH.
template <class MBlock, class BBlock, class Core>
int32 Solve(MBlock** aH, BBlock** bH, sizenum kl, sizenum ku, sizenum nB, Core core)
{
    const int32 n = jxla::Cols(aH);
    errnum e = jxla::Locked(&gZEBMutex, [&] { return core(jx::Data(aH), n, kl, ku, jx::Data(bH), nB); });
    if (e < 0) jxla::Empty(bH);
    return e;
}

template <class MBlock, class VBlock, class Core>
int32 BandVector(MBlock** aH, VBlock** bH, sizenum kl, sizenum ku, Core core)
{
    errnum e = kx::kNoErr;
    if (!BandRowsMatch(aH, kl, ku))
        e = kx::kInconsistentSizesErr;
    else if (jxla::Len(bH) != jxla::Cols(aH))
        e = kx::kMatrixPairErr;
    if (e != kx::kNoErr) {
        jxla::Empty(bH);
        return e;
    }
    return Solve(aH, bH, kl, ku, 1, core);
}

template <class MBlock, class Core>
int32 BandMatrix(MBlock** aH, MBlock** bH, sizenum kl, sizenum ku, Core core)
{
    errnum e = kx::kNoErr;
    if (!BandRowsMatch(aH, kl, ku) || jxla::Cols(bH) < 1)
        e = kx::kInconsistentSizesErr;
    else if (jxla::Rows(bH) != jxla::Cols(aH))
        e = kx::kMatrixPairErr;
    if (e != kx::kNoErr) {
        jxla::Empty(bH);
        return e;
    }
    return Solve(aH, bH, kl, ku, jxla::Cols(bH), core);
}

}  // namespace

int32 BandEqsDriH(FlNum2DH aH, FlNum1DH bH, sizenum kl, sizenum ku)
{
    return BandVector(aH, bH, kl, ku, qxBandEqsSetDri);
}

int32 BandEqsSetDriH(FlNum2DH aH, FlNum2DH bH, sizenum kl, sizenum ku)
{
    return BandMatrix(aH, bH, kl, ku, qxBandEqsSetDri);
}

int32 CxBandEqsDriH(CxFlNum2DH aH, CxFlNum1DH bH, sizenum kl, sizenum ku)
{
    return BandVector(aH, bH, kl, ku, qxCxBandEqsSetDri);
}

int32 CxBandEqsSetDriH(CxFlNum2DH aH, CxFlNum2DH bH, sizenum kl, sizenum ku)
{
    return BandMatrix(aH, bH, kl, ku, qxCxBandEqsSetDri);
}
