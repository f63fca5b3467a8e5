// Radix adapters for the step templates: yvk::K<N> gives, for one kernel radix N,
//   fft(xRe, xIm, yRe, yIm, istride, ostride)   one complex DFT of length N
//   single(x, y, istride, ostride)              one real DFT of length N to halfcomplex
// forwarding to the straight-line kernels with 64-bit strides. Radices 2 and 4 have
// no complex kernel and 2 and 3 no single real kernel; the steps carry those inline.
#pragma once
#include <cstddef>

#include "kestrel/types.h"
#include "yvfft/kernels/yvfft_cx.h"
#include "yvfft/kernels/yvfft_kernels.h"

namespace yvk {

template <int N>
struct K {
    static void fft(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, ptrdiff_t is, ptrdiff_t os);
    static void single(floatnum* x, floatnum* y, ptrdiff_t is, ptrdiff_t os);
};

#define YVK_COMPLEX(X) \
    X(3) X(5) X(7) X(8) X(9) X(10) X(11) X(13) X(14) X(16) X(17) X(18) X(19) X(29) X(31) X(32) X(37) X(41) X(43)
#define YVK_SINGLE(X) \
    X(4) X(5) X(7) X(8) X(9) X(10) X(11) X(13) X(14) X(16) X(17) X(18) X(19) X(29) X(31) X(32) X(37) X(41) X(43)

#define YVK_FFT(N)                                                                                   \
    template <>                                                                                      \
    inline void K<N>::fft(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, ptrdiff_t is, \
                          ptrdiff_t os)                                                              \
    {                                                                                                \
        fft_##N##_w(xRe, xIm, yRe, yIm, is, os);                                                     \
    }
#define YVK_SGL(N)                                                                    \
    template <>                                                                       \
    inline void K<N>::single(floatnum* x, floatnum* y, ptrdiff_t is, ptrdiff_t os)    \
    {                                                                                 \
        r2hc_##N##_single_w(x, y, is, os);                                            \
    }
YVK_COMPLEX(YVK_FFT)
YVK_SINGLE(YVK_SGL)
#undef YVK_FFT
#undef YVK_SGL
#undef YVK_COMPLEX
#undef YVK_SINGLE

// Radices with a two-lane kernel: P<N>::fft runs two transforms at once.
template <int N>
struct P {
    static constexpr bool kHas = false;
    static void fft(yvv2*, yvv2*, yvv2*, yvv2*, ptrdiff_t, ptrdiff_t) {}
};
#define YVK_PAIR(N)                                                                                 \
    template <>                                                                                     \
    struct P<N> {                                                                                   \
        static constexpr bool kHas = true;                                                          \
        static void fft(yvv2* xRe, yvv2* xIm, yvv2* yRe, yvv2* yIm, ptrdiff_t is, ptrdiff_t os)     \
        {                                                                                           \
            fft_##N##_v2(xRe, xIm, yRe, yIm, is, os);                                               \
        }                                                                                           \
    };
YVK_PAIR(3)
YVK_PAIR(5)
YVK_PAIR(7)
YVK_PAIR(8)
YVK_PAIR(9)
YVK_PAIR(10)
YVK_PAIR(14)
YVK_PAIR(16)
YVK_PAIR(18)
YVK_PAIR(32)
YVK_PAIR(11)
YVK_PAIR(13)
YVK_PAIR(17)
YVK_PAIR(19)
YVK_PAIR(29)
YVK_PAIR(31)
YVK_PAIR(37)
YVK_PAIR(41)
YVK_PAIR(43)
#undef YVK_PAIR

}  // namespace yvk
