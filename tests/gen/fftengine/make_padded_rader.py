#!/usr/bin/python3
"""Kernel spectra of the zero-padded Rader route, from scipy.fft in long double.

For a Rader prime p with smallest primitive root g, N = p - 1 and b[t] =
exp(-2 pi i g^t / p), the padded kernel of length L (the smallest even length
>= 2N - 1 with factors 2, 3 and 5 only, or a length 2^a, 3 2^a or 5 2^a below 2^16
within 2 % above it) is b'[t] = b[t] for t < N, b'[L - t] =
b[N - t] for 0 < t < N, zeros between.  Rows at sampled k:
    p L k ReB ImB H        B = fft(b') / L, H = halfcomplex entry k of
                           fft(Re b' + Im b') / L
The padded route's first L values of ifft(fft(a') * fft(b')) are then the cyclic
convolution of length N of a with b, which make_accuracy.py's whole transforms check.
"""
import numpy as np
import scipy.fft as sf

PI = np.longdouble("3.14159265358979323846264338327950288")


def smallest_root(p):
    for g in range(2, p):
        if len({pow(g, e, p) for e in range(1, p)}) == p - 1:
            return g


def padded_length(n):
    k = n + (n & 1)
    while True:
        c = k
        for q in (2, 3, 5):
            while c % q == 0:
                c //= q
        if c == 1:
            break
        k += 2
    m = min((r << a for r in (1, 3, 5) for a in range(1, 17) if n <= r << a < 1 << 16), default=0)
    return m if m and 50 * m <= 51 * k else k


def main():
    out = ["# see tests/gen/fftengine/make_padded_rader.py", "# p L k ReB ImB H"]
    for p in (1019, 4079, 10007, 100019):
        N = p - 1
        L = padded_length(2 * N - 1)
        g = smallest_root(p)
        e = np.array([pow(g, t, p) for t in range(N)], dtype=np.longdouble)
        ang = -2 * PI * e / p
        b = np.cos(ang) + 1j * np.sin(ang)
        bp = np.zeros(L, dtype=np.clongdouble)
        bp[:N] = b
        bp[L - N + 1:] = b[1:]
        B = sf.fft(bp) / L
        Hf = sf.fft(bp.real + bp.imag) / L
        rng = np.random.default_rng(p)
        ks = np.unique(np.concatenate([[0, 1, L // 2, L - 1], rng.integers(0, L, 40)]))
        for k in ks:
            h = Hf[k].real if 2 * k <= L else Hf[L - k].imag
            out.append("%d %d %d %.21Lg %.21Lg %.21Lg" % (p, L, k, B[k].real, B[k].imag, h))
    with open("tests/data/fftengine/padded_rader.txt", "w") as fh:
        fh.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
