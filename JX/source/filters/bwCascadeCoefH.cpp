// BWCoefs, BWCoefs90: Butterworth cascade design into host arrays.
#include "JX/source/filters/IIRDesignFrame.h"
#include "filters/IIRDesign.h"
#include "kestrel/filters.h"

errnum BWCoefs(floatnum* fs, floatnum* fl, floatnum* fh, intnum* order, intnum* type, FlNum1DH aH, FlNum1DH bH,
               errnum* dsperr)
{
    // The structure is computed from the value *type holds on entry, whatever DesignCoefs later
    // does through the pointer.
    return jxf::DesignCoefs(fs, fl, fh, order, type, jxf::NativeStructure(*type), aH, bH, dsperr, qxBwCascadeCoef);
}

// Same core as BWCoefs, but the caller's structure goes on as given, independent of *type.
errnum BWCoefs90(floatnum* fs, floatnum* fl, floatnum* fh, intnum* order, intnum* type, intnum structure,
                 FlNum1DH aH, FlNum1DH bH, errnum* dsperr)
{
    return jxf::DesignCoefs(fs, fl, fh, order, type, structure, aH, bH, dsperr, qxBwCascadeCoef);
}
