// FFT engine: plan record, plan cache, one-dimensional drivers and halfcomplex helpers.
//
// Complex data are split arrays (real and imaginary parts apart, same index); strides
// count floatnum elements, so an interleaved complexnum array is passed as &a[0].re,
// &a[0].im with stride 2. Forward transforms use e^(-2 pi i jk/n), unscaled; inverses
// scale by 1/n.
//
// Halfcomplex layout of the spectrum X of n reals: hc[k] = Re X[k] for 0 <= k <= n/2,
// hc[n-k] = Im X[k] for 0 < k < n/2.
#pragma once
#include <cstddef>

#include "kestrel/types.h"
#include "kestrel/yvfft.h"

// Untyped procedure pointer of the dispatch slots; each table has its own signature.
typedef void (*yvfft_proc)(void);

struct yvfft_preCompute {
    floatnum* costbl;        // direct primes: cos(2 pi k/p), p entries
    floatnum* sintbl;        // direct primes: -sin(2 pi k/p), p entries
    floatnum* twiRe;         // every factor but the last: stage twiddles
    floatnum* twiIm;
    yvfft_table* rader_tbl;  // Rader primes: plan of length p-1 (one reference)
    floatnum* gRe;           // Rader primes: kernel spectrum, scaled by 1/(p-1)
    floatnum* gIm;
    sizenum* ip;             // Rader primes: input permutation, p entries
    sizenum* op;             // Rader primes: output permutation, p entries
    // Rader primes whose p - 1 has a Rader factor of its own: the cyclic convolution
    // of length p - 1 runs as a linear one zero-padded to padM >= 2p - 3 (even, factors
    // 2, 3, 5 only) through the cached plan pad_tbl (null, 0 otherwise). padRe,
    // padIm: the padded kernel's spectrum scaled by 1/padM (padM entries); padHc: that
    // of the real step's kernel Re b + Im b, halfcomplex, scaled alike.
    yvfft_table* pad_tbl;
    sizenum padM;
    floatnum* padRe;
    floatnum* padIm;
    floatnum* padHc;
    // Radix 16 and 32 twiddle steps of kYVTwLaneGroup-multiple columns
    // (yvfft_TwLaneCopied): the entries of twiRe/twiIm again, in lane order: those of
    // columns 8g .. 8g+7 for row k at ((g*(r-1) + k-1)*8, column 0's as 1 and 0, so a
    // lane group's twiddles for one row are one contiguous vector. Null otherwise; the
    // twiddle step of such a factor reads these.
    floatnum* twLaneRe;
    floatnum* twLaneIm;
    // Private: radix 5 and 10 twiddle steps of yvfft_TwQuadCopied columns, for the
    // four-lane path's steps (the others read twiRe/twiIm): the entries again, those of
    // columns 4g .. 4g+3 for row k at (g*(r-1) + k-1)*4 (column 0's as 1 and 0) for the
    // columns' whole groups of four, then the columns after them as in twiRe, so that
    // from twQuadRe + r-1 on the table reads as the plain one for those columns. m*(r-1)
    // entries each. Null otherwise.
    floatnum* twQuadRe;
    floatnum* twQuadIm;
};

// Columns per group of the lane-ordered twiddle copy (the widest lane count).
enum { kYVTwLaneGroup = 8 };
// Whether a twiddle step of radix r over `columns` columns takes the lane-ordered copy.
inline bool yvfft_TwLaneCopied(sizenum r, sizenum columns)
{
    return (r == 16 || r == 32) && columns >= kYVTwLaneGroup && columns % kYVTwLaneGroup == 0;
}
// Index of column j's entry for row k (1 <= k < r) in the lane-ordered copy.
inline std::ptrdiff_t yvfft_TwLaneAt(sizenum r, std::ptrdiff_t j, int k)
{
    return (j - j % kYVTwLaneGroup) * (r - 1) + (std::ptrdiff_t)(k - 1) * kYVTwLaneGroup + j % kYVTwLaneGroup;
}

// Whether a twiddle step of radix r over `columns` columns has the four-lane copy
// (twQuadRe): radix 5 and 10 from a group of four columns up to kYVTwQuadMost, so the
// copy takes at most 144 KiB a factor.
enum { kYVTwQuadMost = 1024 };
inline bool yvfft_TwQuadCopied(sizenum r, sizenum columns)
{
    return (r == 5 || r == 10) && columns >= 4 && columns <= kYVTwQuadMost;
}

enum { kYVMaxFactors = 20 };

struct _yvfft_table {
    sizenum n;  // transform length; stays the first field
    sizenum refcnt;
    sizenum factor[kYVMaxFactors];  // ascending, product n
    intnum flag[kYVMaxFactors];     // 0 kernel radix, 1 direct prime, 2 Rader prime
    sizenum nFact;
    yvfft_preCompute* constants[kYVMaxFactors];
    yvfft_proc r2hc_dft_func[kYVMaxFactors];
    yvfft_proc c2hc_tw_dft_func[kYVMaxFactors];
    yvfft_proc c2c_dft_func[kYVMaxFactors];
    yvfft_proc c2c_tw_dft_func[kYVMaxFactors];
    _yvfft_table* prev;
    _yvfft_table* next;
    // Even n > 2 of a cached plan: the real transforms run as a complex transform of
    // n/2 points on the even/odd samples (a private plan, outside the cache) and a split
    // step with the roots e^(-2 pi i k/n), 0 < k < n/4 (splitRe/splitIm). Null otherwise.
    _yvfft_table* half;
    floatnum* splitRe;
    floatnum* splitIm;
};

