// Power and cross spectrum entry points. Each empties its output on a negative result;
// a host code passed through (CrossSpectrumH) leaves it as it was.
#include "JX/source/transform/FrontEnd.h"
#include "kestrel/transform.h"
#include "transform/Transform.h"

namespace {

template <class Out>
inline errnum EmptyOnNegative(errnum err, Out** h)
{
    if (err < 0) jx::Empty(h);
    return err;
}

template <class In>
errnum CheckPair(In** xH, In** yH)
{
    const int32 nx = jx::Count(xH), ny = jx::Count(yH);
    if (nx < 1 || ny < 1) return kx::kEmptyArrayErr;
    if (nx != ny) return kx::kSizeMismatchErr;
    return 0;
}

// The n values of an input that is also the output, copied before the output's resize.
template <class In, class Out>
errnum CopyIfOutput(In** xH, Out** zH, int32 n, jx::Elem<In>** copy)
{
    *copy = nullptr;
    return jxt::SameHandle(xH, zH) ? jxt::PaddedCopy(jx::Data(xH), n, n, copy) : 0;
}

}  // namespace

errnum SpectrumH(FlNum1DH xH, yvfft_table*** tbl)
{
    const int32 n = jx::Count(xH);
    errnum err = n < 1 ? kx::kEmptyArrayErr : JX_create_yvfft_table(tbl, n);
    if (err == 0) err = qxSpectrum(jx::Data(xH), n);
    return EmptyOnNegative(err, xH);
}

errnum CxSpectrumH(CxNum1DH xH, FlNum1DH specXH, yvfft_table*** tbl)
{
    const int32 n = jx::Count(xH);
    errnum err = n < 1 ? kx::kEmptyArrayErr : JX_create_yvfft_table(tbl, n);
    complexnum* copy = nullptr;
    if (err == 0) err = CopyIfOutput(xH, specXH, n, &copy);
    if (err == 0) err = jx::ResizeErr(jx::SetSize(specXH, n));
    if (err == 0) err = qxCxSpectrum(copy ? copy : jx::Data(xH), jx::Data(specXH), n);
    FreeScratch(copy);
    return EmptyOnNegative(err, specXH);
}

errnum CrossSpectrumH(FlNum1DH xH, FlNum1DH yH, CxNum1DH zH, yvfft_table*** tbl)
{
    errnum err = CheckPair(xH, yH);
    const int32 n = jx::Count(xH);
    floatnum *cx = nullptr, *cy = nullptr;
    if (err == 0) err = CopyIfOutput(xH, zH, n, &cx);
    if (err == 0) err = CopyIfOutput(yH, zH, n, &cy);
    if (err == 0) err = jx::SetSize(zH, n);  // the host's own code on failure
    if (err == 0) err = JX_create_yvfft_table(tbl, n);
    if (err == 0) {
        complexnum* z = jx::Data(zH);
        err = qxCrossSpectrum_internal(cx ? cx : jx::Data(xH), cy ? cy : jx::Data(yH), 1, n, &z->re, &z->im, 2);
    }
    FreeScratch(cx, cy);
    return EmptyOnNegative(err, zH);
}

errnum CxCrossSpectrumH(CxNum1DH xH, CxNum1DH yH, CxNum1DH zH, yvfft_table*** tbl)
{
    // The core transforms both inputs into scratch before it writes z, so z may be
    // an input (same type and length: the resize keeps its values).
    errnum err = CheckPair(xH, yH);
    const int32 n = jx::Count(xH);
    if (err == 0) err = jx::ResizeErr(jx::SetSize(zH, n));
    if (err == 0) err = JX_create_yvfft_table(tbl, n);
    if (err == 0) err = qxCxCrossSpectrum(jx::Data(xH), jx::Data(yH), n, jx::Data(zH));
    return EmptyOnNegative(err, zH);
}
