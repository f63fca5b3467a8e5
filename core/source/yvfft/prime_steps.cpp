// Prime-length steps for primes without a straight-line kernel: the direct method
// (23, 47) from cosine/sine tables, and Rader's algorithm (primes from 53) as a
// cyclic convolution of length p-1 through the nested plan, or, where that plan would
// nest Rader primes two deep, as a zero-padded linear one (c->pad_tbl). Each step
// takes one scratch block per call, shared by all its rows or columns.
#include <cstddef>
#include <cstdint>

#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"
#include "yvfft/yvfft_steps.h"

namespace {

typedef ptrdiff_t idx;

// The padded route's work arrays lie PaddedSpan(padM) doubles apart: padM + kPadSkew
// rounded up to whole 64-byte lines, so every array starts on a line. padM is often a
// multiple of 512, and arrays a multiple of 4 KiB apart meet in the same cache sets
// (at 10007 and 4079 the whole transform ran 1.3 times as long so).
enum { kPadSkew = 96 };
idx PaddedSpan(sizenum L) { return ((idx)L + kPadSkew + 7) / 8 * 8; }

// The padded route's work of padM: four arrays PaddedSpan apart, from the first 64-byte
// boundary (the four-lane steps store across 32-byte lines otherwise).
size_t PaddedWork(const yvfft_preCompute* c) { return c->padM ? 3 * (size_t)PaddedSpan(c->padM) + (size_t)c->padM + 8 : 0; }
floatnum* PaddedBase(floatnum* work) { return work + (8 - ((uintptr_t)work / sizeof(floatnum)) % 8) % 8; }

// perPrime blocks of n, and after them the padded Rader route's work when the step
// takes it.
floatnum* Scratch(sizenum n, int perPrime, const yvfft_preCompute* c)
{
    floatnum* p = nullptr;
    ZEBAllocateMem(&p, sizeof(floatnum) * ((size_t)perPrime * (size_t)n + PaddedWork(c)));
    return p;
}

// Direct real DFT of odd prime length n to halfcomplex; u, v hold (n-1)/2 each.
void r2hc_prime_general_single(sizenum n, floatnum* x, floatnum* y, const floatnum* costbl, const floatnum* sintbl,
                               idx istride, idx ostride, floatnum* u, floatnum* v)
{
    const sizenum h = (n - 1) / 2;
    const floatnum x0 = x[0];
    floatnum s0 = x0;
    for (sizenum k = 0; k < h; ++k) {
        floatnum a = x[(idx)(k + 1) * istride], b = x[(idx)(n - 1 - k) * istride];
        u[k] = b + a;
        v[k] = a - b;
    }
    for (sizenum k = 0; k < h; ++k) s0 += u[k];
    for (sizenum j = 1; j <= h; ++j) {
        floatnum re = x0, im = 0.0;
        sizenum t = j;
        for (sizenum k = 0; k < h; ++k) {
            re += costbl[t] * u[k];
            im += sintbl[t] * v[k];
            t += j;
            if (t >= n) t -= n;
        }
        y[(idx)j * ostride] = re;
        y[(idx)(n - j) * ostride] = im;
    }
    y[0] = s0;
}

// The halfcomplex bins of the Rader real step from s = a (*) (Re b + Im b) in t (the
// first n - 1 values): X[g^t] = x[0] + c[t], c[t] = (s[t] + s[t+M])/2 + i (s[t] -
// s[t+M])/2 with M = (n-1)/2; X[0] = s0.
void RaderRealBins(sizenum n, const yvfft_preCompute* c, floatnum x0, floatnum s0, const floatnum* t, floatnum* y,
                   idx ostride)
{
    const sizenum N = n - 1, M = N / 2, half = n / 2;
    for (sizenum k = 1; k <= N; ++k) {
        const sizenum q = c->op[k];
        if (q > half) continue;
        const sizenum i = k - 1, j = i < M ? i : i - M;
        const floatnum p = t[j], r = t[j + M];
        const floatnum im = 0.5 * p - 0.5 * r;  // halved first: p + r may overflow
        y[(idx)q * ostride] = x0 + (0.5 * p + 0.5 * r);
        y[(idx)(n - q) * ostride] = i < M ? im : -im;
    }
    y[0] = s0;
}

// Rader real DFT; buf holds 2n. With a[m] = x[g^-m] and b[t] = w^(g^t) the bins are
// X[g^t] = x[0] + c[t], c = a (*) b cyclic of length N = n-1. As g^(N/2) = -1, b's real
// part has period N/2 and its imaginary part changes sign over N/2, so G = DFT(b) is
// real-part-only on even bins and imaginary-only on odd ones; the real s = a (*) Re b
// + a (*) Im b has the Hermitian spectrum A H with H = G on even bins, -i G on odd
// ones, and gives c[t] = (s[t] + s[t+N/2])/2 + i (s[t] - s[t+N/2])/2. Two real
// transforms of N instead of a real and a complex one.
errnum r2hc_prime_rader_single(sizenum n, floatnum* x, floatnum* y, yvfft_preCompute* c, idx istride, idx ostride,
                               floatnum* buf)
{
    const sizenum N = n - 1, M = N / 2;
    floatnum *t = buf, *s = buf + n;
    const floatnum x0 = x[0];
    for (sizenum k = 1; k <= N; ++k) t[k - 1] = x[(idx)c->ip[k] * istride];
    errnum e = ReYVFFT(c->rader_tbl, t, s, 1, 1, N);
    if (e < 0) return e;
    // X[0] from bin 0 of the nested transform (a tree sum, not a running one).
    const floatnum s0 = x0 + s[0];
    const floatnum* gr = c->gRe;
    const floatnum* gi = c->gIm;
    s[0] *= gr[0];
    for (sizenum j = 1; j < M; ++j) {
        const floatnum ar = s[j], ai = s[N - j];
        const floatnum hr = (j & 1) ? gi[j] : gr[j], hi = (j & 1) ? -gr[j] : gi[j];
        s[j] = ar * hr - ai * hi;
        s[N - j] = ar * hi + ai * hr;
    }
    s[M] *= (M & 1) ? gi[M] : gr[M];
    // The unscaled inverse real transform (G carries the 1/N).
    HartleyMix(s, 1, N);
    e = ReYVFFT(c->rader_tbl, s, t, 1, 1, N);
    if (e < 0) return e;
    HartleyMix(t, 1, N);
    RaderRealBins(n, c, x0, s0, t, y, ostride);
    return 0;
}

// Rader real DFT through the zero-padded route (c->pad_tbl): s = a (*) (Re b + Im b)
// cyclic of length N is the head of the cyclic convolution of length L = padM of the
// zero-padded a with the padded kernel, whose spectrum padHc is halfcomplex; the bins
// then as in r2hc_prime_rader_single. work: see PaddedWork.
errnum r2hc_prime_rader_padded(sizenum n, floatnum* x, floatnum* y, yvfft_preCompute* c, idx istride, idx ostride,
                               floatnum* work)
{
    const sizenum N = n - 1, L = c->padM;
    floatnum *t = PaddedBase(work), *s = t + PaddedSpan(L);
    const floatnum x0 = x[0];
    for (sizenum k = 1; k <= N; ++k) t[k - 1] = x[(idx)c->ip[k] * istride];
    for (sizenum k = N; k < L; ++k) t[k] = 0.0;
    errnum e = ReYVFFT(c->pad_tbl, t, s, 1, 1, L);
    if (e < 0) return e;
    // X[0] from bin 0 of the padded transform (a tree sum, not a running one).
    const floatnum s0 = x0 + s[0];
    const floatnum* h = c->padHc;
    s[0] *= h[0];
    for (sizenum j = 1; j < L - j; ++j) {
        const floatnum ar = s[j], ai = s[L - j], hr = h[j], hi = h[L - j];
        s[j] = ar * hr - ai * hi;
        s[L - j] = ar * hi + ai * hr;
    }
    if (L % 2 == 0) s[L / 2] *= h[L / 2];
    // The unscaled inverse real transform (padHc carries the 1/L).
    HartleyMix(s, 1, L);
    e = ReYVFFT(c->pad_tbl, s, t, 1, 1, L);
    if (e < 0) return e;
    HartleyMix(t, 1, L);
    RaderRealBins(n, c, x0, s0, t, y, ostride);
    return 0;
}

// z = conj(g z) over L entries, L even. Two entries a pass over distinct arrays, so
// the compiler pairs them in vector registers (each entry's arithmetic as written).
void ConjugateProduct(sizenum L, const floatnum* __restrict gRe, const floatnum* __restrict gIm,
                      floatnum* __restrict zRe, floatnum* __restrict zIm)
{
    for (sizenum k = 0; k < L; k += 2) {
        const floatnum a0 = zRe[k], b0 = zIm[k], gr0 = gRe[k], gi0 = gIm[k];
        const floatnum a1 = zRe[k + 1], b1 = zIm[k + 1], gr1 = gRe[k + 1], gi1 = gIm[k + 1];
        zRe[k] = gr0 * a0 - gi0 * b0;
        zRe[k + 1] = gr1 * a1 - gi1 * b1;
        zIm[k] = -a0 * gi0 - gr0 * b0;
        zIm[k + 1] = -a1 * gi1 - gr1 * b1;
    }
}

// Rader complex DFT through the zero-padded route: the cyclic convolution of length
// N = n-1 as the head of one of length L = padM, with the padded kernel's spectrum
// (padRe, padIm); the inverse runs as the forward transform of the conjugate, as in
// the cyclic route. work: see PaddedWork. In place allowed.
errnum fft_prime_rader_padded(sizenum n, floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm,
                              yvfft_preCompute* c, idx istride, idx ostride, floatnum* work)
{
    const sizenum N = n - 1, L = c->padM;
    const idx S = PaddedSpan(L);
    floatnum *aRe = PaddedBase(work), *aIm = aRe + S, *zRe = aRe + 2 * S, *zIm = aRe + 3 * S;
    const floatnum x0r = xRe[0], x0i = xIm[0];
    // The gather and zero fill in the forward transform's leaves where the path has
    // them; else into the work array.
    errnum e = CxYVFFTGathered(c->pad_tbl, xRe, xIm, c->ip, istride, N, aRe, aIm, zRe, zIm, L);
    if (e == 0) {
        for (sizenum k = 1; k <= N; ++k) {
            const idx s = (idx)c->ip[k] * istride;
            aRe[k - 1] = xRe[s];
            aIm[k - 1] = xIm[s];
        }
        for (sizenum k = N; k < L; ++k) aRe[k] = aIm[k] = 0.0;
        e = CxYVFFT(c->pad_tbl, aRe, aIm, zRe, zIm, 1, 1, L);
    }
    if (e < 0) return e;
    const floatnum s0r = x0r + zRe[0], s0i = x0i + zIm[0];
    ConjugateProduct(L, c->padRe, c->padIm, zRe, zIm);
    e = CxYVFFT(c->pad_tbl, zRe, zIm, aRe, aIm, 1, 1, L);
    if (e < 0) return e;
    for (sizenum k = 1; k <= N; ++k) {
        const idx s = (idx)c->op[k] * ostride;
        yRe[s] = x0r + aRe[k - 1];
        yIm[s] = x0i - aIm[k - 1];
    }
    yRe[0] = s0r;
    yIm[0] = s0i;
    return 0;
}

// The core of one role, so the four step shapes are written once for both methods.
struct Direct {
    static errnum Cx(sizenum n, floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, yvfft_preCompute* c,
                     idx is, idx os, floatnum* bRe, floatnum* bIm, floatnum*)
    {
        fft_prime_general(n, xRe, xIm, yRe, yIm, c->costbl, c->sintbl, is, os, bRe, bIm);
        return 0;
    }
    static errnum Re(sizenum n, floatnum* x, floatnum* y, yvfft_preCompute* c, idx is, idx os,
                     floatnum* buf, floatnum*)
    {
        r2hc_prime_general_single(n, x, y, c->costbl, c->sintbl, is, os, buf, buf + n / 2);
        return 0;
    }
    enum { kReScratch = 1 };
};

// work: the padded route's (see PaddedWork).
struct Rader {
    static errnum Cx(sizenum n, floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, yvfft_preCompute* c,
                     idx is, idx os, floatnum* bRe, floatnum* bIm, floatnum* work)
    {
        if (c->pad_tbl) return fft_prime_rader_padded(n, xRe, xIm, yRe, yIm, c, is, os, work);
        return fft_prime_rader(n, xRe, xIm, yRe, yIm, c, is, os, bRe, bIm);
    }
    static errnum Re(sizenum n, floatnum* x, floatnum* y, yvfft_preCompute* c, idx is, idx os,
                     floatnum* buf, floatnum* work)
    {
        if (c->pad_tbl) return r2hc_prime_rader_padded(n, x, y, c, is, os, work);
        return r2hc_prime_rader_single(n, x, y, c, is, os, buf);
    }
    enum { kReScratch = 2 };
};

template <class M>
errnum CxLeaf(sizenum n, floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, yvfft_preCompute* c,
              sizenum istride, sizenum ostride, sizenum rows)
{
    floatnum* buf = Scratch(n, 2, c);
    if (!buf) return kx::kOutOfMemoryErr;
    errnum e = 0;
    const idx ns = (idx)rows * istride;
    for (sizenum i = 0; i < rows && e >= 0; ++i) {
        const idx o = (idx)i * n * ostride;
        e = M::Cx(n, xRe + (idx)i * istride, xIm + (idx)i * istride, yRe + o, yIm + o, c, ns, ostride, buf,
                  buf + n, buf + 2 * (idx)n);
    }
    ZEBDisposeMem(buf);
    return e;
}

template <class M>
errnum CxTwiddle(sizenum n, floatnum* xRe, floatnum* xIm, yvfft_preCompute* c, sizenum iostride, sizenum columns)
{
    floatnum* buf = Scratch(n, 4, c);
    if (!buf) return kx::kOutOfMemoryErr;
    floatnum *b0 = buf, *b1 = buf + n, *colRe = buf + 2 * (idx)n, *colIm = buf + 3 * (idx)n;
    floatnum* work = buf + 4 * (idx)n;
    const idx d = (idx)iostride * columns;
    errnum e = M::Cx(n, xRe, xIm, xRe, xIm, c, d, d, b0, b1, work);
    const floatnum* twRe = c->twiRe;
    const floatnum* twIm = c->twiIm;
    for (sizenum j = 1; j < columns && e >= 0; ++j) {
        floatnum* rp = xRe + (idx)j * iostride;
        floatnum* ip = xIm + (idx)j * iostride;
        colRe[0] = rp[0];
        colIm[0] = ip[0];
        for (sizenum k = 1; k < n; ++k) {
            floatnum a = rp[(idx)k * d], b = ip[(idx)k * d], u = twRe[k - 1], v = twIm[k - 1];
            colRe[k] = a * u - v * b;
            colIm[k] = b * u + v * a;
        }
        twRe += n - 1;
        twIm += n - 1;
        e = M::Cx(n, colRe, colIm, rp, ip, c, 1, d, b0, b1, work);
    }
    ZEBDisposeMem(buf);
    return e;
}

template <class M>
errnum ReLeaf(sizenum n, floatnum* x, floatnum* y, yvfft_preCompute* c, sizenum istride, sizenum ostride,
              sizenum rows)
{
    floatnum* buf = Scratch(n, M::kReScratch, c);
    if (!buf) return kx::kOutOfMemoryErr;
    floatnum* work = buf + (idx)M::kReScratch * n;
    errnum e = 0;
    const idx ns = (idx)rows * istride;
    for (sizenum i = 0; i < rows && e >= 0; ++i)
        e = M::Re(n, x + (idx)i * istride, y + (idx)i * n * ostride, c, ns, ostride, buf, work);
    ZEBDisposeMem(buf);
    return e;
}

// Real combining step of an odd prime radix n over `columns` halfcomplex blocks.
template <class M>
errnum ReCombine(sizenum n, floatnum* x, yvfft_preCompute* c, sizenum iostride, sizenum columns)
{
    floatnum* buf = Scratch(n, 4, c);
    if (!buf) return kx::kOutOfMemoryErr;
    floatnum *bufRe = buf, *bufIm = buf + 2 * (idx)n, *work = buf + 4 * (idx)n;
    const idx m = columns;
    const idx d = (idx)iostride * columns;
    errnum e = M::Re(n, x, x, c, d, d, buf, work);
    // Column pairs (j, m-j): one complex column, twiddled, transformed in place.
    for (idx j = 1; 2 * j < m && e >= 0; ++j) {
        floatnum* a = x + j * iostride;
        floatnum* b = x + (m - j) * iostride;
        const floatnum* twRe = c->twiRe + (j - 1) * (n - 1);
        const floatnum* twIm = c->twiIm + (j - 1) * (n - 1);
        for (sizenum k = 1; k < n; ++k) {
            floatnum p = a[(idx)k * d], q = b[(idx)k * d], u = twRe[k - 1], v = twIm[k - 1];
            a[(idx)k * d] = p * u - v * q;
            b[(idx)k * d] = q * u + v * p;
        }
        e = M::Cx(n, a, b, a, b, c, d, d, bufRe, bufIm, work);
        if (e < 0) break;
        for (sizenum k = 0; 2 * k < n - 1; ++k) {
            floatnum* bk = b + (idx)k * d;
            floatnum* ar = a + (idx)(n - 1 - k) * d;
            floatnum* br = b + (idx)(n - 1 - k) * d;
            floatnum imK = *bk, reR = *ar, imR = *br;
            *bk = reR;
            *ar = -imR;
            *br = imK;
        }
    }
    // Middle column of an even m: real values times their twiddles.
    if (e >= 0 && m % 2 == 0) {
        const idx h = m / 2;
        floatnum* col = x + h * iostride;
        const floatnum* twRe = c->twiRe + (h - 1) * (n - 1);
        const floatnum* twIm = c->twiIm + (h - 1) * (n - 1);
        floatnum *tRe = bufRe, *tIm = bufIm;
        tRe[0] = col[0];
        tIm[0] = 0.0;
        for (sizenum k = 1; k < n; ++k) {
            floatnum v = col[(idx)k * d];
            tRe[k] = twRe[k - 1] * v;
            tIm[k] = twIm[k - 1] * v;
        }
        e = M::Cx(n, tRe, tIm, tRe, tIm, c, 1, 1, bufRe + n, bufIm + n, work);
        if (e >= 0) {
            for (sizenum k = 0; 2 * k < n; ++k) col[(idx)k * d] = tRe[k];
            for (sizenum k = 0; 2 * k < n - 1; ++k) col[(idx)(n - 1 - k) * d] = tIm[k];
        }
    }
    ZEBDisposeMem(buf);
    return e;
}

}  // namespace

