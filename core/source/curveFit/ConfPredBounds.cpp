// Confidence and prediction bounds of the line, exponential, power, logarithmic,
// Gaussian and polynomial models: a pointwise Student-t interval from the linearised
// model, the covariance taken from the pseudo-inverse of J'|W|J and the residual
// variance SSE/(n - p) of the given coefficients.
#include <cmath>
#include <cstdint>

#include "curveFit/ModelFits.h"
#include "curveFit/PolyFitBounds.h"
#include "linalg/SVDCores.h"
#include "statistics/Statistics.h"
#include "utility/ErrorCodes.h"
#include "utility/InputCheck.h"
#include "utility/ZEBMemoryAllocate.h"

namespace {

// Runs the array screen on a single value, whose 0 result stands for neither infinite nor NaN.
bool Finite(floatnum v) { return qxHasInfNaN(&v, 1) == 0; }

// 0 < c < 1; a NaN level fails too.
bool LevelOk(floatnum c) { return c > 0.0 && c < 1.0; }

// Per-call workspace: A (p x p), J (n x p) and f (n), sizes formed in 64 bits.
class Work {
public:
    // Lays three arrays end to end in one block, in the order A, J, f. With n = 10 and p = 3 that
    // is 9 + 30 + 10 = 49 values, J starting at offset 9 and f at 39. The contents are not
    // cleared, so callers fill J and f, and Bounds zeroes A before summing into it.
    errnum Take(sizenum n, sizenum p)
    {
        const int64_t count = int64_t(p) * p + int64_t(n) * p + n;
        // Both the J size and the total must fit a signed 32-bit count. The products are widened
        // first, so the comparison itself cannot wrap.
        if (int64_t(n) * p > INT32_MAX || count > INT32_MAX) return kx::kOutOfMemoryErr;
        if (ZEBAllocateMem(&block_, static_cast<size_t>(count) * sizeof(floatnum)) != 0 || !block_) {
            // Resetting the pointer keeps the destructor from releasing a block that was never
            // obtained.
            block_ = nullptr;
            return kx::kOutOfMemoryErr;
        }
        A = block_;
        J = A + int64_t(p) * p;
        f = J + int64_t(n) * p;
        return 0;
    }
    // Frees the block on every exit of the calling function, so the early error returns after Take
    // need no cleanup of their own.
    ~Work()
    {
        if (block_) ZEBDisposeMem(block_);
    }
    // Views into block_, null until Take succeeds and dangling once the Work object is gone. They
    // are never freed separately.
    floatnum *A = nullptr, *J = nullptr, *f = nullptr;

private:
    floatnum* block_ = nullptr;
};

// A+ = (V S^-1)(V S^-1)' from the economy SVD of the rows of J scaled by sqrt|w|,
// every singular value above 0 inverted.
errnum InverseBySVD(const floatnum* J, const floatnum* weight, sizenum n, sizenum p, floatnum* Ainv)
{
    // One block again: the scaled rows S (n x p), then V (p x p), then the p singular values.
    floatnum* block = nullptr;
    const int64_t count = int64_t(n) * p + int64_t(p) * p + p;
    if (count > INT32_MAX || ZEBAllocateMem(&block, static_cast<size_t>(count) * sizeof(floatnum)) != 0 || !block)
        return kx::kOutOfMemoryErr;
    floatnum* S = block;
    floatnum* V = S + int64_t(n) * p;
    floatnum* sv = V + int64_t(p) * p;
    for (sizenum i = 0; i < n; ++i) {
        // The square root makes S'S equal J'|W|J: a weight of 4 doubles the row, and the product
        // of two doubled entries carries the 4.
        const floatnum r = weight ? std::sqrt(std::fabs(weight[i])) : 1.0;
        for (sizenum k = 0; k < p; ++k) S[int64_t(i) * p + k] = J[int64_t(i) * p + k] * r;
    }
    // The SVD gets S as both input and left-vector output. Those vectors are not needed
    // afterwards, since the inverse is built from V and sv alone.
    errnum e = qxSVD(S, n, p, S, sv, V, 0);
    if (e == 0) {
        for (sizenum k = 0; k < p; ++k) {
            // A zero singular value gets factor 0, which drops its direction from the inverse
            // instead of dividing by zero.
            const floatnum scale = sv[k] > 0.0 ? 1.0 / sv[k] : 0.0;
            for (sizenum r = 0; r < p; ++r) V[int64_t(r) * p + k] *= scale;
        }
        // Multiplies the scaled V by its own transpose, so a singular value of 2 enters with 1/4.
        // Ainv is written only here, after a successful SVD.
        for (sizenum r = 0; r < p; ++r)
            for (sizenum c = 0; c < p; ++c) {
                floatnum acc = 0.0;
                for (sizenum k = 0; k < p; ++k) acc += V[int64_t(r) * p + k] * V[int64_t(c) * p + k];
                Ainv[int64_t(r) * p + c] = acc;
            }
    }
    ZEBDisposeMem(block);
    return e;
}

// The shared steps once J (unweighted rows) and f are filled. coefOrder maps output
// position to J column; upperCoef/lowerCoef/delta may be null (prediction form).
errnum Bounds(Work& w, const floatnum* y, const floatnum* weight, sizenum n, sizenum p, floatnum confLevel,
              bool prediction, bool svdInverse, floatnum* upper, floatnum* lower, const floatnum* coefOut, const sizenum* coefOrder,
              floatnum* upperCoef, floatnum* lowerCoef, floatnum* delta)
{
    // The matrix is accumulated with += below, so it has to start from zero.
    for (int64_t a = 0; a < int64_t(p) * p; ++a) w.A[a] = 0.0;
    floatnum sse = 0.0;
    for (sizenum i = 0; i < n; ++i) {
        // Weights count by magnitude: -2 acts like 2 in the matrix and in the residual sum.
        const floatnum aw = weight ? std::fabs(weight[i]) : 1.0;
        const floatnum* row = w.J + int64_t(i) * p;
        for (sizenum r = 0; r < p; ++r)
            for (sizenum c = 0; c < p; ++c) w.A[int64_t(r) * p + c] += aw * row[r] * row[c];
        // This is |w|(y - f)^2 multiplied out. For y = 3, f = 1 and weight 1 it gives 9 + (-6 + 1)
        // * 1 = 4.
        sse += aw * (y[i] * y[i] + (-2.0 * y[i] + w.f[i]) * w.f[i]);
    }
    // The expanded form can round a perfect fit's SSE just below 0, whose root would be NaN.
    if (sse < 0.0) sse = 0.0;
    // Either route leaves the inverse in w.A. InverseBySVD works from w.J and simply overwrites
    // the sums formed above, while the other call inverts those sums in place.
    errnum e = svdInverse ? InverseBySVD(w.J, weight, n, p, w.A) : qxPseudoInverse(w.A, p, p, -1.0, nullptr);
    // The SVD route stops on any nonzero code; the other stops only on negative ones, so a
    // positive code from it does not end the calculation.
    if (svdInverse ? e != 0 : e < 0) return e;
    // Despite its name this is a variance, and the root is taken further down. Both callers reject
    // n <= p beforehand, so the divisor is at least 1.
    const floatnum stdErr = sse / (n - p);
    floatnum t = 0.0;
    // Splits the excluded probability between two tails: a level of 0.95 asks for the 0.975
    // quantile, with n - p degrees of freedom.
    e = qxInvTDist(1.0 + (1.0 - confLevel) * -0.5, n - p, &t);
    if (e < 0) return e;
    for (sizenum i = 0; i < n; ++i) {
        const floatnum* row = w.J + int64_t(i) * p;
        // q is the quadratic form row * A+ * row', the variance of the fitted value at this sample
        // in units of stdErr.
        floatnum q = 0.0;
        for (sizenum k = 0; k < p; ++k) {
            floatnum g = 0.0;
            for (sizenum j = 0; j < p; ++j) g += row[j] * w.A[int64_t(j) * p + k];
            q += g * row[k];
        }
        floatnum h;
        if (prediction) {
            // A new observation adds its own scatter to that of the curve. Its variance scales
            // with 1/|w|, so weight 4 adds 0.25 where an unweighted sample adds 1.
            const floatnum s = weight ? 1.0 / std::fabs(weight[i]) : 1.0;
            h = std::sqrt((s + q) * stdErr) * t;
        } else {
            h = std::sqrt(q * stdErr) * t;
        }
        // The band is symmetric about the fitted value. Neither array is optional, unlike the
        // coefficient outputs below.
        upper[i] = w.f[i] + h;
        lower[i] = w.f[i] - h;
    }
    if (!prediction) {
        for (sizenum o = 0; o < p; ++o) {
            // coefOut and the outputs use output order while A+ uses J column order, so only the
            // diagonal lookup goes through the map. For the line, output 0 (slope) reads diagonal
            // entry 1.
            const sizenum k = coefOrder ? coefOrder[o] : o;
            // Half-width of a coefficient interval: its standard error, the root of variance times
            // diagonal entry, multiplied by the t quantile.
            const floatnum d = std::sqrt(stdErr) * (std::sqrt(w.A[int64_t(k) * p + k]) * t);
            if (delta) delta[o] = d;
            if (upperCoef) upperCoef[o] = coefOut[o] + d;
            if (lowerCoef) lowerCoef[o] = coefOut[o] - d;
        }
    }
    return 0;
}

// Selects the Jacobian row and the input checks in ModelBounds. Gauss is the one model with three
// coefficients; the others have two.
enum class Model { Line, Exp, Power, Log, Gauss };

// Carries one model's coefficients. c2 has a meaning for Gauss only and logBase for Log only; the
// wrappers pass 0.0 for whichever is not used.
struct ModelArgs {
    Model model;
    floatnum c0, c1, c2;  // in output order
    floatnum logBase;
};

// Screens the arguments, fills each row of J with the model's partial derivatives and f with its
// value, then leaves the statistics to Bounds. The order of the checks decides which code is
// returned when several arguments are bad.
errnum ModelBounds(const ModelArgs& m, floatnum* x, floatnum* y, floatnum* weight, sizenum n, floatnum confLevel,
                   bool prediction, floatnum* upper, floatnum* lower, floatnum* upperCoef, floatnum* lowerCoef,
                   floatnum* d0, floatnum* d1, floatnum* d2)
{
    if (m.model == Model::Log && m.logBase <= 0.0) return kx::kMustBePositiveErr;
    const sizenum p = m.model == Model::Gauss ? 3 : 2;
    if (m.model == Model::Gauss) {
        // Three coefficients need at least four samples, since n = 3 would leave zero degrees of
        // freedom for the variance and the t quantile.
        if (n <= 3) return kx::kFewerThan4Err;
    } else if (n <= 2) {
        return kx::kFewerThan3Err;
    }
    if (!Finite(m.c0) || !Finite(m.c1) || (p == 3 && !Finite(m.c2))) return kx::kInfNaNErr;
    // The width divides both z and the derivatives, so zero is refused before J is built.
    if (m.model == Model::Gauss && m.c2 == 0.0) return kx::kGaussWidthErr;
    if (!LevelOk(confLevel)) return kx::kProbabilityErr;
    // The derivative by the exponent contains log(x), so every x must be strictly positive. The
    // negated test makes a NaN fail as well.
    if (m.model == Model::Power)
        for (sizenum i = 0; i < n; ++i)
            if (!(x[i] > 0.0)) return kx::kMustBePositiveErr;
    Work w;
    if (w.Take(n, p) != 0) return kx::kOutOfMemoryErr;
    // Computed once here instead of for every sample; the other models never read it.
    const floatnum lnB = m.model == Model::Log ? std::log(m.logBase) : 0.0;
    for (sizenum i = 0; i < n; ++i) {
        floatnum* row = w.J + int64_t(i) * p;
        const floatnum xi = x[i];
        switch (m.model) {
        case Model::Line:  // slope, intercept; J = [1, x]
            row[0] = 1.0;
            row[1] = xi;
            w.f[i] = m.c0 * xi + m.c1;
            break;
        case Model::Exp: {
            // The exponential is shared by the value c0 * e and its derivatives: e by the
            // amplitude and c0 * x * e by the rate.
            const floatnum e = std::exp(m.c1 * xi);
            row[0] = e;
            row[1] = m.c0 * xi * e;
            w.f[i] = m.c0 * e;
            break;
        }
        case Model::Power: {
            // Here e is x^c1, and its derivative by the exponent is x^c1 * ln(x), scaled by the
            // amplitude.
            const floatnum e = std::pow(xi, m.c1);
            row[0] = e;
            row[1] = m.c0 * std::log(xi) * e;
            w.f[i] = m.c0 * e;
            break;
        }
        case Model::Log: {
            const floatnum L = logBx(m.c1 * xi, m.logBase, lnB);
            row[0] = L;
            // The derivative by the inner scale does not depend on x. A base of exactly 2.71828 is
            // treated as natural, so ln(b) drops out. With c0 = 6, c1 = 2 and base 10 the entry is
            // 3 / 2.3026, about 1.303.
            row[1] = m.logBase == 2.71828 ? m.c0 / m.c1 : m.c0 / (m.c1 * lnB);
            w.f[i] = m.c0 * L;
            break;
        }
        case Model::Gauss: {
            // z is the distance from the center in widths. At the center z = 0 and the row is [1,
            // 0, 0], so there only the amplitude's uncertainty widens the confidence band.
            const floatnum z = (xi - m.c1) / m.c2;
            const floatnum g = std::exp(0.5 * (z * (-z)));
            row[0] = g;
            row[1] = m.c0 * z * g / m.c2;
            row[2] = m.c0 * z * z * g / m.c2;
            w.f[i] = m.c0 * g;
            break;
        }
        }
    }
    // Always three entries, but Bounds reads just the first p, so the third is ignored for the
    // two-coefficient models.
    const floatnum coefOut[3] = {m.c0, m.c1, m.c2};
    static const sizenum lineOrder[2] = {1, 0};  // slope is J column 1
    // Collecting the half-widths locally lets each of d0, d1 and d2 be null on its own, and leaves
    // them untouched after an error or in the prediction form.
    floatnum delta[3] = {0, 0, 0};
    errnum e = Bounds(w, y, weight, n, p, confLevel, prediction, false, upper, lower, coefOut,
                      m.model == Model::Line ? lineOrder : nullptr, upperCoef, lowerCoef, delta);
    if (e == 0 && !prediction) {
        if (d0) *d0 = delta[0];
        if (d1) *d1 = delta[1];
        if (d2) *d2 = delta[2];
    }
    return e;
}

// Same role as ModelBounds for a polynomial with nCoef coefficients, the constant term first.
// Being linear in its coefficients, its J rows are just the powers of x.
errnum PolyBounds(floatnum* x, floatnum* y, floatnum* weight, sizenum n, floatnum* coef, sizenum nCoef,
                  floatnum confLevel, bool prediction, floatnum* upper, floatnum* lower, floatnum* upperCoef,
                  floatnum* lowerCoef, floatnum* deltaCoef)
{
    // Strictly more samples than coefficients are needed, so that n - p stays positive in Bounds.
    if (n <= nCoef) return kx::kOrderTooLargeErr;
    if (!LevelOk(confLevel)) return kx::kProbabilityErr;
    if (nCoef < 1) return kx::kEmptyArrayErr;
    if (weight && qxHasInfNaN(weight, n)) return kx::kInfNaNErr;
    if (qxHasInfNaN(coef, nCoef)) return kx::kInfNaNErr;
    Work w;
    if (w.Take(n, nCoef) != 0) return kx::kOutOfMemoryErr;
    for (sizenum i = 0; i < n; ++i) {
        floatnum* row = w.J + int64_t(i) * nCoef;
        row[0] = 1.0;
        // Each power comes from the previous one: x = 2 with four coefficients gives 1, 2, 4, 8.
        for (sizenum j = 1; j < nCoef; ++j) row[j] = row[j - 1] * x[i];
        floatnum f = 0.0;
        for (sizenum j = 0; j < nCoef; ++j) f += row[j] * coef[j];
        w.f[i] = f;
    }
    // The confidence form takes A+ from its own SVD of the weighted design.
    return Bounds(w, y, weight, n, nCoef, confLevel, prediction, !prediction, upper, lower, coef, nullptr, upperCoef, lowerCoef,
                  deltaCoef);
}

}  // namespace

