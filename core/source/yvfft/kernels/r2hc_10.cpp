/*
 * Computes a 10-point real DFT by passing the strided 5-point real kernel to
 * yvfftRealPrimeFactor2; r2hc_10 gives that single transform to yvfftRowLoop with the row count.
 */
#include "yvfft/kernels/yvfft_pfa.h"
#include "yvfft/kernels/yvfft_radix5.h"
#include "yvfft/kernels/yvfft_rowloop.h"

void r2hc_10_single_w(floatnum* x, floatnum* y, std::ptrdiff_t is, std::ptrdiff_t os)
{
    yvfftRealPrimeFactor2<5, yvfftStrided5Real>(x, y, is, os);
}

void r2hc_10_single(floatnum* x, floatnum* y, sizenum istride, sizenum ostride)
{
    r2hc_10_single_w(x, y, istride, ostride);
}

void r2hc_10(floatnum* x, floatnum* y, sizenum istride, sizenum ostride, sizenum rows)
{
    yvfftRowLoop<10, r2hc_10_single_w>(x, y, istride, ostride, rows);
}
