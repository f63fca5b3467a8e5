// Riffle entry points: the array is permuted in place and the index array sized
// to match; a negative code empties both. The two must be different handles.
#include "JX/source/signalgen/SignalGenFrame.h"
#include "signalGen/SignalGen.h"

namespace {

template <class Block, class Core>
errnum RiffleEntry(Block** xH, sizenum1DH riffleIndxH, Core core)
{
    const sizenum n = jx::Count(xH);
    // One handle for the values and the indices would hold only the indices
    // afterwards, the values lost under a success code: refused.
    errnum err = n <= 0                          ? kx::kEmptyArrayErr
                 : jx::SameHandle(xH, riffleIndxH) ? kx::kInconsistentSizesErr
                                                   : jx::ResizeErr(jx::SetSize(riffleIndxH, n));
    if (err == 0) err = core(jx::Data(xH), n, jx::Data(riffleIndxH));
    if (err < 0) jx::EmptyAll(xH, riffleIndxH);
    return err;
}

}  // namespace

errnum RiffleArrayDBL_head(FlNum1DH xH, sizenum1DH riffleIndxH, intnum theSeed, RNGState* s)
{
    return RiffleEntry(xH, riffleIndxH, [&](floatnum* x, sizenum n, sizenum* idx) {
        return qxRiffleArrayDBL(n, theSeed, x, &s->XSeed, &s->YSeed, &s->ZSeed, idx);
    });
}

errnum RiffleArrayCDB_head(CxFlNum1DH xH, sizenum1DH riffleIndxH, intnum theSeed, RNGState* s)
{
    return RiffleEntry(xH, riffleIndxH, [&](complexnum* x, sizenum n, sizenum* idx) {
        return qxRiffleArrayCDB(n, theSeed, x, &s->XSeed, &s->YSeed, &s->ZSeed, idx);
    });
}

errnum RiffleArrayInt_head(Int1DH xH, sizenum1DH riffleIndxH, intnum theSeed, RNGState* s)
{
    return RiffleEntry(xH, riffleIndxH, [&](intnum* x, sizenum n, sizenum* idx) {
        return qxRiffleArrayInt(n, theSeed, x, &s->XSeed, &s->YSeed, &s->ZSeed, idx);
    });
}

errnum RiffleIntNum_head(Int1DH riffleH, intnum sizein, intnum theSeed, RNGState* s)
{
    return jxsg::Result(riffleH, sizein < 1 ? kx::kEmptyArrayErr : 0, sizein, [&](intnum* x, sizenum n) {
        return qxRiffleIntNum(n, theSeed, x, &s->XSeed, &s->YSeed, &s->ZSeed);
    });
}
