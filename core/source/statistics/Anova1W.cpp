/*
 * Splits the variation of n observations into between-group and error parts in one pass, keeping a
 * sum and a count per group slot. Group sizes may differ, but each of the k slots must be filled.
 * The results are written only on success, and success and later errors share the same frees.
 */
#include <cstdlib>

#include "statistics/AnovaCommon.h"
#include "statistics/LevelIndex.h"
#include "statistics/Statistics.h"
#include "utility/ErrorCodes.h"

errnum qxANOVA1Way(const floatnum* y, const sizenum* index, sizenum n, sizenum k, floatnum* SSA, floatnum* MSA,
                   floatnum* F, floatnum* sigA, floatnum* SSE, floatnum* MSE, floatnum* TSS)
{
    if (n < 1) return kx::kEmptyArrayErr;
    // Keeps both degrees of freedom, k - 1 and n - k, at least 1.
    if (k < 2 || k >= n) return kx::kLevelsErr;
    double* sums = kx::ZeroedArray<double>(k);
    sizenum* counts = kx::ZeroedArray<sizenum>(k);
    qxLevelIndex levels{};
    errnum err = (sums && counts) ? qxLevelIndexInit(&levels, k) : kx::kOutOfMemoryErr;

    double shift = kx::AnovaShift(y, n);
    double T = 0, S = 0;
    for (sizenum i = 0; i < n && err == 0; ++i) {
        int32_t p = qxLevelIndexPlace(&levels, index[i]);
        if (p < 0) {
            err = kx::kLabelsErr;
            break;
        }
        double d = y[i] - shift;
        T += d;
        S += d * d;
        sums[p] += d;
        counts[p] += 1;
    }
    double between = 0;
    for (sizenum j = 0; j < k && err == 0; ++j) {
        if (counts[j] == 0)
            err = kx::kEmptyCellErr;
        else
            between += sums[j] * sums[j] / counts[j];
    }
    if (err == 0) {
        // Groups {1, 2} and {3, 6} with shift 0 give CF = 36, tss = 50 - 36 = 14, ssa = 45 - 36 =
        // 9, sse = 5 and F = 9 / 2.5 = 3.6.
        double CF = T * T / n;
        double tss = S - CF;
        double ssa = between - CF;
        double sse = tss - ssa;
        double msa = ssa / (k - 1);
        double mse = sse / (n - k);
        double f = msa / mse;
        *SSA = ssa;
        *MSA = msa;
        *F = f;
        *sigA = kx::UpperTailF(f, k - 1, n - k);
        *SSE = sse;
        *MSE = mse;
        *TSS = tss;
    }
    qxLevelIndexFree(&levels);
    std::free(sums);
    std::free(counts);
    return err;
}
