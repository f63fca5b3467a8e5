#!/usr/bin/python3
# Whole peak lists of the block-wise detector on smooth and noisy data, for checking
# that nothing is missed or added. Each window's quadratic comes from numpy.polyfit
# on x = j - (span - 1)/2; the list then follows the detector's rules: the slope's
# sign (c1 > 0, or |c1| <= 1e-10 and c2 > 0) changing between windows (the curvature's
# sign for spans 3 and 4), the vertex within a quarter window of the centre (or the
# previous window's vertex when that lies closer and this one is more than half a
# sample behind), the threshold, and peaks closer than 1.0 merged into the more
# extreme one. Data: noisy sines, random walks and scaled sines, so that no decision
# falls on a rounding tie.
# lists.txt row: version span peaktype threshold n, the n samples, the number of
#   peaks, then Loc Ampl Deriv2 of each.
import numpy as np

EPS = 2.0 ** -52
rng = np.random.default_rng(20261226)


def peak_list(y, span, ptype, thr):
    half = (span - 1) / 2.0
    x = np.arange(span) - half
    out, prev_sign, prev_c = [], None, None
    for i in range(len(y) - span + 1):
        c = np.polyfit(x, y[i:i + span], 2)[::-1]
        sign = 1 if (c[1] > 0 or (abs(c[1]) <= 1e-10 and c[2] > 0)) else 0
        if i == 0:
            prev_sign = sign
        if span < 5:
            cand = (ptype == 0 and c[2] < 0) or (ptype == 1 and c[2] > 0)
        else:
            cand = sign != prev_sign
        d2 = 2 * c[2]
        if cand and abs(d2) >= 1e-10:
            xv = -c[1] / d2
            yv = (c[2] * xv + c[1]) * xv + c[0]
            idx, ok = i, True
            if i > 0 and xv < -0.5:
                pd2 = 2 * prev_c[2]
                ok = pd2 != 0
                if ok:
                    pxv = -prev_c[1] / pd2
                    if abs(xv) > abs(pxv):
                        xv, d2, idx = pxv, pd2, i - 1
                        yv = (prev_c[2] * pxv + prev_c[1]) * pxv + prev_c[0]
            if ok and abs(xv) <= half / 2 + 10 * EPS and (
                    (d2 < 0 and ptype == 0 and yv > thr) or (d2 > 0 and ptype == 1 and yv < thr)):
                pk = (idx + half + xv, yv, d2)
                if out and abs(out[-1][0] - pk[0]) < 1.0:
                    if (pk[1] > out[-1][1]) if ptype == 0 else (pk[1] < out[-1][1]):
                        out[-1] = pk
                else:
                    out.append(pk)
        prev_sign, prev_c = sign, c
    return out


with open("tests/data/peakdetect/lists.txt", "w") as out:
    out.write("# made by tests/gen/peakdetect/peak_lists.py\n")
    for case in range(80):
        span = int(rng.choice([3, 4, 5, 6, 7, 8, 9, 11, 15, 21, 31]))
        n = span + int(rng.choice([0, 1, 2, int(rng.integers(3, 300))]))
        t = np.arange(n)
        per = rng.uniform(span * 1.5, span * 8)
        kind = case % 3
        if kind == 0:
            y = np.sin(2 * np.pi * t / per) + rng.normal(0, 0.05, n)
        elif kind == 1:
            y = np.cumsum(rng.normal(0, 1, n))
        else:
            y = np.sin(2 * np.pi * t / per + rng.uniform(0, 6))
        y = y * 10.0 ** int(rng.integers(-4, 5)) + rng.uniform(-1, 1) * 10.0 ** int(rng.integers(-4, 5))
        ptype = int(rng.choice([0, 1, 0, 1, 2]))
        version = int(rng.integers(0, 2))
        # Thresholds that keep all, most or half of the candidates.
        q = [-1e300, np.quantile(y, 0.2), np.median(y)]
        if ptype == 1:
            q = [1e300, np.quantile(y, 0.8), np.median(y)]
        thr = float(rng.choice(q))
        pk = peak_list(y, span, ptype, thr)
        vals = [version, span, ptype, thr, n] + list(y) + [len(pk)] + [v for p in pk for v in p]
        out.write(" ".join(repr(float(v)) for v in vals) + "\n")
