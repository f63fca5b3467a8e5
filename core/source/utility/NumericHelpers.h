// Small numeric helpers shared across families.
#pragma once
#include "kestrel/types.h"

floatnum qxCbrt(floatnum _x);
sizenum qxLog2(sizenum n);
floatnum qxArcCosh(floatnum x);

typedef int (*CompareProc)(const void*, const void*);
errnum qxQuickSort(void* base, sizenum num, sizenum width, CompareProc compareFunc);
