#!/usr/bin/python3
"""numpy.fft's own rounding error at the kernel lengths, for holding the kernels to a
small multiple of it.

Inputs: for each length N, 64 complex vectors x = xr + i xi from the LCG of
tests/gen/fftengine/make_tables.py seeded with N (xr then xi of each vector in turn).
For complex kernels the error is ||fft(x) - X|| / ||X|| against X = scipy.fft.fft in
long double; for the real single kernels ||rfft(xr) - R|| / ||R|| against the long
double rfft. Rows: N  rms complex error  rms real error (root mean square over the 64).

Writes tests/data/fftkernels/numpy_errors.txt.
"""
import numpy as np
import scipy.fft as sf

M64 = (1 << 64) - 1
LENGTHS = [3, 5, 7, 8, 9, 10, 11, 13, 14, 16, 17, 18, 19, 29, 31, 32, 37, 41, 43]
VECTORS = 64


def lcg(seed, k):
    s = seed & M64
    out = np.empty(k)
    for i in range(k):
        s = (s * 6364136223846793005 + 1442695040888963407) & M64
        out[i] = ((s >> 11) * 2.0 ** -53) * 2.0 - 1.0
    return out


def main():
    out = ["# N  rmsComplexErr  rmsRealErr  (see tests/gen/fftkernels/make_numpy_errors.py)"]
    for n in LENGTHS:
        v = lcg(n, 2 * n * VECTORS).reshape(VECTORS, 2, n)
        ec, er = [], []
        for xr, xi in v:
            ref = sf.fft(xr.astype(np.longdouble) + 1j * xi.astype(np.longdouble))
            got = np.fft.fft(xr + 1j * xi)
            ec.append(float(np.linalg.norm((got - ref).astype(complex)) / np.linalg.norm(ref.astype(complex))))
            rref = sf.rfft(xr.astype(np.longdouble))
            rgot = np.fft.rfft(xr)
            er.append(float(np.linalg.norm((rgot - rref).astype(complex)) / np.linalg.norm(rref.astype(complex))))
        out.append("%d %.6g %.6g" % (n, np.sqrt(np.mean(np.square(ec))), np.sqrt(np.mean(np.square(er)))))
    with open("tests/data/fftkernels/numpy_errors.txt", "w") as fh:
        fh.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
