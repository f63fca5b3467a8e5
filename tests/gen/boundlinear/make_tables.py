#!/usr/bin/python3
"""Reference tables of the bounded straight-line fits.

ls_inside.txt: random data and boxes around numpy.polyfit's weighted line.
ls_boxes.txt: bounded weighted least squares by scipy.optimize.lsq_linear on the
sqrt(w)-scaled design [x, 1] (a fixed coefficient is moved to the right-hand side,
since lsq_linear wants lower < upper), on random data with random bound boxes.
lar_boxes.txt: the bounded weighted L1 optimum by scipy.optimize.linprog.
bi_outlier.txt: a clean line with one gross outlier; the reference is the bounded
least-squares line of the data without the outlier.
Run with Debian's /usr/bin/python3 from the repository root.
"""
import numpy as np
from scipy.optimize import linprog, lsq_linear

OUT = "tests/data/boundlinear/"
INF = np.inf


def bounded_ls(x, y, w, lo, hi):
    sw = np.sqrt(np.abs(w))
    A = sw[:, None] * np.c_[x, np.ones_like(x)]
    yy = sw * y
    fixed = [lo[i] == hi[i] for i in range(2)]
    if all(fixed):
        return np.array([lo[0], lo[1]])
    if any(fixed):
        j = 0 if fixed[0] else 1
        f = 1 - j
        r = lsq_linear(A[:, [f]], yy - A[:, j] * lo[j], bounds=([lo[f]], [hi[f]]), method="bvls", tol=1e-15)
        out = np.zeros(2)
        out[j], out[f] = lo[j], r.x[0]
        return out
    return lsq_linear(A, yy, bounds=(lo, hi), method="bvls", tol=1e-15).x


def bounded_l1(x, y, w, lo, hi):
    n = len(x)
    aw = np.abs(w)
    # variables s, b, t_0..t_{n-1}; minimise sum |w| t / n with |y - s x - b| <= t
    c = np.r_[0.0, 0.0, aw / n]
    A1 = np.c_[-x, -np.ones(n), -np.eye(n)]  # y - s x - b <= t
    A2 = np.c_[x, np.ones(n), -np.eye(n)]  # -(y - s x - b) <= t
    A = np.r_[A1, A2]
    ub = np.r_[-y, y]
    bounds = [(None if lo[0] == -INF else lo[0], None if hi[0] == INF else hi[0]),
              (None if lo[1] == -INF else lo[1], None if hi[1] == INF else hi[1])] + [(0, None)] * n
    r = linprog(c, A_ub=A, b_ub=ub, bounds=bounds, method="highs")
    assert r.status == 0
    return r.x[0], r.x[1], r.fun


def fmt(v):
    return " ".join(repr(float(t)) for t in v)


def boxes(rng, kind):
    lo = np.sort(rng.uniform(-4, 4, size=(2, 2)), axis=1)
    mn, mx = lo[:, 0].copy(), lo[:, 1].copy()
    if kind == 1:
        mn[0] = mx[0]
    elif kind == 2:
        mn[1] = mx[1]
    elif kind == 3:
        mn[0] = mx[0]
        mn[1] = mx[1]
    elif kind == 4:  # one-sided and absent bounds
        mn[0] = -INF
        mx[1] = INF
    return mn, mx


def data(rng, n, scale=1.0):
    x = rng.normal(size=n) * rng.uniform(0.5, 5)
    y = rng.uniform(-3, 3) * x + rng.uniform(-3, 3) + rng.normal(size=n)
    return x * scale, y * scale


