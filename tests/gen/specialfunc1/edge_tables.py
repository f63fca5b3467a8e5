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

# Incomplete beta with a point far above a tiny first shape: the swapped side works at
# 1 - x within rounding of 1.
rows = []
for a, b, x in ((1.25e-103, 0.0013, 5.6e-38), (4.46e-77, 0.016, 7.29e-31), (2.5e-279, 3.1e-13, 6.4e-34),
                (9.48e-178, 3.58e-18, 6.68e-22), (5e-324, 0.5, 1e-30), (1e-20, 0.5, 1e-15), (1e-20, 0.5, 1e-9),
                (3.5834098921552134e-10, 361.73718890584485, 1.7849920102379925e-11),
                (4.175917746099508e-07, 813.7658579476807, 1.9310899988464286e-09), (1e-12, 2.0, 1e-8),
                (1e-3, 300.0, 1e-5), (0.1, 1000.0, 1e-4)):
    rows.append((a, b, x, mp.betainc(mp.mpf(a), mp.mpf(b), 0, mp.mpf(x), regularized=True)))
write("betainc_tiny_shape", "a  b  x  I_x(a,b)", rows)

# Incomplete gamma at upper limits far beyond the shape, up to the largest double.
rows = []
for a in (1e-3, 0.5, 2.0, 100.0, 9000.0):
    for x in (1e20, 1e154, 1e160, 1e300, 1.7976931348623157e308):
        A, X = mp.mpf(a), mp.mpf(x)
        q = mp.gammainc(A, X, mp.inf, regularized=True)
        rows.append((a, x, 1 - q, q))
write("gammainc_huge_limit", "a  x  P(a,x)  Q(a,x)", rows)

# Incomplete beta with one shape far larger than the other (the log-gammas of the
# large one cancel), subnormal shapes, and values next to 0 and 1.
rows = []
for a, b, x in ((0.5, 1e20, 1e-300), (1e-20, 1e20, 1e-300), (1e-10, 1e10, 1e-20), (1e-20, 100.0, 1e-300),
                (5e-324, 0.5, 5e-324), (5e-324, 5e-324, 0.5), (0.5, 1e8, 1e-8), (0.5, 1e8, 5e-9),
                (4.4040229473889445, 880577360715.2803, 4.515832152662824e-12), (3.0, 1e12, 2e-12),
                (1e6, 0.5, 0.9999995), (5e7, 0.5, 0.99999999), (2e5, 7.5, 0.99997), (1e4, 3.0, 0.9995),
                (2.5, 3e4, 1e-4)):
    mp.mp.dps = 80
    rows.append((a, b, x, mp.betainc(mp.mpf(a), mp.mpf(b), 0, mp.mpf(x), regularized=True)))
mp.mp.dps = 60
write("betainc_one_large_shape", "a  b  x  I_x(a,b)", rows)

# Zeta just left of 0.
xs = [-1e-300, -1e-100, -1e-20, -1e-16, -3e-16, -1e-15, -1e-12, -1e-10, -1e-8, -1e-6, -1e-4, -1e-3, -0.005, -0.00999,
      -0.01, -0.02, -0.04, -0.05, -0.0500001, -0.07]
write("zeta_near_zero", "x  zeta(x)", [(x, mp.zeta(mp.mpf(x))) for x in xs])
