#!/usr/bin/python3
"""Reference values for tests/fftengine/ReviewTest.cpp.

Kind 1, stage twiddles of stages 0 and 1 of the 2^20 plan (factors 32 32 32 32), the
true roots e^(-2 pi i j k / L) from mpmath, at sampled (stage, column j, row k):
    1 stage j k re im
A plain double rotation recurrence drifts from them by a few 1e-15 at the far columns;
the plan's entries must be within one unit in the last place.

Kind 2, full spectra from halfcomplex hc[f] = f + 1 (n = 6, 7, 9, 10), from numpy:
    2 n shifted index re im
"""
import mpmath as mp
import numpy as np

mp.mp.dps = 40


class stage_table_entries:
    def __init__(self, L):
        self.L = L

    def __getitem__(self, jk):
        a = 2 * mp.pi * jk[0] * jk[1] / self.L
        return float(mp.cos(a)), float(-mp.sin(a))


def stage_table(L, r):
    return L // r, stage_table_entries(L)


def main():
    out = ["# kind 1: stage j k re im; kind 2: n shifted index re im"]
    n = 2 ** 20
    L = n
    for stage in range(2):
        m, tab = stage_table(L, 32)
        for j in sorted({1, 2, 3, m // 3, m // 2, m - 2, m - 1} | set(range(1, m, max(1, m // 40)))):
            for k in (1, 5, 17, 31):
                re, im = tab[(j, k)]
                out.append("1 %d %d %d %.17g %.17g" % (stage, j, k, re, im))
        L //= 32
    for n in (6, 7, 9, 10):
        hc = np.arange(1, n + 1, dtype=float)
        r = np.zeros(n // 2 + 1, dtype=complex)
        r.real[:] = hc[: n // 2 + 1]
        for k in range(1, (n + 1) // 2):
            r.imag[k] = hc[n - k]
        X = np.fft.fft(np.fft.irfft(r, n))
        for shifted, Y in ((0, X), (1, np.fft.fftshift(X))):
            for i in range(n):
                out.append("2 %d %d %d %.17g %.17g" % (n, shifted, i, Y[i].real, Y[i].imag))
    with open("tests/data/fftengine/driver_accuracy.txt", "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
