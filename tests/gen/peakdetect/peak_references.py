#!/usr/bin/python3
# References for the block-wise peak detector.
# savgol.txt: span, then the 3 x span least-squares operator rows: value, first
#   derivative and half the second derivative at the window's centre
#   (scipy.signal.savgol_coeffs with use='dot').
# noisy.txt: n span peaktype threshold, the n samples, then for every window i
#   (0 .. n - span) the vertex of numpy.polyfit's quadratic on it: Loc Ampl Deriv2,
#   with Loc = i + (span - 1)/2 + xv.
import numpy as np
from scipy.signal import savgol_coeffs

with open("tests/data/peakdetect/savgol.txt", "w") as out:
    out.write("# made by tests/gen/peakdetect/peak_references.py\n")
    for span in (3, 4, 5, 6, 7, 10, 21, 64):
        rows = [savgol_coeffs(span, 2, deriv=0, use="dot"),
                savgol_coeffs(span, 2, deriv=1, use="dot"),
                savgol_coeffs(span, 2, deriv=2, use="dot") / 2]
        out.write(" ".join([str(span)] + [repr(float(v)) for r in rows for v in r]) + "\n")

rng = np.random.default_rng(32116)
with open("tests/data/peakdetect/noisy.txt", "w") as out:
    out.write("# made by tests/gen/peakdetect/peak_references.py\n")
    for span, ptype, n in ((5, 0, 300), (8, 1, 400), (11, 0, 500), (6, 0, 250)):
        k = np.arange(n)
        y = np.sin(2 * np.pi * k / 37.0) + 0.4 * np.sin(2 * np.pi * k / 11.3) + 0.1 * rng.standard_normal(n)
        thr = -0.2 if ptype == 0 else 0.2
        half = (span - 1) / 2.0
        x = np.arange(span) - half
        verts = []
        for i in range(n - span + 1):
            a, b, c = np.polyfit(x, y[i:i + span], 2)
            xv = -b / (2 * a)
            verts += [i + half + xv, (a * xv + b) * xv + c, 2 * a]
        vals = [n, span, ptype, thr] + list(y) + verts
        out.write(" ".join(repr(float(v)) for v in vals) + "\n")
