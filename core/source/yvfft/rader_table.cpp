// Filling in a new plan: the factor list, the dispatch slots of its kernel-radix
// factors, and every constant table its steps read (stage twiddles, direct-prime
// cosine/sine tables, Rader permutations, nested plans and kernel spectra).
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"
#include "yvfft/kernels/yvfft_kernels.h"
#include "yvfft/yvfft_lanes.h"
#include "yvfft/yvfft_steps.h"

namespace {

template <class T>
T* AllocArray(int64_t count)
{
    return static_cast<T*>(yvfft_PlanAlloc(sizeof(T) * (size_t)(count > 0 ? count : 1)));
}

typedef long double xfloat;

// cos and -sin of 2 pi t / L in extended precision: t is reduced to the first octant
// so the angle passed to the library functions is small and exact to the last bits.
void UnitRoot(int64_t t, int64_t L, xfloat* re, xfloat* im)
{
    static const xfloat kPi = 3.14159265358979323846264338327950288L;
    t %= L;
    if (t < 0) t += L;
    // Angle 2 pi t / L = (pi / 4) * (8 t / L); octant o, remainder u of 8 t = o L + u.
    const int64_t o = (int64_t)(((__int128)8 * t) / L);
    const int64_t u = (int64_t)(((__int128)8 * t) - (__int128)o * L);
    // Within the octant measure from its nearer edge so the argument stays below pi/8.
    const bool fromUpper = (o & 1) != 0;
    const int64_t v = fromUpper ? L - u : u;
    const xfloat a = kPi * (xfloat)v / ((xfloat)L * 4);
    const xfloat c0 = cosl(a), s0 = sinl(a);
    // (c, s) of the octant's base angle o * pi / 4 plus or minus a.
    xfloat c, s;
    switch (o) {
    case 0: c = c0; s = s0; break;
    case 1: c = s0; s = c0; break;
    case 2: c = -s0; s = c0; break;
    case 3: c = -c0; s = s0; break;
    case 4: c = -c0; s = -s0; break;
    case 5: c = -s0; s = -c0; break;
    case 6: c = s0; s = -c0; break;
    default: c = c0; s = -s0; break;
    }
    // Adding +0 turns the negative zeros of the exact axes into +0.
    *re = c + 0.0L;
    *im = -s + 0.0L;
}

// Fills count entries w^(k j) = e^(-2 pi i k j / L), j = j0, j0 + 1, ..., at the given
// stride. A rotation recurrence in extended precision, re-seeded from directly computed
// roots every kReseed entries, keeps every entry within one rounding of the true root.
void FillRoots(int64_t L, int64_t k, int64_t j0, int64_t count, floatnum* outRe, floatnum* outIm,
               int64_t stride)
{
    const int64_t kReseed = 64;
    xfloat stepRe, stepIm;
    UnitRoot(k % L, L, &stepRe, &stepIm);
    const int64_t kStep = k % L;
    int64_t t = (int64_t)(((__int128)k * j0) % L);
    xfloat re = 1, im = 0;
    for (int64_t i = 0; i < count; ++i) {
        // Direct values on the axes keep the exact zeros and ones exact.
        if (i % kReseed == 0 || (4 * (__int128)t) % L == 0) {
            UnitRoot(t, L, &re, &im);
        } else {
            const xfloat r = re * stepRe - im * stepIm;
            im = re * stepIm + im * stepRe;
            re = r;
        }
        outRe[i * stride] = (floatnum)re;
        outIm[i * stride] = (floatnum)im;
        t += kStep;
        if (t >= L) t -= L;
    }
}

// The kernel spectrum G_k = (1/N) sum_q e^(-2 pi i g^q / p) e^(-2 pi i q k / N),
// N = p - 1, comes from the nested transform and carries its rounding, which then
// enters every Rader bin; through nested Rader primes that rounding compounds. Two
// exact properties of these Gauss sums take much of it back: |G_k| = sqrt(p) / N for
// k > 0 with G_0 = -1 / N, and G_(N-k) = (-1)^k conj(G_k) (since g^(N/2) = -1). The
// two computed values of each pair are averaged and the magnitude set, in extended
// precision, rounding once.
void MendGaussSums(int64_t N, floatnum* gRe, floatnum* gIm)
{
    const xfloat mag = sqrtl((xfloat)(N + 1)) / (xfloat)N;
    gRe[0] = (floatnum)(-1.0L / (xfloat)N);
    gIm[0] = 0.0;
    for (int64_t k = 1; 2 * k <= N; ++k) {
        const int64_t m = N - k;
        const xfloat sg = (k & 1) ? -1.0L : 1.0L;
        xfloat re = 0.5L * ((xfloat)gRe[k] + sg * (xfloat)gRe[m]);
        xfloat im = 0.5L * ((xfloat)gIm[k] - sg * (xfloat)gIm[m]);
        const xfloat a = sqrtl(re * re + im * im);
        if (!(a > 0)) continue;
        re *= mag / a;
        im *= mag / a;
        gRe[k] = (floatnum)re;
        gIm[k] = (floatnum)im;
        gRe[m] = (floatnum)(sg * re);
        gIm[m] = (floatnum)(-sg * im);
    }
}

struct xcomplex {
    xfloat re, im;
};

// y = DFT of the n values x[0], x[xs], ... in extended precision, by decimation in time
// over the factors f[0..nf) (product n), each butterfly a plain DFT of its radix.
// W[j * ws] = e^(-2 pi i j / n); tmp holds n values and may be clobbered, as may y's
// own values before the call.
void ExtendedDft(const sizenum* f, int nf, int64_t n, const xcomplex* x, int64_t xs, xcomplex* y, xcomplex* tmp,
                 const xcomplex* W, int64_t ws)
{
    if (n == 1) {
        y[0] = x[0];
        return;
    }
    const int64_t r = f[0], m = n / r;
    // Sub-transform i into tmp block i, with y's block i as its scratch.
    for (int64_t i = 0; i < r; ++i) ExtendedDft(f + 1, nf - 1, m, x + i * xs, xs * r, tmp + i * m, y + i * m, W, ws * r);
    for (int64_t k = 0; k < m; ++k)
        for (int64_t q = 0; q < r; ++q) {
            const int64_t kk = k + q * m;
            xfloat re = 0, im = 0;
            int64_t t = 0;  // i * kk mod n
            for (int64_t i = 0; i < r; ++i) {
                const xcomplex a = tmp[i * m + k], w = W[t * ws];
                re += a.re * w.re - a.im * w.im;
                im += a.re * w.im + a.im * w.re;
                t += kk;
                if (t >= n) t -= n;
            }
            y[kk] = xcomplex{re, im};
        }
}

// How deep the chain of Rader factors under p runs: 0 when p - 1 has none.
int RaderDepth(int64_t p)
{
    static const int kSmall[] = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47};
    int64_t rest = p - 1;
    for (int q : kSmall)
        while (rest % q == 0) rest /= q;
    int d = 0;
    // What is left has prime factors from 53 only, found in ascending order.
    for (int64_t q = 53; rest > 1 && q * q <= rest; q += 2)
        if (rest % q == 0) {
            const int e = RaderDepth(q) + 1;
            d = e > d ? e : d;
            while (rest % q == 0) rest /= q;
        }
    if (rest > 1) {
        const int e = RaderDepth(rest) + 1;
        d = e > d ? e : d;
    }
    return d;
}

