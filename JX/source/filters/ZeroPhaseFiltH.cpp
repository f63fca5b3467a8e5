// zeroPhaseFiltH and zeroPhaseCascadeFiltH: zero-phase filtering of a host signal in
// place, the forward and backward passes' states in caller-held arrays. The signal
// is never emptied.
#include "JX/source/filters/IIRFilterFrame.h"
#include "filters/Smoothing.h"
#include "kestrel/filters.h"

namespace {

// Resizes a state to n doubles where its length differs (a resized state is cleared
// whatever reset says). Returns 0 or the host's code.
int32 SizeZeroPhaseState(FlNum1DH h, int64_t n, bool* init)
{
    if (jx::Count(h) == n) return 0;
    const int32 rc = jx::SetSize(h, n);
    if (rc == 0) *init = true;
    return rc;
}

}  // namespace

errnum zeroPhaseFiltH(FlNum1DH xH, FlNum1DH aH, FlNum1DH bH, FlNum1DH x1H, FlNum1DH x2H, FlNum1DH y1H,
                      FlNum1DH y2H, intnum reset)
{
    const int32 n = jx::Count(xH);
    if (n < 1) return kx::kEmptyArrayErr;
    bool init = reset == 0;
    const int32 na = jx::Count(aH), nb = jx::Count(bH);
    if (na <= 0 && nb <= 0) return 0;
    if (nb <= 0) return kx::kInconsistentSizesErr;
    // A history that is also the signal, a coefficient array or another history would
    // be resized or written under the filter: refused before anything changes.
    const bool usesY = na > 0;
    if (jxf::SharesHandle(x1H, xH, aH, bH, x2H) || jxf::SharesHandle(x2H, xH, aH, bH) ||
        (usesY && (jxf::SharesHandle(y1H, xH, aH, bH, x1H, x2H, y2H) || jxf::SharesHandle(y2H, xH, aH, bH, x1H, x2H))))
        return kx::kInconsistentSizesErr;
    int32 rc = SizeZeroPhaseState(x1H, int64_t(nb) - 1, &init);
    if (rc == 0) rc = SizeZeroPhaseState(x2H, int64_t(nb) - 1, &init);
    if (rc == 0 && usesY) rc = SizeZeroPhaseState(y1H, int64_t(na) - 1, &init);
    if (rc == 0 && usesY) rc = SizeZeroPhaseState(y2H, int64_t(na) - 1, &init);
    errnum e = rc;
    if (e == 0) {
        floatnum *x1 = jx::Data(x1H), *x2 = jx::Data(x2H);
        if (init && nb > 1) {
            jxf::ZeroState(x1, nb - 1);
            jxf::ZeroState(x2, nb - 1);
        }
        floatnum* x = jx::Data(xH);
        if (!usesY) {
            e = qxZeroPhaseFiltering(x, n, nullptr, nullptr, nullptr, na, jx::Data(bH), x1, x2, nb, x);
        } else {
            floatnum *y1 = jx::Data(y1H), *y2 = jx::Data(y2H);
            if (init && na > 1) {
                jxf::ZeroState(y1, na - 1);
                jxf::ZeroState(y2, na - 1);
            }
            // An empty output history still selects the IIR path.
            floatnum none1 = 0, none2 = 0;
            e = qxZeroPhaseFiltering(x, n, jx::Data(aH), y1 ? y1 : &none1, y2 ? y2 : &none2, na, jx::Data(bH), x1,
                                     x2, nb, x);
        }
    }
    if (e != 0) jx::EmptyAll(x1H, x2H, y1H, y2H);
    return e;
}

errnum zeroPhaseCascadeFiltH(FlNum1DH xH, intnum* stage_type, FlNum1DH aH, FlNum1DH bH, FlNum1DH s1H, FlNum1DH s2H,
                             intnum reset)
{
    const int32 n = jx::Count(xH);
    if (n < 1) return kx::kEmptyArrayErr;
    bool init = reset == 0;
    const int32 na = jx::Count(aH), nb = jx::Count(bH);
    if (na <= 0 && nb <= 0) return 0;
    if (na <= 0 || nb <= 0) return kx::kInconsistentSizesErr;
    if (jxf::SharesHandle(s1H, xH, aH, bH, s2H) || jxf::SharesHandle(s2H, xH, aH, bH))
        return kx::kInconsistentSizesErr;
    int32 rc = SizeZeroPhaseState(s1H, na, &init);
    if (rc == 0) rc = SizeZeroPhaseState(s2H, na, &init);
    if (rc != 0) return rc;
    floatnum *s1 = jx::Data(s1H), *s2 = jx::Data(s2H);
    if (init) {
        jxf::ZeroState(s1, na);
        jxf::ZeroState(s2, na);
    }
    floatnum* x = jx::Data(xH);
    return qxZeroPhaseCascadeFiltering(x, n, stage_type, jx::Data(aH), na, jx::Data(bH), nb, s1, na, s2, na, x);
}
