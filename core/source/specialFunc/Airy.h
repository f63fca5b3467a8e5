// Airy functions of real argument.
#pragma once
#include "kestrel/types.h"

// Ai(x) into *_ai and Bi(x) into *_bi; Ai'(x) and Bi'(x) are computed when
// either derivative pointer is given. Each output is written only where its
// pointer is not null.
void qxAiry(floatnum _x, floatnum* _ai, floatnum* _bi, floatnum* _dai, floatnum* _dbi);
floatnum qxAi(floatnum x);
floatnum qxBi(floatnum x);
