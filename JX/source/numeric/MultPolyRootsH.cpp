#include <cstring>

#include "JX/build/mac/Init/InitFini.h"
#include "JX/source/frame/JXFrame.h"
#include "kestrel/numeric.h"
#include "numeric/Numeric.h"
#include "utility/ZEBMemoryAllocate.h"

// On any nonzero code every array, the coefficients included, is left empty; a
// refused resize returns the host's own code.
errnum MultPolyRoots_head(FlNum1DH pH, intnum doRef, floatnum tol, CxFlNum1DH approotH, CxFlNum1DH rootH,
                          sizenum1DH multH)
{
    if (doRef != 0) doRef = 1;
    const int32 n = jx::Count(pH);
    errnum err = 0;
    complexnum* roots = nullptr;
    sizenum* mult = nullptr;
    if (n < 1) {
        err = kx::kEmptyArrayErr;
    } else if (ZEBAllocateMem(&roots, 2 * static_cast<size_t>(n) * sizeof(complexnum)) != 0 || !roots ||
               ZEBAllocateMem(&mult, static_cast<size_t>(n) * sizeof(sizenum)) != 0 || !mult) {
        err = kx::kOutOfMemoryErr;
    } else {
        complexnum* approot = roots + n;
        sizenum nappr = 0, nroot = 0;
        {
            MutexBracket lock(gZEBMutex_2010);
            err = qxMultPolyRoots(jx::Data(pH), n, doRef, tol, approot, &nappr, roots, mult, &nroot);
        }
        if (err == 0) err = jx::SetSize(approotH, nappr);
        if (err == 0) err = jx::SetSize(rootH, nroot);
        if (err == 0) err = jx::SetSize(multH, doRef == 1 ? nroot : nappr);
        if (err == 0) {
            std::memcpy(jx::Data(approotH), approot, static_cast<size_t>(nappr) * sizeof(complexnum));
            std::memcpy(jx::Data(rootH), roots, static_cast<size_t>(nroot) * sizeof(complexnum));
            std::memcpy(jx::Data(multH), mult, static_cast<size_t>(doRef == 1 ? nroot : nappr) * sizeof(sizenum));
        }
    }
    if (err != 0) jx::EmptyAll(pH, approotH, rootH, multH);
    ZEBDisposeMem(mult);
    ZEBDisposeMem(roots);
    return err;
}
