#!/usr/bin/python3
# Reference tables of the linear-algebra products and special matrices, made once
# with numpy/scipy (Debian's /usr/bin/python3) and committed under tests/data/linalg.
# One case per line: its integer shape first, then the operands and the expected
# result, complex values as re im pairs. Product lines end with the bound
# |x|*|y| of each result element, against which the tests scale their tolerance.
import os
import numpy as np
import scipy.linalg as sl

out = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'data', 'linalg')
rng = np.random.default_rng(20261226)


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


shapes = [(1, 1, 1), (1, 5, 1), (2, 3, 4), (4, 3, 2), (5, 1, 7), (7, 8, 1), (1, 9, 6),
          (16, 16, 16), (33, 17, 9), (3, 64, 5)]
for cx in (False, True):
    lines = []
    for n, k, m in shapes:
        x, y = rnd((n, k), cx), rnd((k, m), cx)
        lines.append(f'{n} {k} {m} {flat(x)} {flat(y)} {flat(x @ y)} {flat(np.abs(x) @ np.abs(y))}')
    write(('cx' if cx else '') + 'matmul.txt', 'n k m | x (n*k) | y (k*m) | x@y (n*m) | |x|@|y| (n*m)', lines)

    lines = []
    for n, m in [(1, 1), (1, 6), (6, 1), (3, 5), (5, 3), (12, 7)]:
        a, v = rnd((n, m), cx), rnd(m, cx)
        lines.append(f'{n} {m} {flat(a)} {flat(v)} {flat(a @ v)} {flat(np.abs(a) @ np.abs(v))}')
    write(('cx' if cx else '') + 'matvec.txt', 'n m | A (n*m) | x (m) | A@x (n) | |A|@|x| (n)', lines)

    lines = []
    for n, m in [(1, 1), (1, 6), (5, 1), (4, 7)]:
        v, a = rnd(n, cx), rnd((n, m), cx)
        lines.append(f'{n} {m} {flat(v)} {flat(a)} {flat(v @ a)} {flat(np.abs(v) @ np.abs(a))}')
    write(('cx' if cx else '') + 'vecmat.txt', 'n m | x (n) | A (n*m) | x@A (m) | |x|@|A| (m)', lines)

    lines = []
    for n in [1, 2, 7, 100]:
        x, y = rnd(n, cx), rnd(n, cx)
        lines.append(f'{n} {flat(x)} {flat(y)} {flat(np.array([np.dot(x, y)]))} {float(np.dot(np.abs(x), np.abs(y)))!r}')
    write(('cx' if cx else '') + 'dot.txt', 'n | x | y | dot(x, y) unconjugated | |x|.|y|', lines)

    lines = []
    for n, m in [(1, 1), (1, 4), (3, 1), (3, 5)]:
        x, y = rnd(n, cx), rnd(m, cx)
        lines.append(f'{n} {m} {flat(x)} {flat(y)} {flat(np.outer(x, y))}')
    write(('cx' if cx else '') + 'outer.txt', 'n m | x | y | outer(x, y) (n*m)', lines)

    lines = []
    for p, q, r, s in [(1, 1, 2, 3), (2, 2, 2, 2), (2, 3, 3, 1), (1, 4, 2, 1), (3, 2, 1, 4)]:
        a, b = rnd((p, q), cx), rnd((r, s), cx)
        lines.append(f'{p} {q} {r} {s} {flat(a)} {flat(b)} {flat(np.kron(a, b))}')
    write(('cx' if cx else '') + 'kron.txt', 'p q r s | A (p*q) | B (r*s) | kron(A, B)', lines)

    # Special matrices.
    lines = []
    for nu, nw in [(1, 1), (3, 1), (1, 4), (3, 4), (5, 3), (4, 4)]:
        u, w = rnd(nu, cx), rnd(nw, cx)
        lines.append(f'{nu} {nw} {flat(u)} {flat(w)} {flat(sl.toeplitz(u, w))}')
    write(('cx' if cx else '') + 'toeplitz.txt', 'nu nw | u (first column) | w (first row, w[0] unused) | toeplitz(u, w)', lines)

    lines = []
    for nu in [1, 2, 3, 6, 9]:
        u = rnd(nu, cx)
        lines.append(f'{nu} {flat(u)} {flat(np.vander(u))}')
    write(('cx' if cx else '') + 'vander.txt', 'nu | u | vander(u) (decreasing powers)', lines)

    lines = []
    for nu in [2, 3, 5, 8]:
        u = rnd(nu, cx)
        c = sl.companion(u)
        lines.append(f'{nu} {flat(u)} {flat(c)}')
    write(('cx' if cx else '') + 'companion.txt', 'nu | u (descending coefficients) | companion(u)', lines)