def main():
    rng = np.random.default_rng(20261227)
    rows = ["# kind (0 box, 1 fixed slope, 2 fixed intercept, 3 both fixed, 4 one-sided,",
            "# 5 |F| ~ 1e12), n, weighted; minSlope maxSlope minIntercept maxIntercept; x; y;",
            "# w (weighted only); lsq_linear slope, intercept; residue sum |w| r^2 / n"]
    for t in range(60):
        kind = t % 6
        n = int(rng.integers(3, 25))
        if kind == 5:
            x, y = data(rng, n)
            y = y * 3e5 + 1e5
            mn, mx = boxes(rng, 0)
            mn[1], mx[1] = mn[1] * 1e5, mx[1] * 1e5
        else:
            x, y = data(rng, n)
            mn, mx = boxes(rng, kind)
        weighted = t % 2 == 1
        w = rng.uniform(0.1, 3, size=n) * np.where(rng.uniform(size=n) < 0.2, -1, 1) if weighted else np.ones(n)
        s, b = bounded_ls(x, y, w, mn, mx)
        res = np.sum(np.abs(w) * (y - s * x - b) ** 2) / n
        rows.append(f"{kind} {n} {int(weighted)} {fmt([mn[0], mx[0], mn[1], mx[1]])}")
        rows.append(fmt(x))
        rows.append(fmt(y))
        if weighted:
            rows.append(fmt(w))
        rows.append(fmt([s, b, res]))
    open(OUT + "ls_boxes.txt", "w").write("\n".join(rows) + "\n")

    rows = ["# kind, n, weighted; minSlope maxSlope minIntercept maxIntercept; x; y; w (weighted only);",
            "# numpy polyfit slope, intercept (the box holds that line)"]
    for t in range(10):
        n = int(rng.integers(3, 30))
        x, y = data(rng, n)
        weighted = t % 2 == 1
        w = rng.uniform(0.1, 3, size=n) if weighted else np.ones(n)
        s, b = np.polyfit(x, y, 1, w=np.sqrt(w))
        mn = [s - rng.uniform(0.01, 1), b - rng.uniform(0.01, 1)]
        mx = [s + rng.uniform(0.01, 1), b + rng.uniform(0.01, 1)]
        if t % 3 == 2:
            mn[1] = -INF
        rows.append(f"0 {n} {int(weighted)} {fmt([mn[0], mx[0], mn[1], mx[1]])}")
        rows.append(fmt(x))
        rows.append(fmt(y))
        if weighted:
            rows.append(fmt(w))
        rows.append(fmt([s, b]))
    open(OUT + "ls_inside.txt", "w").write("\n".join(rows) + "\n")

    rows = ["# kind, n, weighted; minSlope maxSlope minIntercept maxIntercept; x; y; w (weighted only);",
            "# linprog slope, intercept, optimum of sum |w r| / n"]
    for t in range(30):
        kind = t % 5
        n = int(rng.integers(5, 30))
        x, y = data(rng, n)
        # heavy-tailed errors, where L1 and L2 differ
        y = y + rng.standard_cauchy(size=n) * 0.5
        x[x == 0.0] = 0.5
        mn, mx = boxes(rng, kind)
        weighted = t % 2 == 1
        w = rng.uniform(0.2, 3, size=n) if weighted else np.ones(n)
        s, b, opt = bounded_l1(x, y, w, mn, mx)
        rows.append(f"{kind} {n} {int(weighted)} {fmt([mn[0], mx[0], mn[1], mx[1]])}")
        rows.append(fmt(x))
        rows.append(fmt(y))
        if weighted:
            rows.append(fmt(w))
        rows.append(fmt([s, b, opt]))
    open(OUT + "lar_boxes.txt", "w").write("\n".join(rows) + "\n")

    rows = ["# kind, n, outlier index; minSlope maxSlope minIntercept maxIntercept; x; y;",
            "# bounded least-squares slope, intercept of the data without the outlier (boxes hold the true line)"]
    # A fixed slope is left out: the start's intercept then shifts every inlier by the
    # outlier's share, and the bisquare scale (deviations from the median residual)
    # rejects them all, so the start line stays.
    for t in range(12):
        kind = [0, 2, 3][t % 3]
        n = int(rng.integers(12, 40))
        x = np.linspace(-2, 5, n)
        s0, b0 = rng.uniform(-2, 2), rng.uniform(-2, 2)
        y = s0 * x + b0 + 1e-4 * rng.normal(size=n)
        k = int(rng.integers(0, n))
        y[k] += 50.0 * (1 if t % 2 else -1)
        # boxes around the true line, so that the residuals stay at noise level
        mn = np.array([s0 - rng.uniform(0.1, 1), b0 - rng.uniform(0.1, 1)])
        mx = np.array([s0 + rng.uniform(0.1, 1), b0 + rng.uniform(0.1, 1)])
        if kind & 1:
            mn[0] = mx[0] = s0
        if kind & 2:
            mn[1] = mx[1] = b0
        keep = np.arange(n) != k
        s, b = bounded_ls(x[keep], y[keep], np.ones(n - 1), mn, mx)
        rows.append(f"{kind} {n} {k} {fmt([mn[0], mx[0], mn[1], mx[1]])}")
        rows.append(fmt(x))
        rows.append(fmt(y))
        rows.append(fmt([s, b]))
    open(OUT + "bi_outlier.txt", "w").write("\n".join(rows) + "\n")


main()
