#!/usr/bin/python3
# Reference tables of the band and tridiagonal solves and the QR decompositions,
# made once with numpy/scipy (Debian's /usr/bin/python3) and committed under
# tests/data/linalg. One case per line, integers first, complex values as re im pairs.
import os
import numpy as np
import scipy.linalg as sl
from scipy.linalg import lapack

out = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'data', 'linalg')
rng = np.random.default_rng(24)


def flat(a):
    a = np.asarray(a)
    if np.iscomplexobj(a):
        return ' '.join(f'{v.real!r} {v.imag!r}' for v in a.ravel())
    return ' '.join(repr(float(v)) for v in a.ravel())


def rnd(shape, cx):
    a = rng.uniform(-2, 2, shape)
    if cx:
        a = a + 1j * rng.uniform(-2, 2, shape)
    return a


def write(name, header, lines):
    with open(os.path.join(out, name), 'w') as f:
        f.write('# ' + header + '\n')
        for ln in lines:
            f.write(ln + '\n')


# Band: cx n kl ku nrhs | ab ((kl+ku+1) x n, row-major, corners hold junk that must
# not be read) | b (n x nrhs) | x = solve_banded((kl, ku), ab, b).
lines = []
for cx in (0, 1):
    for kl, ku in [(0, 0), (1, 1), (2, 2), (0, 3), (3, 0)]:
        n = 7
        for nrhs in (1, 3):
            ab = rnd((kl + ku + 1, n), cx)
            ab[ku] += 6 if not cx else 6 + 2j  # a dominant diagonal keeps the solve well conditioned
            b = rnd((n, nrhs), cx)
            x = sl.solve_banded((kl, ku), ab, b)
            lines.append(f'{cx} {n} {kl} {ku} {nrhs} {flat(ab)} {flat(b)} {flat(x)}')
write('band.txt', 'cx n kl ku nrhs | ab | b | x from scipy.linalg.solve_banded', lines)

# Tridiagonal: n | dl d du | dgttrf: dl d du du2 ipiv info | b (n x 3) | x of A x = b,
# x of A^T x = b (numpy.linalg.solve).
lines = []
cases = [(np.array([1., 1.]), np.array([0., 1., 1.]), np.array([1., 1.])),   # pivots [2, 2, 3]
         (np.array([0., 0.]), np.array([1., 0., 1.]), np.array([0., 0.]))]   # exact zero in U
for n in (5, 9):
    cases.append((rnd(n - 1, 0), rnd(n, 0), rnd(n - 1, 0)))
for dl, d, du in cases:
    n = len(d)
    fdl, fd, fdu, fdu2, ipiv, info = lapack.dgttrf(dl, d, du)
    A = np.diag(d) + np.diag(dl, -1) + np.diag(du, 1)
    b = rnd((n, 3), 0)
    if info == 0:
        x0 = np.linalg.solve(A, b)
        x1 = np.linalg.solve(A.T, b)
    else:
        x0 = x1 = np.zeros((n, 3))
    lines.append(f'{n} {flat(dl)} {flat(d)} {flat(du)} {flat(fdl)} {flat(fd)} {flat(fdu)} {flat(fdu2)} '
                 f'{flat(ipiv)} {info} {flat(b)} {flat(x0)} {flat(x1)}')
write('tridiag.txt', 'n | dl d du | dgttrf dl d du du2 ipiv info | b | x | x of transposed', lines)

# QR: cx m n | A | |diag R| of numpy.linalg.qr | |diag R| and 0-based pivots of
# scipy.linalg.qr(pivoting=True). Columns are scaled apart so the pivots are unique.
lines = []
for cx in (0, 1):
    for m, n in [(1, 1), (3, 2), (2, 3), (5, 5), (7, 4), (4, 7), (12, 9)]:
        A = rnd((m, n), cx) * rng.permutation(np.geomspace(1, 30, n))
        r = np.linalg.qr(A, mode='r')
        rp, piv = sl.qr(A, pivoting=True, mode='r')
        k = min(m, n)
        lines.append(f'{cx} {m} {n} {flat(A)} {flat(np.abs(np.diag(r))[:k])} '
                     f'{flat(np.abs(np.diag(rp))[:k])} {flat(piv)}')
write('qr.txt', 'cx m n | A | |diag R| | |diag R| pivoted | pivots (0-based)', lines)

# Rotation QR: m n rank | A, the rank from numpy.linalg.matrix_rank on matrices whose
# nonzero singular values are well separated from zero.
lines = []
for m, n, r in [(3, 2, 2), (5, 4, 4), (6, 6, 3), (4, 6, 2), (8, 3, 1), (3, 5, 3)]:
    A = rnd((m, r), 0) @ rnd((r, n), 0)
    rank = np.linalg.matrix_rank(A)
    assert rank == r
    lines.append(f'{m} {n} {rank} {flat(A)}')
write('rotqr.txt', 'm n rank | A', lines)
