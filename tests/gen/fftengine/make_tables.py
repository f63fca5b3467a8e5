#!/usr/bin/python3
"""Reference values for the FFT engine tests, from numpy.fft.

For each length n the inputs come from a fixed 64-bit LCG (the tests run the same one).
Rather than whole spectra, each row stores weighted sums of the outputs with LCG
weights (any wrong bin changes them), the squared norm of the output, and one bin.

Row: n, then for each of the four transforms
  complex forward  : Re P, Im P, |X|^2, Re X[1], Im X[1]
  complex inverse  : Re P, Im P, |x|^2
  real forward     : P, |hc|^2, hc[1]
  real inverse     : P, |y|^2
"""
import numpy as np

M64 = (1 << 64) - 1


class Lcg:
    def __init__(self, seed):
        self.s = seed & M64

    def next(self):
        self.s = (self.s * 6364136223846793005 + 1442695040888963407) & M64
        return ((self.s >> 11) * 2.0 ** -53) * 2.0 - 1.0

    def take(self, k):
        return np.array([self.next() for _ in range(k)])


def hc_from_rfft(r, n):
    hc = np.zeros(n)
    h = n // 2
    hc[: h + 1] = r.real[: h + 1]
    for k in range(1, (n + 1) // 2):
        hc[n - k] = r.imag[k]
    return hc


def rfft_from_hc(hc, n):
    r = np.zeros(n // 2 + 1, dtype=complex)
    r.real[:] = hc[: n // 2 + 1]
    for k in range(1, (n + 1) // 2):
        r.imag[k] = hc[n - k]
    return r


def row(n):
    g = Lcg(n)
    xr, xi = g.take(n), g.take(n)
    xre = g.take(n)
    hin = g.take(n)
    w = Lcg(n + 7777777)
    wr, wi = w.take(n), w.take(n)
    wc = wr + 1j * wi
    x = xr + 1j * xi
    X = np.fft.fft(x)
    Y = np.fft.ifft(x)
    hc = hc_from_rfft(np.fft.rfft(xre), n)
    yr = np.fft.irfft(rfft_from_hc(hin, n), n)
    P1 = np.sum(X * wc)
    P2 = np.sum(Y * wc)
    P3 = np.sum(hc * wr)
    P4 = np.sum(yr * wr)
    X1 = X[1] if n > 1 else X[0]
    h1 = hc[1] if n > 1 else hc[0]
    vals = [P1.real, P1.imag, np.sum(abs(X) ** 2), X1.real, X1.imag,
            P2.real, P2.imag, np.sum(abs(Y) ** 2),
            P3, np.sum(hc ** 2), h1,
            P4, np.sum(yr ** 2)]
    return "%d " % n + " ".join("%.17g" % v for v in vals)


def main():
    sizes = list(range(1, 1201)) + [2 ** 20, 3 ** 13, 529, 1081, 2809, 107, 214, 1031, 30030, 424, 2 * 2809, 32768, 36864, 65536]
    with open("tests/data/fftengine/drivers.txt", "w") as f:
        f.write("# numpy.fft projections; columns described in tests/gen/fftengine/make_tables.py\n")
        for n in sizes:
            f.write(row(n) + "\n")


if __name__ == "__main__":
    main()
