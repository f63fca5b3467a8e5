# Chi-square distribution function at 150 to 20000 degrees of freedom, for
# tests/statistics/DistributionTails.cpp: n, x, P(X <= x) by mpmath at 50 digits
# (Debian's /usr/bin/python3). Random points (fixed seed) from the deep lower tail
# through the centre to the upper one, values from 1e-300 up; x is the double printed.
import random

import mpmath

mpmath.mp.dps = 50
rng = random.Random(20261226)


def chi_cdf(x, n):
    a, h = mpmath.mpf(n) / 2, mpmath.mpf(x) / 2
    try:
        if h <= a:
            return mpmath.gammainc(a, 0, h, regularized=True)
        with mpmath.workdps(100):  # the complement of the upper tail, above the mean
            return +(1 - mpmath.gammainc(a, h, mpmath.inf, regularized=True))
    except mpmath.libmp.libhyper.NoConvergence:
        return None


print("# n x p")
rows = 0
while rows < 400:
    n = int(10 ** rng.uniform(2.2, 4.3))
    if rng.random() < 0.5:
        frac = 1 + rng.uniform(-3, 3) / n ** 0.5  # within three deviations of the mean
    else:
        frac = 10 ** rng.uniform(-1.5, 0.5)
    x = float(n * frac)
    p = chi_cdf(x, n)
    if p is None or p < mpmath.mpf("1e-300"):
        continue
    print(f"{n} {x!r} {mpmath.nstr(p, 20)}")
    rows += 1
