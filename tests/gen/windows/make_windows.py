#!/usr/bin/python3
"""Reference tables of the window family, from scipy.signal.windows, numpy and mpmath.

Run once with Debian's /usr/bin/python3 from this folder; writes ../../data/windows.
The Welch table comes from GNU Octave (make_welch.m).
"""
import warnings

import mpmath
import numpy as np
from scipy.signal import windows as sw

warnings.simplefilter("ignore")
OUT = "../../data/windows/"

# Catalogue coefficients of the cosine sums, as the library tabulates them (signs
# alternate in the sum; general_cosine takes them unsigned in the same sense).
COS = {
    0: [1.0],
    1: [0.5, 0.5],
    2: [0.54, 0.46],
    3: [0.42323, 0.49755, 0.07922],
    4: [0.4265907136715391, 0.4965606190885641, 0.07684866723989682],
    5: [0.42, 0.5, 0.08],
    6: [0.215578948, 0.41663158, 0.277263158, 0.083578947, 0.006947368],
    7: [0.35875, 0.48829, 0.14128, 0.01168],
    8: [0.27105140069342415, 0.43329793923448606, 0.21812299954311062, 0.0659254463880309,
        0.010811742098372268, 0.0007765848252250934, 1.3887217350903198e-5],
    9: [0.323215218, 0.471492057, 0.17553428, 0.028497078, 0.001261367],
    11: [0.3635819, 0.4891775, 0.1365995, 0.0106411],
}


