// Parametric window entry points.
#include "JX/source/windows/WindowsFrame.h"

using jxwin::Run;

// Applies windows shaped by one or two scalars, which Run passes to the core after the data and
// count. The entries with a dsperr argument wrap the plain ones: they return 0 whatever happens
// and deliver the code through dsperr, so a caller passing null there cannot see a failure.
errnum CosTaperedH(FlNum1DH xHandle, floatnum r) { return Run(xHandle, qxCosTaperedWin, r); }
errnum CxCosTaperedH(CxNum1DH xHandle, floatnum r) { return Run(xHandle, qxCxCosTaperedWin, r); }
// This entry has no ratio argument and fixes r at 0.2.
errnum CosTapered(FlNum1DH xHandle, errnum* dsperr) { return jxwin::Report(dsperr, CosTaperedH(xHandle, 0.2)); }

errnum DolChebyWinH(FlNum1DH xHandle, floatnum s, intnum sym) { return Run(xHandle, qxDolphChebyshevWin, s, sym); }
errnum CxDolChebyWinH(CxNum1DH xHandle, floatnum s, intnum sym)
{
    return Run(xHandle, qxCxDolphChebyshevWin, s, sym);
}

errnum ExpWinH(FlNum1DH xHandle, floatnum final) { return Run(xHandle, qxExpWin, final); }
errnum CxExpWinH(CxNum1DH xHandle, floatnum final) { return Run(xHandle, qxCxExpWin, final); }
// final is dereferenced before the window runs, so it must point to a value even though dsperr may
// be null.
errnum ExpWindEKP(FlNum1DH xHandle, floatnum* final, errnum* dsperr)
{
    return jxwin::Report(dsperr, ExpWinH(xHandle, *final));
}

errnum ForceWinH(FlNum1DH xHandle, floatnum duty) { return Run(xHandle, qxForceWin, duty); }
errnum CxForceWinH(CxNum1DH xHandle, floatnum duty) { return Run(xHandle, qxCxForceWin, duty); }
// As in ExpWindEKP, the parameter comes by pointer and must not be null.
errnum ForceWindEKP(FlNum1DH xHandle, floatnum* duty, errnum* dsperr)
{
    return jxwin::Report(dsperr, ForceWinH(xHandle, *duty));
}

errnum GaussWinH(FlNum1DH xHandle, floatnum stdDev, intnum sym) { return Run(xHandle, qxGaussianWin, stdDev, sym); }
errnum CxGaussWinH(CxNum1DH xHandle, floatnum stdDev, intnum sym)
{
    return Run(xHandle, qxCxGaussianWin, stdDev, sym);
}

errnum KaiserH(FlNum1DH xH, floatnum beta) { return Run(xH, qxKsrWin, beta); }
errnum CxKaiserH(CxNum1DH xH, floatnum beta) { return Run(xH, qxCxKsrWin, beta); }
errnum Kaiser_Bessel(FlNum1DH xH, floatnum* beta, errnum* dsperr) { return jxwin::Report(dsperr, KaiserH(xH, *beta)); }
