// Model callbacks of the bounded exponential, power, Gaussian and logarithmic fits:
// the value functions and the one-pass residue, Hessian, Jacobian and gradient of
// each full model.
#include <cmath>
#include <cstring>

#include "curveFit/BoundNLFit.h"
#include "curveFit/ModelFits.h"

namespace {

constexpr floatnum kNaN = NAN;

// [B, ln B] of the logarithmic model, or null.
inline const floatnum* LogBase(void* pthis) { return static_cast<const floatnum*>(pthis); }

// One pass of a full model with M coefficients: point(x, coef, d) returns f(x) and
// writes the M derivatives. The upper triangle is accumulated and mirrored; with
// offset >= 0 that coefficient's diagonal entry is the weight sum (its derivative
// is 1).
template <int M, class Point>
void GradHessPass(const floatnum* x, const floatnum* y, const floatnum* w, sizenum nData, const floatnum* coef,
                  floatnum* residue, floatnum* hessian, floatnum* jacobean, floatnum* gradient, int offset,
                  Point point)
{
    floatnum sum = 0.0, wsum = 0.0;
    floatnum d[M];
    for (sizenum i = 0; i < nData; ++i) {
        const floatnum wi = w ? std::fabs(w[i]) : 1.0;
        const floatnum r = y[i] - point(x[i], coef, d);
        sum += wi * r * r;
        wsum += wi;
        for (int j = 0; j < M; ++j) {
            for (int k = j; k < M; ++k)
                if (j != offset || k != offset) hessian[j * M + k] += wi * d[j] * d[k];
            if (gradient) gradient[j] += wi * r * d[j];
        }
        if (jacobean) std::memcpy(jacobean + static_cast<size_t>(i) * M, d, M * sizeof(floatnum));
    }
    if (offset >= 0) hessian[offset * M + offset] = wsum;
    for (int j = 0; j < M; ++j)
        for (int k = 0; k < j; ++k) hessian[j * M + k] = hessian[k * M + j];
    if (residue) {
        *residue += sum;
        *residue /= nData;
    }
}

floatnum ExpPoint(floatnum x, const floatnum* c, floatnum* d)
{
    const floatnum e = std::exp(c[1] * x);
    d[0] = e;
    d[1] = c[0] * x * e;
    d[2] = 1.0;
    return c[0] * e + c[2];
}

floatnum PowerPoint(floatnum x, const floatnum* c, floatnum* d)
{
    const floatnum p = std::pow(x, c[1]);
    d[0] = p;
    d[1] = c[0] * p * std::log(x);
    d[2] = 1.0;
    return c[0] * p + c[2];
}

floatnum GaussPoint(floatnum x, const floatnum* c, floatnum* d)
{
    const floatnum t = (x - c[1]) / c[2];
    const floatnum g = std::exp(-0.5 * t * t);
    d[0] = g;
    d[1] = c[0] * g * t / c[2];
    d[2] = c[0] * g * t * t / c[2];
    d[3] = 1.0;
    return c[0] * g + c[3];
}

}  // namespace

floatnum ExpModelFun(floatnum x, floatnum* coef, sizenum, void*) { return coef[0] * std::exp(coef[1] * x) + coef[2]; }

floatnum PowerModelFun(floatnum x, floatnum* coef, sizenum nCoef, void*)
{
    if (nCoef == 3) return coef[0] * std::pow(x, coef[1]) + coef[2];
    if (nCoef == 2) return coef[0] * std::pow(x, coef[1]);
    return kNaN;
}

floatnum GaussianModelFun(floatnum x, floatnum* coef, sizenum nCoef, void*)
{
    if (nCoef != 3 && nCoef != 4) return kNaN;
    const floatnum t = (x - coef[1]) / coef[2];
    const floatnum v = coef[0] * std::exp(-0.5 * t * t);
    return nCoef == 4 ? v + coef[3] : v;
}

floatnum LogModelFun(floatnum x, floatnum* coef, sizenum, void* pthis)
{
    const floatnum* b = LogBase(pthis);
    if (!b) return kNaN;
    return coef[0] * logBx(coef[1] * x, b[0], b[1]);
}

void ExpGradHessFun(const floatnum* x, const floatnum* y, const floatnum* w, sizenum nData, floatnum* coef, sizenum,
                    floatnum* residue, floatnum* hessian, floatnum* jacobean, floatnum* gradient, void*)
{
    GradHessPass<3>(x, y, w, nData, coef, residue, hessian, jacobean, gradient, 2, ExpPoint);
}

void PowerGradHessFun(const floatnum* x, const floatnum* y, const floatnum* w, sizenum nData, floatnum* coef,
                      sizenum, floatnum* residue, floatnum* hessian, floatnum* jacobean, floatnum* gradient, void*)
{
    GradHessPass<3>(x, y, w, nData, coef, residue, hessian, jacobean, gradient, 2, PowerPoint);
}

void GaussianGradHessFun(const floatnum* x, const floatnum* y, const floatnum* w, sizenum nData, floatnum* coef,
                         sizenum, floatnum* residue, floatnum* hessian, floatnum* jacobean, floatnum* gradient,
                         void*)
{
    GradHessPass<4>(x, y, w, nData, coef, residue, hessian, jacobean, gradient, 3, GaussPoint);
}

void LogGradHessFun(const floatnum* x, const floatnum* y, const floatnum* w, sizenum nData, floatnum* coef, sizenum,
                    floatnum* residue, floatnum* hessian, floatnum* jacobean, floatnum* gradient, void* pthis)
{
    const floatnum* b = LogBase(pthis);
    const floatnum B = b ? b[0] : kNaN, lnB = b ? b[1] : kNaN;
    // d/db of a log_B(b x) is a / (b ln B); for the natural base ln is used as it is.
    const bool natural = B == 2.71828;
    GradHessPass<2>(x, y, w, nData, coef, residue, hessian, jacobean, gradient, -1,
                    [&](floatnum xi, const floatnum* c, floatnum* d) {
                        const floatnum l = logBx(c[1] * xi, B, lnB);
                        d[0] = l;
                        d[1] = natural ? c[0] / c[1] : c[0] / (c[1] * lnB);
                        return c[0] * l;
                    });
}
