// Traces of real and complex matrices (the leading square part's diagonal).
#include "JX/source/linalg/LAFrame.h"
#include "kestrel/linalg.h"
#include "linalg/LinAlg.h"

namespace {

// Non-square input is accepted, since rows and cols are passed separately. The function result is
// 0 on every path; the code goes out through dsperr.
template <class Block, class T, class Core>
int32 Trace(Block** x, T* trace, errnum* dsperr, Core core)
{
    jxla::Dsperr d(dsperr);
    const int32 rows = jxla::Rows(x), cols = jxla::Cols(x);
    // Starting from kEmptyArrayErr sends an empty matrix past the core to the NaN result.
    errnum e = kx::kEmptyArrayErr;
    if (rows >= 1 && cols >= 1) e = jxla::Locked(&gZEBMutex, [&] { return core(jx::Data(x), rows, cols, trace); });
    if (e != 0) jxla::SetNaN(trace);
    d.Set(e);
    return 0;
}

}  // namespace

int32 Trace_head(FlNum2DH xH, floatnum* trace, errnum* dsperr) { return Trace(xH, trace, dsperr, qxTrace); }

int32 CxTrace_head(CxFlNum2DH xH, complexnum* trace, errnum* dsperr) { return Trace(xH, trace, dsperr, qxCxTrace); }
