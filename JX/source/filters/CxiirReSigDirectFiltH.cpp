// CxIIRReSig_Filter_H: a real signal through complex coefficients into the complex
// yH. The code is the result; yH is emptied for a negative one only.
#include "JX/source/filters/IIRFilterFrame.h"
#include "kestrel/filters.h"

errnum CxIIRReSig_Filter_H(FlNum1DH xH, CxNum1DH yH, CxNum1DH aH, CxNum1DH bH, FlNum1DH x1H, CxNum1DH y1H,
                           JXBoolean* reset)
{
    const int32 n = jx::Count(xH);
    const int32 na = jx::Count(aH), nb = jx::Count(bH);
    errnum err = 0;
    if (n < 1) {
        err = kx::kEmptyArrayErr;
    } else if (nb < 1) {
        if (na < 1) return 0;  // no filter: nothing is written, yH included
        err = kx::kInconsistentSizesErr;
    } else if (jxf::SharesHandle(x1H, xH, yH, bH) || jxf::SharesHandle(yH, xH, bH) ||
               (na > 0 && (jxf::SharesHandle(x1H, aH) || jxf::SharesHandle(yH, aH) ||
                           jxf::SharesHandle(y1H, xH, yH, aH, bH, x1H)))) {
        err = kx::kInconsistentSizesErr;  // a state or the output is also another array
    } else {
        err = jx::ResizeErr(jxf::PrepareHistories(x1H, y1H, na, nb, !jxf::KeepsState(reset)));
        if (err == 0) err = jx::ResizeErr(jx::SetSize(yH, n));
        if (err == 0) {
            complexnum none{};
            complexnum* y1 = jx::Data(y1H);
            err = na > 0 ? qxCxIIRReSigDirectFiltering(jx::Data(xH), n, jx::Data(aH), y1 ? y1 : &none, na,
                                                       jx::Data(bH), jx::Data(x1H), nb, jx::Data(yH))
                         : qxCxIIRReSigDirectFiltering(jx::Data(xH), n, nullptr, nullptr, 0, jx::Data(bH),
                                                       jx::Data(x1H), nb, jx::Data(yH));
        }
    }
    if (err < 0) jx::Empty(yH);
    return err;
}
