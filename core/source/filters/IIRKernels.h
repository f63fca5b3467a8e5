// The recursions behind every IIR filtering core, written once for the four element
// combinations (real or complex signal, real or complex coefficients). Each keeps the
// prescribed order of every sum, so the real and complex forms, the block-wise and the
// per-sample forms, all round alike.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "filters/IIRFilter.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

namespace kxf {

// --- element arithmetic ----------------------------------------------------
// Coefficient times value. A complex product forms both parts before either is
// added to a running sum.
inline floatnum Prod(floatnum c, floatnum v) { return c * v; }
inline complexnum Prod(floatnum c, complexnum v) { return {c * v.re, c * v.im}; }
inline complexnum Prod(complexnum c, floatnum v) { return {c.re * v, c.im * v}; }
inline complexnum Prod(complexnum c, complexnum v)
{
    return {c.re * v.re - c.im * v.im, c.re * v.im + c.im * v.re};
}

inline void AddTo(floatnum& t, floatnum p) { t += p; }
inline void AddTo(complexnum& t, complexnum p)
{
    t.re += p.re;
    t.im += p.im;
}
inline void SubFrom(floatnum& t, floatnum p) { t -= p; }
inline void SubFrom(complexnum& t, complexnum p)
{
    t.re -= p.re;
    t.im -= p.im;
}

// Division by a0 at the end of each sample. A complex a0 is divided out through
// |a0|^2 without scaling, as the filter has always done.
inline floatnum DivA0(floatnum t, floatnum a0) { return t / a0; }
inline complexnum DivA0(complexnum t, floatnum a0) { return {t.re / a0, t.im / a0}; }
inline complexnum DivA0(complexnum t, complexnum a0)
{
    const floatnum d = a0.re * a0.re + a0.im * a0.im;
    return {(t.re * a0.re + t.im * a0.im) / d, (t.im * a0.re - t.re * a0.im) / d};
}

// Direct-form outputs at or below the smallest normal magnitude are stored as +0
// (-0 included); NaN passes.
constexpr floatnum kFlushBound = 2.2250738585072014e-308;
inline floatnum Flush(floatnum t) { return std::fabs(t) <= kFlushBound ? 0.0 : t; }
inline complexnum Flush(complexnum t) { return {Flush(t.re), Flush(t.im)}; }
// The same as a branch that is almost never taken: the value then flows on
// without waiting for the comparison.
inline floatnum FlushLikely(floatnum t)
{
    if (__builtin_expect(std::fabs(t) <= kFlushBound, 0)) {
        asm volatile("");  // keeps the compiler from turning the branch into a select
        return 0.0;
    }
    return t;
}
inline complexnum FlushLikely(complexnum t) { return {FlushLikely(t.re), FlushLikely(t.im)}; }

template <class T>
inline T Zero()
{
    return T{};
}

// --- cascade ---------------------------------------------------------------
// Two lanes for the complex signal: the real and imaginary parts run through the
// same real coefficients with the scalar operations, lane by lane.
typedef floatnum V2 __attribute__((vector_size(16)));

template <class T>
struct Lane;
template <>
struct Lane<floatnum> {
    typedef floatnum V;
    static V Load(const floatnum* p) { return *p; }
    static void Store(floatnum* p, V v) { *p = v; }
    static V Splat(floatnum c) { return c; }
};
template <>
struct Lane<complexnum> {
    typedef V2 V;
    static V Load(const complexnum* p)
    {
        V v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    static void Store(complexnum* p, V v) { std::memcpy(p, &v, sizeof v); }
    static V Splat(floatnum c) { return V{c, c}; }
};

// G consecutive stages of size M over n samples, their coefficients and states held
// in registers. The stages run skewed: in one step stage g takes sample i - g, fed by
// stage g-1's output of the step before, so the G serial chains of a step are
// independent and overlap. Every stage still sees its input sequence in order, so
// the result equals the sample-by-sample recursion.
template <class T, int M, int G>
void CascadeGroup(const T* in, T* out, int64_t n, const floatnum* a, const floatnum* b, T* s)
{
    typedef Lane<T> L;
    typedef typename L::V V;
    V av[G][M], bv[G][M + 1], st[G][M], carry[G];
    for (int g = 0; g < G; ++g) {
        for (int j = 0; j < M; ++j) {
            av[g][j] = L::Splat(a[g * M + j]);
            st[g][j] = L::Load(s + g * M + j);
        }
        for (int j = 0; j <= M; ++j) bv[g][j] = L::Splat(b[g * (M + 1) + j]);
        carry[g] = L::Splat(0.0);
    }
    // One stage on one value: w = v - a1*s0 - ... - am*s(m-1), then the output
    // w*b0 + b1*s0 + ... + bm*s(m-1), then the state shifted in.
    auto stage = [&](int g, V v) {
        V w = v;
#pragma GCC unroll 4
        for (int j = 0; j < M; ++j) w = w - av[g][j] * st[g][j];
        V o = w * bv[g][0];
#pragma GCC unroll 4
        for (int j = 0; j < M; ++j) o = o + bv[g][j + 1] * st[g][j];
#pragma GCC unroll 4
        for (int j = M - 1; j > 0; --j) st[g][j] = st[g][j - 1];
        st[g][0] = w;
        return o;
    };
    // Stages from the last down, so each reads its feed before the stage ahead of it
    // replaces it.
    auto step = [&](int64_t i, bool all) {
#pragma GCC unroll 4
        for (int g = G - 1; g >= 0; --g) {
            const int64_t k = i - g;
            if (!all && (k < 0 || k >= n)) continue;
            const V o = stage(g, g == 0 ? L::Load(in + i) : carry[g - 1]);
            if (g == G - 1)
                L::Store(out + k, o);
            else
                carry[g] = o;
        }
    };
    int64_t i = 0;
    for (; i < G - 1 && i < n + G - 1; ++i) step(i, false);
    for (; i < n; ++i) step(i, true);
    for (; i < n + G - 1; ++i) step(i, false);
    for (int g = 0; g < G; ++g)
        for (int j = 0; j < M; ++j) L::Store(s + g * M + j, st[g][j]);
}

template <class T, int M>
void CascadeGroupOf(int g, const T* in, T* out, int64_t n, const floatnum* a, const floatnum* b, T* s)
{
    switch (g) {
    case 1: CascadeGroup<T, M, 1>(in, out, n, a, b, s); break;
    case 2: CascadeGroup<T, M, 2>(in, out, n, a, b, s); break;
    case 3: CascadeGroup<T, M, 3>(in, out, n, a, b, s); break;
    default: CascadeGroup<T, M, 4>(in, out, n, a, b, s); break;
    }
}

// The stage recursion with its own checks. In place (y == x) is allowed.
template <class T>
errnum CascadeStages(sizenum m, sizenum K, const T* x, sizenum n, const floatnum* a, sizenum na,
                     const floatnum* b, sizenum nb, T* s, T* y)
{
    if (n < 1) return kx::kEmptyArrayErr;
    if (na < 1 || nb < 1 || (m != 2 && m != 4) || K < 1) return kx::kCascadeErr;
    if (int64_t(m) * K != na || int64_t(m + 1) * K != nb) return kx::kCascadeErr;
    // Up to four second-order or two fourth-order stages per pass; blocks keep the
    // passes over one stretch of samples in cache.
    const int maxG = m == 2 ? 4 : 2;
    const int64_t kBlock = 2048;
    for (int64_t start = 0; start < n; start += kBlock) {
        const int64_t len = std::min<int64_t>(kBlock, n - start);
        for (int64_t k = 0; k < K;) {
            const int g = int(std::min<int64_t>(maxG, K - k));
            const T* in = k == 0 ? x + start : y + start;
            if (m == 2)
                CascadeGroupOf<T, 2>(g, in, y + start, len, a + 2 * k, b + 3 * k, s + 2 * k);
            else
                CascadeGroupOf<T, 4>(g, in, y + start, len, a + 4 * k, b + 5 * k, s + 4 * k);
            k += g;
        }
    }
    return kx::kNoErr;
}

// The cascade core: stage count from the order, stage size from na, the layout
// checked, the state cleared on request. A cascade without a stage is refused before
// the stage size is derived from it.
template <class T, class Info>
errnum CascadeCore(const T* x, sizenum n, Info* info, T* y)
{
    const int64_t K = (int64_t(info->order) + 1) >> 1;
    if (K < 1 || K > 2147483647LL) return kx::kCascadeErr;
    const int64_t m = info->na / K;
    if (m != 2 && m != 4) return kx::kCascadeErr;
    if (m * K != info->na || (m + 1) * K != info->nb || info->ns != info->na) return kx::kCascadeErr;
    if (info->reset != 0) {
        for (sizenum i = 0; i < info->ns; ++i) info->s[i] = Zero<T>();
        info->reset = 0;
    }
    return CascadeStages<T>(sizenum(m), sizenum(K), x, n, info->a, info->na, info->b, info->nb, info->s, y);
}

// --- direct form, IIR path ---------------------------------------------------
// Per sample: t = 0; the numerator terms from the oldest input to b0*x[i]; the
// denominator terms from the oldest output to a1*y[i-1] subtracted; then t / a0,
// flushed, is the output and the newest output history.
//
// Short histories run block-wise on contiguous [history | block] copies kept on the
// stack, so no history moves per sample; long ones stay in the caller's arrays and
// move four elements per four samples. Both take the same terms in the same order.
constexpr int64_t kDirectMaxHistory = 128;
constexpr int64_t kDirectBlock = 256;

// Appends four values to a history of len values, dropping the oldest.
template <class T>
void Push4(T* h, int64_t len, const T* v)
{
    if (len >= 4) {
        std::memmove(h, h + 4, sizeof(T) * size_t(len - 4));
        std::copy(v, v + 4, h + len - 4);
    } else {
        std::copy(v + 4 - len, v + 4, h);
    }
}

// Long histories, kept in the caller's arrays. Four outputs at a time: their sums
// run side by side as far as the terms are known (the inputs of the four and the
// outputs before them), then each output finishes in turn; every sum keeps its own
// order. The last n mod 4 samples go one by one.
template <class TX, class TC, class TY>
void DirectIIRShifting(const TX* x, int64_t n, const TC* a, TY* y1, int64_t na, const TC* b, TX* x1, int64_t nb,
                       TY* y)
{
    const int64_t hx = nb - 1, hy = na - 1;
    const TC a0 = a[0];
    int64_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const TX xi[4] = {x[i], x[i + 1], x[i + 2], x[i + 3]};
        auto xv = [&](int64_t idx) { return idx < hx ? x1[idx] : xi[idx - hx]; };
        TY t[4] = {Zero<TY>(), Zero<TY>(), Zero<TY>(), Zero<TY>()};
        const int64_t kx = std::max<int64_t>(0, hx - 3);  // below it all four read x1
        for (int64_t k = 0; k < kx; ++k) {
            const TC c = b[nb - 1 - k];
            for (int j = 0; j < 4; ++j) AddTo(t[j], Prod(c, x1[j + k]));
        }
        for (int64_t k = kx; k < nb; ++k) {
            const TC c = b[nb - 1 - k];
            for (int j = 0; j < 4; ++j) AddTo(t[j], Prod(c, xv(j + k)));
        }
        const int64_t ky = std::max<int64_t>(0, hy - 3);  // below it all four read y1
        for (int64_t k = 0; k < ky; ++k) {
            const TC c = a[na - 1 - k];
            for (int j = 0; j < 4; ++j) SubFrom(t[j], Prod(c, y1[j + k]));
        }
        TY yo[4];
        for (int j = 0; j < 4; ++j) {
            for (int64_t k = ky; k < hy; ++k) {
                const int64_t idx = j + k;
                SubFrom(t[j], Prod(a[na - 1 - k], idx < hy ? y1[idx] : yo[idx - hy]));
            }
            yo[j] = Flush(DivA0(t[j], a0));
        }
        for (int j = 0; j < 4; ++j) y[i + j] = yo[j];
        Push4(x1, hx, xi);
        Push4(y1, hy, yo);
    }
    for (; i < n; ++i) {
        const TX xi = x[i];
        TY t = Zero<TY>();
        for (int64_t k = 0; k < hx; ++k) AddTo(t, Prod(b[nb - 1 - k], x1[k]));
        if (hx > 0) {
            std::memmove(x1, x1 + 1, sizeof(TX) * size_t(hx - 1));
            x1[hx - 1] = xi;
        }
        AddTo(t, Prod(b[0], xi));
        for (int64_t k = 0; k < hy; ++k) SubFrom(t, Prod(a[na - 1 - k], y1[k]));
        t = Flush(DivA0(t, a0));
        if (hy > 0) {
            std::memmove(y1, y1 + 1, sizeof(TY) * size_t(hy - 1));
            y1[hy - 1] = t;
        }
        y[i] = t;
    }
}

// The recursive part for short output histories, the history and the coefficients
// held in registers: t = N[i] minus the terms from the oldest output to a1*y[i-1].
// h holds the HY outputs before the block, oldest first, and is updated.
constexpr int kRegisterHistory = 8;

template <int HY, class TX, class TC, class TY>
void RecurseRegistersOf(const TX* X, const TC* b, int64_t nb, int64_t len, const TC* a, TY* h, TY* out)
{
    TC c[HY];
    TY w[HY];
#pragma GCC unroll 8
    for (int k = 0; k < HY; ++k) {
        c[k] = a[HY - k];
        w[k] = h[k];
    }
    const TC a0 = a[0];
    for (int64_t i = 0; i < len; ++i) {
        // The numerator part depends on inputs only, so it overlaps the wait for
        // the previous output.
        TY t = Zero<TY>();
        const TX* xs = X + i;
        for (int64_t k = 0; k < nb; ++k) AddTo(t, Prod(b[nb - 1 - k], xs[k]));
#pragma GCC unroll 8
        for (int k = 0; k < HY; ++k) SubFrom(t, Prod(c[k], w[k]));
        t = FlushLikely(DivA0(t, a0));
#pragma GCC unroll 8
        for (int k = 0; k + 1 < HY; ++k) w[k] = w[k + 1];
        w[HY - 1] = t;
        out[i] = t;
    }
#pragma GCC unroll 8
    for (int k = 0; k < HY; ++k) h[k] = w[k];
}

template <class TX, class TC, class TY>
void RecurseRegisters(int64_t hy, const TX* X, const TC* b, int64_t nb, int64_t len, const TC* a, TY* h, TY* out)
{
#define KXF_RECURSE(k) RecurseRegistersOf<k>(X, b, nb, len, a, h, out)
    switch (hy) {
    case 1: KXF_RECURSE(1); break;
    case 2: KXF_RECURSE(2); break;
    case 3: KXF_RECURSE(3); break;
    case 4: KXF_RECURSE(4); break;
    case 5: KXF_RECURSE(5); break;
    case 6: KXF_RECURSE(6); break;
    case 7: KXF_RECURSE(7); break;
    default: KXF_RECURSE(8); break;
    }
#undef KXF_RECURSE
}

template <class TX, class TC, class TY>
void DirectIIRBlocked(const TX* x, int64_t n, const TC* a, TY* y1, int64_t na, const TC* b, TX* x1, int64_t nb,
                      TY* y)
{
    const int64_t hx = nb - 1, hy = na - 1;
    TX X[kDirectMaxHistory + kDirectBlock];
    TY Y[kDirectMaxHistory + kDirectBlock];
    std::copy(x1, x1 + hx, X);
    std::copy(y1, y1 + hy, Y);
    TY N[kDirectBlock];
    const TC a0 = a[0];
    for (int64_t start = 0; start < n; start += kDirectBlock) {
        const int64_t len = std::min(kDirectBlock, n - start);
        std::copy(x + start, x + start + len, X + hx);  // before any output of the block
        if (hy >= 1 && hy <= kRegisterHistory) {
            RecurseRegisters(hy, X, b, nb, len, a, Y, y + start);
            std::memmove(X, X + len, sizeof(TX) * size_t(hx));
            continue;
        }
        // The numerator part of each output's running sum depends on inputs only:
        // form it for the whole block first, four outputs at a time, so that the
        // recursive part below is all that waits on earlier outputs.
        int64_t i = 0;
        for (; i + 4 <= len; i += 4) {
            TY t0 = Zero<TY>(), t1 = Zero<TY>(), t2 = Zero<TY>(), t3 = Zero<TY>();
            const TX* xs = X + i;
            for (int64_t k = 0; k < nb; ++k) {
                const TC c = b[nb - 1 - k];
                AddTo(t0, Prod(c, xs[k]));
                AddTo(t1, Prod(c, xs[k + 1]));
                AddTo(t2, Prod(c, xs[k + 2]));
                AddTo(t3, Prod(c, xs[k + 3]));
            }
            N[i] = t0;
            N[i + 1] = t1;
            N[i + 2] = t2;
            N[i + 3] = t3;
        }
        for (; i < len; ++i) {
            TY t = Zero<TY>();
            for (int64_t k = 0; k < nb; ++k) AddTo(t, Prod(b[nb - 1 - k], X[i + k]));
            N[i] = t;
        }
        // The newest output stays in a register for the last term, off the store
        // and reload, which would lengthen the one chain that runs from sample to sample.
        if (hy > 0) {
            TY prev = Y[hy - 1];
            const TC a1 = a[1];
            for (i = 0; i < len; ++i) {
                TY t = N[i];
                const TY* ys = Y + i;
                for (int64_t k = 0; k + 1 < hy; ++k) SubFrom(t, Prod(a[na - 1 - k], ys[k]));
                SubFrom(t, Prod(a1, prev));
                t = FlushLikely(DivA0(t, a0));
                prev = t;
                Y[hy + i] = t;
                y[start + i] = t;
            }
        } else {
            for (i = 0; i < len; ++i) y[start + i] = Flush(DivA0(N[i], a0));
        }
        std::memmove(X, X + len, sizeof(TX) * size_t(hx));
        std::memmove(Y, Y + len, sizeof(TY) * size_t(hy));
    }
    std::copy(X, X + hx, x1);
    std::copy(Y, Y + hy, y1);
}

template <class TX, class TC, class TY>
errnum DirectIIR(const TX* x, sizenum n, const TC* a, TY* y1, sizenum na, const TC* b, TX* x1, sizenum nb, TY* y)
{
    if (na < 1 || nb < 1 || n < 1) return kx::kEmptyArrayErr;
    if (nb - 1 <= kDirectMaxHistory && na - 1 <= kDirectMaxHistory)
        DirectIIRBlocked(x, n, a, y1, na, b, x1, nb, y);
    else
        DirectIIRShifting(x, n, a, y1, na, b, x1, nb, y);
    return kx::kNoErr;
}

// --- direct form, FIR path ---------------------------------------------------
// y[i] = sum of b[j]*x[i-j], one running sum from j = nb-1 down to 0, the terms before
// x[0] taken from the history. The last min(nb-1, n) inputs are saved first and the
// outputs are formed from the last down, so y may be x.
template <class TX, class TC, class TY>
errnum DirectFIR(const TX* x, sizenum n, const TC* b, TX* x1, sizenum nb, TY* y)
{
    if (nb < 1 || n < 1) return kx::kEmptyArrayErr;
    if (nb == 1) {
        for (sizenum i = 0; i < n; ++i) y[i] = Prod(b[0], x[i]);
        return kx::kNoErr;
    }
    const int64_t h = int64_t(nb) - 1;
    const int64_t m = std::min<int64_t>(h, n);
    TX* w = nullptr;
    errnum err = ZEBAllocateMem(&w, sizeof(TX) * size_t(m));
    if (err != 0) return err;
    std::copy(x + (n - m), x + n, w);

    // Outputs that need no history, four at a time: four independent sums, each in
    // its own order, all formed before any of the four is stored.
    int64_t i = int64_t(n) - 1;
    for (; i - 3 >= h; i -= 4) {
        TY t0 = Prod(b[h], x[i - h]), t1 = Prod(b[h], x[i - 1 - h]);
        TY t2 = Prod(b[h], x[i - 2 - h]), t3 = Prod(b[h], x[i - 3 - h]);
        for (int64_t j = h - 1; j >= 0; --j) {
            const TC c = b[j];
            AddTo(t0, Prod(c, x[i - j]));
            AddTo(t1, Prod(c, x[i - 1 - j]));
            AddTo(t2, Prod(c, x[i - 2 - j]));
            AddTo(t3, Prod(c, x[i - 3 - j]));
        }
        y[i] = t0;
        y[i - 1] = t1;
        y[i - 2] = t2;
        y[i - 3] = t3;
    }
    for (; i >= h; --i) {
        TY t = Prod(b[h], x[i - h]);
        for (int64_t j = h - 1; j >= 0; --j) AddTo(t, Prod(b[j], x[i - j]));
        y[i] = t;
    }
    // Outputs that reach into the history (i < nb-1): x[i-j] for j > i is x1[h+i-j].
    for (i = m - 1; i >= 0; --i) {
        TY t = Prod(b[h], x1[i]);
        for (int64_t j = h - 1; j > i; --j) AddTo(t, Prod(b[j], x1[h + i - j]));
        for (int64_t j = i; j >= 0; --j) AddTo(t, Prod(b[j], x[i - j]));
        y[i] = t;
    }
    if (h <= n) {
        std::copy(w, w + h, x1);
    } else {
        std::memmove(x1, x1 + n, sizeof(TX) * size_t(h - n));
        std::copy(w, w + n, x1 + (h - n));
    }
    ZEBDisposeMem(w);
    return kx::kNoErr;
}

// The direct core's choice of path.
template <class TX, class TC, class TY>
errnum DirectCore(const TX* x, sizenum n, const TC* a, TY* y1, sizenum na, const TC* b, TX* x1, sizenum nb, TY* y)
{
    if (na < 1 || !a || !y1) return DirectFIR(x, n, b, x1, nb, y);
    return DirectIIR(x, n, a, y1, na, b, x1, nb, y);
}

}  // namespace kxf
