// Statistics wrappers with one double result: the code goes to the code argument
// and any nonzero code leaves NaN in the result.
#pragma once
#include "JX/source/frame/JXFrame.h"

namespace jx {
inline errnum ReportScalar(errnum code, floatnum* result, errnum* err)
{
    if (code != 0) SetNaN(result);
    *err = code;
    return 0;
}
}  // namespace jx
