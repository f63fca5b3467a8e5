// Zak transform: a run of bins of the N-point DFT (N = M*L) from M interleaved
// sub-sequences, each transformed by an FFT of length L and added with its own phase
// ramp.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "transform/Transform.h"
#include "utility/ErrorCodes.h"
#include "yvfft/FFTScratch.h"
#include "yvfft/yvfft.h"

namespace {

constexpr floatnum kTwoPi = 6.283185307179586;

// Rotates the phasor e^(-2 pi i f (delay + i)) along the outputs and adds X[(offset + i)
// mod L] times it to Y[i]; X comes from get(idx, &re, &im).
template <class Get>
void AddRamp(Get get, sizenum L, complexnum* Y, sizenum out_len, sizenum offset, floatnum f, sizenum delay)
{
    const floatnum theta = -kTwoPi * f;
    floatnum pc = std::cos(delay * theta), ps = std::sin(delay * theta);
    const floatnum sc = std::cos(theta), ss = std::sin(theta);
    sizenum idx = offset % L;
    for (sizenum i = 0; i < out_len; ++i) {
        floatnum re, im;
        get(idx, &re, &im);
        Y[i].re += re * pc - im * ps;
        Y[i].im += re * ps + im * pc;
        const floatnum c = pc * sc - ps * ss;
        ps = pc * ss + ps * sc;
        pc = c;
        if (++idx == L) idx = 0;
    }
}

// The checks, the 64-bit length N and the fold of an input longer than N onto its
// first N elements (element type T: floatnum or complexnum).
template <class T>
errnum Prepare(yvfft_table* tbl, T* x, sizenum x_len, sizenum M, sizenum L, int64_t* N)
{
    if (x_len < 1) return kx::kEmptyArrayErr;
    if (M < 1 || L < 1) return kx::kSecondaryCountErr;
    if (!tbl || tbl->n != L) return kx::kInternalErr;
    *N = static_cast<int64_t>(M) * L;
    if (*N > 2147483647) return kx::kTooManySamplesErr;  // nothing read or written
    const int64_t n = *N;
    for (int64_t base = n; base < x_len; base += n) {
        const int64_t end = std::min<int64_t>(n, x_len - base);
        for (int64_t t = 0; t < end; ++t) {
            if constexpr (std::is_same<T, complexnum>::value) {
                x[t].re += x[base + t].re;
                x[t].im += x[base + t].im;
            } else {
                x[t] += x[base + t];
            }
        }
    }
    return 0;
}

// offset = index mod L (L itself for some negative index; reduced again when used),
// delay = index % N with the sign of index.
void OffsetAndDelay(sizenum index, sizenum L, int64_t N, sizenum* offset, sizenum* delay)
{
    const int64_t idx = index;
    *offset = static_cast<sizenum>(idx >= 0 ? idx % L : L - ((-idx) % L));
    *delay = static_cast<sizenum>(idx % N);
}

// The frame of both cores: checks and fold, zeroed outputs, a workspace of `blocks`
// arrays of L doubles, then step(ws, n, f, offset, delay) for each sub-sequence n with
// f = n/N; the first failing transform ends the loop with its code.
template <class T, class Step>
errnum Run(yvfft_table* tbl, T* x, sizenum x_len, sizenum M, sizenum L, sizenum index, complexnum* Y,
           sizenum out_len, int blocks, Step step)
{
    int64_t N;
    errnum err = Prepare(tbl, x, x_len, M, L, &N);
    if (err != 0) return err;
    std::memset(static_cast<void*>(Y), 0, static_cast<size_t>(out_len > 0 ? out_len : 0) * sizeof(complexnum));
    floatnum* ws;
    if (AllocScratch(&ws, blocks * static_cast<int64_t>(L)) != 0) return kx::kOutOfMemoryErr;
    sizenum offset, delay;
    OffsetAndDelay(index, L, N, &offset, &delay);
    for (sizenum n = 0; n < M && err == 0; ++n) err = step(ws, n, double(n) / double(N), offset, delay);
    FreeScratch(ws);
    return err;
}

}  // namespace

void GetValueFromHCSpectrum(const floatnum* x, sizenum n, sizenum idx, floatnum* re, floatnum* im)
{
    if (idx == 0 || idx == n - idx) {
        *re = x[idx];
        *im = 0.0;
    } else if (idx > n - idx) {
        *re = x[n - idx];
        *im = -x[idx];
    } else {
        *re = x[idx];
        *im = x[n - idx];
    }
}

void AddToOutputSpectrumCx(const floatnum* x_re, const floatnum* x_im, sizenum fft_len, complexnum* Y,
                           sizenum out_len, sizenum offset, floatnum f, sizenum delay)
{
    AddRamp(
        [&](sizenum k, floatnum* re, floatnum* im) {
            *re = x_re[k];
            *im = x_im[k];
        },
        fft_len, Y, out_len, offset, f, delay);
}

void AddToOutputSpectrumHC(const floatnum* x, sizenum fft_len, complexnum* Y, sizenum out_len, sizenum offset,
                           floatnum f, sizenum delay)
{
    AddRamp([&](sizenum k, floatnum* re, floatnum* im) { GetValueFromHCSpectrum(x, fft_len, k, re, im); }, fft_len,
            Y, out_len, offset, f, delay);
}

errnum qxCxDZT(yvfft_table* tbl, complexnum* x, sizenum x_len, sizenum M, sizenum fft_len, sizenum index,
               complexnum* Y, sizenum out_len)
{
    const sizenum L = fft_len;
    return Run(tbl, x, x_len, M, L, index, Y, out_len, 4,
               [&](floatnum* ws, sizenum n, floatnum f, sizenum offset, sizenum delay) {
                   floatnum *vr = ws, *vi = ws + L, *Xr = vi + L, *Xi = Xr + L;
                   for (sizenum l = 0; l < L; ++l) {
                       const int64_t pos = n + static_cast<int64_t>(l) * M;
                       const bool have = pos < x_len;
                       vr[l] = have ? x[pos].re : 0.0;
                       vi[l] = have ? x[pos].im : 0.0;
                   }
                   errnum err = CxYVFFT(tbl, vr, vi, Xr, Xi, 1, 1, L);
                   if (err == 0) AddToOutputSpectrumCx(Xr, Xi, L, Y, out_len, offset, f, delay);
                   return err;
               });
}

errnum qxReDZT(yvfft_table* tbl, floatnum* x, sizenum x_len, sizenum M, sizenum fft_len, sizenum index,
               complexnum* Y, sizenum out_len)
{
    const sizenum L = fft_len;
    return Run(tbl, x, x_len, M, L, index, Y, out_len, 2,
               [&](floatnum* ws, sizenum n, floatnum f, sizenum offset, sizenum delay) {
                   floatnum *v = ws, *hc = ws + L;
                   for (sizenum l = 0; l < L; ++l) {
                       const int64_t pos = n + static_cast<int64_t>(l) * M;
                       v[l] = pos < x_len ? x[pos] : 0.0;
                   }
                   errnum err = ReYVFFT(tbl, v, hc, 1, 1, L);
                   if (err == 0) AddToOutputSpectrumHC(hc, L, Y, out_len, offset, f, delay);
                   return err;
               });
}
