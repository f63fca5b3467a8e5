#!/usr/bin/python3
# Reference tables of the LU, norm, determinant, rank and condition-number routines,
# made once with numpy/scipy:
#   /usr/bin/python3 tests/gen/lu/make_tables.py tests/data/lu
# Matrices row-major; complex elements as re, im pairs; pivots 0-based as scipy gives.
import sys
import warnings
import numpy as np
import scipy.linalg as sl

out = sys.argv[1] if len(sys.argv) > 1 else "tests/data/lu"
rng = np.random.default_rng(20261227)
warnings.simplefilter("ignore", sl.LinAlgWarning)


def flat(a):
    a = np.asarray(a)
    if np.iscomplexobj(a):
        return [x for z in a.ravel() for x in (z.real, z.imag)]
    return list(a.ravel())


def line(*parts):
    vals = []
    for p in parts:
        vals += flat(p) if hasattr(p, "__len__") or np.iscomplexobj(p) else [p]
    return " ".join(str(int(v)) if isinstance(v, (int, np.integer)) else repr(float(v)) for v in vals)


def rand(m, n, cx):
    a = rng.standard_normal((m, n))
    if cx:
        a = a + 1j * rng.standard_normal((m, n))
    return a


def write(name, header, rows):
    with open(f"{out}/{name}", "w") as f:
        f.write(header.rstrip() + "\n")
        for r in rows:
            f.write(r + "\n")


def shapes_lu(cx):
    sing = rand(4, 4, cx)
    sing[:, 2] = 0  # a zero column: U(2, 2) is exactly zero
    dup = rand(3, 3, cx)
    dup[2] = dup[0]  # two equal rows
    return [rand(1, 1, cx), rand(4, 4, cx), rand(7, 7, cx), rand(3, 5, cx), rand(5, 3, cx), sing, dup,
            np.array([[0, 1], [1, 0]], dtype=complex if cx else float), rand(12, 12, cx)]


# lu: rows cols A(rows*cols) factor(rows*cols) piv(min) sign
for cx, name in ((False, "lu.txt"), (True, "cxlu.txt")):
    rows = []
    for a in shapes_lu(cx):
        m, n = a.shape
        lu, piv = sl.lu_factor(a, check_finite=False)
        sign = int(np.sum(piv != np.arange(len(piv))) % 2)
        rows.append(line(m, n, a, lu, piv, sign))
    write(name, "# rows cols A factor pivots(min(rows,cols), 0-based) sign  -- scipy.linalg.lu_factor", rows)

# solve: n nB cond A B X(numpy.linalg.solve) inv(A)
for cx, name in ((False, "solve.txt"), (True, "cxsolve.txt")):
    rows = []
    for n, nb, scale in ((1, 1, 1), (3, 1, 1), (5, 2, 1), (9, 3, 1), (16, 1, 1), (6, 2, 1e6)):
        a = rand(n, n, cx)
        if scale != 1:  # ill-conditioned: graded singular values
            u, _, vh = np.linalg.svd(a)
            a = (u * np.logspace(0, -np.log10(scale), n)) @ vh
        b = rand(n, nb, cx)
        rows.append(line(n, nb, np.linalg.cond(a), a, b, np.linalg.solve(a, b), np.linalg.inv(a)))
    write(name, "# n nB cond2(A) A B X=numpy.linalg.solve(A,B) numpy.linalg.inv(A)", rows)

# norms: m n A norm2 norm1 fro normInf
for cx, name in ((False, "norms.txt"), (True, "cxnorms.txt")):
    rows = []
    for m, n in ((1, 1), (2, 2), (3, 5), (6, 4), (10, 10)):
        a = rand(m, n, cx) * 10.0 ** rng.integers(-3, 4)
        rows.append(line(m, n, a, *[np.linalg.norm(a, o) for o in (2, 1, "fro", np.inf)]))
    write(name, "# m n A numpy.linalg.norm(A, ord) for ord = 2, 1, 'fro', inf", rows)

# vector norms: n x p norm
for cx, name in ((False, "vnorms.txt"), (True, "cxvnorms.txt")):
    rows = []
    for n in (1, 2, 7, 40):
        x = rand(1, n, cx).ravel()
        for p in (np.inf, -np.inf, 1.0, 2.0, 3.0, 0.5, -1.5):
            rows.append(line(n, x, p, np.linalg.norm(x, p)))
    write(name, "# n x p numpy.linalg.norm(x, p)", rows)

# det/rank/cond: n A det rank cond2 cond1 condFro condInf
for cx, name in ((False, "detrankcond.txt"), (True, "cxdetrankcond.txt")):
    rows = []
    mats = [rand(n, n, cx) for n in (1, 3, 4, 6, 10)]
    low = rand(5, 2, cx) @ rand(2, 5, cx)  # rank 2
    mats.append(low)
    for a in mats:
        n = a.shape[0]
        conds = [float(np.real(np.linalg.cond(a, p))) for p in (2, 1, "fro", np.inf)]
        rows.append(line(n, a, np.linalg.det(a), np.linalg.matrix_rank(a), *conds))
    write(name, "# n A numpy.linalg.det rank(numpy.linalg.matrix_rank) cond for p = 2, 1, 'fro', inf", rows)

# rectangular rank and 2-norm condition: m n A rank cond2
for cx, name in ((False, "rectrank.txt"), (True, "cxrectrank.txt")):
    rows = []
    for m, n, r in ((3, 5, 3), (6, 2, 2), (7, 4, 3), (4, 8, 1)):
        a = rand(m, r, cx) @ rand(r, n, cx)
        rows.append(line(m, n, a, np.linalg.matrix_rank(a), np.linalg.cond(a) if r == min(m, n) else np.inf))
    write(name, "# m n A numpy.linalg.matrix_rank cond2 (inf when rank-deficient)", rows)
