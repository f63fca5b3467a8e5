// Bessel functions of integer order J_n, Y_n and the modified Bessel functions
// I_r (real order), I_n and K_n (integer order) of real argument.
#pragma once
#include <cstdint>

#include "kestrel/types.h"

floatnum qxJn(intnum _n, floatnum _x);   // J_n(x)
floatnum qxYn(intnum _n, floatnum _x);   // Y_n(x), x > 0
floatnum qxIn(intnum _n, floatnum _x);   // I_n(x)
floatnum qxKn(intnum _n, floatnum _x);   // K_n(x), x > 0
floatnum qxIr(floatnum _r, floatnum _x); // I_r(x); x >= 0 unless r is an integer

// True where a = |x| is small enough against the order n >= 1 for the power
// series below (Miller's recurrence cannot rescale fast enough there).
bool TinyArgument(int64_t n, double a);
// Power series of J_n (sign -1) or I_n (sign +1) at a = |x| >= 0, n >= 1, for
// arguments with a²/4 <= (n + 1)/1000 (a few terms suffice there).
double qxBesselSmallSeries(int64_t n, double a, double sign);
