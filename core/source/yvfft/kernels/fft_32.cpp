#include "yvfft/kernels/yvfft_fft32.h"

namespace {
// Odd half of the butterfly: output i of the odd-index 16-point DFT, twiddled and
// combined with output i of the even half as soon as it is formed, so the odd half
// never goes through memory.
// (The four-lane steps compile in Fft32From, the same butterfly; this form is kept
// as it was for the kernel units, whose code must not move.)
template <class T>
struct Combine {
    const T* aRe;
    const T* aIm;
    T* yRe;
    T* yIm;
    std::ptrdiff_t os;
    __attribute__((always_inline)) void operator()(int i, YVCxT<T> b) const
    {
        if (i == 0) {
            yRe[0] = aRe[0] + b.r;
            yIm[0] = aIm[0] + b.i;
            yRe[16 * os] = aRe[0] - b.r;
            yIm[16 * os] = aIm[0] - b.i;
            return;
        }
        // Every step multiplies in full, k = 8 included, so an infinite B_8 gives NaN as elsewhere.
        const T tempRe = b.r * ur[i - 1] - ui[i - 1] * b.i;
        const T tempIm = ur[i - 1] * b.i + b.r * ui[i - 1];
        yRe[i * os] = aRe[i] + tempRe;
        yIm[i * os] = aIm[i] + tempIm;
        yRe[(i + 16) * os] = aRe[i] - tempRe;
        yIm[(i + 16) * os] = aIm[i] - tempIm;
    }
};

template <class T>
inline void Fft32(T* xRe, T* xIm, T* yRe, T* yIm, std::ptrdiff_t is, std::ptrdiff_t os)
{
    T aRe[16], aIm[16];
    Fft16To(xRe, xIm, 2 * is, [&](int k, YVCxT<T> v) { YVStore(aRe, aIm, k, v); });
    // All odd inputs are read before the first output is written: in place is safe.
    Fft16To(xRe + is, xIm + is, 2 * is, Combine<T>{aRe, aIm, yRe, yIm, os});
}

}  // namespace

void fft_32_w(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, std::ptrdiff_t is, std::ptrdiff_t os)
{
    Fft32(xRe, xIm, yRe, yIm, is, os);
}

void fft_32_v2(yvv2* xRe, yvv2* xIm, yvv2* yRe, yvv2* yIm, std::ptrdiff_t is, std::ptrdiff_t os)
{
    Fft32(xRe, xIm, yRe, yIm, is, os);
}

void fft_32(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride, sizenum ostride)
{
    fft_32_w(xRe, xIm, yRe, yIm, istride, ostride);
}
