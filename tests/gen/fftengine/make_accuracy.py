#!/usr/bin/python3
"""Accuracy references of whole transforms, from scipy.fft in long double.

Inputs: complex x = xr + i xi from the LCG of make_tables.py seeded with n + 4242
(xr first, then xi), and ones(n).  For each length the rows hold the long-double
spectrum at sampled bins and numpy.fft's error over the same bins, so the tests can
hold the engine to a small multiple of numpy's accuracy:
    1 n bin ReX ImX            random input, reference bins
    2 n errNumpyFwd errNumpyRealFwd    max |X - ref| over the sampled bins (complex fft,
                               and rfft of xr against the long-double rfft)
    3 n bin ReR ImR            rfft(xr) in long double at sampled bins (bin <= n/2)
    4 n maxNumpyOnes maxNumpyRealOnes   max over k >= 1 of |fft(ones(n))[k]| and of
                               |rfft(ones(n))[k]| from numpy
"""
import numpy as np
import scipy.fft as sf

M64 = (1 << 64) - 1


def lcg(seed, k):
    s = seed & M64
    out = np.empty(k)
    for i in range(k):
        s = (s * 6364136223846793005 + 1442695040888963407) & M64
        out[i] = ((s >> 11) * 2.0 ** -53) * 2.0 - 1.0
    return out


LENGTHS = [64, 509, 1000, 1019, 1024, 1247, 2039, 4079, 4096, 8167, 10007, 15015, 38657, 65536, 65537, 100000, 100529, 112404,
           1 << 20, 1048573, 1019 * 1019]
ONES = [53, 1009, 1019, 4079, 10007, 65537, 100019, 1000003, 1048573, 8388593]


def main():
    out = ["# see tests/gen/fftengine/make_accuracy.py"]
    for n in LENGTHS:
        v = lcg(n + 4242, 2 * n)
        xr, xi = v[:n], v[n:]
        xl = xr.astype(np.longdouble) + 1j * xi.astype(np.longdouble)
        ref = sf.fft(xl)
        rref = sf.rfft(xr.astype(np.longdouble))
        got = np.fft.fft(xr + 1j * xi)
        rgot = np.fft.rfft(xr)
        rng = np.random.default_rng(n)
        bins = np.unique(np.concatenate([[0, 1, n // 2, n - 1], rng.integers(0, n, 120)]))
        rbins = np.unique(np.concatenate([[0, 1, n // 2], rng.integers(0, n // 2 + 1, 120)]))
        e = max(abs(complex(got[b]) - complex(ref[b])) for b in bins)
        er = max(abs(complex(rgot[b]) - complex(rref[b])) for b in rbins)
        out.append("2 %d %.6g %.6g" % (n, e, er))
        for b in bins:
            out.append("1 %d %d %.21Lg %.21Lg" % (n, b, ref[b].real, ref[b].imag))
        for b in rbins:
            out.append("3 %d %d %.21Lg %.21Lg" % (n, b, rref[b].real, rref[b].imag))
    for n in ONES:
        X = np.fft.fft(np.ones(n))
        R = np.fft.rfft(np.ones(n))
        out.append("4 %d %.6g %.6g" % (n, np.max(np.abs(X[1:])), np.max(np.abs(R[1:]))))
    with open("tests/data/fftengine/accuracy.txt", "w") as fh:
        fh.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
