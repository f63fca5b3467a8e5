/*
 * Complex entry point for multiple polynomial roots; the shared frame does the work around the
 * core passed here.
 */
#include "JX/source/numeric/PolyFrame.h"
#include "kestrel/numeric.h"
#include "numeric/Numeric.h"

errnum CxMultPolyRoots_head(CxFlNum1DH pH, intnum doRef, floatnum tol, CxFlNum1DH approotH, CxFlNum1DH rootH,
                            sizenum1DH multH)
{
    return jxpoly::MultRootsEntry(pH, doRef, tol, approotH, rootH, multH, qxCxMultPolyRoots);
}
