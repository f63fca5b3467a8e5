#!/usr/bin/python3
"""Times scipy.signal for bench/firdesign.cpp: remez on the benchmark's two lowpass
designs, and oaconvolve of the benchmark's signal with the narrow-band pair's combined
impulse response (read from the file the benchmark writes). Prints "name ms" lines,
best of several runs.
"""
import sys
import time
import numpy as np
from scipy import signal

arrays = {}
with open(sys.argv[1]) as f:
    for line in f:
        parts = line.split()
        arrays[parts[0]] = np.array([float(v) for v in parts[1:]])
n = int(arrays["n"][0])
h = arrays["h"]
i = np.arange(n)
x = np.sin(0.01 * i) + 0.5 * np.sin(0.37 * i)


def best(fn, reps=5):
    t = []
    for _ in range(reps):
        t0 = time.perf_counter()
        fn()
        t.append(time.perf_counter() - t0)
    return min(t) * 1e3


print("remez_101", best(lambda: signal.remez(101, [0, 0.2, 0.25, 0.5], [1, 0], maxiter=100, grid_density=16)))
print("remez_1001", best(lambda: signal.remez(1001, [0, 0.1, 0.104, 0.5], [1, 0], maxiter=100, grid_density=16)))
print("oaconvolve", best(lambda: signal.oaconvolve(x, h)))
