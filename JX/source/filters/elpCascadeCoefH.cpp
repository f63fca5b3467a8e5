// EllipticCoefs, EllipticCoefs90: elliptic cascade design into host arrays; r1 is the
// pass-band ripple and r2 the stop-band attenuation, both in dB.
#include "JX/source/filters/IIRDesignFrame.h"
#include "filters/IIRDesign.h"
#include "kestrel/filters.h"

namespace {
struct Core {
    floatnum r1, r2;
    errnum operator()(floatnum fs, floatnum fl, floatnum fh, ZEBIIRFilterPtr info) const
    {
        return qxElpCascadeCoef(fs, fl, fh, r1, r2, info);
    }
};
}  // namespace

errnum EllipticCoefs(floatnum* fs, floatnum* fl, floatnum* fh, floatnum* r1, floatnum* r2, intnum* order, intnum* type,
                     FlNum1DH aH, FlNum1DH bH, errnum* dsperr)
{
    return jxf::DesignCoefs(fs, fl, fh, order, type, jxf::NativeStructure(*type), aH, bH, dsperr, Core{*r1, *r2});
}

errnum EllipticCoefs90(floatnum* fs, floatnum* fl, floatnum* fh, floatnum* r1, floatnum* r2, intnum* order,
                       intnum* type, intnum structure, FlNum1DH aH, FlNum1DH bH, errnum* dsperr)
{
    return jxf::DesignCoefs(fs, fl, fh, order, type, structure, aH, bH, dsperr, Core{*r1, *r2});
}
