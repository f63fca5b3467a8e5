// 1-D FFT front ends: complex and real, forward and inverse, full and halfcomplex.
// Each runs on the plan its call site's slot holds and empties its output on any
// nonzero result.
#include <algorithm>

#include "JX/source/transform/FrontEnd.h"
#include "kestrel/transform.h"
#include "transform/Transform.h"
#include "yvfft/yvfft.h"

namespace {

template <class Out>
inline errnum EmptyOnError(errnum err, Out** yH)
{
    if (err != 0) jx::Empty(yH);
    return err;
}

errnum CheckForward(int32 n, sizenum org, sizenum fftSize)
{
    if (n < 1) return kx::kEmptyArrayErr;
    if (org < 0 || org >= n) return kx::kIndexRangeErr;
    if (fftSize < 1) return kx::kSecondaryCountErr;
    return 0;
}

// The fftSize input values from x[org]: read in place when the host's array holds
// them all and outlives the output's resize, from a zero-padded copy otherwise.
template <class In, class Out, class T>
errnum ForwardSource(In** xH, Out** yH, sizenum org, sizenum fftSize, T** copy)
{
    *copy = nullptr;
    const int64_t avail = static_cast<int64_t>(jx::Count(xH)) - org;
    if (avail >= fftSize && !jxt::SameHandle(xH, yH)) return 0;
    return jxt::PaddedCopy(jx::Data(xH) + org, avail, fftSize, copy);
}

errnum CxForward(CxNum1DH xH, CxNum1DH yH, yvfft_table*** tbl, sizenum org, sizenum fftSize, intnum shift)
{
    errnum err = CheckForward(jx::Count(xH), org, fftSize);
    if (err == 0) err = JX_create_yvfft_table(tbl, fftSize);
    complexnum* copy = nullptr;
    if (err == 0) err = ForwardSource(xH, yH, org, fftSize, &copy);
    if (err == 0) err = jx::SetSize(yH, fftSize);
    if (err == 0) {
        const complexnum* src = copy ? copy : jx::Data(xH) + org;
        complexnum* y = jx::Data(yH);
        err = CxYVFFT(SlotPlan(tbl), SplitRe(src), SplitIm(src), &y->re, &y->im, 2, 2, fftSize);
        // Zero frequency to index fftSize/2, as the halfcomplex expansion places it.
        if (err == 0 && shift) std::rotate(y, y + (fftSize - fftSize / 2), y + fftSize);
    }
    FreeScratch(copy);
    return err;
}

errnum CxInverse(CxNum1DH xH, CxNum1DH yH, yvfft_table*** tbl, intnum shifted)
{
    const int32 n = jx::Count(xH);
    if (n < 1) return kx::kEmptyArrayErr;
    errnum err = JX_create_yvfft_table(tbl, n);
    complexnum* copy = nullptr;
    if (err == 0 && (shifted || jxt::SameHandle(xH, yH))) {
        err = jxt::PaddedCopy(jx::Data(xH), n, n, &copy);
        if (err == 0 && shifted) std::rotate(copy, copy + n / 2, copy + n);
    }
    if (err == 0) err = jx::SetSize(yH, n);
    if (err == 0) {
        const complexnum* src = copy ? copy : jx::Data(xH);
        complexnum* y = jx::Data(yH);
        err = InvCxYVFFT(SlotPlan(tbl), SplitRe(src), SplitIm(src), &y->re, &y->im, 2, 2, n);
    }
    FreeScratch(copy);
    return err;
}

errnum ReForward(FlNum1DH xH, CxNum1DH yH, yvfft_table*** tbl, sizenum org, sizenum fftSize, intnum shift)
{
    errnum err = CheckForward(jx::Count(xH), org, fftSize);
    if (err == 0) err = JX_create_yvfft_table(tbl, fftSize);
    floatnum* copy = nullptr;
    if (err == 0) err = ForwardSource(xH, yH, org, fftSize, &copy);
    if (err == 0) err = jx::SetSize(yH, fftSize);
    if (err == 0) {
        const floatnum* src = copy ? copy : jx::Data(xH) + org;
        complexnum* y = jx::Data(yH);
        // Halfcomplex into the re fields of the output, expanded there.
        err = ReYVFFT(SlotPlan(tbl), const_cast<floatnum*>(src), &y->re, 1, 2, fftSize);
        if (err == 0) qxHcplxToCplx(y, fftSize, shift);
    }
    FreeScratch(copy);
    return err;
}

errnum ReInverse(CxNum1DH xH, FlNum1DH yH, yvfft_table*** tbl, intnum shifted)
{
    const int32 n = jx::Count(xH);
    if (n < 1) return kx::kEmptyArrayErr;
    errnum err = JX_create_yvfft_table(tbl, n);
    floatnum* hc = nullptr;
    if (err == 0) err = AllocScratch(&hc, n);
    // Packed before the resize, so an output that is the input reads intact values.
    if (err == 0) qxCplxToHcplx(jx::Data(xH), n, shifted, hc);
    if (err == 0) err = jx::SetSize(yH, n);
    if (err == 0) err = InvReYVFFT(SlotPlan(tbl), hc, jx::Data(yH), 1, 1, n);
    FreeScratch(hc);
    return err;
}

// Halfcomplex forward (inverse = false) or inverse; the inverse works on its input.
errnum Halfcomplex(FlNum1DH xH, FlNum1DH yH, yvfft_table*** tbl, bool inverse)
{
    const int32 n = jx::Count(xH);
    if (n < 1) return kx::kEmptyArrayErr;
    floatnum* copy = nullptr;
    errnum err = 0;
    if (jxt::SameHandle(xH, yH)) err = jxt::PaddedCopy(jx::Data(xH), n, n, &copy);
    if (err == 0) err = jx::SetSize(yH, n);
    if (err == 0) err = JX_create_yvfft_table(tbl, n);
    if (err == 0) {
        floatnum* src = copy ? copy : jx::Data(xH);
        err = inverse ? InvReYVFFT(SlotPlan(tbl), src, jx::Data(yH), 1, 1, n)
                      : ReYVFFT(SlotPlan(tbl), src, jx::Data(yH), 1, 1, n);
    }
    FreeScratch(copy);
    return err;
}

}  // namespace