// Whether Rader prime p takes the zero-padded convolution. Through a chain of two or
// more nested Rader primes (1019 -> 509 -> 127) each level runs two transforms of the
// level below, so the rounding compounds (to 4-7 times numpy's at 4079) and the time
// doubles a level; the padded route costs two transforms of a length about 2p of 2, 3
// and 5 only. With one level (509, 8167) the cyclic route is faster and as accurate.
// Above 2^20 the padded route's work (7 padM doubles) is left out.
bool PaddedRader(sizenum p) { return p <= (1 << 20) && RaderDepth(p) >= 2; }

// The padded length: the smallest even length >= n with factors 2, 3 and 5 only (their
// kernels are the fastest per point, and an even length takes the real split route),
// unless a length 2^a, 3 2^a or 5 2^a below 2^16 lies within 2 % above it: with three
// or four factors of 3 and 5 the smallest runs 1.3-1.7 times as long on AVX2 (4050 vs
// 4096, 8100 vs 8192, 20250 vs 20480, 40500 vs 40960), and as fast at 16200 and 64800.
sizenum PaddedLength(sizenum n)
{
    int64_t k = n + (n & 1);
    for (;; k += 2) {
        int64_t c = k;
        for (int64_t q = 2; q <= 5; q += 1 + (q > 2))
            while (c % q == 0) c /= q;
        if (c == 1) break;
    }
    int64_t best = 0;
    for (int64_t r = 1; r <= 5; r += 2)
        for (int64_t m = 2 * r; m < (1 << 16); m *= 2)
            if (m >= (int64_t)n && (best == 0 || m < best)) best = m;
    return (sizenum)(best > 0 && 50 * best <= 51 * k ? best : k);
}

