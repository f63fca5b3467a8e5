// The frame of every window entry point: the core works in place on the host
// array, and any non-zero code empties it.
#pragma once
#include "JX/source/frame/JXFrame.h"
#include "windows/Windows.h"

namespace jxwin {

// core(data, count) -> code
template <class Block, class Core>
errnum InPlace(Block** h, Core core)
{
    const errnum err = core(jx::Data(h), jx::Count(h));
    if (err != 0) jx::Empty(h);
    return err;
}

// The core called with the data, the count and the scalar arguments.
template <class Block, class T, class... P, class... A>
errnum Run(Block** h, errnum (*core)(T*, sizenum, P...), A... args)
{
    return InPlace(h, [&](T* x, sizenum n) { return core(x, n, args...); });
}

// The older entries: the code goes to *dsperr, the result is 0.
inline errnum Report(errnum* dsperr, errnum code)
{
    if (dsperr) *dsperr = code;
    return 0;
}

}  // namespace jxwin
