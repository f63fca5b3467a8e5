#!/usr/bin/python3
"""Reference tables for the exponential, power, logarithmic and Gaussian-peak fits:
numpy.polyfit for the linearised starts and the logarithmic line, scipy's curve_fit
for the refined fits. Run once with Debian's python3; the tests read the output."""
import os
import numpy as np
from scipy.optimize import curve_fit

out = os.path.join(os.path.dirname(__file__), "..", "..", "data", "curvefit")
rng = np.random.default_rng(40)


def fmt(v):
    return " ".join(repr(float(x)) for x in np.ravel(v))


def sign(y):
    return -1.0 if np.sum(y < 0) > np.sum(y > 0) else 1.0


def block(f, x, y, w, vals):
    f.write(f"{len(x)}\n{fmt(x)}\n{fmt(y)}\n{fmt(w if w is not None else np.zeros(len(x)))}\n{fmt(vals)}\n")


def linearised(x, y, w, power):
    s = sign(y)
    keep = s * y > 0
    ww = np.ones(len(y)) if w is None else np.abs(w)
    X = np.log(x[keep]) if power else x[keep]
    c1, c0 = np.polyfit(X, np.log(s * y[keep]), 1, w=np.abs(y[keep]) * np.sqrt(ww[keep]))
    return s * np.exp(c0), c1


def refined(x, y, w, power, p0):
    model = (lambda t, a, b: a * t ** b) if power else (lambda t, a, b: a * np.exp(b * t))
    sigma = None if w is None else 1.0 / np.sqrt(np.abs(w))
    p, _ = curve_fit(model, x, y, p0=p0, sigma=sigma, xtol=1e-15, ftol=1e-15, gtol=1e-15, maxfev=100000)
    ww = np.ones(len(y)) if w is None else np.abs(w)
    mse = np.sum(ww * (y - model(x, *p)) ** 2) / len(y)
    return p[0], p[1], mse


# Cases: (x, y, w). Mixed signs and zeros in some y; weights of both signs.
def exp_cases():
    cs = []
    x = np.linspace(0, 2, 12)
    cs.append((x, 3.0 * np.exp(-1.3 * x), None))                                   # noiseless
    cs.append((x, 3.0 * np.exp(-1.3 * x) + 0.02 * rng.standard_normal(12), None))  # noisy
    x = np.sort(rng.uniform(-1, 1.5, 25))
    y = -2.0 * np.exp(0.8 * x) + 0.05 * rng.standard_normal(25)
    w = rng.uniform(0.5, 2, 25) * np.where(rng.random(25) < 0.3, -1, 1)
    cs.append((x, y, w))                                                            # negative amplitude, weighted
    x = np.linspace(0, 3, 15)
    y = 1.5 * np.exp(-0.7 * x) + 0.01 * rng.standard_normal(15)
    y[3] = -0.2
    y[7] = 0.0
    cs.append((x, y, None))                                                         # a stray sign and a zero
    return cs


def power_cases():
    cs = []
    x = np.linspace(0.5, 4, 10)
    cs.append((x, 2.0 * x ** 1.7, None))
    cs.append((x, 2.0 * x ** 1.7 + 0.05 * rng.standard_normal(10), None))
    x = np.sort(rng.uniform(0.2, 5, 30))
    y = -0.8 * x ** -0.6 + 0.01 * rng.standard_normal(30)
    w = rng.uniform(0.3, 3, 30)
    cs.append((x, y, w))
    return cs


with open(os.path.join(out, "expfit.txt"), "w") as f:
    f.write("# per case: n; x; y; w (all 0: none); a_lin b_lin a_ref b_ref mse_ref\n")
    for x, y, w in exp_cases():
        a0, b0 = linearised(x, y, w, False)
        block(f, x, y, w, [a0, b0, *refined(x, y, w, False, [a0, b0])])