enum { kExtendedKernelMax = 1 << 17 };

// b' of length L in extended precision (see CreatePaddedRader).
void PaddedKernel(sizenum p, sizenum L, const sizenum* op, xcomplex* b)
{
    const sizenum N = p - 1;
    for (sizenum j = 0; j < L; ++j) b[j] = xcomplex{0, 0};
    for (sizenum t = 0; t < N; ++t) UnitRoot(op[t + 1], p, &b[t].re, &b[t].im);
    for (sizenum t = 1; t < N; ++t) b[L - t] = b[N - t];
}

void StoreKernelSpectra(sizenum L, const xcomplex* B, yvfft_preCompute* c);

// The padded route's constants of Rader prime p: with b[t] = e^(-2 pi i g^t / p) and
// N = p - 1, the kernel b' of length L has b'[t] = b[t] and b'[L - t] = b[N - t] for
// 0 < t < N, zeros between, so the first N values of the cyclic convolution of length
// L of a zero-padded a with b' are a (*) b cyclic of length N. Up to L = 2^17 its
// spectrum is taken in extended precision and rounded once.
errnum CreatePaddedRader(sizenum p, yvfft_preCompute* c)
{
    const sizenum N = p - 1;
    const sizenum L = PaddedLength(2 * N - 1);
    if (L < 1) return kx::kOutOfMemoryErr;
    c->pad_tbl = create_yvfft_table_internal(L);
    if (!c->pad_tbl) return kx::kOutOfMemoryErr;
    c->padM = L;
    c->padRe = AllocArray<floatnum>(L);
    c->padIm = AllocArray<floatnum>(L);
    c->padHc = AllocArray<floatnum>(L);
    if (!c->padRe || !c->padIm || !c->padHc) return kx::kOutOfMemoryErr;
    if (L <= kExtendedKernelMax) {
        xcomplex* w = AllocArray<xcomplex>(4 * (int64_t)L);
        if (!w) return kx::kOutOfMemoryErr;
        xcomplex *W = w, *b = w + L, *B = w + 2 * (int64_t)L, *tmp = w + 3 * (int64_t)L;
        for (sizenum j = 0; j < L; ++j) UnitRoot(j, L, &W[j].re, &W[j].im);
        PaddedKernel(p, L, c->op, b);
        // The factors of L from the cached plan (kernel radices only).
        ExtendedDft(c->pad_tbl->factor, (int)c->pad_tbl->nFact, L, b, 1, B, tmp, W, 1);
        StoreKernelSpectra(L, B, c);
        yvfft_PlanFree(w);
        return 0;
    }
    // Longer kernels through the engine at L, from the rounded padded kernel (the
    // extended transform would take seconds): rounding of the order of one transform
    // of the data, where the cyclic route's kernel carried that of its nested chain.
    floatnum* v = AllocArray<floatnum>(2 * (int64_t)L);
    xcomplex* B = AllocArray<xcomplex>(L);
    if (!v || !B) {
        yvfft_PlanFree(v);
        yvfft_PlanFree(B);
        return kx::kOutOfMemoryErr;
    }
    PaddedKernel(p, L, c->op, B);
    for (sizenum j = 0; j < L; ++j) {
        v[j] = (floatnum)B[j].re;
        v[L + j] = (floatnum)B[j].im;
    }
    errnum e = CxYVFFT(c->pad_tbl, v, v + L, c->padRe, c->padIm, 1, 1, L);
    if (e >= 0) {
        for (sizenum k = 0; k < L; ++k) B[k] = xcomplex{c->padRe[k], c->padIm[k]};
        StoreKernelSpectra(L, B, c);
    }
    yvfft_PlanFree(v);
    yvfft_PlanFree(B);
    return e < 0 ? kx::kOutOfMemoryErr : 0;
}

