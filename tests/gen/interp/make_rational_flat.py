#!/usr/bin/python3
"""Rational interpolants of tables with equal neighbouring values (run once with
Debian's python3; the tests read tests/data/interp/rational_flat.txt). The reference
is the diagonal rational function through the points, solved in 50 digits."""
import os

import mpmath as mp

mp.mp.dps = 50
OUT = os.path.join(os.path.dirname(__file__), "..", "..", "data", "interp", "rational_flat.txt")


def rational_through(xs, ys, xe):
    n = len(xs)
    dq = (n - 1) // 2
    dp = n - 1 - dq
    rows, rhs = [], []
    for xv, yv in zip(xs, ys):
        xv, yv = mp.mpf(xv), mp.mpf(yv)
        rows.append([xv ** k for k in range(dp + 1)] + [-yv * xv ** k for k in range(1, dq + 1)])
        rhs.append(yv)
    c = mp.lu_solve(mp.matrix(rows), mp.matrix(rhs))
    xe = mp.mpf(xe)
    return (sum(c[k] * xe ** k for k in range(dp + 1))) / (1 + sum(c[dp + k] * xe ** k for k in range(1, dq + 1)))


cases = [
    ([0, 1, 2, 3], [2, 2, 2, 5], 1.4),
    ([0, 1, 2, 3, 4], [2, 2, 3, 3, 4], 2.6),
    ([0, 0.5, 1.5, 2, 3], [3, 3, 3, -1, 2], 0.9),
]


def line(v):
    return " ".join([str(len(v))] + [repr(float(a)) for a in v]) + "\n"


with open(OUT, "w") as f:
    f.write("# x / y / xe / rational interpolant at xe\n")
    for xs, ys, xe in cases:
        for row in (xs, ys, [xe], [rational_through(xs, ys, xe)]):
            f.write(line(row))
