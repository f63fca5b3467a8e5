#!/usr/bin/python3
"""Equiripple reference taps from scipy.signal.remez (grid_density 16, maxiter 100).

Run once with Debian's /usr/bin/python3; writes tests/data/firdesign/remez.txt, one
case per row:

  kind N fs nbands  (amp fLow fHigh weight) * nbands  ripple  taps[N]

kind is the library's fKind (0 multiband, 1 differentiator, 2 Hilbert). ripple is
max |W (H - D)| of scipy's taps over the library's dense grid (16 points per cosine
term, stepped from each band's lower edge, the upper edge itself last, the first
point raised to df for antisymmetric filters, the point above 0.5 - df dropped where
the response is forced to 0), with D = amp*f and W = weight/f for differentiators.
"""
import os
import numpy as np
from scipy import signal

out = os.path.join(os.path.dirname(__file__), "..", "..", "data", "firdesign", "remez.txt")
KINDS = {0: "bandpass", 1: "differentiator", 2: "hilbert"}


def grid_error(h, kind, fs, bands):
    n = len(h)
    odd = n & 1
    sym = kind == 0
    m = (n >> 1) + (1 if (sym and odd) else 0)
    df = 0.5 / (16 * m)
    fr, des, wt = [], [], []
    for b, (a, lo, hi, w) in enumerate(bands):
        f = lo / fs
        if b == 0 and not sym and f < df:
            f = df
        pts = []
        while True:
            pts.append(f)
            nxt = f + df
            if nxt > hi / fs:
                break
            f = nxt
        pts[-1] = hi / fs
        for f in pts:
            fr.append(f)
            des.append(a * f if kind == 1 else a)
            wt.append(w / f if (kind == 1 and a >= 1e-4) else w)
    if sym != bool(odd) and fr[-1] > 0.5 - df:
        fr, des, wt = fr[:-1], des[:-1], wt[:-1]
    fr, des, wt = map(np.array, (fr, des, wt))
    w = 2 * np.pi * fr
    k = np.arange(n)
    hc = np.exp(-1j * np.outer(w, k)) @ h * np.exp(1j * w * (n - 1) / 2)
    amp = hc.real if sym else (1j * hc).real
    return min(np.max(np.abs(wt * (s * amp - des))) for s in (1.0, -1.0))


cases = [
    # lowpass, odd and even
    (0, 31, 1.0, [(1, 0, 0.2, 1), (0, 0.25, 0.5, 1)]),
    (0, 32, 1.0, [(1, 0, 0.2, 1), (0, 0.25, 0.5, 1)]),
    # bandpass in Hz
    (0, 41, 2000.0, [(0, 0, 200, 1), (1, 300, 600, 1), (0, 700, 1000, 2)]),
    # four-band multiband, odd and even
    (0, 61, 1.0, [(1, 0, 0.08, 1), (0, 0.12, 0.2, 3), (1, 0.24, 0.32, 2), (0, 0.36, 0.5, 1)]),
    (0, 60, 1.0, [(1, 0, 0.08, 1), (0, 0.12, 0.2, 3), (1, 0.24, 0.32, 2), (0, 0.36, 0.5, 1)]),
    # differentiators: odd stops short of fs/2, even reaches it
    (1, 31, 1.0, [(1, 0, 0.42, 1)]),
    (1, 32, 1.0, [(1, 0, 0.5, 1)]),
    (1, 25, 1.0, [(1, 0, 0.3, 1), (0, 0.36, 0.45, 1)]),
    # Hilbert transformers
    (2, 31, 1.0, [(1, 0.05, 0.45, 1)]),
    (2, 32, 1.0, [(1, 0.05, 0.5, 1)]),
    # smallest lengths
    (0, 3, 1.0, [(1, 0, 0.1, 1), (0, 0.3, 0.5, 1)]),
    (2, 3, 1.0, [(1, 0.1, 0.4, 1)]),
    (2, 5, 1.0, [(1, 0.1, 0.4, 1)]),
    (2, 7, 1.0, [(1, 0.1, 0.4, 1)]),
    (2, 8, 1.0, [(1, 0.1, 0.5, 1)]),
    (2, 4, 1.0, [(1, 0.15, 0.5, 1)]),
    (2, 3, 1.0, [(1, 0.05, 0.3, 1)]),
    (2, 5, 1.0, [(1, 0.05, 0.3, 1)]),
    (2, 7, 1.0, [(1, 0.05, 0.3, 1)]),
    (1, 3, 1.0, [(1, 0, 0.3, 1)]),
    (1, 4, 1.0, [(1, 0, 0.5, 1)]),
]

# Long and many-band designs (remez_large.txt): about 1100 cosine terms, and 40
# bands that together cover nearly all of [0, fs/2].
edges = np.linspace(0, 0.5, 41)
many = [((i + 1) % 2, edges[i] + (0.0008 if i else 0), edges[i + 1] - (0.0008 if i < 39 else 0), 1 + (i % 3))
        for i in range(40)]
large = [
    (0, 2201, 1.0, [(1, 0, 0.1, 1), (0, 0.102, 0.5, 1)]),
    (0, 401, 1.0, many),
]


def write(path, table):
  with open(path, "w") as f:
    f.write("# kind N fs nbands (amp fLow fHigh weight)*nbands ripple taps[N]; scipy.signal.remez\n")
    for kind, n, fs, bands in table:
        edges = [e for b in bands for e in (b[1], b[2])]
        h = signal.remez(n, edges, [b[0] for b in bands], weight=[b[3] for b in bands],
                         type=KINDS[kind], maxiter=100, grid_density=16, fs=fs)
        rip = grid_error(h, kind, fs, bands)
        row = [kind, n, fs, len(bands)] + [v for b in bands for v in b] + [rip] + list(h)
        f.write(" ".join("%.17g" % v for v in row) + "\n")


if __name__ == "__main__":
    write(out, cases)
    write(out.replace("remez.txt", "remez_large.txt"), large)
    print("wrote", out)
