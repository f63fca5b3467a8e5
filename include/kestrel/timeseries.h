/* Time-domain processing entry points: convolution and correlation of sequences
   and matrices.

   1-D outputs hold nx + ny - 1 values; correlation index k is lag k - (nx - 1)
   (conj(x) for complex data). Domain 0 sums directly, 1 goes through the FFT. */
#ifndef KESTREL_TIMESERIES_H
#define KESTREL_TIMESERIES_H
#include "kestrel/types.h"

/* The code goes to *dsperr; the functions return 0. On any error cHandle is
   emptied; an unknown *domain is -20061. */
KESTREL_API errnum Convolution(FlNum1DH xHandle, FlNum1DH yHandle, FlNum1DH cHandle, intnum* domain,
                               errnum* dsperr);
/* norm 0 none, 1 unbiased (by the overlap count), 2 biased (by max(nx, ny)). */
KESTREL_API errnum Rxy80(FlNum1DH xHandle, FlNum1DH yHandle, FlNum1DH cHandle, intnum* domain, intnum norm,
                         errnum* dsperr);
KESTREL_API errnum Rxy(FlNum1DH xHandle, FlNum1DH yHandle, FlNum1DH cHandle, intnum* domain, errnum* dsperr);
/* In place: the n values become the 2n - 1 lags (FFT domain). After a core error the
   array keeps its 2n - 1 elements. */
KESTREL_API errnum AutoCorrelation80(FlNum1DH xHandle, intnum norm, errnum* dsperr);
KESTREL_API errnum AutoCorrelation(FlNum1DH xHandle, errnum* dsperr);
/* ConvOrCorr 0 convolves (Norm ignored), other values correlate. Returns the code;
   an empty input leaves cHandle untouched, a failed resize returns the host's code. */
KESTREL_API errnum CxConvolution(CxFlNum1DH xHandle, CxFlNum1DH yHandle, CxFlNum1DH cHandle, intnum Domain,
                                 intnum ConvOrCorr, intnum Norm);

/* 2-D, row-major. Size 0 full, 1 the size of x (block from (m2/2, n2/2)), 2 compact
   (m1-m2+1) x (n1-n2+1). Argument errors leave the output untouched. */
KESTREL_API errnum Convolve_2DH(FlNum2DH xHandle, FlNum2DH yHandle, FlNum2DH cxyHandle, intnum Size, intnum Domain);
KESTREL_API errnum CxConvolve_2DH(CxFlNum2DH xHandle, CxFlNum2DH yHandle, CxFlNum2DH cxyHandle, intnum Size,
                                  intnum Domain);
/* Full correlation: element (r, c) holds lag (r - (m1-1), c - (n1-1)). */
KESTREL_API errnum Correlation_2DH(FlNum2DH xHandle, FlNum2DH yHandle, FlNum2DH rxyHandle, intnum Domain);
KESTREL_API errnum CxCorrelation_2DH(CxFlNum2DH xHandle, CxFlNum2DH yHandle, CxFlNum2DH rxyHandle, intnum Domain);

#endif
