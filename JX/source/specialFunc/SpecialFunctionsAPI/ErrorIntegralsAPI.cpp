// Host entry points of the error functions and the exponential and trigonometric
// integrals. They check no argument; a null result pointer is skipped.
#include "kestrel/specialfunc.h"
#include "specialFunc/ErrorIntegrals.h"

namespace {
inline void Store(floatnum* out, floatnum v)
{
    if (out) *out = v;
}
}  // namespace

void JX_Erf(floatnum _x, floatnum* _erf) { Store(_erf, qxErf(_x)); }

void JX_ErfC(floatnum _x, floatnum* _erfc) { Store(_erfc, qxErfC(_x)); }

void JX_Dawson(floatnum _x, floatnum* _dawson) { Store(_dawson, qxDawsonI(_x)); }

void JX_FresnelIntegrals(floatnum _x, floatnum* _fSinI, floatnum* _fCosI) { qxFresnelIntegrals(_x, _fSinI, _fCosI); }

void JX_Diln(floatnum _x, floatnum* _diln) { Store(_diln, qxDiln(_x)); }

// The host gives the argument first and the order second.
void JX_ExpI(floatnum _x, intnum _n, floatnum* _expI) { Store(_expI, qxExpI(_n, _x)); }

void JX_CosI(floatnum _x, floatnum* _cosI) { Store(_cosI, qxCosI(_x)); }

void JX_SinI(floatnum _x, floatnum* _sinI) { Store(_sinI, qxSinI(_x)); }

void JX_CoshI(floatnum _x, floatnum* _coshI) { Store(_coshI, qxCoshI(_x)); }

void JX_SinhI(floatnum _x, floatnum* _sinhI) { Store(_sinhI, qxSinhI(_x)); }