with open(os.path.join(out, "powerfit.txt"), "w") as f:
    f.write("# per case: n; x; y; w (all 0: none); a_lin b_lin a_ref b_ref mse_ref\n")
    for x, y, w in power_cases():
        a0, b0 = linearised(x, y, w, True)
        block(f, x, y, w, [a0, b0, *refined(x, y, w, True, [a0, b0])])

# Logarithmic: base, then the case; amplitude scale mse. Base 2.71828 is the natural
# logarithm exactly (np.log), 10 is log10, any other base ln/ln B.
def logB(t, B):
    if B == 2.71828:
        return np.log(t)
    if B == 10.0:
        return np.log10(t)
    return np.log(t) / np.log(B)


def powB(B, t):
    return np.exp(t) if B == 2.71828 else B ** t


with open(os.path.join(out, "logfit.txt"), "w") as f:
    f.write("# per case: base; n; x; y; w (all 0: none); amplitude scale mse\n")
    for B, neg, weighted in [(2.71828, False, False), (10.0, False, True), (2.0, True, False), (7.5, True, True),
                             (2.71828, True, True)]:
        n = 20
        x = np.sort(rng.uniform(0.3, 8, n)) * (-1 if neg else 1)
        y = 1.7 * logB(np.abs(x) * 2.5, B) + 0.05 * rng.standard_normal(n)
        w = rng.uniform(-2, 3, n) if weighted else None
        ww = np.ones(n) if w is None else np.abs(w)
        s = -1.0 if neg else 1.0
        amp, c = np.polyfit(logB(s * x, B), y, 1, w=np.sqrt(ww))
        scale = s * powB(B, c / amp)
        mse = np.sum(ww * (amp * logB(scale * x, B) - y) ** 2) / n
        f.write(f"{B!r}\n")
        block(f, x, y, w, [amp, scale, mse])


def gauss(t, a, b, c):
    return a * np.exp(-0.5 * ((t - b) / c) ** 2)


with open(os.path.join(out, "gaussfit.txt"), "w") as f:
    f.write("# per case: n; x; y; w (all 0: none); a b c mse (curve_fit)\n")
    cases = []
    x = np.linspace(-3, 5, 40)
    cases.append((x, gauss(x, 2.5, 1.2, 0.9) + 0.02 * rng.standard_normal(40), None))
    x = np.linspace(0, 10, 60)
    cases.append((x, gauss(x, -1.3, 6.0, 1.5) + 0.03 * rng.standard_normal(60), rng.uniform(0.5, 2, 60)))
    x = np.sort(rng.uniform(-2, 2, 30))
    cases.append((x, gauss(x, 0.7, -0.3, 0.5) + 0.01 * rng.standard_normal(30), None))
    for x, y, w in cases:
        sigma = None if w is None else 1.0 / np.sqrt(np.abs(w))
        j = np.argmax(np.abs(y))
        p, _ = curve_fit(gauss, x, y, p0=[y[j], x[j], 1.0], sigma=sigma, xtol=1e-15, ftol=1e-15, gtol=1e-15,
                         maxfev=100000)
        ww = np.ones(len(y)) if w is None else np.abs(w)
        mse = np.sum(ww * (y - gauss(x, *p)) ** 2) / len(y)
        block(f, x, y, w, [p[0], p[1], abs(p[2]), mse])

# Three exact points on Gaussians (x_L y_L x_P y_P x_R y_R; a b c).
with open(os.path.join(out, "gauss3.txt"), "w") as f:
    f.write("# x_L y_L x_P y_P x_R y_R a b c\n")
    for a, b, c, xs in [(2.0, 0.3, 1.1, (-0.5, 0.2, 1.4)), (-4.0, 10.0, 2.5, (8.0, 10.5, 11.0)),
                        (0.5, -2.0, 0.3, (-2.4, -2.05, -1.7))]:
        xs = np.array(xs)
        ys = gauss(xs, a, b, c)
        f.write(f"{fmt(np.column_stack([xs, ys]))} {a!r} {b!r} {c!r}\n")
