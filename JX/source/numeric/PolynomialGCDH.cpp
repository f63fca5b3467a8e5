/*
 * Polynomial GCD entry point that hands the caller's handles and the core qxPolyGCD to GCDEntry.
 */
#include "JX/source/numeric/PolyFrame.h"
#include "kestrel/numeric.h"
#include "numeric/Numeric.h"

errnum PolyGCD_H(FlNum1DH pH, FlNum1DH qH, floatnum tol, FlNum1DH uH, FlNum1DH vH, FlNum1DH wH, intnum isLCM)
{
    return jxpoly::GCDEntry(pH, qH, tol, uH, vH, wH, isLCM, qxPolyGCD);
}
