/*
 * Finds the most frequent values, either exactly or as the centres of the fullest histogram bins.
 * qxMode clears the outputs and picks the method from intervals; both methods gather their results
 * at the front of a work array, which HandOver then passes to the caller. Finding no mode is a
 * success with a null array and a count of 0.
 */
#include <cmath>
#include <cstdlib>

#include "array/ArrayHelpers.h"
#include "statistics/Statistics.h"
#include "utility/ErrorCodes.h"

namespace {

const double kEps = 2.220446049250313e-16;

// Two values count as equal when they differ by no more than eps times the first. An
// infinity is equal only to itself: eps * Inf would otherwise cover every finite value.
inline bool SameValue(double first, double other)
{
    if (std::isinf(first)) return first == other;
    return kEps * std::fabs(first) >= std::fabs(first - other);
}

// Hands the first `count` values of `vals` back as the mode array (trimmed to size),
// or frees it when there is no mode.
void HandOver(double* vals, sizenum count, floatnum** modes, sizenum* nModes)
{
    if (count < 1) {
        std::free(vals);
        return;
    }
    // If the trim fails the original block is still valid, so it is handed over at its full size.
    void* trimmed = std::realloc(vals, static_cast<size_t>(count) * sizeof(double));
    *modes = static_cast<double*>(trimmed ? trimmed : vals);
    *nModes = count;
}

errnum ExactMode(const floatnum* x, sizenum n, floatnum** modes, sizenum* nModes)
{
    double* s = static_cast<double*>(std::malloc(static_cast<size_t>(n) * sizeof(double)));
    if (!s) return kx::kOutOfMemoryErr;
    for (sizenum i = 0; i < n; ++i) s[i] = x[i];
    // Sorting makes equal values neighbours, so a single scan finds the runs. A NaN equals nothing
    // under SameValue, so each one forms a run of its own and cannot become a mode.
    qxSort(s, n, 0, nullptr);
    if (SameValue(s[0], s[n - 1])) {
        HandOver(s, 1, modes, nModes);
        return 0;
    }
    sizenum best = 1, count = 1;
    for (sizenum i = 0; i < n;) {
        sizenum run = 1, j = i + 1;
        while (j < n && SameValue(s[i], s[j])) {
            ++run;
            ++j;
        }
        if (run > 1) {
            if (run > best) {
                best = run;
                // Modes overwrite the front of the sorted array, which is safe because the scan
                // has already passed those places. For 1 2 2 3 3 the run of 2 sets best = 2 and
                // s[0] = 2, then the run of 3 ties and goes to s[1], giving two modes.
                s[0] = s[i];
                count = 1;
            } else if (run == best) {
                s[count++] = s[i];
            }
        }
        i = j;
    }
    // When best is still 1 no value repeats, and a count of 0 makes HandOver free the array.
    HandOver(s, best > 1 ? count : 0, modes, nModes);
    return 0;
}

errnum HistogramMode(const floatnum* x, sizenum n, sizenum intervals, floatnum** modes, sizenum* nModes)
{
    double max = 0, min = 0;
    sizenum imax = 0, imin = 0;
    qxMaxMin1D(x, n, &max, &imax, &min, &imin);
    if (SameValue(max, min)) {
        double* one = static_cast<double*>(std::malloc(sizeof(double)));
        if (!one) return kx::kOutOfMemoryErr;
        one[0] = max;
        HandOver(one, 1, modes, nModes);
        return 0;
    }
    sizenum* counts = static_cast<sizenum*>(std::malloc(static_cast<size_t>(intervals) * sizeof(sizenum)));
    double* centres = static_cast<double*>(std::malloc(static_cast<size_t>(intervals) * sizeof(double)));
    if (!counts || !centres) {
        std::free(counts);
        std::free(centres);
        return kx::kOutOfMemoryErr;
    }
    errnum err = qxHistogramInRange(x, n, min, max, counts, centres, intervals);
    if (err != 0) {
        std::free(counts);
        std::free(centres);
        return err;
    }
    // The centres are compacted in the same way, with count never ahead of b: counts 3 5 5 leave
    // the last two centres at the front.
    sizenum best = counts[0], count = 1;
    for (sizenum b = 1; b < intervals; ++b) {
        if (counts[b] > best) {
            best = counts[b];
            centres[0] = centres[b];
            count = 1;
        } else if (counts[b] == best) {
            centres[count++] = centres[b];
        }
    }
    std::free(counts);
    HandOver(centres, best > 1 ? count : 0, modes, nModes);
    return 0;
}

}  // namespace

errnum qxMode(const floatnum* x, sizenum n, sizenum intervals, floatnum** modes, sizenum* nModes)
{
    *modes = nullptr;
    *nModes = 0;
    if (n < 1) return kx::kEmptyArrayErr;
    if (n == 1) return 0;
    return intervals < 1 ? ExactMode(x, n, modes, nModes) : HistogramMode(x, n, intervals, modes, nModes);
}
