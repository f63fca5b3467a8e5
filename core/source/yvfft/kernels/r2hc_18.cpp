/*
 * Computes an 18-point real DFT by passing the 9-point real kernel to yvfftRealPrimeFactor2;
 * r2hc_18 gives that single transform to yvfftRowLoop with the row count.
 */
#include "yvfft/kernels/yvfft_pfa.h"
#include "yvfft/kernels/yvfft_rowloop.h"

void r2hc_18_single_w(floatnum* x, floatnum* y, std::ptrdiff_t is, std::ptrdiff_t os)
{
    yvfftRealPrimeFactor2<9, r2hc_9_single_w>(x, y, is, os);
}

void r2hc_18_single(floatnum* x, floatnum* y, sizenum istride, sizenum ostride)
{
    r2hc_18_single_w(x, y, istride, ostride);
}

void r2hc_18(floatnum* x, floatnum* y, sizenum istride, sizenum ostride, sizenum rows)
{
    yvfftRowLoop<18, r2hc_18_single_w>(x, y, istride, ostride, rows);
}
