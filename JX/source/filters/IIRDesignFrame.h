// The wrapper body shared by the IIR design entry points of every family: sizes the
// coefficient arrays for the type and structure, fills the cascade description and
// calls the family's core, emptying both arrays on any non-zero code.
#pragma once
#include <cstdint>

#include "JX/source/frame/JXFrame.h"
#include "filters/IIRFilter.h"

namespace jxf {

// The structure the plain entry points design: native stages of the type.
inline intnum NativeStructure(intnum type)
{
    return type <= kIIRHighpass ? kIIRSecondOrderStages : kIIRFourthOrderStages;
}

// Coefficient counts for an order, a type and a structure (any structure but 0 counts
// as fourth-order stages here), in 64 bits; both are below 1 for an order below 1.
inline void DesignSizes(int64_t order, intnum type, intnum structure, int64_t* na, int64_t* nb)
{
    const int64_t stages = (order + 1) >> 1;
    const bool second = structure == kIIRSecondOrderStages;
    if (type <= kIIRHighpass) {
        const int64_t s4 = (stages + 1) >> 1;
        *na = second ? 2 * stages : 4 * s4;
        *nb = second ? 3 * stages : 5 * s4;
    } else {
        *na = 4 * stages;
        *nb = second ? 6 * stages : 5 * stages;
    }
}

// core(fs, fl, fh, &info) -> errnum; for lowpass and highpass the upper edge handed
// over is (fl + fs/2)/2 whatever *fh says.
template <class Core>
errnum DesignCoefs(const floatnum* fs, const floatnum* fl, const floatnum* fh, const intnum* order,
                   const intnum* type, intnum structure, FlNum1DH aH, FlNum1DH bH, errnum* dsperr, Core core)
{
    *dsperr = 0;
    int64_t na, nb;
    DesignSizes(*order, *type, structure, &na, &nb);
    const floatnum upper = *type <= kIIRHighpass ? (*fl + *fs / 2.0) / 2.0 : *fh;
    if (na < 1 || nb < 1) {
        *dsperr = kx::kOrderErr;
        jx::EmptyAll(aH, bH);
        return 0;
    }
    // One handle for both would be resized under the other's coefficients.
    if (jx::SameHandle(aH, bH)) {
        *dsperr = kx::kInconsistentSizesErr;
        jx::Empty(aH);
        return 0;
    }
    int32 rc = jx::SetSize(aH, na);
    if (rc == 0) rc = jx::SetSize(bH, nb);
    if (rc != 0) {
        *dsperr = kx::kOutOfMemoryErr;
        jx::EmptyAll(aH, bH);
        return rc;
    }
    ZEBCascadeFilterInfo info{};
    info.type = *type;
    info.order = *order;
    info.na = int32(na);
    info.a = jx::Data(aH);
    info.nb = int32(nb);
    info.b = jx::Data(bH);
    info.filter_structure = structure;
    *dsperr = core(*fs, *fl, upper, &info);
    if (*dsperr != 0) jx::EmptyAll(aH, bH);
    return 0;
}

}  // namespace jxf
