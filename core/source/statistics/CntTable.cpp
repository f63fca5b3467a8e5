/*
 * Tests an s by k table of counts, stored row by row, for independence with Pearson's chi-square.
 * One pass checks the counts and forms the row sums and the total, a second forms the column sums,
 * and a third adds up the squared deviations from the expected counts. qxXXDist then gives the
 * probability, and the outputs are written only if no step failed.
 */
#include <cstdint>
#include <cstdlib>

#include "statistics/Statistics.h"
#include "utility/ErrorCodes.h"

errnum qxContingencyTable(sizenum s, sizenum k, const intnum* y, floatnum* Test_stat, floatnum* Sig)
{
    if (s < 0 || k < 0) return kx::kNegativeCountErr;
    if (s < 2 || k < 2) return kx::kTableTooSmallErr;
    const int64_t cells = static_cast<int64_t>(s) * k;
    if (!kx::FitsInt32(cells)) return kx::kOutOfMemoryErr;  // no host table is that large
    double* rowSum = static_cast<double*>(std::calloc(static_cast<size_t>(s), sizeof(double)));
    double* colSum = static_cast<double*>(std::calloc(static_cast<size_t>(k), sizeof(double)));
    errnum err = (rowSum && colSum) ? 0 : kx::kOutOfMemoryErr;

    double total = 0;
    for (int64_t i = 0; i < s && err == 0; ++i) {
        for (int64_t j = 0; j < k; ++j) {
            intnum v = y[i * k + j];
            if (v < 0) {
                // The break leaves only the inner loop; the outer one ends on err, so both
                // workspaces still get freed.
                err = kx::kNegativeCountErr;
                break;
            }
            rowSum[i] += v;
        }
        total += rowSum[i];
    }
    if (err == 0) {
        for (int64_t j = 0; j < k; ++j)
            for (int64_t i = 0; i < s; ++i) colSum[j] += y[i * k + j];
        // Expected counts are formed where they are used instead of in a third workspace.
        double stat = 0;
        for (int64_t i = 0; i < s; ++i)
            for (int64_t j = 0; j < k; ++j) {
                // For rows 10 20 and 30 40 the first cell expects 40 * 30 / 100 = 12, so d is -2.
                double E = colSum[j] * rowSum[i] / total;
                double d = y[i * k + j] - E;
                stat += d * d / E;
            }
        double p = 0;
        err = qxXXDist(stat, static_cast<sizenum>((static_cast<int64_t>(s) - 1) * (k - 1)), &p);
        if (err == 0) {
            *Test_stat = stat;
            *Sig = 1 - p;
        }
    }
    std::free(rowSum);
    std::free(colSum);
    return err;
}
