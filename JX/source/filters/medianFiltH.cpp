// MedianFilterEKP and MedianFilter81_H: running median of a host signal in place.
#include "JX/source/frame/JXFrame.h"
#include "filters/Smoothing.h"
#include "kestrel/filters.h"

errnum MedianFilterEKP(FlNum1DH xHandle, sizenum* rank, errnum* dsperr)
{
    floatnum* x = jx::Data(xHandle);
    *dsperr = qxMedianFilter(x, jx::Count(xHandle), *rank, *rank, x);
    // The signal is also the output, so any nonzero code costs the caller the input data.
    if (*dsperr != 0) jx::Empty(xHandle);
    return 0;
}

errnum MedianFilter81_H(FlNum1DH xH, sizenum rLeft, sizenum rRight)
{
    floatnum* x = jx::Data(xH);
    const errnum e = qxMedianFilter(x, jx::Count(xH), rLeft, rRight, x);
    // Unlike MedianFilterEKP, only a negative code empties the signal; a positive one is returned
    // with the data kept.
    if (e < 0) jx::Empty(xH);
    return e;
}
