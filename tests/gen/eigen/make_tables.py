#!/usr/bin/python3
# Reference tables of the eigen tests: numpy for the real general, symmetric and
# Hermitian problems and the characteristic polynomials, mpmath (20 digits) for the
# complex general problem at the orders around the switch to the library's own solver.
# Run once from this folder with Debian's python3; writes ../../data/eigen/.
import math
import os

import mpmath
import numpy as np

from lcg import lcg_matrix

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "eigen")
os.makedirs(OUT, exist_ok=True)


def f(v):
    return repr(float(v))


def cx(v):
    return f(v.real) + " " + f(v.imag)


def write(name, header, rows):
    with open(os.path.join(OUT, name), "w") as fh:
        fh.write(header)
        for r in rows:
            fh.write(r + "\n")


def real_lcg(n, seed):
    return np.array([v.real for v in lcg_matrix(n, seed, False)]).reshape(n, n)


def cx_lcg(n, seed):
    return np.array(lcg_matrix(n, seed, True)).reshape(n, n)


# --- real general ---------------------------------------------------------------
c, s = math.cos(0.7), math.sin(0.7)
real_cases = [
    np.array([[0.0, -1.0], [1.0, 0.0]]),                              # rotation by 90 degrees
    np.array([[c, -s, 0.0], [s, c, 0.0], [0.0, 0.0, 1.0]]),           # rotation in 3-D
    np.array([[1.0, 1.0], [0.0, 1.0]]),                               # defective
    np.array([[2.0, 1, 0, 0], [0, 2, 1, 0], [0, 0, 2, 1], [0, 0, 0, 2]]),  # Jordan block
    np.array([[3.5]]),
    np.array([[1.0, 2, 0, 0], [-2, 1, 0, 0], [0, 0, 3, -5], [0, 0, 1, 3]]),  # two pairs
    real_lcg(5, 5),
    real_lcg(6, 66),
    real_lcg(20, 20),
]
rows = []
for a in real_cases:
    n = a.shape[0]
    w = np.linalg.eig(a)[0].astype(complex)
    rows.append(" ".join([str(n)] + [f(v) for v in a.ravel()] + [cx(v) for v in w]))
write("real_general.txt", "# n, A row-major (n*n), eigenvalues (re im) in numpy.linalg.eig's order\n", rows)

# --- symmetric and Hermitian: upper triangles that differ from the lower -------------
rows = []
for n, seed in ((1, 11), (2, 12), (5, 15), (12, 112), (40, 140)):
    a = real_lcg(n, seed)
    w = np.linalg.eigh(a, UPLO="L")[0]
    rows.append(" ".join([str(n)] + [f(v) for v in a.ravel()] + [f(v) for v in w]))
write("sym.txt", "# n, A row-major (its upper triangle not symmetric), eigenvalues by eigh(UPLO='L')\n", rows)
rows = []
for n, seed in ((1, 21), (2, 22), (5, 25), (12, 212), (40, 240)):
    a = cx_lcg(n, seed)
    w = np.linalg.eigh(a, UPLO="L")[0]
    rows.append(" ".join([str(n)] + [cx(v) for v in a.ravel()] + [f(v) for v in w]))
write("herm.txt", "# n, A row-major (upper triangle and diagonal imaginary parts arbitrary), eigh(UPLO='L')\n", rows)

# --- characteristic polynomials, ascending ----------------------------------------
rows = []
for a in [np.array([[2.0, 0], [0, 3]]), np.array([[0.0, -1], [1, 0]]), np.array([[-1.25]]),
          real_lcg(4, 44), real_lcg(7, 77), real_lcg(10, 110)]:
    n = a.shape[0]
    p = np.poly(a)[::-1].real
    rows.append(" ".join([str(n)] + [f(v) for v in a.ravel()] + [f(v) for v in p]))
write("charpoly.txt", "# n, A row-major, real parts of reversed numpy.poly(A) (n+1)\n", rows)
rows = []
for a in [np.array([[1 + 1j, 0], [0, 2]]), np.array([[0.5 - 2j]]), cx_lcg(4, 404), cx_lcg(8, 808)]:
    n = a.shape[0]
    p = np.poly(a)[::-1]
    rows.append(" ".join([str(n)] + [cx(v) for v in a.ravel()] + [cx(v) for v in p]))
write("cxcharpoly.txt", "# n, A row-major, reversed numpy.poly(A) (n+1)\n", rows)

# --- complex general: the matrix comes from the shared generator (seed = n) ---------
mpmath.mp.dps = 20
rows = []
for n in (3, 10, 149, 150, 151, 200):
    a = lcg_matrix(n, n, True)
    m = mpmath.matrix(n, n)
    for i in range(n):
        for j in range(n):
            m[i, j] = mpmath.mpc(a[i * n + j].real, a[i * n + j].imag)
    e = mpmath.eig(m, left=False, right=False)
    rows.append(" ".join([str(n)] + [cx(complex(v)) for v in e]))
write("cx_general.txt", "# n (matrix: lcg_matrix(n, n, complex)), eigenvalues by mpmath.eig\n", rows)

