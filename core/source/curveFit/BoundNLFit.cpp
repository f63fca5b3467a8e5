#include <cmath>

#include "curveFit/BoundNLFit.h"

// Placeholder bodies while the engine is being written: every call fails.
errnum qxBoundNLFit(const floatnum*, const floatnum*, const floatnum*, sizenum, uInt16, MSmodelfunction,
                    DerivativeFunc, NLGradHessFun, floatnum*, const floatnum*, const floatnum*, sizenum, intnum*,
                    floatnum, floatnum*, floatnum*, floatnum*, void*)
{
    return -20003;
}
void ProjectParameter(floatnum*, const floatnum*, const floatnum*, sizenum, intnum*) {}
void ProjectHessianGradient(const intnum*, sizenum, floatnum*, floatnum*) {}
void MSDerivative(floatnum, MSmodelfunction, DerivativeFunc, floatnum*, floatnum*, sizenum, void*) {}
floatnum ExpModelFun(floatnum, floatnum*, sizenum, void*) { return NAN; }
floatnum PowerModelFun(floatnum, floatnum*, sizenum, void*) { return NAN; }
floatnum GaussianModelFun(floatnum, floatnum*, sizenum, void*) { return NAN; }
floatnum LogModelFun(floatnum, floatnum*, sizenum, void*) { return NAN; }
void ExpGradHessFun(const floatnum*, const floatnum*, const floatnum*, sizenum, floatnum*, sizenum, floatnum*,
                    floatnum*, floatnum*, floatnum*, void*) {}
void PowerGradHessFun(const floatnum*, const floatnum*, const floatnum*, sizenum, floatnum*, sizenum, floatnum*,
                      floatnum*, floatnum*, floatnum*, void*) {}
void GaussianGradHessFun(const floatnum*, const floatnum*, const floatnum*, sizenum, floatnum*, sizenum, floatnum*,
                         floatnum*, floatnum*, floatnum*, void*) {}
void LogGradHessFun(const floatnum*, const floatnum*, const floatnum*, sizenum, floatnum*, sizenum, floatnum*,
                    floatnum*, floatnum*, floatnum*, void*) {}
