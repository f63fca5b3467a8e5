#include <cstring>

#include "JX/build/mac/Init/InitFini.h"
#include "JX/source/frame/JXFrame.h"
#include "kestrel/numeric.h"
#include "numeric/Numeric.h"
#include "utility/ZEBMemoryAllocate.h"

namespace {
template <class Block, class T>
errnum Deliver(Block** h, const T* v, sizenum n)
{
    errnum err = jx::SetSize(h, n);
    if (err == 0) std::memcpy(jx::Data(h), v, static_cast<size_t>(n) * sizeof(T));
    return err;
}
}  // namespace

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
        // Each output is sized and filled before the next, so that outputs given as
        // one handle end with the last one's values and nothing is written past them.
        const sizenum nm = doRef == 1 ? nroot : nappr;
        if (err == 0) err = Deliver(approotH, approot, nappr);
        if (err == 0) err = Deliver(rootH, roots, nroot);
        if (err == 0) err = Deliver(multH, mult, nm);
    }
    if (err != 0) jx::EmptyAll(pH, approotH, rootH, multH);
    ZEBDisposeMem(mult);
    ZEBDisposeMem(roots);
    return err;
}
