#!/usr/bin/python3
# Reference tables for the hypergeometric, Bessel and Airy functions, from mpmath
# at 40 digits. Run from the repository root:
#   /usr/bin/python3 tests/gen/specialfunc2/tables.py
import random
import mpmath as mp

mp.mp.dps = 40
out = 'tests/data/specialfunc2/'
rnd = random.Random(20261226)


def g(v):
    v = mp.re(v)  # imaginary round-off of a real value
    if mp.isnan(v):
        return 'nan'
    if mp.isinf(v):
        return 'inf' if v > 0 else '-inf'
    return mp.nstr(v, 20, min_fixed=-1, max_fixed=-1)


def write(name, header, rows):
    with open(out + name, 'w') as f:
        f.write('# ' + header + '\n')
        for r in rows:
            f.write(' '.join(x if isinstance(x, str) else repr(float(x)) for x in r) + '\n')


# ---- Gauss 2F1: a b c x value --------------------------------------------
rows = []
special = [
    (1, 1, 2, 0.5), (0.5, 0.5, 1.5, 1.0), (0.5, 0.5, 2, 1.0), (0.25, 0.5, 3.75, 1.0), (1.5, -0.5, 4, 1.0),
    (0.3, 0.7, 4 - 1e-10, 0.6), (0.3, 0.7, 4 + 1e-10, 0.6), (0.3, 0.7, 2 - 1e-9, 0.6), (0.3, 0.7, 2 - 3.5e-9, 0.9),
    (0.3, 0.7, 1e-9, 0.6), (0.3, 0.7, -3e-9, 0.5), (1.3, 0.7, 1 + 3e-9, 0.7), (1.3, 0.7, 1 - 3e-9, 0.95),
    (2.5, 1.5, 3.0 - 2e-9, 0.4), (0.5, 1.5, 5, 1.0), (2, 3, 7 + 1e-10, 1.0), (-2, 3, -3, 0.7), (1.5, 2.5, 2.5, -0.5),
    (1.5, 2.5, 2.5, -1.0), (0.5, 1, 1.5, -1.0), (-3, 2.5, 1.5, 0.9), (2.2, 3.3, 4.4, 0.0), (1, 1, 1, 0.5),
    (2.5, 0.5, 1.5, 0.99), (-0.5, -1.5, 0.25, 0.85), (1, 2, 3, 0.999), (0.1, 0.2, 0.3, -0.999),
]
rows += special
for _ in range(130):
    rows.append((rnd.uniform(-4, 4), rnd.uniform(-4, 4), rnd.uniform(-6, 6), rnd.uniform(-1, 1)))
for _ in range(40):  # integer and near-integer c - a - b
    a, b = rnd.uniform(-3, 3), rnd.uniform(-3, 3)
    e = rnd.randint(-3, 4) + rnd.choice([0, 0, 1e-10, -1e-10, 3e-9, -3e-9])
    rows.append((a, b, a + b + e, rnd.uniform(0.2, 1)))
for _ in range(20):  # x = 1 with c - a - b > 0
    a, b = rnd.uniform(-3, 3), rnd.uniform(-3, 3)
    rows.append((a, b, a + b + rnd.choice([1, 2, 3, rnd.uniform(0.1, 4)]), 1.0))
wide = random.Random(43)  # large parameters, x also near +-1, drawn apart from the rest
for _ in range(40):
    x = wide.choice([wide.uniform(-1, 1), 1 - 10 ** wide.uniform(-12, -1), -1 + 10 ** wide.uniform(-12, -1), -1.0])
    rows.append((wide.uniform(-20, 20), wide.uniform(-20, 20), wide.uniform(-20, 20), x))
keep = []
for a, b, c, x in rows:
    a, b, c, x = float(a), float(b), float(c), float(x)
    if c < 0 and abs(c - round(c)) < 1e-2 and not (a == int(a) or b == int(b)):
        continue
    if c <= 0 and c == int(c):
        if not ((a <= 0 and a == int(a) and a > c) or (b <= 0 and b == int(b) and b > c)):
            continue
    elif abs(c - round(c)) < 1e-6 and round(c) <= 0:
        continue
    if x == 1 and a + b >= c:
        continue
    v = mp.hyp2f1(a, b, c, x)
    if mp.im(v) != 0 or not mp.isfinite(v) or abs(v) > 1e300:
        continue
    keep.append((a, b, c, x, g(mp.re(v))))
