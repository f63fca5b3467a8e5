/*
 * Fits y = slope * x + intercept by closed-form least squares, optionally weighted by the
 * magnitudes of the weights. The weights are screened first, then one set of sums gives both
 * coefficients, and a last pass evaluates the line and its MSE. When mse is wanted without
 * fittedValue, that pass writes the fitted values over y.
 */
#include <cmath>

#include "curveFit/CurveFit.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

errnum qxLinearFit(floatnum* x, floatnum* y, sizenum n, floatnum* weight, floatnum* fittedValue, floatnum* slope,
                   floatnum* intercept, floatnum* mse)
{
    if (n <= 1) return kx::kFewerThan2Err;
    const floatnum* w = weight;
    if (w) {
        sizenum zeros = 0;
        for (sizenum i = 0; i < n; ++i) {
            if (std::isnan(w[i])) return kx::kInfNaNErr;
            if (w[i] == 0.0) ++zeros;
        }
        // A single nonzero weight leaves one effective point, which cannot fix a line.
        if (zeros == n - 1) return kx::kMustBeNonzeroErr;
        if (zeros == n) w = nullptr;  // all zero: an unweighted fit, MSE included
    }
    floatnum a, b;
    floatnum* W = nullptr;
    if (w) {
        if (!kx::FitsInt32(static_cast<long long>(n) * static_cast<long long>(sizeof(floatnum))))
            return kx::kOutOfMemoryErr;
        if (ZEBAllocateMem(&W, static_cast<size_t>(n) * sizeof(floatnum)) != 0 || !W) return kx::kOutOfMemoryErr;
        // Normalised by the largest weight so the sums stay in range; the MSE below
        // uses the raw weights.
        floatnum m = -1.0;
        for (sizenum i = 0; i < n; ++i)
            if (std::fabs(w[i]) > m) m = std::fabs(w[i]);
        for (sizenum i = 0; i < n; ++i) W[i] = m != 0.0 ? std::fabs(w[i]) / m : std::fabs(w[i]);
        floatnum S = 0, Sx = 0, Sy = 0, Sxy = 0, Sxx = 0;
        for (sizenum i = 0; i < n; ++i) {
            S += W[i];
            Sx += W[i] * x[i];
            Sy += W[i] * y[i];
            Sxy += y[i] * (x[i] * W[i]);
            Sxx += x[i] * (x[i] * W[i]);
        }
        // Scaling every weight by the same factor cancels in both quotients, so the normalised W
        // gives the same line as the raw weights.
        a = (Sx * Sy - S * Sxy) / (Sx * Sx - S * Sxx);
        b = (Sy - a * Sx) / S;
    } else {
        floatnum Sx = 0, Sxx = 0, Sy = 0, Sxy = 0;
        for (sizenum i = 0; i < n; ++i) {
            Sx += x[i];
            Sxx += x[i] * x[i];
            Sy += y[i];
            Sxy += x[i] * y[i];
        }
        // For the points (0, 1) and (1, 3), Sx = 1, Sxx = 1, Sy = 4 and Sxy = 3, so D = 1 - 2 =
        // -1, a = (4 - 6) / -1 = 2 and b = (3 - 4) / -1 = 1.
        const floatnum D = Sx * Sx - n * Sxx;
        a = (Sx * Sy - n * Sxy) / D;
        b = (Sx * Sxy - Sy * Sxx) / D;
    }
    *slope = a;
    *intercept = b;
    if (fittedValue || mse) {
        floatnum* out = fittedValue ? fittedValue : y;
        floatnum sum = 0.0;
        for (sizenum i = 0; i < n; ++i) {
            // Everything of sample i is read before f_i is stored: the weights may
            // share y's storage, which the line overwrites.
            const floatnum yi = y[i];
            const floatnum wi = w ? std::fabs(w[i]) : 1.0;
            const floatnum f = x[i] * a + b;
            out[i] = f;
            // The squared residual (yi - f)^2 in expanded form.
            floatnum t = (-2.0 * yi + f) * f + yi * yi;
            if (w) t *= wi;
            sum += t;
        }
        // The divisor is n even for a weighted fit, not the sum of the weights.
        if (mse) *mse = sum / n;
    }
    return W ? ZEBDisposeMem(W) : 0;
}
