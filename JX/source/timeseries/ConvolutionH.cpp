// 1-D convolution and correlation entry points.
#include <cstdint>
#include <cstring>

#include "JX/source/transform/FrontEnd.h"
#include "kestrel/timeseries.h"
#include "timeSeries/TimeSeries.h"

namespace {

// An input that is also the output handle is read from a copy taken before the
// output's resize (which may move it) and before the core clears the output.
template <class Block>
struct Input {
    jx::Elem<Block>* copy = nullptr;
    const jx::Elem<Block>* data = nullptr;
    int32 n = 0;
    errnum Take(Block** in, Block** out)
    {
        n = jx::Count(in);
        data = jx::Data(in);
        if (n < 1 || !jxt::SameHandle(in, out)) return 0;
        errnum err = jxt::PaddedCopy(data, n, n, &copy);
        data = copy;
        return err;
    }
    ~Input() { FreeScratch(copy); }
};

inline bool KnownDomain(intnum domain) { return domain == 0 || domain == 1; }

// Frame of Convolution, Rxy80 and Rxy: the code goes to *dsperr, the result is 0,
// and every error leaves cHandle empty. An unknown domain is refused here: the
// cores would report success over an output they never wrote.
template <class Core>
errnum DsperrFrame(FlNum1DH xHandle, FlNum1DH yHandle, FlNum1DH cHandle, intnum* domain, errnum* dsperr, Core core)
{
    *dsperr = 0;
    Input<FlNum1D> x, y;
    errnum err = (jx::Count(xHandle) < 1 || jx::Count(yHandle) < 1) ? kx::kEmptyArrayErr : 0;
    if (err == 0 && !KnownDomain(*domain)) err = kx::kSelectorErr;
    if (err == 0) err = x.Take(xHandle, cHandle);
    if (err == 0) err = y.Take(yHandle, cHandle);
    if (err == 0) err = jx::ResizeErr(jx::SetSize(cHandle, static_cast<int64_t>(x.n) + y.n - 1));
    if (err == 0) err = core(x.data, x.n, y.data, y.n, *domain, jx::Data(cHandle));
    if (err != 0) jx::Empty(cHandle);
    *dsperr = err;
    return 0;
}

}  // namespace

errnum Convolution(FlNum1DH xHandle, FlNum1DH yHandle, FlNum1DH cHandle, intnum* domain, errnum* dsperr)
{
    return DsperrFrame(xHandle, yHandle, cHandle, domain, dsperr, qxConvolve);
}

errnum Rxy80(FlNum1DH xHandle, FlNum1DH yHandle, FlNum1DH cHandle, intnum* domain, intnum norm, errnum* dsperr)
{
    return DsperrFrame(xHandle, yHandle, cHandle, domain, dsperr,
                       [norm](const floatnum* x, sizenum nx, const floatnum* y, sizenum ny, intnum d, floatnum* z) {
                           return qxCorrelate(x, nx, y, ny, d, z, norm);
                       });
}

errnum Rxy(FlNum1DH xHandle, FlNum1DH yHandle, FlNum1DH cHandle, intnum* domain, errnum* dsperr)
{
    return Rxy80(xHandle, yHandle, cHandle, domain, 0, dsperr);
}

errnum AutoCorrelation80(FlNum1DH xHandle, intnum norm, errnum* dsperr)
{
    *dsperr = 0;
    const int32 n = jx::Count(xHandle);
    if (n < 1) {
        *dsperr = kx::kEmptyArrayErr;
        return 0;
    }
    floatnum* w = nullptr;
    errnum err = jxt::PaddedCopy(jx::Data(xHandle), n, n, &w);
    if (err == 0) err = jx::ResizeErr(jx::SetSize(xHandle, 2 * static_cast<int64_t>(n) - 1));
    // The same address twice selects the autocorrelation path of the core.
    if (err == 0) err = qxCorrelate(w, n, w, n, 1, jx::Data(xHandle), norm);
    FreeScratch(w);
    *dsperr = err;
    return 0;
}

errnum AutoCorrelation(FlNum1DH xHandle, errnum* dsperr)
{
    return AutoCorrelation80(xHandle, 0, dsperr);
}

errnum CxConvolution(CxFlNum1DH xHandle, CxFlNum1DH yHandle, CxFlNum1DH cHandle, intnum Domain, intnum ConvOrCorr,
                     intnum Norm)
{
    if (jx::Count(xHandle) < 1 || jx::Count(yHandle) < 1) return kx::kEmptyArrayErr;
    Input<CxFlNum1D> x, y;
    errnum err = x.Take(xHandle, cHandle);
    if (err == 0) err = y.Take(yHandle, cHandle);
    if (err == 0) err = jx::SetSize(cHandle, static_cast<int64_t>(x.n) + y.n - 1);  // the host's code
    if (err == 0 && ConvOrCorr != 0 && (Norm < 0 || Norm > 2)) err = kx::kSelectorErr;
    if (err == 0)
        err = ConvOrCorr == 0 ? qxCxConvolve(x.data, x.n, y.data, y.n, jx::Data(cHandle), Domain)
                              : qxCxCorrelation(x.data, x.n, y.data, y.n, jx::Data(cHandle), Domain, Norm);
    if (err != 0) jx::Empty(cHandle);
    return err;
}
