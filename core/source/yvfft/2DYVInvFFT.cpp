// Inverse 2-D transforms: inverse row transforms (undoing the column centring)
// into an intermediate, then inverse column transforms (undoing the row centring).
#include <cstdint>
#include <cstring>

#include "utility/ErrorCodes.h"
#include "yvfft/2DYVFFT.h"
#include "yvfft/FFTScratch.h"
#include "yvfft/yvfft.h"

namespace {

// Dropping const holds only as long as the 1-D inverse drivers leave the plan unmodified.
inline yvfft_table* Plan(const yvfft_table* t)
{
    return const_cast<yvfft_table*>(t);
}

}  // namespace

errnum rowInvFFT2D(const yvfft_table* tbl, const complexnum* A, sizenum rowA, intnum shifted, complexnum* B)
{
    const int64_t N = tbl->n, h = N / 2;
    complexnum* buf = nullptr;
    if (AllocScratch(&buf, N) != 0) return kx::kOutOfMemoryErr;
    errnum err = 0;
    for (int64_t r = 0; r < rowA && err == 0; ++r) {
        const complexnum* src = A + r * N;
        if (shifted) {
            // Moves zero frequency from index h back to index 0. For N = 5, h = 2, the centred
            // order -2, -1, 0, 1, 2 becomes 0, 1, 2, -2, -1. The first block has N - h values,
            // which differs from h when N is odd.
            std::memcpy(buf, src + h, static_cast<size_t>(N - h) * sizeof(complexnum));
            std::memcpy(buf + (N - h), src, static_cast<size_t>(h) * sizeof(complexnum));
            src = buf;
        }
        err = InvCxYVFFT(Plan(tbl), SplitRe(src), SplitIm(src), &B[r * N].re, &B[r * N].im, 2, 2, tbl->n);
    }
    FreeScratch(buf);
    return err;
}

void IndexComplexCol(const complexnum* bufFFT, sizenum rows, sizenum cols, sizenum colIdx, intnum shifted,
                     complexnum* buf)
{
    const int64_t first = shifted ? rows / 2 : 0;
    for (int64_t i = 0; i < rows; ++i) {
        int64_t r = first + i;
        // One subtraction is enough, since first + i stays below 2*rows. Five centred rows are
        // read in the order 2, 3, 4, 0, 1.
        if (r >= rows) r -= rows;
        buf[i] = bufFFT[r * cols + colIdx];
    }
}

// Packs one column as halfcomplex input: real parts ascending from hc[0], imaginary parts
// descending from hc[M - 1]. For M = 4 this is re0, re1, re2, im1. Negative frequencies are not
// read, because a real result makes them conjugates of the positive ones.
void IndexColInHc(const complexnum* bufFFT, sizenum rows, sizenum cols, sizenum colIdx, intnum shifted, floatnum* hc)
{
    const int64_t M = rows, d = shifted ? M / 2 : 0;
    auto at = [&](int64_t r) -> const complexnum& { return bufFFT[r * cols + colIdx]; };
    hc[0] = at(d).re;
    // d + k reaches at most M - 1 for either parity, so the centred case needs no wrap here.
    for (int64_t k = 1; k <= (M - 1) / 2; ++k) {
        hc[k] = at(d + k).re;
        hc[M - k] = at(d + k).im;
    }
    // Even M has an unpaired middle frequency with no imaginary slot. Centring puts it in row 0,
    // because M/2 + M/2 wraps around.
    if (M % 2 == 0) hc[M / 2] = at(shifted ? 0 : M / 2).re;
}

errnum qxCxInvFFT2D(const yvfft_table* tblRow, const yvfft_table* tblCol, const complexnum* A, intnum shifted,
                    complexnum* B)
{
    const int64_t N = tblRow->n, M = tblCol->n;
    complexnum* T = nullptr;
    if (AllocScratch(&T, M * N) != 0) return kx::kOutOfMemoryErr;
    // The row pass reads all of A into T before anything is written to B.
    errnum err = rowInvFFT2D(tblRow, A, tblCol->n, shifted, T);
    complexnum* col = nullptr;
    // One block serves both buffers: the first M values hold the column, the next M its inverse.
    if (err == 0 && AllocScratch(&col, 2 * M) != 0) err = kx::kOutOfMemoryErr;
    for (int64_t v = 0; v < N && err == 0; ++v) {
        complexnum* out = col + M;
        IndexComplexCol(T, tblCol->n, tblRow->n, static_cast<sizenum>(v), shifted, col);
        err = InvCxYVFFT(Plan(tblCol), SplitRe(col), SplitIm(col), SplitRe(out), SplitIm(out), 2, 2, tblCol->n);
        if (err != 0) break;
        for (int64_t u = 0; u < M; ++u) B[u * N + v] = out[u];
    }
    FreeScratch(T, col);
    return err;
}

errnum qxReInvFFT2D(const yvfft_table* tblRow, const yvfft_table* tblCol, const complexnum* A, intnum shifted,
                    floatnum* B)
{
    const int64_t N = tblRow->n, M = tblCol->n;
    complexnum* T = nullptr;
    if (AllocScratch(&T, M * N) != 0) return kx::kOutOfMemoryErr;
    // The row pass stays complex even for a real result; only the column pass uses the symmetry,
    // so T needs M*N complex values.
    errnum err = rowInvFFT2D(tblRow, A, tblCol->n, shifted, T);
    floatnum* hc = nullptr;
    if (err == 0 && AllocScratch(&hc, 2 * M) != 0) err = kx::kOutOfMemoryErr;
    for (int64_t v = 0; v < N && err == 0; ++v) {
        floatnum* sig = hc + M;
        IndexColInHc(T, tblCol->n, tblRow->n, static_cast<sizenum>(v), shifted, hc);
        err = InvReYVFFT(Plan(tblCol), hc, sig, 1, 1, tblCol->n);
        if (err != 0) break;
        for (int64_t u = 0; u < M; ++u) B[u * N + v] = sig[u];
    }
    FreeScratch(T, hc);
    return err;
}
