// Decimation by an integer factor, by picking or by block means.
#include <cstdint>

#include "resample/Resample.h"
#include "statistics/DescriptiveStats.h"
#include "utility/ErrorCodes.h"

namespace {

// Complex and real samples share one algorithm; Acc gives the arithmetic.
inline void Zero(floatnum& s) { s = 0.0; }
inline void Zero(complexnum& s) { s.re = 0.0; s.im = 0.0; }
inline void Add(floatnum& s, const floatnum& v) { s += v; }
inline void Add(complexnum& s, const complexnum& v) { s.re += v.re; s.im += v.im; }
inline floatnum Div(const floatnum& s, double d) { return s / d; }
inline complexnum Div(const complexnum& s, double d) { return complexnum{s.re / d, s.im / d}; }

// Every caller has already ensured D >= 1, so the division is by a nonzero count.
template <class T>
T BlockMean(const T* x, sizenum D)
{
    T s;
    Zero(s);
    for (sizenum i = 0; i < D; ++i) Add(s, x[i]);
    return Div(s, static_cast<double>(D));
}

// Only whole blocks give an output, so the trailing n % D samples are dropped: n = 10, D = 4 gives
// two outputs from x[0..7]. y may be x, because block k starts at k * D >= k and is read before
// y[k] is written.
template <class T>
void DecimateOneShot(const T* x, sizenum n, sizenum D, bool avg, T* y)
{
    const sizenum nOut = n / D;
    for (sizenum k = 0; k < nOut; ++k) {
        const T* b = x + static_cast<int64_t>(k) * D;
        y[k] = avg ? BlockMean(b, D) : b[0];
    }
}

// With averaging, a nonzero *nSigInBuffer means *sum holds a partial block and *startIndex is how
// many samples complete it; otherwise *startIndex is the number of samples to skip. nOut is not
// checked here: it must equal qxDecimateContinuousCount for the same state, and y must have room
// for it. A failed state check leaves the state unchanged.
template <class T>
errnum Continuous(T* x, sizenum nX, sizenum D, intnum averaging, sizenum* startIndex, sizenum* nSigInBuffer,
                  T* sum, T* y, sizenum nOut)
{
    errnum err = qxDecimateStateCheck(D, averaging, *startIndex, *nSigInBuffer);
    if (err != 0) return err;
    if (nX < 0) nX = 0;
    sizenum s = *startIndex;
    if (averaging) {
        if (nOut > 0) {
            sizenum k = 0;
            if (*nSigInBuffer != 0) {
                T acc = *sum;
                for (sizenum i = 0; i < s; ++i) Add(acc, x[i]);
                // When y is x this overwrites x[0], which is already summed, since a partial block
                // needs at least one more sample.
                y[k++] = Div(acc, static_cast<double>(D));
            }
            const sizenum rest = nOut - k;
            int64_t p = s;
            for (sizenum j = 0; j < rest; ++j, p += D) y[k++] = BlockMean(x + p, D);
            // The tail is shorter than D and opens the next block. With D = 4, nX = 10 and a fresh
            // state, two means leave 2 samples and *startIndex = 2; a full block left over would
            // be no tail, so the modulo below turns D - 0 into 0.
            const sizenum left = static_cast<sizenum>(nX - s - static_cast<int64_t>(D) * rest);
            T acc;
            Zero(acc);
            for (int64_t i = nX - left; i < nX; ++i) Add(acc, x[i]);
            *nSigInBuffer = left;
            *sum = acc;
            *startIndex = (D - left) % D;
        } else if (*nSigInBuffer != 0) {
            // No block completes in this call, so the whole input joins the carried sum and the
            // samples still needed drop by nX.
            for (sizenum i = 0; i < nX; ++i) Add(*sum, x[i]);
            *nSigInBuffer += nX;
            *startIndex = s - nX;
        } else if (s < nX) {
            T acc;
            Zero(acc);
            // Samples before s are skipped; those after it begin a block that this call cannot
            // finish.
            for (sizenum i = s; i < nX; ++i) Add(acc, x[i]);
            *nSigInBuffer = nX - s;
            *sum = acc;
            *startIndex = D - *nSigInBuffer;
        } else {
            *startIndex = s - nX;
        }
        return 0;
    }
    if (nOut > 0) {
        // The next pick is then re-based to the following call's input: s = 1, D = 4, nX = 10
        // picks 1, 5 and 9, and 13 becomes index 3.
        for (sizenum k = 0; k < nOut; ++k) y[k] = x[s + static_cast<int64_t>(k) * D];
        *startIndex = static_cast<sizenum>(s + static_cast<int64_t>(nOut) * D - nX);
    } else {
        *startIndex = s - nX;
    }
    return 0;
}

}  // namespace

