#!/usr/bin/python3
"""Times the outside references of bench/streaming.cpp on the same sizes and prints
"name seconds" lines (best of several batches): scipy.signal.deconvolve, a numpy
cascaded moving sum (numpy.convolve per stage), the modulator x*exp(1j*phase) and
numpy.unwrap."""
import time

import numpy as np
import scipy.signal as ss


def best_time(f):
    f()
    t0 = time.perf_counter()
    f()
    one = time.perf_counter() - t0
    reps = max(1, int(0.05 / max(one, 1e-9)))
    best = one
    for _ in range(5):
        t0 = time.perf_counter()
        for _ in range(reps):
            f()
        best = min(best, (time.perf_counter() - t0) / reps)
    return best


rng = np.random.default_rng(1)
for ny, nh in [(4096, 64), (65536, 64)]:
    y = rng.standard_normal(ny)
    h = np.r_[1.0, 0.3 * rng.standard_normal(nh - 1) / nh]
    print("deconvolve/%d/%d %.9g" % (ny, nh, best_time(lambda: ss.deconvolve(y, h))))
n = 100000
x = rng.standard_normal(n)
print("cascaded/%d %.9g" % (n, best_time(
    lambda: np.convolve(np.convolve(np.convolve(x, np.ones(16))[:n], np.ones(16))[:n], np.ones(16))[:n])))
xc = x + 1j * rng.standard_normal(n)
t = np.arange(n)
print("modulator/%d %.9g" % (n, best_time(lambda: xc * np.exp(1j * (0.3 + 2 * np.pi * 0.01 * t)))))
p = np.cumsum(rng.uniform(-3, 3, n))
print("unwrap/%d %.9g" % (n, best_time(lambda: np.unwrap(p))))
