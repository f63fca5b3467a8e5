// Order statistics, frequency counts, distributions and their inverses, analysis
// of variance and contingency tables. Other families call qxSort, qxMedian,
// qxCalHistogram, qxHistogramInRange and qxInvTDist directly.
#pragma once
#include "kestrel/types.h"
#include "statistics/DescriptiveStats.h"

// One bin of the general histogram. inclusion 0 is [lower, upper), 1 (lower, upper],
// 2 [lower, upper], 3 (lower, upper); any other value holds every value.
struct ZEBBinSpec {
    floatnum lower;
    floatnum upper;
    intnum inclusion;
};

// The values that fell in no bin, and how many of them lay below the first bin or
// above the last.
struct ZEBNoCountCluster {
    sizenum total;
    sizenum below;
    sizenum above;
};

// --- median, sorting, mode, histograms ---------------------------------------
errnum qxMedian(const floatnum* x, sizenum n, floatnum* median);
// Ascending for dir 0, descending otherwise; NaNs first in both directions. y null
// sorts x in place.
errnum qxSort(floatnum* x, sizenum n, intnum dir, floatnum* y);
// intervals < 1: exact mode; otherwise the histogram mode over that many bins. On
// success with modes, *modes is a malloc'd array of *nModes values (caller frees).
errnum qxMode(const floatnum* x, sizenum n, sizenum intervals, floatnum** modes, sizenum* nModes);
// m equal bins over [xBase, xTop]: counts first, centres second.
errnum qxHistogramInRange(const floatnum* x, sizenum n, floatnum xBase, floatnum xTop, sizenum* hist,
                          floatnum* axis, sizenum m);
// The same over the data's own range: centres first, counts second.
errnum qxCalHistogram(floatnum* x, sizenum n, floatnum* axis, sizenum* hist, sizenum m);
errnum qxGeneralHistogram(floatnum* data, sizenum npts, ZEBBinSpec* bins, sizenum nbins, sizenum* hist,
                          ZEBNoCountCluster* noCount);

// --- distribution functions (lower tail) and inverses --------------------------
errnum qxNDist(floatnum x, floatnum* p);
errnum qxTDist(floatnum t, sizenum n, floatnum* p);
errnum qxFDist(floatnum f, sizenum n, sizenum m, floatnum* p);
errnum qxXXDist(floatnum xx, sizenum n, floatnum* p);
errnum qxInvNDist(floatnum p, floatnum* x);
errnum qxInvTDist(floatnum p, sizenum n, floatnum* t);
errnum qxInvFDist(floatnum p, sizenum n, sizenum m, floatnum* f);
errnum qxInvXXDist(floatnum p, sizenum n, floatnum* xx);

// --- analysis of variance and contingency tables -------------------------------
errnum qxANOVA1Way(const floatnum* y, const sizenum* index, sizenum n, sizenum k, floatnum* SSA, floatnum* MSA,
                   floatnum* F, floatnum* sigA, floatnum* SSE, floatnum* MSE, floatnum* TSS);
// A negative level count marks a random factor. info: rows A, B, AB, error; columns
// SS, DF, MS, F.
errnum qxANOVA2Way(const floatnum* y, const sizenum* indexA, const sizenum* indexB, sizenum N, sizenum cell_count,
                   sizenum a, sizenum b, floatnum info[][4], floatnum* sigA, floatnum* sigB, floatnum* sigAB);
// info: rows A, B, C, AB, AC, BC, ABC, error; columns SS, DF, MS, F.
errnum qxANOVA3Way(const floatnum* y, const sizenum* indexA, const sizenum* indexB, const sizenum* indexC,
                   sizenum N, sizenum cellcount, sizenum a, sizenum b, sizenum c, floatnum info[][4],
                   floatnum* SigA, floatnum* SigB, floatnum* SigC, floatnum* SigAB, floatnum* SigAC,
                   floatnum* SigBC, floatnum* SigABC);
errnum qxContingencyTable(sizenum s, sizenum k, const intnum* y, floatnum* Test_stat, floatnum* Sig);
