// Transposes: real, and the complex conjugate transpose. No checks of their own:
// an empty input is the core's -20003.
#include "JX/source/linalg/LAFrame.h"
#include "kestrel/linalg.h"
#include "linalg/LinAlg.h"

namespace {

// Sizes c as cols(a) x rows(a) and runs the core; returns the host's code after a
// failed resize, else the core's code (a nonzero code empties c). With c the same
// handle as a (same element count, so the resize keeps the elements) the core
// transposes in place through its own temporary.
template <class Block, class Core>
int32 TransposeInto(Block** a, Block** c, Core core, errnum* code)
{
    const int32 rows = jxla::Rows(a), cols = jxla::Cols(a);
    const bool inPlace = jx::SameHandle(a, c);
    if (int32 host = jxla::Size2D(c, cols, rows)) {
        jxla::Empty(c);
        *code = kx::kOutOfMemoryErr;
        return host;
    }
    *code = jxla::Locked(&gZEBMutex, [&] { return core(jx::Data(a), rows, cols, inPlace ? nullptr : jx::Data(c)); });
    if (*code != 0) jxla::Empty(c);
    return 0;
}

}  // namespace

int32 Transpose_head(FlNum2DH aHandle, FlNum2DH cHandle)
{
    errnum code;
    int32 host = TransposeInto(aHandle, cHandle, qxTranspose, &code);
    return host != 0 ? host : code;
}

int32 CxTranspose_head(CxFlNum2DH aHandle, CxFlNum2DH cHandle, errnum* dsperr)
{
    jxla::Dsperr d(dsperr);
    errnum code;
    int32 host = TransposeInto(aHandle, cHandle, qxCxTranspose, &code);
    d.Set(code);
    return host;
}
