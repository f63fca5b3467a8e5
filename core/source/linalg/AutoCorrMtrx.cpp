// The data matrix X of a block of samples in one of five windowing forms, scaled so
// that X^H X is the mean of the lagged products, and the running autocorrelation
// matrix R over a stream fed block by block (R, History and index are caller-held).
#include <cblas.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "linalg/LinAlg.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

namespace {

inline complexnum Cj(complexnum x) { return complexnum{x.re, -x.im}; }
inline floatnum Add(floatnum a, floatnum b) { return a + b; }
inline complexnum Add(complexnum a, complexnum b) { return complexnum{a.re + b.re, a.im + b.im}; }
inline floatnum Scale(floatnum a, double s) { return a * s; }
inline complexnum Scale(complexnum a, double s) { return complexnum{a.re * s, a.im * s}; }
inline floatnum Div(floatnum a, double s) { return a / s; }
inline complexnum Div(complexnum a, double s) { return complexnum{a.re / s, a.im / s}; }

// Sum over k of conj(a[k]) * b[k].
inline floatnum Dot(floatnum* a, floatnum* b, sizenum n)
{
    floatnum r = 0;
    qxDotProduct(a, b, n, &r);
    return r;
}
inline complexnum Dot(complexnum* a, complexnum* b, sizenum n)
{
    complexnum r{0, 0};
    YV_zdotc(n, a, 1, b, 1, &r);
    return r;
}

inline void Axpy(sizenum n, double a, floatnum* x, floatnum* y) { YV_daxpy(n, a, x, 1, y, 1); }
inline void Axpy(sizenum n, double a, complexnum* x, complexnum* y) { YV_zaxpy(n, complexnum{a, 0}, x, 1, y, 1); }
inline void Copy(sizenum n, floatnum* x, floatnum* y, sizenum incy) { YV_dcopy(n, x, 1, y, incy); }
inline void Copy(sizenum n, complexnum* x, complexnum* y, sizenum incy) { YV_zcopy(n, x, 1, y, incy); }
inline void CopyConj(sizenum n, floatnum* x, floatnum* y, sizenum incy) { YV_dcopy(n, x, 1, y, incy); }
inline void CopyConj(sizenum n, complexnum* x, complexnum* y, sizenum incy) { YV_zcopy_conj(n, x, 1, y, incy); }

// C (m x m) = A^H A for A rows x m: a rank-k update of the upper triangle (CBLAS,
// several times faster than a general product by plain loops), then mirrored.
inline void Gram(floatnum* A, sizenum rows, sizenum m, floatnum* C)
{
    cblas_dsyrk(CblasRowMajor, CblasUpper, CblasTrans, m, rows, 1.0, A, m, 0.0, C, m);
    for (sizenum i = 0; i < m; ++i)
        for (sizenum j = i + 1; j < m; ++j) C[int64_t(j) * m + i] = C[int64_t(i) * m + j];
}
inline void Gram(complexnum* A, sizenum rows, sizenum m, complexnum* C)
{
    cblas_zherk(CblasRowMajor, CblasUpper, CblasConjTrans, m, rows, 1.0, A, m, 0.0, C, m);
    for (sizenum i = 0; i < m; ++i)
        for (sizenum j = i + 1; j < m; ++j) C[int64_t(j) * m + i] = Cj(C[int64_t(i) * m + j]);
}

template <class T>
struct Buffer {
    T* p = nullptr;
    ~Buffer()
    {
        if (p) ZEBDisposeMem(p);
    }
    errnum Get(int64_t count)
    {
        if (ZEBAllocateMem(&p, static_cast<size_t>(count) * sizeof(T)) != kx::kNoErr) return kx::kOutOfMemoryErr;
        std::memset(static_cast<void*>(p), 0, static_cast<size_t>(count) * sizeof(T));
        return kx::kNoErr;
    }
};

template <class T>
errnum AutoCorr(T* x, sizenum nx, T* History, sizenum order, intnum method, T* R, T* X, sizenum* index)
{
    if (nx < 1) return kx::kEmptyArrayErr;
    if (order < 0) return kx::kNegativeSizeErr;
    if ((method == 3 || method == 4) && order >= nx) return kx::kOrderTooLargeErr;
    if (method < 0 || method > 4) return kx::kSelectorErr;
    const int64_t idx = *index;
    // A count below 0, or one that would pass the int32 range, is no stream state.
    if (idx < 0 || idx + nx > INT32_MAX) return kx::kInconsistentSizesErr;

    const int64_t p = order, m = p + 1, n = nx;
    int64_t rows = n, c = n;
    if (method == 0) rows = n + p;
    if (method == 3) rows = c = n - p;
    if (method == 4) rows = c = 2 * (n - p);
    std::memset(static_cast<void*>(X), 0, static_cast<size_t>(rows * m) * sizeof(T));

    Buffer<T> w;
    if (w.Get(p + 2 * n) != kx::kNoErr) return kx::kOutOfMemoryErr;
    T* s0 = w.p + p;  // s(k) = s0[k], k = -p .. nx-1, once History and x are in place
    T* xs = w.p + p + n;
    Axpy(nx, 1.0 / std::sqrt(double(c)), x, xs);

    const sizenum mm = static_cast<sizenum>(m);
    for (int64_t i = 0; i < m; ++i) {
        T* col = X + i;
        switch (method) {
        case 0: Copy(nx, xs, col + i * m, mm); break;
        case 1:
            if (i < n) Copy(static_cast<sizenum>(n - i), xs, col + i * m, mm);
            break;
        case 2:
            // rows k with 0 <= k + p - i <= nx - 1: the columns i >= p - nx + 1
            if (i >= p - n + 1) Copy(static_cast<sizenum>(n - p + i), xs + (p - i), col, mm);
            break;
        default:
            Copy(static_cast<sizenum>(n - p), xs + (p - i), col, mm);
            if (method == 4) CopyConj(static_cast<sizenum>(n - p), xs + i, col + (n - p) * m, mm);
            break;
        }
    }

    if (idx == 0) {
        Gram(X, static_cast<sizenum>(rows), mm, R);
    } else {
        if (p > 0) std::memcpy(static_cast<void*>(w.p), History, static_cast<size_t>(p) * sizeof(T));
        std::memcpy(static_cast<void*>(s0), x, static_cast<size_t>(n) * sizeof(T));
        const int64_t total = idx + n;
        bool upperOnly = true;
        if (method == 2 && idx < p) {
            // Fewer than p samples before this block: rebuild from all of them.
            const int64_t N = total;
            Buffer<T> t;
            if (t.Get(N * m) != kx::kNoErr) return kx::kOutOfMemoryErr;
            T* seq = s0 - idx;  // the last idx values of History, then x
            for (int64_t k = 0; k < N; ++k)
                for (int64_t col = 0; col < m; ++col) {
                    const int64_t q = k + p - col;
                    if (q <= N - 1) t.p[k * m + col] = seq[q];
                }
            Gram(t.p, static_cast<sizenum>(N), mm, R);
            for (int64_t k = 0; k < m * m; ++k) R[k] = Div(R[k], double(N));
            upperOnly = false;
        } else if (method == 0 || method == 2) {
            for (int64_t k = 0; k < m * m; ++k) R[k] = Scale(R[k], double(idx));
            for (int64_t l = p; l >= 0; --l) {
                const T d = Dot(s0, s0 - l, nx);
                for (int64_t j = 0; j + l <= p; ++j) R[j * m + j + l] = Div(Add(R[j * m + j + l], d), double(total));
            }
        } else {
            double oldc = double(idx), newc = double(total);
            if (method == 3) oldc = double(idx - p), newc = double(total - p);
            if (method == 4) oldc = 2.0 * double(idx - p), newc = 2.0 * double(total - p);
            for (int64_t i = 0; i < m; ++i)
                for (int64_t j = i; j < m; ++j) {
                    T sum = Add(Scale(R[i * m + j], oldc), Dot(s0 - i, s0 - j, nx));
                    // backward rows: sum of s(k-p+i) * conj(s(k-p+j))
                    if (method == 4) sum = Add(sum, Dot(s0 - p + j, s0 - p + i, nx));
                    R[i * m + j] = Div(sum, newc);
                }
        }
        if (upperOnly)
            for (int64_t i = 0; i + 1 < m; ++i) CopyConj(static_cast<sizenum>(m - i - 1), R + i * m + i + 1, R + (i + 1) * m + i, mm);
    }

    // History: the last p samples seen.
    if (p == 0) {
    } else if (n >= p) {
        std::memmove(static_cast<void*>(History), x + (n - p), static_cast<size_t>(p) * sizeof(T));
    } else {
        std::memmove(static_cast<void*>(History), History + n, static_cast<size_t>(p - n) * sizeof(T));
        std::memmove(static_cast<void*>(History + (p - n)), x, static_cast<size_t>(n) * sizeof(T));
    }
    *index = static_cast<sizenum>(idx + n);
    return kx::kNoErr;
}

}  // namespace

errnum qxAutoCorrMtrx(floatnum* x, sizenum nx, floatnum* History, sizenum order, intnum method, floatnum* AutoCorrMtrx,
                      floatnum* Mtrx_X, sizenum* index)
{
    return AutoCorr(x, nx, History, order, method, AutoCorrMtrx, Mtrx_X, index);
}

errnum qxCxAutoCorrMtrx(complexnum* x, sizenum nx, complexnum* History, sizenum order, intnum method,
                        complexnum* AutoCorrMtrx, complexnum* Mtrx_X, sizenum* index)
{
    return AutoCorr(x, nx, History, order, method, AutoCorrMtrx, Mtrx_X, index);
}
