#!/usr/bin/python3
"""Rader data of a few primes: smallest primitive root g, the permutations
op[k+1] = g^k mod p and ip[k+1] = g^-k mod p, and the kernel spectrum
G = fft(exp(-2 pi i op[k+1] / p)) / (p - 1), from numpy.

Row: p, k, g, op[k+1], ip[k+1], Re G[k], Im G[k]
"""
import numpy as np


def smallest_root(p):
    for g in range(2, p):
        if len({pow(g, e, p) for e in range(1, p)}) == p - 1:
            return g


with open("tests/data/fftengine/rader.txt", "w") as f:
    f.write("# p k g op[k+1] ip[k+1] ReG[k] ImG[k]\n")
    for p in (53, 59, 71):
        g = smallest_root(p)
        op = [pow(g, k, p) for k in range(p - 1)]
        ip = [pow(g, -k, p) for k in range(p - 1)]
        G = np.fft.fft(np.exp(-2j * np.pi * np.array(op) / p)) / (p - 1)
        for k in range(p - 1):
            f.write("%d %d %d %d %d %.17g %.17g\n" % (p, k, g, op[k], ip[k], G[k].real, G[k].imag))
