// The four-lane (AVX2) form of lane_c2c.inc, slice 3: the steps of one group of
// radices; compiled with its target flag and no FMA (CMakeLists.txt). Built without
// the flag, the unit is empty.
#include "yvfft/lanes/lane_prelude.h"

#if defined(__AVX2__)
#define YV_LANE_BYTES 32
#define YV_LANE_NS yvavx2
#define YV_C2C_SLICE 3
#include "yvfft/lanes/lane_c2c.inc"
#endif
