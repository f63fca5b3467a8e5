#!/usr/bin/python3
"""Reference values for tests/fftengine/ReviewTest.cpp.

Kind 1, stage twiddles of stages 0 and 1 of the 2^20 plan (factors 32 32 32 32) by
the rotation recurrence the plan builder is meant to use (two sine calls per row,
then repeated rotation), at sampled (stage, column j, row k):
    1 stage j k re im
The recurrence drifts from cos/sin by a few 1e-15 at the far columns, so the table
tells the recurrence apart from per-entry cos/sin.

Kind 2, full spectra from halfcomplex hc[f] = f + 1 (n = 6, 7, 9, 10), from numpy:
    2 n shifted index re im
"""
import math

import numpy as np

TWO_PI = 6.283185307179586


def stage_table(L, r):
    m = L // r
    th = TWO_PI / L
    tab = {}
    for k in range(1, r):
        s = math.sin(k * th / 2)
        a = s * (s + s)
        b = -math.sin(k * th)
        re, im = 1.0 - a, b
        for j in range(1, m):
            if j > 1:
                re, im = re - (im * b + re * a), im - (im * a - re * b)
            tab[(j, k)] = (re, im)
    return m, tab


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
