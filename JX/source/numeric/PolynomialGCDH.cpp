#include <algorithm>
#include <cstring>

#include "JX/build/mac/Init/InitFini.h"
#include "JX/source/frame/JXFrame.h"
#include "kestrel/numeric.h"
#include "numeric/Numeric.h"
#include "utility/ZEBMemoryAllocate.h"

namespace {
errnum Deliver(FlNum1DH h, const floatnum* v, sizenum n)
{
    errnum err = jx::ResizeErr(jx::SetSize(h, n));
    if (err == 0) std::memcpy(jx::Data(h), v, static_cast<size_t>(n) * sizeof(floatnum));
    return err;
}
}  // namespace

// u always; v and w only with isLCM exactly 1. Any error empties all three.
errnum PolyGCD_H(FlNum1DH pH, FlNum1DH qH, floatnum tol, FlNum1DH uH, FlNum1DH vH, FlNum1DH wH, intnum isLCM)
{
    const int32 nP = jx::Count(pH), nQ = jx::Count(qH);
    errnum err = 0;
    floatnum* work = nullptr;
    if (nP <= 0 || nQ <= 0) {
        err = kx::kEmptyArrayErr;
    } else {
        const int64_t nu = std::min(nP, nQ);
        const int64_t total = nu + int64_t(nP) + nQ;
        if (ZEBAllocateMem(&work, static_cast<size_t>(total) * sizeof(floatnum)) != 0 || !work) {
            err = kx::kOutOfMemoryErr;
        } else {
            floatnum* u = work;
            floatnum* v = u + nu;
            floatnum* w = v + nP;
            sizenum nU = 0, nV = 0, nW = 0;
            {
                MutexBracket lock(gZEBMutex_86);
                err = qxPolyGCD(jx::Data(pH), nP, jx::Data(qH), nQ, tol, u, &nU, v, &nV, w, &nW);
            }
            // Sized and filled one after the other: outputs given as one handle end
            // with the last one's values and nothing is written past them.
            if (err >= 0) err = Deliver(uH, u, nU);
            if (err == 0 && isLCM == 1) err = Deliver(vH, v, nV);
            if (err == 0 && isLCM == 1) err = Deliver(wH, w, nW);
        }
    }
    if (err < 0) jx::EmptyAll(uH, vH, wH);
    ZEBDisposeMem(work);
    return err;
}
