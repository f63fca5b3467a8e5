// Single-channel rational resampling entry points.
#include "JX/source/frame/JXFrame.h"
#include "resample/Resample.h"
#include "utility/ErrorCodes.h"

namespace {

// Overloads pick the core by sample type. The filter taps h are real in both; only samples, buffer
// and output change type.
errnum Core(const floatnum* x, sizenum n, sizenum L, sizenum M, sizenum* s, const floatnum* h, sizenum nh,
            floatnum* b, sizenum nb, sizenum* sig, floatnum* y, sizenum nOut)
{
    return qxRationalResample(x, n, L, M, s, h, nh, b, nb, sig, y, nOut);
}
errnum Core(const complexnum* x, sizenum n, sizenum L, sizenum M, sizenum* s, const floatnum* h, sizenum nh,
            complexnum* b, sizenum nb, sizenum* sig, complexnum* y, sizenum nOut)
{
    return qxCxRationalResample(x, n, L, M, s, h, nh, b, nb, sig, y, nOut);
}

// Resizing y or the buffer would move or shrink x (or each other) under the loop
// reading them, so no two of the three may be one handle.
template <class Block>
bool SharedHandles(Block** x, Block** buffer, Block** y)
{
    return jx::SameHandle(x, y) || jx::SameHandle(x, buffer) || jx::SameHandle(buffer, y);
}

// Buffered plus new samples, formed in 64 bits: a count beyond the buffer (a state
// left by an error without reset) is refused before it can overflow the sum.
inline errnum BufferedTotal(sizenum sig, sizenum nBuffer, sizenum nX, sizenum* nTotal)
{
    if (sig > nBuffer) return kx::kResampleSizesErr;
    const int64_t t = int64_t(sig) + nX;
    // For example, 10 buffered and 2147483640 new samples make 2147483650, above the int32 limit
    // of 2147483647.
    if (!kx::FitsInt32(t)) return kx::kOutOfMemoryErr;
    *nTotal = static_cast<sizenum>(t);
    return 0;
}

// Runs one block: check the arguments, size the buffer on reset, work out the output length, size
// y, then call the core. Each step is skipped once err is set. A negative code empties both y and
// the buffer, so the stream cannot go on from its buffered samples.
template <class Block>
errnum Entry(Block** xH, sizenum L, sizenum M, intnum reset, sizenum* startIndex, FlNum1DH filterH,
             Block** bufferH, sizenum* sig, Block** yH)
{
    const sizenum nFilter = jx::Count(filterH);
    errnum err = (*startIndex < 0 || *sig < 0) ? kx::kNegativeSizeErr : (L < 1 || M < 1) ? kx::kMustBePositiveErr : 0;
    // Must precede the first SetSize below, since a resize through a shared handle would already
    // have harmed the samples.
    if (err == 0 && SharedHandles(xH, bufferH, yH)) err = kx::kInconsistentSizesErr;
    if (err == 0 && reset) {
        // With 10 taps and L = 3 the buffer gets 9 / 3 + 1 = 4 samples; without taps it gets 1. L
        // is known to be at least 1 here.
        err = jx::ResizeErr(jx::SetSize(bufferH, (nFilter > 0 ? (nFilter - 1) / L : 0) + 1));
        // Cleared only once the buffer has its new size; if sizing fails, the old count stays.
        if (err == 0) *sig = 0;
    }
    sizenum nOut = 0, nTotal = 0;
    // The buffer count is read after the reset has sized it, so the check holds for the new
    // length.
    if (err == 0) err = BufferedTotal(*sig, jx::Count(bufferH), jx::Count(xH), &nTotal);
    if (err == 0) err = qxComputeOutputLength(nTotal, L, M, startIndex, nFilter, &nOut);
    if (err == 0) {
        // A block too short for any output empties y but is no error: the core still runs, with a
        // null output pointer, and still gets the stream state.
        if (nOut < 1)
            jx::Empty(yH);
        else
            err = jx::ResizeErr(jx::SetSize(yH, nOut));
    }
    // Data pointers are fetched only now, because the SetSize calls above may move the blocks.
    if (err == 0)
        err = Core(jx::Data(xH), jx::Count(xH), L, M, startIndex, jx::Data(filterH), nFilter, jx::Data(bufferH),
                   jx::Count(bufferH), sig, nOut > 0 ? jx::Data(yH) : nullptr, nOut);
    if (err < 0) jx::EmptyAll(yH, bufferH);
    return err;
}

}  // namespace

errnum RationalResample_H(FlNum1DH xH, sizenum interpolation, sizenum decimation, intnum reset,
                          sizenum* startIndex, FlNum1DH filterH, FlNum1DH bufferH, sizenum* signalSizeInBuffer,
                          FlNum1DH yH)
{
    return Entry(xH, interpolation, decimation, reset, startIndex, filterH, bufferH, signalSizeInBuffer, yH);
}

