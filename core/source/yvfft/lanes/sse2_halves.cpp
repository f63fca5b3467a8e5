// The two-lane (SSE2, the baseline) form of lane_halves.inc: one row of a radix-32
// leaf in two lanes.
#include "yvfft/lanes/lane_prelude.h"

#define YV_LANE_BYTES 16
#define YV_LANE_NS yvsse2few
#define YV_LANE_FILL yvfft_FillSse2Few
#include "yvfft/lanes/lane_halves.inc"
