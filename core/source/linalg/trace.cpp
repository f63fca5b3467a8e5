// Traces: the sum of the leading square part's diagonal, in index order.
#include "linalg/CxArith.h"
#include "linalg/LinAlg.h"
#include "utility/ErrorCodes.h"

namespace {
template <class T>
errnum Trace(const T* x, sizenum rows, sizenum cols, T* trace)
{
    if (rows < 1 || cols < 1) return kx::kEmptyArrayErr;
    // A rectangular matrix has only as many diagonal elements as its shorter side.
    const sizenum d = rows < cols ? rows : cols;
    T s = kxla::Zero(trace);
    // The step is cols + 1: a 2 x 3 matrix contributes elements 0 and 4.
    for (sizenum i = 0; i < d; ++i) s = kxla::Add(s, x[static_cast<size_t>(i) * (static_cast<size_t>(cols) + 1)]);
    *trace = s;
    // *trace is written only on success, once the sum is complete.
    return kx::kNoErr;
}
}  // namespace

errnum qxTrace(floatnum* x, sizenum rows, sizenum cols, floatnum* trace) { return Trace(x, rows, cols, trace); }
errnum qxCxTrace(complexnum* x, sizenum rows, sizenum cols, complexnum* trace) { return Trace(x, rows, cols, trace); }
