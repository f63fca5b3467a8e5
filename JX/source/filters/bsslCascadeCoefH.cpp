// BesselCoefs, BesselCoefs90: Bessel cascade design into host arrays (cut-offs at -3 dB).
#include "JX/source/filters/IIRDesignFrame.h"
#include "filters/IIRDesign.h"
#include "kestrel/filters.h"

// No structure argument here: NativeStructure derives it from *type before DesignCoefs is entered,
// so type must not be null.
errnum BesselCoefs(floatnum* fs, floatnum* fl, floatnum* fh, intnum* order, intnum* type, FlNum1DH aH, FlNum1DH bH,
                   errnum* dsperr)
{
    return jxf::DesignCoefs(fs, fl, fh, order, type, jxf::NativeStructure(*type), aH, bH, dsperr,
                            qxBesselCascadeCoef_EX);
}

// Differs from BesselCoefs only in taking the structure from the caller; the design core is the
// same.
errnum BesselCoefs90(floatnum* fs, floatnum* fl, floatnum* fh, intnum* order, intnum* type, intnum structure,
                     FlNum1DH aH, FlNum1DH bH, errnum* dsperr)
{
    return jxf::DesignCoefs(fs, fl, fh, order, type, structure, aH, bH, dsperr, qxBesselCascadeCoef_EX);
}
