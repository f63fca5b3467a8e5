#!/usr/bin/python3
"""Times scipy.signal on the IIR benchmark's data, for bench/filters.cpp.

Reads the file the benchmark writes (one array per line: name then values) and
prints one line per case, "name ns_per_sample", best of several runs.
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
i = np.arange(n)
x = np.sin(0.01 * i) + 0.5 * np.sin(0.37 * i)  # the benchmark's signal


def best(fn, reps=7):
    t = []
    for _ in range(reps):
        t0 = time.perf_counter()
        fn()
        t.append(time.perf_counter() - t0)
    return min(t) * 1e9 / n


sos = np.column_stack([arrays["sos2_b"].reshape(-1, 3), np.ones(8), arrays["sos2_a"].reshape(-1, 2)])
a4 = arrays["sos4_a"].reshape(-1, 4)
b4 = arrays["sos4_b"].reshape(-1, 5)


def chained():
    v = x
    for k in range(4):
        v = signal.lfilter(b4[k], np.concatenate([[1.0], a4[k]]), v)
    return v


print("sosfilt_8x2", best(lambda: signal.sosfilt(sos, x)))
print("lfilter_4x4", best(chained))
print("lfilter_order8", best(lambda: signal.lfilter(arrays["direct_b"], arrays["direct_a"], x)))
