#!/usr/bin/python3
"""Reference tables at the ends of the double range, written once into tests/data/numeric.

Run with Debian's /usr/bin/python3 (python3-mpmath, python3-numpy).
- range_roots.txt: polynomials whose coefficients are scaled to 1e+-150 .. 1e+-300
  (the squares of |p| and the quadratic's discriminant leave the double range);
  same layout as cxpolyroots.txt.
- range_norms.txt: 2-norms and complex moduli whose plain sum of squares is subnormal
  (elements near 1e-160) or overflows; mpmath at 40 digits."""
import mpmath
import numpy as np

from make_tables import write

rng = np.random.default_rng(1616)

mpmath.mp.dps = 60
rows = []
for deg, scale, cplx in [(2, 1e150, 0), (2, 1e-150, 1), (2, 1e300, 1), (2, 1e-300, 0), (3, 1e200, 1),
                         (5, 1e-200, 0), (8, 1e150, 1), (12, 1e-150, 1), (17, 1e250, 0), (21, 1e-250, 1),
                         (25, 1e160, 1), (30, 1e-170, 0)]:
    c = rng.standard_normal(deg + 1) + (1j * rng.standard_normal(deg + 1) if cplx else 0)
    c = [complex(float(z.real) * scale, float(z.imag) * scale) for z in c]
    roots = mpmath.polyroots([mpmath.mpc(z.real, z.imag) for z in reversed(c)], maxsteps=400, extraprec=800)
    row = [deg + 1]
    for z in c:
        row += [z.real, z.imag]
    for z in roots:
        row += [float(z.real), float(z.imag)]
    rows.append(row)
# Coefficients spread over 1e+-300: scaling them down must not flush the small ones.
for c in ([1e-300, 0, 1e300], [2e-250, -3e-10, 1e250]):
    # polyroots stops on an absolute error, so these roots come from the quadratic
    # formula at 60 digits
    a0, a1, a2 = (mpmath.mpf(v) for v in c)
    sq = mpmath.sqrt(mpmath.mpc(a1 * a1 - 4 * a2 * a0))
    roots = [(-a1 + sq) / (2 * a2), (-a1 - sq) / (2 * a2)]
    row = [len(c)]
    for v in c:
        row += [v, 0.0]
    for z in roots:
        row += [float(mpmath.re(z)), float(mpmath.im(z))]
    rows.append(row)
write("range_roots.txt",
      "n, then n coefficients (re im, ascending), then the n-1 roots (re im) of mpmath.polyroots;\n"
      "gauss(0,1) coefficients times 1e+-150 .. 1e+-300 (numpy default_rng(1616)), then two\n"
      "quadratics with coefficients from 1e-300 to 1e300", rows)

mpmath.mp.dps = 40
rows = []
for cx, n, scale in [(0, 1, 1e-160), (0, 4, 1e-160), (0, 7, 3e-165), (0, 3, 1e-200), (0, 5, 2e-155),
                     (1, 1, 1e-160), (1, 2, 1e-160), (1, 6, 4e-158), (1, 3, 1e-180),
                     (0, 4, 1e160), (1, 3, 1e170), (0, 2, 1e-310)]:
    x = rng.standard_normal(n) * scale
    y = rng.standard_normal(n) * scale if cx else np.zeros(n)
    norm = mpmath.sqrt(mpmath.fsum(mpmath.mpf(float(a)) ** 2 + mpmath.mpf(float(b)) ** 2 for a, b in zip(x, y)))
    row = [cx, n]
    for a, b in zip(x, y):
        row += [a, b]
    rows.append(row + [norm])
write("range_norms.txt",
      "cx (0 real, 1 complex), n, then n elements (re im; im 0 for real), then the 2-norm by mpmath;\n"
      "elements near 1e-160 make the plain sum of squares subnormal (numpy default_rng(1616))", rows)
