// The four-lane (AVX2) form of lane_split.inc; compiled with its target flag and no FMA
// (CMakeLists.txt). Built without the flag, the unit only provides an empty filler.
#include "yvfft/lanes/lane_prelude.h"

#if defined(__AVX2__)
#define YV_LANE_BYTES 32
#define YV_LANE_NS yvavx2
#define YV_LANE_FILL yvfft_FillAvx2Split
#include "yvfft/lanes/lane_split.inc"
#else
void yvfft_FillAvx2Split(YVLaneSteps*) {}
#endif
