// The eight- and four-lane form of lane_halves.inc in AVX-512 registers (VL: 32 of
// them for the four-lane groups too); compiled with the AVX-512F and VL flags and no
// FMA (CMakeLists.txt). Built without them, the unit only provides an empty filler.
#include "yvfft/lanes/lane_prelude.h"

#if defined(__AVX512F__) && defined(__AVX512VL__)
#define YV_LANE_BYTES 64
#define YV_LANE_NS yvavx512few
#define YV_LANE_FILL yvfft_FillAvx512VlFew
#include "yvfft/lanes/lane_halves.inc"
#else
void yvfft_FillAvx512VlFew(YVLaneSteps*) {}
#endif
