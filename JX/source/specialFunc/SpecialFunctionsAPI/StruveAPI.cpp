// Host entry point of the Struve function; the host's order comes second.
#include "kestrel/specialfunc.h"
#include "specialFunc/Struve.h"

void JX_Struve(floatnum _x, floatnum _v, floatnum* _struve) { *_struve = qxStruve(_v, _x); }
