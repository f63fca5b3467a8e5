#!/usr/bin/python3
# Reference tables for the gamma family, beta, error functions and the
# exponential/trigonometric integrals, computed with mpmath at 40 digits.
# Run from the repository root:  /usr/bin/python3 tests/gen/specialfunc1/make_tables.py
# One file per function under tests/data/specialfunc1/: arguments, then the value.
# Conventions of the library that differ from mpmath are applied here: poles and
# non-positive integers of Γ give nan, ln Γ of a negative argument nan, ψ at its
# poles +inf, Ci and Chi even, Diln(x) = Li2(1 - x).
import os
import random
import mpmath as mp
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import temme_coefficients as temme  # noqa: E402

mp.mp.dps = 40
OUT = os.path.join("tests", "data", "specialfunc1")
rng = random.Random(20261226)


def fmt(v):
    if isinstance(v, (int,)) and not isinstance(v, bool):
        return str(v)
    v = float(v)
    if v != v:
        return "nan"
    if v in (float("inf"), float("-inf")):
        return "inf" if v > 0 else "-inf"
    return repr(v)


def write(name, header, rows):
    with open(os.path.join(OUT, name + ".txt"), "w") as f:
        f.write("# %s  (mpmath %s, 40 digits)\n" % (header, mp.__version__))
        for r in rows:
            f.write(" ".join(fmt(v) for v in r) + "\n")
    print(name, len(rows))


def logu(lo, hi, n):
    """n log-uniform doubles in [lo, hi]."""
    return [float(mp.exp(mp.log(lo) + (mp.log(hi) - mp.log(lo)) * rng.random())) for _ in range(n)]


def uni(lo, hi, n):
    return [lo + (hi - lo) * rng.random() for _ in range(n)]


def real(v):
    v = mp.mpmathify(v)
    if isinstance(v, mp.mpc):
        v = v.real
    return v


# ---- gamma family -------------------------------------------------------------
def gamma_ref(x):
    if x <= 0 and x == int(x):
        return mp.nan
    return mp.gamma(mp.mpf(x))


xs = ([1e-300, 1e-200, 1e-20, 1e-10, 5e-10, 2e-9, 1e-6] + logu(1e-8, 1, 25) + uni(1, 33, 50) +
      uni(33, 171.6, 40) + [171.6, 171.62, 171.7, 180.0, 1e3] + uni(-33, 0, 30) +
      [-k + d for k in (1, 2, 5, 17, 32) for d in (1e-9, -1e-9, 1e-6, -1e-6)] +
      [-32.5, -33.5, -35.25, -100.5, -150.3, -170.7, -171.5, -175.2, -180.5, -200.5] + uni(-171, -33, 20) +
      [0.0, -1.0, -2.0, -33.0, -40.0, -1e20, 2.0, 3.0, 0.5, 1.5, 2.5, 33.0, 34.0, 143.0, 143.1])
write("gamma", "x  Gamma(x)", [(x, gamma_ref(x)) for x in xs])

write("fact", "n  n!", [(n, mp.factorial(n) if n >= 0 else mp.nan) for n in list(range(-20, 0)) + list(range(0, 181))])

lfn = list(range(-5, 0)) + list(range(0, 120)) + [int(v) for v in logu(120, 2147483647, 80)] + [2147483647]
write("lnfact", "n  ln n!", [(n, mp.loggamma(n + 1) if n >= 0 else mp.nan) for n in lfn])

xs = ([5e-324, 1e-310, 1e-300, 1e-250, 1e-20, 1e-9, 1e-3] + logu(1e-8, 1, 40) + uni(0.5, 3.5, 40) +
      [1 + d for d in (1e-12, -1e-12, 1e-6, -1e-6, 1e-3)] + [2 + d for d in (1e-12, -1e-12, 1e-6, -1e-6, 1e-3)] +
      uni(3, 33, 40) + uni(33, 1000, 30) + [999.5, 1000.0, 1000.5] + logu(1000, 1e300, 30) +
      [0.0, 1.0, 2.0, 3.0, 33.0, -0.5, -1.0, -1e10])
write("lngamma", "x  lnGamma(x)", [(x, mp.inf if x == 0 else mp.loggamma(x) if x > 0 else mp.nan) for x in xs])


