// The frame of the in-place numeric entry points: the code goes to *dsperr, and any
// code other than 0 empties the array and sets the listed scalars to NaN.
#pragma once
#include "JX/source/frame/JXFrame.h"

namespace jx {

template <class Block, class... Scalars>
inline errnum FinishInPlace(Block** h, errnum err, errnum* dsperr, Scalars*... nanOnError)
{
    *dsperr = err;
    if (err != 0) {
        Empty(h);
        SetNaN(nanOnError...);
    }
    return 0;
}

}  // namespace jx
