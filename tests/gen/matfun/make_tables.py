#!/usr/bin/python3
# Reference tables of the matrix exponential, logarithm, square root and power tests,
# made once with Debian's mpmath/numpy:  /usr/bin/python3 tests/gen/matfun/make_tables.py
# Row-major matrices; every value written as an re im pair.
import os
import mpmath as mp
import numpy as np
import scipy.linalg as sl

mp.mp.dps = 40
OUT = os.path.join(os.path.dirname(__file__), '..', '..', 'data', 'matfun')
rng = np.random.default_rng(29)


def pairs(m):
    m = np.asarray(m, dtype=complex)
    return [v for z in m.ravel() for v in (z.real, z.imag)]


def mpm(a):
    return mp.matrix([[mp.mpc(complex(z)) for z in row] for row in np.asarray(a, dtype=complex)])


def back(m, n):
    return np.array([[complex(m[i, j]) for j in range(n)] for i in range(n)])


def write(name, header, rows):
    with open(os.path.join(OUT, name), 'w') as f:
        f.write('# ' + header + '\n')
        for r in rows:
            f.write(' '.join(repr(float(v)) for v in r) + '\n')


def infnorm(a):
    return np.max(np.sum(np.abs(a), axis=1))


# --- exponential: norms 1e-6 .. 800, real and complex -----------------------------
rows = []
for cplx in (0, 1):
    for n, norm in [(3, 1e-6), (4, 3e-3), (4, 0.4), (3, 0.9), (2, 1.0), (5, 1.5), (4, 1.7), (4, 3.0),
                    (3, 7.0), (6, 7.6), (4, 10.0), (5, 30.0), (4, 100.0), (3, 800.0)]:
        r = rng.standard_normal((n, n))
        if cplx:
            r = r + 1j * rng.standard_normal((n, n))
        if norm > 20:
            # Mostly skew-Hermitian so that e^A stays within range.
            s = r - np.conj(r.T)
            a = s + 0.02 * rng.standard_normal((n, n))
        else:
            a = r
        a = a * (norm / infnorm(a))
        e = back(mp.expm(mpm(a)), n)
        rows.append([cplx, n] + pairs(a) + pairs(e))
write('exp.txt', 'complex? n A(n*n re im) expm(A)(n*n re im); mpmath.expm at 40 digits', rows)

# --- logarithm: inputs reaching each route ----------------------------------------
def logrow(cplx, a, ref, code):
    a = np.asarray(a, dtype=complex)
    n = a.shape[0]
    return [cplx, n, code] + pairs(a) + pairs(ref)


rows = []
# Eigen route: A = e^B with B small, real and complex.
for cplx, n in [(0, 4), (1, 3), (0, 6)]:
    b = rng.standard_normal((n, n)) * 0.4
    if cplx:
        b = b + 1j * rng.standard_normal((n, n)) * 0.4
    a = back(mp.expm(mpm(b)), n)
    if not cplx:
        a = a.real
    rows.append(logrow(cplx, a, back(mp.logm(mpm(a)), n), 0))
# A real matrix with a complex pair and a negative eigenvalue (scipy: mpmath.logm takes
# the logarithm with -i*pi at the negative eigenvalue here, not the principal one).
a = np.array([[-2.0, 1.0, 0.5], [0.3, 1.0, -1.5], [0.2, 2.0, 0.5]])
rows.append(logrow(0, a, sl.logm(a), 0))
# The rotation generator: [[0, pi/2], [-pi/2, 0]].
a = np.array([[0.0, 1.0], [-1.0, 0.0]])
rows.append(logrow(0, a, back(mp.logm(mpm(a)), 2), 0))
# Defective: the eigenvector matrix is singular to working precision (series route).
a = np.array([[1.0, 1.0], [0.0, 1.0]])
rows.append(logrow(0, a, np.array([[0, 1], [0, 0]]), 0))
a = np.array([[2.0, 1.0, 0.0], [0.0, 2.0, 1.0], [0.0, 0.0, 2.0]])
rows.append(logrow(0, a, back(mp.logm(mpm(a)), 3), 0))
# Nearly defective: the eigen route is refused (eigenvector matrix too ill-conditioned)
# and the series route answers.
a = np.array([[2.0, 1.0, 0.0], [0.0, 2.0, 1.0], [1e-16, 0.0, 2.0]])
rows.append(logrow(0, a, back(mp.logm(mpm(a)), 3), 0))
# Less nearly defective: the eigen route is accepted by the condition test but misses the
# distance test, and the refinement answers.
for dl in (1e-10, 1e-12):
    a = np.array([[2.0, 1.0, 0.0], [0.0, 2.0, 1.0], [dl, 0.0, 2.0]])
    rows.append(logrow(0, a, back(mp.logm(mpm(a)), 3), 0))
write('log.txt', 'complex? n code A(n*n re im) logm(A)(n*n re im); mpmath.logm at 40 digits', rows)

# --- square root ---------------------------------------------------------------------
rows = []
cases = [(0, np.array([[4.0, 1.0], [0.0, 9.0]])),
         (0, rng.standard_normal((4, 4)) + 4 * np.eye(4)),
         (0, np.array([[1.0, -2.0, 0.5], [2.0, 1.0, 0.0], [0.3, 0.1, 3.0]])),
         (0, np.array([[-4.0]])),
         (1, rng.standard_normal((3, 3)) + 1j * rng.standard_normal((3, 3))),
         (0, rng.standard_normal((7, 7)))]
for cplx, a in cases:
    n = a.shape[0]
    rows.append([cplx, n] + pairs(a) + pairs(sl.sqrtm(a)))
write('sqrt.txt', 'complex? n A(n*n re im) sqrtm(A)(n*n re im); scipy.linalg.sqrtm', rows)

# --- power: numpy.linalg.matrix_power for p = -3 .. 9 ---------------------------------
rows = []
bases = [(0, np.array([[2.0, -1.0, 0.5], [0.3, 1.5, -0.2], [-0.4, 0.6, 1.1]])),
         (1, np.array([[1 + 0.5j, 0.3 - 0.2j], [-0.4j, 0.8 + 0.1j]])),
         (0, rng.standard_normal((5, 5)))]
for cplx, a in bases:
    n = a.shape[0]
    cond = np.linalg.cond(a)
    for p in range(-3, 10):
        rows.append([cplx, n, p, cond] + pairs(a) + pairs(np.linalg.matrix_power(a, p)))
write('pow.txt', 'complex? n p cond2(A) A(n*n re im) A^p(n*n re im); numpy.linalg.matrix_power', rows)
