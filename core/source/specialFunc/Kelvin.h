// Kelvin functions of integer order n: ber_n(x) + i bei_n(x) = J_n(x e^(3 pi i/4)),
// ker_n(x) + i kei_n(x) = e^(-n pi i/2) K_n(x e^(pi i/4)).
#pragma once
#include "kestrel/types.h"

floatnum qxBer(intnum _n, floatnum _x);
floatnum qxBei(intnum _n, floatnum _x);
floatnum qxKer(intnum _n, floatnum _x);  // x > 0
floatnum qxKei(intnum _n, floatnum _x);  // x > 0
