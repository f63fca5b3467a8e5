/* Smoothing windows, applied in place: each sample of the caller's signal is
   multiplied by the window value for its position (pass ones to get the window
   itself). Windows are periodic (one period of length n) unless a symmetric form
   is asked for; a complex sample has both parts multiplied by the same value.

   Window type codes: 0 rectangle, 1 Hann, 2 Hamming, 3 Blackman-Harris 3-term,
   4 exact Blackman, 5 Blackman, 6 flat top, 7 Blackman-Harris 4-term,
   8 Blackman-Harris 7-term, 9 low sidelobe 5-term, 11 Blackman-Nuttall (cosine
   sums); 30 triangle, 31 Bartlett-Hann, 32 Bohman, 33 Parzen, 34 Welch (fixed
   shapes); 60 Kaiser (beta), 61 Dolph-Chebyshev (main-lobe to side-lobe ratio,
   linear), 62 Gaussian (standard deviation relative to the length). Every other
   code is invalid (-20061).

   The code is the function result; on a non-zero code the signal array is
   emptied. The older names with a dsperr argument report the code there and
   return 0. */
#ifndef KESTREL_WINDOWS_H
#define KESTREL_WINDOWS_H
#include "kestrel/types.h"

/* Equivalent noise bandwidth in bins, n*sum(w^2)/sum(w)^2, and coherent gain,
   sum(w)/n. Both NaN on error. */
typedef struct WindowConst {
    floatnum enbw;
    floatnum coherentgain;
} WindowConst;

/* Cosine sums, by code or with caller-given coefficients a0, a1, ... (signs
   alternate: w(j) = sum (-1)^k a_k cos(2 pi k j / n)). Scaled forms divide by a0. */
KESTREL_API errnum AllCosWinH(FlNum1DH xHandle, intnum winType, intnum scaled);
KESTREL_API errnum CxAllCosWinH(CxNum1DH xHandle, intnum winType, intnum scaled);
KESTREL_API errnum GenCosWinH(FlNum1DH xH, FlNum1DH aH);
KESTREL_API errnum ScaledGenCosWinH(FlNum1DH xH, FlNum1DH aH);
KESTREL_API errnum CxGenCosWinH(CxNum1DH xH, FlNum1DH aH);
KESTREL_API errnum ScaledCxGenCosWinH(CxNum1DH xH, FlNum1DH aH);

/* Window constants: of given samples (coefH unchanged; NaN on any non-zero code),
   or by code for a length (NaN on a negative code). Cosine-sum codes report their
   asymptotic table values. */
KESTREL_API errnum NumWinConstH(FlNum1DH coefH, WindowConst* cst);
KESTREL_API errnum WinConstByNameH(sizenum size, intnum winType, floatnum winParameter, WindowConst* cst);

/* Any catalogue code: the window scaled to unit coherent gain (cst gets the
   constants of the unscaled window), or the symmetric window. */
KESTREL_API errnum ScaledWinH(FlNum1DH xHandle, intnum winType, floatnum para, WindowConst* cst);
KESTREL_API errnum CxScaledWinH(CxNum1DH xHandle, intnum winType, floatnum para, WindowConst* cst);
KESTREL_API errnum SymmWinH(FlNum1DH xHandle, intnum winType, floatnum para);
KESTREL_API errnum CxSymmWinH(CxNum1DH xHandle, intnum winType, floatnum para);

/* Parametric windows. */
KESTREL_API errnum CosTaperedH(FlNum1DH xHandle, floatnum r);
KESTREL_API errnum CxCosTaperedH(CxNum1DH xHandle, floatnum r);
KESTREL_API errnum CosTapered(FlNum1DH xHandle, errnum* dsperr); /* r = 0.2 */
KESTREL_API errnum DolChebyWinH(FlNum1DH xHandle, floatnum s, intnum sym);
KESTREL_API errnum CxDolChebyWinH(CxNum1DH xHandle, floatnum s, intnum sym);
KESTREL_API errnum ExpWinH(FlNum1DH xHandle, floatnum final);
KESTREL_API errnum CxExpWinH(CxNum1DH xHandle, floatnum final);
KESTREL_API errnum ExpWindEKP(FlNum1DH xHandle, floatnum* final, errnum* dsperr);
KESTREL_API errnum ForceWinH(FlNum1DH xHandle, floatnum duty);
KESTREL_API errnum CxForceWinH(CxNum1DH xHandle, floatnum duty);
KESTREL_API errnum ForceWindEKP(FlNum1DH xHandle, floatnum* duty, errnum* dsperr);
KESTREL_API errnum GaussWinH(FlNum1DH xHandle, floatnum stdDev, intnum sym);
KESTREL_API errnum CxGaussWinH(CxNum1DH xHandle, floatnum stdDev, intnum sym);
KESTREL_API errnum KaiserH(FlNum1DH xH, floatnum beta);
KESTREL_API errnum CxKaiserH(CxNum1DH xH, floatnum beta);
KESTREL_API errnum Kaiser_Bessel(FlNum1DH xH, floatnum* beta, errnum* dsperr);

/* Fixed-shape windows. */
KESTREL_API errnum TriangleWinH(FlNum1DH xH);
KESTREL_API errnum CxTriangleWinH(CxNum1DH xH);
KESTREL_API errnum TriangleWin(FlNum1DH xH, errnum* dsperr);
KESTREL_API errnum BartHannWinH(FlNum1DH xHandle);
KESTREL_API errnum CxBartHannWinH(CxNum1DH xHandle);
KESTREL_API errnum BohmanWinH(FlNum1DH xHandle);
KESTREL_API errnum CxBohmanWinH(CxNum1DH xHandle);
KESTREL_API errnum ParzenWinH(FlNum1DH xHandle);
KESTREL_API errnum CxParzenWinH(CxNum1DH xHandle);
KESTREL_API errnum WelchWinH(FlNum1DH xHandle);
KESTREL_API errnum CxWelchWinH(CxNum1DH xHandle);

#endif
