// The least-absolute-residual exponential, power, Gaussian and logarithmic fits: one
// reweighting engine around each model's own least-squares fit.
#include <cmath>
#include <cstdint>

#include "curveFit/ModelFitWork.h"
#include "curveFit/ModelFits.h"
#include "curveFit/RobustFits.h"
#include "curveFit/RobustWork.h"
#include "utility/ErrorCodes.h"

namespace {

// Budget k * limit for an inner fit, kept in int32.
intnum Scaled(intnum limit, int k)
{
    // The product is formed in 64 bits, where it cannot overflow: a limit of 300000000 times 10
    // gives 3000000000, which is cut to INT32_MAX.
    const long long v = static_cast<long long>(limit) * k;
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<intnum>(v);
}

// eval(coef, f) writes the model at every x into f; fit(weights, start, first, coef)
// runs the inner least-squares fit (start null on the first call: the caller's
// initial coefficients). p coefficients, at most 3.
template <class Eval, class Fit>
errnum LARModel(floatnum* y, floatnum* weight, sizenum n, floatnum* z, floatnum* meanErr, floatnum tol,
                intnum* maxIter, floatnum absTol, int p, floatnum* coef, Eval eval, Fit fit)
{
    // A null maxIter leaves a budget of 0, so the loop is skipped and the first least-squares fit
    // is the result.
    intnum noLimit = 0;
    if (!maxIter) maxIter = &noLimit;
    const intnum limit = *maxIter;
    floatnum c0[3] = {NAN, NAN, NAN}, cPrev[3], cLast[3];
    errnum e = fit(weight, nullptr, c0);
    if (e < 0) return e;
    kxcf::Work work;
    // n values for the model, n shared by residuals and weights, and p for the start passed to the
    // inner fit.
    e = work.Get(2LL * n + p);
    if (e != 0) return e;
    floatnum* f = work.get();
    floatnum* r = work + n;
    eval(c0, f);
    floatnum e0 = 0.0;
    meanAbsErr(f, y, weight, n, &e0);
    // Twice e0 makes the first loop test see the error halved, which passes for a tol below 0.5.
    floatnum eLast = e0, ePrev = 2.0 * e0;
    for (int j = 0; j < p; ++j) cLast[j] = cPrev[j] = c0[j];
    intnum it = 0;
    floatnum* start = work + 2 * static_cast<std::ptrdiff_t>(n);
    // A pass runs only while the error still falls by more than the fraction tol. From 1.0 to
    // 0.99995 the drop of 0.00005 is below 1.0 * 0.0001, so a tol of 1e-4 ends the loop there.
    while (limit > it && std::fabs(ePrev - eLast) > ePrev * tol && eLast > absTol && ePrev > eLast) {
        for (int j = 0; j < p; ++j) cPrev[j] = cLast[j];
        ePrev = eLast;
        // The new weights replace the residuals in r; f still holds the current fit.
        e = kxcf::LARReweight(y, f, weight, n, r, r);
        if (e != 0) return e;
        // The inner fit takes a non-const start, so it gets a copy and cPrev stays intact for the
        // choice after the loop.
        for (int j = 0; j < p; ++j) start[j] = cPrev[j];
        e = fit(r, start, cLast);
        if (e < 0) return e;
        eval(cLast, f);
        // Measured with the caller's weights, not those in r, so that the errors of different
        // passes can be compared.
        meanAbsErr(f, y, weight, n, &eLast);
        ++it;
    }
    *maxIter = it;
    // Without a pass there is nothing to choose between, and only a NaN e0 is refused.
    const int pick = it == 0 ? (std::isnan(e0) ? -1 : 0) : kxcf::LARSelect(e0, ePrev, eLast);
    if (pick < 0) return kx::kInfNaNErr;
    const floatnum* c = pick == 0 ? c0 : pick == 1 ? cPrev : cLast;
    for (int j = 0; j < p; ++j) coef[j] = c[j];
    // With z null and meanErr given, the model values replace y. The error is therefore taken from
    // the loop, where y was still the data, and not measured again.
    if (z || meanErr) {
        eval(coef, z ? z : y);
        if (meanErr) *meanErr = pick == 0 ? e0 : pick == 1 ? ePrev : eLast;
    }
    return 0;
}

}  // namespace

// Supplies the exponential model to LARModel: eval and fit capture x, n and the caller's settings,
// so the engine handles only coefficients, model values and weights. A failure leaves amplitude
// and damp unwritten.
errnum qxLARExpFit(floatnum* x, floatnum* y, floatnum* weight, sizenum n, floatnum* z, floatnum* amplitude,
                   floatnum* damp, floatnum* meanErr, intnum algorithm, floatnum* initCoef, floatnum tol,
                   intnum* maxIter, floatnum absTol)
{
    if (absTol <= 0.0) absTol = 1e-12;
    if (n <= 1) return kx::kFewerThan2Err;
    if (tol <= 0.0) tol = 1e-4;
    const intnum limit = maxIter ? *maxIter : 0;
    floatnum c[2] = {NAN, NAN};
    auto eval = [&](const floatnum* k, floatnum* f) {
        for (sizenum i = 0; i < n; ++i) f[i] = kxcf::ExpAt(k, x[i]);
    };
    auto fit = [&](floatnum* w, floatnum* start, floatnum* k) {
        // Each inner fit gets its own copy of the limit, so whatever it leaves there affects
        // neither the next call nor the count reported through maxIter.
        intnum budget = limit;
        return qxExpFit(x, y, w, n, nullptr, &k[0], &k[1], nullptr, algorithm, start ? start : initCoef, tol, &budget,
                        absTol);
    };
    const errnum e = LARModel(y, weight, n, z, meanErr, tol, maxIter, absTol, 2, c, eval, fit);
    if (e < 0) return e;
    *amplitude = c[0];
    *damp = c[1];
    return 0;
}

