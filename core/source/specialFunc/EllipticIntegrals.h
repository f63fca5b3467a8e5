// Complete and incomplete elliptic integrals of the first and second kind. The
// second argument is always the parameter m (the squared modulus), 0 <= m <= 1.
#pragma once
#include "kestrel/types.h"

floatnum qxCompleteEllipticI1(floatnum _x);          // K(m)
floatnum qxCompleteEllipticI2(floatnum _x);          // E(m)
floatnum qxEllipticI1(floatnum _p, floatnum _k);     // F(phi | m)
floatnum qxEllipticI2(floatnum _p, floatnum _k);     // E(phi | m)
