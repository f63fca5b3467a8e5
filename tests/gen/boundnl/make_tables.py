#!/usr/bin/python3
"""Reference tables for the Levenberg-Marquardt step and the bounded nonlinear engine.
Step: numpy.linalg.lstsq of the damped matrix (plain: diag * (1 + lam); hybrid:
(1 + lam) * diag + lam). Engine: the bounded least-squares optimum of
scipy.optimize.least_squares (trf, tight tolerances) on sqrt|w|-scaled residuals, its
mean weighted squared residual beside it; the L1 optimum by Nelder-Mead on the mean
weighted absolute residual. Model callbacks: values, residue, Gauss-Newton Hessian,
gradient and Jacobian at 40 digits with mpmath (derivatives by mpmath.diff).
Run once with Debian's python3; the tests read the output."""
import os
import numpy as np
import mpmath as mp
from scipy.optimize import least_squares, minimize

out = os.path.join(os.path.dirname(__file__), "..", "..", "data", "boundnl")
rng = np.random.default_rng(4343)
INF = float("inf")


def fmt(v):
    return " ".join(repr(float(x)) for x in np.ravel(v))


# --- damped step ---------------------------------------------------------------------
def damped(a, lam, hybrid):
    d = a.copy()
    for i in range(a.shape[0]):
        d[i, i] = (1 + lam) * a[i, i] + lam if hybrid else a[i, i] * (1 + lam)
    return d


with open(os.path.join(out, "levmar.txt"), "w") as f:
    f.write("# m lam alpha(m*m, row-major) beta(m) coef0(m) plainNew(m) hybridNew(m)\n")
    cases = []
    for m in (1, 2, 3, 4):
        for lam in (0.0, 1e-3, 0.5, 10.0):
            J = rng.standard_normal((m + 3, m))
            cases.append((J.T @ J, rng.standard_normal(m), lam))
    # a general (non-symmetric) curvature a host may pass
    cases.append((rng.standard_normal((3, 3)) + 3 * np.eye(3), rng.standard_normal(3), 0.2))
    # a coefficient with no curvature at all: zero row and column
    J = rng.standard_normal((6, 3))
    a = J.T @ J
    a[1, :] = 0.0
    a[:, 1] = 0.0
    cases.append((a, rng.standard_normal(3), 0.7))
    cases.append((a, rng.standard_normal(3), 0.0))
    for a, b, lam in cases:
        m = a.shape[0]
        c0 = rng.standard_normal(m)
        plain = c0 + np.linalg.lstsq(damped(a, lam, False), b, rcond=None)[0]
        hyb = c0 + np.linalg.lstsq(damped(a, lam, True), b, rcond=None)[0]
        f.write(f"{m} {lam!r} {fmt(a)} {fmt(b)} {fmt(c0)} {fmt(plain)} {fmt(hyb)}\n")


# --- models --------------------------------------------------------------------------
def logb(v, B):
    if B == 2.71828:
        return np.log(v)
    if B == 10.0:
        return np.log10(v)
    return np.log(v) / np.log(B)


def model(kind, x, c, B=0.0):
    if kind == 0:
        return c[0] * np.exp(c[1] * x) + c[2]
    if kind == 1:
        return c[0] * x ** c[1] + c[2]
    if kind == 2:
        t = (x - c[1]) / c[2]
        return c[0] * np.exp(-0.5 * t * t) + c[3]
    return c[0] * logb(c[1] * x, B)


NCOEF = {0: 3, 1: 3, 2: 4, 3: 2}


def data(kind, n, B, noise):
    if kind == 0:
        x, c = np.linspace(0, 2, n), [2.0, -1.3, 0.5]
    elif kind == 1:
        x, c = np.linspace(0.5, 4, n), [1.5, 0.7, -0.3]
    elif kind == 2:
        x, c = np.linspace(-1, 3, n), [3.0, 1.0, 0.6, 0.2]
    else:
        x, c = np.linspace(0.5, 5, n), [1.2, 2.5]
    return x, model(kind, x, c, B) + noise * rng.standard_normal(n), np.array(c)


def ls_ref(kind, x, y, w, lo, hi, x0, B):
    sw = np.ones_like(x) if w is None else np.sqrt(np.abs(w))
    start = np.clip(x0, lo, hi)
    # trf needs a strictly feasible start
    span = np.where(np.isfinite(hi - lo), hi - lo, 1.0)
    start = np.minimum(np.maximum(start, lo + 1e-6 * span), hi - 1e-6 * span)
    r = least_squares(lambda c: sw * (y - model(kind, x, c, B)), start, bounds=(lo, hi), method="trf",
                      ftol=1e-15, xtol=1e-15, gtol=1e-15, max_nfev=20000)
    return r.x, np.sum(r.fun ** 2) / len(x)


def l1_ref(kind, x, y, w, x0, B):
    aw = np.ones_like(x) if w is None else np.abs(w)
    obj = lambda c: np.sum(aw * np.abs(y - model(kind, x, c, B))) / len(x)
    c = np.array(x0, float)
    for _ in range(6):
        r = minimize(obj, c, method="Nelder-Mead",
                     options={"xatol": 1e-13, "fatol": 1e-15, "maxiter": 40000, "maxfev": 40000})
        c = r.x
    return c, obj(c)


