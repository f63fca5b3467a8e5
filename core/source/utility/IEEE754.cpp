#include "utility/IEEE754.h"

#include <cmath>

const InitializedDouble iDNaN = {{0u, 0x7FF80000u}};
const InitializedDouble iDInf = {{0u, 0x7FF00000u}};

int IsInf(double x)
{
    if (std::isinf(x)) return x > 0 ? 1 : -1;
    return 0;
}

int IsNaN(double x) { return std::isnan(x) ? 1 : 0; }

unsigned long QueryFPU(int) { return 0; }

// Deliberately empty: the special functions report through it but return their
// value whatever it does.
void SetExceptionState(int, unsigned long) {}
