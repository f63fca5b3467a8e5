/*
 * Counts a sample into caller-defined bins and tallies the values that no bin took. The helper
 * works on copies and hands back a code; the entry point turns any failure into empty counts and
 * zero tallies.
 */
#include <cstdlib>

#include "JX/source/frame/JXFrame.h"
#include "kestrel/statistics.h"
#include "statistics/Statistics.h"

namespace {

errnum CountIntoHost(FlNum1DH xData, BinSpecH binData, sizenum nbins, sizenum1DH theCounts,
                     NoCountCluster* antiCount)
{
    if (jx::SetSize(theCounts, nbins) != 0) return kx::kOutOfMemoryErr;
    // With nbins 0 one element is still requested, because malloc(0) may return null and would
    // look like exhausted memory.
    ZEBBinSpec* bins = static_cast<ZEBBinSpec*>(std::malloc(static_cast<size_t>(nbins > 0 ? nbins : 1) * sizeof(ZEBBinSpec)));
    if (!bins) return kx::kOutOfMemoryErr;
    // Read after the resize above, since resizing a handle may move data.
    const JXBinSpec* host = jx::Data(binData);
    for (sizenum j = 0; j < nbins; ++j) bins[j] = ZEBBinSpec{host[j].lower, host[j].upper, host[j].inclusion};
    // The tallies go to a local first and reach the caller on success alone.
    ZEBNoCountCluster none{};
    errnum code = qxGeneralHistogram(jx::Data(xData), jx::Count(xData), bins, nbins, jx::Data(theCounts), &none);
    std::free(bins);
    if (code == 0) {
        antiCount->total = none.total;
        antiCount->below = none.below;
        antiCount->above = none.above;
    }
    return code;
}

}  // namespace

errnum GenHistH(FlNum1DH xData, BinSpecH binData, sizenum1DH theCounts, NoCountCluster* antiCount, errnum* error)
{
    *error = 0;
    sizenum nbins = jx::Count(binData);
    errnum code = nbins < 0 ? kx::kInconsistentSizesErr : CountIntoHost(xData, binData, nbins, theCounts, antiCount);
    *error = code;
    if (code != 0) {
        jx::Empty(theCounts);
        antiCount->total = antiCount->below = antiCount->above = 0;
    }
    return 0;
}
