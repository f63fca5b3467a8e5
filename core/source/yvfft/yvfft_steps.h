// Step functions of the FFT engine and the dispatch tables that point at them.
#pragma once
#include <cstddef>
#include "kestrel/types.h"
#include "yvfft/yvfft.h"

// Signatures of the four dispatch tables.
typedef void (*r2hc_leaf_fn)(floatnum* x, floatnum* y, sizenum istride, sizenum ostride, sizenum rows);
typedef void (*c2hc_tw_fn)(floatnum* x, floatnum* twRe, floatnum* twIm, sizenum iostride, sizenum columns);
typedef void (*c2c_leaf_fn)(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride,
                            sizenum ostride, sizenum rows);
typedef void (*c2c_tw_fn)(floatnum* xRe, floatnum* xIm, floatnum* twRe, floatnum* twIm, sizenum iostride,
                          sizenum columns);

// The kernel radices, each with its leaf, twiddle and real combining steps.
#define YV_RADICES(X) \
    X(2) X(3) X(4) X(5) X(7) X(8) X(9) X(10) X(11) X(13) X(14) X(16) X(17) X(18) X(19) X(29) X(31) X(32) \
    X(37) X(41) X(43)

#define YV_DECLARE_STEPS(N)                                                                                 \
    void c2c_##N(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride, sizenum ostride, \
                 sizenum rows);                                                                             \
    void c2c_tw_##N(floatnum* xRe, floatnum* xIm, floatnum* twRe, floatnum* twIm, sizenum iostride,          \
                    sizenum columns);                                                                       \
    void c2hc_tw_##N(floatnum* x, floatnum* twRe, floatnum* twIm, sizenum iostride, sizenum columns);
YV_RADICES(YV_DECLARE_STEPS)
#undef YV_DECLARE_STEPS

enum { kYVDispatchSize = 44 };
extern const yvfft_proc r2hc_dft_func[kYVDispatchSize];
extern const yvfft_proc c2hc_tw_dft_func[kYVDispatchSize];
extern const yvfft_proc c2c_dft_func[kYVDispatchSize];
extern const yvfft_proc c2c_tw_dft_func[kYVDispatchSize];

// Prime-length steps (direct for 23 and 47, Rader for primes from 53). They take one
// scratch block per call and return 0 or -20001 (or a nested transform's code).
// Leaves of `count` sibling transforms of one kernel radix (count even; member g reads
// x + xoff[g], writes y + yoff[g]; pair 2p, 2p+1 goes into one pair of lanes), each
// row as c2c_N computes it. Rows are gathered across all members before the kernels
// run, so input lines the members share are used while loaded. False, doing
// nothing, for a radix without a two-lane kernel.
bool c2c_leaf_siblings(sizenum radix, floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride,
                       sizenum ostride, sizenum rows, const std::ptrdiff_t* xoff, const std::ptrdiff_t* yoff,
                       int count);
errnum c2c_prime_general(sizenum n, floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm,
                         yvfft_preCompute* constants, sizenum istride, sizenum ostride, sizenum rows);
errnum c2c_prime_rader(sizenum n, floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm,
                       yvfft_preCompute* constants, sizenum istride, sizenum ostride, sizenum rows);
errnum c2c_tw_prime_general(sizenum n, floatnum* xRe, floatnum* xIm, yvfft_preCompute* constants,
                            sizenum iostride, sizenum columns);
errnum c2c_tw_prime_rader(sizenum n, floatnum* xRe, floatnum* xIm, yvfft_preCompute* constants,
                          sizenum iostride, sizenum columns);
errnum r2hc_prime_general(sizenum n, floatnum* x, floatnum* y, yvfft_preCompute* constants, sizenum istride,
                          sizenum ostride, sizenum rows);
errnum r2hc_prime_rader(sizenum n, floatnum* x, floatnum* y, yvfft_preCompute* constants, sizenum istride,
                        sizenum ostride, sizenum rows);
errnum c2hc_prime_general(sizenum n, floatnum* x, yvfft_preCompute* constants, sizenum iostride,
                          sizenum columns);
errnum c2hc_prime_rader(sizenum n, floatnum* x, yvfft_preCompute* constants, sizenum iostride,
                        sizenum columns);

