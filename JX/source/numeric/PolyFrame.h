// The frame of the polynomial GCD and multiple-root entry points, shared by their
// real and complex forms: workspaces, the library mutex around the core call, the
// outputs sized and filled one after the other, and the emptying on error.
#pragma once
#include <algorithm>
#include <cstring>

#include "JX/build/mac/Init/InitFini.h"
#include "JX/source/frame/JXFrame.h"
#include "utility/ZEBMemoryAllocate.h"

namespace jxpoly {

// Sized and filled before the next output is touched: outputs given as one handle end
// with the last one's values and nothing is written past them. The host's own code on
// a refused resize.
template <class Block, class T>
inline errnum Deliver(Block** h, const T* v, sizenum n)
{
    errnum err = jx::SetSize(h, n);
    if (err == 0) std::memcpy(static_cast<void*>(jx::Data(h)), v, static_cast<size_t>(n) * sizeof(T));
    return err;
}

// u always; v and w only with isLCM exactly 1. A refused resize gives -20001, and any
// error empties all three. core: qxPolyGCD or qxCxPolyGCD.
template <class Block, class Core>
errnum GCDEntry(Block** pH, Block** qH, floatnum tol, Block** uH, Block** vH, Block** wH, intnum isLCM, Core core)
{
    using T = jx::Elem<Block>;
    const int32 nP = jx::Count(pH), nQ = jx::Count(qH);
    errnum err = 0;
    T* work = nullptr;
    if (nP <= 0 || nQ <= 0) {
        err = kx::kEmptyArrayErr;
    } else {
        const int64_t nu = std::min(nP, nQ);
        const int64_t total = nu + int64_t(nP) + nQ;
        if (ZEBAllocateMem(&work, static_cast<size_t>(total) * sizeof(T)) != 0 || !work) {
            err = kx::kOutOfMemoryErr;
        } else {
            T* u = work;
            T* v = u + nu;
            T* w = v + nP;
            sizenum nU = 0, nV = 0, nW = 0;
            {
                MutexBracket lock(gZEBMutex_86);
                err = core(jx::Data(pH), nP, jx::Data(qH), nQ, tol, u, &nU, v, &nV, w, &nW);
            }
            if (err >= 0) err = jx::ResizeErr(Deliver(uH, u, nU));
            if (err == 0 && isLCM == 1) err = jx::ResizeErr(Deliver(vH, v, nV));
            if (err == 0 && isLCM == 1) err = jx::ResizeErr(Deliver(wH, w, nW));
        }
    }
    if (err < 0) jx::EmptyAll(uH, vH, wH);
    ZEBDisposeMem(work);
    return err;
}

// On any nonzero code every array, the coefficients included, is left empty; a
// refused resize returns the host's own code. core: qxMultPolyRoots or
// qxCxMultPolyRoots.
template <class Block, class Core>
errnum MultRootsEntry(Block** pH, intnum doRef, floatnum tol, CxFlNum1DH approotH, CxFlNum1DH rootH,
                      sizenum1DH multH, Core core)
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
            err = core(jx::Data(pH), n, doRef, tol, approot, &nappr, roots, mult, &nroot);
        }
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

}  // namespace jxpoly
