#include <cmath>
#include <cstdint>
#include <cstring>

#include "curveFit/BoundNLFit.h"
#include "curveFit/CurveFit.h"
#include "curveFit/RobustWork.h"
#include "linalg/LinAlg.h"
#include "linalg/SVDCores.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

void ProjectParameter(floatnum* coef, const floatnum* maxCoef, const floatnum* minCoef, sizenum nCoef,
                      intnum* flagcoef)
{
    if (!coef || !maxCoef || !minCoef) return;
    for (sizenum j = 0; j < nCoef; ++j) {
        if (flagcoef) {
            if (minCoef[j] >= coef[j]) {
                coef[j] = minCoef[j];
                flagcoef[j] = 1;
            } else if (coef[j] >= maxCoef[j]) {
                coef[j] = maxCoef[j];
                flagcoef[j] = 2;
            } else {
                flagcoef[j] = 0;
            }
        } else {
            if (minCoef[j] >= coef[j]) coef[j] = minCoef[j];
            if (coef[j] >= maxCoef[j]) coef[j] = maxCoef[j];
        }
    }
}

void ProjectHessianGradient(const intnum* flagcoef, sizenum nCoef, floatnum* hessian, floatnum* gradient)
{
    if (!flagcoef || !hessian) return;
    const size_t m = nCoef > 0 ? static_cast<size_t>(nCoef) : 0;
    for (size_t j = 0; j < m; ++j) {
        const intnum f = flagcoef[j];
        if (f != 1 && f != 2) continue;
        for (size_t k = 0; k < m; ++k) {
            hessian[j * m + k] = 0.0;
            hessian[k * m + j] = 0.0;
        }
        hessian[j * m + j] = 1.0;
        // Keep only a gradient that points back into the box.
        if (gradient) {
            if (f == 1 && gradient[j] < 0.0) gradient[j] = 0.0;
            if (f == 2 && gradient[j] > 0.0) gradient[j] = 0.0;
        }
    }
}