// padRe, padIm = B / L and padHc = the halfcomplex spectrum of Re b' + Im b' over L,
// from the unscaled spectrum B of the padded kernel b', each rounded once.
void StoreKernelSpectra(sizenum L, const xcomplex* B, yvfft_preCompute* c)
{
    const xfloat scale = 1.0L / (xfloat)L;
    for (sizenum k = 0; k < L; ++k) {
        c->padRe[k] = (floatnum)(B[k].re * scale);
        c->padIm[k] = (floatnum)(B[k].im * scale);
    }
    // DFT(Re b') = (B_k + conj B_(L-k)) / 2, DFT(Im b') = (B_k - conj B_(L-k)) / 2i.
    for (sizenum k = 0; 2 * k <= L; ++k) {
        const xcomplex u = B[k], v = B[(L - k) % L];
        const xfloat hr = 0.5L * (u.re + v.re) + 0.5L * (u.im + v.im);
        const xfloat hi = 0.5L * (u.im - v.im) - 0.5L * (u.re - v.re);
        c->padHc[k] = (floatnum)(hr * scale);
        if (k > 0 && 2 * k < L) c->padHc[L - k] = (floatnum)(hi * scale);
    }
}

errnum init_table_constants(yvfft_table* tbl)
{
    for (sizenum i = 0; i < tbl->nFact; ++i) {
        yvfft_preCompute* c = static_cast<yvfft_preCompute*>(yvfft_PlanAlloc(sizeof(yvfft_preCompute)));
        if (!c) {
            for (sizenum j = 0; j < i; ++j) {
                yvfft_PlanFree(tbl->constants[j]);
                tbl->constants[j] = nullptr;
            }
            return kx::kOutOfMemoryErr;
        }
        *c = yvfft_preCompute{};
        tbl->constants[i] = c;
    }
    return 0;
}

namespace {

// The four-lane radix-5/10 copy (yvfft_preCompute::twQuadRe) of the m columns' plain
// entries: the whole groups' in lane order, the rest as they are.
errnum CopyQuadTwiddles(yvfft_preCompute* c, sizenum r, sizenum m)
{
    const int64_t q = r - 1, whole = m - m % 4;
    c->twQuadRe = AllocArray<floatnum>((int64_t)m * q);
    c->twQuadIm = AllocArray<floatnum>((int64_t)m * q);
    if (!c->twQuadRe || !c->twQuadIm) return kx::kOutOfMemoryErr;
    for (int64_t j = 0; j < m; ++j)
        for (int64_t k = 1; k <= q; ++k) {
            const int64_t at = j < whole ? (j - j % 4) * q + (k - 1) * 4 + j % 4 : j * q + k - 1;
            c->twQuadRe[at] = j == 0 ? 1 : c->twiRe[(j - 1) * q + k - 1];
            c->twQuadIm[at] = j == 0 ? 0 : c->twiIm[(j - 1) * q + k - 1];
        }
    return 0;
}

}  // namespace

