#!/usr/bin/python3
"""Multipliers of the 7-, 41- and 43-point kernels by the explicit value rule:
u[i] = sum over n of gamma_i(n) * kappa(n), gamma_i the product of the kernel
vectors of the short-algorithm rows of entry i over the index split of n, kappa(n)
= cos(2 pi g^n / p) for cosine entries and sin(2 pi g^n / p) for sine entries, and
1 subtracted from u[0]. This is a different route from the kernel generator (which
solves the defining system), so the two check each other.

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

# the 2 x 3 product in table order: (2-row, 3-row)
COMB23 = [(0, 0), (1, 0), (0, 1), (0, 2), (0, 3), (1, 1), (1, 2), (1, 3)]


def entries(p):
    """(is_cosine, list of (kernel vector, modulus)) per entry, in table order."""
    out = []
    if p == 41:
        for i in range(14):
            out.append((i <= 4, [(K8[i], 8), (K5[0], 5)]))
        for i in range(14):
            for k in range(1, 10):
                out.append((i <= 4, [(K8[i], 8), (K5[k], 5)]))
        return out
    first = [(r2 == 0, [(K2[r2], 2), (K3[r3], 3)]) for r2, r3 in COMB23]
    if p == 7:
        return first
    for cos, rows in first:
        out.append((cos, rows + [(K7[0], 7)]))
    for cos, rows in first:
        for k in range(1, 16):
            out.append((cos, rows + [(K7[k], 7)]))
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