with open(os.path.join(out, "engine.txt"), "w") as f:
    f.write("# model alg B n weighted x(n) y(n) [w(n)] min(p) max(p) start(p) refResidue refCoef(p)\n")
    f.write("# model 0 exp a e^(bx)+c, 1 power a x^b+c, 2 Gaussian a g+d, 3 log a log_B(bx); alg 0 LS, 1 LAR\n")
    for kind in (0, 1, 2, 3):
        p = NCOEF[kind]
        for variant in range(4):
            B = (10.0, 2.71828, 2.0, 10.0)[variant] if kind == 3 else 0.0
            n = (25, 40, 18, 31)[variant]
            x, y, truth = data(kind, n, B, 0.03)
            w = rng.uniform(0.2, 3.0, n) * np.where(rng.random(n) < 0.2, -1, 1) if variant in (1, 3) else None
            lo, hi = np.full(p, -INF), np.full(p, INF)
            x0 = truth * (1 + 0.15 * rng.standard_normal(p))
            if variant >= 2:
                # a box that holds one coefficient away from its free optimum
                free, _ = ls_ref(kind, x, y, w, lo, hi, x0, B)
                j = 1 if kind != 3 else 0
                hi[j] = free[j] - 0.1 * abs(free[j])
                lo[j] = hi[j] - 2.0
                lo[0 if j else 1] = truth[0 if j else 1] - 1.0
                if variant == 3:
                    x0[j] = hi[j] + 0.5  # start outside the box: clamped
            c, res = ls_ref(kind, x, y, w, lo, hi, x0, B)
            f.write(f"{kind} 0 {B!r} {n} {0 if w is None else 1} {fmt(x)} {fmt(y)} "
                    + ("" if w is None else fmt(w) + " ")
                    + f"{fmt(lo)} {fmt(hi)} {fmt(x0)} {res!r} {fmt(c)}\n")
        # least absolute residuals, unbounded, with a gross outlier
        x, y, truth = data(kind, 30, 10.0, 0.02)
        B = 10.0 if kind == 3 else 0.0
        y[7] += 5.0
        lo, hi = np.full(p, -INF), np.full(p, INF)
        x0 = truth * (1 + 0.05 * rng.standard_normal(p))
        c, res = l1_ref(kind, x, y, None, x0, B)
        f.write(f"{kind} 1 {B!r} 30 0 {fmt(x)} {fmt(y)} {fmt(lo)} {fmt(hi)} {fmt(x0)} {res!r} {fmt(c)}\n")


# --- model callbacks at 40 digits -------------------------------------------------------
mp.mp.dps = 40


def mmodel(kind, x, c, B):
    if kind == 0:
        return c[0] * mp.exp(c[1] * x) + c[2]
    if kind == 1:
        return c[0] * mp.power(x, c[1]) + c[2]
    if kind == 2:
        t = (x - c[1]) / c[2]
        return c[0] * mp.exp(-t * t / 2) + c[3]
    lb = mp.log(c[1] * x) if B == 2.71828 else mp.log(c[1] * x) / mp.log(mp.mpf(B))
    return c[0] * lb


with open(os.path.join(out, "models.txt"), "w") as f:
    f.write("# model B n weighted coef(p) x(n) y(n) [w(n)] f(n) residue H(p*p) G(p) J(n*p)\n")
    for kind, B, c in ((0, 0.0, [1.7, -0.8, 0.3]), (0, 0.0, [-0.4, 1.1, 2.0]), (1, 0.0, [2.2, 0.6, -1.0]),
                       (1, 0.0, [0.5, -1.4, 0.0]), (2, 0.0, [2.5, 0.4, 0.9, -0.1]), (2, 0.0, [-1.0, -0.5, 1.6, 0.0]),
                       (3, 10.0, [1.3, 2.0]), (3, 2.71828, [-0.7, 0.5]), (3, 2.0, [2.0, 3.5])):
        for weighted in (0, 1):
            n = 7
            x = np.sort(rng.uniform(0.3, 3.0, n))
            y = model(kind, x, c, B) + 0.1 * rng.standard_normal(n)
            w = rng.uniform(0.3, 2.0, n) * np.where(rng.random(n) < 0.3, -1, 1) if weighted else None
            p = len(c)
            mc = [mp.mpf(v) for v in c]
            fv, J = [], []
            res, H, G = mp.mpf(0), mp.matrix(p, p), mp.matrix(p, 1)
            for i in range(n):
                xi = mp.mpf(x[i])
                fi = mmodel(kind, xi, mc, B)
                d = []
                for j in range(p):
                    def g(t, j=j):
                        cc = list(mc)
                        cc[j] = t
                        return mmodel(kind, xi, cc, B)
                    d.append(mp.diff(g, mc[j]))
                wi = mp.mpf(1) if w is None else abs(mp.mpf(w[i]))
                r = mp.mpf(y[i]) - fi
                res += wi * r * r
                for j in range(p):
                    G[j] += wi * r * d[j]
                    for k in range(p):
                        H[j, k] += wi * d[j] * d[k]
                fv.append(fi)
                J.extend(d)
            res /= n
            f.write(f"{kind} {B!r} {n} {weighted} {fmt(c)} {fmt(x)} {fmt(y)} " + ("" if w is None else fmt(w) + " ")
                    + f"{fmt([float(v) for v in fv])} {float(res)!r} {fmt([float(H[j, k]) for j in range(p) for k in range(p)])} "
                    + f"{fmt([float(G[j]) for j in range(p)])} {fmt([float(v) for v in J])}\n")
