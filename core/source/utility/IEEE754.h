// Shared NaN and infinity constants, scalar classification and the special
// functions' exception hook.
#pragma once
#include <cstdint>
#include <cstring>
#include "kestrel/types.h"

union InitializedDouble {
    uintnum u8i[2];  // low word first
    floatnum d;
};

extern const InitializedDouble iDNaN;  // bits 0x7FF8000000000000
extern const InitializedDouble iDInf;  // bits 0x7FF0000000000000

int IsInf(double x);
int IsNaN(double x);
unsigned long QueryFPU(int _remove);

// Exception codes passed to SetExceptionState.
enum {
    kExcDomain = 0,
    kExcPole = 1,
    kExcOverflow = 2,
    kExcUnderflow = 3,
    kExcPrecision = 4
};
void SetExceptionState(int _set, unsigned long _exception);

namespace kx {
inline double NaN() { return iDNaN.d; }
inline double Inf() { return iDInf.d; }
}  // namespace kx
