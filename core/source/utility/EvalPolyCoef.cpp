/*
 * Evaluates polynomials by Horner's rule. Here n is the degree, not the table length, so c[n] is
 * read; a negative n gives NaN.
 */
#include "utility/EvalPolyCoef.h"

#include "utility/IEEE754.h"

floatnum EvalPoly80(floatnum x, const floatnum* c, sizenum n)
{
    if (n < 0) return iDNaN.d;
    double r = c[0];
    for (sizenum k = 1; k <= n; ++k) r = r * x + c[k];
    return r;
}

floatnum EvalPoly(floatnum x, const floatnum* c, sizenum n) { return EvalPoly80(x, c, n); }

floatnum EvalPolyMonic80(floatnum x, const floatnum* c, sizenum n)
{
    if (n < 0) return iDNaN.d;
    if (n == 0) return c[0];
    // The sum takes in the implied leading 1, so c[0] is not read from degree 1 up.
    double r = x + c[1];
    for (sizenum k = 2; k <= n; ++k) r = r * x + c[k];
    return r;
}

floatnum EvalPolyRev80(floatnum x, const floatnum* c, sizenum n)
{
    if (n < 0) return iDNaN.d;
    double r = c[n];
    for (sizenum k = n - 1; k >= 0; --k) r = r * x + c[k];
    return r;
}
