// Goodness of fit and the two-phase outlier removal (by index, by range).
#include <cmath>
#include <limits>

#include "curveFit/PolyFitBounds.h"
#include "statistics/DescriptiveStats.h"
#include "utility/ErrorCodes.h"

errnum qxGoodnessOfFit(const floatnum* y, sizenum n, const floatnum* fitted, const floatnum* weight,
                       sizenum degOfFree, floatnum* SSE, floatnum* rSquare, floatnum* RMSE)
{
    if (n < 2) return kx::kFewerThan2Err;
    if (degOfFree >= n) return kx::kDegreesOfFreedomErr;
    // A count of zero or below falls back to n - 2.
    if (degOfFree <= 0) degOfFree = n - 2;
    floatnum ybar = 0.0;
    errnum e = qxMean(y, n, &ybar);
    if (e < 0) return e;
    floatnum sse = 0.0, sst = 0.0;
    if (!weight) {
        for (sizenum i = 0; i < n; ++i) {
            sse += (-2.0 * y[i] + fitted[i]) * fitted[i] + y[i] * y[i];
            sst += (-2.0 * ybar + y[i]) * y[i];
        }
        // Adding n * ybar^2 completes the expanded square. For y = {1, 3}, ybar is 2, the loop
        // gives -3 - 3 = -6, and adding 8 leaves sst = 2.
        sst += ybar * (n * ybar);
    } else {
        // The weights keep their signs here.
        for (sizenum i = 0; i < n; ++i) {
            sse += weight[i] * (y[i] * y[i] + (-2.0 * y[i] + fitted[i]) * fitted[i]);
            // ybar is still the unweighted mean here, although each term is weighted.
            sst += weight[i] * (ybar * ybar + (-2.0 * ybar + y[i]) * y[i]);
        }
    }
    *SSE = sse;
    *RMSE = std::sqrt(sse / degOfFree);
    // With sst equal to 0 the ratio cannot be formed: a zero sse then gives 1, and another sse
    // gives infinity. A NaN sst takes the division, so rSquare becomes NaN too.
    if (sst != 0.0 || std::isnan(sst))
        *rSquare = 1.0 - sse / sst;
    else
        *rSquare = sse != 0.0 ? std::numeric_limits<floatnum>::infinity() : 1.0;
    return 0;
}

// Takes two calls that share the outlier mask. With xIn or yIn null it fills the mask and counts
// the kept points, so the caller can size the outputs; with both present it copies by the mask and
// does not read index.
errnum qxRmvOutlierIndx(floatnum* xIn, floatnum* yIn, sizenum n, floatnum* wIn, sizenum* index, sizenum nIndex,
                        uint8_t* outlier, floatnum* yOut, sizenum* nOut, floatnum* xOut, floatnum* wOut)
{
    if (!xIn || !yIn) {
        for (sizenum i = 0; i < n; ++i) outlier[i] = 0;
        for (sizenum j = 0; j < nIndex; ++j) {
            if (index[j] < 0 || index[j] >= n) return kx::kIndexRangeErr;
            outlier[index[j]] = 1;
        }
        // Counting from the mask handles repeated indices: n = 5 with index {1, 1, 3} keeps 3
        // points, where n - nIndex would give 2.
        sizenum kept = 0;
        for (sizenum i = 0; i < n; ++i) kept += outlier[i] == 0;
        *nOut = kept;
        return 0;
    }
    sizenum k = 0;
    for (sizenum i = 0; i < n; ++i) {
        if (outlier[i]) continue;
        yOut[k] = yIn[i];
        xOut[k] = xIn[i];
        if (wIn) wOut[k] = wIn[i];
        ++k;
    }
    *nOut = k;
    return 0;
}

namespace {

// The limits themselves count as outside: with lo = 1 and hi = 4, the values 1 and 4 are removed
// and 2 stays. Equal limits therefore remove every value that is not NaN.
struct Bounds {
    floatnum lo, hi;
};

Bounds Ordered(floatnum a, floatnum b) { return a >= b ? Bounds{b, a} : Bounds{a, b}; }

// A NaN value fails both comparisons and is never removed.
bool Outside(floatnum v, const Bounds& b) { return v >= b.hi || v <= b.lo; }

}  // namespace

errnum qxRmvOutlierRng(floatnum* xIn, floatnum* yIn, sizenum n, floatnum* wIn, floatnum* range, sizenum nRange,
                       uint16_t rngKind, intnum* outlier, floatnum* yOut, sizenum* nOut, floatnum* xOut, floatnum* wOut,
                       sizenum* outlierIndx)
{
    // An output array selects the copying phase, which needs the mask filled by an earlier call
    // without yOut and xOut. outlierIndx, when given, needs one slot for each marked point.
    if (yOut || xOut) {
        sizenum k = 0, r = 0;
        for (sizenum i = 0; i < n; ++i) {
            if (outlier[i]) {
                if (outlierIndx) outlierIndx[r] = i;
                ++r;
                continue;
            }
            if (yOut) yOut[k] = yIn[i];
            if (xOut) xOut[k] = xIn[i];
            if (wIn && wOut) wOut[k] = wIn[i];
            ++k;
        }
        *nOut = k;
        return 0;
    }
    Bounds bx{0, 0}, by{0, 0};
    // Kinds 0 and 1 read one pair, for y or for x. Other kinds need four values, x limits first,
    // and remove a point when either coordinate is outside.
    if (rngKind <= 1) {
        if (nRange < 2) return kx::kFewerThan2Err;
        if (std::isnan(range[0]) || std::isnan(range[1])) return kx::kInfNaNErr;
        by = bx = Ordered(range[0], range[1]);
    } else {
        if (nRange < 4) return kx::kFewerThan4Err;
        for (int j = 0; j < 4; ++j)
            if (std::isnan(range[j])) return kx::kInfNaNErr;
        bx = Ordered(range[0], range[1]);
        by = Ordered(range[2], range[3]);
    }
    sizenum kept = 0;
    for (sizenum i = 0; i < n; ++i) {
        bool out;
        if (rngKind == 0)
            out = Outside(yIn[i], by);
        else if (rngKind == 1)
            out = Outside(xIn[i], bx);
        else
            out = Outside(yIn[i], by) || Outside(xIn[i], bx);
        outlier[i] = out ? 1 : 0;
        kept += !out;
    }
    *nOut = kept;
    return 0;
}
