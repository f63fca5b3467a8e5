// Polynomial fit: the Vandermonde matrix of the free terms handed to the general
// least-squares, least-absolute-residual or bisquare engine.
#include <algorithm>
#include <cstdint>

#include "curveFit/CurveFit.h"
#include "curveFit/PolyFitBounds.h"
#include "curveFit/RobustFits.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

namespace {

// Caps the columns of the least-squares problem: a fit without fixed terms solves for degrees 0 to
// 25 at most, and the coefficients above are set to 0.
constexpr sizenum kMaxFreeDegree = 25;

// A block of `count` doubles (count formed in 64 bits); -20001 beyond int32 or when
// the allocator refuses.
template <class T>
errnum Take(T** p, int64_t count)
{
    *p = nullptr;
    if (count < 0 || count > INT32_MAX) return kx::kOutOfMemoryErr;
    // Callers treat a null pointer as a failure, so an empty request still asks for one element.
    if (count == 0) count = 1;
    if (ZEBAllocateMem(p, static_cast<size_t>(count) * sizeof(T)) != 0 || !*p) {
        *p = nullptr;
        return kx::kOutOfMemoryErr;
    }
    return 0;
}

// The chosen engine on H (n x k). err receives the engine's error value (never null).
errnum RunEngine(const floatnum* H, sizenum n, sizenum k, floatnum* y, floatnum* weight, floatnum* coef,
                 floatnum* fitted, floatnum* err, intnum method, intnum algorithm, floatnum tolerance,
                 floatnum absTol, intnum* maxIter, bool lsCurve)
{
    if (method == 1)
        return qxLARGenLinearFit(H, n, k, y, weight, coef, fitted, err, nullptr, algorithm, maxIter, tolerance,
                                 absTol);
    if (method == 2)
        return qxBiGenLinearFit(H, n, k, y, weight, coef, fitted, err, nullptr, algorithm, maxIter, tolerance, 0);
    // The curve and error go to the engine only when its columns describe the whole polynomial;
    // with fixed terms they would describe the reduced problem, so the caller computes its own.
    return lsCurve ? qxGenLSFit(H, n, k, y, weight, coef, fitted, err, nullptr, algorithm)
                   : qxGenLSFit(H, n, k, y, weight, coef, nullptr, nullptr, nullptr, algorithm);
}

// Solves directly for coefficients in degree order, since column j of H is x to the power j.
errnum FitFree(floatnum* x, const floatnum* y, floatnum* weight, sizenum n, sizenum order, intnum algorithm,
               floatnum* fittedValue, floatnum* coef, floatnum* mse, intnum method, floatnum tolerance,
               floatnum absTol, intnum* maxIter)
{
    const sizenum c = std::min(order, kMaxFreeDegree) + 1;
    floatnum* H = nullptr;
    // The product is formed in 64 bits so Take can refuse it: 100,000,000 samples with 26 columns
    // need 2.6e9 elements, beyond int32.
    if (Take(&H, int64_t(n) * c) != 0) return kx::kOutOfMemoryErr;
    for (sizenum i = 0; i < n; ++i) {
        floatnum* row = H + int64_t(i) * c;
        row[0] = 1.0;
        // Each power comes from the one before: x = 2 gives the row 1, 2, 4, 8.
        for (sizenum j = 1; j < c; ++j) row[j] = row[j - 1] * x[i];
    }
    // The curve may go over x because H already holds the powers and x is not read again here.
    floatnum* fitted = fittedValue ? fittedValue : x;
    floatnum discard = 0.0;
    floatnum* err = (method == 1 || method == 2) && !mse ? &discard : mse;
    // The engines take y writable but leave it as it was.
    errnum e = RunEngine(H, n, c, const_cast<floatnum*>(y), weight, coef, fitted, err, method, algorithm, tolerance,
                         absTol, maxIter, true);
    ZEBDisposeMem(H);
    // A positive code still carries a solution, so the tail is filled then too. For order 30, c is
    // 26 and coef[26] to coef[30] become 0; the degree warning replaces only a zero status, so a
    // code from the engine survives.
    if (e >= 0 && order > kMaxFreeDegree) {
        std::fill(coef + c, coef + int64_t(order) + 1, 0.0);
        if (e == 0) e = kx::kOrderAbove25Warn;
    }
    return e;
}

// Subtracts the fixed terms from y, fits the remainder to the free powers, then puts both sets of
// coefficients back in degree order and evaluates the full polynomial.
errnum FitWithFixed(floatnum* x, const floatnum* y, floatnum* weight, sizenum n, sizenum order, intnum algorithm,
                    intnum* specOrder, floatnum* specCoef, sizenum nSpec, floatnum* fittedValue, floatnum* coef,
                    floatnum* mse, intnum method, floatnum tolerance, floatnum absTol, intnum* maxIter)
{
    const int64_t m = order;
    intnum* marker = nullptr;
    if (Take(&marker, m + 1) != 0) return kx::kOutOfMemoryErr;
    // marker[j] is the index of the entry fixing degree j, or -1 while j is free. Later entries
    // overwrite earlier ones, so orders {2, 2} leave marker[2] = 1.
    std::fill(marker, marker + m + 1, -1);
    for (sizenum i = 0; i < nSpec; ++i)
        if (specOrder[i] >= 0 && specOrder[i] <= order) marker[specOrder[i]] = i;

    errnum warn = 0;
    // L is the highest degree still estimated. Above order 25 it is the second free degree or 25,
    // whichever is larger: with 0 to 27 fixed in order 30, L is 29, so 28 and 29 are solved and 30
    // becomes 0. With fewer than two free degrees L stays at m.
    int64_t L = m;
    if (order > kMaxFreeDegree) {
        warn = kx::kOrderAbove25Warn;
        int64_t seen = 0;
        for (int64_t j = 0; j <= m; ++j) {
            if (marker[j] >= 0) continue;
            if (++seen == 2) {
                L = std::max<int64_t>(j, kMaxFreeDegree);
                break;
            }
        }
    }
    int64_t k = 0;
    for (int64_t j = 0; j <= L; ++j) k += marker[j] < 0;

    errnum e = 0;
    // No free degree is left at all, since L reaches at least the first free one. Copying in entry
    // order keeps the last duplicate, as marker does.
    if (k == 0) {
        for (sizenum i = 0; i < nSpec; ++i)
            if (specOrder[i] >= 0 && specOrder[i] <= order) coef[specOrder[i]] = specCoef[i];
    } else {
        // H (n x k), then y', then for the robust engines their own curve when the
        // caller gives none (x must keep its values until the final evaluation).
        const bool robust = method == 1 || method == 2;
        const bool ownCurve = robust && !fittedValue;
        floatnum* block = nullptr;
        // With n = 10, k = 3 and an own curve, H takes elements 0 to 29, the reduced y 30 to 39
        // and the curve 40 to 49.
        if (Take(&block, int64_t(n) * (k + 1 + (ownCurve ? 1 : 0))) != 0) {
            ZEBDisposeMem(marker);
            return kx::kOutOfMemoryErr;
        }
        floatnum* H = block;
        floatnum* yr = block + int64_t(n) * k;
        for (sizenum i = 0; i < n; ++i) {
            floatnum* row = H + int64_t(i) * k;
            floatnum t = 1.0, v = y[i];
            int64_t col = 0;
            // Runs to m, not L, because fixed terms above L must still be subtracted. For order 2
            // with degree 1 fixed at 3, x = 2 and y = 11 give the row 1, 4 and the reduced value
            // 5.
            for (int64_t j = 0; j <= m; ++j) {
                if (marker[j] >= 0)
                    v -= specCoef[marker[j]] * t;
                else if (j <= L)
                    row[col++] = t;
                t *= x[i];
            }
            yr[i] = v;
        }
        floatnum discard = 0.0;
        floatnum* curve = ownCurve ? yr + n : fittedValue;
        e = RunEngine(H, n, static_cast<sizenum>(k), yr, weight, coef, curve, robust ? (mse ? mse : &discard) : nullptr,
                      method, algorithm, tolerance, absTol, maxIter, false);
        if (e >= 0) {
            // Spread the k solved values from the top down so none is overwritten
            // before it is moved.
            int64_t next = k - 1;
            // With order 3 and degree 1 fixed, the solved values sit in coef[0..2]: coef[2] moves
            // to 3, coef[1] to 2, and coef[0] stays.
            for (int64_t j = m; j >= 0; --j) {
                if (marker[j] >= 0)
                    continue;
                else if (j > L)
                    coef[j] = 0.0;
                else
                    coef[j] = coef[next--];
            }
            // Fixed values go in only after the moves, because their slots may have held solved
            // values.
            for (int64_t j = 0; j <= m; ++j)
                if (marker[j] >= 0) coef[j] = specCoef[marker[j]];
        }
        ZEBDisposeMem(block);
    }
    ZEBDisposeMem(marker);
    if (e < 0) return e;

    // Replaces any curve or error of the reduced problem with those of the full polynomial. With
    // neither output requested, x keeps its values.
    if (fittedValue || mse) {
        floatnum* target = fittedValue ? fittedValue : x;
        for (sizenum i = 0; i < n; ++i) {
            const floatnum xi = x[i];
            floatnum f = coef[m];
            // Horner's rule from the top degree: coefficients 1, 2, 3 at x = 2 give 3, then 8,
            // then 17.
            for (int64_t j = m - 1; j >= 0; --j) f = coef[j] + xi * f;
            target[i] = f;
        }
        if (mse) e = meanSqrErr(y, target, weight, n, mse);
    }
    return e != 0 ? e : warn;
}

}  // namespace

errnum qxPolyFit(floatnum* x, const floatnum* y, floatnum* weight, sizenum n, sizenum order, intnum algorithm,
                 intnum* specOrder, floatnum* specCoef, sizenum nSpec, floatnum* fittedValue, floatnum* coef,
                 floatnum* mse, intnum method, floatnum tolerance, floatnum absTol, intnum* maxIter)
{
    if (nSpec < 0 || order < 0) return kx::kNegativePolyOrderErr;
    // The order + 1 - nSpec unknowns may not outnumber the samples: order 3 with three samples is
    // refused without fixed terms but accepted with one.
    if (int64_t(order) - nSpec >= n) return kx::kOrderTooLargeErr;
    if (nSpec == 0)
        return FitFree(x, y, weight, n, order, algorithm, fittedValue, coef, mse, method, tolerance, absTol,
                       maxIter);
    return FitWithFixed(x, y, weight, n, order, algorithm, specOrder, specCoef, nSpec, fittedValue, coef, mse,
                        method, tolerance, absTol, maxIter);
}