void fft_prime_general(sizenum n, floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, floatnum* twiRe,
                       floatnum* twiIm, ptrdiff_t istride, ptrdiff_t ostride, floatnum* bufRe, floatnum* bufIm)
{
    const sizenum h = (n - 1) / 2;
    for (sizenum k = 0; k < h; ++k) {
        const idx ia = (idx)(k + 1) * istride, ib = (idx)(n - 1 - k) * istride;
        floatnum ar = xRe[ia], ai = xIm[ia], br = xRe[ib], bi = xIm[ib];
        bufRe[k] = ar + br;
        bufIm[k] = ai - bi;
        bufRe[h + k] = ar - br;
        bufIm[h + k] = ai + bi;
    }
    const floatnum x0r = xRe[0], x0i = xIm[0];
    for (sizenum j = 1; j <= h; ++j) {
        floatnum r1 = x0r, i1 = x0i, r2 = x0r, i2 = x0i;
        sizenum t = j;
        for (sizenum k = 0; k < h; ++k) {
            floatnum co = twiRe[t], si = twiIm[t];
            floatnum p1 = co * bufRe[k], p2 = si * bufIm[k], p3 = si * bufRe[h + k], p4 = co * bufIm[h + k];
            r1 += p1 - p2;
            i1 += p4 + p3;
            r2 += p1 + p2;
            i2 += p4 - p3;
            t += j;
            if (t >= n) t -= n;
        }
        yRe[(idx)j * ostride] = r1;
        yIm[(idx)j * ostride] = i1;
        yRe[(idx)(n - j) * ostride] = r2;
        yIm[(idx)(n - j) * ostride] = i2;
    }
    floatnum sr = x0r, si = x0i;
    for (sizenum k = 0; k < h; ++k) {
        sr += bufRe[k];
        si += bufIm[h + k];
    }
    yRe[0] = sr;
    yIm[0] = si;
}

