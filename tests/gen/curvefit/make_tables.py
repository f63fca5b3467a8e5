#!/usr/bin/python3
"""Reference tables for the least-squares fits: numpy's lstsq on rows scaled by
sqrt(|w|), pinv of H'|W|H for the covariance, polyfit for the straight line.
Run once with Debian's python3; the tests read the committed output."""
import os
import numpy as np

out = os.path.join(os.path.dirname(__file__), "..", "..", "data", "curvefit")
rng = np.random.default_rng(39)


def fmt(v):
    return " ".join(repr(float(x)) for x in np.ravel(v))


def genls(name, H, y, w):
    sw = np.sqrt(np.abs(w))
    coef = np.linalg.lstsq(H * sw[:, None], y * sw, rcond=None)[0]
    cov = np.linalg.pinv(H.T @ (np.abs(w)[:, None] * H))
    fit = H @ coef
    mse = np.sum(np.abs(w) * (y - fit) ** 2) / len(y)
    row, col = H.shape
    with open(os.path.join(out, name), "w") as f:
        f.write("# row col; H row-major; y; w; coef; covariance row-major; mse\n")
        f.write(f"{row} {col}\n{fmt(H)}\n{fmt(y)}\n{fmt(w)}\n{fmt(coef)}\n{fmt(cov)}\n{mse!r}\n")


# 200 x 6, well conditioned, weights of both signs and one zero.
row, col = 200, 6
t = np.linspace(-1, 1, row)
H = np.column_stack([t ** k for k in range(col)]) + 0.1 * rng.standard_normal((row, col))
y = H @ rng.standard_normal(col) + 0.05 * rng.standard_normal(row)
w = rng.uniform(0.5, 3.0, row) * np.where(rng.random(row) < 0.2, -1.0, 1.0)
w[17] = 0.0
genls("genls_well.txt", H, y, w)

# Rank deficient: column 3 is column 1 plus column 2 (not exactly representable).
row, col = 40, 4
H = rng.standard_normal((row, col))
H[:, 3] = 0.3 * H[:, 1] + 0.7 * H[:, 2]
y = rng.standard_normal(row)
w = rng.uniform(0.5, 2.0, row)
genls("genls_rankdef.txt", H, y, w)

# Straight lines: n, x, y, w (empty line of w means unweighted), slope, intercept, mse.
with open(os.path.join(out, "linfit.txt"), "w") as f:
    f.write("# n; x; y; w; slope intercept mse  (w all 0 stands for no weights)\n")
    for n, weighted in [(2, False), (7, False), (30, True), (30, False), (101, True)]:
        x = np.sort(rng.uniform(-5, 5, n))
        y = 1.7 * x - 0.4 + rng.standard_normal(n)
        w = rng.uniform(-2.0, 4.0, n) if weighted else np.zeros(n)
        ww = np.abs(w) if weighted else np.ones(n)
        slope, icpt = np.polyfit(x, y, 1, w=np.sqrt(ww))
        mse = np.sum(ww * (y - (slope * x + icpt)) ** 2) / n
        f.write(f"{n}\n{fmt(x)}\n{fmt(y)}\n{fmt(w)}\n{slope!r} {icpt!r} {mse!r}\n")