errnum create_twiddle_factors(yvfft_table* tbl)
{
    sizenum L = tbl->n;
    for (sizenum i = 0; i + 1 < tbl->nFact; ++i) {
        const sizenum r = tbl->factor[i];
        L /= r;
        const sizenum m = L;
        const int64_t count = (int64_t)(m - 1) * (r - 1);
        yvfft_preCompute* c = tbl->constants[i];
        c->twiRe = AllocArray<floatnum>(count);
        c->twiIm = AllocArray<floatnum>(count);
        if (!c->twiRe || !c->twiIm) return kx::kOutOfMemoryErr;
        for (sizenum k = 1; k < r; ++k)
            FillRoots(L * (int64_t)r, k, 1, m - 1, c->twiRe + (k - 1), c->twiIm + (k - 1), r - 1);
        if (tbl->flag[i] == 0 && yvfft_TwQuadCopied(r, m) && CopyQuadTwiddles(c, r, m) < 0) return kx::kOutOfMemoryErr;
        if (tbl->flag[i] != 0 || !yvfft_TwLaneCopied(r, m)) continue;
        // The same entries in lane order (column 0's unused: its lane takes its input).
        const int64_t lane = (int64_t)m * (r - 1);
        c->twLaneRe = AllocArray<floatnum>(lane);
        c->twLaneIm = AllocArray<floatnum>(lane);
        if (!c->twLaneRe || !c->twLaneIm) return kx::kOutOfMemoryErr;
        for (sizenum k = 1; k < r; ++k) {
            c->twLaneRe[yvfft_TwLaneAt(r, 0, k)] = 1;
            c->twLaneIm[yvfft_TwLaneAt(r, 0, k)] = 0;
        }
        // Column by column: each group's entries and its columns' lie within a few KB.
        for (int64_t j = 1; j < m; ++j) {
            const floatnum* tr = c->twiRe + (j - 1) * (r - 1);
            const floatnum* ti = c->twiIm + (j - 1) * (r - 1);
            for (sizenum k = 1; k < r; ++k) {
                const std::ptrdiff_t at = yvfft_TwLaneAt(r, j, k);
                c->twLaneRe[at] = tr[k - 1];
                c->twLaneIm[at] = ti[k - 1];
            }
        }
    }
    return 0;
}

errnum create_prime_general_cos_sin(yvfft_table* tbl)
{
    for (sizenum i = 0; i < tbl->nFact; ++i) {
        if (tbl->flag[i] != 1) continue;
        const sizenum p = tbl->factor[i];
        yvfft_preCompute* c = tbl->constants[i];
        c->costbl = AllocArray<floatnum>(p);
        c->sintbl = AllocArray<floatnum>(p);
        if (!c->costbl || !c->sintbl) return kx::kOutOfMemoryErr;
        ComputePrimeGeneralSinTable(c->costbl, c->sintbl, p);
    }
    return 0;
}

errnum create_prime_rader_constants(yvfft_table* tbl)
{
    for (sizenum i = 0; i < tbl->nFact; ++i) {
        if (tbl->flag[i] != 2) continue;
        const sizenum p = tbl->factor[i];
        yvfft_preCompute* c = tbl->constants[i];
        c->rader_tbl = create_yvfft_table_internal(p - 1);
        if (!c->rader_tbl) return kx::kOutOfMemoryErr;
        c->ip = AllocArray<sizenum>(p);
        c->op = AllocArray<sizenum>(p);
        c->gRe = AllocArray<floatnum>(p - 1);
        c->gIm = AllocArray<floatnum>(p - 1);
        if (!c->ip || !c->op || !c->gRe || !c->gIm) return kx::kOutOfMemoryErr;
        compute_rader_io_permutation(p, c->ip, c->op);
        errnum e = compute_twiddle_fft(c->rader_tbl, c->gRe, c->gIm, c->op);
        if (e < 0) return kx::kOutOfMemoryErr;
        if (PaddedRader(p) && CreatePaddedRader(p, c) < 0) return kx::kOutOfMemoryErr;
    }
    return 0;
}

