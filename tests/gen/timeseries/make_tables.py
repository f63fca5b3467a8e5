#!/usr/bin/python3
"""Reference tables for 1-D and 2-D convolution and correlation (numpy, scipy.signal).

Run from the repository root:  /usr/bin/python3 tests/gen/timeseries/make_tables.py
Inputs are not stored: x, y and A follow the formulas of tests/gen/signals.py, and
the second matrix is B(r, c) = A(c, r) of a cols x rows A. Real cases use the real
parts. Exact binary fractions: the reference sums are exact.
"""
import os
import sys

import numpy as np
import scipy.signal as ss

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from signals import cx, mat_a, re, sig_x, sig_y, write as write_table  # noqa: E402

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "data", "timeseries")

SIZES = [1, 2, 7, 31, 100, 257, 1000]


def mat_b(rows, cols):
    return mat_a(cols, rows).T.copy()


def write(name, header, rows):
    write_table(OUT, "tests/gen/timeseries/make_tables.py", name, header, rows)


def conv1d():
    real, cplx = [], []
    for nx in SIZES:
        for ny in SIZES:
            x, y = sig_x(nx), sig_y(ny)
            head = [str(nx), str(ny)]
            real.append(head + ["0"] + re(np.convolve(x.real, y.real)))
            real.append(head + ["1"] + re(np.correlate(y.real, x.real, "full")))
            cplx.append(head + ["0"] + cx(np.convolve(x, y)))
            # numpy.correlate conjugates its second argument.
            cplx.append(head + ["1"] + cx(np.correlate(y, x, "full")))
    write("conv1d_real.txt", "nx ny kind(0 convolution, 1 correlation) then the nx+ny-1 outputs", real)
    write("conv1d_complex.txt", "nx ny kind(0 convolution, 1 correlation) then nx+ny-1 outputs as re im", cplx)


def norms():
    rows = []
    for nx, ny in [(1, 1), (1, 5), (5, 1), (7, 31), (31, 7), (6, 6), (100, 257)]:
        for data in (0, 1):
            if data == 0:
                x, y = np.ones(nx), np.ones(ny)
            else:
                x, y = sig_x(nx).real, sig_y(ny).real
            r = np.correlate(y, x, "full")
            overlap = np.convolve(np.ones(nx), np.ones(ny))
            rows.append([str(nx), str(ny), str(data), "1"] + re(r / overlap))
            rows.append([str(nx), str(ny), str(data), "2"] + re(r / max(nx, ny)))
    write("correlation_norms.txt",
          "nx ny data(0 ones, 1 signals x, y) norm(1 unbiased, 2 biased) then the nx+ny-1 lags", rows)


def prefixes():
    # One array read twice with different counts: a prefix of x against x.
    rows = []
    for nx, ny in [(7, 3), (3, 7), (100, 31), (31, 100), (1, 9), (9, 1)]:
        x = sig_x(max(nx, ny)).real
        rows.append([str(nx), str(ny)] + re(np.correlate(x[:ny], x[:nx], "full")))
    write("correlation_prefix.txt", "nx ny then the nx+ny-1 lags of x[:nx] against x[:ny], x one array", rows)


SHAPES_2D = [((1, 1), (1, 1)), ((3, 5), (2, 2)), ((5, 7), (3, 5)), ((4, 6), (2, 3)), ((7, 11), (3, 3)),
             ((2, 3), (4, 5)), ((6, 4), (1, 4)), ((1, 7), (1, 3)), ((7, 11), (7, 11)), ((4, 4), (3, 1))]


def conv2d():
    real, cplx = [], []
    for (m1, n1), (m2, n2) in SHAPES_2D:
        a, b = mat_a(m1, n1), mat_b(m2, n2)
        head = [str(m1), str(n1), str(m2), str(n2)]
        for vals, bb, rows, emit in ((a.real, b.real, real, re), (a, b, cplx, cx)):
            full = ss.convolve2d(vals, bb, "full")
            rows.append(head + ["0"] + emit(full))
            # 'same': the block of the full result from (m2//2, n2//2); scipy's own
            # 'same' starts at ((m2-1)//2, (n2-1)//2).
            rows.append(head + ["1"] + emit(full[m2 // 2:m2 // 2 + m1, n2 // 2:n2 // 2 + n1]))
            if m1 >= m2 and n1 >= n2:
                rows.append(head + ["2"] + emit(ss.convolve2d(vals, bb, "valid")))
            # correlate2d conjugates its second argument.
            rows.append(head + ["3"] + emit(ss.correlate2d(bb, vals, "full")))
    hdr = "m1 n1 m2 n2 kind(0 full, 1 same, 2 compact, 3 correlation) then the outputs row-major"
    write("conv2d_real.txt", hdr, real)
    write("conv2d_complex.txt", hdr + " as re im", cplx)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    conv1d()
    norms()
    prefixes()
    conv2d()
