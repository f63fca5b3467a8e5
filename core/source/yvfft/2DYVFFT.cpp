// Forward 2-D transforms: row transforms into an intermediate, then column
// transforms into the output, with optional centring of both axes.
#include "yvfft/2DYVFFT.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "utility/ErrorCodes.h"
#include "yvfft/FFTScratch.h"
#include "yvfft/yvfft.h"

namespace {

// The drivers take mutable plans and inputs but only read them.
inline yvfft_table* Plan(const yvfft_table* t)
{
    return const_cast<yvfft_table*>(t);
}

inline errnum CheckInput(sizenum rowA, sizenum colA, sizenum orgRow, sizenum orgCol)
{
    if (rowA < 1 || colA < 1) return kx::kEmptyArrayErr;
    if (orgRow < 0 || orgRow >= rowA || orgCol < 0 || orgCol >= colA) return kx::kIndexRangeErr;
    return 0;
}

inline complexnum Conj(complexnum z)
{
    return {z.re, -z.im};
}

}  // namespace

errnum ColumnFFT(const yvfft_table* tbl, const complexnum* src, sizenum row, sizenum col, intnum shift,
                 complexnum* dest)
{
    const int64_t M = tbl->n;
    complexnum* column = nullptr;
    complexnum* result = nullptr;
    errnum err = AllocScratch(&column, M);
    if (err == 0) err = AllocScratch(&result, M);
    if (err != 0) {
        FreeScratch(column, result);
        return kx::kOutOfMemoryErr;
    }
    for (int64_t i = row; i < M; ++i) column[i] = {0.0, 0.0};
    for (int64_t j = 0; j < col && err == 0; ++j) {
        for (int64_t i = 0; i < row; ++i) column[i] = src[i * col + j];
        err = CxYVFFT(Plan(tbl), SplitRe(column), SplitIm(column), SplitRe(result), SplitIm(result), 2, 2, tbl->n);
        if (err != 0) break;
        for (int64_t i = 0; i < M; ++i) dest[i * col + j] = result[i];
    }
    if (err == 0 && shift && M > 1) {
        // New row u is old row (u - M/2) mod M: park the first ceil(M/2) rows.
        const int64_t half = M / 2, up = M - half;
        complexnum* block = nullptr;
        if (AllocScratch(&block, up * col) != 0) {
            err = kx::kOutOfMemoryErr;
        } else {
            const size_t rowBytes = static_cast<size_t>(col) * sizeof(complexnum);
            std::memcpy(block, dest, static_cast<size_t>(up) * rowBytes);
            std::memmove(dest, dest + up * col, static_cast<size_t>(half) * rowBytes);
            std::memcpy(dest + half * col, block, static_cast<size_t>(up) * rowBytes);
        }
        FreeScratch(block);
    }
    FreeScratch(column, result);
    return err;
}

errnum qxCxFFT2D(const yvfft_table* tblRow, const yvfft_table* tblCol, const complexnum* A, sizenum rowA, sizenum colA,
                 sizenum orgRow, sizenum orgCol, intnum shift, complexnum* B)
{
    errnum err = CheckInput(rowA, colA, orgRow, orgCol);
    if (err != 0) return err;
    const int64_t N = tblRow->n, M = tblCol->n;
    const int64_t avail = colA - orgCol;  // input values per row from the origin
    const complexnum* origin = A + static_cast<int64_t>(orgRow) * colA + orgCol;
    if (M == 1 && N == 1) {
        B[0] = origin[0];
        return 0;
    }
    const int64_t R = std::min<int64_t>(rowA - orgRow, M);
    complexnum* rowBuf = nullptr;
    complexnum* T = nullptr;
    complexnum* padded = nullptr;
    if (shift) err = AllocScratch(&rowBuf, N);
    if (err == 0) err = AllocScratch(&T, R * N);
    if (err == 0 && N > avail) {
        err = AllocScratch(&padded, N);
        if (err == 0)
            for (int64_t s = avail; s < N; ++s) padded[s] = {0.0, 0.0};
    }
    if (err != 0) {
        FreeScratch(rowBuf, T, padded);
        return kx::kOutOfMemoryErr;
    }
    const int64_t h = N / 2;
    for (int64_t r = 0; r < R && err == 0; ++r) {
        const complexnum* in = origin + r * colA;
        if (padded) {
            std::memcpy(padded, in, static_cast<size_t>(avail) * sizeof(complexnum));
            in = padded;
        }
        complexnum* out = shift ? rowBuf : T + r * N;
        err = CxYVFFT(Plan(tblRow), SplitRe(in), SplitIm(in), SplitRe(out), SplitIm(out), 2, 2, tblRow->n);
        if (err == 0 && shift) {
            std::memcpy(T + r * N, rowBuf + (N - h), static_cast<size_t>(h) * sizeof(complexnum));
            std::memcpy(T + r * N + h, rowBuf, static_cast<size_t>(N - h) * sizeof(complexnum));
        }
    }
    if (err == 0) err = ColumnFFT(tblCol, T, static_cast<sizenum>(R), tblRow->n, shift, B);
    FreeScratch(rowBuf, T, padded);
    return err;
}

