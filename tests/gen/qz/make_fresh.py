#!/usr/bin/python3
# A second, wider table for the QZ tests, made once with Debian's numpy/scipy:
#   /usr/bin/python3 tests/gen/qz/make_fresh.py
# Same row format as pencils.txt (kind n A B lambda), an eigenvalue with
# |beta| <= 1e-10 |alpha| written as inf 0. Random real and complex pencils of
# orders 1 to 31; pencils built as U S V^T, U T V^T from chosen quasi-triangular S and
# triangular T with complex pairs and one exact infinite eigenvalue; B = I with
# repeated eigenvalues, A = 0, integer pencils and negative betas. Pencils with
# norms of A and B far apart (1e150) are left out: LAPACK refuses their exchanges.
# refuse.txt holds one real pencil (A scaled by 1e-150) whose reordering LAPACK
# refuses: scipy's ordqz(sort='rhp') fails on it, checked here.
import os
import numpy as np
import scipy.linalg as sl

OUT = os.path.join(os.path.dirname(__file__), '..', '..', 'data', 'qz')
rng = np.random.default_rng(20261226)
rows = []


def lam(a, b):
    al, be = sl.eig(a, b, homogeneous_eigvals=True, right=False)
    return [complex(np.inf, 0) if abs(y) <= 1e-10 * abs(x) else x / y for x, y in zip(al, be)]


def row(a, b):
    cx = np.iscomplexobj(a) or np.iscomplexobj(b)
    if cx:
        a, b = a.astype(complex), b.astype(complex)
    f = lambda m: [v for z in m.ravel() for v in ((z.real, z.imag) if cx else (z,))]
    return [1 if cx else 0, a.shape[0]] + f(a) + f(b) + [v for z in lam(a, b) for v in (z.real, z.imag)]


def add(a, b):
    rows.append(row(a, b))


def cn(*s):
    return rng.standard_normal(s) + 1j * rng.standard_normal(s)


for n in [1, 2, 3, 4, 5, 7, 10, 16, 31]:
    for k in range(3 if n <= 16 else 1):
        add(rng.standard_normal((n, n)), rng.standard_normal((n, n)))
        add(cn(n, n), cn(n, n))
for n in [3, 4, 6, 9, 12]:
    for rep in range(3):
        U = sl.qr(rng.standard_normal((n, n)))[0]
        V = sl.qr(rng.standard_normal((n, n)))[0]
        S = np.triu(rng.standard_normal((n, n)))
        T = np.triu(rng.standard_normal((n, n)))
        i = 0
        while i < n:
            if i + 1 < n and rng.random() < 0.4:
                r, c = rng.standard_normal(2) * 3
                S[i:i + 2, i:i + 2] = [[r, c], [-abs(c) - 0.5, r]]
                T[i:i + 2, i:i + 2] = [[1 + rng.random(), 0], [0, 1 + rng.random()]]
                i += 2
            else:
                if rng.random() < 0.3 and not (T.diagonal() == 0).any():
                    T[i, i] = 0.0
                i += 1
        add(U @ S @ V.T, U @ T @ V.T)
        Uc = sl.qr(cn(n, n))[0]
        Sc, Tc = np.triu(cn(n, n)), np.triu(cn(n, n))
        for j in range(n):
            if rng.random() < 0.3 and not (Tc.diagonal() == 0).any():
                Tc[j, j] = 0
        add(Uc @ Sc @ Uc.conj().T, Uc @ Tc @ Uc.conj().T)
add(np.eye(6) * 2, np.eye(6))
add(np.diag([1., 1, 2, 2, 3, 3]), np.eye(6))
add(np.ones((5, 5)), np.eye(5))
add(rng.integers(-3, 4, (7, 7)).astype(float), rng.integers(-3, 4, (7, 7)).astype(float))
add(np.diag([1., 2, 3, 4]), np.diag([0., 1, 0, 1]))
add(np.diag([-1., 2, -3, 4]), np.diag([1., -1, 0, -2]))

HEAD = '# kind n A B lambda (scipy.linalg.eig homogeneous; inf 0 = infinite)\n'
with open(os.path.join(OUT, 'fresh.txt'), 'w') as f:
    f.write(HEAD)
    for r in rows:
        f.write(' '.join(repr(float(x)) for x in r) + '\n')

# The first of a run of such draws that ordqz refuses.
for k in range(200):
    a, b = rng.standard_normal((5, 5)) * 1e-150, rng.standard_normal((5, 5))
    try:
        sl.ordqz(a, b, sort='rhp', output='real')
    except ValueError:
        break
else:
    raise SystemExit('no refused pencil found')
with open(os.path.join(OUT, 'refuse.txt'), 'w') as f:
    f.write(HEAD)
    f.write(' '.join(repr(float(x)) for x in row(a, b)) + '\n')