// Coefficient bounds come out as slope, then intercept, so upperCoef and lowerCoef need two
// entries when given.
errnum qxConfBndLinear(floatnum* x, floatnum* y, floatnum* weight, sizenum n, floatnum slope, floatnum intercept,
                       floatnum confLevel, floatnum* upper, floatnum* lower, floatnum* upperCoef, floatnum* lowerCoef,
                       floatnum* deltaSlope, floatnum* deltaIntcpt)
{
    return ModelBounds({Model::Line, slope, intercept, 0.0, 0.0}, x, y, weight, n, confLevel, false, upper, lower,
                       upperCoef, lowerCoef, deltaSlope, deltaIntcpt, nullptr);
}
errnum qxConfBndExp(floatnum* x, floatnum* y, floatnum* weight, sizenum n, floatnum amplitude, floatnum damping,
                    floatnum confLevel, floatnum* upper, floatnum* lower, floatnum* upperCoef, floatnum* lowerCoef,
                    floatnum* deltaAmp, floatnum* deltaDamp)
{
    return ModelBounds({Model::Exp, amplitude, damping, 0.0, 0.0}, x, y, weight, n, confLevel, false, upper, lower,
                       upperCoef, lowerCoef, deltaAmp, deltaDamp, nullptr);
}
errnum qxConfBndPower(floatnum* x, floatnum* y, floatnum* weight, sizenum n, floatnum amplitude, floatnum power,
                      floatnum confLevel, floatnum* upper, floatnum* lower, floatnum* upperCoef, floatnum* lowerCoef,
                      floatnum* deltaAmp, floatnum* deltaPow)
{
    return ModelBounds({Model::Power, amplitude, power, 0.0, 0.0}, x, y, weight, n, confLevel, false, upper, lower,
                       upperCoef, lowerCoef, deltaAmp, deltaPow, nullptr);
}
// The base comes first among the model parameters here but last in ModelArgs, so the order in the
// braces matters.
errnum qxConfBndLog(floatnum* x, floatnum* y, floatnum* weight, sizenum n, floatnum logBase, floatnum amplitude,
                    floatnum scale, floatnum confLevel, floatnum* upper, floatnum* lower, floatnum* upperCoef,
                    floatnum* lowerCoef, floatnum* deltaAmp, floatnum* deltaScl)
{
    return ModelBounds({Model::Log, amplitude, scale, 0.0, logBase}, x, y, weight, n, confLevel, false, upper, lower,
                       upperCoef, lowerCoef, deltaAmp, deltaScl, nullptr);
}
// Writes three entries to upperCoef and lowerCoef when given: amplitude, center, deviation.
errnum qxConfBndGauss(floatnum* x, floatnum* y, floatnum* weight, sizenum n, floatnum amplitude, floatnum center,
                      floatnum deviation, floatnum confLevel, floatnum* upper, floatnum* lower, floatnum* upperCoef,
                      floatnum* lowerCoef, floatnum* deltaAmp, floatnum* deltaCnt, floatnum* deltaDev)
{
    return ModelBounds({Model::Gauss, amplitude, center, deviation, 0.0}, x, y, weight, n, confLevel, false, upper,
                       lower, upperCoef, lowerCoef, deltaAmp, deltaCnt, deltaDev);
}
// All three coefficient outputs hold nCoef values in the order of coef, and each may be null.
errnum qxConfBndPoly(floatnum* x, floatnum* y, floatnum* weight, sizenum n, floatnum* coef, sizenum nCoef,
                     floatnum confLevel, floatnum* upper, floatnum* lower, floatnum* upperCoef, floatnum* lowerCoef,
                     floatnum* deltaCoef)
{
    return PolyBounds(x, y, weight, n, coef, nCoef, confLevel, false, upper, lower, upperCoef, lowerCoef, deltaCoef);
}

