// The pair arithmetic of the even real route's split, shared by the split step
// (split_step.cpp) and the four-lane radix-2 top step that forms it on its outputs
// (c2c_steps.cpp's TwSplit2): included inside a namespace of the including unit, after
// its yvv2 and YV_LANE_BYTES, so the two give every value the same operations.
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
