// Fixed-shape window entry points; the cores write back into the signal.
#include "JX/source/windows/WindowsFrame.h"

using jxwin::Run;

// Each signal entry hands one core to Run, which calls it on the array's data and count, empties
// the array on a nonzero code and returns that code.
errnum TriangleWinH(FlNum1DH xH) { return Run(xH, qxTriWin); }
errnum CxTriangleWinH(CxNum1DH xH) { return Run(xH, qxCxTriWin); }
errnum TriangleWin(FlNum1DH xH, errnum* dsperr) { return jxwin::Report(dsperr, TriangleWinH(xH)); }

// The core's parameter types are deduced apart from the arguments, so nullptr converts to the
// pointer type the core declares; a plain 0 would arrive as an int and not compile.
errnum BartHannWinH(FlNum1DH xHandle) { return Run(xHandle, qxBartHannWin, nullptr); }
errnum CxBartHannWinH(CxNum1DH xHandle) { return Run(xHandle, qxCxBartHannWin, nullptr); }
errnum BohmanWinH(FlNum1DH xHandle) { return Run(xHandle, qxBohmanWin, nullptr); }
errnum CxBohmanWinH(CxNum1DH xHandle) { return Run(xHandle, qxCxBohmanWin, nullptr); }
errnum ParzenWinH(FlNum1DH xHandle) { return Run(xHandle, qxParzenWin, nullptr); }
errnum CxParzenWinH(CxNum1DH xHandle) { return Run(xHandle, qxCxParzenWin, nullptr); }
errnum WelchWinH(FlNum1DH xHandle) { return Run(xHandle, qxWelchWin, nullptr); }
errnum CxWelchWinH(CxNum1DH xHandle) { return Run(xHandle, qxCxWelchWin, nullptr); }
