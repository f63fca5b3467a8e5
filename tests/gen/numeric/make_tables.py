#!/usr/bin/python3
"""Reference tables of the numeric family, written once into tests/data/numeric.

Run with Debian's /usr/bin/python3 (python3-mpmath, python3-numpy, python3-scipy).
Coefficients are ascending (constant term first), as the library takes them."""
import os
import random

import mpmath
import numpy as np
from scipy.integrate import newton_cotes

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "data", "numeric")
mpmath.mp.dps = 60


def r17(x):
    return repr(float(x))


def write(name, header, rows):
    with open(os.path.join(OUT, name), "w") as f:
        f.write("# " + header.replace("\n", "\n# ") + "\n")
        for row in rows:
            f.write(" ".join(r17(v) for v in row) + "\n")


def polyroots_desc(asc):
    """mpmath roots of an ascending coefficient list (complex)."""
    desc = [mpmath.mpc(c.real, c.imag) for c in reversed(asc)]
    return mpmath.polyroots(desc, maxsteps=400, extraprec=400)


def cx_roots_table():
    rng = random.Random(16)
    rows = []
    for complex_coefs in (False, True):
        for deg in range(1, 31):
            n = deg + 1
            if complex_coefs:
                a = [complex(rng.gauss(0, 1), rng.gauss(0, 1)) for _ in range(n)]
            else:
                a = [complex(rng.gauss(0, 1), 0.0) for _ in range(n)]
            roots = polyroots_desc(a)
            row = [n]
            for c in a:
                row += [c.real, c.imag]
            for z in roots:
                row += [float(z.real), float(z.imag)]
            rows.append(row)
    write("cxpolyroots.txt",
          "n, then n coefficients (re im, ascending), then the n-1 roots (re im) of mpmath.polyroots\n"
          "random real (first 30 rows) and complex polynomials of degree 1..30 (random.Random(16), gauss(0,1))",
          rows)


def refine_table():
    """Polynomials with known simple roots; candidates 1e-3 off; roots by mpmath in the
    output order: Newton candidates, real Bairstow roots (larger first), then complex
    Bairstow roots (negative imaginary part first)."""
    rng = random.Random(1602)
    cases = [
        # (real roots refined by Newton, Bairstow pairs: ('c', re, im) or ('r', a, b))
        ([-2.5, 0.75], [("c", 0.3, 1.2)]),
        ([1.5], [("r", -0.6, 2.2), ("c", -1.1, 0.4)]),
        ([-1.25, 0.5, 2.75], [("c", 0.9, -0.8), ("c", -0.2, 1.7)]),
        ([], [("c", 1.3, 0.6), ("r", 0.4, -1.9)]),
        ([3.0, -0.4], []),
    ]
    rows = []
    for nt, bst in cases:
        roots = list(nt)
        for kind, u, v in bst:
            if kind == "c":
                roots += [complex(u, v), complex(u, -v)]
            else:
                roots += [u, v]
        desc = np.poly(roots).real  # descending, leading 1
        scale = rng.choice([1.0, -2.0, 0.5])
        asc = [scale * float(c) for c in reversed(desc)]
        exact = polyroots_desc([complex(c, 0) for c in asc])

        def nearest(z):
            return min(exact, key=lambda w: abs(w - z))

        nt_cand = [x + rng.choice([-1, 1]) * 1e-3 for x in nt]
        bst_cand = []
        real_out, cplx_out = [], []
        for kind, u, v in bst:
            if kind == "c":
                bst_cand += [complex(u + 1e-3, v - 1e-3), complex(u + 1e-3, -v + 1e-3)]
                w = nearest(complex(u, abs(v)))
                cplx_out += [complex(float(w.real), -abs(float(w.imag))), complex(float(w.real), abs(float(w.imag)))]
            else:
                bst_cand += [complex(u + 1e-3, 0), complex(v + 1.5e-3, 0)]
                a, b = float(nearest(u).real), float(nearest(v).real)
                real_out += [max(a, b), min(a, b)]
        expected = [complex(float(nearest(x).real), 0) for x in nt] + [complex(x, 0) for x in real_out] + cplx_out
        row = [len(asc)] + asc + [len(nt_cand)] + nt_cand + [len(bst_cand)]
        for z in bst_cand:
            row += [z.real, z.imag]
        for z in expected:
            row += [z.real, z.imag]
        rows.append(row)
    write("refine.txt",
          "n, n ascending coefficients, k, k Newton candidates, m, m Bairstow candidates (re im),\n"
          "then the k+m refined roots (re im) in output order, from mpmath.polyroots", rows)


def polyval_table():
    rng = np.random.default_rng(7)
    rows = []
    for m in (1, 2, 3, 6, 11):
        a = rng.normal(size=m)
        x = np.concatenate([rng.uniform(-2, 2, 5), [0.0, -1.0, 1.0]])
        y = np.polynomial.polynomial.polyval(x, a)
        cond = np.polynomial.polynomial.polyval(np.abs(x), np.abs(a))
        rows.append([m] + list(a) + [len(x)] + list(x) + list(y) + list(cond))
    write("polyval.txt", "m, m ascending coefficients, n, n points, n values of numpy polyval, "
          "n values of sum |a_k||x|^k (the scale of the rounding)", rows)