def sample_indices(n):
    """Every sample of short windows; the ends, the middle and a stride of long ones."""
    if n <= 64:
        return range(n)
    idx = set(range(0, n, max(1, n // 97))) | {1, 2, n // 2 - 1, n // 2, n // 2 + 1, n - 2, n - 1}
    return sorted(i for i in idx if 0 <= i < n)


def write(name, header, rows):
    with open(OUT + name, "w") as f:
        f.write("# " + header + "\n")
        for r in rows:
            f.write(" ".join(repr(float(v)) if not isinstance(v, int) else str(v) for v in r) + "\n")


# cosine_sum.txt: code n sym j value  (general_cosine(n, a, sym))
rows = []
for code, a in COS.items():
    for n in [1, 2, 3, 7, 8, 1024, 100000]:
        for sym in [0, 1]:
            if sym and n > 1024:
                continue
            w = sw.general_cosine(n, a, sym=bool(sym))
            for j in sample_indices(n):
                rows.append((code, n, sym, j, w[j]))
write("cosine_sum.txt", "code n sym j value: scipy.signal.windows.general_cosine(n, a, sym)", rows)

# chebwin.txt: n s sym j value  (chebwin(n, at=20 log10 s, sym))
rows = []
for n in [3, 4, 5, 6, 7, 8, 101, 256]:
    for s in [1.0, 100.0, 1e3, 1e5]:
        for sym in [0, 1]:
            w = sw.chebwin(n, at=20 * np.log10(s), sym=bool(sym))
            for j in range(n):
                rows.append((n, s, sym, j, w[j]))
write("chebwin.txt", "n s sym j value: scipy.signal.windows.chebwin(n, at=20*log10(s), sym)", rows)

# kaiser.txt: beta n sym j value  (kaiser(n, beta, sym))
rows = []
for beta in [0.0, 0.5, 2.0, 5.0, 8.6, 14.0, 20.0, 25.0, 30.0, 40.0, 50.0, 60.0]:
    for n in [1, 2, 7, 8, 64, 1001]:
        for sym in [0, 1]:
            w = sw.kaiser(n, beta, sym=bool(sym))
            for j in sample_indices(n):
                rows.append((beta, n, sym, j, w[j]))
write("kaiser.txt", "beta n sym j value: scipy.signal.windows.kaiser(n, beta, sym)", rows)

# i0.txt: x I0(x), mpmath at 40 digits
mpmath.mp.dps = 40
rows = [(x, float(mpmath.besseli(0, mpmath.mpf(x))))
        for x in [0.0, 0.5, 1.0, 5.0, 10.0, 15.0, 20.0, 25.0, 40.0, 60.0, 200.0, 700.0]]
write("i0.txt", "x I0(x): mpmath.besseli(0, x), 40 digits", rows)

# kaiser_large.txt: beta n j value, periodic, from mpmath (scipy's i0 overflows)
rows = []
for beta in [1000.0, 5000.0]:
    n = 64
    for j in range(n):
        t = 1 - 2 * mpmath.mpf(j) / n
        a = beta * mpmath.sqrt(1 - t * t)
        rows.append((beta, n, j, float(mpmath.besseli(0, a) / mpmath.besseli(0, beta))))
write("kaiser_large.txt", "beta n j value: periodic Kaiser window by mpmath.besseli, 40 digits", rows)

# gauss.txt: dev n sym j value  (gaussian(n, std=dev*n) symmetric, dev*(n+1) periodic)
rows = []
for dev in [0.1, 0.2, 0.5, 1.5]:
    for n in [2, 3, 7, 8, 257]:
        for sym in [0, 1]:
            std = dev * n if sym else dev * (n + 1)
            w = sw.gaussian(n, std=std, sym=bool(sym))
            for j in sample_indices(n):
                rows.append((dev, n, sym, j, w[j]))
write("gauss.txt", "dev n sym j value: scipy.signal.windows.gaussian(n, std=dev*n | dev*(n+1), sym)", rows)

# shapes.txt: code n sym j value for triangle (bartlett), Bartlett-Hann, Bohman
shape = {30: sw.bartlett, 31: sw.barthann, 32: sw.bohman}
rows = []
for code, f in shape.items():
    for n in [1, 2, 3, 4, 5, 7, 8, 1000, 1001]:
        for sym in [0, 1]:
            w = f(n, sym=bool(sym))
            for j in sample_indices(n):
                rows.append((code, n, sym, j, w[j]))
write("shapes.txt", "code n sym j value: scipy bartlett (30), barthann (31), bohman (32)", rows)


# Parzen: no outside routine has this window's half-width, so its samples come
# from the textbook piecewise form evaluated in mpmath.
def parzen(n):
    mpmath.mp.dps = 40
    h = mpmath.mpf(n) / 2
    w = []
    for k in range(n):
        d = abs(k - h)
        if d <= h / 2:
            w.append(1 - 6 * (d / h) ** 2 + 6 * (d / h) ** 3)
        else:
            w.append(2 * (1 - d / h) ** 3)
    return np.array([float(v) for v in w])


rows = []
for n in [2, 3, 4, 5, 8, 9, 1000]:
    w = parzen(n)
    for j in sample_indices(n):
        rows.append((33, n, 0, j, w[j]))
write("parzen.txt", "code n sym j value: piecewise Parzen window by mpmath (half-width n/2)", rows)


# constants.txt: code n para enbw cg  (numpy n*sum(w^2)/sum(w)^2, sum(w)/n of the periodic window)
def periodic(code, n, p):
    if code in (30, 31, 32):
        return shape[code](n, sym=False)
    if code == 33:
        return parzen(n)
    if code == 34:
        return None
    if code == 60:
        return sw.kaiser(n, p, sym=False)
    if code == 61:
        return sw.chebwin(n, at=20 * np.log10(p), sym=False)
    if code == 62:
        return sw.gaussian(n, std=p * (n + 1), sym=False)


rows = []
for code, p in [(30, 0), (31, 0), (32, 0), (33, 0), (60, 0.0), (60, 6.0), (60, 14.0), (61, 100.0), (61, 1e4),
                (62, 0.2), (62, 0.4)]:
    for n in [2, 3, 8, 101, 1000]:
        w = periodic(code, n, p)
        rows.append((code, n, p, n * np.sum(w * w) / np.sum(w) ** 2, np.sum(w) / n))
write("constants.txt", "code n para enbw coherentgain: numpy n*sum(w^2)/sum(w)^2 and sum(w)/n", rows)

# num_samples.txt: id j value; num_constants.txt: id n enbw cg, numpy's constants of
# those very samples (so the constant routine is checked apart from any window).
rng = np.random.default_rng(30)
sets = [sw.kaiser(101, 6.0, sym=False), sw.chebwin(256, at=80, sym=False), sw.hann(33, sym=True),
        rng.uniform(-0.5, 2.0, 17), sw.general_cosine(4096, COS[8], sym=False)]
with open(OUT + "num_samples.txt", "w") as f, open(OUT + "num_constants.txt", "w") as g:
    f.write("# id j value: kaiser(101, 6), chebwin(256, 80 dB), hann(33, sym), 17 uniform, 7-term cosine sum of 4096\n")
    g.write("# id n enbw coherentgain: numpy n*sum(w^2)/sum(w)^2 and sum(w)/n of num_samples.txt\n")
    for i, w in enumerate(sets):
        for j, v in enumerate(w):
            f.write("%d %d %r\n" % (i, j, float(v)))
        n = len(w)
        g.write("%d %d %r %r\n" % (i, n, float(n * np.sum(w * w) / np.sum(w) ** 2), float(np.sum(w) / n)))
