// Complex Bessel, Hankel, spherical Bessel and Airy functions of one complex
// argument, one value per call. scale 0: the function; 1: its exponentially
// scaled form (J, Y, j, y by exp(-|Im z|); I by exp(-|Re z|); K by exp(z); H(1),
// h(1) by exp(-iz), H(2), h(2) by exp(iz); Ai, Ai' by exp(zeta), Bi, Bi' by
// exp(-|Re zeta|), zeta = 2/3 z^(3/2)). Codes: 0; -23039 bad input; -20046
// overflow; +20006 reduced precision (value delivered); -20117 argument too
// large; -20062 no convergence; -20999 internal. result is untouched on -23039
// and -20117 and not to be used on -20046 and -20062.
#pragma once
#include "kestrel/types.h"

typedef errnum (*CxBesselFunc)(const complexnum* z, floatnum nu, intnum scale, complexnum* result);

errnum qxCxBesJ(const complexnum* z, floatnum nu, intnum scale, complexnum* result);
errnum qxCxBesY(const complexnum* z, floatnum nu, intnum scale, complexnum* result);
errnum qxCxBesI(const complexnum* z, floatnum nu, intnum scale, complexnum* result);
errnum qxCxBesK(const complexnum* z, floatnum nu, intnum scale, complexnum* result);
// kind 1 or 2.
errnum qxCxBesH(const complexnum* z, floatnum nu, intnum kind, intnum scale, complexnum* result);
// id 0: the function, 1: its derivative.
errnum qxCxAiry(const complexnum* z, intnum id, intnum scale, complexnum* result);
errnum qxCxBiry(const complexnum* z, intnum id, intnum scale, complexnum* result);
// sqrt(pi/(2z)) func(nu + 1/2, z); z = 0 is rejected.
errnum qxCxSphericalBessel(complexnum* z, floatnum nu, intnum scale, complexnum* result, CxBesselFunc func);
errnum qxCxBesJs(const complexnum* z, floatnum nu, intnum scale, complexnum* result);
errnum qxCxBesYs(const complexnum* z, floatnum nu, intnum scale, complexnum* result);
errnum qxCxBesHs(const complexnum* z, floatnum nu, intnum kind, intnum scale, complexnum* result);
