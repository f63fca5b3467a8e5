// Host entry points of the Kelvin functions; the argument comes first.
#include "kestrel/specialfunc.h"
#include "specialFunc/Kelvin.h"

void JX_KelvinI(floatnum _x, intnum _n, floatnum* _ber, floatnum* _bei)
{
    *_ber = qxBer(_n, _x);
    *_bei = qxBei(_n, _x);
}

void JX_KelvinK(floatnum _x, intnum _n, floatnum* _ker, floatnum* _kei)
{
    *_ker = qxKer(_n, _x);
    *_kei = qxKei(_n, _x);
}
