/*
 * Analyses a balanced two-factor layout: one pass over the observations fills row, column and cell
 * totals, from which the sums of squares, F ratios and tail probabilities follow. A negative level
 * count marks a random factor and changes the denominator of the other factor's test. With one
 * observation per cell the interaction takes the place of the error term. Results are written only
 * when every check has passed.
 */
#include <cstdlib>

#include "statistics/AnovaCommon.h"
#include "statistics/LevelIndex.h"
#include "statistics/Statistics.h"
#include "utility/ErrorCodes.h"

errnum qxANOVA2Way(const floatnum* y, const sizenum* indexA, const sizenum* indexB, sizenum N, sizenum cell_count,
                   sizenum a, sizenum b, floatnum info[][4], floatnum* sigA, floatnum* sigB, floatnum* sigAB)
{
    const int64_t A = kx::Levels(a), B = kx::Levels(b), n = cell_count;
    if (!kx::ProductIs({A, B, n}, N)) return kx::kObservationsErr;
    if (A < 2 || B < 2) return kx::kLevelsErr;
    if (n < 1) return kx::kEmptyCellErr;
    // With one observation per cell MSAB is set to 0 below, so a random factor would leave the
    // other factor's F with a zero denominator.
    if (n == 1 && (a < 0 || b < 0)) return kx::kRandomFactorErr;

    // From here A*B*n = N fits in int32, so every index below does too.
    double* rowT = kx::ZeroedArray<double>(A);
    double* colT = kx::ZeroedArray<double>(B);
    double* cellT = kx::ZeroedArray<double>(A * B);
    sizenum* cellN = kx::ZeroedArray<sizenum>(A * B);
    qxLevelIndex rows{}, cols{};
    errnum err = (rowT && colT && cellT && cellN) ? qxLevelIndexInit(&rows, static_cast<int32_t>(A))
                                                  : kx::kOutOfMemoryErr;
    if (err == 0) err = qxLevelIndexInit(&cols, static_cast<int32_t>(B));

    // Subtracting one constant from every observation leaves the sums of squares unchanged in
    // exact arithmetic.
    double shift = err == 0 ? kx::AnovaShift(y, N) : 0;
    double S = 0, T = 0;
    for (sizenum i = 0; i < N && err == 0; ++i) {
        int32_t p = qxLevelIndexPlace(&rows, indexA[i]);
        int32_t q = qxLevelIndexPlace(&cols, indexB[i]);
        if (p < 0 || q < 0) {
            err = kx::kLabelsErr;
            break;
        }
        double d = y[i] - shift;
        T += d;
        S += d * d;
        // Cells are stored row by row: with B = 3, slots p = 1 and q = 2 give cell 5.
        cellT[p * B + q] += d;
        cellN[p * B + q] += 1;
        rowT[p] += d;
        colT[q] += d;
    }
    // The divisors below assume exactly n observations per cell, and a matching total N alone does
    // not ensure that: one cell could be over-full and another short.
    for (int64_t c = 0; c < A * B && err == 0; ++c)
        if (cellN[c] != n) err = kx::kCellCountsErr;

    if (err == 0) {
        const double dN = N;
        double CF = T * T / dN;
        double TSS = S - CF;
        double qCell = 0, qRow = 0, qCol = 0;
        for (int64_t c = 0; c < A * B; ++c) qCell += cellT[c] * cellT[c];
        for (int64_t r = 0; r < A; ++r) qRow += rowT[r] * rowT[r];
        for (int64_t c = 0; c < B; ++c) qCol += colT[c] * colT[c];
        double SSTr = qCell / n - CF;
        double SSA = qRow / static_cast<double>(B * n) - CF;
        double SSB = qCol / static_cast<double>(A * n) - CF;

        const bool replicated = n > 1;
        const int64_t dfA = A - 1, dfB = B - 1, dfInter = (A - 1) * (B - 1);
        const int64_t dfAB = replicated ? dfInter : 0;
        // For A = 2, B = 3 and n = 2 the error has 12 - 6 = 6 degrees of freedom; for n = 1 it
        // takes the interaction's 2.
        const int64_t dfE = replicated ? N - A * B : dfInter;
        double SSAB = replicated ? SSTr - SSA - SSB : 0;
        // A cell holding a single observation has no variation within it, so what rows and columns
        // leave unexplained becomes the error.
        double SSE = replicated ? TSS - SSTr : SSTr - SSA - SSB;
        double MSA = SSA / dfA, MSB = SSB / dfB, MSE = SSE / dfE;
        double MSAB = replicated ? SSAB / dfInter : 0;

        // A random factor makes the interaction the denominator of the other factor.
        double FA = b < 0 ? MSA / MSAB : MSA / MSE;
        // For a = 3, b = -4 and n = 2, FA is MSA / MSAB on 2 and 6 degrees of freedom, while FB
        // stays MSB / MSE on 3 and 12.
        double FB = a < 0 ? MSB / MSAB : MSB / MSE;
        double FAB = replicated ? MSAB / MSE : 0;
        *sigA = kx::UpperTailF(FA, dfA, b < 0 ? dfInter : dfE);
        *sigB = kx::UpperTailF(FB, dfB, a < 0 ? dfInter : dfE);
        *sigAB = replicated ? kx::UpperTailF(FAB, dfInter, dfE) : 0;

        const double table[4][4] = {{SSA, double(dfA), MSA, FA},
                                    {SSB, double(dfB), MSB, FB},
                                    {SSAB, double(dfAB), MSAB, FAB},
                                    {SSE, double(dfE), MSE, 0}};
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) info[r][c] = table[r][c];
    }
    qxLevelIndexFree(&rows);
    qxLevelIndexFree(&cols);
    std::free(rowT);
    std::free(colT);
    std::free(cellT);
    std::free(cellN);
    return err;
}
