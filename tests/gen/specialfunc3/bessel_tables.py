#!/usr/bin/python3
# Reference tables for the real-order and spherical Bessel functions and the
# Struve function, from mpmath at 30 digits. Run from the repository root.
# Values below 1e-300 in magnitude are written as 0 (they underflow in double);
# rows whose value exceeds 1e300 are left out.
import random
import mpmath as mp

mp.mp.dps = 30
out = 'tests/data/specialfunc3/'
rnd = random.Random(99)

def s(v):
    if abs(v) < mp.mpf('1e-300'):
        return '0'
    return mp.nstr(v, 20, min_fixed=-1, max_fixed=-1)

def write(name, header, rows, fn):
    with open(out + name, 'w') as f:
        f.write(header + '\n')
        for a, x in rows:
            a = float(a); x = float(x)
            v = fn(a, x)
            if v is None or abs(v) > mp.mpf('1e300'):
                continue
            f.write('%r %r %s\n' % (a, x, s(v)))

# J_nu(x)
rows = [(0.5, 1e-17), (-0.5, 1e-17), (1.000001, 1e-17), (2.5, 1e-20), (-3.7, 1e-18), (1000.5, 120), (250.5, 200),
        (250.5, 252), (250.5, 20000), (30.5, 10), (30.5, 100), (30.5, 40), (3, 2.5), (-3, 2.5), (3, -2.5),
        (0, 0), (2, 0), (-200, 1), (0.5, 7), (-0.5, 7), (150.25, 3), (-150.25, 30), (199.9, 190), (500.3, 480)]
for _ in range(70):
    rows.append((rnd.uniform(-17, 17), rnd.uniform(0, 60)))
for _ in range(40):
    rows.append((rnd.uniform(-199, 199), rnd.uniform(0, 300)))
for _ in range(30):
    rows.append((rnd.uniform(200, 1500), rnd.uniform(1, 3000)))
for _ in range(20):
    rows.append((rnd.uniform(0, 50), 10 ** rnd.uniform(2, 4)))
for _ in range(20):
    rows.append((rnd.randint(-40, 40), rnd.uniform(-80, 80)))
for _ in range(10):
    n = rnd.uniform(300, 2000)
    rows.append((n, n + rnd.uniform(-0.6, 0.6) * n ** (1.0 / 3)))
write('besselj.txt', '# nu  x  J_nu(x)', rows, lambda a, x: mp.besselj(a, x))

# Y_nu(x), x > 0
rows = [(250.5, 300), (2, 1.5), (2.000000005, 1.5), (1.99999999, 1.5), (0.5, 3), (-0.5, 3), (200.5, 150),
        (300.7, 310), (450.2, 1e4), (-3, 2), (20.5, 5)]
for _ in range(95):
    rows.append((rnd.uniform(-17, 17), rnd.uniform(0.05, 60)))
for _ in range(40):
    rows.append((rnd.uniform(-199, 199), rnd.uniform(0.5, 300)))
for _ in range(40):
    n = rnd.uniform(200, 1200)
    rows.append((n, n * rnd.uniform(0.5, 3)))
for _ in range(20):
    n = rnd.uniform(200, 1200)
    rows.append((n, n + rnd.uniform(-0.6, 0.6) * n ** (1.0 / 3)))
write('bessely.txt', '# nu  x  Y_nu(x)', rows, lambda a, x: mp.bessely(a, x))

# spherical j_n, y_n: n  x  j  y
rows = [(0, 1e-10), (3, 1e-3), (0, 5), (-1, 2), (-3, 4.5), (50, 10), (10, 100), (-6, 0.7)]
for _ in range(100):
    rows.append((rnd.randint(-8, 30), rnd.uniform(0.01, 80)))
for _ in range(100):
    rows.append((rnd.randint(0, 150), rnd.uniform(0.5, 400)))
with open(out + 'spherical.txt', 'w') as f:
    f.write('# n  x  j_n(x)  y_n(x)   (values beyond 1e300 written as inf with their sign)\n')
    for n, x in rows:
        x = float(x)
        j = mp.sqrt(mp.pi / (2 * x)) * mp.besselj(n + mp.mpf(1) / 2, x)
        y = mp.sqrt(mp.pi / (2 * x)) * mp.bessely(n + mp.mpf(1) / 2, x)
        if abs(j) > mp.mpf('1e300') or abs(y) > mp.mpf('1e300'):
            continue
        f.write('%d %r %s %s\n' % (n, x, s(j), s(y)))

# Struve H_nu(x)
rows = [(0.5, 40), (0, 20), (0, 18), (-0.5, 3), (-1.5, 3), (1, -2), (0, -2), (0, -35), (3, -50), (0.5, 100), (1.5, 60),
        (2.5, 35), (-2.5, 31), (12.5, 45), (0, 1e-8), (40, 35), (3, 200), (200, 150), (275.90164998209298, 220.64137625041604),
        (200, 1), (-59.5049924, 48.03), (120.3, 60)]
for _ in range(105):
    rows.append((rnd.uniform(-10, 10), rnd.uniform(0, 60)))
for _ in range(40):
    rows.append((rnd.uniform(-5, 30), rnd.uniform(30, 300)))
for _ in range(30):
    rows.append((rnd.randint(-6, 8), rnd.uniform(-80, 0)))
for _ in range(20):
    rows.append((rnd.randint(-5, 10) + 0.5, rnd.uniform(0, 100)))
write('struve.txt', '# nu  x  H_nu(x)', rows, lambda a, x: mp.struveh(a, x))
