#!/usr/bin/python3
# As state_levels.py, wider: 2 to 700 samples, 1, 2, 3, 13, 97, 101 or 1000 bins.
# Reference state levels of random two-level waveforms: numpy's histogram over the
# waveform's own range, lower mode among bins 0..trunc(0.4H) (ties to the lowest),
# upper mode among trunc(0.6H)..H-1 (ties to the highest), bin centres; the auto
# method keeps a mode only above 5 % of the samples.
# Row: n H newAlgorithm x[0..n-1] peakHigh peakLow histHigh histLow autoHigh autoLow autoMethod
import numpy as np

rng = np.random.default_rng(26122131)
rows = []
for case in range(40):
    n = int(rng.integers(2, 700))
    H = int(rng.choice([1, 2, 3, 13, 97, 101, 1000]))
    new = case % 2
    lo, hi = sorted(rng.uniform(-5, 5, 2))
    # Fraction of samples on the low state: some cases leave one mode under 5 %.
    frac = rng.choice([0.5, 0.3, 0.04, 0.97, 0.7])
    x = np.where(rng.random(n) < frac, lo, hi) + rng.normal(0, 0.01 * (hi - lo), n)
    mx, mn = x.max(), x.min()
    counts, edges = np.histogram(x, bins=H, range=(mn, mx))
    w = (mx - mn) / H
    lowPart = counts[: int(0.4 * H) + 1]
    kLo = int(np.argmax(lowPart))  # first maximum: lowest bin
    upStart = int(0.6 * H)
    upPart = counts[upStart:]
    kHi = upStart + len(upPart) - 1 - int(np.argmax(upPart[::-1]))  # highest bin
    hLo, hHi = mn + (kLo + 0.5) * w, mn + (kHi + 0.5) * w
    okLo, okHi = counts[kLo] > 0.05 * n, counts[kHi] > 0.05 * n
    aHi, aLo, aM = mx, mn, 2
    if new:
        if okLo and okHi:
            aHi, aLo, aM = hHi, hLo, 0
    else:
        if okLo: aLo = hLo
        if okHi: aHi = hHi
    rows.append([n, H, new] + list(x) + [mx, mn, hHi, hLo, aHi, aLo, aM])

with open("tests/data/measurement/state_levels_wide.txt", "w") as f:
    f.write("# made by tests/gen/measurement/state_levels.py\n")
    for r in rows:
        f.write(" ".join(repr(float(v)) for v in r) + "\n")
