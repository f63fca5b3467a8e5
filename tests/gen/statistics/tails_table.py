# Distribution functions in both tails, for tests/statistics/DistributionTails.cpp:
# kind (1 t, 2 F, 3 chi-square), n, m, x, P(X <= x), by mpmath at 40 digits
# (Debian's /usr/bin/python3). Points from the deep lower tail to the upper one,
# values from 1e-300 up; the argument is the double printed, read back exactly.
import mpmath

mpmath.mp.dps = 40
dofs = [1, 2, 3, 5, 10, 30, 100, 150, 200, 349, 1000, 1546, 10000, 100000]


def emit(kind, n, m, x, p):
    if p is None or p < mpmath.mpf("1e-300") or p > 1:
        return
    print(f"{kind} {n} {m} {x!r} {mpmath.nstr(p, 20)}")


def beta_side(a, b, x):
    # mpmath's own incomplete beta; None where its series do not converge.
    try:
        return mpmath.betainc(a, b, 0, x, regularized=True)
    except (ValueError, mpmath.libmp.libhyper.NoConvergence):
        return None


def reg_beta(a, b, x, y):
    """I_x(a, b) with y = 1 - x, taken below the mean of whichever side; a difference
    with 1 gets its working precision raised until it keeps 25 digits. None where
    mpmath does not converge (the point is left out)."""
    if x <= a / (a + b):
        return beta_side(a, b, x)
    dps = 40
    while dps <= 1280:
        with mpmath.workdps(dps):
            w = beta_side(b, a, y)
            if w is None:
                return None
            v = 1 - w
        if v != 0 and -mpmath.log10(abs(v)) + 25 < dps:
            return +v
        dps *= 2
    return None


def t_cdf(t, n):
    t = mpmath.mpf(t)
    if t == 0:
        return mpmath.mpf(0.5)
    s = t * t + n
    half = reg_beta(mpmath.mpf(n) / 2, mpmath.mpf(0.5), n / s, t * t / s)
    if half is None:
        return None
    return half / 2 if t < 0 else 1 - half / 2


def f_cdf(f, n, m):
    nf = n * mpmath.mpf(f)
    return reg_beta(mpmath.mpf(n) / 2, mpmath.mpf(m) / 2, nf / (nf + m), m / (nf + m))


def chi_cdf(x, n):
    a, h = mpmath.mpf(n) / 2, mpmath.mpf(x) / 2
    try:
        return mpmath.gammainc(a, 0, h, regularized=True)
    except mpmath.libmp.libhyper.NoConvergence:
        pass
    if h < a:
        return None
    with mpmath.workdps(80):  # the upper tail and its complement, above the mean only
        try:
            return +(1 - mpmath.gammainc(a, h, mpmath.inf, regularized=True))
        except mpmath.libmp.libhyper.NoConvergence:
            return None


print("# kind n m x p")
for n in dofs:
    for t in (-1e6, -1e3, -100.0, -30.0, -10.0, -8.0, -5.0, -3.0, -2.0, -1.0, -0.5, -0.1, -1e-3, -1e-8,
              1e-8, 0.3, 1.0, 2.5, 6.0, 40.0):
        emit(1, n, 0, t, t_cdf(t, n))
    for m in (1, 2, 3, 7, 30, 1000, 100000):
        for f in (1e-30, 1e-8, 1e-3, 0.01, 0.069994879491882711, 0.3, 0.9, 1.0, 1.2, 3.0, 20.0, 1e4):
            emit(2, n, m, f, f_cdf(f, n, m))
    for frac in (1e-6, 0.01, 0.1, 0.5, 0.9, 1.0, 1.1, 1.5, 2.0):
        x = float(n * frac)
        emit(3, n, 0, x, chi_cdf(x, n))
