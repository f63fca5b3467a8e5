#!/usr/bin/python3
"""Reference tables for the bounded nonlinear fits.

fits.txt: bounded optima of the exponential, power, Gaussian-peak and logarithmic
models. Least squares by scipy.optimize.least_squares (trf, bounds, tight
tolerances, on sqrt(w)-scaled residuals); least absolute residual by Nelder-Mead on
the bounded L1 objective started from the least-squares optimum; bisquare by the
bounded least-squares fit of the data without its one gross outlier. The residue is
the mean weighted squared residual (least squares, bisquare over all points) or the
mean |w r| (L1).

guesses.txt: the start of the exponential and power fits, computed independently:
numpy.polyfit of order 2 gives the offset as the parabola's extreme value, then
numpy.polyfit of order 1 of ln(s (y - offset)) against x (ln x for the power model)
over the points of the dominant sign s, weighted by (y - offset)^2.

Run once with Debian's python3; the tests read the output."""
import os
import numpy as np
from scipy.optimize import least_squares, minimize

out = os.path.join(os.path.dirname(__file__), "..", "..", "data", "boundnlfits")
rng = np.random.default_rng(113)
INF = np.inf


def fmt(v):
    return " ".join(repr(float(x)) for x in np.ravel(v))


def log_b(v, base):
    if base == 2.71828:
        return np.log(v)
    if base == 10:
        return np.log10(v)
    return np.log(v) / np.log(base)


def model(kind, c, x, base):
    if kind == 0:
        return c[0] * np.exp(c[1] * x) + c[2]
    if kind == 1:
        return c[0] * x ** c[1] + c[2]
    if kind == 2:
        return c[0] * np.exp(-0.5 * ((x - c[1]) / c[2]) ** 2) + c[3]
    return c[0] * log_b(c[1] * x, base)


def full(c, lo, hi):
    """Free coefficients c spread into the full vector (fixed ones at their bound)."""
    v = lo.copy()
    v[lo != hi] = c
    return v


def ls_fit(kind, x, y, w, lo, hi, start, base):
    s = np.ones_like(x) if w is None else np.sqrt(np.abs(w))
    free = lo != hi
    r = least_squares(lambda c: s * (y - model(kind, full(c, lo, hi), x, base)), np.clip(start, lo, hi)[free],
                      bounds=(lo[free], hi[free]), method="trf", ftol=1e-15, xtol=1e-15, gtol=1e-15,
                      max_nfev=100000, x_scale="jac")
    c = full(r.x, lo, hi)
    res = np.sum((s * (y - model(kind, c, x, base))) ** 2) / len(x)
    return c, res


def l1_fit(kind, x, y, w, lo, hi, start, base):
    aw = np.ones_like(x) if w is None else np.abs(w)
    f = lambda c: np.sum(aw * np.abs(y - model(kind, c, x, base))) / len(x)
    best = np.clip(start, lo, hi)
    bnds = list(zip(lo, hi))
    for _ in range(6):  # restarts polish the simplex
        r = minimize(f, best, method="Nelder-Mead", bounds=bnds,
                     options={"xatol": 1e-13, "fatol": 1e-15, "maxiter": 200000, "maxfev": 200000})
        best = r.x
    return best, f(best)


cases = []  # (kind, algorithm, base, x, y, w, lo, hi, start)

# exponential: amplitude, damping, offset
x = np.linspace(0.0, 2.0, 25)
y = 3.0 * np.exp(-1.2 * x) + 0.5 + 0.01 * rng.standard_normal(25)
w = rng.uniform(0.5, 2.0, 25)
cases += [(0, 0, 0, x, y, None, [-INF] * 3, [INF] * 3, [3, -1.2, 0.5]),
          (0, 0, 0, x, y, None, [-INF, -INF, -INF], [2.5, INF, INF], [3, -1.2, 0.5]),
          (0, 0, 0, x, y, w, [0.0, -1.0, 0.0], [10.0, 0.0, 1.0], [3, -1.2, 0.5]),
          (0, 0, 0, x, y, None, [-INF, -INF, 0.6], [INF, INF, 0.6], [3, -1.2, 0.6])]
