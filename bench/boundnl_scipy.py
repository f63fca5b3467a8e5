#!/usr/bin/python3
"""Times scipy.optimize.least_squares (trf, analytic Jacobian, bounds) for
bench/boundnl.cpp on the same Gaussian-peak problems and starts, printing
"name seconds-per-fit" lines (best of several batches)."""
import time

import numpy as np
from scipy.optimize import least_squares


def best_time(f):
    f()
    t0 = time.perf_counter()
    f()
    one = time.perf_counter() - t0
    reps = max(1, int(0.05 / max(one, 1e-9)))
    best = one
    for _ in range(5):
        t0 = time.perf_counter()
        for _ in range(reps):
            f()
        best = min(best, (time.perf_counter() - t0) / reps)
    return best


def problem(n):
    i = np.arange(n)
    x = -1.0 + 4.0 * i / (n - 1)
    y = 3.0 * np.exp(-0.5 * ((x - 1.0) / 0.6) ** 2) + 0.2 + 0.01 * np.sin(37.0 * i)
    return x, y


def fun(c, x, y):
    t = (x - c[1]) / c[2]
    return y - (c[0] * np.exp(-0.5 * t * t) + c[3])


def jac(c, x, y):
    t = (x - c[1]) / c[2]
    g = np.exp(-0.5 * t * t)
    return -np.column_stack([g, c[0] * g * t / c[2], c[0] * g * t * t / c[2], np.ones_like(x)])


lo = np.array([0.0, -5.0, 0.05, -1.0])
hi = np.array([10.0, 5.0, 5.0, 1.0])
start = np.array([2.0, 0.7, 0.9, 0.0])
for n in (100, 1000, 10000):
    x, y = problem(n)
    fit = lambda: least_squares(fun, start, jac=jac, bounds=(lo, hi), method="trf", ftol=1e-10, xtol=1e-12,
                                gtol=1e-12, args=(x, y))
    print("least_squares/%d %.9g" % (n, best_time(fit)))
