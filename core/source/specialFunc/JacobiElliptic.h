// Jacobi elliptic functions sn, cn, dn of u with parameter m, and the amplitude.
#pragma once
#include "kestrel/types.h"

// Returns am(u | m) and stores cn, sn, dn through the pointers that are not null.
// NaN or m outside [0, 1]: returns NaN and writes nothing.
floatnum qxJacobiEllipticI(floatnum _u, floatnum _k, floatnum* _cn, floatnum* _sn, floatnum* _dn);
floatnum Cn(floatnum _u, floatnum _k);
floatnum Sn(floatnum _u, floatnum _k);
floatnum Dn(floatnum _u, floatnum _k);
