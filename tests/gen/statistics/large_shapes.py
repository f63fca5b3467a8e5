# The incomplete beta function and the t and F distributions at large shapes, weighted
# to the region near the mean where one shape of thousands multiplies the logarithm of
# a point next to 1, for tests/statistics/LargeShapeAccuracy.cpp. mpmath at 40 digits
# (Debian's /usr/bin/python3), I_x(a, b) from the series of 2F1(a, 1 - b; a + 1; x) on
# the side of the point below the mean; rows where that series does not converge are
# left out. Rows: kind (0 I_x(a, b), 1 t, 2 F), then
#   0 a b x I      1 n t P(T <= t)      2 n m f P(F <= f)
import random

import mpmath

mpmath.mp.dps = 40


def inc_beta(a, b, x):
    try:
        return inc_beta_series(a, b, x)
    except (ValueError, mpmath.libmp.libhyper.NoConvergence):
        return None  # the row is left out


def inc_beta_series(a, b, x):
    a, b, x = mpmath.mpf(a), mpmath.mpf(b), mpmath.mpf(x)
    if x <= a / (a + b):
        return x**a * mpmath.hyp2f1(a, 1 - b, a + 1, x, maxterms=10**7) / (a * mpmath.beta(a, b))
    y = 1 - x
    return 1 - y**b * mpmath.hyp2f1(b, 1 - a, b + 1, y, maxterms=10**7) / (b * mpmath.beta(a, b))


def emit(*cols):
    *args, v = cols
    if v is None or v < mpmath.mpf("1e-300"):
        return
    print(" ".join(repr(c) if isinstance(c, float) else str(c) for c in args), mpmath.nstr(v, 22), flush=True)


random.seed(20261226)
for _ in range(150):
    a, b = 10 ** random.uniform(-1, 5.3), 10 ** random.uniform(-1, 5.3)
    if random.random() < 0.4:
        b = random.choice([0.5, 1.0, 0.25, 0.9, 2.5])
    if random.random() < 0.2:
        a, b = b, a
    mu = a / (a + b)
    sd = (a * b / ((a + b) ** 2 * (a + b + 1))) ** 0.5
    x = mu + random.uniform(-4, 4) * sd
    if 0 < x < 1:
        emit(0, a, b, x, inc_beta(a, b, x))

for _ in range(60):
    n = random.choice([5000, 10000, 20011, 50000, 100000, 999999])
    t = random.uniform(-3, 3)
    tm = mpmath.mpf(t)
    tail = inc_beta(n / 2, 0.5, mpmath.mpf(n) / (n + tm**2))
    if tail is not None:
        emit(1, n, t, tail / 2 if t < 0 else 1 - tail / 2)

for _ in range(60):
    n = random.choice([3, 30, 1000, 5000, 20000, 100000])
    m = random.choice([1, 7, 2000, 5000, 50000, 100000])
    if n < 5000 and m < 5000:
        m = 100000
    # within four standard deviations of the mean m/(m - 2) or so
    sd = (2 * (n + m) / (n * m)) ** 0.5
    f = max(1e-3, 1 + random.uniform(-4, 4) * sd)
    fm = mpmath.mpf(f)
    emit(2, n, m, f, inc_beta(n / 2, m / 2, n * fm / (n * fm + m)))
