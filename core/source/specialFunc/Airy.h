// Airy functions of real argument.
#pragma once
#include "kestrel/types.h"

// Ai(x) and Bi(x) into *_ai and *_bi (both required); Ai'(x) and Bi'(x) are
// computed when either derivative pointer is given and written to each one given.
void qxAiry(floatnum _x, floatnum* _ai, floatnum* _bi, floatnum* _dai, floatnum* _dbi);
floatnum qxAi(floatnum x);
floatnum qxBi(floatnum x);