def psi_ref(x):
    if x <= 0 and x == int(x):
        return mp.inf
    return mp.digamma(mp.mpf(x))


xs = ([1e-300, 1e-20, 1e-8, 1e-3] + logu(1e-6, 1, 20) + uni(0, 10, 60) + list(range(1, 11)) +
      [1.4616321449683622 + d for d in (0.0, 1e-6, -1e-6, 1e-3)] + [10.5, 11.0, 12.25] + logu(10, 1e300, 40) +
      uni(-20, 0, 50) + [-k + d for k in (1, 3, 10) for d in (1e-6, -1e-6)] + [-0.5, -1.5, -2.5] +
      [0.0, -1.0, -3.0, -20.0])
write("psi", "x  psi(x)", [(x, psi_ref(x)) for x in xs])

# Stirling's formula with its fitted correction series, in exact arithmetic, beside Γ.
T = [mp.mpf(v) for v in (0.0007873113957930937, -0.00022954996161337813, -0.0026813261780578124,
                         0.0034722222160545866, 0.08333333333334822)]


def stirling_formula(x):
    x = mp.mpf(x)
    w = 1 / x
    t = mp.polyval(T, w)
    return mp.sqrt(2 * mp.pi) * x ** (x - mp.mpf(1) / 2) * mp.exp(-x) * (1 + w * t)


xs = logu(0.05, 33, 60) + uni(33, 171.6, 60) + [143.0, 143.01, 143.02, 143.1] + uni(171.7, 709.7, 20) + \
    [709.78, 709.8, 1e3] + logu(1e-300, 1e-3, 20) + [0.5, 1.0, 2.0, 10.0, 33.0, 50.0, 100.0, 171.6] + uni(1, 10, 30)
write("stirling", "x  formula(x)  Gamma(x)",
      [(x, stirling_formula(x) if x < 709.782712893384 else mp.inf, mp.gamma(x)) for x in xs])


def zeta_ref(x):
    if x == 1:
        return mp.inf
    if x < -30.8148:
        return mp.nan
    if x >= 127:
        return mp.mpf(1)
    return mp.zeta(mp.mpf(x))


neg = []
while len(neg) < 40:
    v = rng.uniform(-30.8, 0)
    if abs(v / 2 - round(v / 2)) > 0.005:  # away from the trivial zeros
        neg.append(v)
xs = (neg + [-1.0, -3.0, -5.0, -29.0, -0.5, -30.8148, -30.8149, -31.0] + list(range(0, 31)) +
      [1 + d for d in (1e-10, -1e-10, 1e-6, -1e-6, 1e-3, -1e-3)] + uni(0, 1, 25) + uni(1, 10, 40) +
      uni(10, 50, 30) + uni(50, 127, 25) + [30.5, 31.0, 32.0, 49.5, 50.5, 126.5, 127.0, 200.0, 1e300])
write("zeta", "x  zeta(x)", [(x, zeta_ref(x)) for x in xs])


# ---- incomplete gamma ------------------------------------------------------------
def inc_rows():
    rows = []
    shapes = [1e-6, 1e-3, 0.1, 0.5, 1.0, 1.5, 3.0, 7.5, 20.0, 60.0, 150.0, 400.0, 1000.0, 3000.0]
    for a in shapes:
        for f in (1e-4, 0.01, 0.3, 0.8, 0.97, 1.0, 1.03, 1.3, 2.5, 6.0):
            rows.append((a, a * f))
        for x in (0.5, 1.0, 2.0):
            rows.append((a, x))
    for a in logu(1e-2, 1e4, 30):
        rows.append((a, a * rng.uniform(0.2, 2.0)))
    # Very large shapes near the mean, where the plain series and fraction need O(sqrt a) terms.
    for a in (1.5e4, 1e5, 3e6, 1e9, 1e12, 1e15, 1e18, 1e20, 1e30):
        for k in (-30, -5, -1, -0.1, 0, 0.1, 1, 5, 30):
            rows.append((a, a + k * a ** 0.5))
    return rows


