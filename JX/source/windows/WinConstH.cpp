// Window constants, scaled and symmetric windows of any catalogue code.
#include "JX/source/windows/WindowsFrame.h"

namespace {
// Computes window constants and applies scaled or symmetric windows chosen by code. Where a caller
// may pass null for the constants, OrScratch gives the core a local struct instead, which must
// outlive the core call. The two constant entries mark failure with NaN, while the windowing
// entries empty the signal through InPlace.
WindowConst* OrScratch(WindowConst* cst, WindowConst& scratch) { return cst ? cst : &scratch; }
void SetNaN(WindowConst* cst)
{
    if (cst) jx::SetNaN(&cst->enbw, &cst->coherentgain);
}
}  // namespace

errnum NumWinConstH(FlNum1DH coefH, WindowConst* cst)
{
    WindowConst scratch;
    const errnum err = qxNumericWinConst(jx::Data(coefH), jx::Count(coefH), OrScratch(cst, scratch));
    // Any nonzero code overwrites the results here, whereas WinConstByNameH does so just for
    // negative codes and keeps the constants on a positive one.
    if (err != 0) SetNaN(cst);
    return err;
}

errnum WinConstByNameH(sizenum size, intnum winType, floatnum winParameter, WindowConst* cst)
{
    WindowConst scratch;
    const errnum err =
        size <= 0 ? kx::kEmptyArrayErr : qxWinConstByName(size, winType, winParameter, OrScratch(cst, scratch));
    if (err < 0) SetNaN(cst);
    return err;
}

errnum ScaledWinH(FlNum1DH xHandle, intnum winType, floatnum para, WindowConst* cst)
{
    WindowConst scratch;
    return jxwin::InPlace(xHandle, [&](floatnum* x, sizenum n) {
        return qxScaledWindow(x, n, winType, para, OrScratch(cst, scratch));
    });
}
errnum CxScaledWinH(CxNum1DH xHandle, intnum winType, floatnum para, WindowConst* cst)
{
    WindowConst scratch;
    return jxwin::InPlace(xHandle, [&](complexnum* x, sizenum n) {
        return qxCxScaledWindow(x, n, winType, para, OrScratch(cst, scratch));
    });
}
errnum SymmWinH(FlNum1DH xHandle, intnum winType, floatnum para)
{
    // This core takes the window code before the data, so Run, which puts data and count first,
    // does not fit and a lambda reorders the arguments.
    return jxwin::InPlace(xHandle, [&](floatnum* x, sizenum n) { return qxSymmWindow(winType, x, n, para); });
}
errnum CxSymmWinH(CxNum1DH xHandle, intnum winType, floatnum para)
{
    return jxwin::InPlace(xHandle, [&](complexnum* x, sizenum n) { return qxCxSymmWindow(winType, x, n, para); });
}
