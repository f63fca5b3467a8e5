#!/usr/bin/python3
# Reference tables of the SVD family, made once with numpy/scipy:
#   /usr/bin/python3 tests/gen/svd/make_tables.py tests/data/svd
# Real matrices are written row-major; complex elements as re, im pairs.
import sys
import numpy as np
import scipy.linalg as sl

out = sys.argv[1] if len(sys.argv) > 1 else "tests/data/svd"
rng = np.random.default_rng(20261226)
EPS = 2.0 ** -52


def flat(a):
    a = np.asarray(a)
    if np.iscomplexobj(a):
        return [x for z in a.ravel() for x in (z.real, z.imag)]
    return list(a.ravel())


def line(*parts):
    vals = []
    for p in parts:
        vals += flat(p) if hasattr(p, "__len__") else [p]
    return " ".join(repr(float(v)) if not isinstance(v, (int, np.integer)) else str(int(v)) for v in vals)


def rand(m, n, cx):
    a = rng.standard_normal((m, n))
    if cx:
        a = a + 1j * rng.standard_normal((m, n))
    return a


def lowrank(m, n, r, cx):
    return rand(m, r, cx) @ rand(r, n, cx)


def write(name, header, rows):
    with open(f"{out}/{name}", "w") as f:
        f.write(f"# {header}\n")
        for r in rows:
            f.write(r + "\n")


# --- SVD: m n A s (numpy.linalg.svd values) ---------------------------------------
# 20x37 is a shape where zgesdd needs more real workspace than k(5k+7).
shapes = [(1, 1), (1, 6), (6, 1), (3, 5), (7, 4), (20, 37), (37, 20)]
for cx, name in ((False, "svd.txt"), (True, "cxsvd.txt")):
    rows = []
    for m, n in shapes:
        a = rand(m, n, cx)
        rows.append(line(m, n, a, np.linalg.svd(a, compute_uv=False)))
    for m, n, r in ((5, 4, 2), (4, 6, 1)):  # rank deficient
        a = lowrank(m, n, r, cx)
        rows.append(line(m, n, a, np.linalg.svd(a, compute_uv=False)))
    write(name, "m n A(m*n) s(min(m,n)) from numpy.linalg.svd", rows)


# --- least squares: m n nB relTol rank A B X ---------------------------------------
# The tolerance each path uses: real LAPACK path relTol >= 0 as it is, real own path
# (m = 1 and n >= 740, or m > 1, n > m and n > 66m + (m-3)(m-2) + 670) and complex
# only relTol > 0; otherwise 2^-52. numpy's rcond is max(m, n) * tol.
def own_path(m, n):
    return n >= 740 if m == 1 else (n > m and n > 66 * m + (m - 3) * (m - 2) + 670)


def used_tol(m, n, rel, cx):
    if not cx and not own_path(m, n):
        return rel if rel >= 0 else EPS
    return rel if rel > 0 else EPS


def lstsq_rows(cx):
    cases = []
    for m, n, nb in ((4, 4, 1), (6, 3, 2), (3, 6, 2), (5, 5, 3), (1, 739, 1), (1, 740, 2), (2, 802, 1), (2, 803, 2)):
        cases.append((rand(m, n, cx), rand(m, nb, cx), -1.0))
    a = rand(5, 3, cx)
    a[:, 2] = a[:, 0]  # two equal columns
    cases.append((a, rand(5, 2, cx), -1.0))
    cases.append((lowrank(4, 7, 2, cx), rand(4, 1, cx), -1.0))
    cases.append((rand(6, 4, cx), rand(6, 1, cx), 1e-3))
    tiny = np.array([[1.0, 0.0], [0.0, 1e-20], [0.0, 0.0]], dtype=complex if cx else float)
    ones = np.ones((3, 1), dtype=tiny.dtype)
    cases.append((tiny, ones, 0.0))
    cases.append((tiny, ones, -1.0))
    rows = []
    for a, b, rel in cases:
        m, n = a.shape
        rc = max(m, n) * used_tol(m, n, rel, cx)
        x, _, rank, _ = np.linalg.lstsq(a, b, rcond=rc)
        rows.append(line(m, n, b.shape[1], rel, int(rank), a, b, x))
    return rows


write("lstsq.txt", "m n nB relTol rank A B X from numpy.linalg.lstsq", lstsq_rows(False))
write("cxlstsq.txt", "m n nB relTol rank A B X from numpy.linalg.lstsq", lstsq_rows(True))


# --- pseudo-inverse: m n tol A pinv (scipy.linalg.pinv, atol = tol, rtol = 0) ----------
def pinv_rows(cx):
    cases = [(rand(4, 3, cx), -1.0), (rand(3, 5, cx), -1.0), (lowrank(4, 4, 2, cx), -1.0), (rand(2, 3, cx), -1.0),
             (rand(5, 5, cx), 0.5), (np.array([[1.0, 0.0], [0.0, 0.0]]), -1.0), (np.array([[1.0, 0.0], [0.0, 0.0]]), 2.0),
             (np.array([[1.0], [1.0]]), -1.0)]
    rows = []
    for a, tol in cases:
        a = a.astype(complex) if cx else a
        m, n = a.shape
        s1 = np.linalg.svd(a, compute_uv=False)[0]
        atol = tol if tol >= 0 else EPS * max(m, n) * s1
        rows.append(line(m, n, tol, a, sl.pinv(a, atol=atol, rtol=0.0)))
    return rows


write("pinv.txt", "m n tol A pinv from scipy.linalg.pinv(atol, rtol=0)", pinv_rows(False))
write("cxpinv.txt", "m n tol A pinv from scipy.linalg.pinv(atol, rtol=0)", pinv_rows(True))


# --- GSVD: m p n nInf nNaN nFinite A B finite-values^2 (sorted) --------------------
# k + l = rank [A; B], l = rank B: k values are +Inf, n - k - l NaN. When B has full
# column rank the finite values squared are the eigenvalues of (A^H A, B^H B).
def gsvd_rows(cx):
    cases = [(np.eye(2), np.eye(2)), (rand(4, 3, cx), rand(5, 3, cx)), (rand(2, 3, cx), rand(4, 3, cx)),
             (rand(3, 2, cx), np.zeros((2, 2))), (rand(2, 6, cx), rand(2, 6, cx)), (rand(1, 4, cx), rand(5, 4, cx)),
             (rand(5, 3, cx), rand(3, 3, cx))]
    rows = []
    for a, b in cases:
        a = a.astype(complex) if cx else a.astype(float)
        b = b.astype(complex) if cx else b.astype(float)
        m, n = a.shape
        p = b.shape[0]
        kl = np.linalg.matrix_rank(np.vstack([a, b]))
        l = np.linalg.matrix_rank(b) if np.any(b) else 0
        k = kl - l
        if l == n:
            ev = np.sort(sl.eigh(a.conj().T @ a, b.conj().T @ b, eigvals_only=True))
            ev = np.clip(ev, 0.0, None)
        else:
            ev = np.array([])
        rows.append(line(m, p, n, int(k), int(n - kl), len(ev), a, b, ev))
    return rows


write("gsvd.txt", "m p n nInf nNaN nEig A B sorted sval^2 from scipy.linalg.eigh", gsvd_rows(False))
write("cxgsvd.txt", "m p n nInf nNaN nEig A B sorted sval^2 from scipy.linalg.eigh", gsvd_rows(True))
