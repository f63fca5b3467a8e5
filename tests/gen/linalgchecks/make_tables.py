#!/usr/bin/python3
# Reference tables for the property checks and the autocorrelation matrix, built with
# numpy from the definitions (data matrix by index, R = X^H X, eigvalsh for definiteness).
import numpy as np

out = 'tests/data/linalgchecks/'
rng = np.random.default_rng(49)


def fmt(v):
    return ' '.join(repr(float(t)) for t in v)


def flat(a, cx):
    a = np.asarray(a).ravel()
    if cx:
        return np.column_stack([a.real, a.imag]).ravel()
    return a.real


def data_matrix(x, p, method):
    nx = len(x)
    s = lambda k: x[k] if 0 <= k < nx else 0
    if method == 0:
        rows = [[s(k - i) for i in range(p + 1)] for k in range(nx + p)]; c = nx
    elif method == 1:
        rows = [[s(k - i) for i in range(p + 1)] for k in range(nx)]; c = nx
    elif method == 2:
        rows = [[s(k + p - i) for i in range(p + 1)] for k in range(nx)]; c = nx
    elif method == 3:
        rows = [[s(k + p - i) for i in range(p + 1)] for k in range(nx - p)]; c = nx - p
    else:
        rows = [[s(k + p - i) for i in range(p + 1)] for k in range(nx - p)]
        rows += [[np.conj(s(k + i)) for i in range(p + 1)] for k in range(nx - p)]
        c = 2 * (nx - p)
    X = np.array(rows, dtype=complex) / np.sqrt(c)
    return X, X.conj().T @ X


# one block: kind(0 real, 1 complex) method nx p | x | X | R
with open(out + 'autocorr.txt', 'w') as f:
    f.write('# kind method nx order | x | X (rows x (order+1)) | R; complex values as re im\n')
    for cx in (0, 1):
        for method in range(5):
            for nx, p in ((4, 2), (7, 0), (9, 3), (2, 3), (3, 5)):
                if method >= 3 and p >= nx:
                    continue
                x = rng.standard_normal(nx) + (1j * rng.standard_normal(nx) if cx else 0)
                X, R = data_matrix(x, p, method)
                f.write('%d %d %d %d %s %s %s\n' % (cx, method, nx, p, fmt(flat(x, cx)), fmt(flat(X, cx)), fmt(flat(R, cx))))

# one stream: kind method order total | x | R of the whole stream as one block
with open(out + 'stream.txt', 'w') as f:
    f.write('# kind method order total | x | R of the stream as one block\n')
    for cx in (0, 1):
        x = rng.standard_normal(31) + (1j * rng.standard_normal(31) if cx else 0)
        for method in range(5):
            for p in (0, 3, 6):
                X, R = data_matrix(x, p, method)
                f.write('%d %d %d %d %s %s\n' % (cx, method, p, len(x), fmt(flat(x, cx)), fmt(flat(R, cx))))

# semidefinite matrices of rank r: kind n rank | A
with open(out + 'semidef.txt', 'w') as f:
    f.write('# kind n rank | A (n x n) with eigenvalues in [1, 4] on rank r and 0 elsewhere\n')
    for cx in (0, 1):
        for n in (4, 7):
            for r in range(n + 1):
                for rep in range(3):
                    Z = rng.standard_normal((n, n)) + (1j * rng.standard_normal((n, n)) if cx else 0)
                    Q, _ = np.linalg.qr(Z)
                    lam = np.zeros(n)
                    lam[:r] = np.linspace(1, 4, r) if r > 1 else 2.5
                    A = (Q * lam) @ Q.conj().T
                    A = (A + A.conj().T) / 2
                    if cx:
                        A[np.diag_indices(n)] = A.diagonal().real
                    f.write('%d %d %d %s\n' % (cx, n, r, fmt(flat(A, cx))))

# definiteness against eigvalsh: kind n posdef | A (exactly symmetric / Hermitian)
with open(out + 'posdef.txt', 'w') as f:
    f.write('# kind n posdef | A; posdef by numpy.linalg.eigvalsh\n')
    for cx in (0, 1):
        for n in (1, 3, 6):
            for shift in (-2.0, -0.5, 0.5, 3.0, 10.0):
                Z = rng.standard_normal((n, n)) + (1j * rng.standard_normal((n, n)) if cx else 0)
                A = (Z + Z.conj().T) / 2 + shift * np.eye(n)
                A = np.triu(A) + np.triu(A, 1).conj().T
                if cx:
                    A[np.diag_indices(n)] = A.diagonal().real
                w = np.linalg.eigvalsh(A)
                t = max(abs(w[0]), abs(w[-1])) * 2.0 ** -52
                if np.min(np.abs(w)) < 1e-6:
                    continue
                f.write('%d %d %d %s\n' % (cx, n, int(np.all(w > t)), fmt(flat(A, cx))))
