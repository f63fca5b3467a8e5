#!/usr/bin/python3
"""Reference spectra near the top of the double range for the real transforms.

For each length, LCG data (the generator of tests/fftengine/FftTestSupport.h) scaled by
2^k so that the spectrum is finite but some sum of two of its bins is not: for even n
a sum X[j] + X[j + n/2] (the even/odd split of the real route), for the Rader primes a
doubled bin 2 (X[q] - x[0]). The seed is the first from 1 whose data meet that while
the packed half-length spectrum, and for the primes the real convolution values, stay
below the largest double, so a transform that only forms finite intermediates gets
every bin finite. Rows, the scaled spectrum in long double (scipy.fft):
    1 n seed k peak          peak = max |X| of the scaled data
    2 n bin re im            sampled bins, bin <= n/2
"""
import numpy as np
import scipy.fft as sf

from make_accuracy import lcg  # the LCG of the engine's tests

BIG = float(np.finfo(np.float64).max)
EVEN = [64, 106, 1000, 1024, 4096]
RADER = [53, 1031, 2039]


def scaled(n, seed):
    x = lcg(seed, n).astype(np.longdouble)
    X = sf.rfft(x)
    peak = np.max(np.abs(X))
    k = int(np.floor(np.log2(0.97) + np.log2(BIG) - np.log2(float(peak))))
    return x * np.longdouble(2.0) ** k, X * np.longdouble(2.0) ** k, k


def fits(n, seed):
    x, X, k = scaled(n, seed)
    full = sf.fft(x)
    if n % 2 == 0:
        h = n // 2
        Z = sf.fft(x[0::2] + 1j * x[1::2])
        if max(np.max(np.abs(Z.real)), np.max(np.abs(Z.imag))) >= 0.97 * BIG:
            return None
        pairs = full[:h] + full[h:]
        pairs2 = full[:h] - full[h:]
        worst = max(np.max(np.abs(pairs.real)), np.max(np.abs(pairs.imag)), np.max(np.abs(pairs2.real)),
                    np.max(np.abs(pairs2.imag)))
        return (x, X, k) if worst > BIG else None
    c = full[1:] - x[0]
    if np.max(np.abs(c.real) + np.abs(c.imag)) >= 0.97 * BIG:
        return None
    return (x, X, k) if 2 * np.max(np.abs(c.real)) > BIG else None


def main():
    out = ["# 1 n seed k peak | 2 n bin re im"]
    for n in EVEN + RADER:
        seed = 1
        while True:
            got = fits(n, seed)
            if got:
                break
            seed += 1
        x, X, k = got
        peak = np.max(np.abs(X))
        out.append("1 %d %d %d %.21Lg" % (n, seed, k, peak))
        bins = sorted({0, 1, n // 2, int(np.argmax(np.abs(X)))} | set(range(0, n // 2 + 1, max(1, n // 32))))
        for b in bins:
            out.append("2 %d %d %.21Lg %.21Lg" % (n, b, X[b].real, X[b].imag))
    with open("tests/data/fftengine/range.txt", "w") as fh:
        fh.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
