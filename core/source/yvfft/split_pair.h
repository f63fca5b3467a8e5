// The pair arithmetic of the even real route's split and its stores, shared by the
// split steps (split_step.cpp) and the four-lane radix-2 top step that forms them on
// its outputs (c2c_steps.cpp's TwSplit2): included inside a namespace of the including
// unit, after its yvv2, kL and YV_LANE_BYTES, so the two give every value the same
// operations.
// clang spells the lane permutation __builtin_shufflevector with constant indices
// (the fuzz build compiles with clang); GCC takes a mask vector.
#if defined(__clang__)
#if YV_LANE_BYTES == 16
inline yvv2 Reverse(yvv2 v) { return __builtin_shufflevector(v, v, 1, 0); }
#elif YV_LANE_BYTES == 32
inline yvv2 Reverse(yvv2 v) { return __builtin_shufflevector(v, v, 3, 2, 1, 0); }
#else
inline yvv2 Reverse(yvv2 v) { return __builtin_shufflevector(v, v, 7, 6, 5, 4, 3, 2, 1, 0); }
#endif
#else
typedef long long yvlanemask __attribute__((vector_size(YV_LANE_BYTES)));
#if YV_LANE_BYTES == 16
const yvlanemask kReverse = {1, 0};
#elif YV_LANE_BYTES == 32
const yvlanemask kReverse = {3, 2, 1, 0};
#else
const yvlanemask kReverse = {7, 6, 5, 4, 3, 2, 1, 0};
#endif
inline yvv2 Reverse(yvv2 v) { return __builtin_shuffle(v, kReverse); }
#endif

// One pair of bins of the split: Z[k] = (a, b) and Z[h-k] = (c, d) with the root (u, v)
// give X[k] = (xr, xi) and X[h-k] = (zr, zi); lane by lane for vectors. Halved before
// they are added: a + c overflows for spectra above half the double range, whose bins
// themselves are finite.
template <class T>
inline void SplitPair(T a, T b, T c, T d, T u, T v, T& xr, T& xi, T& zr, T& zi)
{
    const T er = 0.5 * a + 0.5 * c, ei = 0.5 * b - 0.5 * d;
    const T orr = 0.5 * b + 0.5 * d, oi = 0.5 * c - 0.5 * a;
    const T tr = u * orr - v * oi, ti = u * oi + v * orr;
    xr = er + tr;
    xi = ei + ti;
    zr = er - tr;
    zi = ti - ei;
}

// A run's results in place: X[k+j] = (xr, xi) to re[lo + j] and im[hi + kL-1-j],
// X[h-k-j] = (zr, zi) to re[hi + kL-1-j] and im[lo + j] (the split step's places,
// lo = k, hi = h-k-kL+1); Mixed: with the real inverse's Hartley mix of the values.
template <bool Mixed>
__attribute__((always_inline)) inline void StoreSplitRun(floatnum* re, floatnum* im, std::ptrdiff_t lo,
                                                         std::ptrdiff_t hi, yvv2 xr, yvv2 xi, yvv2 zr, yvv2 zi)
{
    if (Mixed) {
        const yvv2 mxr = xr - xi, mzr = zr - zi;
        xi = xi + xr;
        zi = zi + zr;
        xr = mxr;
        zr = mzr;
    }
    const yvv2 rxi = Reverse(xi), rzr = Reverse(zr);
    __builtin_memcpy(re + lo, &xr, sizeof xr);
    __builtin_memcpy(im + hi, &rxi, sizeof rxi);
    __builtin_memcpy(re + hi, &rzr, sizeof rzr);
    __builtin_memcpy(im + lo, &zi, sizeof zi);
}

