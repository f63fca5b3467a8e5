// Two-dimensional convolution and correlation of row-major matrices, by direct
// sums or through the 2-D FFT at the exact output size, cut to full, same or
// compact size.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "array/ArrayHelpers.h"
#include "timeSeries/TimeSeries.h"
#include "utility/ErrorCodes.h"
#include "yvfft/2DYVFFT.h"
#include "yvfft/FFTScratch.h"
#include "yvfft/yvfft.h"

namespace {

// The overloads of AddProduct and Conj let one template body serve real and complex matrices; for
// real data Conj returns its argument unchanged.
inline void AddProduct(floatnum& s, floatnum d, floatnum k) { s += d * k; }
inline void AddProduct(complexnum& s, const complexnum& d, const complexnum& k)
{
    floatnum re, im;
    qxCxMul(d.re, d.im, k.re, k.im, &re, &im);
    s.re += re;
    s.im += im;
}
inline floatnum Conj(floatnum v) { return v; }
inline complexnum Conj(const complexnum& v) { return {v.re, -v.im}; }

// Full convolution by direct sums; the operand with fewer elements is the kernel
// (y on a tie), so the inner double loop runs over the smaller matrix.
template <class T>
void DirectFull(const T* x, sizenum m1, sizenum n1, const T* y, sizenum m2, sizenum n2, T* cxy)
{
    // The element counts are formed in 64 bits, as a product of two dimensions may exceed the
    // range of one.
    const bool yKernel = static_cast<int64_t>(m1) * n1 >= static_cast<int64_t>(m2) * n2;
    const T* K = yKernel ? y : x;
    const T* D = yKernel ? x : y;
    const sizenum kr = yKernel ? m2 : m1, kc = yKernel ? n2 : n1;
    const sizenum dr = yKernel ? m1 : m2, dc = yKernel ? n1 : n2;
    const sizenum M = m1 + m2 - 1, N = n1 + n2 - 1;
    for (sizenum r = 0; r < M; ++r) {
        // Kernel rows i with 0 <= r - i < dr.
        const sizenum i0 = std::max<sizenum>(0, r - dr + 1), i1 = std::min<sizenum>(kr - 1, r);
        for (sizenum c = 0; c < N; ++c) {
            // Kernel columns j with 0 <= c - j < dc. With kc = 2, dc = 3 and c = 3 both limits are
            // 1, leaving the single product D[2] * K[1].
            const sizenum j0 = std::max<sizenum>(0, c - dc + 1), j1 = std::min<sizenum>(kc - 1, c);
            T s{};
            for (sizenum i = i0; i <= i1; ++i) {
                const T* Krow = K + static_cast<int64_t>(i) * kc;
                const T* Drow = D + static_cast<int64_t>(r - i) * dc;
                for (sizenum j = j0; j <= j1; ++j) AddProduct(s, Drow[c - j], Krow[j]);
            }
            // Outputs are stored while later ones still read K and D, so cxy must not share memory
            // with x or y.
            cxy[static_cast<int64_t>(r) * N + c] = s;
        }
    }
}

// Row plan (length N) and column plan (length M); one plan serves both when M == N.
struct Plans {
    // Both start as null because the destructor reads them even when Take was not reached or
    // failed.
    yvfft_table* row = nullptr;
    yvfft_table* col = nullptr;
    errnum Take(sizenum M, sizenum N)
    {
        row = create_yvfft_table(N);
        // A square transform borrows the row plan for its columns; the col != row test in the
        // destructor keeps that shared plan from being destroyed twice.
        col = (M == N) ? row : create_yvfft_table(M);
        return (row && col) ? 0 : kx::kOutOfMemoryErr;
    }
    ~Plans()
    {
        destroy_yvfft_table(row);
        if (col != row) destroy_yvfft_table(col);
    }
};

// Copies a rows x cols matrix into the top left corner of a matrix with row length N >= cols. The
// cells to the right and below are not touched, so the caller must clear dst first to get zero
// padding.
template <class T>
void PlaceRows(const T* src, sizenum rows, sizenum cols, T* dst, sizenum N)
{
    for (sizenum r = 0; r < rows; ++r)
        std::memcpy(static_cast<void*>(dst + static_cast<int64_t>(r) * N), src + static_cast<int64_t>(r) * cols,
                    static_cast<size_t>(cols) * sizeof(T));
}

// Multiplies the two spectra and transforms back. M and N are the full output sizes, so the cyclic
// result has no wrap-around. S holds both complex spectra, while the single real buffer W serves
// as padded input for x and then for y.
errnum conv2_fft(const floatnum* x, sizenum m1, sizenum n1, const floatnum* y, sizenum m2, sizenum n2, floatnum* cxy)
{
    const sizenum M = m1 + m2 - 1, N = n1 + n2 - 1;
    const int64_t P = static_cast<int64_t>(M) * N;
    complexnum* S = nullptr;
    floatnum* W = nullptr;
    if (AllocScratch(&S, 2 * P) != 0) return kx::kOutOfMemoryErr;
    if (AllocScratch(&W, P) != 0) {
        FreeScratch(S);
        return kx::kOutOfMemoryErr;
    }
    complexnum *A = S, *B = S + P;
    errnum err;
    {
        Plans plans;
        err = plans.Take(M, N);
        if (err == 0) {
            std::memset(W, 0, static_cast<size_t>(P) * sizeof(floatnum));
            PlaceRows(x, m1, n1, W, N);
            err = qxReFFT2D(plans.row, plans.col, W, M, N, 0, 0, 0, A);
        }
        if (err == 0) {
            // W is cleared again because y may cover fewer cells than x did, and what remained of
            // x would otherwise enter the spectrum of y.
            std::memset(W, 0, static_cast<size_t>(P) * sizeof(floatnum));
            PlaceRows(y, m2, n2, W, N);
            err = qxReFFT2D(plans.row, plans.col, W, M, N, 0, 0, 0, B);
        }
        if (err == 0) {
            // The product runs over all P bins of the M x N spectra and replaces A, which the
            // inverse then reads.
            for (int64_t k = 0; k < P; ++k) qxCxMul(A[k].re, A[k].im, B[k].re, B[k].im, &A[k].re, &A[k].im);
            err = qxReInvFFT2D(plans.row, plans.col, A, 0, cxy);
        }
    }
    FreeScratch(S, W);
    return err;
}

// Complex counterpart of conv2_fft with one allocation of three P-sized parts. Once the spectrum
// of x is in A, the padded x is no longer needed and X takes the spectrum of y; the product
// likewise replaces the padded y in Y.
errnum cx_conv2_fft(const complexnum* x, sizenum m1, sizenum n1, const complexnum* y, sizenum m2, sizenum n2,
                    complexnum* cxy)
{
    const sizenum M = m1 + m2 - 1, N = n1 + n2 - 1;
    const int64_t P = static_cast<int64_t>(M) * N;
    complexnum* S = nullptr;
    if (AllocScratch(&S, 3 * P) != 0) return kx::kOutOfMemoryErr;
    complexnum *A = S, *X = S + P, *Y = S + 2 * P;
    // One clear covers all three parts, which gives X and Y the zero padding that PlaceRows leaves
    // to its caller.
    std::memset(static_cast<void*>(S), 0, static_cast<size_t>(3 * P) * sizeof(complexnum));
    PlaceRows(x, m1, n1, X, N);
    PlaceRows(y, m2, n2, Y, N);
    errnum err;
    {
        Plans plans;
        err = plans.Take(M, N);
        if (err == 0) err = qxCxFFT2D(plans.row, plans.col, X, M, N, 0, 0, 0, A);
        if (err == 0) err = qxCxFFT2D(plans.row, plans.col, Y, M, N, 0, 0, 0, X);
        if (err == 0) {
            for (int64_t k = 0; k < P; ++k) qxCxMul(A[k].re, A[k].im, X[k].re, X[k].im, &Y[k].re, &Y[k].im);
            err = qxCxInvFFT2D(plans.row, plans.col, Y, 0, cxy);
        }
    }
    FreeScratch(S);
    return err;
}

errnum conv2_direct(const floatnum* x, sizenum m1, sizenum n1, const floatnum* y, sizenum m2, sizenum n2,
                    floatnum* cxy)
{
    DirectFull(x, m1, n1, y, m2, n2, cxy);
    return 0;
}
errnum cx_conv2_direct(const complexnum* x, sizenum m1, sizenum n1, const complexnum* y, sizenum m2, sizenum n2,
                       complexnum* cxy)
{
    DirectFull(x, m1, n1, y, m2, n2, cxy);
    return 0;
}

// The two overloads let Convolve2D pick the real or complex routines by element type. A domain
// other than 0 or 1 is refused here, before anything is written to out.
errnum FullConvolution(const floatnum* x, sizenum m1, sizenum n1, const floatnum* y, sizenum m2, sizenum n2,
                       floatnum* out, intnum domain)
{
    if (domain == 0) return conv2_direct(x, m1, n1, y, m2, n2, out);
    return domain == 1 ? conv2_fft(x, m1, n1, y, m2, n2, out) : kx::kSelectorErr;
}
errnum FullConvolution(const complexnum* x, sizenum m1, sizenum n1, const complexnum* y, sizenum m2, sizenum n2,
                       complexnum* out, intnum domain)
{
    if (domain == 0) return cx_conv2_direct(x, m1, n1, y, m2, n2, out);
    return domain == 1 ? cx_conv2_fft(x, m1, n1, y, m2, n2, out) : kx::kSelectorErr;
}

// The rows x cols block of the full result F (row length n1 + n2 - 1) from (r0, c0).
template <class T>
void CopyBlock(T* out, sizenum rows, sizenum cols, const T* F, sizenum fullCols, sizenum r0, sizenum c0)
{
    // Offsets are widened to 64 bits before multiplying. Source rows are fullCols apart but output
    // rows only cols apart, so the block comes out contiguous.
    for (sizenum r = 0; r < rows; ++r)
        std::memcpy(static_cast<void*>(out + static_cast<int64_t>(r) * cols),
                    F + static_cast<int64_t>(r0 + r) * fullCols + c0, static_cast<size_t>(cols) * sizeof(T));
}

// Same size as x: the block from (m2/2, n2/2).
void SubMatrix_sizeX(floatnum* cxy, sizenum m1, sizenum n1, sizenum m2, sizenum n2, const floatnum* data)
{
    // With n1 = 5 and n2 = 3 a full row has 7 columns and columns 1 to 5 are kept; with n2 = 4 it
    // has 8 and columns 2 to 6 are kept.
    CopyBlock(cxy, m1, n1, data, n1 + n2 - 1, m2 / 2, n2 / 2);
}
void cxSubMatrix_sizeX(complexnum* cxy, sizenum m1, sizenum n1, sizenum m2, sizenum n2, const complexnum* data)
{
    CopyBlock(cxy, m1, n1, data, n1 + n2 - 1, m2 / 2, n2 / 2);
}
// Compact: the block from (m2 - 1, n2 - 1), where y lies wholly inside x.
void SubMatrix_compact(floatnum* cxy, sizenum m1, sizenum n1, sizenum m2, sizenum n2, const floatnum* data)
{
    // With m1 = 5 and m2 = 3 this keeps rows 2 to 4 of 7, the ones whose sums use all three rows
    // of y. It needs m1 >= m2 and n1 >= n2, which Convolve2D checks beforehand.
    CopyBlock(cxy, m1 - m2 + 1, n1 - n2 + 1, data, n1 + n2 - 1, m2 - 1, n2 - 1);
}
void cxSubMatrix_compact(complexnum* cxy, sizenum m1, sizenum n1, sizenum m2, sizenum n2, const complexnum* data)
{
    CopyBlock(cxy, m1 - m2 + 1, n1 - n2 + 1, data, n1 + n2 - 1, m2 - 1, n2 - 1);
}

// Shared body of the real and complex entry points. Size 0 writes the full result straight into
// cxy; sizes 1 and 2 form it in scratch first and copy out a block, so cxy then needs room for
// that block only.
template <class T>
errnum Convolve2D(const T* x, sizenum m1, sizenum n1, const T* y, sizenum m2, sizenum n2, T* cxy, intnum size,
                  intnum domain)
{
    if (m1 < 1 || n1 < 1 || m2 < 1 || n2 < 1) return kx::kEmptyArrayErr;
    // Compact size has m1 - m2 + 1 rows and n1 - n2 + 1 columns, which would drop below one if y
    // exceeded x in either direction.
    if (size == 2 && (m1 < m2 || n1 < n2)) return kx::kInconsistentSizesErr;
    if (size < 0 || size > 2) return kx::kSelectorErr;
    const int64_t M = static_cast<int64_t>(m1) + m2 - 1, N = static_cast<int64_t>(n1) + n2 - 1;
    // M and N are tested before their product, so M * N cannot overflow 64 bits. The routines
    // below rely on this check when they recompute both sizes as sizenum.
    if (!kx::FitsInt32(M) || !kx::FitsInt32(N) || !kx::FitsInt32(M * N)) return kx::kOutOfMemoryErr;
    if (size == 0) return FullConvolution(x, m1, n1, y, m2, n2, cxy, domain);
    T* full = nullptr;
    if (AllocScratch(&full, M * N) != 0) return kx::kOutOfMemoryErr;
    errnum err = FullConvolution(x, m1, n1, y, m2, n2, full, domain);
    if (err == 0) {
        // The choice is made at compile time because each cropping helper accepts one element
        // type; an ordinary if would have to compile both calls for every T.
        if constexpr (std::is_same<T, floatnum>::value) {
            if (size == 1) SubMatrix_sizeX(cxy, m1, n1, m2, n2, full);
            else SubMatrix_compact(cxy, m1, n1, m2, n2, full);
        } else {
            if (size == 1) cxSubMatrix_sizeX(cxy, m1, n1, m2, n2, full);
            else cxSubMatrix_compact(cxy, m1, n1, m2, n2, full);
        }
    }
    FreeScratch(full);
    return err;
}

// x rotated by 180 degrees (conjugated for complex data), convolved with y in full.
template <class T>
errnum Correlate2D(const T* x, sizenum m1, sizenum n1, const T* y, sizenum m2, sizenum n2, T* rxy, intnum domain)
{
    // Convolve2D repeats this test, but it has to come first here because count sizes the scratch
    // array.
    if (m1 < 1 || n1 < 1 || m2 < 1 || n2 < 1) return kx::kEmptyArrayErr;
    const int64_t count = static_cast<int64_t>(m1) * n1;
    T* w = nullptr;
    if (AllocScratch(&w, count) != 0) return kx::kOutOfMemoryErr;
    // Reading a row-major matrix backwards reverses rows and columns at once: {1, 2; 3, 4} becomes
    // {4, 3; 2, 1}. Zero lag therefore lands at row m1 - 1, column n1 - 1 of the result.
    for (int64_t i = 0; i < count; ++i) w[i] = Conj(x[count - 1 - i]);
    errnum err = Convolve2D(w, m1, n1, y, m2, n2, rxy, 0, domain);
    FreeScratch(w);
    return err;
}

}  // namespace

