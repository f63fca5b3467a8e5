#!/usr/bin/python3
"""Times scipy.signal.windows on the window benchmark's cases, for bench/windows.cpp.

Prints one line per case, "name ms_per_call", best of several runs.
"""
import time

import numpy as np
from scipy.signal import windows as sw


def best(fn, reps=7):
    t = []
    for _ in range(reps):
        t0 = time.perf_counter()
        fn()
        t.append(time.perf_counter() - t0)
    return min(t) * 1e3


x = np.ones(100000)
for n in (1000, 10000):
    print("chebwin_%d %.6f" % (n, best(lambda: sw.chebwin(n, at=80.0, sym=True))))
print("kaiser_100000 %.6f" % best(lambda: x * sw.kaiser(100000, 8.6, sym=False)))
print("general_cosine_100000 %.6f" % best(lambda: x * sw.general_cosine(100000, [0.35875, 0.48829, 0.14128, 0.01168], sym=False)))