errnum qxDecimateStateCheck(sizenum D, intnum averaging, sizenum startIndex, sizenum nSigInBuffer)
{
    if (D < 1) return kx::kMustBePositiveErr;
    if (startIndex < 0) return kx::kNegativeSizeErr;
    if (!averaging) return 0;
    if (nSigInBuffer < 0) return kx::kNegativeSizeErr;
    if (nSigInBuffer >= D) return kx::kResampleSizesErr;
    // A partial block and its missing samples must add up to exactly D.
    if (nSigInBuffer != 0 && startIndex != D - nSigInBuffer) return kx::kResampleSizesErr;
    return 0;
}

int64_t qxDecimateContinuousCount(sizenum n, sizenum D, intnum averaging, sizenum startIndex, sizenum nSigInBuffer)
{
    if (n < 0) n = 0;
    if (averaging) {
        const int64_t t = nSigInBuffer != 0 ? static_cast<int64_t>(nSigInBuffer) + n
                                            : static_cast<int64_t>(n) - startIndex;
        return t / D;
    }
    // The first pick needs one sample and each further one D more: n = 10, startIndex = 1, D = 4
    // gives 8 / 4 + 1 = 3.
    return startIndex < n ? (static_cast<int64_t>(n) - startIndex - 1) / D + 1 : 0;
}

errnum qxDecimate(const floatnum* x, sizenum n, sizenum D, intnum avg, floatnum* y)
{
    if (n < 1) return kx::kEmptyArrayErr;
    if (D < 1 || D > n) return kx::kDecimationFactorErr;
    const sizenum nOut = n / D;
    for (sizenum k = 0; k < nOut; ++k) {
        const floatnum* b = x + static_cast<int64_t>(k) * D;
        if (avg)
            qxMean(b, D, &y[k]);
        else
            y[k] = b[0];
    }
    return 0;
}

// A null y decimates in place, and nY is then not consulted.
errnum qxCxDecimate(complexnum* x, sizenum nX, sizenum decFactor, intnum average, complexnum* y, sizenum nY)
{
    if (nX < 1) return kx::kEmptyArrayErr;
    if (decFactor < 1 || decFactor > nX) return kx::kDecimationFactorErr;
    if (y && nX / decFactor > nY) return kx::kResampleSizesErr;
    DecimateOneShot<complexnum>(x, nX, decFactor, average != 0, y ? y : x);
    return 0;
}

// A null y puts the outputs at the front of x, overwriting input.
errnum qxDecimateContinuous(floatnum* x, sizenum nX, sizenum decFactor, intnum averaging, sizenum* startIndex,
                            sizenum* nSigInBuffer, floatnum* sumForAverage, floatnum* y, sizenum nOut)
{
    return Continuous<floatnum>(x, nX, decFactor, averaging, startIndex, nSigInBuffer, sumForAverage,
                                y ? y : x, nOut);
}

errnum qxCxDecimateContinuous(complexnum* x, sizenum nX, sizenum decFactor, intnum averaging,
                              sizenum* startIndex, sizenum* nSigInBuffer, complexnum* sumForAverage,
                              complexnum* y, sizenum nOut)
{
    return Continuous<complexnum>(x, nX, decFactor, averaging, startIndex, nSigInBuffer, sumForAverage,
                                  y ? y : x, nOut);
}
