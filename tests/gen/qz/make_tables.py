#!/usr/bin/python3
# Reference tables of the QZ tests, made once with Debian's numpy/scipy:
#   /usr/bin/python3 tests/gen/qz/make_tables.py
# One pencil per row: kind (0 real, 1 complex), n, A, B (row-major; complex values
# as re im pairs), then the n generalized eigenvalues lambda = alpha/beta of
# scipy.linalg.eig(A, B, homogeneous_eigvals=True) as re im pairs, an infinite one
# (beta negligible against alpha) written as inf 0. The eigenvalues are checked here
# against the diagonal of scipy.linalg.qz(A, B, output='complex') before writing.
import os
import numpy as np
import scipy.linalg as sl

OUT = os.path.join(os.path.dirname(__file__), '..', '..', 'data', 'qz')
rng = np.random.default_rng(27)


def flat(m):
    m = np.asarray(m)
    if np.iscomplexobj(m):
        return [v for z in m.ravel() for v in (z.real, z.imag)]
    return list(m.ravel())


def lambdas(a, b):
    w = sl.eig(a, b, homogeneous_eigvals=True, right=False)
    al, be = w[0], w[1]
    lam = []
    for x, y in zip(al, be):
        if abs(y) <= 1e-13 * abs(x):
            lam.append(complex(np.inf, 0))
        else:
            lam.append(x / y)
    return lam


def check_qz(a, b, lam):
    aa, bb, q, z = sl.qz(a, b, output='complex')
    d = []
    for x, y in zip(np.diag(aa), np.diag(bb)):
        d.append(complex(np.inf, 0) if abs(y) <= 1e-13 * abs(x) else x / y)
    fin = [v for v in lam if np.isfinite(v.real)]
    dfin = [v for v in d if np.isfinite(v.real)]
    assert len(fin) == len(dfin)
    scale = max([1.0] + [abs(v) for v in fin])
    for v in fin:
        assert min(abs(v - u) for u in dfin) <= 1e-9 * scale


real = [
    (rng.standard_normal((5, 5)), rng.standard_normal((5, 5))),
    (rng.standard_normal((8, 8)), rng.standard_normal((8, 8))),
    (np.array([[4., 1, -2, 0], [1, -3, 5, 1], [0, 2, 1, -1], [3, 0, 1, 2]]), np.eye(4)),
    (np.array([[3.]]), np.array([[2.]])),
]
# A singular B: rank 2 of 4, two infinite eigenvalues.
u = rng.standard_normal((4, 2))
real.append((rng.standard_normal((4, 4)), u @ rng.standard_normal((2, 4))))
# Rotation pencil: a complex pair only.
real.append((np.array([[0., -1], [1, 0]]), np.array([[2., 0], [0, 1]])))
cx = [
    (rng.standard_normal((5, 5)) + 1j * rng.standard_normal((5, 5)),
     rng.standard_normal((5, 5)) + 1j * rng.standard_normal((5, 5))),
    (rng.standard_normal((6, 6)) + 1j * rng.standard_normal((6, 6)),
     rng.standard_normal((6, 6)) + 1j * rng.standard_normal((6, 6))),
]
v = rng.standard_normal((3, 1)) + 1j * rng.standard_normal((3, 1))
cx.append((rng.standard_normal((3, 3)) + 1j * rng.standard_normal((3, 3)),
           v @ (rng.standard_normal((1, 3)) + 1j * rng.standard_normal((1, 3)))))

rows = []
for a, b in real:
    lam = lambdas(a, b)
    check_qz(a, b, lam)
    rows.append([0, a.shape[0]] + flat(a) + flat(b) + flat(np.array(lam, dtype=complex)))
for a, b in cx:
    lam = lambdas(a, b)
    check_qz(a, b, lam)
    rows.append([1, a.shape[0]] + flat(a) + flat(b) + flat(np.array(lam, dtype=complex)))
with open(os.path.join(OUT, 'pencils.txt'), 'w') as f:
    f.write('# kind n A B lambda (scipy.linalg.eig homogeneous; inf 0 = infinite)\n')
    for r in rows:
        f.write(' '.join(repr(float(x)) for x in r) + '\n')
