#!/usr/bin/python3
"""Times scipy.signal.upfirdn for bench/resample.cpp on the same cases and prints
"name seconds-per-output-sample" lines (best of several batches): rational 3/2 and
160/147 through 31- and 255-tap filters over 65536 samples. The same upfirdn call is
the yardstick of the arbitrary-rate resampler at the same rate and filter."""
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
n = 65536
x = rng.standard_normal(n)
for up, down in ((3, 2), (160, 147)):
    for taps in (31, 255):
        h = rng.standard_normal(taps)
        outs = len(ss.upfirdn(h, x, up, down))
        print("upfirdn/%d/%d/%d %.9g" % (up, down, taps, best_time(lambda: ss.upfirdn(h, x, up, down)) / outs))
