/*
 * Sorts each value into caller-defined bins, which may overlap or leave gaps, and tallies the
 * values that no bin holds. CheckBin reports on which side of a bin a value lies, and the main
 * loop uses that answer to fill hist or noCount.
 */
#include "statistics/Statistics.h"
#include "utility/ErrorCodes.h"

namespace {

// 0 inside the bin, -1 below it, 1 in every other case (NaN included).
int CheckBin(const ZEBBinSpec* theBin, double theValue)
{
    double lo = theBin->lower, hi = theBin->upper, v = theValue;
    switch (theBin->inclusion) {
    case 0:
        if (lo <= v && v < hi) return 0;
        return lo > v ? -1 : 1;
    case 1:
        if (lo < v && v <= hi) return 0;
        return lo >= v ? -1 : 1;
    case 2:
        if (lo <= v && v <= hi) return 0;
        return lo > v ? -1 : 1;
    case 3:
        if (lo < v && v < hi) return 0;
        return lo >= v ? -1 : 1;
    default:
        return 0;
    }
}

}  // namespace

errnum qxGeneralHistogram(floatnum* data, sizenum npts, ZEBBinSpec* bins, sizenum nbins, sizenum* hist,
                          ZEBNoCountCluster* noCount)
{
    noCount->total = noCount->below = noCount->above = 0;
    if (npts < 1) return kx::kEmptyArrayErr;
    for (sizenum j = 0; j < nbins; ++j) hist[j] = 0;
    for (sizenum i = 0; i < npts; ++i) {
        bool found = false;
        for (sizenum j = 0; j < nbins; ++j) {
            int where = CheckBin(&bins[j], data[i]);
            if (where == 0) {
                ++hist[j];  // a value counts in every bin that holds it
                found = true;
            } else if (j == 0 && where < 0) {
                // Being below the first bin ends the search at once, so the bins are expected in
                // ascending order.
                ++noCount->below;
                ++noCount->total;
                break;
            }
            // With bins [0, 1) and [2, 3), the value 1.5 lies below the last bin and adds to total
            // alone.
            if (j == nbins - 1 && !found) {
                ++noCount->total;
                if (where > 0) ++noCount->above;
            }
        }
    }
    return 0;
}
