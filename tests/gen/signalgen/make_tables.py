#!/usr/bin/python3
"""Reference tables of the signal generators, from scipy, numpy and mpmath.

Run once with Debian's /usr/bin/python3 from this folder; writes ../../data/signalgen.
The Octave fixtures (monopulse, triangle) come from make_pulses.m.
"""
import os

import mpmath
import numpy as np
from scipy import signal, special, stats

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "signalgen")
os.makedirs(OUT, exist_ok=True)


def write(name, header, rows):
    with open(os.path.join(OUT, name), "w") as f:
        f.write("# " + header + "\n")
        for r in rows:
            f.write(" ".join(repr(float(v)) for v in r) + "\n")


# --- distributions: chi-square bins and the 0.999 quantile of the statistic --------
# One file per law: first row "threshold", then "lo hi prob" for bins lo <= x < hi.
ALPHA = 0.999


def continuous(name, law, k=100):
    edges = law.ppf(np.linspace(0, 1, k + 1))
    edges[0], edges[-1] = -np.inf, np.inf
    rows = [[stats.chi2.ppf(ALPHA, k - 1)]]
    rows += [[edges[i], edges[i + 1], 1.0 / k] for i in range(k)]
    write(name, "chi-square threshold, then lo hi prob: " + law.dist.name + " " + str(law.args) + str(law.kwds), rows)


def discrete(name, law, n=100000, min_expected=20.0):
    lo, hi = law.ppf(1e-12), law.ppf(1 - 1e-12)
    ks = np.arange(lo, hi + 1)
    bins, cur, p = [], None, 0.0
    for k in ks:
        if cur is None:
            cur = k
        p = law.cdf(k) - (law.cdf(cur - 1) if cur > lo else 0.0)
        if p * n >= min_expected:
            bins.append([cur, k + 1])
            cur = None
    if cur is not None:  # the upper tail joins the last bin
        bins[-1][1] = hi + 1
    bins[0][0] = -np.inf
    bins[-1][1] = np.inf
    rows = [[stats.chi2.ppf(ALPHA, len(bins) - 1)]]
    for a, b in bins:
        pa = 0.0 if np.isinf(a) else law.cdf(a - 1)
        pb = 1.0 if np.isinf(b) else law.cdf(b - 1)
        rows.append([a - 0.5 if not np.isinf(a) else a, b - 0.5 if not np.isinf(b) else b, pb - pa])
    write(name, "chi-square threshold, then lo hi prob: " + law.dist.name + " " + str(law.args), rows)


continuous("dist_white.txt", stats.uniform(loc=-2.0, scale=4.0))
continuous("dist_gauss.txt", stats.norm(loc=0.0, scale=1.5))
for N, p in [(10, 0.3), (24, 0.55), (100, 0.005), (300, 0.002), (100, 0.3), (60, 0.8), (1000, 0.5)]:
    discrete("dist_binom_%d_%g.txt" % (N, p), stats.binom(N, p))
for m in [0.5, 4.0, 11.5, 12.0, 40.0, 1000.0]:
    discrete("dist_poisson_%g.txt" % m, stats.poisson(m))
for k in [1, 3, 5, 6, 20]:
    continuous("dist_erlang_%d.txt" % k, stats.gamma(a=k))

# --- sine wave against mpmath ---------------------------------------------------------
mpmath.mp.dps = 40
f, ph, amp, n = 0.0123456789, -37.25, 2.5, 10000
rows = []
for i in list(range(0, n, 7)) + [n - 1]:
    rows.append([i, float(mpmath.sin(2 * mpmath.pi * mpmath.mpf(f) * i + mpmath.mpf(ph) * mpmath.pi / 180) * amp)])
write("sine.txt", "f=%r phase=%r amp=%r n=%d; rows: i amp*sin(2 pi f i + phase deg)" % (f, ph, amp, n), rows)

