/*
 * Analyses a balanced three-factor layout with replicates, where each factor may be fixed or
 * random. The observations are added into cell totals only; the two-factor, one-factor and grand
 * totals are then summed from those, and the sums of squares come from the squared totals by
 * inclusion and exclusion. The signs of the level counts pick a row of the denominator table,
 * which decides what each effect is tested against. Results are written only on success, and the
 * work arrays and level indexes are released on one common path.
 */
#include <cstdlib>

#include "statistics/AnovaCommon.h"
#include "statistics/LevelIndex.h"
#include "statistics/Statistics.h"
#include "utility/ErrorCodes.h"

namespace {

// Rows of the result table.
enum { kA, kB, kC, kAB, kAC, kBC, kABC, kErr, kNone };

// Denominator mean square of each main effect and two-factor interaction, by model
// code (4 when A is random, plus 2 when B is, plus 1 when C is); kNone: no single
// mean square gives a test.
const int kDenominator[8][6] = {
    {kErr, kErr, kErr, kErr, kErr, kErr},     // all fixed
    {kAC, kBC, kErr, kABC, kErr, kErr},       // C random
    {kAB, kErr, kBC, kErr, kABC, kErr},       // B random
    {kNone, kBC, kBC, kABC, kABC, kErr},      // B and C random
    {kErr, kAB, kAC, kErr, kErr, kABC},       // A random
    {kAC, kNone, kAC, kABC, kErr, kABC},      // A and C random
    {kAB, kAB, kNone, kErr, kABC, kABC},      // A and B random
    {kNone, kNone, kNone, kABC, kABC, kABC},  // all random
};

// Callers divide the result by the number of observations behind each total, which gives that
// grouping's uncorrected sum of squares.
inline double SumSquares(const double* v, int64_t n)
{
    double s = 0;
    for (int64_t i = 0; i < n; ++i) s += v[i] * v[i];
    return s;
}

}  // namespace