errnum CxYVFFTH80(CxNum1DH xH, CxNum1DH yH, yvfft_table*** tbl, sizenum org, sizenum fftSize, intnum shift)
{
    return EmptyOnError(CxForward(xH, yH, tbl, org, fftSize, shift), yH);
}

errnum CxYVFFTH(CxNum1DH xH, CxNum1DH yH, yvfft_table*** tbl)
{
    return CxYVFFTH80(xH, yH, tbl, 0, jx::Count(xH), 0);
}

errnum InvCxYVFFTH80(CxNum1DH xH, CxNum1DH yH, yvfft_table*** tbl, intnum shifted)
{
    return EmptyOnError(CxInverse(xH, yH, tbl, shifted), yH);
}

errnum InvCxYVFFTH(CxNum1DH xH, CxNum1DH yH, yvfft_table*** tbl)
{
    return InvCxYVFFTH80(xH, yH, tbl, 0);
}

errnum ReYVFFTH80(FlNum1DH xH, CxNum1DH yH, yvfft_table*** tbl, sizenum org, sizenum fftSize, intnum shift)
{
    return EmptyOnError(ReForward(xH, yH, tbl, org, fftSize, shift), yH);
}

errnum ReYVFFTH(FlNum1DH xH, CxNum1DH yH, yvfft_table*** tbl)
{
    return ReYVFFTH80(xH, yH, tbl, 0, jx::Count(xH), 0);
}

errnum ReYVFFTHCH(FlNum1DH xH, FlNum1DH yH, yvfft_table*** tbl)
{
    return EmptyOnError(Halfcomplex(xH, yH, tbl, false), yH);
}

errnum InvReYVFFTH80(CxNum1DH xH, FlNum1DH yH, yvfft_table*** tbl, intnum shifted)
{
    return EmptyOnError(ReInverse(xH, yH, tbl, shifted), yH);
}

errnum InvReYVFFTH(CxNum1DH xH, FlNum1DH yH, yvfft_table*** tbl)
{
    return InvReYVFFTH80(xH, yH, tbl, 0);
}

errnum InvReYVFFTHCH(FlNum1DH xH, FlNum1DH yH, yvfft_table*** tbl)
{
    return EmptyOnError(Halfcomplex(xH, yH, tbl, true), yH);
}
