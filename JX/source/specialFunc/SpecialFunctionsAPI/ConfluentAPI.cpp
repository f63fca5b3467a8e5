// Host entry points of Kummer's and Tricomi's functions. The host passes x
// first and calls the second parameter _b.
#include "kestrel/specialfunc.h"
#include "specialFunc/ConfluentHypergeometric.h"

void JX_Kummer(floatnum _x, floatnum _a, floatnum _b, floatnum* _kummer) { *_kummer = qxKummer(_a, _b, _x); }

void JX_Tricomi(floatnum _x, floatnum _a, floatnum _b, floatnum* _tricomi) { *_tricomi = qxTricomi(_a, _b, _x); }
