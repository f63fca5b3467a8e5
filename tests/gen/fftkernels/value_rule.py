#!/usr/bin/python3
"""Multipliers of the 7-, 41- and 43-point kernels by the explicit value rule:
u[i] = sum over n of gamma_i(n) * kappa(n), gamma_i the product of the kernel
vectors of the short-algorithm rows of entry i over the index split of n, kappa(n)
= cos(2 pi g^n / p) for cosine entries and sin(2 pi g^n / p) for sine entries, and
1 subtracted from u[0]. This is a different route from the kernel generator (which
solves the defining system), so the two check each other.

The 41- and 43-point kernels take their products on residue differences (a
3-coefficient residue e by e0, e1, e2, e0 - e1, e0 - e2, e1 - e2; Karatsuba halves
joined by their difference). Their kernel vectors are not tabulated: each short
algorithm's vectors are found here by exact rational elimination from its data
forms, the vector of row r being k_r with sum_r f_r[b] (k_r . h) f_r[a] =
h[(1 + a + b) mod m] for every kernel h, negated for the sine rows of m = 8 (forms
that change sign under n -> n + 4); the same elimination on the tabulated data
forms of m = 3, 5, 7 and 8 must give back their tabulated kernel vectors, which
checks it.

Writes tests/data/fftkernels/value_rule_u.txt: lines "p i u".
"""
import os
from fractions import Fraction as F

import mpmath as mp

mp.mp.dps = 40
h, q, e = F(1, 2), F(1, 4), F(1, 8)

# rows of each short algorithm: kernel vector over the residues n mod m
K2 = [[h, h], [h, -h]]
K3 = [[F(1, 3)] * 3, [0, 1, -1], [1, 0, -1], [F(-1, 3), F(-1, 3), F(2, 3)]]
K8 = [[e] * 8,
      [-e, e, -e, e, -e, e, -e, e],
      [q, q, -q, -q, q, q, -q, -q],
      [q, -q, -q, q, q, -q, -q, q],
      [-q, 0, q, 0, -q, 0, q, 0],
      [h, -h, h, h, -h, h, -h, -h],
      [h, -h, h, -h, -h, h, -h, h],
      [-h, 0, -h, 0, h, 0, h, 0],
      [h, h, -h, h, -h, -h, h, -h],
      [h, -h, -h, h, -h, h, h, -h],
      [-h, 0, h, 0, h, 0, -h, 0],
      [-h, 0, 0, -h, h, 0, 0, h],
      [-h, h, 0, 0, h, -h, 0, 0],
      [h, 0, 0, 0, -h, 0, 0, 0]]
K5 = [[F(1, 5)] * 5,
      [0, 1, -1, -1, 1],
      [-1, 0, -1, 1, 1],
      [0, 0, 1, 0, -1],
      [1, -1, 0, -1, 1],
      [-1, -1, 1, 0, 1],
      [0, 1, 0, 0, -1],
      [0, 0, 0, 1, -1],
      [1, 0, 0, 0, -1],
      [F(-1, 5), F(-1, 5), F(-1, 5), F(-1, 5), F(4, 5)]]
s6, t7 = F(1, 6), F(1, 7)
K7 = [[t7] * 7,
      [-h, 1, -h, -1, -h, h, 1],
      [h, 0, 1, h, -h, -1, -h],
      [s6, 0, F(-1, 3), h, -s6, F(1, 3), -h],
      [-s6, 0, -s6, 0, s6, s6, 0],
      [2, -1, 2, -1, -2, -1, 1],
      [h, -h, -1, h, -1, h, 1],
      [h, 1, h, -h, 0, -1, -h],
      [s6, F(-1, 3), h, -s6, 0, F(1, 3), -h],
      [-s6, -s6, 0, s6, 0, s6, 0],
      [2, 1, -1, -2, 1, -2, 1],
      [h, 0, 0, 0, 1, -h, -1],
      [F(-9, 14), -t7, -t7, -t7, -t7, F(6, 7), F(5, 14)],
      [-s6, 0, 0, 0, 0, F(-1, 3), h],
      [s6, 0, 0, 0, 0, -s6, 0],
      [-2, 1, 0, 0, 0, 2, -1]]

