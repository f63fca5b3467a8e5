#!/usr/bin/python3
# Reference rows for arguments at the fringes of the gamma family: digamma just
# left of its pole at 0, and the incomplete gamma of vanishing shapes.
# Run from the repository root:  /usr/bin/python3 tests/gen/specialfunc1/edge_tables.py
import os
import mpmath as mp

mp.mp.dps = 60
OUT = os.path.join("tests", "data", "specialfunc1")


def write(name, header, rows):
    with open(os.path.join(OUT, name + ".txt"), "w") as f:
        f.write("# %s  (mpmath %s, 60 digits)\n" % (header, mp.__version__))
        for r in rows:
            f.write(" ".join(repr(float(v)) for v in r) + "\n")
    print(name, len(rows))


xs = [-1e-300, -1e-200, -1e-30, -1e-17, -3e-17, -1e-16, -1e-12, -1e-10, -1e-7, -1e-4, -0.01, -0.1, -0.3, -0.5]
write("psi_near_zero", "x  psi(x)", [(x, mp.digamma(mp.mpf(x))) for x in xs])

rows = []
for a in (5e-324, 1e-320, 1e-310, 1e-300, 1e-200, 1e-30, 1e-17, 2e-16, 3e-16, 1e-15, 1e-14, 1e-12):
    for x in (1e-3, 0.5, 0.9, 1.0, 2.0):
        A, X = mp.mpf(a), mp.mpf(x)
        q = mp.gammainc(A, X, mp.inf, regularized=True)
        rows.append((a, x, 1 - q, q))
write("gammainc_tiny_shape", "a  x  P(a,x)  Q(a,x)", rows)