errnum fft_prime_rader(sizenum n, floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm,
                       yvfft_preCompute* c, ptrdiff_t istride, ptrdiff_t ostride, floatnum* zRe, floatnum* zIm)
{
    if (c->pad_tbl) {
        // The padded route's work does not fit the caller's two blocks of n: its own.
        floatnum* work = nullptr;
        ZEBAllocateMem(&work, sizeof(floatnum) * PaddedWork(c));
        if (!work) return kx::kOutOfMemoryErr;
        errnum e = fft_prime_rader_padded(n, xRe, xIm, yRe, yIm, c, istride, ostride, work);
        ZEBDisposeMem(work);
        return e;
    }
    const sizenum N = n - 1;
    const floatnum x0r = xRe[0], x0i = xIm[0];
    for (sizenum k = 1; k <= N; ++k) {
        const idx s = (idx)c->ip[k] * istride;
        zRe[k - 1] = xRe[s];
        zIm[k - 1] = xIm[s];
    }
    floatnum* yr = yRe + ostride;
    floatnum* yi = yIm + ostride;
    errnum e = CxYVFFT(c->rader_tbl, zRe, zIm, yr, yi, 1, ostride, N);
    if (e < 0) return e;
    // X[0] from bin 0 of the nested transform: its sum runs through the FFT's tree,
    // whose rounding grows with log N where a running sum's grows with N.
    yRe[0] = x0r + yr[0];
    yIm[0] = x0i + yi[0];
    for (sizenum k = 0; k < N; ++k) {
        const idx s = (idx)k * ostride;
        floatnum a = yr[s], b = yi[s], gr = c->gRe[k], gi = c->gIm[k];
        yr[s] = gr * a - gi * b;
        yi[s] = -a * gi - gr * b;
    }
    e = CxYVFFT(c->rader_tbl, yr, yi, zRe, zIm, ostride, 1, N);
    if (e < 0) return e;
    for (sizenum k = 1; k <= N; ++k) {
        const idx s = (idx)c->op[k] * ostride;
        yRe[s] = x0r + zRe[k - 1];
        yIm[s] = x0i - zIm[k - 1];
    }
    return 0;
}