# data forms of the tabulated algorithms, for checking the elimination
D8 = [[1] * 8, [1, -1, 1, -1, 1, -1, 1, -1], [1, 0, -1, 0, 1, 0, -1, 0], [0, 1, 0, -1, 0, 1, 0, -1],
      [1, 1, -1, -1, 1, 1, -1, -1], [1, 0, 0, 0, -1, 0, 0, 0], [0, 1, 0, 0, 0, -1, 0, 0], [1, 1, 0, 0, -1, -1, 0, 0],
      [0, 0, 1, 0, 0, 0, -1, 0], [0, 0, 0, 1, 0, 0, 0, -1], [0, 0, 1, 1, 0, 0, -1, -1], [1, 0, 1, 0, -1, 0, -1, 0],
      [0, 1, 0, 1, 0, -1, 0, -1], [1, 1, 1, 1, -1, -1, -1, -1]]
D5 = [[1, 1, 1, 1, 1], [1, 0, 0, 0, -1], [0, 1, 0, 0, -1], [1, 1, 0, 0, -2], [0, 0, 1, 0, -1], [0, 0, 0, 1, -1],
      [0, 0, 1, 1, -2], [1, 0, 1, 0, -2], [0, 1, 0, 1, -2], [1, 1, 1, 1, -4]]
D3 = [[1, 1, 1], [1, 0, -1], [0, 1, -1], [1, 1, -2]]
D7 = [[1, 1, 1, 1, 1, 1, 1], [1, 0, 0, 0, 0, 0, -1], [1, 1, 1, 0, 0, 0, -3], [1, -1, 1, 0, 0, 0, -1],
      [1, 2, 4, 0, 0, 0, -7], [0, 0, 1, 0, 0, 0, -1], [0, 0, 0, 1, 0, 0, -1], [0, 0, 0, 1, 1, 1, -3],
      [0, 0, 0, 1, -1, 1, -1], [0, 0, 0, 1, 2, 4, -7], [0, 0, 0, 0, 0, 1, -1], [1, 0, 0, 1, 0, 0, -2],
      [1, 1, 1, 1, 1, 1, -6], [1, -1, 1, 1, -1, 1, -2], [1, 2, 4, 1, 2, 4, -14], [0, 0, 1, 0, 0, 1, -2]]
# data forms of the difference algorithms: residues c_j = a_j - a_(m-1) (for m = 8:
# modulo z^2 + 1 the alternating sums of a_j - a_(j+2), modulo z^4 + 1 c_j = a_j - a_(j+4))
D8D = [[1] * 8, [1, -1, 1, -1, 1, -1, 1, -1],
       [1, 0, -1, 0, 1, 0, -1, 0], [0, 1, 0, -1, 0, 1, 0, -1], [1, -1, -1, 1, 1, -1, -1, 1],
       [1, 0, 0, 0, -1, 0, 0, 0], [0, 1, 0, 0, 0, -1, 0, 0], [1, -1, 0, 0, -1, 1, 0, 0],
       [0, 0, 1, 0, 0, 0, -1, 0], [0, 0, 0, 1, 0, 0, 0, -1], [0, 0, 1, -1, 0, 0, -1, 1],
       [1, 0, -1, 0, -1, 0, 1, 0], [0, 1, 0, -1, 0, -1, 0, 1], [1, -1, -1, 1, -1, 1, 1, -1]]
D5D = [[1, 1, 1, 1, 1],
       [1, 0, 0, 0, -1], [0, 1, 0, 0, -1], [1, -1, 0, 0, 0],
       [0, 0, 1, 0, -1], [0, 0, 0, 1, -1], [0, 0, 1, -1, 0],
       [1, 0, -1, 0, 0], [0, 1, 0, -1, 0], [1, -1, -1, 1, 0]]
D3D = [[1, 1, 1], [1, 0, -1], [0, 1, -1], [1, -1, 0]]
D7D = [[1, 1, 1, 1, 1, 1, 1],
       # low half c0, c1, c2
       [1, 0, 0, 0, 0, 0, -1], [0, 1, 0, 0, 0, 0, -1], [0, 0, 1, 0, 0, 0, -1],
       [1, -1, 0, 0, 0, 0, 0], [1, 0, -1, 0, 0, 0, 0], [0, 1, -1, 0, 0, 0, 0],
       # high half c3, c4, c5
       [0, 0, 0, 1, 0, 0, -1], [0, 0, 0, 0, 1, 0, -1], [0, 0, 0, 0, 0, 1, -1],
       [0, 0, 0, 1, -1, 0, 0], [0, 0, 0, 1, 0, -1, 0], [0, 0, 0, 0, 1, -1, 0],
       # half differences c_j - c_(j+3) = a_j - a_(j+3)
       [1, 0, 0, -1, 0, 0, 0], [0, 1, 0, 0, -1, 0, 0], [0, 0, 1, 0, 0, -1, 0],
       [1, -1, 0, -1, 1, 0, 0], [1, 0, -1, -1, 0, 1, 0], [0, 1, -1, 0, -1, 1, 0]]