namespace {

// Everything an evaluation needs besides the point and its outputs.
struct Problem {
    const floatnum* x;
    const floatnum* y;
    const floatnum* w;  // the caller's weights, or null
    sizenum n;
    MSmodelfunction func;
    DerivativeFunc der;
    NLGradHessFun gradHess;
    sizenum m;  // coefficients
    void* pthis;
};

inline floatnum AbsW(const floatnum* w, sizenum i) { return w ? std::fabs(w[i]) : 1.0; }

// Least-squares evaluation at c with weights |v| (null: 1): H always, G, R and the
// Jacobian J (n x m) when asked for. R is the mean weighted squared residual.
errnum EvalLS(const Problem& p, floatnum* c, const floatnum* v, floatnum* H, floatnum* G, floatnum* R, floatnum* J)
{
    const size_t m = static_cast<size_t>(p.m);
    std::memset(H, 0, m * m * sizeof(floatnum));
    if (G) std::memset(G, 0, m * sizeof(floatnum));
    if (R) *R = 0.0;
    if (p.gradHess) {
        if (J) std::memset(J, 0, static_cast<size_t>(p.n) * m * sizeof(floatnum));
        p.gradHess(p.x, p.y, v, p.n, c, p.m, R, H, J, G, p.pthis);
        return 0;
    }
    floatnum* d = nullptr;
    if (ZEBAllocateMem(&d, m * sizeof(floatnum)) != 0 || !d) return kx::kOutOfMemoryErr;
    floatnum sum = 0.0;
    for (sizenum i = 0; i < p.n; ++i) {
        const floatnum wi = AbsW(v, i);
        const floatnum r = p.y[i] - p.func(p.x[i], c, p.m, p.pthis);
        sum += wi * r * r;
        MSDerivative(p.x[i], p.func, p.der, c, d, p.m, p.pthis);
        for (size_t j = 0; j < m; ++j) {
            const floatnum wd = wi * d[j];
            for (size_t k = 0; k <= j; ++k) H[j * m + k] += wd * d[k];
            if (G) G[j] += wd * r;
        }
        if (J) std::memcpy(J + static_cast<size_t>(i) * m, d, m * sizeof(floatnum));
    }
    ZEBDisposeMem(d);
    for (size_t j = 0; j < m; ++j)
        for (size_t k = 0; k < j; ++k) H[k * m + j] = H[j * m + k];
    if (R) *R = sum / p.n;
    return 0;
}

// The objective's value alone (the residue of the bisquare fit): the least-squares
// evaluation without derivatives, unless a combined callback computes everything.
errnum ResidueLS(const Problem& p, floatnum* c, floatnum* H, floatnum* R)
{
    if (p.gradHess) return EvalLS(p, c, p.w, H, nullptr, R, nullptr);
    floatnum sum = 0.0;
    for (sizenum i = 0; i < p.n; ++i) {
        const floatnum r = p.y[i] - p.func(p.x[i], c, p.m, p.pthis);
        sum += AbsW(p.w, i) * r * r;
    }
    *R = sum / p.n;
    return 0;
}

// Least absolute residuals by reweighting: weights |w_i| / max(|r_i|, t), t a
// hundredth of the median absolute residual (1e-7 when that is 0). R is the mean
// weighted absolute residual with the caller's weights.
errnum EvalLAR(const Problem& p, floatnum* c, floatnum* H, floatnum* G, floatnum* R)
{
    const size_t n = static_cast<size_t>(p.n);
    floatnum* work = nullptr;  // model values, absolute residuals, weights
    if (ZEBAllocateMem(&work, 3 * n * sizeof(floatnum)) != 0 || !work) return kx::kOutOfMemoryErr;
    floatnum* f = work;
    floatnum* a = f + n;
    floatnum* v = a + n;
    for (size_t i = 0; i < n; ++i) f[i] = p.func(p.x[i], c, p.m, p.pthis);
    errnum e = kxcf::LARReweight(p.y, f, p.w, p.n, a, v);
    floatnum sum = 0.0;
    for (size_t i = 0; i < n; ++i) sum += std::fabs((p.w ? p.w[i] : 1.0) * a[i]);
    if (e >= 0) e = EvalLS(p, c, v, H, G, nullptr, nullptr);
    ZEBDisposeMem(work);
    if (e < 0) return e;
    *R = sum / p.n;
    return 0;
}

// Bisquare: robust weights from leverage-adjusted residuals, then the least-squares
// evaluation with them (or with the caller's weights when the residual scale is 0
// or more than nData - nCoef of them vanish).
errnum EvalBi(const Problem& p, floatnum* c, floatnum* H, floatnum* G, floatnum* R)
{
    const size_t n = static_cast<size_t>(p.n), m = static_cast<size_t>(p.m);
    floatnum* work = nullptr;  // J H+ (n x m); values, factors, two scratch rows, weights (n each)
    if (ZEBAllocateMem(&work, (n * m + 5 * n) * sizeof(floatnum)) != 0 || !work) return kx::kOutOfMemoryErr;
    floatnum* J = nullptr;
    if (ZEBAllocateMem(&J, n * m * sizeof(floatnum)) != 0 || !J) {
        ZEBDisposeMem(work);
        return kx::kOutOfMemoryErr;
    }
    floatnum* JH = work;
    floatnum* f = work + n * m;
    floatnum* adj = f + n;
    floatnum* r = adj + n;
    floatnum* d = r + n;
    floatnum* b = d + n;
    const floatnum* chosen = p.w;
    errnum e = EvalLS(p, c, p.w, H, nullptr, nullptr, J);
    if (e >= 0 && p.w)
        for (size_t i = 0; i < n; ++i) {
            const floatnum s = std::sqrt(std::fabs(p.w[i]));
            for (size_t j = 0; j < m; ++j) J[i * m + j] *= s;
        }
    if (e >= 0) e = qxPseudoInverse(H, p.m, p.m, -1.0, nullptr);
    if (e >= 0) e = qxMatrixMul(J, H, p.n, p.m, p.m, JH);
    if (e >= 0) {
        for (size_t i = 0; i < n; ++i) {
            floatnum h = 0.0;
            for (size_t j = 0; j < m; ++j) h += JH[i * m + j] * J[i * m + j];
            adj[i] = kxcf::AdjustFactor(h, p.w ? std::fabs(p.w[i]) : 1.0);
            f[i] = p.func(p.x[i], c, p.m, p.pthis);
        }
        kxcf::BiOutcome outcome = kxcf::kScaleZero;
        e = kxcf::BisquareStep(p.y, f, adj, p.w, p.n, p.n - p.m + 1, r, d, b, &outcome);
        if (e >= 0 && outcome == kxcf::kRefit) chosen = b;
    }
    ZEBDisposeMem(J);
    if (e >= 0) e = EvalLS(p, c, chosen, H, G, R, nullptr);
    ZEBDisposeMem(work);
    return e < 0 ? e : 0;
}

errnum Evaluate(uInt16 algorithm, const Problem& p, floatnum* c, floatnum* H, floatnum* G, floatnum* R)
{
    switch (algorithm) {
    case NLABX_LS: return EvalLS(p, c, p.w, H, G, R, nullptr);
    case NLABX_LAR: return EvalLAR(p, c, H, G, R);
    default: return EvalBi(p, c, H, G, R);
    }
}

}  // namespace