def scale_table():
    nan = float("nan")
    inputs = [
        [-4.0, 2.0],
        [0.5, -3.25, 7.0, 1e-3, -0.0, 2.5],
        [1.0, 3.0, nan],
        [nan, -2.0, 6.0, nan, 1.5],
        [5.0, 5.0, 5.0],
        [0.0, 0.0],
        [nan, nan],
        [1.0, 3.0],
        [2.0, -7.5, 3.25, 11.0, 0.125, -1.0],
    ]
    rows = []
    for x in inputs:
        x = np.array(x)
        q = np.nanmax(np.abs(x)) if not np.all(np.isnan(x)) else 0.0
        qs = x / q if q != 0 else x
        if np.all(np.isnan(x)):
            off = sc = nan
            sx = x
        else:
            hi, lo = np.nanmax(x), np.nanmin(x)
            sc = (hi - lo) / 2
            if sc == 0:
                off, sc = hi, 1.0
                sx = x - off
            else:
                off = lo + sc
                sx = (x - off) / sc
        mean = np.mean(x)
        sd = np.std(x, ddof=0)
        with np.errstate(all="ignore"):
            nx = (x - mean) / sd
        rows.append([len(x)] + list(x) + [q] + list(qs) + [off, sc] + list(sx) + [mean, sd] + list(nx))
    write("scale.txt", "n, n values; quick scale: qscale, n values; scale: offset, scale, n values;\n"
          "normalise: mean, std(ddof=0), n values (numpy nanmax/nanmin, mean, std)", rows)


def norm_table():
    inf = float("inf")
    rng = np.random.default_rng(11)
    vectors = [
        ([3.0, -4.0], False),
        (list(rng.normal(size=7)), False),
        ([1.0, 0.0], False),
        ([0.0, 0.0, 0.0], False),
        ([3e200, -4e200, 1e199], False),
        ([3e-200, 4e-200, -1e-201], False),
        ([1e-320, -3e-321], False),
        ([complex(3, 4)], True),
        ([complex(*rng.normal(size=2)) for _ in range(5)], True),
        ([complex(3e200, -4e200), complex(1e200, 0)], True),
        ([complex(3e-200, 4e-200), complex(0, -2e-200)], True),
    ]
    orders = [1.0, 2.0, 3.0, 0.5, -1.0, inf, -inf]
    rows = []
    for v, is_cx in vectors:
        mags = [mpmath.sqrt(mpmath.mpf(z.real) ** 2 + mpmath.mpf(z.imag) ** 2) if is_cx else abs(mpmath.mpf(z))
                for z in v]
        for p in orders:
            if p == inf:
                ref = max(mags)
            elif p == -inf:
                ref = min(mags)
            elif p < 0 and any(m == 0 for m in mags):
                ref = mpmath.mpf(0)
            else:
                ref = mpmath.fsum(m ** p for m in mags) ** (1 / mpmath.mpf(p))
            arr = np.array(v)
            if abs(float(ref)) < 1e150 and abs(float(ref)) > 1e-150 or float(ref) == 0:
                with np.errstate(all="ignore"):
                    npv = np.linalg.norm(arr, ord=p)
                assert abs(npv - float(ref)) <= 1e-13 * abs(float(ref)) or npv == float(ref), (v, p, npv, ref)
            flat = []
            for z in v:
                flat += [z.real, z.imag] if is_cx else [z]
            rows.append([1 if is_cx else 0, p, len(v)] + flat + [float(ref)])
    write("norms.txt", "complex flag, p, n, n values (re im when complex), the p-norm (mpmath, 60 digits;\n"
          "numpy.linalg.norm agrees to 1e-13 wherever it does not overflow or underflow)", rows)


def integration_table():
    """Random samples against sums weighted by scipy's Newton-Cotes coefficients over
    whole panels and the lower rule for the intervals left at the end."""
    rng = np.random.default_rng(5)
    rows = []

    def nc(k):  # closed rule over k intervals, weights for h = 1
        w, _ = newton_cotes(k, 1)
        return w

    for choice, k in ((0, 1), (1, 2), (2, 3), (3, 4)):
        for n in range(k + 1, 14):
            x = rng.normal(size=n)
            h = float(rng.choice([0.5, 1.0, -0.25, 2.0]))
            panels = (n - 1) // k
            total = sum(float(np.dot(nc(k), x[p * k:p * k + k + 1])) for p in range(panels))
            left = (n - 1) - panels * k
            if left:
                total += float(np.dot(nc(left), x[n - 1 - left:]))
            rows.append([choice, n, h] + list(x) + [abs(h) * total])
    write("integration.txt", "choice, n, dt, n samples, integral (scipy newton_cotes weights per panel,\n"
          "the rule of the left-over intervals at the end)", rows)


def polar_table():
    rng = np.random.default_rng(3)
    x = list(rng.normal(size=6) * 3) + [-1.0, 3.0, 0.0, -2.0, 1e200, 3e-200]
    y = list(rng.normal(size=6) * 3) + [0.0, 4.0, 2.5, -0.0, -1e200, 4e-200]
    rows = []
    for a, b in zip(x, y):
        mag = float(mpmath.sqrt(mpmath.mpf(a) ** 2 + mpmath.mpf(b) ** 2))
        rows.append([a, b, mag, float(np.arctan2(b, a))])
    write("polar.txt", "x, y, magnitude (mpmath), phase (numpy arctan2)", rows)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    cx_roots_table()
    refine_table()
    polyval_table()
    scale_table()
    norm_table()
    integration_table()
    polar_table()
