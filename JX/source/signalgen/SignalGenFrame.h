// The two entry styles of the signal generators.
#pragma once
#include "JX/source/frame/JXFrame.h"

namespace jxsg {

inline errnum NoCheck(sizenum) { return 0; }

// Out-parameter style: *dsperr = 0 first; a size <= 0 gives -20003 there with the
// output emptied; otherwise pre(n) runs before the resize and, when non-zero, goes
// to *dsperr with the output emptied after the resize; a failed resize empties the
// output, puts -20001 in *dsperr and returns the host's own code; otherwise the
// core's code goes to *dsperr and a non-zero one empties the output. The result
// is 0, or with codeAsResult the core's non-zero code.
template <class Block, class Pre, class Core>
errnum OutParam(Block** xH, const sizenum* size, errnum* dsperr, Pre pre, Core core, bool codeAsResult = false)
{
    *dsperr = 0;
    const sizenum n = *size;
    if (n <= 0) {
        *dsperr = kx::kEmptyArrayErr;
        jx::Empty(xH);
        return 0;
    }
    const errnum checked = pre(n);
    const int32 rc = jx::SetSize(xH, n);
    if (rc != 0) {
        jx::Empty(xH);
        *dsperr = kx::kOutOfMemoryErr;
        return rc;
    }
    if (checked != 0) {
        *dsperr = checked;
        jx::Empty(xH);
        return 0;
    }
    const errnum err = core(jx::Data(xH), n);
    *dsperr = err;
    if (err != 0) jx::Empty(xH);
    return codeAsResult ? err : 0;
}

template <class Block, class Core>
errnum OutParam(Block** xH, const sizenum* size, errnum* dsperr, Core core, bool codeAsResult = false)
{
    return OutParam(xH, size, dsperr, NoCheck, core, codeAsResult);
}

// Result style: the entry's own checks (checked), then the resize to n (-20001),
// then the core; a negative code empties the output and is the result.
template <class Block, class Core>
errnum Result(Block** xH, errnum checked, sizenum n, Core core)
{
    errnum err = checked;
    if (err == 0) err = jx::ResizeErr(jx::SetSize(xH, n));
    if (err == 0) err = core(jx::Data(xH), n);
    if (err < 0) jx::Empty(xH);
    return err;
}

}  // namespace jxsg