errnum qxLARPowerFit(floatnum* x, floatnum* y, floatnum* weight, sizenum n, floatnum* z, floatnum* amplitude,
                     floatnum* power, floatnum* meanErr, floatnum* initCoef, floatnum tol, intnum* maxIter,
                     floatnum absTol)
{
    if (absTol <= 0.0) absTol = 1e-12;
    if (n <= 1) return kx::kFewerThan2Err;
    if (tol <= 0.0) tol = 1e-4;
    const intnum limit = maxIter ? *maxIter : 0;
    floatnum c[2] = {NAN, NAN};
    auto eval = [&](const floatnum* k, floatnum* f) {
        for (sizenum i = 0; i < n; ++i) f[i] = kxcf::PowerAt(k, x[i]);
    };
    auto fit = [&](floatnum* w, floatnum* start, floatnum* k) {
        intnum budget = limit;
        return qxPowerFit(x, y, w, n, nullptr, &k[0], &k[1], nullptr, start ? start : initCoef, tol, &budget, absTol);
    };
    const errnum e = LARModel(y, weight, n, z, meanErr, tol, maxIter, absTol, 2, c, eval, fit);
    if (e < 0) return e;
    *amplitude = c[0];
    *power = c[1];
    return 0;
}

// Three coefficients need at least three points. The width is returned as a magnitude.
errnum qxLARGaussFit(floatnum* x, floatnum* y, floatnum* weight, sizenum n, floatnum* z, floatnum* amplitude,
                     floatnum* center, floatnum* width, floatnum* meanErr, floatnum* initCoef, floatnum tol,
                     intnum* maxIter, floatnum absTol)
{
    if (absTol <= 0.0) absTol = 1e-12;
    if (n <= 2) return kx::kFewerThan3Err;
    if (tol <= 0.0) tol = 1e-4;
    const intnum limit = maxIter ? *maxIter : 0;
    floatnum c[3] = {NAN, NAN, NAN};
    auto eval = [&](const floatnum* k, floatnum* f) {
        for (sizenum i = 0; i < n; ++i) f[i] = kxcf::GaussAt(k, x[i]);
    };
    auto fit = [&](floatnum* w, floatnum* start, floatnum* k) {
        // The first fit may take ten times the limit, and a restart from the previous coefficients
        // five times: a limit of 20 gives 200, then 100.
        intnum budget = Scaled(limit, start ? 5 : 10);
        return qxGaussianPeakFit(x, y, w, n, nullptr, &k[0], &k[1], &k[2], nullptr, start ? start : initCoef, tol,
                                 &budget, absTol);
    };
    const errnum e = LARModel(y, weight, n, z, meanErr, tol, maxIter, absTol, 3, c, eval, fit);
    if (e < 0) return e;
    *amplitude = c[0];
    *center = c[1];
    *width = std::fabs(c[2]);
    return 0;
}

errnum qxLARLogFit(floatnum* x, floatnum* y, floatnum* weight, sizenum n, floatnum* z, floatnum logBase, floatnum tol,
                   floatnum* amplitude, floatnum* scale, floatnum* meanErr, intnum* maxIter, floatnum absTol)
{
    if (absTol <= 0.0) absTol = 1e-12;
    if (logBase <= 0.0) return kx::kMustBePositiveErr;
    if (n <= 1) return kx::kFewerThan2Err;
    if (tol <= 0.0) tol = 1e-4;
    // logBx does not read lnB for these two bases, so 1.0 merely fills the argument.
    const floatnum lnB = logBase == 2.71828 || logBase == 10.0 ? 1.0 : std::log(logBase);
    floatnum c[2] = {NAN, NAN};
    auto eval = [&](const floatnum* k, floatnum* f) {
        const floatnum a = k[0], s = k[1];
        for (sizenum i = 0; i < n; ++i) f[i] = a * logBx(s * x[i], logBase, lnB);
    };
    // The logarithmic fit is solved directly as a line, so the start coefficients go unused and no
    // iteration budget is passed.
    auto fit = [&](floatnum* w, floatnum*, floatnum* k) {
        return qxLogFit(x, y, w, n, nullptr, logBase, &k[0], &k[1], nullptr);
    };
    const errnum e = LARModel(y, weight, n, z, meanErr, tol, maxIter, absTol, 2, c, eval, fit);
    if (e < 0) return e;
    *amplitude = c[0];
    *scale = c[1];
    return 0;
}
