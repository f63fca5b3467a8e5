#!/usr/bin/python3
"""Reference tables for the interpolation tests (run once with Debian's python3;
the tests read the committed output under tests/data/interp)."""
import math
import os

import mpmath as mp
import numpy as np
from scipy.interpolate import (BarycentricInterpolator, CubicSpline, make_lsq_spline,
                               make_smoothing_spline)

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "data", "interp")
rng = np.random.default_rng(44)


def line(v):
    # each row starts with its length, so empty rows survive the reader
    return " ".join([str(len(v))] + [repr(float(a)) for a in v]) + "\n"


def write(name, header, blocks):
    with open(os.path.join(OUT, name), "w") as f:
        f.write(header)
        for b in blocks:
            for row in b:
                f.write(line(row))


# Cubic splines: x, y, [yp1, ypn] (1e30 natural), second derivatives at the knots,
# evaluation points (inside and outside) and their values.
blocks = []
for n, natural in [(2, True), (2, False), (3, True), (5, False), (8, True), (8, False), (25, True), (25, False)]:
    x = np.sort(rng.uniform(-3, 4, n))
    x[0], x[-1] = -3.0, 4.0
    y = np.sin(x) + 0.3 * rng.standard_normal(n)
    if natural:
        ends = [1e30, 1e30]
        cs = CubicSpline(x, y, bc_type="natural")
    else:
        ends = [0.7, -1.3]
        cs = CubicSpline(x, y, bc_type=((1, ends[0]), (1, ends[1])))
    xe = np.concatenate([rng.uniform(-3, 4, 7), [-3.5, 4.6, x[1], -3.0, 4.0]])
    blocks.append([x, y, ends, cs.derivative(2)(x), xe, cs(xe)])
write("spline.txt", "# x / y / yp1 ypn / y2 at knots / xe / spline(xe)\n", blocks)

# Neville: well-spaced (Chebyshev) abscissae, values at points between them.
blocks = []
for n in [1, 2, 5, 9, 14]:
    x = np.cos(np.pi * (np.arange(n) + 0.5) / n) * 2.0 + 1.0 if n > 1 else np.array([0.4])
    rng.shuffle(x)
    y = np.exp(0.5 * x) * np.cos(x) + 0.1 * rng.standard_normal(n)
    xe = rng.uniform(-1, 3, 6)
    ref = BarycentricInterpolator(x, y)(xe) if n > 1 else np.full(6, y[0])
    blocks.append([x, y, xe, ref])
write("poly.txt", "# x / y / xe / polynomial(xe)\n", blocks)

# Diagonal rational interpolant: through n points it is p/q with deg p = ceil((n-1)/2)
# ... matched counts; found here by solving p(x_i) - y_i q(x_i) = 0 with q's constant 1.
mp.mp.dps = 50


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
    p = sum(c[k] * xe ** k for k in range(dp + 1))
    q = 1 + sum(c[dp + k] * xe ** k for k in range(1, dq + 1))
    return p / q


blocks = []
# a rational function of matching degrees (2/2 through 5 points, 3/3 through 7) is reproduced
r22 = lambda t: (1 + 2 * t + 0.5 * t * t) / (1 + 0.3 * t + 0.1 * t * t)
r33 = lambda t: (2 - t + 0.25 * t ** 3) / (1 + 0.5 * t * t + 0.05 * t ** 3)
for f, xs in [(r22, [0.0, 0.7, 1.9, 2.5, 4.0]), (r33, [-1.0, -0.4, 0.3, 1.1, 1.6, 2.8, 3.5])]:
    xe = [-0.7, 0.15, 1.3, 3.1, 4.4]
    ys = [f(t) for t in xs]
    blocks.append([xs, ys, xe, [float(f(mp.mpf(t))) for t in xe]])
# scale fixture: e^-x (1 + x)/(2 + x^2) at 0..6, its 3/3 interpolant at 1.3
g = lambda t: mp.e ** (-t) * (1 + t) / (2 + t * t)
xs = [0.0, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0]
ys = [float(g(mp.mpf(t))) for t in xs]
blocks.append([xs, ys, [1.3], [float(rational_through(xs, ys, 1.3))]])
write("rational.txt", "# x / y / xe / reference(xe); the last case is the 3/3 interpolant\n", blocks)

