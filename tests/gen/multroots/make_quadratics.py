#!/usr/bin/python3
"""Quadratics c + b x + a2 x^2 with coefficients far from 1 and their two roots.

Run once with Debian's python3 (python3-mpmath, python3-numpy); the table is
committed under tests/data/multroots and the tests read only it. The roots are
those of the double coefficients, taken with 1500 digits and rounded.
"""
import os
import mpmath as mp
import numpy as np

mp.mp.dps = 1500  # b^2 - 4 a2 c over 600 decades: no cancellation left
OUT = os.path.join(os.path.dirname(__file__), '..', '..', 'data', 'multroots')
rng = np.random.default_rng(331104)


def roots(c, b, a2):
    c, b, a2 = mp.mpf(c), mp.mpf(b), mp.mpf(a2)
    s = mp.sqrt(mp.mpc(b * b - 4 * a2 * c))
    return [(-b + s) / (2 * a2), (-b - s) / (2 * a2)], b * b - 4 * a2 * c


def representable(z):
    return all(v == 0 or mp.mpf('1e-300') < abs(v) < mp.mpf('1e300') for v in (z.real, z.imag))


fixed = [
    (1.0, 1e200, 1.0), (1.0, -1e200, 1.0), (1e300, 1e300, 1e300), (-1e300, 1e300, 1e300),
    (1e-200, 1e-200, 1e-200), (1e-300, 1.0, 1e300), (1e300, 1.0, 1e-300), (2.0, 0.0, 1e-300),
    (-1e300, 0.0, 1e-300), (3.0, 1e-170, 1e-170), (1e-310, 1.0, 1.0), (1.0, 1e160, 1.0),
    (5e-324, -1.0, 1.0), (1e-160, 3e-160, -2e-160), (7.0, -3e155, 2.0),
]
cases = list(fixed)
while len(cases) < 60:
    e = rng.uniform(-300, 300, 3)
    c, b, a2 = (float(rng.choice([-1, 1]) * rng.uniform(1, 10) * 10.0 ** x) for x in e)
    if rng.random() < 0.15:
        b = 0.0
    r, d = roots(c, b, a2)
    # well separated roots that a double can hold
    if abs(d) < mp.mpf('1e-6') * max(b * b, abs(4 * mp.mpf(a2) * c)) or not all(map(representable, r)):
        continue
    cases.append((c, b, a2))

with open(os.path.join(OUT, 'quadratics.txt'), 'w') as f:
    f.write('# c b a2, then the two roots (re, im) of c + b x + a2 x^2\n')
    for c, b, a2 in cases:
        r, _ = roots(c, b, a2)
        row = [repr(float(v)) for v in (c, b, a2)]
        for z in r:
            row += [repr(float(z.real)), repr(float(z.imag))]
        f.write(' '.join(row) + '\n')