def kernel_vectors(forms):
    """Kernel vectors of a symmetric short algorithm by exact elimination, one
    residue n of the kernel at a time (normal equations over all (a, b))."""
    m, R = len(forms[0]), len(forms)
    out = [[None] * m for _ in forms]
    for n in range(m):
        rows = [[F(f[b] * f[a]) for f in forms] for b in range(m) for a in range(m)]
        rhs = [F(int((1 + a + b - n) % m == 0)) for b in range(m) for a in range(m)]
        M = [[sum(r[i] * r[j] for r in rows) for j in range(R)] + [sum(r[i] * v for r, v in zip(rows, rhs))]
             for i in range(R)]
        for c in range(R):
            piv = next(r for r in range(c, R) if M[r][c] != 0)
            M[c], M[piv] = M[piv], M[c]
            M[c] = [x / M[c][c] for x in M[c]]
            for r in range(R):
                if r != c and M[r][c] != 0:
                    M[r] = [x - M[r][c] * y for x, y in zip(M[r], M[c])]
        x = [M[i][R] for i in range(R)]
        assert all(sum(r[i] * x[i] for i in range(R)) == v for r, v in zip(rows, rhs)), "inconsistent"
        for i in range(R):
            out[i][n] = x[i]
    if m == 8:
        out = [[-v for v in k] if f[4:] == [-c for c in f[:4]] else k for f, k in zip(forms, out)]
    return out


for D, K in ((D3, K3), (D5, K5), (D7, K7), (D8, K8)):
    assert kernel_vectors(D) == [[F(v) for v in r] for r in K]
K3D, K5D, K7D, K8D = (kernel_vectors(D) for D in (D3D, D5D, D7D, D8D))

# the 2 x 3 product in table order: (2-row, 3-row)
COMB23 = [(0, 0), (1, 0), (0, 1), (0, 2), (0, 3), (1, 1), (1, 2), (1, 3)]


def entries(p):
    """(is_cosine, list of (kernel vector, modulus)) per entry, in table order."""
    out = []
    if p == 41:
        for i in range(14):
            out.append((i <= 4, [(K8D[i], 8), (K5D[0], 5)]))
        for i in range(14):
            for k in range(1, 10):
                out.append((i <= 4, [(K8D[i], 8), (K5D[k], 5)]))
        return out
    k3, k7 = (K3D, K7D) if p == 43 else (K3, K7)
    first = [(r2 == 0, [(K2[r2], 2), (k3[r3], 3)]) for r2, r3 in COMB23]
    if p == 7:
        return first
    for cos, rows in first:
        out.append((cos, rows + [(k7[0], 7)]))
    for cos, rows in first:
        for k in range(1, len(k7)):
            out.append((cos, rows + [(k7[k], 7)]))
    return out


def table(p, g):
    res = []
    for i, (cos, rows) in enumerate(entries(p)):
        s = mp.mpf(0)
        for n in range(p - 1):
            gam = F(1)
            for vec, m in rows:
                gam *= F(vec[n % m])
            if gam:
                a = 2 * mp.pi * pow(g, n, p) / p
                s += mp.mpf(gam.numerator) / gam.denominator * (mp.cos(a) if cos else mp.sin(a))
        res.append(s - 1 if i == 0 else s)
    return res


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    path = os.path.join(here, "..", "..", "data", "fftkernels", "value_rule_u.txt")
    with open(path, "w") as f:
        f.write("# p  index  u  (multipliers by the explicit value rule, tests/gen/fftkernels/value_rule.py)\n")
        for p, g in ((7, 3), (41, 6), (43, 3)):
            for i, v in enumerate(table(p, g)):
                f.write("%d %d %s\n" % (p, i, mp.nstr(v, 20)))


if __name__ == "__main__":
    main()