# Smoothing splines: x, y, w (empty row: none), p, the fit at x.
blocks = []
for n, weighted, p in [(7, False, 0.5), (7, True, 0.9), (12, True, 0.3), (30, False, 0.97), (30, True, 0.05),
                       (60, True, 0.999)]:
    x = np.sort(rng.uniform(0, 10, n))
    y = np.cos(x) + 0.2 * rng.standard_normal(n)
    w = rng.uniform(0.2, 3.0, n) * np.where(rng.uniform(size=n) < 0.3, -1, 1) if weighted else np.ones(n)
    s = make_smoothing_spline(x, y, w=np.abs(w), lam=(1 - p) / p)
    f = s(x)
    D = s.derivative(2)(x)  # piecewise linear: the integral of its square is exact
    rough = np.sum(np.diff(x) * (D[:-1] ** 2 + D[:-1] * D[1:] + D[1:] ** 2) / 3)
    blocks.append([x, y, w if weighted else [], [p, p * np.sum((y - f) ** 2) + (1 - p) * rough], f])
# the default p for a span of 10 over 12 points
x = np.sort(rng.uniform(0, 10, 12))
x[0], x[-1] = 0.0, 10.0
y = np.cos(x) + 0.2 * rng.standard_normal(12)
p = 8 / (8 + (10 / 12) ** 3)
blocks.append([x, y, [], [2.0, math.nan], make_smoothing_spline(x, y, lam=(1 - p) / p)(x)])
write("smoothing.txt", "# x / y / w (empty: none) / p merit (unweighted; nan: not checked) / fit at x\n", blocks)


# B-spline curve fits: parameters by the averaging rule's knots, control points by
# make_lsq_spline with w = sqrt|w|.
def knots(u, deg, n):
    nd = len(u)
    U = [0.0] * (deg + 1)
    d = nd / (n + 1 - deg)
    for j in range(1, n - deg + 1):
        t = j * d
        i = int(t)
        a = t - i
        U.append(a * u[i] + (1 - a) * u[i - 1])
    return np.array(U + [1.0] * (deg + 1))


def chord(pts, power):
    d = np.linalg.norm(np.diff(pts, axis=0), axis=1) ** power
    L = np.concatenate([[0.0], np.cumsum(d)])
    return np.minimum(L / L[-1], 1.0)


blocks = []
for nd, dim, deg, ncp, method, weighted, given in [(20, 1, 3, 6, 0, False, False), (20, 1, 2, 5, 1, True, False),
                                                    (40, 3, 3, 9, 1, False, False), (40, 3, 3, 9, 2, True, False),
                                                    (15, 3, 1, 4, 0, True, False), (30, 3, 4, 12, 0, False, True),
                                                    (25, 1, 3, 7, 2, False, True)]:
    t = np.sort(rng.uniform(0, 1, nd))
    pts = np.stack([np.cos(3 * t) + 0.05 * rng.standard_normal(nd), np.sin(2 * t), t * t][:dim], axis=1)
    w = rng.uniform(0.3, 2.0, nd) * np.where(rng.uniform(size=nd) < 0.3, -1, 1) if weighted else np.ones(nd)
    if given:
        par = np.sort(rng.uniform(-2, 5, nd))
        u = (par - par[0]) / (par[-1] - par[0])
    else:
        par = []
        u = np.linspace(0, 1, nd) if method == 0 else chord(pts, 1.0 if method == 1 else 0.5)
    n = ncp - 1
    U = knots(u, deg, n)
    spl = make_lsq_spline(u, pts, t=U, k=deg, w=np.sqrt(np.abs(w)))
    fit = spl(u)
    mse = np.sum(np.abs(w) * np.sum((pts - fit) ** 2, axis=1)) / nd
    blocks.append([[nd, dim, deg, ncp, method], pts.ravel(), w if weighted else [], par, spl.c.ravel(),
                   fit.ravel(), [mse]])
write("bspline.txt", "# nData dim deg numCP method / points / w / params / control points / fit / mse\n", blocks)

# Equal neighbouring values (no pole): x / y / xe / the rational function through the points.
blocks = [[xs, ys, [xe], [float(rational_through(xs, ys, xe))]]
          for xs, ys, xe in [([0, 1, 2, 3], [2, 2, 2, 5], 1.4), ([0, 1, 2, 3, 4], [2, 2, 3, 3, 4], 2.6),
                             ([0, 0.5, 1.5, 2, 3], [3, 3, 3, -1, 2], 0.9)]]
write("rational_flat.txt", "# x / y / xe / rational interpolant at xe\n", blocks)
