// The four-lane (AVX2) form of lane_c2c.inc, slice 0 (with the filler); compiled with
// its target flag and no FMA (CMakeLists.txt). Built without the flag, the unit only
// provides an empty filler.
#include "yvfft/lanes/lane_prelude.h"

#if defined(__AVX2__)
#define YV_LANE_BYTES 32
#define YV_LANE_NS yvavx2
#define YV_LANE_FILL yvfft_FillAvx2C2C
#define YV_C2C_SLICE 0
#include "yvfft/lanes/lane_c2c.inc"
#else
void yvfft_FillAvx2C2C(YVLaneSteps*) {}
#endif
