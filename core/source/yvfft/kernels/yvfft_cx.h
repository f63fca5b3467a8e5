// A complex value held in two locals, for kernels written in complex notation. The
// part type T is floatnum, or yvv2 for two independent transforms side by side.
#pragma once
#include "yvfft/kernels/yvfft_kernels.h"

// Two doubles processed lane by lane (SSE2 on x86-64); each lane's arithmetic is the
// scalar arithmetic, so results do not depend on which lane a transform ran in. The
// wide units (yvfft/lanes/) compile this code again, inside a namespace of their own,
// with YV_LANE_BYTES 32 (four lanes, AVX2) or 64 (eight lanes, AVX-512F): there the
// "pair" type and the *_v2 kernels carry that many lanes.
#ifndef YV_LANE_BYTES
#define YV_LANE_BYTES 16
#endif
typedef double yvv2 __attribute__((vector_size(YV_LANE_BYTES)));

template <class T>
struct YVCxT {
    T r, i;
};
typedef YVCxT<floatnum> YVCx;

template <class T>
inline YVCxT<T> operator+(YVCxT<T> a, YVCxT<T> b) { return {a.r + b.r, a.i + b.i}; }
template <class T>
inline YVCxT<T> operator-(YVCxT<T> a, YVCxT<T> b) { return {a.r - b.r, a.i - b.i}; }
template <class T>
inline YVCxT<T> operator*(floatnum c, YVCxT<T> a) { return {c * a.r, c * a.i}; }
template <class T>
inline YVCxT<T> TimesI(YVCxT<T> a) { return {-a.i, a.r}; }        // i*a
template <class T>
inline YVCxT<T> TimesMinusI(YVCxT<T> a) { return {a.i, -a.r}; }   // -i*a

template <class T>
inline YVCxT<T> YVLoad(const T* re, const T* im, std::ptrdiff_t at) { return {re[at], im[at]}; }
template <class T>
inline void YVStore(T* re, T* im, std::ptrdiff_t at, YVCxT<T> v)
{
    re[at] = v.r;
    im[at] = v.i;
}

// Two-lane forms of the kernels the step loops run on pairs of rows or columns:
// the same contract as fft_N_w with every element a pair.
void fft_3_v2(yvv2* xRe, yvv2* xIm, yvv2* yRe, yvv2* yIm, std::ptrdiff_t is, std::ptrdiff_t os);
void fft_5_v2(yvv2* xRe, yvv2* xIm, yvv2* yRe, yvv2* yIm, std::ptrdiff_t is, std::ptrdiff_t os);
void fft_7_v2(yvv2* xRe, yvv2* xIm, yvv2* yRe, yvv2* yIm, std::ptrdiff_t is, std::ptrdiff_t os);
void fft_8_v2(yvv2* xRe, yvv2* xIm, yvv2* yRe, yvv2* yIm, std::ptrdiff_t is, std::ptrdiff_t os);
void fft_9_v2(yvv2* xRe, yvv2* xIm, yvv2* yRe, yvv2* yIm, std::ptrdiff_t is, std::ptrdiff_t os);
void fft_10_v2(yvv2* xRe, yvv2* xIm, yvv2* yRe, yvv2* yIm, std::ptrdiff_t is, std::ptrdiff_t os);
void fft_14_v2(yvv2* xRe, yvv2* xIm, yvv2* yRe, yvv2* yIm, std::ptrdiff_t is, std::ptrdiff_t os);
void fft_16_v2(yvv2* xRe, yvv2* xIm, yvv2* yRe, yvv2* yIm, std::ptrdiff_t is, std::ptrdiff_t os);
void fft_32_v2(yvv2* xRe, yvv2* xIm, yvv2* yRe, yvv2* yIm, std::ptrdiff_t is, std::ptrdiff_t os);
void fft_11_v2(yvv2* xRe, yvv2* xIm, yvv2* yRe, yvv2* yIm, std::ptrdiff_t is, std::ptrdiff_t os);
void fft_13_v2(yvv2* xRe, yvv2* xIm, yvv2* yRe, yvv2* yIm, std::ptrdiff_t is, std::ptrdiff_t os);
void fft_17_v2(yvv2* xRe, yvv2* xIm, yvv2* yRe, yvv2* yIm, std::ptrdiff_t is, std::ptrdiff_t os);
void fft_18_v2(yvv2* xRe, yvv2* xIm, yvv2* yRe, yvv2* yIm, std::ptrdiff_t is, std::ptrdiff_t os);
void fft_19_v2(yvv2* xRe, yvv2* xIm, yvv2* yRe, yvv2* yIm, std::ptrdiff_t is, std::ptrdiff_t os);
void fft_29_v2(yvv2* xRe, yvv2* xIm, yvv2* yRe, yvv2* yIm, std::ptrdiff_t is, std::ptrdiff_t os);
void fft_31_v2(yvv2* xRe, yvv2* xIm, yvv2* yRe, yvv2* yIm, std::ptrdiff_t is, std::ptrdiff_t os);
void fft_37_v2(yvv2* xRe, yvv2* xIm, yvv2* yRe, yvv2* yIm, std::ptrdiff_t is, std::ptrdiff_t os);
void fft_41_v2(yvv2* xRe, yvv2* xIm, yvv2* yRe, yvv2* yIm, std::ptrdiff_t is, std::ptrdiff_t os);
void fft_43_v2(yvv2* xRe, yvv2* xIm, yvv2* yRe, yvv2* yIm, std::ptrdiff_t is, std::ptrdiff_t os);
