// The frame of the point entry points: -20003 for an empty first array and -20008 for
// mismatched sizes return at once with the outputs as they were; the outputs are then
// sized in order, and a failed resize or a core error empties them all.
#pragma once
#include "JX/source/frame/JXFrame.h"

namespace jx {

template <size_t N>
inline errnum CheckPoints(FlNum1DH (&in)[N], int32* n)
{
    *n = Count(in[0]);
    if (*n < 1) return kx::kEmptyArrayErr;
    for (size_t i = 1; i < N; ++i)
        if (Count(in[i]) != *n) return kx::kInconsistentSizesErr;
    return 0;
}

// Sizes the outputs to n, runs core, and empties every output on a non-zero code.
template <size_t M, class Core>
inline errnum RunPoints(FlNum1DH (&out)[M], int32 n, Core core)
{
    errnum err = 0;
    for (size_t i = 0; i < M && err == 0; ++i) err = ResizeErr(SetSize(out[i], n));
    if (err == 0) err = core();
    if (err != 0)
        for (size_t i = 0; i < M; ++i) Empty(out[i]);
    return err;
}

}  // namespace jx
