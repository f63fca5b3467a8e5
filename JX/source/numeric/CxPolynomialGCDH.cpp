/*
 * Complex polynomial GCD, or with isLCM 1 also the cofactors, through the shared frame.
 */
#include "JX/source/numeric/PolyFrame.h"
#include "kestrel/numeric.h"
#include "numeric/Numeric.h"

errnum CxPolyGCD_H(CxNum1DH pH, CxNum1DH qH, floatnum tol, CxNum1DH uH, CxNum1DH vH, CxNum1DH wH, intnum isLCM)
{
    return jxpoly::GCDEntry(pH, qH, tol, uH, vH, wH, isLCM, qxCxPolyGCD);
}
