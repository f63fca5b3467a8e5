#!/usr/bin/python3
# Reference tables of the Sylvester and Lyapunov tests, made once with Debian's
# numpy/scipy:  /usr/bin/python3 tests/gen/sylvester/make_tables.py
# Matrices row-major; complex values as re im pairs. cond is the 2-norm condition
# number of the equation's Kronecker matrix.
import os
import numpy as np
import scipy.linalg as sl

OUT = os.path.join(os.path.dirname(__file__), '..', '..', 'data', 'sylvester')
rng = np.random.default_rng(28)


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


def op(m, o):
    return m.conj().T if o else m


def kron(a, b, opA, opB, sgn):
    """Kronecker matrix of op(A) Y + sgn Y op(B) on the column-stacked Y."""
    m, n = a.shape[0], b.shape[0]
    return np.kron(np.eye(n), op(a, opA)) + sgn * np.kron(op(b, opB).T, np.eye(m))


def rand(shape, cplx):
    r = rng.standard_normal(shape)
    return r + 1j * rng.standard_normal(shape) if cplx else r


def lstsq_x(h, c):
    m, n = c.shape
    y = np.linalg.lstsq(h, c.flatten('F'), rcond=None)[0]
    return y.reshape((m, n), order='F')


# --- Sylvester: every op, sign and type, square and rectangular (n > m included) ---
rows = []
for cplx in (0, 1):
    for (m, n) in ((3, 3), (4, 2), (2, 5)):
        a = rand((m, m), cplx) + 2 * np.eye(m)
        b = rand((n, n), cplx) + 1.5 * np.eye(n)
        c = rand((m, n), cplx)
        for typ in (0, 1):
            if typ == 1:
                out = 'complex' if cplx else 'real'
                a_, b_ = sl.schur(a, output=out)[0], sl.schur(b, output=out)[0]
            else:
                a_, b_ = a, b
            for opA in (0, 1):
                for opB in (0, 1):
                    for sgn in (1, -1):
                        x = sl.solve_sylvester(op(a_, opA), sgn * op(b_, opB), c)
                        cond = np.linalg.cond(kron(a_, b_, opA, opB, sgn))
                        rows.append([cplx, m, n, opA, opB, sgn, typ, cond] + flat(a_) + flat(b_) + flat(c) + flat(x))
write('sylvester.txt', 'complex?, m, n, opA, opB, sgn, type, cond, A, B, C, X of '
      'scipy.linalg.solve_sylvester(op(A), sgn op(B), C); type 1 A, B from scipy.linalg.schur', rows)

# --- Lyapunov: continuous and discrete, type 0 and 1 ---
rows = []
for cplx in (0, 1):
    for n in (1, 3, 6):
        a = rand((n, n), cplx) * 0.4 - 0.3 * np.eye(n)
        b = rand((n, n), cplx)
        for typ in (0, 1):
            a_ = sl.schur(a, output='complex' if cplx else 'real')[0] if typ else a
            for eq in (0, 1):
                if eq == 0:
                    x = sl.solve_continuous_lyapunov(a_, b)
                    h = np.kron(np.eye(n), a_) + np.kron(a_.conj(), np.eye(n))
                else:
                    x = sl.solve_discrete_lyapunov(a_, -b)
                    h = np.kron(a_.conj(), a_) - np.eye(n * n)
                cond = np.linalg.cond(h)
                rows.append([cplx, n, typ, eq, cond] + flat(a_) + flat(b) + flat(x))
write('lyapunov.txt', 'complex?, n, type, eqtype, cond, A, B, X: scipy solve_continuous_lyapunov(A, B) '
      '(eqtype 0), solve_discrete_lyapunov(A, -B) (eqtype 1); type 1 A from scipy.linalg.schur', rows)