// Forward complex transform of n values, x (stride istride) to y (stride ostride).
// x is only read; x and y must not overlap. 0, -1 for a plan of another length, or
// the code of a failing prime-length step (-20001).
errnum CxYVFFT(yvfft_table* tbl, floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm,
               sizenum istride, sizenum ostride, sizenum n);
// The forward transform of n interleaved values x (stride 2) into interleaved y, through
// split work arrays wRe, wIm of n doubles each (on the path's vector boundary), where
// the path can write the last step's outputs straight to y (four lanes, plans whose
// last step has that form): 1 when done, 0 when it did nothing (the caller runs
// CxYVFFT into the work arrays and joins them), or CxYVFFT's negative code from the
// steps below the last. The values are CxYVFFT's; with to, value k goes to y's place
// (k + to) mod n (to 0 or n/2), as a centred spectrum's do.
errnum CxYVFFTToInterleaved(yvfft_table* tbl, floatnum* x, floatnum* wRe, floatnum* wIm, floatnum* y, sizenum n,
                            sizenum to = 0);
// CxYVFFT of a plan of two factors or more into y at unit stride without its top
// twiddle step (factor 0's): x's values into y's factor[0] blocks of n/factor[0]
// values each, transformed, for the caller's own top step; 0 or a failing step's code.
errnum CxYVFFTBelowTop(yvfft_table* tbl, floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride);
// Whether CxYVFFTToInterleaved does the plan's transform on the path in use (rotated by to).
bool CxYVFFTWritesInterleaved(const yvfft_table* tbl, sizenum to = 0);
// CxYVFFTToInterleaved for the inverse transform (InvCxYVFFT's values, unrotated), and
// whether it does the plan's transform on the path in use.
errnum InvCxYVFFTToInterleaved(yvfft_table* tbl, floatnum* x, floatnum* wRe, floatnum* wIm, floatnum* y, sizenum n);
bool CxYVFFTInverseWritesInterleaved(const yvfft_table* tbl);
// The forward transform of n values at unit strides into y whose input, the padded
// Rader route's, is x[ip[p+1]*istride] at p < count and zero from count to n, read
// where the leaves load it, where the path has leaves for that (four lanes): 1 when
// done, 0 when it did nothing (the caller fills its work array and runs CxYVFFT), or
// CxYVFFT's error code. wRe, wIm: the work array CxYVFFT would read (not read here:
// the walk takes its choices from their addresses, as CxYVFFT would). The values are
// CxYVFFT's on that array.
errnum CxYVFFTGathered(yvfft_table* tbl, const floatnum* xRe, const floatnum* xIm, const sizenum* ip,
                       sizenum istride, sizenum count, floatnum* wRe, floatnum* wIm, floatnum* yRe, floatnum* yIm,
                       sizenum n);
// Inverse complex transform, scaled by 1/n; same arguments and codes.
errnum InvCxYVFFT(yvfft_table* tbl, floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm,
                  sizenum istride, sizenum ostride, sizenum n);
// Forward real transform of n reals into halfcomplex y. x is only read; no overlap.
// 0, -20999 for a plan of another length, or a prime step's code.
errnum ReYVFFT(yvfft_table* tbl, floatnum* x, floatnum* y, sizenum istride, sizenum ostride, sizenum n);
// Forward real transform of n reals x (unit stride) straight into the full spectrum y
// (n complex values, interleaved), through the even-length route: the complex
// transform of n/2 points into work (n doubles), then the split step writing bins k
// and n-k together. The values are those of ReYVFFT expanded. 0, a prime step's code,
// or -20999 when the plan has no such route (ReYVFFTFullTakes false).
errnum ReYVFFTFull(yvfft_table* tbl, floatnum* x, floatnum* work, floatnum* y, sizenum n);
bool ReYVFFTFullTakes(const yvfft_table* tbl);
// Inverse real transform of halfcomplex x into n reals y, scaled by 1/n. x is
// overwritten (used as scratch). Same codes as ReYVFFT.
errnum InvReYVFFT(yvfft_table* tbl, floatnum* x, floatnum* y, sizenum istride, sizenum ostride, sizenum n);

// Smallest length >= n whose prime factors are all among 2, 3, 5, 7, 11, 13, 17, 19,
// 29, 31, 37, 41, 43; 1 for n <= 1. Returns 0 when no such length fits in int32
// (n > 2147481600): callers then get a null plan and report -20001.
sizenum qxGoodFFTSize(sizenum n);
// In place: the re fields of hc hold a halfcomplex sequence of length n (im ignored);
// afterwards hc is the full spectrum, in DFT order (shifted = 0) or centred with X[0]
// at index n/2 (shifted != 0).
void qxHcplxToCplx(complexnum* hc, sizenum n, intnum shifted);
// Packs the non-negative frequencies of a full spectrum (DFT order or centred) into
// halfcomplex hc of len reals.
void qxCplxToHcplx(const complexnum* cplx, sizenum len, intnum shifted, floatnum* hc);

// Plan cache without locking (the caller holds the cache mutex); used for nested plans.
yvfft_table* create_yvfft_table_internal(sizenum n);
void destroy_yvfft_table_internal(yvfft_table* tbl);
