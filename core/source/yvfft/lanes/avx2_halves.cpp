// The four-lane (AVX2) form of lane_halves.inc; compiled with its target flag and no FMA
// (CMakeLists.txt). Built without the flag, the unit only provides an empty filler.
#include "yvfft/lanes/lane_prelude.h"

#if defined(__AVX2__)
#define YV_LANE_BYTES 32
#define YV_LANE_NS yvavx2few
#define YV_LANE_FILL yvfft_FillAvx2Few
#include "yvfft/lanes/lane_halves.inc"
#else
void yvfft_FillAvx2Few(YVLaneSteps*) {}
#endif
