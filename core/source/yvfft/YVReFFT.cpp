// Real drivers. Even lengths take a complex transform of half the length and a split
// step; odd lengths the same recursion as the complex one with real leaves and
// halfcomplex combining steps, so a real transform of length n only ever touches n
// reals. The inverse runs the forward transform through the Hartley identity.
#include <cstddef>

#include "utility/ErrorCodes.h"
#include "yvfft/kernels/yvfft_cx.h"
#include "yvfft/yvfft_lanes.h"
#include "yvfft/yvfft_steps.h"

namespace {

typedef ptrdiff_t idx;

errnum ReLeaf(yvfft_table* tbl, sizenum f, floatnum* x, floatnum* y, sizenum istride, sizenum ostride, sizenum rows)
{
    switch (tbl->flag[f]) {
        case 0:
            reinterpret_cast<r2hc_leaf_fn>(tbl->r2hc_dft_func[f])(x, y, istride, ostride, rows);
            return 0;
        case 1:
            return r2hc_prime_general(tbl->factor[f], x, y, tbl->constants[f], istride, ostride, rows);
        default:
            return r2hc_prime_rader(tbl->factor[f], x, y, tbl->constants[f], istride, ostride, rows);
    }
}

// FusedTop2's test of the top factor's twiddle tables: out of line, so the routes'
// usual path keeps its short prologue.
__attribute__((noinline)) bool TakesFusedTop2(const yvfft_table* half)
{
    const yvfft_preCompute* c = half->constants[0];
    return !c->twLaneRe && !c->twQuadRe;
}

// The path's radix-2 top step with the split fused (yv_tw_split2_fn), where the half
// plan's top factor is a plain-table radix 2 over a multiple of 8 columns above two
// more factors (2 x 32 has its whole transform) and the output lies at unit stride;
// else null.
__attribute__((always_inline)) inline yv_tw_split2_fn FusedTop2(const yvfft_table* half, sizenum ostride)
{
    if (half->factor[0] != 2 || half->nFact < 3 || ostride != 1 || half->flag[0] != 0 || half->n % 16 != 0)
        return nullptr;
    return TakesFusedTop2(half) ? yvfft_LaneSteps(yvfft_LanePath()).twSplit2 : nullptr;
}

// The half transform below its top step, then that step and the split in one pass
// (fused, FusedTop2's) in place in (re, im). Not inlined, for the same reason.
__attribute__((noinline)) errnum FusedRoute(yvfft_table* tbl, yv_tw_split2_fn fused, floatnum* x, sizenum istride,
                                            floatnum* re, floatnum* im, bool mixed)
{
    yvfft_table* half = tbl->half;
    const errnum e = CxYVFFTBelowTop(half, x, x + istride, re, im, 2 * istride);
    if (e < 0) return e;
    const yvfft_preCompute* c = half->constants[0];
    fused(re, im, c->twiRe, c->twiIm, half->n / 2, tbl->splitRe, tbl->splitIm, mixed);
    return 0;
}

// Even n: z[k] = x[2k] + i x[2k+1] through the complex plan of h = n/2 into y (real
// parts y[0..h), imaginary parts y[h..n)); then each pair of bins k, h-k of Z gives
// the bins k and h-k of X in the same four places: with E = (Z[k] + conj Z[h-k])/2,
// O = (Z[k] - conj Z[h-k])/2i and W = e^(-2 pi i k/n), X[k] = E + W O and
// X[h-k] = conj(E - W O). Mixed: the split step also does the real inverse's
// HartleyMix of y on each pair of bins it forms.
errnum SplitRoute(yvfft_table* tbl, floatnum* x, floatnum* y, sizenum istride, sizenum ostride, sizenum n,
                  bool mixed)
{
    const sizenum h = n / 2;
    const idx o = ostride;
    floatnum* yIm = y + (idx)h * o;
    if (const yv_tw_split2_fn fused = FusedTop2(tbl->half, ostride))
        return FusedRoute(tbl, fused, x, istride, y, yIm, mixed);
    errnum e = CxYVFFT(tbl->half, x, x + istride, y, yIm, 2 * istride, ostride, h);
    if (e < 0) return e;
    // The path in use gives the step; its lanes pair kL bins at once at unit stride.
    (mixed ? yvfft_LaneSplitMix() : yvfft_LaneSplit())(y, yIm, tbl->splitRe, tbl->splitIm, h, ostride);
    return 0;
}

}  // namespace

