/*
 * Evaluates the normal distribution, returning the core's code directly.
 */
#include "kestrel/statistics.h"
#include "statistics/Statistics.h"

errnum NormDist_head(floatnum* x, floatnum* p) { return qxNDist(*x, p); }