void destroy_twiddle_factors(yvfft_table* tbl)
{
    for (sizenum i = 0; i + 1 < tbl->nFact; ++i) {
        yvfft_preCompute* c = tbl->constants[i];
        if (!c) continue;
        yvfft_PlanFree(c->twiRe);
        yvfft_PlanFree(c->twiIm);
        yvfft_PlanFree(c->twLaneRe);
        yvfft_PlanFree(c->twLaneIm);
        yvfft_PlanFree(c->twQuadRe);
        yvfft_PlanFree(c->twQuadIm);
        c->twQuadRe = c->twQuadIm = nullptr;
        c->twiRe = c->twiIm = nullptr;
        c->twLaneRe = c->twLaneIm = nullptr;
    }
}

void destroy_prime_general_cos_sin(yvfft_table* tbl)
{
    for (sizenum i = 0; i < tbl->nFact; ++i) {
        yvfft_preCompute* c = tbl->constants[i];
        if (!c || tbl->flag[i] != 1) continue;
        yvfft_PlanFree(c->costbl);
        yvfft_PlanFree(c->sintbl);
        c->costbl = c->sintbl = nullptr;
    }
}

void destroy_prime_rader_constants(yvfft_table* tbl)
{
    for (sizenum i = 0; i < tbl->nFact; ++i) {
        yvfft_preCompute* c = tbl->constants[i];
        if (!c || tbl->flag[i] != 2) continue;
        destroy_yvfft_table_internal(c->rader_tbl);
        c->rader_tbl = nullptr;
        yvfft_PlanFree(c->ip);
        yvfft_PlanFree(c->op);
        yvfft_PlanFree(c->gRe);
        yvfft_PlanFree(c->gIm);
        c->ip = c->op = nullptr;
        c->gRe = c->gIm = nullptr;
        destroy_yvfft_table_internal(c->pad_tbl);
        yvfft_PlanFree(c->padRe);
        yvfft_PlanFree(c->padIm);
        yvfft_PlanFree(c->padHc);
        c->pad_tbl = nullptr;
        c->padM = 0;
        c->padRe = c->padIm = c->padHc = nullptr;
    }
}

void sort_factors(yvfft_table* tbl)
{
    for (sizenum i = 0; i + 1 < tbl->nFact; ++i)
        for (sizenum j = i + 1; j < tbl->nFact; ++j)
            if (tbl->factor[i] > tbl->factor[j]) {
                sizenum f = tbl->factor[i];
                tbl->factor[i] = tbl->factor[j];
                tbl->factor[j] = f;
                intnum g = tbl->flag[i];
                tbl->flag[i] = tbl->flag[j];
                tbl->flag[j] = g;
            }
}

}  // namespace

void* yvfft_PlanAlloc(size_t nBytes) { return ZEBAllocFails() ? nullptr : std::malloc(nBytes); }

void yvfft_PlanFree(void* p) { std::free(p); }

const sizenum radices[22] = {10, 43, 41, 37, 32, 31, 29, 19, 18, 17, 16, 14, 13, 11, 9, 8, 7, 5, 4, 3, 2, -1};


// Entries 0 .. 43, non-null exactly at the kernel radices.
#define YV_TABLE(P) \
    nullptr, nullptr, P(2), P(3), P(4), P(5), nullptr, P(7), \
    P(8), P(9), P(10), P(11), nullptr, P(13), P(14), nullptr, \
    P(16), P(17), P(18), P(19), nullptr, nullptr, nullptr, nullptr, \
    nullptr, nullptr, nullptr, nullptr, nullptr, P(29), nullptr, P(31), \
    P(32), nullptr, nullptr, nullptr, nullptr, P(37), nullptr, nullptr, \
    nullptr, P(41), nullptr, P(43)

