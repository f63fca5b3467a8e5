// Polyphase rational resampling by L/M with a caller-held buffer of the last inputs.
#include <algorithm>
#include <cstdint>

#include "resample/Resample.h"
#include "utility/ErrorCodes.h"

namespace {

inline void Zero(floatnum& s) { s = 0.0; }
inline void Zero(complexnum& s) { s.re = 0.0; s.im = 0.0; }
inline void Mac(floatnum& s, double h, const floatnum& v) { s += h * v; }
inline void Mac(complexnum& s, double h, const complexnum& v) { s.re += h * v.re; s.im += h * v.im; }
inline floatnum Scale(const floatnum& s, double g) { return g * s; }
inline complexnum Scale(const complexnum& s, double g) { return complexnum{g * s.re, g * s.im}; }

// First combined-input index the output at upsampled position p reads. When the
// filter is shorter than 2L - 1 taps that index can lie past p / L; keeping from
// p / L instead leaves the carried position non-negative, so the stream goes on as
// one long call would.
inline int64_t FirstNeeded(int64_t p, int64_t half, int64_t L)
{
    const int64_t i = p - half - 1 >= 0 ? (p - half - 1) / L + 1 : 0;
    return std::min(i, p / L);
}

inline void Add(floatnum& a, const floatnum& b) { a += b; }
inline void Add(complexnum& a, const complexnum& b) { a.re += b.re; a.im += b.im; }

// sum_k h[k L] v(k) for k < K, v(k) = buffer[bo + k] for k < Kb and x[xo + k]
// beyond. K is the output's own tap count (every tap's sample is present), so the
// order chosen from it, like tap k going to accumulator k mod 4, does not depend on
// where the buffered samples end: a block split gives the same bits.
template <class T>
inline T Taps(const floatnum* h, int64_t L, const T* buffer, int64_t bo, const T* x, int64_t xo, int64_t Kb, int64_t K)
{
    T a0, a1, a2, a3;
    Zero(a0);
    Zero(a1);
    Zero(a2);
    Zero(a3);
    if (K <= 4) {  // few taps (L near the filter length): one running sum
        for (int64_t k = 0; k < K; ++k) Mac(a0, h[k * L], k < Kb ? buffer[bo + k] : x[xo + k]);
        return a0;
    }
    // The accumulators stay in registers: a lane is chosen by a switch, never by address.
    auto one = [&](int64_t k, const T& v) {
        switch (k & 3) {
        case 0: Mac(a0, h[k * L], v); break;
        case 1: Mac(a1, h[k * L], v); break;
        case 2: Mac(a2, h[k * L], v); break;
        default: Mac(a3, h[k * L], v); break;
        }
    };
    int64_t k = 0;
    for (; k < Kb; ++k) one(k, buffer[bo + k]);
    for (; k < K && (k & 3) != 0; ++k) one(k, x[xo + k]);
    for (; k + 4 <= K; k += 4) {
        Mac(a0, h[k * L], x[xo + k]);
        Mac(a1, h[(k + 1) * L], x[xo + k + 1]);
        Mac(a2, h[(k + 2) * L], x[xo + k + 2]);
        Mac(a3, h[(k + 3) * L], x[xo + k + 3]);
    }
    for (; k < K; ++k) one(k, x[xo + k]);
    Add(a0, a1);
    Add(a2, a3);
    Add(a0, a2);
    return a0;
}

template <class T>
errnum Resample(const T* x, sizenum nX, sizenum L, sizenum M, sizenum* startIndex, const floatnum* h,
                sizenum nFilter, T* buffer, sizenum nBuffer, sizenum* sig, T* y, sizenum nOut)
{
    if (*startIndex < 0 || *sig < 0) return kx::kNegativeSizeErr;
    if (L < 1 || M < 1) return kx::kMustBePositiveErr;
    if (nFilter < 1 || nFilter % 2 == 0) return kx::kMustBeOddErr;
    if (*sig > nBuffer || nX < 0) return kx::kResampleSizesErr;
    const int64_t half = (nFilter - 1) / 2, s = *sig, nTotal = s + int64_t(nX);
    auto c = [&](int64_t i) -> const T& { return i < s ? buffer[i] : x[i - s]; };
    int64_t p = *startIndex;
    // Once p - half - 1 >= 0 its quotient q and remainder r by L advance by those of M
    // per output, so the loop divides only once.
    const int64_t MQ = M / L, MR = M % L, FA = (nFilter - 1) / L, FB = (nFilter - 1) % L;
    int64_t q = 0, r = 0;
    bool running = false;
    for (sizenum k = 0; k < nOut; ++k, p += M) {
        int64_t i0, t0, taps;  // first sample, its tap, taps within the filter
        if (!running && p - half - 1 >= 0) {
            q = (p - half - 1) / L;
            r = (p - half - 1) % L;
            running = true;
        }
        if (running) {
            i0 = q + 1;
            t0 = L - 1 - r;
            taps = FA + (t0 <= FB ? 1 : 0);
            q += MQ;
            r += MR;
            if (r >= L) {
                r -= L;
                ++q;
            }
        } else {
            i0 = 0;
            t0 = half - p;
            taps = t0 < nFilter ? (nFilter - 1 - t0) / L + 1 : 0;
        }
        const int64_t K = std::min(taps, nTotal - i0);
        y[k] = Scale(Taps(h + t0, L, buffer, i0, x, i0 - s, std::min(std::max<int64_t>(s - i0, 0), K), K),
                     double(L));
    }
    if (nOut > 0 || s == 0) {
        const int64_t i1 = FirstNeeded(p, half, L);
        if (i1 >= nTotal) {
            *sig = 0;
            *startIndex = static_cast<sizenum>(p - nTotal * L);
            return 0;
        }
        if (nTotal - i1 > nBuffer) {
            if (nOut > 0) *startIndex = static_cast<sizenum>(p);
            return kx::kResampleSizesErr;
        }
        for (int64_t i = i1; i < nTotal; ++i) buffer[i - i1] = c(i);  // moves down: never overtakes
        *sig = static_cast<sizenum>(nTotal - i1);
        *startIndex = static_cast<sizenum>(p - i1 * L);
        return 0;
    }
    if (nTotal > nBuffer) return kx::kResampleSizesErr;
    for (sizenum i = 0; i < nX; ++i) buffer[s + i] = x[i];
    *sig = static_cast<sizenum>(nTotal);
    return 0;
}

}  // namespace

