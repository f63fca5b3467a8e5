// Host entry points of the Gauss hypergeometric function. The host passes x first.
#include "kestrel/specialfunc.h"
#include "specialFunc/Hypergeometric.h"

void JX_Gauss_2011(floatnum _x, floatnum _a, floatnum _b, floatnum _c, floatnum* _gauss)
{
    *_gauss = qxGaussHypergeometric(_a, _b, _c, _x);
}

void JX_Gauss(floatnum _x, floatnum _a, floatnum _b, floatnum _c, floatnum* _gauss)
{
    *_gauss = qxGaussHG(_a, _b, _c, _x);
}
