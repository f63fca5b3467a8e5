#!/usr/bin/python3
"""Reference tables for the robust fits. Least absolute residual: the L1 optimum of
the line and of a quadratic design by scipy.optimize.linprog (LP form with |w|), of
the nonlinear models by Nelder-Mead on the L1 objective from the least-squares fit;
the least-squares mean absolute errors beside them. Bisquare: the least-squares fit
of the data with its gross outlier removed (numpy.polyfit, curve_fit). Run once with
Debian's python3; the tests read the output."""
import os
import numpy as np
from scipy.optimize import linprog, curve_fit, minimize

out = os.path.join(os.path.dirname(__file__), "..", "..", "data", "robustfit")
rng = np.random.default_rng(41)


def fmt(v):
    return " ".join(repr(float(x)) for x in np.ravel(v))


def l1_linear(X, y, w):
    """min sum |w_i (y_i - X_i b)| / n as an LP in (b, u, v), X b + u - v = y."""
    n, p = X.shape
    aw = np.ones(n) if w is None else np.abs(w)
    c = np.concatenate([np.zeros(p), aw, aw])
    A = np.hstack([X, np.eye(n), -np.eye(n)])
    bounds = [(None, None)] * p + [(0, None)] * (2 * n)
    r = linprog(c, A_eq=A, b_eq=y, bounds=bounds, method="highs")
    b = r.x[:p]
    return b, np.sum(aw * np.abs(y - X @ b)) / n


def ls_linear(X, y, w):
    aw = np.ones(len(y)) if w is None else np.abs(w)
    s = np.sqrt(aw)
    b = np.linalg.lstsq(X * s[:, None], y * s, rcond=None)[0]
    return b, np.sum(aw * np.abs(y - X @ b)) / len(y)


def wline(f, x, y, w):
    f.write(f"{len(x)} {0 if w is None else 1}\n{fmt(x)}\n{fmt(y)}\n")
    if w is not None:
        f.write(fmt(w) + "\n")


# --- LAR line and quadratic -------------------------------------------------------
with open(os.path.join(out, "lar_linear.txt"), "w") as f:
    f.write("# per case: n, weighted; x; y; [w]; columns, L1-optimal MAE, least-squares MAE\n")
    cases = []
    x = np.linspace(-2, 5, 25)
    y = 1.7 * x - 0.6 + 0.05 * rng.standard_normal(25)
    y[9] += 40.0
    cases.append((x, y, None))
    x = np.sort(rng.uniform(0.5, 9, 31))
    y = -0.8 * x + 3.0 + 0.2 * rng.standard_normal(31)
    y[4] -= 25.0
    w = rng.uniform(0.3, 3, 31) * np.where(rng.random(31) < 0.3, -1, 1)
    cases.append((x, y, w))
    x = np.linspace(-3, 3, 18)
    x[7] = 0.0
    y = 0.5 * x + 2 + 0.1 * rng.standard_normal(18)
    y[14] += 12
    cases.append((x, y, None))
    for cols in (2, 3):
        for x, y, w in cases:
            yy = y.copy()
            if cols == 3:
                yy = yy + 0.3 * x * x
            X = np.vander(x, cols, increasing=True)
            _, opt = l1_linear(X, yy, w)
            _, ls = ls_linear(X, yy, w)
            wline(f, x, yy, w)
            f.write(f"{cols} {opt!r} {ls!r}\n")


# --- LAR nonlinear models -----------------------------------------------------------
def model(kind, x, k):
    if kind == 0:
        return k[0] * np.exp(k[1] * x)
    if kind == 1:
        return k[0] * x ** k[1]
    if kind == 2:
        return k[0] * np.log(k[1] * x)
    return k[0] * np.exp(-0.5 * ((x - k[1]) / k[2]) ** 2)