errnum qxComputeOutputLength(sizenum nTotal, sizenum interpolation, sizenum decimation, sizenum* startIndex,
                             sizenum nFilter, sizenum* nOutput)
{
    const int64_t t = int64_t(nTotal) * interpolation - *startIndex - (nFilter - 1) / 2 - 1;
    const int64_t n = t >= 0 ? t / decimation + 1 : 0;
    if (n > INT32_MAX) return kx::kOutOfMemoryErr;
    *nOutput = static_cast<sizenum>(n);
    return 0;
}

errnum qxRationalResample(const floatnum* x, sizenum nX, sizenum interpolation, sizenum decimation,
                          sizenum* startIndex, const floatnum* filter, sizenum nFilter, floatnum* buffer,
                          sizenum nBuffer, sizenum* signalSizeInBuffer, floatnum* y, sizenum nOut)
{
    return Resample(x, nX, interpolation, decimation, startIndex, filter, nFilter, buffer, nBuffer,
                    signalSizeInBuffer, y, nOut);
}

errnum qxCxRationalResample(const complexnum* x, sizenum nX, sizenum interpolation, sizenum decimation,
                            sizenum* startIndex, const floatnum* filter, sizenum nFilter, complexnum* buffer,
                            sizenum nBuffer, sizenum* signalSizeInBuffer, complexnum* y, sizenum nOut)
{
    return Resample(x, nX, interpolation, decimation, startIndex, filter, nFilter, buffer, nBuffer,
                    signalSizeInBuffer, y, nOut);
}

namespace {

// Every channel shares the stream position and buffer count; each row runs from the
// same state and the state is stored once, only when every row succeeded.
template <class T>
errnum ResampleMCh(const T* x, sizenum nX, sizenum numOfCh, sizenum L, sizenum M, sizenum* startIndex,
                   const floatnum* h, sizenum nFilter, T* buffer, sizenum nBuffer, sizenum* sig, T* y,
                   sizenum nOut)
{
    if (*startIndex < 0 || *sig < 0) return kx::kNegativeSizeErr;
    if (L < 1 || M < 1) return kx::kMustBePositiveErr;
    if (nFilter < 1 || nFilter % 2 == 0) return kx::kMustBeOddErr;
    sizenum s = *startIndex, n = *sig;
    for (sizenum ch = 0; ch < numOfCh; ++ch) {
        s = *startIndex;
        n = *sig;
        errnum err = Resample(x + int64_t(ch) * nX, nX, L, M, &s, h, nFilter, buffer + int64_t(ch) * nBuffer,
                              nBuffer, &n, y ? y + int64_t(ch) * nOut : nullptr, nOut);
        if (err != 0) return err;
    }
    *startIndex = s;
    *sig = n;
    return 0;
}

}  // namespace

errnum qxRationalResampleMultiCh(const floatnum* x, sizenum nX, sizenum numOfCh, sizenum interpolation,
                                 sizenum decimation, sizenum* startIndex, const floatnum* filter, sizenum nFilter,
                                 floatnum* buffer, sizenum nBuffer, sizenum* signalSizeInBuffer, floatnum* y,
                                 sizenum nOut)
{
    return ResampleMCh(x, nX, numOfCh, interpolation, decimation, startIndex, filter, nFilter, buffer, nBuffer,
                       signalSizeInBuffer, y, nOut);
}

errnum qxCxRationalResampleMCh(const complexnum* x, sizenum nX, sizenum numOfCh, sizenum interpolation,
                               sizenum decimation, sizenum* startIndex, const floatnum* filter, sizenum nFilter,
                               complexnum* buffer, sizenum nBuffer, sizenum* signalSizeInBuffer, complexnum* y,
                               sizenum nOut)
{
    return ResampleMCh(x, nX, numOfCh, interpolation, decimation, startIndex, filter, nFilter, buffer, nBuffer,
                       signalSizeInBuffer, y, nOut);
}