# power: amplitude, power, offset
x = np.linspace(0.5, 4.0, 25)
y = 2.0 * x ** 1.5 + 1.0 + 0.02 * rng.standard_normal(25)
cases += [(1, 0, 0, x, y, None, [-INF] * 3, [INF] * 3, [2, 1.5, 1]),
          (1, 0, 0, x, y, None, [-INF, -INF, -INF], [INF, 1.3, INF], [2, 1.5, 1]),
          (1, 0, 0, x, y, w, [2.2, -INF, -INF], [5.0, INF, 2.0], [2, 1.5, 1])]
# Gaussian: amplitude, center, deviation, offset
x = np.linspace(-3.0, 5.0, 41)
y = 4.0 * np.exp(-0.5 * ((x - 1.0) / 0.8) ** 2) + 0.3 + 0.02 * rng.standard_normal(41)
wg = rng.uniform(0.5, 2.0, 41)
cases += [(2, 0, 0, x, y, None, [-INF] * 4, [INF] * 4, [4, 1, 0.8, 0.3]),
          (2, 0, 0, x, y, None, [-INF, 1.2, -INF, -INF], [INF, INF, 0.7, INF], [4, 1, 0.8, 0.3]),
          (2, 0, 0, x, y, wg, [0.0, -INF, 0.0, 0.35], [3.8, INF, INF, 1.0], [4, 1, 0.8, 0.3])]
# logarithm: amplitude, scale
x = np.linspace(0.5, 10.0, 30)
for base in (10.0, 2.71828, 2.0):
    y = 2.5 * log_b(1.7 * x, base) + 0.02 * rng.standard_normal(30)
    cases += [(3, 0, base, x, y, None, [-INF, -INF], [INF, 1.2], [2.5, 1.7])]
y = 2.5 * log_b(1.7 * x, 10.0) + 0.02 * rng.standard_normal(30)
cases += [(3, 0, 10.0, x, y, w[:25].tolist() + [1.0] * 5, [0.0, 0.0], [2.0, INF], [2.5, 1.7])]

# least absolute residual: the same models with an outlier, bounds active
x = np.linspace(0.0, 2.0, 21)
y = 3.0 * np.exp(-1.2 * x) + 0.5 + 0.01 * rng.standard_normal(21)
y[7] += 1.5
lar = [(0, 1, 0, x, y, None, [-INF, -INF, -INF], [2.8, INF, INF], [3, -1.2, 0.5])]
x = np.linspace(0.5, 10.0, 21)
y = 2.5 * np.log10(1.7 * x) + 0.01 * rng.standard_normal(21)
y[5] -= 1.0
lar += [(3, 1, 10.0, x, y, None, [-INF, -INF], [INF, 1.5], [2.5, 1.7])]
x = np.linspace(0.5, 4.0, 21)
y = 2.0 * x ** 1.5 + 1.0 + 0.02 * rng.standard_normal(21)
y[12] += 4.0
lar += [(1, 1, 0, x, y, None, [-INF, -INF, -INF], [INF, 1.3, INF], [2, 1.5, 1])]
x = np.linspace(-3.0, 5.0, 33)
y = 4.0 * np.exp(-0.5 * ((x - 1.0) / 0.8) ** 2) + 0.3 + 0.02 * rng.standard_normal(33)
y[20] -= 2.0
lar += [(2, 1, 0, x, y, None, [-INF, -INF, -INF, 0.35], [INF, INF, INF, INF], [4, 1, 0.8, 0.35])]