# --- singular equations on triangular coefficients (type 1): the minimum-norm
# least-squares solution of the Kronecker system, numpy.linalg.lstsq. The eigenvalues
# that make them singular are decoupled from the rest (zero rows and columns off the
# diagonal), so that column-wise substitution reaches the same minimum-norm solution.
rows = []
cases = [
    (0, np.array([[1., 0, 0.5], [0, 3, 0], [0, 0, -2]]), np.array([[-1., 0], [0, 5]]), 0, 0, 1),
    (0, np.array([[1., 2, 0.5], [0, 3, 0], [0, 0, -2]]), np.array([[3., 0, 0], [0, 0.5, 1], [0, 0, 4]]), 1, 0, -1),
    (0, np.array([[2., 0], [0, -1]]), np.array([[-2., 0, 0, 0], [0, 1, 2, 1], [0, 0, 7, 1], [0, 0, 0, 3]]), 0, 1, 1),
    # real 2 x 2 blocks: A (eigenvalues -1 +- 2i) and B (1 -+ 2i) in B's leading block
    (0, np.array([[-1., 4], [-1, -1]]), np.array([[1., 4, 0], [-1, 1, 0], [0, 0, 5]]), 0, 1, 1),
    (0, np.eye(3), np.eye(2), 0, 0, -1),
    (1, np.array([[1 + 1j, 0, 0], [0, 3, -1], [0, 0, -2 + 1j]]), np.array([[-1 - 1j, 0], [0, 5]]), 0, 0, 1),
    (1, np.array([[1 + 1j, 0, 0.5j], [0, 3, 0], [0, 0, -2 + 1j]]), np.array([[1 - 1j, 0, 2], [0, 3, 0], [0, 0, 2]]), 1, 1, -1),
    (1, np.array([[2j, 0], [0, -1]]), np.array([[-1, 0.5j, 1, 0], [0, 2j, 2, 1], [0, 0, 7, 1j], [0, 0, 0, -2j]]), 0, 1, 1),
]
for cplx, a, b, opA, opB, sgn in cases:
    a = a.astype(complex) if cplx else a
    b = b.astype(complex) if cplx else b
    m, n = a.shape[0], b.shape[0]
    c = rand((m, n), cplx)
    x = lstsq_x(kron(a, b, opA, opB, sgn), c)
    rows.append([cplx, m, n, opA, opB, sgn] + flat(a) + flat(b) + flat(c) + flat(x))
write('singular.txt', 'complex?, m, n, opA, opB, sgn, A, B (triangular, type 1), C, X = numpy.linalg.lstsq '
      'of the Kronecker system of op(A) X + sgn X op(B) = C', rows)


# --- block substitution just past the dense limits: singular equations (the
# singular eigenvalue decoupled as above) whose Kronecker system numpy.linalg.lstsq
# still solves ---
def bidiag(d, e):
    return np.diag(d) + np.diag(e, 1)


def decouple(t, i):
    d = t[i, i]
    t[i, :] = 0
    t[:, i] = 0
    t[i, i] = d


rows = []
# real Sylvester m n = 1602 (18 x 89, n > m), opA 0, opB 1, sgn 1: a + b shared at (4, 30).
m, n = 18, 89
a = np.triu(rng.standard_normal((m, m)) * 0.3) + np.diag(rng.uniform(1, 2, m))
d = rng.uniform(0.5, 2.0, n)
e = rng.uniform(-0.5, 0.5, n - 1)
d[30] = -a[4, 4]
e[29] = e[30] = 0
decouple(a, 4)
b = bidiag(d, e)
c = rng.standard_normal((m, n))
x = lstsq_x(kron(a, b, 0, 1, 1), c)
rows.append([0, m, n, 0, 1, 1] + flat(a) + list(d) + list(e) + flat(c) + flat(x))
# complex Sylvester m n = 801 (9 x 89), opA 1, opB 1, sgn -1: a shared eigenvalue.
m, n = 9, 89
a = np.triu(rand((m, m), 1)) + 2 * np.eye(m)
d = rand(n, 1) * 0.3 + 5
e = rand(n - 1, 1) * 0.3
d[40] = a[3, 3]  # conj(a_33) - conj(d_40) = 0
e[39] = e[40] = 0
decouple(a, 3)
b = bidiag(d, e)
c = rand((m, n), 1)
x = lstsq_x(kron(a, b, 1, 1, -1), c)
rows.append([1, m, n, 1, 1, -1] + flat(a) + flat(d) + flat(e) + flat(c) + flat(x))
write('past_limit_sylvester.txt', 'complex?, m, n, opA, opB, sgn, A, diagonal and superdiagonal of the '
      'bidiagonal B, C, X = numpy.linalg.lstsq of the Kronecker system (type 1)', rows)

