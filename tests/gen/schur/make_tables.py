#!/usr/bin/python3
# Reference tables of the Schur, Hessenberg and balancing tests, made once with
# Debian's numpy/scipy:  /usr/bin/python3 tests/gen/schur/make_tables.py
# Complex values are written as re im pairs, matrices row-major.
import os
import numpy as np
import scipy.linalg as sl
from scipy.linalg import lapack

OUT = os.path.join(os.path.dirname(__file__), '..', '..', 'data', 'schur')
rng = np.random.default_rng(2026)


def flat(m):
    m = np.asarray(m)
    if np.iscomplexobj(m):
        return [v for z in m.ravel() for v in (z.real, z.imag)]
    return list(m.ravel())


def write(name, header, rows):
    with open(os.path.join(OUT, name), 'w') as f:
        f.write('# ' + header + '\n')
        for r in rows:
            f.write(' '.join(repr(float(v)) for v in r) + '\n')


# Real matrices with real and complex eigenvalues, eigenvalues known exactly where built.
S = np.array([[2., 1, 0, 1], [1, 3, 1, 0], [0, 1, 2, 1], [1, 0, 0, 1]])
B = np.zeros((4, 4)); B[0, 0] = 3; B[1:3, 1:3] = [[-1, 2], [-2, -1]]; B[3, 3] = 0
real = [S @ B @ np.linalg.inv(S),
        np.array([[0., -1], [1, 0]]),
        np.array([[4., 1, -2], [0, -3, 5], [0, 0, 1]]),
        rng.standard_normal((6, 6)),
        rng.standard_normal((9, 9)) * 10]
cx = [rng.standard_normal((5, 5)) + 1j * rng.standard_normal((5, 5)),
      rng.standard_normal((8, 8)) + 1j * rng.standard_normal((8, 8)),
      np.triu(rng.standard_normal((3, 3)) + 1j * rng.standard_normal((3, 3)))]

rows = []
for a in real:
    t, q = sl.schur(a, output='real')
    rows.append([a.shape[0]] + flat(a) + flat(t) + flat(q))
write('schur_real.txt', 'n, A, T, Q of scipy.linalg.schur(A, output="real")', rows)
rows = []
for a in cx:
    t, q = sl.schur(a, output='complex')
    rows.append([a.shape[0]] + flat(a) + flat(t) + flat(q))
write('schur_cx.txt', 'n, A, T, Q of scipy.linalg.schur(A, output="complex")', rows)


def key(z, opt):
    return z.real if opt <= 2 else abs(z)


def ordered(w, opt, real_matrix):
    # Units: a conjugate pair (positive imaginary part first) moves as one.
    units = []
    if real_matrix:
        for z in w:
            if z.imag > 0:
                units.append([z, np.conj(z)])
            elif z.imag == 0:
                units.append([z])
    else:
        units = [[z] for z in w]
    units.sort(key=lambda u: key(u[0], opt), reverse=opt in (2, 4))
    return [z for u in units for z in u]


rows = []
for a in real:
    w = np.linalg.eigvals(a)
    w = np.where(np.abs(w.imag) < 1e-13 * np.abs(w).max(), w.real + 0j, w)
    for opt in (1, 2, 3, 4):
        rows.append([0, a.shape[0], opt] + flat(a) + flat(np.array(ordered(w, opt, True))))
for a in cx:
    w = np.linalg.eigvals(a)
    for opt in (1, 2, 3, 4):
        rows.append([1, a.shape[0], opt] + flat(a) + flat(np.array(ordered(w, opt, False))))
write('ordered_ev.txt', 'complex?, n, orderOpt, A, eigenvalues in sorted order (numpy.linalg.eigvals)', rows)

# Balancing: matrices with isolated eigenvalues and badly scaled entries.
bal_real = [np.array([[1., 0, 0, 0], [2, 3, 1e4, 0], [1, 1e-4, 2, 5], [0, 0, 0, 4]]),
            np.array([[1., 100, 1e4], [1e-2, 1, 100], [1e-4, 1e-2, 1]]),
            np.array([[0., 1, 0], [0, 2, 0], [3, 4, 5]]),
            rng.standard_normal((5, 5)) * np.array([1, 1e3, 1e-3, 1, 1e6])]
bal_cx = [b * (1 + 0.5j) + 1j * np.diag(np.arange(b.shape[0])) for b in bal_real]
rows = []
for cplx, mats in ((0, bal_real), (1, bal_cx)):
    f = lapack.zgebal if cplx else lapack.dgebal
    for a in mats:
        for job in range(4):
            ba, lo, hi, sc, info = f(a, permute=job in (1, 3), scale=job in (2, 3))
            assert info == 0
            rows.append([cplx, job, a.shape[0]] + flat(a) + flat(ba) + [lo, hi] + list(sc))
write('balance.txt', 'complex?, job, n, A, balanced A, lo, hi (0-based), scale (raw LAPACK form) of dgebal/zgebal', rows)

# Hessenberg: the whole range through scipy.linalg.hessenberg, partial ranges
# through dgehrd + dorghr (zgehrd + zunghr).
hes = []
for cplx in (0, 1):
    for n, lo, hi in ((1, 0, 0), (5, 0, 4), (6, 1, 4), (6, 2, 2), (7, 0, 5)):
        a = rng.standard_normal((n, n))
        if cplx:
            a = a + 1j * rng.standard_normal((n, n))
        if lo == 0 and hi == n - 1:
            h, q = sl.hessenberg(a, calc_q=True)
        else:
            if cplx:
                c, tau, info = lapack.zgehrd(a, lo=lo, hi=hi)
                q, info2 = lapack.zunghr(c, tau, lo=lo, hi=hi)
            else:
                c, tau, info = lapack.dgehrd(a, lo=lo, hi=hi)
                q, info2 = lapack.dorghr(c, tau, lo=lo, hi=hi)
            assert info == 0 and info2 == 0
            h = np.triu(c, -1)
        if cplx:  # scipy hands back a real Q = (1) for n = 1
            h, q = np.asarray(h, complex), np.asarray(q, complex)
        hes.append([cplx, n, lo, hi] + flat(a) + flat(h) + flat(q))
write('hessenberg.txt', 'complex?, n, lo, hi (0-based), A, H, Q', hes)
