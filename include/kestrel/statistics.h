/* Statistics entry points. */
#ifndef KESTREL_STATISTICS_H
#define KESTREL_STATISTICS_H
#include "kestrel/types.h"

KESTREL_API errnum Mean_head(FlNum1DH xH, floatnum* mean, errnum* dsperr);
KESTREL_API errnum Moment_head(FlNum1DH xH, intnum* order, floatnum* moment, errnum* dsperr);
KESTREL_API errnum MSE_head(FlNum1DH xH, FlNum1DH yH, floatnum* mse, errnum* dsperr);
KESTREL_API errnum RMS_head(FlNum1DH xH, floatnum* rms, errnum* dsperr);
KESTREL_API errnum CxRMS_head(CxNum1DH xH, floatnum* rms);

/* General histogram bins and the values that fell in no bin. inclusion 0 is
   [lower, upper), 1 (lower, upper], 2 [lower, upper], 3 (lower, upper); any other
   value makes the bin hold every value. */
typedef struct JXBinSpec {
    floatnum lower;
    floatnum upper;
    intnum inclusion;
} JXBinSpec;
KESTREL_ARRAY1D(JXBinArray, JXBinSpec);
typedef JXBinArrayH BinSpecH;

typedef struct NoCountCluster {
    sizenum total;
    sizenum below;
    sizenum above;
} NoCountCluster;

/* Median, mode, histograms. */
KESTREL_API errnum Median_head(FlNum1DH xH, floatnum* median, errnum* dsperr);
KESTREL_API errnum ModeH(FlNum1DH xH, sizenum intervals, FlNum1DH modeH);
KESTREL_API errnum histgran_head(FlNum1DH xH, sizenum* intervals, sizenum1DH histH, FlNum1DH axisH, errnum* dsperr);
KESTREL_API errnum GenHistH(FlNum1DH xData, BinSpecH binData, sizenum1DH theCounts, NoCountCluster* antiCount,
                            errnum* error);

/* Distribution functions (lower tail) and their inverses. */
KESTREL_API errnum NormDist_head(floatnum* x, floatnum* p);
KESTREL_API errnum TDist_head(floatnum* t, intnum* n, floatnum* p, errnum* err);
KESTREL_API errnum FDist_head(floatnum* f, intnum* n, intnum* m, floatnum* p, errnum* error);
KESTREL_API errnum ChiSquare_head(floatnum* xx, intnum* n, floatnum* p, errnum* dsperr);
KESTREL_API errnum InvNdist_head(floatnum* p, floatnum* x, errnum* dsperr);
KESTREL_API errnum InvTdist_head(floatnum* p, intnum* n, floatnum* t, errnum* dsperr);
/* xx is the probability, p receives the F value. */
KESTREL_API errnum InvFDist_head(floatnum* xx, intnum* n, intnum* m, floatnum* p, errnum* dsperr);
KESTREL_API errnum InvChiSquare_head(floatnum* p, intnum* n, floatnum* xx, errnum* dsperr);

/* Analysis of variance and contingency tables. A negative level count marks a
   random factor. */
KESTREL_API errnum Anova1Way_head(FlNum1DH yHandle, sizenum1DH iHandle, sizenum* levels, floatnum* ssa, floatnum* msa,
                                  floatnum* f, floatnum* sigA, floatnum* sse, floatnum* mse, floatnum* tss,
                                  errnum* dsperr);
KESTREL_API errnum Anova2Way_head(FlNum1DH yHandle, sizenum1DH aHandle, sizenum1DH bHandle, sizenum* obs,
                                  sizenum* aLevels, sizenum* bLevels, FlNum2DH iHandle, floatnum* sigA,
                                  floatnum* sigB, floatnum* sigAB, errnum* dsperr);
KESTREL_API errnum ANOVA3Way_head(FlNum1DH yHandle, sizenum1DH aHandle, sizenum1DH bHandle, sizenum1DH cHandle,
                                  sizenum* obs, sizenum* aLevel, sizenum* bLevel, sizenum* cLevel, FlNum2DH iHandle,
                                  floatnum* sigA, floatnum* sigB, floatnum* sigC, floatnum* sigAB, floatnum* sigAC,
                                  floatnum* sigBC, floatnum* sigABC, errnum* dsperr);
KESTREL_API errnum Contingency_head(Int2DH tableHandle, floatnum* x, floatnum* sig, errnum* dsperr);

#endif
