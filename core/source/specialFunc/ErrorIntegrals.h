// Error functions, Dawson's integral, the dilogarithm, the Fresnel integrals and
// the exponential, sine, cosine and hyperbolic integrals of real argument.
// Pure functions; a domain error gives NaN and a pole an infinity after the hook.
#pragma once
#include "kestrel/types.h"

floatnum qxErf(floatnum _x);
floatnum qxErfC(floatnum _x);
floatnum qxDawsonI(floatnum _x);
floatnum qxDiln(floatnum _x);  // Spence's form: Li2(1 - x), x >= 0
// S(x) to *_sa, then C(x) to *_ca; a null pointer is skipped.
void qxFresnelIntegrals(floatnum _x, floatnum* _sa, floatnum* _ca);
floatnum qxFresnelSineIntegral(floatnum _x);
floatnum qxFresnelCosineIntegral(floatnum _x);

floatnum qxExpI(intnum _n, floatnum _x);  // E_n(x), order first
floatnum qxSinI(floatnum _x);
floatnum qxCosI(floatnum _x);
floatnum qxSinhI(floatnum _x);
floatnum qxCoshI(floatnum _x);