errnum qxConvolve_2D(const floatnum* x, sizenum m1, sizenum n1, const floatnum* y, sizenum m2, sizenum n2,
                     floatnum* cxy, intnum size, intnum domain)
{
    return Convolve2D(x, m1, n1, y, m2, n2, cxy, size, domain);
}

errnum qxCxConvolve_2D(const complexnum* x, sizenum m1, sizenum n1, const complexnum* y, sizenum m2, sizenum n2,
                       complexnum* cxy, intnum size, intnum domain)
{
    return Convolve2D(x, m1, n1, y, m2, n2, cxy, size, domain);
}

// rxy receives the full (m1 + m2 - 1) x (n1 + n2 - 1) result; there is no cropped form as in the
// convolution.
errnum qxCorrelation_2D(const floatnum* x, sizenum m1, sizenum n1, const floatnum* y, sizenum m2, sizenum n2,
                        floatnum* rxy, intnum domain)
{
    return Correlate2D(x, m1, n1, y, m2, n2, rxy, domain);
}

// The conjugate falls on x, not y, so swapping the operands gives the result rotated by 180
// degrees and conjugated.
errnum qxCxCorrelation_2D(const complexnum* x, sizenum m1, sizenum n1, const complexnum* y, sizenum m2,
                          sizenum n2, complexnum* rxy, intnum domain)
{
    return Correlate2D(x, m1, n1, y, m2, n2, rxy, domain);
}
