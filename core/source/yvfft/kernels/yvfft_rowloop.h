// Row loop shared by the real kernels that run one single kernel per row.
#pragma once
#include <cstddef>

#include "yvfft/kernels/yvfft_kernels.h"

template <int N, void (*Single)(floatnum*, floatnum*, std::ptrdiff_t, std::ptrdiff_t)>
inline void yvfftRowLoop(floatnum* x, floatnum* y, sizenum istride, sizenum ostride, sizenum rows)
{
    // Row elements lie rows*istride apart and output rows N*ostride; both products,
    // and i*N itself, need 64 bits.
    const std::ptrdiff_t is = istride, os = ostride, step = static_cast<std::ptrdiff_t>(rows) * is;
    for (sizenum i = 0; i < rows; ++i) Single(x + i * is, y + static_cast<std::ptrdiff_t>(i) * N * os, step, os);
}
