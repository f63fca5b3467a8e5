#!/usr/bin/python3
# Projects f(t) = Shi(a)·a·e^(-a), a = 576/(10t + 52), t in [-2, 2] (a in [8, 18]),
# onto Chebyshev polynomials T_k(t/2), and prints the coefficients beside the
# library's table, so that the table can be checked entry by entry.
import mpmath as mp

mp.mp.dps = 40
N = 64

def f(t):
    a = mp.mpf(576) / (10 * t + 52)
    return mp.shi(a) * a * mp.exp(-a)

theta = [mp.pi * (j + mp.mpf(1) / 2) / N for j in range(N)]
vals = [f(2 * mp.cos(th)) for th in theta]
for k in range(22):
    ck = 2 * mp.fsum(v * mp.cos(k * th) for v, th in zip(vals, theta)) / N
    print(k, mp.nstr(ck, 15))
