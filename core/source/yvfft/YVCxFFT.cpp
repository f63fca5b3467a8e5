// Complex drivers: a decimation-in-time recursion over the plan's factors, factor 0
// outermost. Sub-sequence i (every r-th input from i) is transformed into block i of
// the output; the last factor runs as a leaf over all rows at once, and each level
// then combines its blocks in place. Nothing is allocated here.
#include <cstddef>

#include "utility/ErrorCodes.h"
#include "yvfft/yvfft_steps.h"

namespace {

typedef ptrdiff_t idx;

errnum CxLeaf(yvfft_table* tbl, sizenum f, floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm,
              sizenum istride, sizenum ostride, sizenum rows)
{
    switch (tbl->flag[f]) {
        case 0:
            reinterpret_cast<c2c_leaf_fn>(tbl->c2c_dft_func[f])(xRe, xIm, yRe, yIm, istride, ostride, rows);
            return 0;
        case 1:
            return c2c_prime_general(tbl->factor[f], xRe, xIm, yRe, yIm, tbl->constants[f], istride, ostride, rows);
        default:
            return c2c_prime_rader(tbl->factor[f], xRe, xIm, yRe, yIm, tbl->constants[f], istride, ostride, rows);
    }
}

}  // namespace

errnum ct_ctwiddle_transform(sizenum size, yvfft_table* tbl, sizenum index, floatnum* xRe, floatnum* xIm,
                             floatnum* yRe, floatnum* yIm, sizenum istride, sizenum ostride)
{
    const sizenum r = tbl->factor[index];
    const sizenum m = size / r;
    errnum code = 0;
    if (index != tbl->nFact - 2) {
        const sizenum is = r * istride;
        for (sizenum i = 0; i < r; ++i) {
            const idx o = (idx)i * m * ostride;
            code = ct_ctwiddle_transform(m, tbl, index + 1, xRe + (idx)i * istride, xIm + (idx)i * istride, yRe + o,
                                         yIm + o, is, ostride);
            if (code < 0) return code;
        }
    } else {
        code = CxLeaf(tbl, index + 1, xRe, xIm, yRe, yIm, istride, ostride, r);
        if (code < 0) return code;
    }
    yvfft_preCompute* c = tbl->constants[index];
    switch (tbl->flag[index]) {
        case 0:
            reinterpret_cast<c2c_tw_fn>(tbl->c2c_tw_dft_func[index])(yRe, yIm, c->twiRe, c->twiIm, ostride, m);
            return 0;
        case 1:
            return c2c_tw_prime_general(r, yRe, yIm, c, ostride, m);
        default:
            return c2c_tw_prime_rader(r, yRe, yIm, c, ostride, m);
    }
}

errnum CxYVFFT(yvfft_table* tbl, floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride,
               sizenum ostride, sizenum n)
{
    if (n != tbl->n) return kx::kPlanLengthErr;
    if (n == 1) {
        yRe[0] = xRe[0];
        yIm[0] = xIm[0];
        return 0;
    }
    if (tbl->nFact > 1) return ct_ctwiddle_transform(n, tbl, 0, xRe, xIm, yRe, yIm, istride, ostride);
    return CxLeaf(tbl, 0, xRe, xIm, yRe, yIm, istride, ostride, 1);
}

errnum InvCxYVFFT(yvfft_table* tbl, floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride,
                  sizenum ostride, sizenum n)
{
    if (n != tbl->n) return kx::kPlanLengthErr;
    const floatnum scale = 1.0 / n;
    errnum code = CxYVFFT(tbl, xRe, xIm, yRe, yIm, istride, ostride, n);
    if (code < 0) return code;
    // X[(n-k) mod n] / n is the inverse transform.
    for (sizenum i = 1; 2 * i < n; ++i) {
        const idx a = (idx)i * ostride, b = (idx)(n - i) * ostride;
        floatnum r = yRe[a], im = yIm[a];
        yRe[a] = yRe[b] * scale;
        yIm[a] = yIm[b] * scale;
        yRe[b] = r * scale;
        yIm[b] = im * scale;
    }
    yRe[0] *= scale;
    yIm[0] *= scale;
    if (n % 2 == 0) {
        const idx h = (idx)(n / 2) * ostride;
        yRe[h] *= scale;
        yIm[h] *= scale;
    }
    return code;
}
