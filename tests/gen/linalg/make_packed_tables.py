#!/usr/bin/python3
# Reference tables of packed storage, Cholesky and triangular systems, made once with
# numpy/scipy (Debian's /usr/bin/python3) and committed under tests/data/linalg.
# Matrices are row-major; complex values are written as re im pairs; a packed
# triangle is LAPACK's packed order of the row-major matrix (lower: column j from
# its diagonal down; upper: column j from row 0 to the diagonal).
import os
import numpy as np
import scipy.linalg as sl
import scipy.linalg.lapack as la

out = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'data', 'linalg')
rng = np.random.default_rng(23)


def flat(a):
    a = np.asarray(a)
    if np.iscomplexobj(a):
        return ' '.join(f'{v.real!r} {v.imag!r}' for v in a.ravel())
    return ' '.join(repr(float(v)) for v in a.ravel())


def rnd(shape, cx):
    a = rng.uniform(-1, 1, shape)
    if cx:
        a = a + 1j * rng.uniform(-1, 1, shape)
    return a


def lower_packed(a):
    n = a.shape[0]
    return np.array([a[i, j] for j in range(n) for i in range(j, n)])


def upper_packed(a):
    n = a.shape[0]
    return np.array([a[i, j] for j in range(n) for i in range(j + 1)])


def write(name, header, lines):
    with open(os.path.join(out, name), 'w') as f:
        for h in header:
            f.write('# ' + h + '\n')
        for ln in lines:
            f.write(ln + '\n')


# --- packed storage: cx n type | matrix | packed | expansion of the packed array ---
lines = []
for cx in (0, 1):
    for n in (1, 2, 3, 5, 8):
        m = rnd((n, n), cx) * 4
        for t in (0, 1, 2):
            p = upper_packed(m) if t == 1 else lower_packed(m)
            if t == 0:
                e = np.tril(m)
            elif t == 1:
                e = np.triu(m)
            else:
                low = np.tril(m)
                e = low + np.tril(low, -1).conj().T
            lines.append(f'{cx} {n} {t} {flat(m)} {flat(p)} {flat(e)}')
write('packed.txt', ['cx n type | matrix (n*n) | packed of the type (n(n+1)/2) | expansion (n*n)'], lines)

# --- Cholesky: cx n cond | A | b | packed L | R (A = R^H R) | x | inv(A) -----------
lines = []
for cx, n in ((0, 1), (0, 3), (0, 13), (0, 14), (1, 1), (1, 4), (1, 39), (1, 40)):
    m = rnd((n, n), cx)
    a = m @ m.conj().T + n * np.eye(n)
    b = rnd(n, cx) * 3
    if cx:
        lp, info = la.zpptrf(n, lower_packed(a), lower=1)
        x, info2 = la.zpptrs(n, lp, b, lower=1)
    else:
        lp, info = la.dpptrf(n, lower_packed(a), lower=1)
        x, info2 = la.dpptrs(n, lp, b, lower=1)
    assert info == 0 and info2 == 0
    low = np.linalg.cholesky(a)
    assert np.allclose(lower_packed(low), lp, rtol=0, atol=1e-13)
    xs = np.linalg.solve(a, b)
    assert np.allclose(xs, x.ravel(), rtol=0, atol=1e-12)
    lines.append(f'{cx} {n} {np.linalg.cond(a)!r} {flat(a)} {flat(b)} {flat(lp)} {flat(low.conj().T)} '
                 f'{flat(xs)} {flat(np.linalg.inv(a))}')
write('cholesky.txt', ['cx n cond(A) | A (n*n, Hermitian positive definite) | b (n) | packed lower factor (dpptrf/zpptrf)',
                       '| R upper with A = R^H R (numpy cholesky, conjugate-transposed) | x = solve(A, b) | inv(A) (n*n)'],
      lines)

# --- triangular: cx upper n nrhs | A (the other strict triangle holds values that |
# must not be read) | B | X = solve_triangular | inverse of the triangle (trtri) -----
lines = []
for cx in (0, 1):
    for upper in (0, 1):
        for n, nrhs in ((1, 1), (4, 1), (4, 3), (9, 2), (16, 5)):
            t = rnd((n, n), cx) / n
            t[np.diag_indices(n)] = (1 + rng.uniform(0, 1, n)) * np.where(rng.uniform(size=n) < 0.5, -1, 1)
            tri = np.triu(t) if upper else np.tril(t)
            junk = rnd((n, n), cx) * 7
            full = tri + (np.tril(junk, -1) if upper else np.triu(junk, 1))
            b = rnd((n, nrhs), cx) * 2
            x = sl.solve_triangular(tri, b, lower=not upper)
            inv, info = (la.ztrtri if cx else la.dtrtri)(tri, lower=0 if upper else 1)
            assert info == 0
            inv = np.triu(inv) if upper else np.tril(inv)
            lines.append(f'{cx} {upper} {n} {nrhs} {flat(full)} {flat(b)} {flat(x)} {flat(inv)}')
write('triangular.txt', ['cx upper n nrhs | A (n*n; the strict triangle opposite to the selected one holds other values)',
                         '| B (n*nrhs) | X = solve_triangular(triangle, B) | inverse of the triangle (dtrtri/ztrtri), zeros elsewhere'],
      lines)
