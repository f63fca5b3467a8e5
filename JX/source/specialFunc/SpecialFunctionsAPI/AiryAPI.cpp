// Host entry point of the Airy functions.
#include "kestrel/specialfunc.h"
#include "specialFunc/Airy.h"

void JX_Airy(floatnum _x, floatnum* _ai, floatnum* _bi, floatnum* _dai, floatnum* _dbi)
{
    qxAiry(_x, _ai, _bi, _dai, _dbi);
}
