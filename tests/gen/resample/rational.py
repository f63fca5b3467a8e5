# Rational resampling references: L * numpy.convolve(u, h[::-1])[k*M + half] on the
# zero-stuffed input u (startIndex 0). Run once with /usr/bin/python3.
# Writes tests/data/resample/rational.txt; rows: "1 L M nFilter h..." then "2 k re im".
import os
import numpy as np

here = os.path.dirname(os.path.abspath(__file__))
out = os.path.join(here, "..", "..", "data", "resample")
sig = np.loadtxt(os.path.join(out, "signal.txt"))
x = sig[:100, 0] + 1j * sig[:100, 1]
rng = np.random.default_rng(124)
with open(os.path.join(out, "rational.txt"), "w") as f:
    f.write("# 1 L M nFilter taps... (a case) / 2 k re im (its outputs); input: the first 100 samples of signal.txt\n")
    for L, M, nf in ((1, 1, 1), (2, 1, 3), (3, 2, 7), (2, 5, 9), (5, 3, 31), (1, 7, 3), (3, 1, 15)):
        h = rng.standard_normal(nf)
        u = np.zeros(len(x) * L, dtype=complex)
        u[::L] = x
        half = (nf - 1) // 2
        full = L * np.convolve(u, h[::-1])
        n_out = (len(x) * L - half - 1) // M + 1
        f.write("1 %d %d %d %s\n" % (L, M, nf, " ".join("%.17g" % v for v in h)))
        for k in range(n_out):
            v = full[k * M + half]
            f.write("2 %d %.17g %.17g\n" % (k, v.real, v.imag))