errnum qxANOVA3Way(const floatnum* y, const sizenum* indexA, const sizenum* indexB, const sizenum* indexC,
                   sizenum N, sizenum cellcount, sizenum a, sizenum b, sizenum c, floatnum info[][4],
                   floatnum* SigA, floatnum* SigB, floatnum* SigC, floatnum* SigAB, floatnum* SigAC,
                   floatnum* SigBC, floatnum* SigABC)
{
    const int64_t A = kx::Levels(a), B = kx::Levels(b), C = kx::Levels(c), n = cellcount;
    if (!kx::ProductIs({A, B, C, n}, N)) return kx::kObservationsErr;
    // Two observations per cell are the minimum, because the error degrees of freedom are (n - 1)
    // * cells and would be 0 with one.
    if (n < 2) return kx::kEmptyCellErr;
    if (A < 2 || B < 2 || C < 2) return kx::kLevelsErr;

    // From here A*B*C*n = N fits in int32.
    const int64_t cells = A * B * C;
    double* cellT = kx::ZeroedArray<double>(cells);
    sizenum* cellN = kx::ZeroedArray<sizenum>(cells);
    double* abT = kx::ZeroedArray<double>(A * B);
    double* acT = kx::ZeroedArray<double>(A * C);
    double* bcT = kx::ZeroedArray<double>(B * C);
    double* aT = kx::ZeroedArray<double>(A);
    double* bT = kx::ZeroedArray<double>(B);
    double* cT = kx::ZeroedArray<double>(C);
    // Zeroed at the start because the frees at the end run even when an earlier failure skipped
    // some of the initialisations.
    qxLevelIndex ia{}, ib{}, ic{};
    errnum err = (cellT && cellN && abT && acT && bcT && aT && bT && cT) ? 0 : kx::kOutOfMemoryErr;
    if (err == 0) err = qxLevelIndexInit(&ia, static_cast<int32_t>(A));
    if (err == 0) err = qxLevelIndexInit(&ib, static_cast<int32_t>(B));
    if (err == 0) err = qxLevelIndexInit(&ic, static_cast<int32_t>(C));

    double shift = err == 0 ? kx::AnovaShift(y, N) : 0;
    double S = 0;
    for (sizenum i = 0; i < N && err == 0; ++i) {
        int32_t p = qxLevelIndexPlace(&ia, indexA[i]);
        int32_t q = qxLevelIndexPlace(&ib, indexB[i]);
        int32_t r = qxLevelIndexPlace(&ic, indexC[i]);
        if (p < 0 || q < 0 || r < 0) {
            err = kx::kLabelsErr;
            break;
        }
        double d = y[i] - shift;
        S += d * d;
        // The index of C varies fastest: with B = 3 and C = 2, slots p = 1, q = 2, r = 1 give (3 +
        // 2) * 2 + 1 = 11, the last of 12 cells when A = 2.
        int64_t cell = (p * B + q) * C + r;
        cellT[cell] += d;
        cellN[cell] += 1;
    }
    // Equal cell counts are what allow a single divisor per table of totals below and make the
    // sums of squares add up.
    for (int64_t k = 0; k < cells && err == 0; ++k)
        if (cellN[k] != n) err = kx::kCellCountsErr;

    if (err == 0) {
        // Each cell total goes into its three two-factor margins, summing over the factor left
        // out. These must be complete before the one-factor totals are taken from them.
        for (int64_t i = 0; i < A; ++i)
            for (int64_t j = 0; j < B; ++j)
                for (int64_t k = 0; k < C; ++k) {
                    double t = cellT[(i * B + j) * C + k];
                    abT[i * B + j] += t;
                    acT[i * C + k] += t;
                    bcT[j * C + k] += t;
                }
        for (int64_t i = 0; i < A; ++i)
            for (int64_t j = 0; j < B; ++j) aT[i] += abT[i * B + j];
        for (int64_t j = 0; j < B; ++j)
            for (int64_t k = 0; k < C; ++k) {
                bT[j] += bcT[j * C + k];
                cT[k] += bcT[j * C + k];
            }
        double T = 0;
        for (int64_t i = 0; i < A; ++i) T += aT[i];

        const double dn = static_cast<double>(n);
        // Each divisor is the number of observations in one total: a level of A covers B * C cells
        // of n observations.
        double QA = SumSquares(aT, A) / (B * C * dn);
        double QB = SumSquares(bT, B) / (A * C * dn);
        double QC = SumSquares(cT, C) / (A * B * dn);
        double QAB = SumSquares(abT, A * B) / (C * dn);
        double QAC = SumSquares(acT, A * C) / (B * dn);
        double QBC = SumSquares(bcT, B * C) / (A * dn);
        double QABC = SumSquares(cellT, cells) / dn;
        double CF = T * T / (dn * static_cast<double>(cells));

        // Each interaction removes the lower-order effects it contains. Added together, the eight
        // entries cancel to S - CF, the total sum of squares, which is a useful check after any
        // change here.
        double SS[8] = {QA - CF,
                        QB - CF,
                        QC - CF,
                        QAB - QA - QB + CF,
                        QAC - QA - QC + CF,
                        QBC - QB - QC + CF,
                        QABC - QAB - QAC - QBC + QA + QB + QC - CF,
                        S - QABC};
        // These add up to N - 1: for A = 2, B = 3, C = 2, n = 2 they are 1, 2, 1, 2, 1, 2, 2 and
        // 12, together 23.
        int64_t DF[8] = {A - 1,
                         B - 1,
                         C - 1,
                         (A - 1) * (B - 1),
                         (A - 1) * (C - 1),
                         (B - 1) * (C - 1),
                         (A - 1) * (B - 1) * (C - 1),
                         (n - 1) * cells};
        double MS[8], F[8], sig[7];
        // All mean squares are needed before the tests, since a main effect's denominator can be
        // an interaction further down the table.
        for (int e = 0; e < 8; ++e) MS[e] = SS[e] / static_cast<double>(DF[e]);

        // With A and C random the code is 4 + 1 = 5: A and C are tested against AC, AB and BC
        // against ABC, AC against the error, and B has no test.
        const int model = (a < 0 ? 4 : 0) + (b < 0 ? 2 : 0) + (c < 0 ? 1 : 0);
        for (int e = 0; e < 6; ++e) {
            int den = kDenominator[model][e];
            if (den == kNone) {
                // -1 in both places marks an effect without a test; its sum of squares, degrees of
                // freedom and mean square are still reported.
                F[e] = -1;
                sig[e] = -1;
            } else {
                F[e] = MS[e] / MS[den];
                sig[e] = kx::UpperTailF(F[e], DF[e], DF[den]);
            }
        }
        // The three-factor interaction is tested against the error in every model, so the
        // denominator table has no column for it.
        F[kABC] = MS[kABC] / MS[kErr];
        sig[kABC] = kx::UpperTailF(F[kABC], DF[kABC], DF[kErr]);
        F[kErr] = 0;

        // The caller's table needs eight rows, in the order of the enum up to kErr.
        for (int e = 0; e < 8; ++e) {
            info[e][0] = SS[e];
            info[e][1] = static_cast<double>(DF[e]);
            info[e][2] = MS[e];
            info[e][3] = F[e];
        }
        *SigA = sig[kA];
        *SigB = sig[kB];
        *SigC = sig[kC];
        *SigAB = sig[kAB];
        *SigAC = sig[kAC];
        *SigBC = sig[kBC];
        *SigABC = sig[kABC];
    }
    qxLevelIndexFree(&ia);
    qxLevelIndexFree(&ib);
    qxLevelIndexFree(&ic);
    // free accepts null, so this loop also serves the case where only some of the allocations
    // succeeded.
    for (void* w : {static_cast<void*>(cellT), static_cast<void*>(cellN), static_cast<void*>(abT),
                    static_cast<void*>(acT), static_cast<void*>(bcT), static_cast<void*>(aT),
                    static_cast<void*>(bT), static_cast<void*>(cT)})
        std::free(w);
    return err;
}