// The prediction wrappers differ from the confidence ones in the true flag, which adds the scatter
// of a new observation, and in passing null for the coefficient outputs, which that form does not
// produce.
errnum qxPredBndLinear(floatnum* x, floatnum* y, floatnum* weight, sizenum n, floatnum slope, floatnum intercept,
                       floatnum confLevel, floatnum* upper, floatnum* lower)
{
    return ModelBounds({Model::Line, slope, intercept, 0.0, 0.0}, x, y, weight, n, confLevel, true, upper, lower,
                       nullptr, nullptr, nullptr, nullptr, nullptr);
}
errnum qxPredBndExp(floatnum* x, floatnum* y, floatnum* weight, sizenum n, floatnum amplitude, floatnum damping,
                    floatnum confLevel, floatnum* upper, floatnum* lower)
{
    return ModelBounds({Model::Exp, amplitude, damping, 0.0, 0.0}, x, y, weight, n, confLevel, true, upper, lower,
                       nullptr, nullptr, nullptr, nullptr, nullptr);
}
errnum qxPredBndPower(floatnum* x, floatnum* y, floatnum* weight, sizenum n, floatnum amplitude, floatnum power,
                      floatnum confLevel, floatnum* upper, floatnum* lower)
{
    return ModelBounds({Model::Power, amplitude, power, 0.0, 0.0}, x, y, weight, n, confLevel, true, upper, lower,
                       nullptr, nullptr, nullptr, nullptr, nullptr);
}
errnum qxPredBndLog(floatnum* x, floatnum* y, floatnum* weight, sizenum n, floatnum logBase, floatnum amplitude,
                    floatnum scale, floatnum confLevel, floatnum* upper, floatnum* lower)
{
    return ModelBounds({Model::Log, amplitude, scale, 0.0, logBase}, x, y, weight, n, confLevel, true, upper, lower,
                       nullptr, nullptr, nullptr, nullptr, nullptr);
}
errnum qxPredBndGauss(floatnum* x, floatnum* y, floatnum* weight, sizenum n, floatnum amplitude, floatnum center,
                      floatnum deviation, floatnum confLevel, floatnum* upper, floatnum* lower)
{
    return ModelBounds({Model::Gauss, amplitude, center, deviation, 0.0}, x, y, weight, n, confLevel, true, upper,
                       lower, nullptr, nullptr, nullptr, nullptr, nullptr);
}
// The prediction form also switches the inverse: A+ then comes from the pseudo-inverse of the
// summed J'|W|J.
errnum qxPredBndPoly(floatnum* x, floatnum* y, floatnum* weight, sizenum n, floatnum* coef, sizenum nCoef,
                     floatnum confLevel, floatnum* upper, floatnum* lower)
{
    return PolyBounds(x, y, weight, n, coef, nCoef, confLevel, true, upper, lower, nullptr, nullptr, nullptr);
}
