#!/usr/bin/python3
# Reference table for the parabolic cylinder function D_nu(x), from mpmath at 30
# digits. Run from the repository root.
import random
import mpmath as mp

mp.mp.dps = 30
rnd = random.Random(7311)
rows = [(0, 0), (-1, 0), (0, 6), (0, 8), (0, 10), (0, 20), (1, 3), (2, -4), (3, -7), (0.5, 40), (-0.5, -37.5),
        (2.5, 0.1), (10, 3), (-10, 3), (25, 9), (-25, -9), (1e-9, -20), (4 + 1e-7, -12), (100, 5), (-100, 5),
        (200.5, 10), (-150, -30), (37.3, 60), (0, 1e-12), (-296.46596021173406, -14.931405632776025),
        (286.41839746144217, -4.5973964011182984), (245.5656262805096, -0.51950194783013182)]
for _ in range(140):
    rows.append((rnd.uniform(-20, 20), rnd.uniform(-25, 35)))
for _ in range(30):
    rows.append((rnd.randint(-12, 15), rnd.uniform(-20, 20)))
for _ in range(30):
    rows.append((rnd.uniform(-150, 150), rnd.uniform(-30, 60)))
with open('tests/data/specialfunc3/pcfd.txt', 'w') as f:
    f.write('# nu  x  D_nu(x)   (rows whose value leaves the double range are left out)\n')
    for nu, x in rows:
        nu = float(nu); x = float(x)
        v = mp.pcfd(nu, x)
        if v != 0 and not (1e-300 < abs(v) < 1e300):
            continue
        f.write('%r %r %s\n' % (nu, x, mp.nstr(v, 20, min_fixed=-1, max_fixed=-1)))
