#!/usr/bin/python3
# Reference tables for the elliptic integrals and Jacobi functions, from mpmath
# at 40 digits. Run from the repository root: /usr/bin/python3 tests/gen/specialfunc3/elliptic_tables.py
import random
import mpmath as mp

mp.mp.dps = 40
out = 'tests/data/specialfunc3/'
rnd = random.Random(20261226)

def g(v):
    return mp.nstr(mp.mpf(v), 20, min_fixed=-1, max_fixed=-1) if mp.isfinite(v) else ('inf' if v > 0 else '-inf')

# complete integrals: m, K(m), E(m)
ms = [0.0, 0.5, 1e-300, 1e-10, 1e-3, 0.1, 0.9, 0.99, 0.999999, 1 - 8e-6, 1 - 6e-6, 1 - 1e-9, 1 - 1e-12, 1 - 2**-52]
ms += [rnd.random() for _ in range(120)]
ms += [1 - 10 ** rnd.uniform(-15, -1) for _ in range(80)]
with open(out + 'ellipke.txt', 'w') as f:
    f.write('# m  K(m)  E(m)\n')
    for m in ms:
        m = float(m)
        f.write('%r %s %s\n' % (m, g(mp.ellipk(m)), g(mp.ellipe(m))))

# incomplete integrals: phi, m, F(phi|m), E(phi|m)
rows = [(1.0, 1.0), (2.0, 1.0), (0.3, 0.0), (2.0, 0.5), (4.71238898038469, 0.5), (-1.5707963267948966, 0.5),
        (1e-20, 0.7), (1e5, 0.3), (-123.4, 0.999)]
for _ in range(140):
    rows.append((rnd.uniform(-12, 12), rnd.random()))
for _ in range(40):
    rows.append((rnd.uniform(-1.5, 1.5), 1 - 10 ** rnd.uniform(-14, -2)))
for _ in range(20):
    rows.append((rnd.uniform(-1.5, 1.5), 1.0))
with open(out + 'ellipinc.txt', 'w') as f:
    f.write('# phi  m  F(phi|m)  E(phi|m)\n')
    for phi, m in rows:
        phi = float(phi); m = float(m)
        f.write('%r %r %s %s\n' % (phi, m, g(mp.ellipf(phi, m)), g(mp.ellipe(phi, m))))

# Jacobi functions: u, m, sn, cn, dn, am
def am(u, m):
    u = mp.mpf(u); m = mp.mpf(m)
    sn, cn = mp.ellipfun('sn', u, m=m), mp.ellipfun('cn', u, m=m)
    base = mp.atan2(sn, cn)
    if m == 1:
        return base
    lin = mp.pi * u / (2 * mp.ellipk(m))
    return base + 2 * mp.pi * mp.nint((lin - base) / (2 * mp.pi))

rows = [(0.0, 0.5), (0.0, 1.0), (1.5, 1.0), (-3.0, 1.0), (2.0, 1e-10), (30.0, 0.9999999995), (15.0, 0.9999999995),
        (23.5, 0.9999999995), (30.0, 0.99999999999), (7.0, 0.9999995)]
for _ in range(130):
    rows.append((rnd.uniform(-20, 20), rnd.random()))
for _ in range(50):
    rows.append((rnd.uniform(-40, 40), 1 - 10 ** rnd.uniform(-15, -6)))
for _ in range(20):
    rows.append((rnd.uniform(-5, 5), 10 ** rnd.uniform(-14, -8)))
with open(out + 'jacobi.txt', 'w') as f:
    f.write('# u  m  sn  cn  dn  am\n')
    for u, m in rows:
        u = float(u); m = float(m)
        f.write('%r %r %s %s %s %s\n' % (u, m, g(mp.ellipfun('sn', u, m=m)), g(mp.ellipfun('cn', u, m=m)),
                                       g(mp.ellipfun('dn', u, m=m)), g(am(u, m))))
