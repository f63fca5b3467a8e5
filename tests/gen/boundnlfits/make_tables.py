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

fresh_ls.txt, fresh_lar.txt (the format of fits_*.txt): randomly drawn cases. Each
case draws true coefficients, 15 to 60 abscissae, noise and (half the time)
weights, then a bound box per coefficient: free, a box around the true value, a
bound that cuts the unbounded optimum off, or a fixed value. The reference optimum
is the best of several starts (the true coefficients and random perturbations of
them), polished by a restart from it:

- least squares (fresh_ls.txt): scipy.optimize.least_squares (trf, bounds) on the
  sqrt|w|-scaled residuals; the residue is the mean of |w| r^2;
- least absolute residual (fresh_lar.txt): scipy.optimize.least_squares with the
  soft-L1 loss, its scale shrunk from 1e-2 to 1e-9 so that it tends to the L1
  objective, then Powell's method on the exact bounded L1 objective (each stage
  kept only when it lowers that objective); the residue is the mean of |w| |r|.

Coefficients within 1e-9 (relative) of a bound are set on it.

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


HEADER = ("# kind (0 exp, 1 power, 2 Gaussian, 3 log), algorithm, logBase, n; x; y; weighted (0/1)\n"
          "# and weights; minimum bounds; maximum bounds; residue; coefficients\n")


def write(name, rows, fit):
    with open(os.path.join(out, name), "w") as f:
        f.write(HEADER)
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


# --- randomly drawn cases ---------------------------------------------------------
fresh_rng = np.random.default_rng(2027)


def fresh_draw(kind):
    n = int(fresh_rng.integers(15, 61))
    sgn = fresh_rng.choice([-1.0, 1.0])
    if kind == 0:
        x = np.sort(fresh_rng.uniform(0.0, 2.0, n))
        c = [sgn * fresh_rng.uniform(0.5, 3.0), fresh_rng.uniform(-2.0, 1.0), fresh_rng.uniform(-1.0, 1.0)]
    elif kind == 1:
        x = np.sort(fresh_rng.uniform(0.5, 4.0, n))
        c = [sgn * fresh_rng.uniform(0.5, 3.0), fresh_rng.uniform(-1.5, 2.0), fresh_rng.uniform(-1.0, 1.0)]
    elif kind == 2:
        x = np.sort(fresh_rng.uniform(-5.0, 5.0, n))
        c = [sgn * fresh_rng.uniform(1.0, 3.0), fresh_rng.uniform(-2.0, 2.0), fresh_rng.uniform(0.6, 2.0), fresh_rng.uniform(-1.0, 1.0)]
    else:
        x = np.sort(fresh_rng.uniform(0.5, 10.0, n))
        c = [sgn * fresh_rng.uniform(0.5, 3.0), fresh_rng.uniform(0.5, 3.0)]
    c = np.array(c)
    base = [10.0, 2.71828, 2.0][int(fresh_rng.integers(0, 3))] if kind == 3 else 0.0
    y = model(kind, c, x, base) + 0.03 * fresh_rng.standard_normal(n)
    w = fresh_rng.uniform(0.5, 2.0, n) if fresh_rng.random() < 0.5 else None
    K = len(c)
    lo, hi = np.full(K, -INF), np.full(K, INF)
    for j in range(K):
        u = fresh_rng.random()
        span = 0.1 * abs(c[j]) + 0.02
        if u < 0.3:
            lo[j], hi[j] = c[j] - fresh_rng.uniform(1, 10) * span, c[j] + fresh_rng.uniform(1, 10) * span
        elif u < 0.5:  # cuts the optimum off
            if fresh_rng.random() < 0.5:
                lo[j] = c[j] + span
            else:
                hi[j] = c[j] - span
        elif u < 0.58 and not (kind == 2 and j == 2):
            lo[j] = hi[j] = c[j]
    if kind == 2 and lo[2] < 0.2:
        lo[2] = 0.2  # keeps the deviation away from 0
    if kind == 3 and lo[1] < 1e-3:
        lo[1] = 1e-3  # the scale stays positive
    return x, y, w, c, lo, hi, base


