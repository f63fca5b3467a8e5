#!/usr/bin/python3
"""Times scipy.signal.convolve (methods 'direct' and 'fft') on the sizes of
bench/timeseries.cpp, which runs this script after its own timings and prints the
ratios. Output: one line per case, "<real|complex> <direct|fft> nx ny seconds",
the best of several timed batches."""
import sys
import time

import numpy as np
import scipy.signal as ss

SIZES = [(1000, 31), (100000, 101), (100000, 100000), (1 << 20, 1025)]


def best_time(f, budget=0.5):
    f()  # warm-up (plans, caches)
    t0 = time.perf_counter()
    f()
    one = time.perf_counter() - t0
    reps = max(1, int(0.05 / max(one, 1e-9)))
    rounds = 1 if one * reps > budget else 5
    best = one
    for _ in range(rounds):
        t0 = time.perf_counter()
        for _ in range(reps):
            f()
        best = min(best, (time.perf_counter() - t0) / reps)
    return best


def main():
    rng = np.random.default_rng(1)
    cases = sys.argv[1:]  # optional filter, e.g. "real:fft"
    for nx, ny in SIZES:
        for kind in ("real", "complex"):
            x = rng.standard_normal(nx)
            y = rng.standard_normal(ny)
            if kind == "complex":
                x = x + 1j * rng.standard_normal(nx)
                y = y + 1j * rng.standard_normal(ny)
            for method in ("direct", "fft"):
                if cases and "%s:%s" % (kind, method) not in cases:
                    continue
                if method == "direct" and kind == "complex" and nx * ny > 10 ** 9:
                    continue  # minutes per call; not timed on either side
                t = best_time(lambda: ss.convolve(x, y, method=method))
                print("%s %s %d %d %.9g" % (kind, method, nx, ny, t), flush=True)


if __name__ == "__main__":
    main()