rows = []
# real Lyapunov n = 41: quasi-triangular T with the decoupled eigenvalues 1 and -1 and
# a 2 x 2 block.
n = 41
t = np.triu(rng.standard_normal((n, n)) * 0.3)
dd = rng.uniform(-3, -0.5, n)
dd[5], dd[20] = 1.0, -1.0
np.fill_diagonal(t, dd)
t[30, 30] = t[31, 31] = -1.2
t[31, 30] = -0.8
t[30, 31] = 0.9  # eigenvalues -1.2 +- 0.85i
decouple(t, 5)
decouple(t, 20)
c = rng.standard_normal((n, n))
h = np.kron(np.eye(n), t) + np.kron(t, np.eye(n))
x = lstsq_x(h, c)
rows.append([0, n] + flat(t) + flat(c) + flat(x))
# complex Lyapunov n = 26: the decoupled eigenvalue i (i + conj(i) = 0).
n = 26
t = np.triu(rand((n, n), 1) * 0.3)
dd = -rng.uniform(0.5, 3, n) + 1j * rng.standard_normal(n)
dd[7] = 1j
np.fill_diagonal(t, dd)
decouple(t, 7)
c = rand((n, n), 1)
h = np.kron(np.eye(n), t) + np.kron(t.conj(), np.eye(n))
x = lstsq_x(h, c)
rows.append([1, n] + flat(t) + flat(c) + flat(x))
write('past_limit_lyapunov.txt', 'complex?, n, T (type 1), B, X = numpy.linalg.lstsq of the Kronecker '
      'system of T X + X T^H = B', rows)

# --- singular equations on general (lower triangular) coefficients, type 0: the Schur
# vectors are permutations, so the eigenvalue sums stay exactly 0; the back-transformed
# minimum-norm solution is that of the original Kronecker system.
rows = []
cases = [
    (0, np.array([[2., 0, 0], [1, 1, 0], [0.5, -1, 3]]), np.array([[-1., 0], [4, 5]]), 0, 0, 1),
    (0, np.array([[2., 0, 0], [1, 1, 0], [0.5, -1, 3]]), np.array([[2., 0], [4, 5]]), 1, 1, -1),
    (1, np.array([[2j, 0], [1, 1]]), np.array([[-1, 0, 0], [1j, 4, 0], [2, 1, 3]]), 0, 1, 1),
]
for cplx, a, b, opA, opB, sgn in cases:
    a = a.astype(complex) if cplx else a
    b = b.astype(complex) if cplx else b
    m, n = a.shape[0], b.shape[0]
    c = rand((m, n), cplx)
    x = lstsq_x(kron(a, b, opA, opB, sgn), c)
    rows.append([cplx, m, n, opA, opB, sgn] + flat(a) + flat(b) + flat(c) + flat(x))
write('singular_general.txt', 'complex?, m, n, opA, opB, sgn, A, B (general, type 0), C, X = numpy.linalg.lstsq '
      'of the Kronecker system of op(A) X + sgn X op(B) = C', rows)

# --- discrete Lyapunov on real Schur forms with 2 x 2 blocks (type 1): the Cayley
# transform must keep the quasi-triangular shape exactly ---
rng2 = np.random.default_rng(2028)
rows = []
for n in (4, 4, 5, 6, 6, 8):
    t = sl.schur(rng2.standard_normal((n, n)), output='real')[0]
    b = rng2.standard_normal((n, n))
    x = sl.solve_discrete_lyapunov(t, -b)
    cond = np.linalg.cond(np.kron(t, t) - np.eye(n * n))
    rows.append([n, cond] + flat(t) + flat(b) + flat(x))
write('discrete_schur.txt', 'n, cond, T (real Schur form, type 1), B, X = scipy solve_discrete_lyapunov(T, -B)', rows)