errnum c2c_prime_general(sizenum n, floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm,
                         yvfft_preCompute* c, sizenum istride, sizenum ostride, sizenum rows)
{
    return CxLeaf<Direct>(n, xRe, xIm, yRe, yIm, c, istride, ostride, rows);
}
errnum c2c_prime_rader(sizenum n, floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, yvfft_preCompute* c,
                       sizenum istride, sizenum ostride, sizenum rows)
{
    return CxLeaf<Rader>(n, xRe, xIm, yRe, yIm, c, istride, ostride, rows);
}
errnum c2c_tw_prime_general(sizenum n, floatnum* xRe, floatnum* xIm, yvfft_preCompute* c, sizenum iostride,
                            sizenum columns)
{
    return CxTwiddle<Direct>(n, xRe, xIm, c, iostride, columns);
}
errnum c2c_tw_prime_rader(sizenum n, floatnum* xRe, floatnum* xIm, yvfft_preCompute* c, sizenum iostride,
                          sizenum columns)
{
    return CxTwiddle<Rader>(n, xRe, xIm, c, iostride, columns);
}
errnum r2hc_prime_general(sizenum n, floatnum* x, floatnum* y, yvfft_preCompute* c, sizenum istride,
                          sizenum ostride, sizenum rows)
{
    return ReLeaf<Direct>(n, x, y, c, istride, ostride, rows);
}
errnum r2hc_prime_rader(sizenum n, floatnum* x, floatnum* y, yvfft_preCompute* c, sizenum istride, sizenum ostride,
                        sizenum rows)
{
    return ReLeaf<Rader>(n, x, y, c, istride, ostride, rows);
}
errnum c2hc_prime_general(sizenum n, floatnum* x, yvfft_preCompute* c, sizenum iostride, sizenum columns)
{
    return ReCombine<Direct>(n, x, c, iostride, columns);
}
errnum c2hc_prime_rader(sizenum n, floatnum* x, yvfft_preCompute* c, sizenum iostride, sizenum columns)
{
    return ReCombine<Rader>(n, x, c, iostride, columns);
}