// One-transform cores of the prime steps (in place allowed: x = y, equal strides).
// Their strides are 64-bit: a leaf's row stride rows*istride is formed in 64 bits.
void fft_prime_general(sizenum n, floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, floatnum* twiRe,
                       floatnum* twiIm, ptrdiff_t istride, ptrdiff_t ostride, floatnum* bufRe, floatnum* bufIm);
errnum fft_prime_rader(sizenum n, floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm,
                       yvfft_preCompute* constants, ptrdiff_t istride, ptrdiff_t ostride, floatnum* zRe,
                       floatnum* zIm);

// The newest cached plan (head of the cache list), for inspection by tests.
yvfft_table* yvfft_CacheHead();

// The recursive drivers behind CxYVFFT and ReYVFFT (factor `index` outermost).
errnum ct_ctwiddle_transform(sizenum size, yvfft_table* tbl, sizenum index, floatnum* xRe, floatnum* xIm,
                             floatnum* yRe, floatnum* yIm, sizenum istride, sizenum ostride);
errnum ct_rtwiddle_transform(sizenum size, yvfft_table* tbl, sizenum index, floatnum* x, floatnum* y,
                             sizenum istride, sizenum ostride);

// Allocation of the plan builder (one place, so tests can make it fail).
void* yvfft_PlanAlloc(size_t nBytes);
void yvfft_PlanFree(void* p);

// Filling and freeing a new plan's factorisation, dispatch slots and constants.
void dft_decomposition(const sizenum* radices, sizenum n, yvfft_table* tbl);
void setup_dft_func(yvfft_table* tbl);
errnum create_table_constants(yvfft_table* tbl);
void destroy_table_constants(yvfft_table* tbl);
// The even-length real route of a cached plan (half, splitRe, splitIm); 0 or -20001,
// leaving the three fields null on failure.
errnum create_split_route(yvfft_table* tbl);
void destroy_split_route(yvfft_table* tbl);
// The split step of that route, after the complex transform of h = n/2 points into y
// (real parts) and yIm (imaginary parts), both at ostride: pairs bins k and h-k into
// the halfcomplex spectrum of length n, in place (split_step.cpp).
typedef void (*yv_split_fn)(floatnum* y, floatnum* yIm, const floatnum* splitRe, const floatnum* splitIm, sizenum h,
                            sizenum ostride);
void re_split_step(floatnum* y, floatnum* yIm, const floatnum* splitRe, const floatnum* splitIm, sizenum h,
                   sizenum ostride);
// The same step followed by HartleyMix(y, ostride, 2h), done on each pair of bins as
// it is formed (the real inverse's last pass).
void re_split_mix_step(floatnum* y, floatnum* yIm, const floatnum* splitRe, const floatnum* splitIm, sizenum h,
                       sizenum ostride);
// The same step from zRe, zIm (unit stride, only read) straight into the full spectrum
// of length 2h, interleaved (bin k at y[2k], y[2k+1]): bins k and 2h-k are written as
// each pair is formed, with the values the split step and the halfcomplex expansion
// give (split_step.cpp).
typedef void (*yv_split_expand_fn)(const floatnum* zRe, const floatnum* zIm, const floatnum* splitRe,
                                   const floatnum* splitIm, sizenum h, floatnum* y);
void re_split_expand_step(const floatnum* zRe, const floatnum* zIm, const floatnum* splitRe, const floatnum* splitIm,
                          sizenum h, floatnum* y);
// x[i] <- x[i] - x[n-i], x[n-i] <- x[n-i] + x[i] for 0 < i < n/2: with it the forward
// real transform also serves the inverse (the Hartley identity).
void HartleyMix(floatnum* x, sizenum stride, sizenum n);
// HartleyMix with every value first times scale (x[0] and x[n/2] too): the real
// inverse's 1/n and mix of its input in one pass (split_step.cpp).
typedef void (*yv_scaled_mix_fn)(floatnum* x, sizenum stride, sizenum n, floatnum scale);
void re_scaled_mix_step(floatnum* x, sizenum stride, sizenum n, floatnum scale);
extern const sizenum radices[22];
void ComputePrimeGeneralSinTable(floatnum* costbl, floatnum* sintbl, sizenum n);
void find_generator(sizenum n, sizenum* generator);
void compute_rader_io_permutation(sizenum n, sizenum* ip, sizenum* op);
errnum compute_twiddle_fft(yvfft_table* tbl, floatnum* gRe, floatnum* gIm, sizenum* permutation);