// Lanes 0 .. kL-1 of lo then hi: re[0], im[0], re[1], im[1], ... (the interleaved
// layout of kL complex values).
#if defined(__clang__)
#if YV_LANE_BYTES == 16
#define YV_ZIP_LO(a, b) __builtin_shufflevector(a, b, 0, 2)
#define YV_ZIP_HI(a, b) __builtin_shufflevector(a, b, 1, 3)
#define YV_RZIP_LO(a, b) __builtin_shufflevector(a, b, 1, 3)
#define YV_RZIP_HI(a, b) __builtin_shufflevector(a, b, 0, 2)
#elif YV_LANE_BYTES == 32
#define YV_ZIP_LO(a, b) __builtin_shufflevector(a, b, 0, 4, 1, 5)
#define YV_ZIP_HI(a, b) __builtin_shufflevector(a, b, 2, 6, 3, 7)
#define YV_RZIP_LO(a, b) __builtin_shufflevector(a, b, 3, 7, 2, 6)
#define YV_RZIP_HI(a, b) __builtin_shufflevector(a, b, 1, 5, 0, 4)
#else
#define YV_ZIP_LO(a, b) __builtin_shufflevector(a, b, 0, 8, 1, 9, 2, 10, 3, 11)
#define YV_ZIP_HI(a, b) __builtin_shufflevector(a, b, 4, 12, 5, 13, 6, 14, 7, 15)
#define YV_RZIP_LO(a, b) __builtin_shufflevector(a, b, 7, 15, 6, 14, 5, 13, 4, 12)
#define YV_RZIP_HI(a, b) __builtin_shufflevector(a, b, 3, 11, 2, 10, 1, 9, 0, 8)
#endif
#else
#if YV_LANE_BYTES == 16
const yvlanemask kZipLo = {0, 2}, kZipHi = {1, 3};
const yvlanemask kRZipLo = {1, 3}, kRZipHi = {0, 2};
#elif YV_LANE_BYTES == 32
const yvlanemask kZipLo = {0, 4, 1, 5}, kZipHi = {2, 6, 3, 7};
const yvlanemask kRZipLo = {3, 7, 2, 6}, kRZipHi = {1, 5, 0, 4};
#else
const yvlanemask kZipLo = {0, 8, 1, 9, 2, 10, 3, 11}, kZipHi = {4, 12, 5, 13, 6, 14, 7, 15};
const yvlanemask kRZipLo = {7, 15, 6, 14, 5, 13, 4, 12}, kRZipHi = {3, 11, 2, 10, 1, 9, 0, 8};
#endif
#define YV_ZIP_LO(a, b) __builtin_shuffle(a, b, kZipLo)
#define YV_ZIP_HI(a, b) __builtin_shuffle(a, b, kZipHi)
#define YV_RZIP_LO(a, b) __builtin_shuffle(a, b, kRZipLo)
#define YV_RZIP_HI(a, b) __builtin_shuffle(a, b, kRZipHi)
#endif

#if YV_LANE_BYTES == 32 && defined(__AVX__)
// Four lanes: GCC spells the zips as two lane permutes and a blend each; the in-lane
// unpacks and one 128-bit permute per half do it in four moves for the pair.
#undef YV_ZIP_LO
#undef YV_ZIP_HI
#undef YV_RZIP_LO
#undef YV_RZIP_HI
// Zipped (0x20, 0x31) or zipped in reverse (0x31, 0x20 on the swapped unpacks).
template <int sel, bool swapped>
inline yvv2 Zip4(yvv2 a, yvv2 b)
{
    const __m256d lo = _mm256_unpacklo_pd((__m256d)a, (__m256d)b), hi = _mm256_unpackhi_pd((__m256d)a, (__m256d)b);
    return (yvv2)(swapped ? _mm256_permute2f128_pd(hi, lo, sel) : _mm256_permute2f128_pd(lo, hi, sel));
}
#define YV_ZIP_LO(a, b) Zip4<0x20, false>(a, b)
#define YV_ZIP_HI(a, b) Zip4<0x31, false>(a, b)
#define YV_RZIP_LO(a, b) Zip4<0x31, true>(a, b)
#define YV_RZIP_HI(a, b) Zip4<0x20, true>(a, b)
#endif

// Complex values re[j] + i im[j], j < kL, to y[2p ..] in that order.
inline void StoreZipped(floatnum* y, std::ptrdiff_t p, yvv2 re, yvv2 im)
{
    const yvv2 lo = YV_ZIP_LO(re, im), hi = YV_ZIP_HI(re, im);
    __builtin_memcpy(y + 2 * p, &lo, sizeof lo);
    __builtin_memcpy(y + 2 * p + kL, &hi, sizeof hi);
}
// The same of the lanes in reverse order: re[kL-1] + i im[kL-1] first.
inline void StoreZippedReversed(floatnum* y, std::ptrdiff_t p, yvv2 re, yvv2 im)
{
    const yvv2 lo = YV_RZIP_LO(re, im), hi = YV_RZIP_HI(re, im);
    __builtin_memcpy(y + 2 * p, &lo, sizeof lo);
    __builtin_memcpy(y + 2 * p + kL, &hi, sizeof hi);
}
#undef YV_ZIP_LO
#undef YV_ZIP_HI
#undef YV_RZIP_LO
#undef YV_RZIP_HI
