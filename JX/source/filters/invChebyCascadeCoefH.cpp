// InvChebyshevCoefs, InvChebyshevCoefs90: inverse Chebyshev cascade design into host
// arrays; r is the stop-band attenuation in dB.
#include "JX/source/filters/IIRDesignFrame.h"
#include "filters/IIRDesign.h"
#include "kestrel/filters.h"

namespace {
// Binds the attenuation to the core: DesignCoefs supplies only the frequencies and the filter
// record, and atten travels inside the object as a copy.
struct Core {
    floatnum atten;
    errnum operator()(floatnum fs, floatnum fl, floatnum fh, ZEBIIRFilterPtr info) const
    {
        return qxInvChebyCascadeCoef(fs, fl, fh, atten, info);
    }
};
}  // namespace

errnum InvChebyshevCoefs(floatnum* fs, floatnum* fl, floatnum* fh, floatnum* r, intnum* order, intnum* type,
                         FlNum1DH aH, FlNum1DH bH, errnum* dsperr)
{
    // Both *type and *r are dereferenced before DesignCoefs can check anything, so neither may be
    // null.
    return jxf::DesignCoefs(fs, fl, fh, order, type, jxf::NativeStructure(*type), aH, bH, dsperr, Core{*r});
}

errnum InvChebyshevCoefs90(floatnum* fs, floatnum* fl, floatnum* fh, floatnum* r, intnum* order, intnum* type,
                           intnum structure, FlNum1DH aH, FlNum1DH bH, errnum* dsperr)
{
    // Only *r is read here; type is handed on as a pointer, since the structure comes from the
    // caller.
    return jxf::DesignCoefs(fs, fl, fh, order, type, structure, aH, bH, dsperr, Core{*r});
}
