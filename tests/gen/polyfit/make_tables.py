#!/usr/bin/python3
"""Reference tables for the polynomial fit, goodness of fit and the confidence and
prediction bounds: numpy's polynomial.polyfit (weights sqrt|w|) and lstsq, the
goodness-of-fit sums in numpy, and the linearised Student-t bounds from
numpy.linalg.pinv of J'|W|J with scipy.stats.t.ppf. Run once with Debian's
python3; the tests read the committed output."""
import os
import numpy as np
from numpy.polynomial import polynomial as P
from scipy import stats

out = os.path.join(os.path.dirname(__file__), "..", "..", "data", "polyfit")
rng = np.random.default_rng(42)


def fmt(v):
    return " ".join(repr(float(x)) for x in np.ravel(v))


# --- polynomial fit: orders 0..10, unweighted and weighted ----------------------
n = 60
x = np.linspace(-1.0, 1.0, n) + rng.uniform(-0.004, 0.004, n)
y = np.cos(2.5 * x) + 0.3 * x ** 3 + rng.normal(0, 0.05, n)
w = rng.uniform(0.2, 3.0, n) * np.where(rng.uniform(size=n) < 0.2, -1.0, 1.0)
with open(os.path.join(out, "polyfit.txt"), "w") as f:
    f.write("# x; y; w; then per order m = 0..10: unweighted coef, mse; weighted coef, mse\n")
    f.write(f"{fmt(x)}\n{fmt(y)}\n{fmt(w)}\n")
    for m in range(11):
        c = P.polyfit(x, y, m)
        mse = np.mean((y - P.polyval(x, c)) ** 2)
        cw = P.polyfit(x, y, m, w=np.sqrt(np.abs(w)))
        msew = np.mean(np.abs(w) * (y - P.polyval(x, cw)) ** 2)
        f.write(f"{fmt(c)}\n{mse!r}\n{fmt(cw)}\n{msew!r}\n")

# --- fixed terms: order 4 with degree 1 held at 0.5 and degree 3 at -0.2 ---------
V = np.vander(x, 5, increasing=True)
fixed = {1: 0.5, 3: -0.2}
free = [j for j in range(5) if j not in fixed]
yr = y - sum(c * x ** j for j, c in fixed.items())
sw = np.sqrt(np.abs(w))
sol = np.linalg.lstsq(V[:, free] * sw[:, None], yr * sw, rcond=None)[0]
coef = np.zeros(5)
coef[free] = sol
for j, c in fixed.items():
    coef[j] = c
msew = np.mean(np.abs(w) * (y - V @ coef) ** 2)
with open(os.path.join(out, "polyfit_fixed.txt"), "w") as f:
    f.write("# weighted order-4 fit with degree 1 = 0.5, degree 3 = -0.2: coef; mse\n")
    f.write(f"{fmt(coef)}\n{msew!r}\n")

# --- goodness of fit -------------------------------------------------------------
fit = P.polyval(x, P.polyfit(x, y, 3))
ybar = np.mean(y)
with open(os.path.join(out, "goodness.txt"), "w") as f:
    f.write("# fitted; then unweighted SSE R2 RMSE(dof 56); weighted (signed w) SSE R2 RMSE(dof n-2)\n")
    f.write(f"{fmt(fit)}\n")
    sse = np.sum((y - fit) ** 2)
    sst = np.sum((y - ybar) ** 2)
    f.write(f"{sse!r} {1 - sse / sst!r} {np.sqrt(sse / 56)!r}\n")
    ssew = np.sum(w * (y - fit) ** 2)
    sstw = np.sum(w * (y - ybar) ** 2)
    f.write(f"{ssew!r} {1 - ssew / sstw!r} {np.sqrt(ssew / (n - 2))!r}\n")


# --- bounds ---------------------------------------------------------------------
def bounds(name, xs, ys, ws, coefs, J, f, conf=0.95):
    aw = np.ones(len(xs)) if ws is None else np.abs(ws)
    A = J.T @ (aw[:, None] * J)
    Ap = np.linalg.pinv(A)
    nn, p = J.shape
    sse = np.sum(aw * (ys - f) ** 2)
    s2 = sse / (nn - p)
    q = np.einsum("ij,jk,ik->i", J, Ap, J)
    conf_h = np.sqrt(q * s2)
    pred_h = np.sqrt((1.0 / aw + q) * s2)
    coef_h = np.sqrt(np.diag(Ap) * s2)
    t = stats.t.ppf((1 + conf) / 2, nn - p)
    with open(os.path.join(out, name), "w") as fo:
        fo.write("# coefs (input order); x; y; w (empty row: none -> 0); f; conf and pred half-widths "
                 "at t = 1; coefficient half-widths at t = 1 (J column order); t quantile\n")
        fo.write(f"{fmt(coefs)}\n{fmt(xs)}\n{fmt(ys)}\n{fmt(ws if ws is not None else [0])}\n")
        fo.write(f"{fmt(f)}\n{fmt(conf_h)}\n{fmt(pred_h)}\n{fmt(coef_h)}\n{t!r}\n")


m = 25
xb = np.linspace(0.5, 4.0, m)
wb = rng.uniform(0.5, 2.0, m) * np.where(np.arange(m) % 5 == 2, -1.0, 1.0)
noise = rng.normal(0, 0.05, m)
for tag, ws in (("w", wb), ("u", None)):
    # line: slope, intercept; J = [1, x]
    s, b = 1.3, -0.4
    yb = s * xb + b + noise
    bounds(f"line_{tag}.txt", xb, yb, ws, [s, b], np.column_stack([np.ones(m), xb]), s * xb + b)
    # exponential a e^(b x)
    a, d = 2.0, -0.6
    e = np.exp(d * xb)
    bounds(f"exp_{tag}.txt", xb, a * e + noise, ws, [a, d], np.column_stack([e, a * xb * e]), a * e)
    # power a x^b
    a, pw = 1.5, 0.7
    e = xb ** pw
    bounds(f"power_{tag}.txt", xb, a * e + noise, ws, [a, pw], np.column_stack([e, a * np.log(xb) * e]), a * e)
    # logarithmic a log10(s x)
    a, sc = 2.0, 1.7
    L = np.log10(sc * xb)
    k = a / (sc * np.log(10.0))
    bounds(f"log_{tag}.txt", xb, a * L + noise, ws, [10.0, a, sc], np.column_stack([L, np.full(m, k)]), a * L)
    # Gaussian a e^(-z^2/2)
    a, c0, sg = 3.0, 2.1, 0.8
    z = (xb - c0) / sg
    g = np.exp(-z * z / 2)
    bounds(f"gauss_{tag}.txt", xb, a * g + noise, ws, [a, c0, sg],
           np.column_stack([g, a * z * g / sg, a * z * z * g / sg]), a * g)
    # polynomial, four coefficients
    cp = np.array([0.5, -1.0, 0.3, 0.05])
    V = np.vander(xb, 4, increasing=True)
    bounds(f"poly_{tag}.txt", xb, V @ cp + noise, ws, cp, V, V @ cp)
