// Host entry points of the modified Bessel functions.
#include "kestrel/specialfunc.h"
#include "specialFunc/BesselInteger.h"

void JX_BesselIr(floatnum _r, floatnum _x, floatnum* _ir) { *_ir = qxIr(_r, _x); }

void JX_BesselKn(intnum _n, floatnum _x, floatnum* _kn) { *_kn = qxKn(_n, _x); }