rows = inc_rows()
pq = []
for a, x in rows:
    if a > 3e6:
        # mpmath's series give up here; the five-term uniform expansion (checked
        # against mpmath from a = 1e4 on by temme_coefficients.py) leaves an
        # error below 1e-40 for a >= 1e9.
        mp.mp.dps = 50
        p, q = temme.temme_pq(a, x)
    else:
        mp.mp.dps = 60
        A, X = mp.mpf(a), mp.mpf(x)
        # The tail on the far side of x from the peak directly, the other as its complement.
        try:
            lower_first = X < A
            if lower_first:
                p = mp.gammainc(A, 0, X, regularized=True)
                q = 1 - p
        except mp.libmp.NoConvergence:  # near the peak of very large shapes
            lower_first = False
        if not lower_first:
            q = mp.gammainc(A, X, mp.inf, regularized=True)
            p = 1 - q
    pq.append((a, x, p, q))
mp.mp.dps = 40
write("gammainc", "a  x  P(a,x)  Q(a,x)", pq)

# ---- beta ------------------------------------------------------------------------
bx = []
for _ in range(120):
    bx.append((float(logu(1e-3, 300, 1)[0]), float(logu(1e-3, 300, 1)[0])))
for _ in range(40):
    x = rng.uniform(-20, 20)
    y = rng.uniform(-20, 20)
    if min(abs(x - round(x)), abs(y - round(y)), abs(x + y - round(x + y))) > 1e-3:
        bx.append((x, y))
bx += [(2.0, 3.0), (0.5, 0.5), (1.0, 1.0), (-0.5, 2.0), (2.0, -0.5), (-0.5, -0.25), (1e-10, 1.0),
       (1e3, 1e3), (1e4, 5.0), (50.0, 60.0), (170.5, 0.5)]
for _ in range(40):
    bx.append((rng.uniform(0.1, 10), rng.uniform(0.1, 10)))
write("beta", "x  y  B(x,y)", [(x, y, mp.beta(x, y)) for x, y in bx])

brow = []
for _ in range(180):
    a = float(logu(0.05, 500, 1)[0])
    b = float(logu(0.05, 500, 1)[0])
    m = a / (a + b)
    x = min(max(m + rng.uniform(-0.5, 0.5) * (1 if rng.random() < 0.5 else min(1, 4 * (m * (1 - m) / (a + b + 1)) ** 0.5)), 1e-6), 1 - 1e-6)
    brow.append((a, b, x))
brow += [(2.0, 3.0, 0.5), (2.0, 3.0, 0.4), (2.0, 3.0, 0.4000000000000001), (1.0, 3.0, 0.2), (1.0, 1e-14, 0.5),
         (1.0, 1e-12, 0.5), (0.5, 0.5, 0.5), (5.0, 1.0, 0.9), (1e-3, 1e-3, 0.3), (0.1, 50.0, 1e-5),
         (50.0, 0.1, 0.99999), (30.0, 40.0, 0.43), (100.0, 100.0, 0.5), (400.0, 300.0, 0.57), (1e3, 1e3, 0.49), (1e3, 1e3, 0.5),
         (341.4713327602551, 0.138293051568681, 0.9995573429658319), (0.2, 0.3, 1e-10)]
for _ in range(30):
    a, b = rng.uniform(0.5, 8), rng.uniform(0.5, 8)
    brow.append((a, b, rng.uniform(0.01, 0.99)))
write("betainc", "a  b  x  I_x(a,b)", [(a, b, x, mp.betainc(a, b, 0, x, regularized=True)) for a, b, x in brow])

# ---- error functions, Dawson, dilogarithm, Fresnel -----------------------------------
xs = ([0.0, 1e-300, 1e-20, 1e-8, 0.5, 1.0, 1.0000001, 0.9999999, 2.0, 8.0, 7.9999, 26.6, 26.7] + logu(1e-6, 1, 30) +
      uni(0, 1, 30) + uni(1, 8, 50) + uni(8, 27, 40))
xs += [-v for v in xs[1:80]]
write("erf", "x  erf(x)  erfc(x)", [(x, mp.erf(x), mp.erfc(x)) for x in xs])


def dawson(x):
    x = mp.mpf(x)
    return mp.sqrt(mp.pi) / 2 * mp.exp(-x * x) * mp.erfi(x)


xs = ([0.0, 1e-300, 1e-10, 1.0, 3.25, 3.2499999, 6.25, 6.2499999, 1e9, 1.0000001e9, 2e9, 1e300] + logu(1e-6, 1, 20) +
      uni(0, 3.25, 50) + uni(3.25, 6.25, 40) + uni(6.25, 100, 30) + logu(100, 1e12, 30))
