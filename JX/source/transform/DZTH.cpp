// Zak transform entry points, complex and real input, on a plan of length fft_len kept
// in the call site's slot. The fold of a long input happens in the host's input array.
#include "JX/source/transform/FrontEnd.h"
#include "kestrel/transform.h"
#include "transform/Transform.h"

namespace {

template <class In, class T>
errnum Zak(In** xH, sizenum M, sizenum fft_len, sizenum index, sizenum out_len, CxNum1DH yH, yvfft_table*** tbl,
           errnum (*core)(yvfft_table*, T*, sizenum, sizenum, sizenum, sizenum, complexnum*, sizenum))
{
    if (M < 1) return kx::kOrderErr;
    if (out_len < 1) return kx::kSecondaryCountErr;
    const int32 n = jx::Count(xH);
    if (n < 1) {
        jx::Empty(yH);
        return 0;
    }
    errnum err = JX_create_yvfft_table(tbl, fft_len);
    // An input that is also the output would be resized away: work on a copy.
    T* copy = nullptr;
    if (err == 0 && jxt::SameHandle(xH, yH)) err = jxt::PaddedCopy(jx::Data(xH), n, n, &copy);
    if (err == 0) err = jx::SetSize(yH, out_len);
    if (err == 0) err = core(SlotPlan(tbl), copy ? copy : jx::Data(xH), n, M, fft_len, index, jx::Data(yH), out_len);
    FreeScratch(copy);
    return err;
}

}  // namespace

using jxt::EmptyOnError;

errnum CxDZTH(CxNum1DH xH, sizenum M, sizenum fft_len, sizenum index, sizenum out_len, CxNum1DH yH,
              yvfft_table*** tbl)
{
    return EmptyOnError(Zak(xH, M, fft_len, index, out_len, yH, tbl, qxCxDZT), yH);
}

errnum ReDZTH(FlNum1DH xH, sizenum M, sizenum fft_len, sizenum index, sizenum out_len, CxNum1DH yH,
              yvfft_table*** tbl)
{
    return EmptyOnError(Zak(xH, M, fft_len, index, out_len, yH, tbl, qxReDZT), yH);
}
