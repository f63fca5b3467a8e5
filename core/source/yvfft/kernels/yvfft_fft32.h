// The 32-point complex DFT as a template over the part type and its inputs and
// outputs, for the four-lane steps that compile it in, and its twiddles.
#pragma once
#include "yvfft/kernels/yvfft_fft16.h"

namespace {
// ur[j] + i*ui[j] = e^(-2 pi i (j+1)/32)
const floatnum ur[15] = {0.9807852804032304, 0.9238795325112867, 0.8314696123025452, 0.7071067811865476,
                         0.5555702330196022, 0.3826834323650898, 0.19509032201612828, 0.0,
                         -0.19509032201612828, -0.3826834323650898, -0.5555702330196022, -0.7071067811865476,
                         -0.8314696123025452, -0.9238795325112867, -0.9807852804032304};
const floatnum ui[15] = {-0.19509032201612828, -0.3826834323650898, -0.5555702330196022, -0.7071067811865476,
                         -0.8314696123025452, -0.9238795325112867, -0.9807852804032304, -1.0,
                         -0.9807852804032304, -0.9238795325112867, -0.8314696123025452, -0.7071067811865476,
                         -0.5555702330196022, -0.3826834323650898, -0.19509032201612828};

// Where the outputs go: r(k), i(k) are output k's parts (here y[k*os]).
template <class T>
struct YVStrided {
    T* re;
    T* im;
    std::ptrdiff_t os;
    __attribute__((always_inline)) T& r(int k) const { return re[k * os]; }
    __attribute__((always_inline)) T& i(int k) const { return im[k * os]; }
};

// Odd half of the butterfly: output i of the odd-index 16-point DFT, twiddled and
// combined with output i of the even half as soon as it is formed, so the odd half
// never goes through memory.
template <class T, class Y>
struct CombineTo {
    const T* aRe;
    const T* aIm;
    Y y;
    __attribute__((always_inline)) void operator()(int i, YVCxT<T> b) const
    {
        if (i == 0) {
            y.r(0) = aRe[0] + b.r;
            y.i(0) = aIm[0] + b.i;
            y.r(16) = aRe[0] - b.r;
            y.i(16) = aIm[0] - b.i;
            return;
        }
        // Every step multiplies in full, k = 8 included, so an infinite B_8 gives NaN as elsewhere.
        const T tempRe = b.r * ur[i - 1] - ui[i - 1] * b.i;
        const T tempIm = ur[i - 1] * b.i + b.r * ui[i - 1];
        y.r(i) = aRe[i] + tempRe;
        y.i(i) = aIm[i] + tempIm;
        y.r(i + 16) = aRe[i] - tempRe;
        y.i(i + 16) = aIm[i] - tempIm;
    }
};

// Input 2k is inEven(k), input 2k+1 inOdd(k) (as Fft16From's in); output k goes to
// y.r(k), y.i(k). All odd inputs are read before the first output: in place is safe.
template <class T, class InEven, class InOdd, class Y>
__attribute__((always_inline)) inline void Fft32From(InEven inEven, InOdd inOdd, Y y)
{
    T aRe[16], aIm[16];
    Fft16From<T>(inEven, [&](int k, YVCxT<T> v) __attribute__((always_inline)) { YVStore(aRe, aIm, k, v); });
    Fft16From<T>(inOdd, CombineTo<T, Y>{aRe, aIm, y});
}
}  // namespace
