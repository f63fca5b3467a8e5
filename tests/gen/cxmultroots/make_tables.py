#!/usr/bin/python3
"""Reference tables of the complex multiple-root finder and the complex polynomial GCD.

Run once with Debian's python3 (python3-mpmath, python3-numpy); the tables are
committed under tests/data/cxmultroots and the tests read only them.
"""
import os
import mpmath as mp
import numpy as np

mp.mp.dps = 60
OUT = os.path.join(os.path.dirname(__file__), '..', '..', 'data', 'cxmultroots')
rng = np.random.default_rng(20261227)


def fmt(x):
    return repr(float(x))


def cfmt(z):
    z = mp.mpc(z)
    return [fmt(z.real), fmt(z.imag)]


def poly_asc(roots):
    """prod (x - r)^m, ascending, exact in mpmath."""
    c = [mp.mpc(1)]  # descending while building
    for r, m in roots:
        for _ in range(m):
            nc = c + [mp.mpc(0)]
            for i in range(len(c)):
                nc[i + 1] -= r * c[i]
            c = nc
    return list(reversed(c))


def random_structure():
    while True:
        deg = int(rng.integers(3, 13))
        s = []
        total = 0
        tries = 0
        while total < deg and tries < 200:
            tries += 1
            m = int(rng.integers(1, 5))
            if total + m > deg:
                continue
            # two decimals keep the roots exact in the table as well
            re = float(np.round(rng.uniform(-2, 2), 2))
            im = float(np.round(rng.uniform(-2, 2), 2))
            z = mp.mpc(re, im)
            if any(abs(z - r) < 0.6 for r, _ in s):
                continue
            s.append((z, m))
            total += m
        if total == deg and any(m > 1 for _, m in s):
            return s


def write_structures():
    with open(os.path.join(OUT, 'structures.txt'), 'w') as f:
        f.write('# nd, then nd x (re, im, mult), then N, then N ascending coefficients (re, im)\n')
        f.write('# (rounded to double from the exact product of the linear factors)\n')
        for _ in range(40):
            s = random_structure()
            c = poly_asc(s)
            # a random complex scale: the finder must not care
            scale = mp.mpc(float(np.round(rng.uniform(0.5, 3), 2)), float(np.round(rng.uniform(-2, 2), 2)))
            c = [scale * x for x in c]
            row = [str(len(s))]
            for r, m in s:
                row += cfmt(r) + [str(m)]
            row.append(str(len(c)))
            for x in c:
                row += cfmt(x)
            f.write(' '.join(row) + '\n')


def rand_cx(n):
    return [mp.mpc(float(a), float(b)) for a, b in zip(rng.uniform(-1, 1, n), rng.uniform(-1, 1, n))]


def mul(a, b):
    out = [mp.mpc(0)] * (len(a) + len(b) - 1)
    for i, x in enumerate(a):
        for j, y in enumerate(b):
            out[i + j] += x * y
    return out


def write_gcd():
    with open(os.path.join(OUT, 'gcd.txt'), 'w') as f:
        f.write('# nu, u (monic, ascending, re im), np, p, nq, q with p = u v, q = u w\n')
        for deg in range(0, 7):
            for rep in range(4):
                u = rand_cx(deg) + [mp.mpc(1)]
                dv = int(rng.integers(1, 5))
                dw = int(rng.integers(1, 7))
                v = rand_cx(dv + 1)
                w = rand_cx(dw + 1)
                p = mul(u, v)
                q = mul(u, w)
                row = [str(len(u))]
                for x in u:
                    row += cfmt(x)
                row.append(str(len(p)))
                for x in p:
                    row += cfmt(x)
                row.append(str(len(q)))
                for x in q:
                    row += cfmt(x)
                f.write(' '.join(row) + '\n')



def write_scals():
    with open(os.path.join(OUT, 'scals.txt'), 'w') as f:
        f.write('# rows cols, a (row-major, re im), b (re im), then x = lstsq(diag(wt) a, diag(wt) b)\n')
        f.write('# with wt_i = 1/|b_i| where |b_i| > 1, else 1\n')
        for rows, cols in [(3, 2), (5, 3), (6, 6), (12, 4), (20, 7)]:
            a = rng.uniform(-2, 2, (rows, cols)) + 1j * rng.uniform(-2, 2, (rows, cols))
            b = rng.uniform(-4, 4, rows) + 1j * rng.uniform(-4, 4, rows)
            wt = np.where(np.abs(b) > 1, 1 / np.abs(b), 1.0)
            x = np.linalg.lstsq(a * wt[:, None], b * wt, rcond=None)[0]
            row = [str(rows), str(cols)]
            for v in list(a.ravel()) + list(b) + list(x):
                row += [fmt(v.real), fmt(v.imag)]
            f.write(' '.join(row) + '\n')


def write_quadratics():
    """Complex quadratics with coefficients far from 1, roots by mpmath."""
    with open(os.path.join(OUT, 'quadratics.txt'), 'w') as f:
        f.write('# c b a2 (re im each) of c + b x + a2 x^2, then the two roots (re im) by mpmath\n')
        cases = []
        for _ in range(40):
            e = [int(x) for x in rng.integers(-300, 301, 3)]
            co = [complex(*rng.uniform(-1, 1, 2)) * 10.0 ** k for k in e]
            if rng.random() < 0.2:
                co[1] = 0j
            cases.append(co)
        cases.append([1 + 0j, 0j, 1e-300j])
        cases.append([1e-300j, 0j, 1 + 0j])
        cases.append([1 + 0j, 1e200 + 0j, 1 + 0j])
        cases.append([1e300 + 1e300j, 1e300j, 1e300 + 0j])
        for c, b, a2 in cases:
            if c == 0 or a2 == 0:
                continue
            # the cancellation-free closed form, exact enough at 60 digits
            A, B, C = mp.mpc(a2), mp.mpc(b), mp.mpc(c)
            sq = mp.sqrt(B * B - 4 * A * C)
            q = -(B + sq) / 2 if abs(B + sq) >= abs(B - sq) else -(B - sq) / 2
            r = [q / A, C / q]
            if any(not (mp.mpf('1e-300') < abs(z) < mp.mpf('1e300')) for z in r):
                continue  # roots outside the double range
            row = []
            for z in [c, b, a2] + list(r):
                row += cfmt(z)
            f.write(' '.join(row) + '\n')


if __name__ == '__main__':
    os.makedirs(OUT, exist_ok=True)
    write_structures()
    write_gcd()
    write_scals()
    write_quadratics()
