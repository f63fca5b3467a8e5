// Decimation entry points: in place on the caller's array, shrunk afterwards; every
// error leaves the array empty.
#include <cstdint>

#include "JX/source/frame/JXFrame.h"
#include "resample/Resample.h"
#include "utility/ErrorCodes.h"

namespace {

// The two overloads let ContinuousEntry reach the real or complex core by element type. Both pass
// x as input and as output, so the block is overwritten where it stands.
errnum CoreContinuous(floatnum* x, sizenum n, sizenum D, intnum avg, sizenum* s, sizenum* nb, floatnum* sum,
                      sizenum nOut)
{
    return qxDecimateContinuous(x, n, D, avg, s, nb, sum, x, nOut);
}
errnum CoreContinuous(complexnum* x, sizenum n, sizenum D, intnum avg, sizenum* s, sizenum* nb, complexnum* sum,
                      sizenum nOut)
{
    return qxCxDecimateContinuous(x, n, D, avg, s, nb, sum, x, nOut);
}

// Factor and startIndex are checked before the reset, so those errors leave the
// state as it was; a broken open block is caught after it (a reset mends it).
template <class Block, class Sum>
errnum ContinuousEntry(Block** xH, sizenum D, intnum averaging, sizenum* startIndex, intnum reset,
                       sizenum* nSigInBuffer, Sum* sumForAverage, Sum zero)
{
    // The factor is tested first: D = 0 with a start index of -1 gives kMustBePositiveErr.
    errnum err = D < 1 ? kx::kMustBePositiveErr : *startIndex < 0 ? kx::kNegativeSizeErr : 0;
    if (err == 0 && reset) {
        *sumForAverage = zero;
        *nSigInBuffer = 0;
    }
    if (err == 0) err = qxDecimateStateCheck(D, averaging, *startIndex, *nSigInBuffer);
    if (err == 0) {
        const sizenum n = jx::Count(xH);
        // Counted before the core runs, because the core gets the start index and buffered count
        // by address and may change them.
        const int64_t nOut = qxDecimateContinuousCount(n, D, averaging, *startIndex, *nSigInBuffer);
        err = CoreContinuous(jx::Data(xH), n, D, averaging, startIndex, nSigInBuffer, sumForAverage,
                             static_cast<sizenum>(nOut < 0 ? 0 : nOut));
        // The shrink must follow the core, which reads the whole block. A block that yields no
        // output ends as an empty array without an error.
        if (err >= 0 && nOut >= 1) err = jx::ResizeErr(jx::SetSize(xH, nOut));
        if (err >= 0 && nOut < 1) jx::Empty(xH);
    }
    if (err < 0) jx::Empty(xH);
    return err;
}

}  // namespace

errnum DecimateEKP(FlNum1DH xHandle, sizenum* decFactor, JXBoolean* avg, errnum* dsperr)
{
    *dsperr = 0;
    const sizenum n = jx::Count(xHandle);
    if (n <= 0) {
        *dsperr = kx::kEmptyArrayErr;
        jx::Empty(xHandle);
        return 0;
    }
    floatnum* x = jx::Data(xHandle);
    *dsperr = qxDecimate(x, n, *decFactor, *avg, x);
    if (*dsperr != 0) {
        jx::Empty(xHandle);
        return 0;
    }
    // Integer division drops the incomplete last group: 10 samples with factor 3 leave 3. Reached
    // only after the core has returned 0.
    const int32 rc = jx::SetSize(xHandle, n / *decFactor);
    // The one path with a nonzero return: the host's code goes back to the caller, while dsperr
    // gets kOutOfMemoryErr.
    if (rc != 0) {
        *dsperr = kx::kOutOfMemoryErr;
        jx::Empty(xHandle);
        return rc;
    }
    return 0;
}

errnum CxDecimate_H(CxNum1DH xH, sizenum decFactor, intnum average)
{
    const sizenum n = jx::Count(xH);
    // A factor above n is refused because it would give no output: 4 / 5 is 0. The test for a
    // factor below 1 also guards the division in the core call.
    errnum err = n < 1 ? kx::kEmptyArrayErr : (decFactor < 1 || decFactor > n) ? kx::kDecimationFactorErr : 0;
    if (err == 0) {
        complexnum* x = jx::Data(xH);
        err = qxCxDecimate(x, n, decFactor, average, x, n / decFactor);
    }
    if (err >= 0) err = jx::ResizeErr(jx::SetSize(xH, n / decFactor));
    if (err < 0) jx::Empty(xH);
    return err;
}

// The stream state lives in the caller's variables, so consecutive blocks must pass the same
// startIndex, nSigInBuffer and sumForAverage.
errnum DecimateContinuous_H(FlNum1DH xH, sizenum decFactor, intnum averaging, sizenum* startIndex, intnum reset,
                            sizenum* nSigInBuffer, floatnum* sumForAverage)
{
    return ContinuousEntry(xH, decFactor, averaging, startIndex, reset, nSigInBuffer, sumForAverage, 0.0);
}

// Same path as the real form; the complex zero makes the template clear both parts of the sum on
// reset.
errnum CxDecimateContinuous_H(CxNum1DH xH, sizenum decFactor, intnum averaging, sizenum* startIndex,
                              intnum reset, sizenum* nSigInBuffer, complexnum* sumForAverage)
{
    return ContinuousEntry(xH, decFactor, averaging, startIndex, reset, nSigInBuffer, sumForAverage,
                           complexnum{0.0, 0.0});
}