namespace {

// Columns h+1 .. N-1 of a real matrix's spectrum from the conjugate mirrors of the
// columns already computed (layout as the shift and the parities of M and N give).
void FillConjugateHalf(complexnum* B, int64_t M, int64_t N, bool shift)
{
    const int64_t h = N / 2;
    auto at = [&](int64_t u, int64_t v) -> complexnum& { return B[u * N + v]; };
    if (!shift || (N % 2 == 0 && M % 2 == 0)) {
        // Mirror (u, v) -> (-u, -v) with row 0 its own mirror; for the even-even
        // centred case column h is its own mirror and is rewritten in place.
        const int64_t vEnd = shift ? h : (N + 1) / 2 - 1;
        for (int64_t v = 1; v <= vEnd; ++v) {
            at(0, N - v) = Conj(at(0, v));
            for (int64_t u = 1; u < M; ++u) at(M - u, N - v) = Conj(at(u, v));
        }
    } else if (N % 2 == 0) {  // M odd
        for (int64_t v = 1; v <= h - 1; ++v)
            for (int64_t u = 0; u < M; ++u) at(M - 1 - u, N - v) = Conj(at(u, v));
    } else if (M % 2 == 1) {  // N odd, M odd
        for (int64_t v = 0; v <= h - 1; ++v)
            for (int64_t u = 0; u < M; ++u) at(M - 1 - u, N - 1 - v) = Conj(at(u, v));
    } else {  // N odd, M even
        for (int64_t v = 0; v <= h - 1; ++v) {
            at(0, N - 1 - v) = Conj(at(0, v));
            for (int64_t u = 1; u < M; ++u) at(M - u, N - 1 - v) = Conj(at(u, v));
        }
    }
}

}  // namespace

errnum qxReFFT2D(const yvfft_table* tblRow, const yvfft_table* tblCol, const floatnum* A, sizenum rowA, sizenum colA,
                 sizenum orgRow, sizenum orgCol, intnum shift, complexnum* B)
{
    errnum err = CheckInput(rowA, colA, orgRow, orgCol);
    if (err != 0) return err;
    const int64_t N = tblRow->n, M = tblCol->n;
    const int64_t avail = colA - orgCol;
    const floatnum* origin = A + static_cast<int64_t>(orgRow) * colA + orgCol;
    if (M == 1 && N == 1) {
        B[0] = {origin[0], 0.0};
        return 0;
    }
    const int64_t R = std::min<int64_t>(rowA - orgRow, M);
    const int64_t h = N / 2, w = h + 1;  // w: columns kept of each row spectrum
    complexnum* H = nullptr;
    floatnum* padded = nullptr;
    err = AllocScratch(&H, R * w + h);
    if (err == 0 && N > avail) {
        err = AllocScratch(&padded, N);
        if (err == 0)
            for (int64_t s = avail; s < N; ++s) padded[s] = 0.0;
    }
    if (err != 0) {
        FreeScratch(H, padded);
        return kx::kOutOfMemoryErr;
    }
    for (int64_t r = 0; r < R; ++r) {
        const floatnum* in = origin + r * colA;
        if (padded) {
            std::memcpy(padded, in, static_cast<size_t>(avail) * sizeof(floatnum));
            in = padded;
        }
        // Halfcomplex into the re fields of N values from row r on, expanded in
        // place; the next row overwrites all but the first w of them.
        complexnum* out = H + r * w;
        err = ReYVFFT(Plan(tblRow), const_cast<floatnum*>(in), &out->re, 1, 2, tblRow->n);
        if (err != 0) {
            FreeScratch(H, padded);
            return err;
        }
        qxHcplxToCplx(out, tblRow->n, shift);
    }
    err = ColumnFFT(tblCol, H, static_cast<sizenum>(R), static_cast<sizenum>(w), shift, B);
    FreeScratch(H, padded);
    if (err != 0) return err;
    for (int64_t u = M - 1; u >= 1; --u)
        for (int64_t v = h; v >= 0; --v) B[u * N + v] = B[u * w + v];
    FillConjugateHalf(B, M, N, shift != 0);
    return 0;
}
