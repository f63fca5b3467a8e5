#!/usr/bin/python3
"""Times scipy.signal.medfilt and savgol_filter on the smoothing benchmark's signal,
for bench/smoothing.cpp.

Reads the signal the benchmark writes (one value per line) and prints one line per
case, "name ns_per_sample", best of several runs.
"""
import sys
import time

import numpy as np
from scipy import signal

x = np.loadtxt(sys.argv[1])
n = len(x)


def best(fn, reps=5):
    t = []
    for _ in range(reps):
        t0 = time.perf_counter()
        fn()
        t.append(time.perf_counter() - t0)
    return min(t) * 1e9 / n


for k in (5, 51, 501):
    print("medfilt_%d" % k, best(lambda: signal.medfilt(x, k), reps=3 if k > 51 else 5))
print("savgol_31_3", best(lambda: signal.savgol_filter(x, 31, 3, mode="interp")))
