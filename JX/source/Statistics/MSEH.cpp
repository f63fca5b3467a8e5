/*
 * Computes the mean squared error between two arrays.
 */
#include "JX/source/frame/JXFrame.h"
#include "kestrel/statistics.h"
#include "statistics/DescriptiveStats.h"

errnum MSE_head(FlNum1DH xH, FlNum1DH yH, floatnum* mse, errnum* dsperr)
{
    *dsperr = 0;
    errnum err = qxMSE(jx::Data(xH), jx::Count(xH), jx::Data(yH), jx::Count(yH), mse);
    // Unlike most wrappers here, a positive code keeps the result.
    if (err < 0) jx::SetNaN(mse);
    *dsperr = err;
    return 0;
}
