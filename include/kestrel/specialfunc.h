/* Special functions of real argument. Each entry point writes its value(s) through
   the pointer arguments, checks nothing and reports no code: a domain error shows
   as NaN or an infinity in the result. */
#ifndef KESTREL_SPECIALFUNC_H
#define KESTREL_SPECIALFUNC_H
#include "kestrel/types.h"

/* ---- gamma family, beta, error functions, exponential and trigonometric integrals ---- */
KESTREL_API void JX_Fact(intnum _n, floatnum* _fact);
KESTREL_API void JX_Gamma(floatnum _x, floatnum _a, floatnum* _gamma);
KESTREL_API void JX_Gamma_85(floatnum _x, floatnum _a, floatnum* _gamma, intnum funcType);
KESTREL_API void JX_GammaC(floatnum _x, floatnum _a, floatnum* _gammaC);
KESTREL_API void JX_LnFact(intnum _n, floatnum* _lnFact);
KESTREL_API void JX_LnGamma(floatnum _x, floatnum* _lnGamma);
KESTREL_API void JX_Psi(floatnum _x, floatnum* _psi);
KESTREL_API void JX_Stirling(floatnum _x, floatnum* _stirling);
KESTREL_API void JX_Zeta(floatnum _x, floatnum* _zeta);
KESTREL_API void JX_Beta(floatnum _x, floatnum _y, floatnum _a, floatnum* _beta);
KESTREL_API void JX_Beta_85(floatnum _x, floatnum _y, floatnum _a, floatnum* _beta, intnum funcType);
KESTREL_API void JX_Erf(floatnum _x, floatnum* _erf);
KESTREL_API void JX_ErfC(floatnum _x, floatnum* _erfc);
KESTREL_API void JX_Dawson(floatnum _x, floatnum* _dawson);
KESTREL_API void JX_FresnelIntegrals(floatnum _x, floatnum* _fSinI, floatnum* _fCosI);
KESTREL_API void JX_Diln(floatnum _x, floatnum* _diln);
KESTREL_API void JX_ExpI(floatnum _x, intnum _n, floatnum* _expI);
KESTREL_API void JX_CosI(floatnum _x, floatnum* _cosI);
KESTREL_API void JX_SinI(floatnum _x, floatnum* _sinI);
KESTREL_API void JX_CoshI(floatnum _x, floatnum* _coshI);
KESTREL_API void JX_SinhI(floatnum _x, floatnum* _sinhI);




/* ---- hypergeometric, integer-order and modified Bessel, Airy ---- */
/* Gauss hypergeometric 2F1(a, b; c; x), -1 <= x <= 1; x comes first. _2011 is the
   current form, the plain name the earlier one. */
KESTREL_API void JX_Gauss_2011(floatnum _x, floatnum _a, floatnum _b, floatnum _c, floatnum* _gauss);
KESTREL_API void JX_Gauss(floatnum _x, floatnum _a, floatnum _b, floatnum _c, floatnum* _gauss);
/* Kummer's M(a, b, x) = 1F1(a; b; x) and Tricomi's U(a, b, x), x first. */
KESTREL_API void JX_Kummer(floatnum _x, floatnum _a, floatnum _b, floatnum* _kummer);
KESTREL_API void JX_Tricomi(floatnum _x, floatnum _a, floatnum _b, floatnum* _tricomi);
/* Modified Bessel I of real order _r and K of integer order _n. */
KESTREL_API void JX_BesselIr(floatnum _r, floatnum _x, floatnum* _ir);
KESTREL_API void JX_BesselKn(intnum _n, floatnum _x, floatnum* _kn);
/* Airy Ai, Bi and, when _dai is given, Ai' and Bi' (written to each pointer given). */
KESTREL_API void JX_Airy(floatnum _x, floatnum* _ai, floatnum* _bi, floatnum* _dai, floatnum* _dbi);




