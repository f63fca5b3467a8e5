// Host entry points of the elliptic integrals and the Jacobi elliptic functions.
// The host's _k is the parameter m, _a the amplitude.
#include <cmath>

#include "kestrel/specialfunc.h"
#include "specialFunc/EllipticIntegrals.h"
#include "specialFunc/JacobiElliptic.h"

void JX_Elliptic1(floatnum _k, floatnum _a, floatnum* _el1)
{
    *_el1 = std::isnan(_a) ? qxCompleteEllipticI1(_k) : qxEllipticI1(_a, _k);
}

void JX_Elliptic1_85(floatnum _k, floatnum _a, floatnum* _el1, intnum funcType)
{
    *_el1 = funcType == 1 ? qxCompleteEllipticI1(_k) : qxEllipticI1(_a, _k);
}

void JX_Elliptic2(floatnum _k, floatnum _a, floatnum* _el2)
{
    *_el2 = std::isnan(_a) ? qxCompleteEllipticI2(_k) : qxEllipticI2(_a, _k);
}

void JX_Elliptic2_85(floatnum _k, floatnum _a, floatnum* _el2, intnum funcType)
{
    *_el2 = funcType == 1 ? qxCompleteEllipticI2(_k) : qxEllipticI2(_a, _k);
}

void JX_EllipticJ(floatnum _u, floatnum _k, floatnum* _cn, floatnum* _sn, floatnum* _dn, floatnum* _phi)
{
    floatnum phi = qxJacobiEllipticI(_u, _k, _cn, _sn, _dn);
    if (_phi) *_phi = phi;
}