# bisquare: one gross outlier; the reference is the bounded least-squares fit of the
# data without it (the bisquare weight of the outlier is 0, the others near 1)
bi = []
x = np.linspace(0.0, 2.0, 25)
y = 3.0 * np.exp(-1.2 * x) + 0.5 + 0.01 * rng.standard_normal(25)
y[9] += 3.0
bi += [(0, 2, 0, x, y, None, [-INF, -INF, -INF], [INF, INF, INF], [3, -1.2, 0.5], 9)]
x = np.linspace(-3.0, 5.0, 41)
y = 4.0 * np.exp(-0.5 * ((x - 1.0) / 0.8) ** 2) + 0.3 + 0.02 * rng.standard_normal(41)
y[30] += 3.0
bi += [(2, 2, 0, x, y, None, [-INF] * 4, [INF] * 4, [4, 1, 0.8, 0.3], 30)]


def without_outlier(kind, x, y, w, lo, hi, start, base, drop):
    keep = np.arange(len(x)) != drop
    c, _ = ls_fit(kind, x[keep], y[keep], None if w is None else w[keep], lo, hi, start, base)
    return c, np.sum((y - model(kind, c, x, base)) ** 2) / len(x)


def write(name, rows, fit):
    with open(os.path.join(out, name), "w") as f:
        f.write("# kind (0 exp, 1 power, 2 Gaussian, 3 log), algorithm, logBase, n; x; y; weighted (0/1)\n"
                "# and weights; minimum bounds; maximum bounds; residue; coefficients\n")
        for kind, alg, base, x, y, w, lo, hi, start, *drop in rows:
            lo, hi = np.array(lo, float), np.array(hi, float)
            x, y = np.asarray(x, float), np.asarray(y, float)
            w = None if w is None else np.asarray(w, float)
            if drop:
                c, res = without_outlier(kind, x, y, w, lo, hi, np.array(start, float), base, drop[0])
            else:
                c, res = ls_fit(kind, x, y, w, lo, hi, np.array(start, float), base)
            if fit is l1_fit:
                c, res = l1_fit(kind, x, y, w, lo, hi, c, base)
            f.write(f"{kind} {alg} {base!r} {len(x)}\n{fmt(x)}\n{fmt(y)}\n")
            f.write(f"{0 if w is None else 1} {fmt(w) if w is not None else ''}\n")
            f.write(f"{fmt(lo)}\n{fmt(hi)}\n{res!r}\n{fmt(c)}\n")


write("fits_ls.txt", cases, ls_fit)
write("fits_lar.txt", lar, l1_fit)
write("fits_bi.txt", bi, None)

# starts of the exponential and power fits (kind 0 exp, 1 power): n; x; y; initCoef
with open(os.path.join(out, "guesses.txt"), "w") as f:
    f.write("# kind (0 exp, 1 power), n; x; y; amplitude, damping or power, offset\n")
    for kind, x, y in [
            (0, np.linspace(0, 3, 16), 2.0 * np.exp(-0.9 * np.linspace(0, 3, 16)) + 1.0),
            (0, np.linspace(-1, 2, 13), -1.5 * np.exp(0.7 * np.linspace(-1, 2, 13)) + 4.0),
            (1, np.linspace(1, 5, 12), 3.0 * np.linspace(1, 5, 12) ** 0.5 - 2.0),
            (1, np.linspace(0.2, 2, 10), 0.5 * np.linspace(0.2, 2, 10) ** 2.2 + 0.1)]:
        t = x if kind == 0 else np.log(x)
        c2, c1, c0 = np.polyfit(t, y, 2)
        off = c0 - c1 * c1 / (4 * c2)
        z = y - off
        # The linearised fit of ln(s z), s the dominant sign, over the points of that
        # sign, weighted by z^2 (numpy's w multiplies the unsquared residuals).
        s = -1.0 if np.sum(z < 0) > np.sum(z > 0) else 1.0
        k = s * z > 0
        b, lna = np.polyfit(t[k], np.log(s * z[k]), 1, w=np.abs(z[k]))
        f.write(f"{kind} {len(x)}\n{fmt(x)}\n{fmt(y)}\n{fmt([s * np.exp(lna), b, off])}\n")
