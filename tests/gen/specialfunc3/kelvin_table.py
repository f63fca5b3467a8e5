#!/usr/bin/python3
# Reference table for the Kelvin functions ber, bei, ker, kei of integer order,
# from mpmath at 30 digits. Run from the repository root. ker and kei are left
# as nan for x <= 0 (outside their domain). Rows with a value outside the
# double range are left out.
import random
import mpmath as mp

mp.mp.dps = 30
rnd = random.Random(4242)
rows = [(0, 0.0), (0, 1.0), (1, -1.0), (2, -1.0), (-1, 1.0), (-3, 1.0), (0, 20.0), (0, 75.0), (0, 80.0), (2, 100.0),
        (0, 300.0), (1, 700.0), (5, 1e-5), (40, 3.0), (200, 10.0), (1000, 50.0), (-7, 12.0), (30, 600.0)]
for _ in range(120):
    rows.append((rnd.randint(-10, 10), rnd.uniform(0, 40)))
for _ in range(50):
    rows.append((rnd.randint(-5, 20), 10 ** rnd.uniform(1.5, 2.85)))
for _ in range(25):
    rows.append((rnd.randint(-10, 10), -rnd.uniform(0, 60)))
for _ in range(15):
    rows.append((rnd.randint(20, 400), rnd.uniform(1, 200)))
def s(v):
    return mp.nstr(v, 20, min_fixed=-1, max_fixed=-1)
with open('tests/data/specialfunc3/kelvin.txt', 'w') as f:
    f.write('# n  x  ber  bei  ker  kei\n')
    for n, x in rows:
        x = float(x)
        if x < 0:
            sg = -1 if n % 2 else 1
            be = (sg * mp.ber(n, -x), sg * mp.bei(n, -x))
            ke = ('nan', 'nan')
        elif x == 0:
            be = (mp.ber(n, x), mp.bei(n, x))
            ke = ('nan', 'nan')
        else:
            be = (mp.ber(n, x), mp.bei(n, x))
            ke = (s(mp.ker(n, x)), s(mp.kei(n, x)))
        vals = [v for v in list(be) + [mp.mpf(k) for k in ke if k != 'nan'] if v != 0]
        if any(not (1e-300 < abs(v) < 1e300) for v in vals):
            continue  # outside the double range; the range ends are tested apart
        f.write('%d %r %s %s %s %s\n' % (n, x, s(be[0]), s(be[1]), ke[0], ke[1]))