#define YV_P(N) reinterpret_cast<yvfft_proc>(&r2hc_##N)
const yvfft_proc r2hc_dft_func[kYVDispatchSize] = {YV_TABLE(YV_P)};
#undef YV_P
#define YV_P(N) reinterpret_cast<yvfft_proc>(&c2hc_tw_##N)
const yvfft_proc c2hc_tw_dft_func[kYVDispatchSize] = {YV_TABLE(YV_P)};
#undef YV_P
#define YV_P(N) reinterpret_cast<yvfft_proc>(&c2c_##N)
const yvfft_proc c2c_dft_func[kYVDispatchSize] = {YV_TABLE(YV_P)};
#undef YV_P
#define YV_P(N) reinterpret_cast<yvfft_proc>(&c2c_tw_##N)
const yvfft_proc c2c_tw_dft_func[kYVDispatchSize] = {YV_TABLE(YV_P)};
#undef YV_P

void dft_decomposition(const sizenum* radices, sizenum n, yvfft_table* tbl)
{
    tbl->nFact = 0;
    if (n <= 1) return;
    tbl->n = n;
    sizenum rest = n;
    for (const sizenum* r = radices; *r != -1 && rest > 1; ++r)
        while (rest % *r == 0) {
            tbl->factor[tbl->nFact] = *r;
            tbl->flag[tbl->nFact++] = 0;
            rest /= *r;
        }
    // What is left has only prime factors without a kernel: 23, 47 and primes from 53.
    for (int64_t k = 3; rest > 1 && k * k <= rest; k += 2)
        while (rest % k == 0) {
            tbl->factor[tbl->nFact] = (sizenum)k;
            tbl->flag[tbl->nFact++] = k > 49 ? 2 : 1;
            rest /= (sizenum)k;
        }
    if (rest > 1) {
        tbl->factor[tbl->nFact] = rest;
        tbl->flag[tbl->nFact++] = rest > 49 ? 2 : 1;
    }
    sort_factors(tbl);
}

void setup_dft_func(yvfft_table* tbl)
{
    for (sizenum i = 0; i < tbl->nFact; ++i) {
        if (tbl->flag[i] != 0) continue;
        const sizenum r = tbl->factor[i];
        tbl->r2hc_dft_func[i] = r2hc_dft_func[r];
        tbl->c2hc_tw_dft_func[i] = c2hc_tw_dft_func[r];
        tbl->c2c_dft_func[i] = c2c_dft_func[r];
        tbl->c2c_tw_dft_func[i] = c2c_tw_dft_func[r];
    }
    yvfft_SetupLaneSlots(tbl);
}

errnum create_table_constants(yvfft_table* tbl)
{
    errnum e = init_table_constants(tbl);
    if (e < 0) return e;
    e = create_twiddle_factors(tbl);
    if (e >= 0) e = create_prime_general_cos_sin(tbl);
    if (e >= 0) e = create_prime_rader_constants(tbl);
    if (e < 0) destroy_table_constants(tbl);
    return e;
}

void destroy_table_constants(yvfft_table* tbl)
{
    destroy_twiddle_factors(tbl);
    destroy_prime_general_cos_sin(tbl);
    destroy_prime_rader_constants(tbl);
    for (sizenum i = 0; i < tbl->nFact; ++i) {
        yvfft_PlanFree(tbl->constants[i]);
        tbl->constants[i] = nullptr;
    }
}

void ComputePrimeGeneralSinTable(floatnum* costbl, floatnum* sintbl, sizenum n)
{
    FillRoots(n, 1, 0, n, costbl, sintbl, 1);
}

void find_generator(sizenum n, sizenum* generator)
{
    *generator = 1;
    for (int64_t g = 2; g < n; ++g) {
        int64_t v = 1;
        sizenum order = 0;
        for (sizenum i = 1; i < n; ++i) {
            v = v * g % n;
            if (v == 1) {
                order = i;
                break;
            }
        }
        if (order == n - 1) {
            *generator = (sizenum)g;
            return;
        }
    }
}