xs += [-v for v in xs[1:40]]
write("dawson", "x  F(x)", [(x, dawson(x)) for x in xs])

xs = ([0.0, 1.0, 0.5, 2.0, 3.0, 1.5, 1.5000001, 0.4999999, 2.0000001, 1e-300, 1e-10, 1e10, 1e300] + logu(1e-8, 0.5, 30) +
      uni(0.5, 1.5, 40) + uni(1.5, 2, 20) + uni(0, 0.5, 25) + uni(2, 10, 30) + logu(10, 1e12, 40) + [1 + d for d in (1e-10, -1e-10, 1e-5, -1e-5)] +
      [-0.1, -1.0])
write("diln", "x  Li2(1-x)", [(x, mp.polylog(2, 1 - mp.mpf(x)) if x >= 0 else mp.nan) for x in xs])

xs = ([0.0, 1e-300, 1e-10, 1.0, 1.6, 1.5999999, 36974.0, 36975.0, 1e6] + logu(1e-6, 1, 20) + uni(0, 1.6, 50) +
      uni(1.6, 10, 50) + uni(10, 1000, 30) + logu(1000, 36974, 20))
xs += [-v for v in xs[1:40]]
write("fresnel", "x  S(x)  C(x)", [(x, mp.fresnels(x), mp.fresnelc(x)) for x in xs])

# ---- exponential and trigonometric integrals ------------------------------------------
er = []
for n in (0, 1, 2, 3, 5, 10, 30, 100, 169, 170, 200, 1000, 5000, 5001, 20000):
    for x in (1e-10, 1e-3, 0.3, 0.9, 1.0, 1.1, 2.0, 7.5, 40.0, 300.0, 709.0):
        er.append((n, x))
for _ in range(60):
    er.append((rng.choice([0, 1, 2, 4, 7, 12, 50]), float(logu(1e-6, 700, 1)[0])))
er += [(1, 0.0), (0, 0.0), (2, 0.0), (7, 0.0), (1, 710.0), (1, 0.5), (2, 2.0), (200, 0.5), (-1, 1.0), (5, -0.1)]


def en_ref(n, x):
    if n < 0 or x < 0:
        return mp.nan
    if x > 709.782712893384:
        return 0
    if x == 0:
        return mp.inf if n <= 1 else mp.mpf(1) / (n - 1)
    if n <= 2:
        return mp.expint(n, x)
    # mpmath's expint cancels badly for large n and x; E_n(x) = e^-x/x ∫ e^-s (1 + s/x)^-n ds.
    x = mp.mpf(x)
    return mp.exp(-x) / x * mp.quad(lambda s: mp.exp(-s) * (1 + s / x) ** (-n), [0, x, 10 * x, 1, 10, 50, mp.inf])


write("expint", "n  x  E_n(x)", [(n, x, en_ref(n, x)) for n, x in er])

xs = ([1e-300, 1e-10, 1e-3, 1.0, 4.0, 4.0000001, 8.0, 7.9999999, 1e3, 1e6, 1e10] + logu(1e-6, 1, 20) + uni(0, 4, 50) +
      uni(4, 8, 40) + uni(8, 100, 40) + logu(100, 1e8, 30) +
      [0.6165054856207162, 0.6165054856207162 * (1 + 1e-6), 3.384180422551186, 6.427047744050339])
xs += [-v for v in xs[:40]]
write("sici", "x  Si(x)  Ci(|x|)", [(x, mp.si(x), real(mp.ci(abs(x)))) for x in xs])

xs = ([1e-300, 1e-10, 1e-3, 1.0, 8.0, 8.0000001, 18.0, 18.0000001, 88.0, 88.0000001, 300.0, 709.0, 709.7] +
      logu(1e-6, 1, 20) + uni(0, 8, 40) + uni(8, 18, 50) + uni(18, 88, 40) + uni(88, 709.7, 30) +
      [0.5238225713898644, 0.5238225713898644 * (1 + 1e-6)])
xs += [-v for v in xs[:40]]
write("shichi", "x  Shi(x)  Chi(|x|)", [(x, mp.shi(x), real(mp.chi(abs(x)))) for x in xs])
