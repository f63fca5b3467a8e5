// Bounded nonlinear least-squares engine of the curve-fit family: a Levenberg-
// Marquardt iteration on a caller-supplied model, with box bounds by projection,
// in the least-squares, least-absolute-residual (IRLS) or bisquare sense; the
// model callback types and the callbacks of the bounded exponential, power,
// Gaussian and logarithmic fits. Plain pointers, int32 counts, an errnum result.
#pragma once
#include <stdint.h>

#include "kestrel/types.h"

typedef uint16_t uInt16;

// Senses of qxBoundNLFit's objective.
enum { NLABX_LS = 0, NLABX_LAR = 1, NLABX_Bi = 2 };

// f(x; coef). pthis is the caller's context, passed through untouched.
typedef floatnum (*MSmodelfunction)(floatnum x, floatnum* coef, sizenum nCoef, void* pthis);
// Writes df/dcoef_j into derv[j], j = 0 .. nCoef-1.
typedef void (*DerivativeFunc)(floatnum x, floatnum* coef, sizenum nCoef, floatnum* derv);
// One pass over the data, adding into outputs the caller has zeroed (w null: all
// weights 1, otherwise |w_i|; r_i = y_i - f(x_i); d_ij = df(x_i)/dcoef_j):
// residue += sum |w_i| r_i^2, then residue /= nData; hessian (nCoef x nCoef,
// row-major) H_jk = sum |w_i| d_ij d_ik; gradient G_j = sum |w_i| r_i d_ij;
// jacobean (nData x nCoef, row-major) row i = d_i. hessian is always written;
// residue, jacobean and gradient may be null.
typedef void (*NLGradHessFun)(const floatnum* x, const floatnum* y, const floatnum* w, sizenum nData,
                              floatnum* coef, sizenum nCoef, floatnum* residue, floatnum* hessian,
                              floatnum* jacobean, floatnum* gradient, void* pthis);

// Fits coef (start in, result out) of func to (x, y) with weights |weight| (null:
// all 1), keeping minCoef_j <= coef_j <= maxCoef_j when both bound arrays are
// given (either null: no bounds). algorithm NLABX_LS, NLABX_LAR or NLABX_Bi.
// Derivatives: GradHessFunc when given (least-squares evaluations), else DerFunc,
// else central differences. maxiters: budget in (negative: none), passes completed
// out; null means no budget and no count. tol <= 0 stands for 1e-8; *lamda is the
// start damping (<= 0 stands for 1.0) in and the final damping out. residue (mean
// weighted squared residual; the L1 mean for LAR) and fittedValue (nData) may be
// null. Codes: -20003 (nData <= 0, coef null), -20037 (nData < nCoef), -20061
// (algorithm > 2), -20001, -20019 (a minimum above its maximum), -20068 (objective
// not finite at both the current and the trial point), -20062 (budget ended on an
// accepted step: coef, count, residue and fitted values are still delivered).
errnum qxBoundNLFit(const floatnum* x, const floatnum* y, const floatnum* weight, sizenum nData, uInt16 algorithm,
                    MSmodelfunction func, DerivativeFunc DerFunc, NLGradHessFun GradHessFunc, floatnum* coef,
                    const floatnum* maxCoef, const floatnum* minCoef, sizenum nCoef, intnum* maxiters, floatnum tol,
                    floatnum* lamda, floatnum* fittedValue, floatnum* residue, void* pthis);

// Clamps coef into [minCoef, maxCoef] (nothing unless both are given). With
// flagcoef: flag 1 where clamped to (or sitting on) the minimum, 2 the maximum,
// 0 otherwise.
void ProjectParameter(floatnum* coef, const floatnum* maxCoef, const floatnum* minCoef, sizenum nCoef,
                      intnum* flagcoef);
// Freezes flagged coefficients: row and column j of the Hessian become 0 with
// H_jj = 1; a gradient pointing out of the box (negative at flag 1, positive at
// flag 2) becomes 0.
void ProjectHessianGradient(const intnum* flagcoef, sizenum nCoef, floatnum* hessian, floatnum* gradient);
// df/dcoef at x into derv: DerFunc when given, else central differences with the
// step 3e-6 |c| (4.470348358154297e-14 for |c| <= 2^-26). coef is restored.
void MSDerivative(floatnum x, MSmodelfunction func, DerivativeFunc DerFunc, floatnum* coef, floatnum* derv,
                  sizenum nCoef, void* pthis);

// Model callbacks of the bounded fits.
// a e^(b x) + c (coef a, b, c; nCoef not read).
floatnum ExpModelFun(floatnum x, floatnum* coef, sizenum nCoef, void* pthis);
// a x^b + c for nCoef 3, a x^b for nCoef 2, NaN otherwise.
floatnum PowerModelFun(floatnum x, floatnum* coef, sizenum nCoef, void* pthis);
// a exp(-((x - b)/c)^2 / 2) + d for nCoef 4, without d for nCoef 3, NaN otherwise.
floatnum GaussianModelFun(floatnum x, floatnum* coef, sizenum nCoef, void* pthis);
// a log_B(b x) with pthis pointing to the two doubles [B, ln B].
floatnum LogModelFun(floatnum x, floatnum* coef, sizenum nCoef, void* pthis);

// NLGradHessFun of the full models (3, 3, 4 and 2 coefficients; nCoef not read).
// LogGradHessFun reads [B, ln B] from pthis.
void ExpGradHessFun(const floatnum* x, const floatnum* y, const floatnum* w, sizenum nData, floatnum* coef,
                    sizenum nCoef, floatnum* residue, floatnum* hessian, floatnum* jacobean, floatnum* gradient,
                    void* pthis);
void PowerGradHessFun(const floatnum* x, const floatnum* y, const floatnum* w, sizenum nData, floatnum* coef,
                      sizenum nCoef, floatnum* residue, floatnum* hessian, floatnum* jacobean, floatnum* gradient,
                      void* pthis);
void GaussianGradHessFun(const floatnum* x, const floatnum* y, const floatnum* w, sizenum nData, floatnum* coef,
                         sizenum nCoef, floatnum* residue, floatnum* hessian, floatnum* jacobean,
                         floatnum* gradient, void* pthis);
void LogGradHessFun(const floatnum* x, const floatnum* y, const floatnum* w, sizenum nData, floatnum* coef,
                    sizenum nCoef, floatnum* residue, floatnum* hessian, floatnum* jacobean, floatnum* gradient,
                    void* pthis);