void compute_rader_io_permutation(sizenum n, sizenum* ip, sizenum* op)
{
    sizenum g;
    find_generator(n, &g);
    ip[0] = op[0] = 0;
    ip[1] = op[1] = 1;
    int64_t v = 1;
    for (sizenum k = 1; k <= n - 2; ++k) {
        v = v * g % n;
        ip[n - k] = (sizenum)v;
        op[k + 1] = (sizenum)v;
    }
}

errnum compute_twiddle_fft(yvfft_table* tbl, floatnum* gRe, floatnum* gIm, sizenum* permutation)
{
    const sizenum N = tbl->n;
    const floatnum scale = 1.0 / N;
    floatnum* tmp = AllocArray<floatnum>(2 * (int64_t)N);
    if (!tmp) return kx::kOutOfMemoryErr;
    floatnum *tmpRe = tmp, *tmpIm = tmp + N;
    FillRoots((int64_t)N + 1, 1, 1, N, gRe, gIm, 1);
    for (sizenum k = 0; k < N; ++k) {
        tmpRe[k] = gRe[permutation[k + 1] - 1] * scale;
        tmpIm[k] = gIm[permutation[k + 1] - 1] * scale;
    }
    errnum e = CxYVFFT(tbl, tmpRe, tmpIm, gRe, gIm, 1, 1, N);
    yvfft_PlanFree(tmp);
    if (e < 0) return e;
    MendGaussSums(N, gRe, gIm);
    return e;
}

namespace {

// The half plan runs only complex transforms, whose twiddle steps read a factor's
// lane-ordered copy wherever it has one (on every path): its plain table is then never
// read, and goes (half the twiddle memory of those factors, 8 MB at n = 2^20).
void FreeCopiedPlainTwiddles(yvfft_table* t)
{
    for (sizenum i = 0; i + 1 < t->nFact; ++i) {
        yvfft_preCompute* c = t->constants[i];
        if (!c || !c->twLaneRe) continue;
        yvfft_PlanFree(c->twiRe);
        yvfft_PlanFree(c->twiIm);
        c->twiRe = c->twiIm = nullptr;
    }
}

}  // namespace

errnum create_split_route(yvfft_table* tbl)
{
    const sizenum n = tbl->n;
    if (n % 2 != 0 || n < 4) return 0;
    const sizenum h = n / 2;
    // A private plan: it serves only this plan's real transforms, runs only complex
    // ones, and so needs no split route of its own.
    yvfft_table* t = AllocArray<yvfft_table>(1);
    if (!t) return kx::kOutOfMemoryErr;
    *t = yvfft_table{};
    t->n = h;
    dft_decomposition(radices, h, t);
    setup_dft_func(t);
    if (create_table_constants(t) < 0) {
        yvfft_PlanFree(t);
        return kx::kOutOfMemoryErr;
    }
    FreeCopiedPlainTwiddles(t);
    t->refcnt = 1;
    tbl->half = t;
    const int64_t count = (h - 1) / 2;
    tbl->splitRe = AllocArray<floatnum>(count);
    tbl->splitIm = AllocArray<floatnum>(count);
    if (!tbl->splitRe || !tbl->splitIm) {
        destroy_split_route(tbl);
        return kx::kOutOfMemoryErr;
    }
    FillRoots(n, 1, 1, count, tbl->splitRe, tbl->splitIm, 1);
    return 0;
}

void destroy_split_route(yvfft_table* tbl)
{
    if (tbl->half) {
        destroy_table_constants(tbl->half);
        yvfft_PlanFree(tbl->half);
    }
    yvfft_PlanFree(tbl->splitRe);
    yvfft_PlanFree(tbl->splitIm);
    tbl->half = nullptr;
    tbl->splitRe = tbl->splitIm = nullptr;
}
