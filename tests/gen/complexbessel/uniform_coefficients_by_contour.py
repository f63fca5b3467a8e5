#!/usr/bin/python3
"""The uniform-expansion tables by a second, independent route, written to
tests/data/complexbessel/uniform_coefficients.txt as rows "table index value":

  1  the Debye polynomials u_0 ... u_14 (DLMF 10.41.10 recurrence, mpmath
     arithmetic), coefficients of u_k(t)/t^k in t^2, highest power first (120);
  2  (3/2)^k u_k and 3  (3/2)^k v_k, k = 0 ... 13 (DLMF 9.7.2);
  4  gama: Taylor coefficients in s = w^2 = 1 - (z/nu)^2 of zeta/s;
  5  alfa: those of A_1 ... A_6 (30 each); 6  beta: those of B_0 ... B_6 (30 each).

Tables 4 to 6 come from the closed forms (DLMF 10.20.2, 10.20.11) evaluated at
80 digits on the circle |s| = 0.3 and a discrete Cauchy integral of 96 points,
not from series algebra, so they check the generator's derivation."""
import os

import mpmath as mp

mp.mp.dps = 80
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "complexbessel",
                   "uniform_coefficients.txt")


def u_polys(kmax):
    # u_{k+1}(t) = t^2 (1 - t^2) u_k'(t) / 2 + (1/8) int_0^t (1 - 5 s^2) u_k(s) ds
    polys = [[mp.mpf(1)]]
    for _ in range(kmax):
        u = polys[-1]
        a = [mp.mpf(0)] * (len(u) + 4)
        for i in range(1, len(u)):
            a[i + 1] += i * u[i] / 2
            a[i + 3] -= i * u[i] / 2
        for i, c in enumerate(u):
            a[i + 1] += c / 8 / (i + 1)
            a[i + 3] -= 5 * c / 8 / (i + 3)
        polys.append(a)
    return polys


U = u_polys(14)
uu, vv = [mp.mpf(1)], [mp.mpf(1)]
for k in range(1, 14):
    uu.append(mp.mpf((6 * k - 5) * (6 * k - 3) * (6 * k - 1)) / ((2 * k - 1) * 216 * k) * uu[-1])
    vv.append(-mp.mpf(6 * k + 1) / (6 * k - 1) * uu[-1])


def zeta_parts(s):
    # zeta = s g^(2/3) and zeta^(1/2) = w g^(1/3) with g = (3/2)(artanh w - w)/w^3,
    # which stays near 1/2: one branch of w throughout, no branch cut of zeta crossed.
    w = mp.sqrt(s)
    g = mp.mpf(3) / 2 * (mp.atanh(w) - w) / w ** 3
    return s * g ** (mp.mpf(2) / 3), w, w * g ** (mp.mpf(1) / 3)


def upoly(n, x):
    return mp.polyval(list(reversed(U[n])), x)


def a_k(k, s):
    _, w, zh = zeta_parts(s)
    return sum(mp.mpf(1.5) ** j * vv[j] * zh ** (-3 * j) * upoly(2 * k - j, 1 / w) for j in range(2 * k + 1))


def b_k(k, s):
    _, w, zh = zeta_parts(s)
    return -(1 / zh) * sum(mp.mpf(1.5) ** j * uu[j] * zh ** (-3 * j) * upoly(2 * k - j + 1, 1 / w)
                           for j in range(2 * k + 2))


def taylor(f, terms=30, points=96, r=mp.mpf("0.3")):
    vals = [f(r * mp.expjpi(mp.mpf(2) * m / points)) for m in range(points)]
    return [mp.re(sum(vals[m] * mp.expjpi(-mp.mpf(2) * j * m / points) for m in range(points)) / points / r ** j)
            for j in range(terms)]


rows = []
debye = []
for k in range(15):
    debye += [U[k][k + 2 * m] if k + 2 * m < len(U[k]) else mp.mpf(0) for m in range(k, -1, -1)]
rows += [(1, i, x) for i, x in enumerate(debye)]
rows += [(2, k, mp.mpf(1.5) ** k * uu[k]) for k in range(14)]
rows += [(3, k, mp.mpf(1.5) ** k * vv[k]) for k in range(14)]
rows += [(4, i, x) for i, x in enumerate(taylor(lambda s: zeta_parts(s)[0] / s))]
alfa = []
for k in range(1, 7):
    alfa += taylor(lambda s: a_k(k, s))
rows += [(5, i, x) for i, x in enumerate(alfa)]
beta = []
for k in range(0, 7):
    beta += taylor(lambda s: b_k(k, s))
rows += [(6, i, x) for i, x in enumerate(beta)]
with open(OUT, "w") as f:
    f.write("# table index value\n")
    for t, i, x in rows:
        f.write("%d %d %r\n" % (t, i, float(x)))
