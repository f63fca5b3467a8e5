#!/usr/bin/python3
"""Fresh random Butterworth designs against scipy.signal.butter, weighted to the edges.

Run once with Debian's /usr/bin/python3 (python3-scipy); writes
tests/data/iirdesign/butter_random.txt, one design per line:
  type N fs fl fh nsec  then nsec rows of scipy's sos (b0 b1 b2 a0 a1 a2)
Sampling rates from 1e-3 to 1e6; orders 1..24 with the small ones and primes weighted;
edges near 0 and near fs/2, narrow and wide bands. For lowpass and highpass fh is a
random value the design must ignore (scipy is given fl only).
"""
import os
import numpy as np
from scipy import signal

out_dir = os.path.join(os.path.dirname(__file__), "..", "..", "data", "iirdesign")
BTYPE = ["lowpass", "highpass", "bandpass", "bandstop"]
rng = np.random.default_rng(20261226)
ORDERS = [1, 2, 3, 4, 5, 7, 11, 13, 17, 19, 23, 6, 8, 12, 16, 24]


def edge(fs):
    kind = rng.integers(4)
    if kind == 0:
        return fs * 10 ** rng.uniform(-4, -2)       # near 0
    if kind == 1:
        return fs * (0.5 - 10 ** rng.uniform(-4, -2))  # near Nyquist
    return fs * rng.uniform(0.01, 0.49)


def band(fs):
    kind = rng.integers(5)
    if kind == 0:   # narrow, anywhere
        c = fs * rng.uniform(0.02, 0.48)
        h = fs * 10 ** rng.uniform(-3, -1.7)
        return c - h, c + h
    if kind == 1:   # low band, both edges near 0
        lo = fs * 10 ** rng.uniform(-4, -2.5)
        return lo, lo * rng.uniform(1.5, 20)
    if kind == 2:   # up to near Nyquist
        return fs * rng.uniform(0.05, 0.45), fs * (0.5 - 10 ** rng.uniform(-4, -2))
    if kind == 3:   # very wide
        return fs * 10 ** rng.uniform(-3, -2), fs * (0.5 - 10 ** rng.uniform(-3, -2))
    lo, hi = sorted(fs * rng.uniform(0.005, 0.495, 2))
    return lo, hi


def main():
    os.makedirs(out_dir, exist_ok=True)
    with open(os.path.join(out_dir, "butter_random.txt"), "w") as f:
        f.write("# type N fs fl fh nsec, then scipy.signal.butter(N, Wn, btype, fs=fs, output='sos')\n")
        for i in range(240):
            t = i % 4
            n = ORDERS[rng.integers(len(ORDERS))] if rng.uniform() < 0.8 else int(rng.integers(1, 25))
            fs = 10 ** rng.uniform(-3, 6)
            if t < 2:
                fl, fh = edge(fs), fs * rng.uniform(-1, 2)
                wn = fl
            else:
                fl, fh = band(fs)
                wn = [fl, fh]
            sos = signal.butter(n, wn, BTYPE[t], fs=fs, output="sos")
            head = [str(t), str(n)] + [repr(float(v)) for v in (fs, fl, fh)] + [str(len(sos))]
            f.write(" ".join(head + [repr(float(v)) for v in sos.ravel()]) + "\n")


if __name__ == "__main__":
    main()
