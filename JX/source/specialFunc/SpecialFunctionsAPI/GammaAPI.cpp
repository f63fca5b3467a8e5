// Host entry points of the gamma family and the beta functions. They check no
// argument; a null result pointer is skipped rather than written through.
#include <cmath>

#include "kestrel/specialfunc.h"
#include "specialFunc/GammaFamily.h"

namespace {
inline void Store(floatnum* out, floatnum v)
{
    if (out) *out = v;
}
}  // namespace

void JX_Fact(intnum _n, floatnum* _fact) { Store(_fact, qxFact(_n)); }

// The host's _x is the shape and its _a the upper limit; a NaN _a asks for Γ(_x).
void JX_Gamma(floatnum _x, floatnum _a, floatnum* _gamma)
{
    Store(_gamma, std::isnan(_a) ? qxGamma(_x) : qxIncompleteGamma(_x, _a));
}

void JX_Gamma_85(floatnum _x, floatnum _a, floatnum* _gamma, intnum funcType)
{
    Store(_gamma, funcType == 1 ? qxGamma(_x) : qxIncompleteGamma(_x, _a));
}

void JX_GammaC(floatnum _x, floatnum _a, floatnum* _gammaC) { Store(_gammaC, qxIncompleteGammaC(_x, _a)); }

void JX_LnFact(intnum _n, floatnum* _lnFact) { Store(_lnFact, qxLnFact(_n)); }

void JX_LnGamma(floatnum _x, floatnum* _lnGamma) { Store(_lnGamma, qxLnGamma(_x)); }

void JX_Psi(floatnum _x, floatnum* _psi) { Store(_psi, qxPsi(_x)); }

void JX_Stirling(floatnum _x, floatnum* _stirling) { Store(_stirling, qxStirling(_x)); }

void JX_Zeta(floatnum _x, floatnum* _zeta) { Store(_zeta, qxZeta(_x)); }

// _x and _y are the shapes, _a the point; a NaN _a asks for B(_x, _y).
void JX_Beta(floatnum _x, floatnum _y, floatnum _a, floatnum* _beta)
{
    Store(_beta, std::isnan(_a) ? qxBeta(_x, _y) : qxIncompleteBeta(_x, _y, _a));
}

void JX_Beta_85(floatnum _x, floatnum _y, floatnum _a, floatnum* _beta, intnum funcType)
{
    Store(_beta, funcType == 1 ? qxBeta(_x, _y) : qxIncompleteBeta(_x, _y, _a));
}
