#!/usr/bin/python3
"""ln|K(nu, -z)| from mpmath at 30 digits for points z of the left half-plane in
the Airy-type sector, near and beyond the underflow border of K: the K pre-test
at z must judge K at -z. Written to tests/data/complexbessel/zuoik_left.txt as
rows "nu zr zi lnK"."""
import os

import mpmath as mp

mp.mp.dps = 30
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "complexbessel",
                   "zuoik_left.txt")

POINTS = [
    (90.0, -669.90610571801426, 1316.2044906593053),
    (90.0, -669.90610571801426, -1316.2044906593053),
    (200.0, -691.91961278131521, 1359.4557412518373),
    (200.0, -698.83880890912837, -1373.0502986643555),
    (700.0, -644.73459235568998, 1266.7485166931151),
    (700.0, -726.50307645832356, 1427.4039354923473),
    (700.0, -690.74213958910889, 2488.1239519285687),
    (700.0, -619.57727066195901, -1217.3204259448462),
    (700.0, -663.78961925113936, -2391.0382124402618),
    (700.0, -686.09563342185845, -9674.9226508024112),
    # clearly on scale, and clearly below range
    (150.0, -300.0, 900.0),
    (150.0, -800.0, -2000.0),
    (400.0, -900.0, 2500.0),
]

with open(OUT, "w") as f:
    f.write("# nu zr zi ln|K(nu, -z)|\n")
    for nu, zr, zi in POINTS:
        k = mp.besselk(nu, -mp.mpc(zr, zi), maxterms=10**6)
        f.write("%r %r %r %r\n" % (nu, zr, zi, float(mp.log(abs(k)))))
