#!/usr/bin/python3
# Random trapezoid pulse trains as in trapezoid_pulses.py, pushed to the edges: falling
# ramps of any length from one sample (middle, 10 % and 90 % crossings between samples),
# flat tops down to one sample, offsets up to 1e3 and sample intervals from 1e-6 to 1e3.
# Rising ramps stay even so the cycle's first sample is not a rounding tie. Noise on the
# flat samples only and far below the hysteresis. Expected values from the construction; the cycle mean and RMS
# over the committed samples with math.fsum.
# Row: n x0 dx k lo hi x[0..n-1] then for polarity 1 and 0: width centre period duty,
#      then cycle k: start end mean rms, then for rising and falling edge k at 10/90 %:
#      start end duration slewRate
import math
import numpy as np

rng = np.random.default_rng(20261226)
with open("tests/data/measurement/trapezoid_pulses_odd.txt", "w") as out:
    out.write("# made by tests/gen/measurement/trapezoid_pulses.py\n")
    for case in range(40):
        lo = rng.uniform(-3, 1)
        hi = lo + rng.uniform(0.5, 4)
        r, f = 2 * int(rng.integers(1, 5)), int(rng.integers(1, 10))
        a, b = int(rng.integers(1, 12)), int(rng.integers(1, 12))
        T = r + a + f + b
        c0 = int(rng.integers(2, 8))
        k = int(rng.integers(1, 4))
        P = k + 2
        n = c0 + P * T + b
        x0 = rng.uniform(-1e3, 1e3)
        dx = 10.0 ** rng.uniform(-6, 3)
        xs, ys = [0.0], [lo]
        for p in range(P):
            c = c0 + p * T
            xs += [c, c + r, c + r + a, c + r + a + f]
            ys += [lo, hi, hi, lo]
        xs.append(n - 1)
        ys.append(lo)
        j = np.arange(n, dtype=float)
        x = np.interp(j, xs, ys)
        corners = set(int(v) for v in xs)
        flat = np.array([(v == lo or v == hi) and (i not in corners) for i, v in enumerate(x)])
        x = x + np.where(flat, rng.uniform(-0.01, 0.01, n) * (hi - lo), 0.0)
        row = [n, x0, dx, k, lo, hi] + list(x)
        ck = c0 + (k - 1) * T
        rise, fall, nextRise = ck + r / 2, ck + r + a + f / 2, ck + T + r / 2
        for s, e in ((rise, fall), (fall, nextRise)):
            width = (e - s) * dx
            row += [width, x0 + (s + e) / 2 * dx, T * dx, (e - s) / T]
        seg = x[int(rise) : int(rise) + T]
        row += [x0 + rise * dx, x0 + (rise + T) * dx, math.fsum(seg) / T, math.sqrt(math.fsum(seg * seg) / T)]
        for c, ramp in ((ck, r), (ck + r + a, f)):
            t0, t1 = c + 0.1 * ramp, c + 0.9 * ramp
            row += [x0 + t0 * dx, x0 + t1 * dx, 0.8 * ramp * dx, (hi - lo) / (ramp * dx)]
        out.write(" ".join(repr(float(v)) for v in row) + "\n")