errnum CxRationalResample_H(CxNum1DH xH, sizenum interpolation, sizenum decimation, intnum reset,
                            sizenum* startIndex, FlNum1DH filterH, CxNum1DH bufferH, sizenum* signalSizeInBuffer,
                            CxNum1DH yH)
{
    return Entry(xH, interpolation, decimation, reset, startIndex, filterH, bufferH, signalSizeInBuffer, yH);
}

namespace {

// Here n, nb and nOut count samples per channel, not elements of the whole array.
errnum CoreMCh(const floatnum* x, sizenum n, sizenum ch, sizenum L, sizenum M, sizenum* s, const floatnum* h,
               sizenum nh, floatnum* b, sizenum nb, sizenum* sig, floatnum* y, sizenum nOut)
{
    return qxRationalResampleMultiCh(x, n, ch, L, M, s, h, nh, b, nb, sig, y, nOut);
}
errnum CoreMCh(const complexnum* x, sizenum n, sizenum ch, sizenum L, sizenum M, sizenum* s, const floatnum* h,
               sizenum nh, complexnum* b, sizenum nb, sizenum* sig, complexnum* y, sizenum nOut)
{
    return qxCxRationalResampleMCh(x, n, ch, L, M, s, h, nh, b, nb, sig, y, nOut);
}

// Multichannel counterpart of Entry: rows are channels, columns are samples, and one start index
// and one buffered count serve all channels.
template <class Block>
errnum EntryMCh(Block** xH, sizenum L, sizenum M, intnum reset, sizenum* startIndex, FlNum1DH filterH,
                Block** bufferH, sizenum* sig, Block** yH)
{
    const sizenum nFilter = jx::Count(filterH);
    // A 2 x 100 array is 2 channels of 100 samples.
    const sizenum ch = jx::Rows(xH), nX = jx::Cols(xH);
    errnum err = (*startIndex < 0 || *sig < 0) ? kx::kNegativeSizeErr : (L < 1 || M < 1) ? kx::kMustBePositiveErr : 0;
    if (err == 0 && SharedHandles(xH, bufferH, yH)) err = kx::kInconsistentSizesErr;
    // A running stream must keep its channel count: a buffer with 2 rows refuses a block with 3. A
    // buffer without rows passes and is sized below.
    if (err == 0 && !reset && jx::Rows(bufferH) != 0 && jx::Rows(bufferH) != ch) err = kx::kInconsistentSizesErr;
    // Comes after the row check, so a block without channels that continues a 2-row buffer is an
    // error rather than this early success.
    if (err == 0 && ch == 0) {
        // No channels: nothing to resample and no stream to advance.
        jx::Empty(yH);
        return 0;
    }
    // A buffer without rows is sized even when no reset is asked for. The column count follows the
    // same formula as in Entry.
    if (err == 0 && (reset || jx::Rows(bufferH) == 0))
        err = jx::ResizeErr(jx::SetSize2D(bufferH, ch, (nFilter > 0 ? (nFilter - 1) / L : 0) + 1));
    if (err == 0 && reset) *sig = 0;
    sizenum nOut = 0, nTotal = 0;
    if (err == 0) err = BufferedTotal(*sig, jx::Cols(bufferH), nX, &nTotal);
    if (err == 0) err = qxComputeOutputLength(nTotal, L, M, startIndex, nFilter, &nOut);
    // Without outputs y is sized to ch rows and 0 columns, where the single-channel form empties
    // it.
    if (err == 0) err = jx::ResizeErr(jx::SetSize2D(yH, ch, nOut < 1 ? 0 : nOut));
    if (err == 0)
        err = CoreMCh(jx::Data(xH), nX, ch, L, M, startIndex, jx::Data(filterH), nFilter, jx::Data(bufferH),
                      jx::Cols(bufferH), sig, nOut > 0 ? jx::Data(yH) : nullptr, nOut);
    // As in Entry, a negative code drops the output and the buffered samples together.
    if (err < 0) jx::EmptyAll(yH, bufferH);
    return err;
}

}  // namespace

errnum RationalResampleMultiCh_H(FlNum2DH xH, sizenum interpolation, sizenum decimation, intnum reset,
                                 sizenum* startIndex, FlNum1DH filterH, FlNum2DH bufferH,
                                 sizenum* signalSizeInBuffer, FlNum2DH yH)
{
    return EntryMCh(xH, interpolation, decimation, reset, startIndex, filterH, bufferH, signalSizeInBuffer, yH);
}

errnum CxRationalResampleMCh_H(CxFlNum2DH xH, sizenum interpolation, sizenum decimation, intnum reset,
                               sizenum* startIndex, FlNum1DH filterH, CxFlNum2DH bufferH,
                               sizenum* signalSizeInBuffer, CxFlNum2DH yH)
{
    return EntryMCh(xH, interpolation, decimation, reset, startIndex, filterH, bufferH, signalSizeInBuffer, yH);
}