errnum qxBoundNLFit(const floatnum* x, const floatnum* y, const floatnum* weight, sizenum nData, uInt16 algorithm,
                    MSmodelfunction func, DerivativeFunc DerFunc, NLGradHessFun GradHessFunc, floatnum* coef,
                    const floatnum* maxCoef, const floatnum* minCoef, sizenum nCoef, intnum* maxiters, floatnum tol,
                    floatnum* lamda, floatnum* fittedValue, floatnum* residue, void* pthis)
{
    if (nData <= 0) return kx::kEmptyArrayErr;
    if (nData < nCoef) return kx::kOrderTooLargeErr;
    if (algorithm > 2) return kx::kSelectorErr;
    if (nCoef <= 0 || !x || !y || !func) return kx::kEmptyArrayErr;
    const size_t m = static_cast<size_t>(nCoef);
    // H, H', G, G', c'; and the bisquare Jacobian of nData x nCoef must stay addressable
    if (m > (1u << 20) || static_cast<uint64_t>(nData) * m > (SIZE_MAX / 16)) return kx::kOutOfMemoryErr;
    floatnum* block = nullptr;
    if (ZEBAllocateMem(&block, (2 * m * m + 3 * m) * sizeof(floatnum)) != 0 || !block) return kx::kOutOfMemoryErr;
    intnum* flags = nullptr;
    if (ZEBAllocateMem(&flags, m * sizeof(intnum)) != 0 || !flags) {
        ZEBDisposeMem(block);
        return kx::kOutOfMemoryErr;
    }
    std::memset(flags, 0, m * sizeof(intnum));
    floatnum* H = block;
    floatnum* Ht = H + m * m;
    floatnum* G = Ht + m * m;
    floatnum* Gt = G + m;
    floatnum* ct = Gt + m;
    auto finish = [&](errnum e) {
        ZEBDisposeMem(flags);
        ZEBDisposeMem(block);
        return e;
    };
    if (!coef) return finish(kx::kEmptyArrayErr);
    const bool bounded = maxCoef && minCoef;
    if (bounded)
        for (size_t j = 0; j < m; ++j)
            if (minCoef[j] > maxCoef[j]) return finish(kx::kBoundsOrderErr);

    const Problem p{x, y, weight, nData, func, DerFunc, GradHessFunc, nCoef, pthis};
    ProjectParameter(coef, maxCoef, minCoef, nCoef, flags);
    // A NaN tolerance would never let the iteration converge, a NaN damping never
    // let it step: both take their defaults.
    if (!(tol > 0.0)) tol = 1e-8;
    floatnum lam = lamda ? *lamda : 1.0;
    if (!(lam > 0.0)) lam = 1.0;
    floatnum R = 0.0, Rt = 0.0;
    errnum e = Evaluate(algorithm, p, coef, H, G, &R);
    if (e < 0) {
        if (lamda) *lamda = lam;
        return finish(e);
    }
    ProjectHessianGradient(flags, nCoef, H, G);

    const bool budgeted = maxiters && *maxiters >= 0;
    const int64_t budget = budgeted ? *maxiters : -1;
    int64_t passes = 0;
    e = 0;
    for (int64_t k = 0; !budgeted || k <= budget; ++k) {
        std::memcpy(ct, coef, m * sizeof(floatnum));
        std::memcpy(Ht, H, m * m * sizeof(floatnum));
        std::memcpy(Gt, G, m * sizeof(floatnum));
        const errnum se = qxGetLevMarNewCoef_hybrid(Ht, Gt, nCoef, lam, ct);
        if (se == kx::kInfNaNErr) {
            std::memcpy(ct, coef, m * sizeof(floatnum));  // no step: evaluate the same point
        } else if (se < 0) {
            e = se;
            break;
        }
        ProjectParameter(ct, maxCoef, minCoef, nCoef, flags);
        if (algorithm == NLABX_Bi) {
            // The largest relative change; a NaN (a zero coefficient) keeps it from stopping.
            floatnum delta = 0.0;
            for (size_t j = 0; j < m; ++j) {
                const floatnum q = std::fabs(coef[j] - ct[j]) / std::fabs(coef[j]);
                if (!std::isnan(delta) && !(q <= delta)) delta = q;
            }
            if (tol >= delta) break;
        }
        e = Evaluate(algorithm, p, ct, Ht, Gt, &Rt);
        if (e < 0) break;
        ProjectHessianGradient(flags, nCoef, Ht, Gt);
        if (!std::isfinite(R) && !std::isfinite(Rt)) {
            e = kx::kInfNaNErr;
            break;
        }
        if (R >= Rt) {
            // An objective of exactly 0 is the exact fit: nothing further to gain.
            const bool converged = R * tol > R - Rt || Rt == 0.0;
            std::memcpy(coef, ct, m * sizeof(floatnum));
            R = Rt;
            if (converged) break;
            lam *= 0.4;
            std::memcpy(H, Ht, m * m * sizeof(floatnum));
            std::memcpy(G, Gt, m * sizeof(floatnum));
            if (budgeted && k == budget) {
                e = kx::kNoConvergenceErr;
                break;
            }
        } else {
            // A rejected step at zero damping would be taken again unchanged for ever.
            if (lam == 0.0) break;
            lam *= 10.0;
            if (lam > 10000.0) break;
        }
        ++passes;
    }
    if (lamda) *lamda = lam;
    if (maxiters) *maxiters = static_cast<intnum>(passes > INT32_MAX ? INT32_MAX : passes);
    if (e < 0 && e != kx::kNoConvergenceErr) return finish(e);
    if (residue) {
        if (algorithm == NLABX_Bi) {
            e = ResidueLS(p, coef, H, &R);
            if (e < 0) return finish(e);
        }
        *residue = R;
    }
    if (fittedValue)
        for (sizenum i = 0; i < nData; ++i) fittedValue[i] = func(x[i], coef, nCoef, pthis);
    return finish(e);
}
