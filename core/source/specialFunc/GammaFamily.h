// Gamma family, beta and incomplete beta of real argument. Each routine tests
// +Inf, -Inf and NaN first; a domain error gives NaN, a pole an infinity, both
// after the exception hook. Pure functions: reentrant, no state, no result code.
#pragma once
#include "kestrel/types.h"

floatnum qxGamma(floatnum _x);                          // Γ(x)
floatnum qxFact(intnum _n);                             // n!
floatnum qxLnGamma(floatnum _x);                        // ln Γ(x), x >= 0
floatnum qxLnFact(intnum _n);                           // ln n!
floatnum qxIncompleteGamma(floatnum _a, floatnum _x);   // P(a, x), shape first
floatnum qxIncompleteGammaC(floatnum _a, floatnum _x);  // Q(a, x) = 1 - P(a, x)
floatnum qxPsi(floatnum _x);                            // digamma ψ(x)
floatnum qxStirling(floatnum _x);                       // Stirling's formula with series correction
floatnum qxZeta(floatnum _x);                           // Riemann ζ(x)

floatnum qxBeta(floatnum _x, floatnum _y);                          // B(x, y)
floatnum qxIncompleteBeta(floatnum _a, floatnum _b, floatnum _x);  // I_x(a, b), point last
// I_x(a, b) given both x and y = 1 - x, each to full relative accuracy: for points
// near 1 whose complement was formed without rounding away its digits.
floatnum qxIncompleteBetaPair(floatnum _a, floatnum _b, floatnum _x, floatnum _y);
