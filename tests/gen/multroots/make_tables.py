#!/usr/bin/python3
"""Reference tables of the multiple-root finder and the polynomial GCD.

Run once with Debian's python3 (python3-mpmath, python3-numpy); the tables are
committed under tests/data/multroots and the tests read only them.
"""
import os
import mpmath as mp
import numpy as np

mp.mp.dps = 60
OUT = os.path.join(os.path.dirname(__file__), '..', '..', 'data', 'multroots')
rng = np.random.default_rng(20261226)


def fmt(x):
    return repr(float(x))


def poly_desc(roots):
    c = [mp.mpc(1)]
    for r, m in roots:
        for _ in range(m):
            nc = c + [mp.mpc(0)]
            for i in range(len(c)):
                nc[i + 1] -= r * c[i]
            c = nc
    return c  # descending


def structures():
    """Distinct roots with multiplicities: real roots and conjugate pairs."""
    fixed = [
        [(1, 3), (-2, 2)],
        [(mp.mpf('0.7'), 3)],
        [(2, 2), (mp.mpf('-1.3'), 1)],
        [(1, 3), (-2, 1)],
        [(mp.mpf('0.5'), 4)],
        [(mp.mpc(1, 1), 2), (mp.mpc(1, -1), 2), (-3, 1)],
        [(mp.mpf('0.3'), 2), (mp.mpf('-1.7'), 3), (mp.mpf('2.5'), 1)],
        [(mp.mpc('-0.4', '1.2'), 3), (mp.mpc('-0.4', '-1.2'), 3)],
        [(1, 5), (2, 4), (3, 3)],
        [(mp.mpf('1.1'), 5), (mp.mpc('0.2', '0.9'), 2), (mp.mpc('0.2', '-0.9'), 2), (-1, 1)],
        [(-1, 2), (mp.mpf('0.75'), 3), (mp.mpc(2, '0.5'), 1), (mp.mpc(2, '-0.5'), 1)],
        [(mp.mpf('-0.6'), 4), (mp.mpf('1.3'), 4), (mp.mpc(0, 1), 2), (mp.mpc(0, -1), 2)],
    ]
    out = list(fixed)
    while len(out) < 32:
        deg = 0
        s = []
        for _ in range(int(rng.integers(1, 5))):
            m = int(rng.integers(1, 6))
            if rng.random() < 0.4:
                re = mp.mpf(float(np.round(rng.uniform(-2, 2), 2)))
                im = mp.mpf(float(np.round(rng.uniform(0.3, 2), 2)))
                if deg + 2 * m > 16:
                    continue
                s += [(mp.mpc(re, im), m), (mp.mpc(re, -im), m)]
                deg += 2 * m
            else:
                re = mp.mpf(float(np.round(rng.uniform(-3, 3), 2)))
                if deg + m > 16 or any(abs(r - re) < 0.4 for r, _ in s):
                    continue
                s.append((re, m))
                deg += m
        # well separated roots only: the structure is then well defined
        rs = [r for r, _ in s]
        if deg < 3 or any(abs(a - b) < 0.4 for i, a in enumerate(rs) for b in rs[i + 1:]):
            continue
        out.append(s)
    return out


def write_structures():
    with open(os.path.join(OUT, 'structures.txt'), 'w') as f:
        f.write('# nd, then nd x (re, im, mult), then N, then N ascending coefficients\n')
        f.write('# (rounded to double from the exact product of the linear factors)\n')
        for s in structures():
            desc = poly_desc(s)
            asc = [c.real for c in reversed(desc)]
            row = [str(len(s))]
            for r, m in s:
                r = mp.mpc(r)
                row += [fmt(r.real), fmt(r.imag), str(m)]
            row.append(str(len(asc)))
            row += [fmt(c) for c in asc]
            f.write(' '.join(row) + '\n')


def write_quartics():
    with open(os.path.join(OUT, 'quartics.txt'), 'w') as f:
        f.write('# a1 a2 a3 a4 of 1 + a1 x + ... + a4 x^4, then the 4 roots of numpy.roots (re, im)\n')
        for _ in range(200):
            a = rng.uniform(-3, 3, 4)
            r = np.roots([a[3], a[2], a[1], a[0], 1.0])
            row = [fmt(x) for x in a]
            for z in r:
                row += [fmt(z.real), fmt(z.imag)]
            f.write(' '.join(row) + '\n')


def write_gcd():
    P = np.polynomial.polynomial
    with open(os.path.join(OUT, 'gcd.txt'), 'w') as f:
        f.write('# nu, u (monic, ascending), np, p, nq, q with p = u v, q = u w (polymul)\n')
        for deg in range(0, 7):
            for rep in range(4):
                u = np.append(rng.uniform(-1, 1, deg), 1.0)
                dv = int(rng.integers(1, 5))
                dw = int(rng.integers(1, 5))
                v = rng.uniform(-1, 1, dv + 1)
                w = rng.uniform(-1, 1, dw + 1)
                p = P.polymul(u, v)
                q = P.polymul(u, w)
                row = [str(len(u))] + [fmt(x) for x in u]
                row += [str(len(p))] + [fmt(x) for x in p]
                row += [str(len(q))] + [fmt(x) for x in q]
                f.write(' '.join(row) + '\n')


def write_scals():
    with open(os.path.join(OUT, 'scals.txt'), 'w') as f:
        f.write('# rows cols, a (row-major), b, then x = lstsq(diag(wt) a, diag(wt) b) with\n')
        f.write('# wt_i = 1/|b_i| where |b_i| > 1, else 1\n')
        for rows, cols in [(3, 2), (5, 3), (8, 8), (12, 4), (20, 7)]:
            a = rng.uniform(-2, 2, (rows, cols))
            b = rng.uniform(-5, 5, rows)
            wt = np.where(np.abs(b) > 1, 1 / np.abs(b), 1.0)
            x = np.linalg.lstsq(a * wt[:, None], b * wt, rcond=None)[0]
            row = [str(rows), str(cols)] + [fmt(v) for v in a.ravel()] + [fmt(v) for v in b]
            row += [fmt(v) for v in x]
            f.write(' '.join(row) + '\n')


if __name__ == '__main__':
    os.makedirs(OUT, exist_ok=True)
    write_structures()
    write_quartics()
    write_gcd()
    write_scals()
