#!/usr/bin/python3
"""Values of the engine's coefficient tables from outside the generator:
scipy's Bernoulli numbers for the Stirling terms and math.lgamma for ln Gamma(k).
Written to tests/data/complexbessel/outside_coefficients.txt as
    1 k  B_2k/(2k(2k-1))      (k = 1 ... 22)
    2 k  lgamma(k)            (k = 1 ... 100)
    4 k  log(factorial(k - 1)) (k = 1 ... 100; lgamma itself is off by up to 3 ulps)
    3 z  lgamma(z)            (non-integer and large z: the shifted and plain series)
"""
import math
import os

from scipy.special import bernoulli

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "complexbessel",
                   "outside_coefficients.txt")
b = bernoulli(44)
lines = ["# table k value"]
lines += ["1 %d %r" % (k, float(b[2 * k]) / (2 * k * (2 * k - 1))) for k in range(1, 23)]
lines += ["2 %d %r" % (k, math.lgamma(k)) for k in range(1, 101)]
lines += ["4 %d %r" % (k, math.log(math.factorial(k - 1))) for k in range(1, 101)]
lines += ["3 %r %r" % (z, math.lgamma(z)) for z in [5.5, 150.0, 0.25, 100.5, 7.0, 1e-8, 101.0, 6.999, 1e5]]
with open(OUT, "w") as f:
    f.write("\n".join(lines) + "\n")
