# Arbitrary-rate resampling references, made once with /usr/bin/python3 (numpy, scipy).
# Writes tests/data/resample/arbitrary.txt.
#
# Prototype: a Kaiser-windowed sinc oversampled by D = 32 taps per input sample, 12
# input samples each side of its centre (len = 769), h[n] = sinc((n - c)/D) w[n] / D.
# Input: x[i] = sin(2 pi 0.03 i + 0.4), i = 0 .. 399.
# Each output at time t is delta * sum_i h(c + delta (i - t)) x[i] over the samples at
# non-negative times whose prototype position lies in [0, len - 1], h read by linear
# interpolation between taps (np.interp) or at the nearest tap; delta = D / max(T, 1)
# where T is the period the window is stretched to (1 without band limiting).
#
# Rows: "1 kind T band method tol" starts a case (kind 0 constant rate from time 0,
# kind 1 variable rate with last_sample_time 0), then "2 t y sine" per output.
# tol is the largest |y - sine| over outputs whose window lies inside the input,
# doubled: what the prototype allows, against the analytic sine.
import os
import numpy as np
from scipy.signal.windows import kaiser

here = os.path.dirname(os.path.abspath(__file__))
out = os.path.join(here, "..", "..", "data", "resample")
D, half = 32, 12
L = 2 * half * D + 1
c = (L - 1) / 2.0
n = np.arange(L)
h = np.sinc((n - c) / D) * kaiser(L, 9.0) / D
x = np.sin(2 * np.pi * 0.03 * np.arange(400) + 0.4)
idx = np.arange(len(x))


def output(t, Tf, method):
    delta = D / max(Tf, 1.0)
    pos = c + delta * (idx - t)
    keep = (pos >= 0) & (pos <= L - 1)
    if method == 1:
        w = h[np.floor(pos[keep] + 0.5).astype(int)]
    else:
        w = np.interp(pos[keep], n, h)
    return delta * np.dot(w, x[keep])


def last_time():
    return len(x) - 1 - half * 2.2 - 2  # every window, stretched up to 2.2, inside the input


cases = []
for T, band, method in ((0.7, 0, 0), (1.3, 0, 0), (1.3, 1, 0), (0.7, 1, 1), (2.0, 1, 0)):
    ts = [k * T for k in range(int(last_time() / T) + 1)]
    cases.append((0, T, band, method, ts, [T if band else 1.0] * len(ts)))
rng = np.random.default_rng(6125)
ts = np.cumsum(rng.uniform(0.3, 2.2, 200))
ts = ts[ts < last_time()]
cases.append((1, 0.0, 1, 0, list(ts), list(np.diff(np.r_[0.0, ts]))))
cases.append((1, 0.0, 0, 1, list(ts), [1.0] * len(ts)))

with open(os.path.join(out, "arbitrary.txt"), "w") as f:
    f.write("# prototype D=32, 12 samples each side, Kaiser beta 9; x = sin(2 pi 0.03 i + 0.4), 400 samples\n")
    f.write("# 1 kind T band method tol / 2 t y sine (see tests/gen/resample/arbitrary.py)\n")
    for kind, T, band, method, ts, tfs in cases:
        ys = [output(t, tf, method) for t, tf in zip(ts, tfs)]
        sines = [np.sin(2 * np.pi * 0.03 * t + 0.4) for t in ts]
        inside = [abs(y - s) for t, y, s in zip(ts, ys, sines) if t >= half + 1]
        f.write("1 %d %.17g %d %d %.3g\n" % (kind, T, band, method, 2 * max(inside)))
        for t, y, s in zip(ts, ys, sines):
            f.write("2 %.17g %.17g %.17g\n" % (t, y, s))
    f.write("3 %s\n" % " ".join("%.17g" % v for v in h))
