# Decimation references: numpy slicing and block means over a fixed random signal.
# Run once with /usr/bin/python3; writes tests/data/resample/{signal,decimate}.txt.
import os
import numpy as np

rng = np.random.default_rng(48)
n = 203
x = rng.standard_normal(n) + 1j * rng.standard_normal(n)
here = os.path.dirname(os.path.abspath(__file__))
out = os.path.join(here, "..", "..", "data", "resample")
with open(os.path.join(out, "signal.txt"), "w") as f:
    f.write("# re im of the input signal (numpy default_rng(48), n = 203)\n")
    for v in x:
        f.write("%.17g %.17g\n" % (v.real, v.imag))
with open(os.path.join(out, "decimate.txt"), "w") as f:
    f.write("# D avg k re im: x[::D][:n//D] (avg 0), x[:n//D*D].reshape(-1, D).mean(1) (avg 1)\n")
    for D in (1, 2, 3, 4, 7, 50):
        m = n // D
        pick = x[::D][:m]
        mean_re = x.real[: m * D].reshape(-1, D).mean(1)
        mean_im = x.imag[: m * D].reshape(-1, D).mean(1)
        for k in range(m):
            f.write("%d 0 %d %.17g %.17g\n" % (D, k, pick[k].real, pick[k].imag))
        for k in range(m):
            f.write("%d 1 %d %.17g %.17g\n" % (D, k, mean_re[k], mean_im[k]))
