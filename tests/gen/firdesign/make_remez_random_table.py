#!/usr/bin/python3
"""Equiripple reference taps from scipy.signal.remez on random layouts.

Run once with Debian's /usr/bin/python3; writes tests/data/firdesign/remez_random.txt
in the row format of make_remez_tables.py. Layouts are drawn with a fixed seed:
multiband filters of 2 to 5 bands with mixed amplitudes and weights, differentiators
(full band or with a stop band) and Hilbert transformers, odd and even lengths from
12 to 400, fs of 1, 2, 1000 or 44100, transition widths from Kaiser's estimate for
15 to 90 dB. Only designs that scipy completes without a warning and whose weighted
error on the dense grid lies between 1e-5 and 0.1 are kept (below that the taps are
at rounding level and two correct designs need not agree).
"""
import os
import warnings

import numpy as np
from scipy import signal

from make_remez_tables import KINDS, grid_error

out = os.path.join(os.path.dirname(__file__), "..", "..", "data", "firdesign", "remez_random.txt")
rng = np.random.default_rng(20261226)
rows = []
while len(rows) < 24:
    kind = int(rng.choice([0, 0, 0, 1, 2, 2]))
    fs = float(rng.choice([1.0, 2.0, 1000.0, 44100.0]))
    n = int(rng.integers(12, 401))
    odd = n & 1
    tw = max((float(rng.uniform(15, 90)) - 13) / (14.6 * n), 0.004)
    if kind == 0:
        nb = int(rng.integers(2, 6))
        if 0.5 - (nb - 1) * tw < nb * 0.01:
            continue
        widths = rng.dirichlet(np.ones(nb)) * (0.5 - (nb - 1) * tw)
        edges = [0.0]
        for b in range(nb):
            edges.append(edges[-1] + widths[b])
            if b < nb - 1:
                edges.append(edges[-1] + tw)
        edges[-1] = 0.5
        amps = [float(rng.choice([0, 1, 0.5, 2])) for _ in range(nb)]
        if len(set(amps)) == 1:
            amps[0], amps[-1] = 1.0, 0.0
        if not odd:
            amps[-1] = 0.0
    elif kind == 1:
        if odd:
            edges, amps = [0.0, 0.25, 0.25 + tw, 0.45], [1.0, 0.0]
        else:
            edges, amps = [0.0, 0.5], [1.0]
    else:
        lo = tw * float(rng.uniform(0.5, 1.5))
        edges, amps = [lo, 0.5 - lo if odd else 0.5], [1.0]
    nb = len(amps)
    wts = [float(rng.choice([1, 2, 5, 0.3, 10])) for _ in range(nb)]
    edges = [e * fs for e in edges]
    if min(np.diff(edges)) <= 0:
        continue
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        try:
            h = signal.remez(n, edges, amps, weight=wts, type=KINDS[kind], maxiter=100, grid_density=16, fs=fs)
        except Exception:
            continue
    bands = [(amps[b], edges[2 * b], edges[2 * b + 1], wts[b]) for b in range(nb)]
    rip = grid_error(h, kind, fs, bands)
    if not (1e-5 <= rip <= 0.1) or np.max(np.abs(h)) > 10:
        continue
    rows.append([kind, n, fs, nb] + [v for b in bands for v in b] + [rip] + list(h))

with open(out, "w") as f:
    f.write("# kind N fs nbands (amp fLow fHigh weight)*nbands ripple taps[N]; scipy.signal.remez, random layouts\n")
    for row in rows:
        f.write(" ".join("%.17g" % v for v in row) + "\n")
print("wrote", out)