def fresh_solve(kind, x, y, w, lo, hi, base, starts, l1):
    aw = np.ones_like(x) if w is None else np.abs(w)
    free = lo != hi
    lf, hf = lo[free], hi[free]

    def full(p):
        v = lo.copy()
        v[free] = p
        return v

    def objective(c):
        r = y - model(kind, c, x, base)
        return np.mean(aw * np.abs(r)) if l1 else np.mean(aw * r * r)

    best = None
    for s in starts:
        p = np.array(s, float)[free]
        # strictly inside the box, as trf wants
        for k in range(len(p)):
            room = 1e-6 * (1 + abs(p[k]))
            if np.isfinite(hf[k]) and np.isfinite(lf[k]):
                room = min(room, (hf[k] - lf[k]) / 4)
            p[k] = min(max(p[k], lf[k] + room), hf[k] - room)
        with np.errstate(all="ignore"):
            if not l1:
                s2 = np.sqrt(aw)
                p = least_squares(lambda q: s2 * (y - model(kind, full(q), x, base)), p, bounds=(lf, hf),
                                  method="trf", ftol=1e-15, xtol=1e-15, gtol=1e-15, max_nfev=100000).x
            else:  # each stage is kept only when it lowers the L1 objective
                f0 = objective(full(p))
                for scale in (1e-2, 1e-4, 1e-6, 1e-9):
                    q = least_squares(lambda q: aw * (y - model(kind, full(q), x, base)), p, bounds=(lf, hf),
                                      loss="soft_l1", f_scale=scale, method="trf", ftol=1e-15, xtol=1e-15,
                                      gtol=1e-15, max_nfev=100000).x
                    if objective(full(q)) < f0:
                        p, f0 = q, objective(full(q))
                q = minimize(lambda q: objective(full(q)), p, method="Powell", bounds=list(zip(lf, hf)),
                             options={"xtol": 1e-12, "ftol": 1e-15, "maxfev": 200000}).x
                if objective(full(q)) < f0:
                    p = q
        c = full(p)
        for j in range(len(c)):  # on a bound when within rounding of it
            for b in (lo[j], hi[j]):
                if np.isfinite(b) and abs(c[j] - b) <= 1e-9 * (1 + abs(b)):
                    c[j] = b
        f = objective(c)
        if np.isfinite(f) and (best is None or f < best[0]):
            best = (f, c)
    return best


def write_fresh(name, algorithm, count):
    with open(os.path.join(out, name), "w") as f:
        f.write(HEADER)
        for i in range(count):
            kind = i % 4
            x, y, w, c, lo, hi, base = fresh_draw(kind)
            starts = [c] + [c * (1 + s * fresh_rng.standard_normal(len(c))) for s in (0.1, 0.3, 0.6) for _ in range(4)]
            if algorithm == 1:  # the least-squares optimum is a start too
                starts.append(fresh_solve(kind, x, y, w, lo, hi, base, starts, False)[1])
            res, coef = fresh_solve(kind, x, y, w, lo, hi, base, starts, algorithm == 1)
            # restarts from the best point found polish it
            res, coef = fresh_solve(kind, x, y, w, lo, hi, base, [coef, coef * (1 + 1e-3)], algorithm == 1)
            f.write(f"{kind} {algorithm} {base!r} {len(x)}\n{fmt(x)}\n{fmt(y)}\n")
            f.write(f"{0 if w is None else 1} {fmt(w) if w is not None else ''}\n")
            f.write(f"{fmt(lo)}\n{fmt(hi)}\n{res!r}\n{fmt(coef)}\n")


write_fresh("fresh_ls.txt", 0, 32)
write_fresh("fresh_lar.txt", 1, 16)