/* ---- real-order and spherical Bessel, Kelvin, Struve, elliptic, parabolic cylinder ---- */
/* Real-order Bessel J and Y; spherical Bessel j_n and y_n. */
KESTREL_API void JX_BesselJr(floatnum _r, floatnum _x, floatnum* _jr);
KESTREL_API void JX_BesselYr(floatnum _r, floatnum _x, floatnum* _yr);
KESTREL_API void JX_BesselJs(intnum _n, floatnum _x, floatnum* _js);
KESTREL_API void JX_BesselYs(intnum _n, floatnum _x, floatnum* _ys);
/* Kelvin functions ber/bei and ker/kei of integer order; Struve H of real order _v. */
KESTREL_API void JX_KelvinI(floatnum _x, intnum _n, floatnum* _ber, floatnum* _bei);
KESTREL_API void JX_KelvinK(floatnum _x, intnum _n, floatnum* _ker, floatnum* _kei);
KESTREL_API void JX_Struve(floatnum _x, floatnum _v, floatnum* _struve);
/* Elliptic integrals, _k the parameter m: complete when _a is NaN (plain forms) or
   funcType is 1 (_85 forms), else incomplete with amplitude _a. */
KESTREL_API void JX_Elliptic1(floatnum _k, floatnum _a, floatnum* _el1);
KESTREL_API void JX_Elliptic1_85(floatnum _k, floatnum _a, floatnum* _el1, intnum funcType);
KESTREL_API void JX_Elliptic2(floatnum _k, floatnum _a, floatnum* _el2);
KESTREL_API void JX_Elliptic2_85(floatnum _k, floatnum _a, floatnum* _el2, intnum funcType);
/* Jacobi cn, sn, dn of _u with parameter _k and the amplitude; null pointers skipped. */
KESTREL_API void JX_EllipticJ(floatnum _u, floatnum _k, floatnum* _cn, floatnum* _sn, floatnum* _dn, floatnum* _phi);
/* Parabolic cylinder function D_r(x). */
KESTREL_API void JX_ParabolicCylinder(floatnum _x, floatnum _r, floatnum* _cylinder);
/* Complex Bessel functions of real order _nu >= 0 and complex argument, one value per
   call; the code is the result, the value goes to the last argument. _scale 0: the
   function, 1: the exponentially scaled form. Codes: 0; -23039 bad input (order,
   scale or kind out of range, z = 0 for Y, K, H and the spherical functions);
   -20046 overflow; +20006 reduced precision (value delivered); -20117 argument too
   large (output untouched); -20062 no convergence. No lock, no host array. */
KESTREL_API errnum JX_CxBesselJr(floatnum* _nu, complexnum* _x, intnum* _scale, complexnum* _jr);
KESTREL_API errnum JX_CxBesselYr(floatnum* _nu, complexnum* _x, intnum* _scale, complexnum* _yr);
/* _kind 1 or 2: the Hankel function of the first or second kind. */
KESTREL_API errnum JX_CxBesselHr(floatnum* _nu, complexnum* _x, intnum* _kind, intnum* _scale, complexnum* _hr);
KESTREL_API errnum JX_CxBesselKr(floatnum* _nu, complexnum* _x, intnum* _scale, complexnum* _kr);
KESTREL_API errnum JX_CxBesselIr(floatnum* _nu, complexnum* _x, intnum* _scale, complexnum* _ys);
/* Spherical j, y and h of order _nu >= -1/2. */
KESTREL_API errnum JX_CxBesselJs(floatnum* _nu, complexnum* _x, intnum* _scale, complexnum* _js);
KESTREL_API errnum JX_CxBesselYs(floatnum* _nu, complexnum* _x, intnum* _scale, complexnum* _ys);
KESTREL_API errnum JX_CxBesselHs(floatnum* _nu, complexnum* _x, intnum* _kind, intnum* _scale, complexnum* _hs);
/* _kind 1 Ai, 2 Ai', 3 Bi, 4 Bi'; any other -20061, output untouched. */
KESTREL_API errnum JX_CxAiry(complexnum* _x, intnum* _kind, intnum* _scale, complexnum* _airy);

#endif
