// ChebyshevCoefs, ChebyshevCoefs90: Chebyshev cascade design into host arrays.
#include "JX/source/filters/IIRDesignFrame.h"
#include "filters/IIRDesign.h"
#include "kestrel/filters.h"

namespace {
// Holds the ripple by value so that a core needing five arguments fits the four-argument call that
// DesignCoefs takes for each design family.
struct Core {
    floatnum r;
    errnum operator()(floatnum fs, floatnum fl, floatnum fh, ZEBIIRFilterPtr info) const
    {
        return qxChebyCascadeCoef(fs, fl, fh, r, info);
    }
};
}  // namespace

errnum ChebyshevCoefs(floatnum* fs, floatnum* fl, floatnum* fh, floatnum* r, intnum* order, intnum* type, FlNum1DH aH,
                      FlNum1DH bH, errnum* dsperr)
{
    // *r is read once, while the arguments are built, so r must be valid even if the design is
    // then refused.
    return jxf::DesignCoefs(fs, fl, fh, order, type, jxf::NativeStructure(*type), aH, bH, dsperr, Core{*r});
}

errnum ChebyshevCoefs90(floatnum* fs, floatnum* fl, floatnum* fh, floatnum* r, intnum* order, intnum* type,
                        intnum structure, FlNum1DH aH, FlNum1DH bH, errnum* dsperr)
{
    return jxf::DesignCoefs(fs, fl, fh, order, type, structure, aH, bH, dsperr, Core{*r});
}
