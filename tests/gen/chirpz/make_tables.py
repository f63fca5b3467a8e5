#!/usr/bin/python3
"""Reference tables for the chirp-Z transform (mpmath direct sums, cross-checked
against scipy.signal.czt; numpy.fft.fft).

Run from the repository root:  /usr/bin/python3 tests/gen/chirpz/make_tables.py
The input x follows the formula of tests/gen/signals.py; real cases use its real
parts. A and W are stored as the exact doubles used. The samples are the defining
sums in 40-digit arithmetic (scipy's czt is itself a chirp convolution, whose error
grows with how far |W| is from 1); scipy's values are required to agree.
"""
import os
import sys

import mpmath as mp
import numpy as np
import scipy.signal as ss

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from signals import cx, sig_x, write as write_table  # noqa: E402

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "data", "chirpz")


def write(name, header, rows):
    write_table(OUT, "tests/gen/chirpz/make_tables.py", name, header, rows)


def czt():
    rows = []
    mp.mp.dps = 40
    A1 = 0.98 * np.exp(1j * np.pi / 7)
    W1 = 1.004 * np.exp(-2j * np.pi / 23)
    A2 = 1.03 * np.exp(-0.3j)
    W2 = 0.996 * np.exp(0.41j)
    for n in (1, 2, 5, 16, 31):
        params = [(A1, W1), (A2, W2), (1.0 + 0j, np.exp(-2j * np.pi / n))]
        for A, W in params:
            for samples in sorted({max(1, n - 2), n, n + 7}):
                for real in (1, 0):
                    x = sig_x(n).real if real else sig_x(n)
                    a, w = mp.mpc(A), mp.mpc(W)
                    y = np.array([complex(mp.fsum(mp.mpc(x[j]) * a ** (-j) * w ** (j * k) for j in range(n)))
                                  for k in range(samples)])
                    ys = ss.czt(x, samples, w=W, a=A)
                    assert np.max(np.abs(ys - y)) <= 1e-10 * max(1.0, np.max(np.abs(y)))
                    rows.append([str(n), str(samples), str(real)] + cx([A, W]) + cx(y))
    write("czt.txt", "n samples real(1: real input) A.re A.im W.re W.im then the samples outputs as re im", rows)

    # Bluestein at n = 50000 against the plain DFT, on a subset of bins.
    n = 50000
    W = np.exp(-2j * np.pi / n)
    X = np.fft.fft(sig_x(n))
    bins = sorted(set(list(range(10)) + list(range(0, n, 101)) + list(range(n - 10, n))))
    rows = [[str(n)] + cx([W])] + [[str(k)] + cx([X[k]]) for k in bins]
    write("czt_dft50000.txt", "first line: n W.re W.im; then bin k, re, im of numpy.fft.fft(x)", rows)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    czt()