write('gauss.txt', 'a b c x 2F1(a,b;c;x)', keep)

# ---- Kummer M: a c x value -----------------------------------------------
rows = [(-2, -5, 1.5), (-2, -5, -3), (0.5, 1.5, -50), (0, 3.3, 7), (1, 2, 0), (2.5, 1.5, 40), (-3.5, 2.5, 20),
        (0.5, 0.5, 3), (1, 1, -30), (3, 5, 100), (-1.5, 0.5, -25), (7, 3, -12)]
for _ in range(150):
    rows.append((rnd.uniform(-8, 8), rnd.uniform(-8, 8), rnd.uniform(-20, 20)))
for _ in range(60):
    rows.append((rnd.uniform(-5, 5), rnd.uniform(0.1, 10), rnd.choice([-1, 1]) * rnd.uniform(20, 200)))
rows += [(14.559378787940609, -8.8631574194441143, -16.940696557660289), (-17.1, 17.5, 26.9), (19.2, 6.3, -29.9)]
wide = random.Random(42)  # large parameters with heavy cancellation, drawn apart from the rest
for _ in range(40):
    rows.append((wide.uniform(-30, 30), wide.uniform(-30, 30), wide.uniform(-100, 100)))
keep = []
for a, c, x in rows:
    if c <= 0 and abs(c - round(c)) < 1e-3:
        continue
    v = mp.hyp1f1(a, c, x)
    if abs(v) > 1e300 or (v != 0 and abs(v) < 1e-300):
        continue
    keep.append((a, c, x, g(v)))
write('kummer.txt', 'a c x M(a,c,x)', keep)

# ---- Tricomi U: a c x value ----------------------------------------------
rows = [(0, 1.7, 2), (0, -2.5, 0.5), (-2, 1.5, 2), (-3, 0.25, 4.5), (-1, -1, 3), (-3, -1, 2), (1, 3, 2),
        (0.5, 1 - 1e-12, 2), (0.5, 2 - 1e-13, 2), (0.5, 1, 2), (0.5, 0.99995, 2), (0.5, -1 + 1e-6, 1.5),
        (1, 1, 1e12), (0.5, 1.5, 1e8), (2.5, 0.5, 6), (2.5, 0.5, 6 - 1e-9), (1.5, 2.5, 1e-10), (0.7, 1.5, 1e-17), (0.7, 0.5, 1e-200), (-4, 2, 10), (-2, 1.5, 30)]
for _ in range(130):
    rows.append((rnd.uniform(-4, 4), rnd.uniform(-4, 4), rnd.uniform(0.05, 6)))
for _ in range(50):
    rows.append((rnd.uniform(-4, 4), rnd.uniform(-4, 4), rnd.uniform(6, 60)))
for _ in range(20):
    rows.append((rnd.uniform(-3, 3), rnd.randint(-2, 3) + rnd.uniform(-2e-4, 2e-4), rnd.uniform(0.1, 5)))
write('tricomi.txt', 'a c x U(a,c,x)', [(a, c, x, g(mp.hyperu(a, c, x))) for a, c, x in rows])

# ---- I of real order: r x value ------------------------------------------
rows = [(-0.5, 1), (-1.5, 1), (-2.5, 3), (-199.5, 1), (-199.5, 50), (-10.5, 30), (0.5, 360), (1.3, 400),
        (171.5, 100), (200.25, 150), (2, 1e-20), (5, 1e-3), (0, 0.5), (1, 700), (3, 705), (40, 710), (0.5, 1e-300),
        (2.5, 25), (0.25, 709), (-3.7, 0.01), (1000.5, 900), (300, 400), (1e5 + 0.5, 8e4), (-0.5, 1e-10),
        (7, 306.07465645217121), (868, 414.34496711763245), (973, 419.54692914034695), (827, -282.57560293105826),
        (651, -202.38277897291641), (3, 60), (12, 100)]
for _ in range(90):
    rows.append((rnd.uniform(-20, 20), rnd.uniform(0, 40)))
for _ in range(30):
    rows.append((rnd.randint(-60, 60), rnd.uniform(-50, 50)))
for _ in range(30):
    rows.append((rnd.uniform(-200, -20), rnd.uniform(0.1, 100)))