errnum ct_rtwiddle_transform(sizenum size, yvfft_table* tbl, sizenum index, floatnum* x, floatnum* y, sizenum istride,
                             sizenum ostride)
{
    const sizenum r = tbl->factor[index];
    const sizenum m = size / r;
    errnum code = 0;
    if (index != tbl->nFact - 2) {
        const sizenum is = r * istride;
        for (sizenum i = 0; i < r; ++i) {
            code = ct_rtwiddle_transform(m, tbl, index + 1, x + (idx)i * istride, y + (idx)i * m * ostride, is,
                                         ostride);
            if (code < 0) return code;
        }
    } else {
        code = ReLeaf(tbl, index + 1, x, y, istride, ostride, r);
        if (code < 0) return code;
    }
    yvfft_preCompute* c = tbl->constants[index];
    switch (tbl->flag[index]) {
        case 0:
            reinterpret_cast<c2hc_tw_fn>(tbl->c2hc_tw_dft_func[index])(y, c->twiRe, c->twiIm, ostride, m);
            return 0;
        case 1:
            return c2hc_prime_general(r, y, c, ostride, m);
        default:
            return c2hc_prime_rader(r, y, c, ostride, m);
    }
}

namespace {

// The doubled input stride of the split route must stay a 32-bit stride.
bool SplitRouteTakes(const yvfft_table* tbl, sizenum istride) { return tbl->half && istride <= 0x3fffffff; }

}  // namespace

errnum ReYVFFT(yvfft_table* tbl, floatnum* x, floatnum* y, sizenum istride, sizenum ostride, sizenum n)
{
    if (n != tbl->n) return kx::kInternalErr;
    if (n == 1) {
        y[0] = x[0];
        return 0;
    }
    if (SplitRouteTakes(tbl, istride)) return SplitRoute(tbl, x, y, istride, ostride, n, false);
    if (tbl->nFact > 1) return ct_rtwiddle_transform(n, tbl, 0, x, y, istride, ostride);
    return ReLeaf(tbl, 0, x, y, istride, ostride, 1);
}

bool ReYVFFTFullTakes(const yvfft_table* tbl) { return tbl->half != nullptr; }

errnum ReYVFFTFull(yvfft_table* tbl, floatnum* x, floatnum* work, floatnum* y, sizenum n)
{
    if (n != tbl->n || !tbl->half) return kx::kInternalErr;
    const sizenum h = n / 2;
    errnum e = CxYVFFT(tbl->half, x, x + 1, work, work + h, 2, 1, h);
    if (e < 0) return e;
    yvfft_LaneSplitExpand()(work, work + h, tbl->splitRe, tbl->splitIm, h, y);
    return 0;
}

errnum InvReYVFFT(yvfft_table* tbl, floatnum* x, floatnum* y, sizenum istride, sizenum ostride, sizenum n)
{
    if (n != tbl->n) return kx::kInternalErr;
    yvfft_LaneScaledMix()(x, istride, n, 1.0 / n);
    // The even route's split step mixes its output itself (one pass less).
    if (n > 1 && SplitRouteTakes(tbl, istride)) return SplitRoute(tbl, x, y, istride, ostride, n, true);
    errnum code = ReYVFFT(tbl, x, y, istride, ostride, n);
    if (code < 0) return code;
    HartleyMix(y, ostride, n);
    return code;
}
