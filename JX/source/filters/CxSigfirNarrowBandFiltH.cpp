// CxSigFIRnarrowFilter_head: the real and imaginary parts through a narrow-band
// design, one after the other.
#include "JX/source/filters/NarrowBandFrame.h"
#include "kestrel/filters.h"
#include "utility/ZEBMemoryAllocate.h"

// Reads the design from the cluster, sizes yH to the length that gives, and filters each part
// through real scratch buffers. The return value is nonzero only when the host fails to resize yH;
// other failures are reported in dsperr alone.
errnum CxSigFIRnarrowFilter_head(CxNum1DH xH, CoefClust* coefC, CxNum1DH yH, errnum* dsperr)
{
    *dsperr = 0;
    const int32 n = jx::Count(xH);
    if (n <= 0) {
        *dsperr = kx::kEmptyArrayErr;
        return 0;
    }
    ZEBCoefStruct s;
    int64_t len = 0;
    // A cluster that cannot describe a design is refused before yH is touched.
    if ((*dsperr = jxf::ReadCluster(coefC, n, &s, &len)) != 0) return 0;
    // Sizing yH to len would otherwise resize the input as well.
    if (jx::SameHandle(yH, xH)) {
        *dsperr = kx::kFIRParamsErr;
        return 0;
    }
    const int32 rc = jx::SetSize(yH, len);
    if (rc != 0) {
        *dsperr = kx::kOutOfMemoryErr;
        jx::Empty(yH);
        return rc;
    }
    floatnum *in = nullptr, *out = nullptr;
    // If the first request fails, out stays null, which the release tests below rely on.
    if (ZEBAllocateMem(&in, static_cast<size_t>(n) * sizeof(floatnum)) != 0 || !in ||
        ZEBAllocateMem(&out, static_cast<size_t>(len) * sizeof(floatnum)) != 0 || !out) {
        *dsperr = kx::kOutOfMemoryErr;
    } else {
        const complexnum* x = jx::Data(xH);
        complexnum* y = jx::Data(yH);
        for (int part = 0; part < 2 && *dsperr == 0; ++part) {
            for (int32 i = 0; i < n; ++i) in[i] = part ? x[i].im : x[i].re;
            *dsperr = qxFIRNarrowBandFiltering(in, n, s, out);
            // A positive code still copies this part, but it ends the loop and yH is emptied
            // below.
            if (*dsperr < 0) break;
            for (int64_t i = 0; i < len; ++i) (part ? y[i].im : y[i].re) = out[i];
        }
    }
    if (in) ZEBDisposeMem(in);
    if (out) ZEBDisposeMem(out);
    if (*dsperr != 0) jx::Empty(yH);
    return 0;
}