# --- square, sawtooth, triangle against scipy.signal -----------------------------------
rows = []
for kind, duty, f, p0, amp, n in [(0, 50.0, 0.01373, -37.5, 1.5, 600), (0, 25.5, 0.0071, 400.25, -2.0, 600),
                                  (0, 80.0, 0.031, 10.0, 1.0, 200), (1, 0.0, 0.01373, -37.5, 1.5, 600),
                                  (1, 0.0, 0.0173, 100.0, -0.75, 300), (2, 0.0, 0.01373, -37.5, 1.5, 600),
                                  (2, 0.0, 0.0173, 100.0, -0.75, 300)]:
    i = np.arange(n, dtype=float)
    p = (360.0 * i) * f + p0
    p[0] = p0
    t = 2 * np.pi * p / 360.0
    r = np.mod(p, 360.0)
    if kind == 0:
        y = amp * signal.square(t, duty / 100.0)
        jumps = [0.0, 3.6 * duty, 360.0]
    elif kind == 1:
        y = amp * signal.sawtooth(t + np.pi, 1.0)
        jumps = [180.0]
    else:
        y = amp * signal.sawtooth(t + np.pi / 2, 0.5)
        jumps = []
    for k in range(n):
        if all(abs(r[k] - j) > 1e-6 for j in jumps):
            rows.append([kind, duty, f, p0, amp, n, k, y[k]])
write("waves.txt", "kind(0 square 1 saw 2 tri) duty f phase0 amp n i value: scipy.signal.square/sawtooth", rows)

# --- arbitrary wave against numpy.interp with a period -----------------------------------
table = [0.3, -1.2, 2.0, 0.7, 0.0, -0.4, 1.1]
ws = len(table)
rows = []
for wavetype, f, ph, amp, n in [(1, 0.0371, -20.0, 1.5, 300), (0, 0.0371, -20.0, 1.5, 300), (1, -0.29, 95.0, 2.0, 100)]:
    pos = (ws / 360.0) * ph
    step = ws * f
    for k in range(n):
        r = np.mod(pos, ws)
        if wavetype == 1:
            v = np.interp(r, np.arange(ws + 1), table + [table[0]])
        else:
            v = table[int(np.floor(r))]
        if abs(r - round(r)) > 1e-9 or wavetype == 1:
            rows.append([wavetype, f, ph, amp, n, k, amp * v])
        pos = pos + step
write("arbitrary.txt", "table " + " ".join(map(repr, table)) + "; rows: wavetype f phase amp n i value (numpy.interp)", rows)

# --- chirp against scipy.signal.chirp(i, f1, n, f2, 'linear', phi=-90) --------------------
rows = []
for f1, f2, n, amp in [(0.05, 0.2, 500, 1.0), (0.3, 0.01, 256, -2.0), (0.1, 0.1, 100, 0.5)]:
    i = np.arange(n, dtype=float)
    y = amp * signal.chirp(i, f1, n, f2, "linear", phi=-90)
    rows += [[f1, f2, n, amp, k, y[k]] for k in range(n)]
write("chirp.txt", "f1 f2 n amp i value: amp*scipy.signal.chirp(i, f1, n, f2, 'linear', phi=-90)", rows)

# --- Gaussian-modulated sinusoid against scipy.signal.gausspulse (bwr negated) -------------
rows = []
for fc, bw, bwr, amp in [(1.0, 0.5, 6.0, 1.0), (5.0, 0.2, 3.0, -2.0), (0.25, 1.5, 20.0, 3.0)]:
    for t in np.linspace(-3.0 / fc, 3.0 / fc, 61):
        rows.append([fc, bw, bwr, amp, t, amp * signal.gausspulse(t, fc=fc, bw=bw, bwr=-bwr)])
write("gausspulse.txt", "fc bw bwr amp t value: amp*scipy.signal.gausspulse(t, fc, bw, bwr=-bwr)", rows)

# --- periodic sinc against scipy.special.diric, off its singular points ---------------------
rows = []
for N, amp in [(1, 1.0), (2, 2.0), (5, -1.0), (8, 1.0)]:
    for t in np.linspace(-13.0, 13.0, 131):
        if abs(np.sin(t / 2)) > 1e-6:
            rows.append([N, amp, t, amp * special.diric(t, N)])
write("diric.txt", "N amp t value: amp*scipy.special.diric(t, N)", rows)
