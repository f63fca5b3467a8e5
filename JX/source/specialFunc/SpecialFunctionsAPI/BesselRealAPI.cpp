// Host entry points of the real-order and spherical Bessel functions.
#include "kestrel/specialfunc.h"
#include "specialFunc/RealBessel.h"
#include "specialFunc/SphericalBessel.h"

void JX_BesselJr(floatnum _r, floatnum _x, floatnum* _jr) { *_jr = qxJr(_r, _x); }
void JX_BesselYr(floatnum _r, floatnum _x, floatnum* _yr) { *_yr = qxYr(_r, _x); }
void JX_BesselJs(intnum _n, floatnum _x, floatnum* _js) { *_js = qxJs(_n, _x); }
void JX_BesselYs(intnum _n, floatnum _x, floatnum* _ys) { *_ys = qxYs(_n, _x); }
