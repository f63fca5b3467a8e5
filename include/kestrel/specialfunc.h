/* Special functions of real argument. Each entry point writes its value(s) through
   the pointer arguments, checks nothing and reports no code: a domain error shows
   as NaN or an infinity in the result. */
#ifndef KESTREL_SPECIALFUNC_H
#define KESTREL_SPECIALFUNC_H
#include "kestrel/types.h"

/* ---- gamma family, beta, error functions, exponential and trigonometric integrals ---- */




/* ---- hypergeometric, integer-order and modified Bessel, Airy ---- */




/* ---- real-order and spherical Bessel, Kelvin, Struve, elliptic, parabolic cylinder ---- */




#endif
