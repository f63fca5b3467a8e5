// Cosine-sum window entry points.
#include <type_traits>

#include "JX/source/windows/WindowsFrame.h"

namespace {
// Applies cosine-sum windows to a host array in place, emptying it on any nonzero code. GenCos
// takes the coefficients from a second array and passes their count along with them. The public
// entries differ in element type and in the scaled flag.
template <class Block>
errnum GenCos(Block** xH, FlNum1DH aH, intnum scaled)
{
    const floatnum* a = jx::Data(aH);
    const sizenum m = jx::Count(aH);
    // The choice must be made at compile time, because a core taking the other element type would
    // not compile against this block's data.
    if constexpr (std::is_same<Block, FlNum1D>::value)
        return jxwin::Run(xH, qxGenCosWin, a, m, scaled);
    else
        return jxwin::Run(xH, qxCxGenCosWin, a, m, scaled);
}
}  // namespace

errnum AllCosWinH(FlNum1DH xHandle, intnum winType, intnum scaled)
{
    return jxwin::Run(xHandle, qxAllCosWin, winType, scaled);
}
errnum CxAllCosWinH(CxNum1DH xHandle, intnum winType, intnum scaled)
{
    return jxwin::Run(xHandle, qxCxAllCosWin, winType, scaled);
}
errnum GenCosWinH(FlNum1DH xH, FlNum1DH aH) { return GenCos(xH, aH, 0); }
errnum ScaledGenCosWinH(FlNum1DH xH, FlNum1DH aH) { return GenCos(xH, aH, 1); }
errnum CxGenCosWinH(CxNum1DH xH, FlNum1DH aH) { return GenCos(xH, aH, 0); }
errnum ScaledCxGenCosWinH(CxNum1DH xH, FlNum1DH aH) { return GenCos(xH, aH, 1); }
