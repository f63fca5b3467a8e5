// Host entry point of the parabolic cylinder function; the host's order comes second.
#include "kestrel/specialfunc.h"
#include "specialFunc/ParabolicCylinder.h"

void JX_ParabolicCylinder(floatnum _x, floatnum _r, floatnum* _cylinder) { *_cylinder = qxParabolicCylinder(_r, _x); }