def nl_cases():
    cs = []
    x = np.linspace(0, 2, 20)
    y = 3.0 * np.exp(-1.1 * x) + 0.01 * rng.standard_normal(20)
    y[5] += 2.0
    cs.append((0, x, y, [3.0, -1.1]))
    x = np.linspace(0.5, 4, 22)
    y = 1.5 * x ** 1.3 + 0.02 * rng.standard_normal(22)
    y[12] -= 3.0
    cs.append((1, x, y, [1.5, 1.3]))
    x = np.linspace(1, 10, 24)
    y = 2.0 * np.log(1.7 * x) + 0.02 * rng.standard_normal(24)
    y[20] += 4.0
    cs.append((2, x, y, [2.0, 1.7]))
    x = np.linspace(-3, 4, 36)
    y = 2.5 * np.exp(-0.5 * ((x - 0.7) / 0.9) ** 2) + 0.01 * rng.standard_normal(36)
    y[26] += 1.5
    cs.append((3, x, y, [2.5, 0.7, 0.9]))
    return cs


with open(os.path.join(out, "lar_models.txt"), "w") as f:
    f.write("# per case: kind (0 exp, 1 power, 2 log base e, 3 Gaussian), n; x; y; L1-optimal MAE\n")
    for kind, x, y, k0 in nl_cases():
        obj = lambda k: np.mean(np.abs(y - model(kind, x, k)))
        best = None
        for _ in range(6):  # restarts: Nelder-Mead stalls on the kinks
            r = minimize(obj, k0 if best is None else best.x, method="Nelder-Mead",
                         options={"xatol": 1e-12, "fatol": 1e-14, "maxiter": 200000, "maxfev": 400000})
            if best is None or r.fun < best.fun:
                best = r
        f.write(f"{kind} {len(x)}\n{fmt(x)}\n{fmt(y)}\n{best.fun!r}\n")


# --- bisquare: least squares without the outlier -----------------------------------
with open(os.path.join(out, "bi_clean.txt"), "w") as f:
    f.write("# per case: kind (0 line [slope intercept], 1 exp, 2 power, 3 log base e, 4 Gaussian,\n"
            "# 5 quadratic design [c0 c1 c2]), n, outlier index; x; y; clean least-squares coefficients\n")
    x = np.linspace(-2, 5, 25)
    y = 1.7 * x - 0.6 + 0.002 * rng.standard_normal(25)
    y[9] += 40.0
    keep = np.arange(25) != 9
    s, b = np.polyfit(x[keep], y[keep], 1)
    f.write(f"0 25 9\n{fmt(x)}\n{fmt(y)}\n{s!r} {b!r}\n")
    for kind, x, y, k0 in nl_cases():
        y = model(kind, x, k0) + 0.001 * rng.standard_normal(len(x))
        j = len(x) // 2 + 3
        # the Gaussian's start is read off the peak sample, so its outlier lies below
        y[j] += (-0.6 if kind == 3 else 3.0) * np.max(np.abs(y))
        keep = np.arange(len(x)) != j
        if kind == 2:
            a, c = np.polyfit(np.log(x[keep]), y[keep], 1)
            k = [a, np.exp(c / a)]
        else:
            k, _ = curve_fit(lambda t, *q: model(kind, t, q), x[keep], y[keep], p0=k0,
                             xtol=1e-15, ftol=1e-15, gtol=1e-15, maxfev=100000)
        f.write(f"{kind + 1} {len(x)} {j}\n{fmt(x)}\n{fmt(y)}\n{fmt(k)}\n")
    x = np.linspace(-1, 3, 30)
    y = 0.4 - 1.2 * x + 0.7 * x * x + 0.002 * rng.standard_normal(30)
    y[17] -= 20.0
    keep = np.arange(30) != 17
    c = np.polynomial.polynomial.polyfit(x[keep], y[keep], 2)
    f.write(f"5 30 17\n{fmt(x)}\n{fmt(y)}\n{fmt(c)}\n")
