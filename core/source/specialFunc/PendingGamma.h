// TEMPORARY stand-in for ln Gamma (x > 0) until the gamma family is merged.
#pragma once
#include <cmath>

inline double PendingLnGamma(double x) { return std::lgamma(x); }