for _ in range(30):
    rows.append((rnd.uniform(0, 500), rnd.uniform(0, 700)))
for _ in range(20):
    rows.append((-rnd.randint(0, 60) - 0.5, rnd.uniform(0.01, 60)))
for _ in range(20):
    rows.append((rnd.uniform(-200, -25), rnd.uniform(20, 300)))
keep = []
for r, x in rows:
    r, x = float(r), float(x)
    keep.append((r, x, g(mp.besseli(r, x, maxterms=10**6))))
write('besseli.txt', 'r x I_r(x)', keep)

# ---- K of integer order: n x value ---------------------------------------
rows = [(0, 2), (1, 2), (0, 2.0000001), (2, 1e-5), (5, 1e-300), (-3, 4), (200, 1), (50, 700), (0, 1e-12), (1, 1e-300),
        (760, 762.32347251205942), (843, 922.64532280697802), (2, 740), (30, 800), (0, 700), (1, 701), (5, 690.5)]
for _ in range(150):
    rows.append((rnd.randint(-40, 40), rnd.uniform(0.001, 50)))
for _ in range(50):
    rows.append((rnd.randint(0, 400), 10 ** rnd.uniform(-3, 2.8)))
write('besselk.txt', 'n x K_n(x)', [(n, x, g(mp.besselk(n, x))) for n, x in rows])


# ---- J and Y of integer order: n x J Y scale ------------------------------
# scale: the modulus sqrt(J² + Y²) where |x| > |n| (the oscillatory range), else
# 0, which the test reads as "relative to the value itself".
def scale(n, x):
    if abs(x) > abs(n):
        return g(mp.sqrt(mp.besselj(n, abs(x)) ** 2 + mp.bessely(n, abs(x)) ** 2))
    return '0'


rows = [(2, 1e-30), (3, 3.0), (3, 3.0000001), (-3, -2.0), (0, 1e-6), (0, 5.0), (1, 5.0), (0, 5.000001), (1, -7.5),
        (200, 1.0), (2, 1e-310), (1, 1e-310), (100, 50.0), (1000, 999.0), (30, 1e-8), (10, 1e-150), (5, 1000.0)]
for _ in range(150):
    rows.append((rnd.randint(-60, 60), rnd.uniform(-80, 80)))
for _ in range(50):
    rows.append((rnd.randint(-500, 500), rnd.uniform(0.01, 600)))
keep = []
for n, x in rows:
    x = float(x)
    J = mp.besselj(n, x)
    Y = mp.bessely(n, x) if x > 0 else mp.nan
    if x > 0 and mp.im(Y) != 0:
        Y = mp.re(Y)
    keep.append((n, x, g(J), g(Y), scale(n, x)))
write('besseljy.txt', 'n x J_n(x) Y_n(x) modulus-or-0', keep)

# ---- Airy: x Ai Bi Ai' Bi' ------------------------------------------------
xs = [0.0, -2.09, -2.0900000000000003, 2.09, 2.0899999999999994, 8.3203353, 8.320335300000002, 103.892, -1e3, -1e5,
      1e-20, -1e-20, 5.0, -5.0]
xs += [rnd.uniform(-30, 10) for _ in range(120)]
xs += [rnd.uniform(10, 103.892) for _ in range(40)]
xs += [-10 ** rnd.uniform(1, 4) for _ in range(40)]
rows = []
for x in xs:
    rows.append((x, g(mp.airyai(x)), g(mp.airybi(x)), g(mp.airyai(x, 1)), g(mp.airybi(x, 1))))
write('airy.txt', 'x Ai Bi Ai\' Bi\'', rows)

# ---- 1F2: a b c x value ---------------------------------------------------
rows = [(0.5, 1.5, 1.5, -4.0), (1, 1.5, 2.5, 30.0), (-2, 0.5, 3, 7.0), (1.5, 2, 0.75, -20.0)]
for _ in range(60):
    rows.append((rnd.uniform(-3, 3), rnd.uniform(0.2, 5), rnd.uniform(0.2, 5), rnd.uniform(-40, 40)))
write('hyp1f2.txt', 'a b c x 1F2(a;b,c;x)', [(a, b, c, x, g(mp.hyp1f2(a, b, c, x))) for a, b, c, x in rows])
