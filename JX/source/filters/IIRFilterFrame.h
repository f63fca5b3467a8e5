// The wrapper steps shared by the IIR filtering entry points: the reset byte, the
// sizing of the caller-held state arrays, and the in-place cascade and direct-form
// wrapper bodies for real and complex signals.
#pragma once
#include <cstdint>

#include "JX/source/frame/JXFrame.h"
#include "filters/IIRFilter.h"

namespace jxf {

// 1 keeps the stored state; anything else clears it.
inline bool KeepsState(const JXBoolean* reset) { return reset && *reset == 1; }

// Makes the state array hold n elements, resized (and so to be cleared) when it does
// not. Returns 0, or the host's code after emptying the array.
template <class Block>
int32 SizeState(Block** h, int64_t n, bool* init)
{
    if (jx::Count(h) == n) return 0;
    const int32 rc = jx::SetSize(h, n);
    if (rc != 0) {
        jx::Empty(h);
        return rc;
    }
    *init = true;
    return 0;
}

// A state handle that is also another array of the call: resizing it would shrink or
// move that array under the filter, which then reads past it, and writing the state
// would overwrite it. Such a call is refused before anything is resized.
template <class S, class... H>
bool SharesHandle(S** state, H**... others)
{
    return state && ((static_cast<const void*>(state) == static_cast<const void*>(others)) || ...);
}

template <class T>
void ZeroState(T* p, int64_t n)
{
    for (int64_t i = 0; i < n; ++i) p[i] = T{};
}

template <class T>
struct CascadeInfo;
template <>
struct CascadeInfo<floatnum> {
    typedef ZEBCascadeFilterInfo type;
};
template <>
struct CascadeInfo<complexnum> {
    typedef ZEBCxSigCascadeFilterInfo type;
};

// IIR_Filter2 and CxSigIIR_Filter2: real stage coefficients, the signal and its
// state of element type T, filtered in place.
template <class XBlock, class Core>
errnum CascadeInPlace(XBlock** xH, const intnum* stage_type, FlNum1DH aH, FlNum1DH bH, XBlock** sH,
                      const JXBoolean* reset, errnum* dsperr, Core core)
{
    typedef jx::Elem<XBlock> T;
    *dsperr = 0;
    bool init = true;
    const int32 n = jx::Count(xH);
    if (n < 1) {
        *dsperr = kx::kEmptyArrayErr;
        return 0;
    }
    const int32 ns = jx::Count(sH), na = jx::Count(aH), nb = jx::Count(bH);
    int32 m, order;
    if (*stage_type == kIIRSecondOrderStages) {
        m = 2;
        order = na;
    } else if (*stage_type == kIIRFourthOrderStages) {
        m = 4;
        order = na >> 1;
    } else {
        *dsperr = kx::kSelectorErr;  // the signal stays as it was
        return 0;
    }
    const int64_t stateSize = int64_t(m) * (na / m);
    if (KeepsState(reset)) init = false;
    if ((na < 1) != (nb < 1)) {
        *dsperr = kx::kInconsistentSizesErr;
        jx::Empty(xH);
        return 0;
    }
    if (na < 1) return 0;  // no filter: the signal passes, the state is untouched
    if (SharesHandle(sH, xH, aH, bH)) {
        *dsperr = kx::kInconsistentSizesErr;
        jx::Empty(xH);
        return 0;
    }
    if (ns != stateSize) {
        const int32 rc = jx::SetSize(sH, stateSize);
        if (rc != 0) {
            jx::Empty(sH);
            *dsperr = kx::kOutOfMemoryErr;
            return rc;
        }
        init = true;
    }
    typename CascadeInfo<T>::type info{};
    info.order = order;
    info.reset = init ? 1 : 0;
    info.na = na;
    info.a = jx::Data(aH);
    info.nb = nb;
    info.b = jx::Data(bH);
    info.ns = int32(stateSize);
    info.s = jx::Data(sH);
    T* x = jx::Data(xH);
    *dsperr = core(x, n, &info, x);
    if (*dsperr != 0) jx::Empty(xH);
    return 0;
}

// Sizes the two histories for the direct form (x1 only without a) and clears them
// when asked or resized. Returns 0, or the host's code of a failed resize after
// emptying that history.
template <class X1Block, class Y1Block>
int32 PrepareHistories(X1Block** x1H, Y1Block** y1H, int32 na, int32 nb, bool init)
{
    int32 rc = SizeState(x1H, int64_t(nb) - 1, &init);
    if (rc == 0 && na > 0) rc = SizeState(y1H, int64_t(na) - 1, &init);
    if (rc != 0) return rc;
    if (init && nb > 1) ZeroState(jx::Data(x1H), nb - 1);
    if (init && na > 1) ZeroState(jx::Data(y1H), na - 1);
    return 0;
}

// IIR_Filter, CxSigIIR_Filter and CxIIR_Filter_H: filtered in place, the code in
// dsperr.
template <class XBlock, class CBlock, class Core>
errnum DirectInPlace(XBlock** xH, CBlock** aH, CBlock** bH, XBlock** x1H, XBlock** y1H, const JXBoolean* reset,
                     errnum* dsperr, Core core)
{
    typedef jx::Elem<XBlock> T;
    *dsperr = 0;
    const int32 n = jx::Count(xH);
    if (n < 1) {
        *dsperr = kx::kEmptyArrayErr;
        return 0;
    }
    const int32 na = jx::Count(aH), nb = jx::Count(bH);
    if (nb < 1) {
        if (na > 0) {
            *dsperr = kx::kInconsistentSizesErr;
            jx::Empty(xH);
        }
        return 0;  // neither: the signal passes unchanged
    }
    // Without a denominator neither aH nor the output history is read or written, so
    // only then may they be any handle.
    if (SharesHandle(x1H, xH, bH) || (na > 0 && (SharesHandle(x1H, aH) || SharesHandle(y1H, xH, aH, bH, x1H)))) {
        *dsperr = kx::kInconsistentSizesErr;
        jx::Empty(xH);
        return 0;
    }
    const int32 rc = PrepareHistories(x1H, y1H, na, nb, !KeepsState(reset));
    if (rc != 0) {
        *dsperr = kx::kOutOfMemoryErr;
        return rc;
    }
    T* x = jx::Data(xH);
    T* x1 = jx::Data(x1H);
    if (na > 0) {
        // An empty output history still selects the IIR path.
        T none{};
        T* y1 = jx::Data(y1H);
        *dsperr = core(x, n, jx::Data(aH), y1 ? y1 : &none, na, jx::Data(bH), x1, nb, x);
    } else {
        *dsperr = core(x, n, nullptr, nullptr, 0, jx::Data(bH), x1, nb, x);
    }
    if (*dsperr != 0) jx::Empty(xH);
    return 0;
}

}  // namespace jxf
