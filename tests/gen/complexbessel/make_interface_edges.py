#!/usr/bin/python3
"""Values at the range thresholds of the complex Bessel interface (mpmath, 30 digits).
Usage: make_interface_edges.py > tests/data/complexbessel/interface_edges.txt"""
import mpmath as mp

mp.mp.dps = 30
print('# case re im: 0 J0(40000), 1 e^(-zeta) Ai(2000) (scaled), 2 j0(40000)')
rows = [mp.besselj(0, 40000), mp.airyai(2000) * mp.exp(mp.mpf(2) / 3 * mp.mpf(2000) ** 1.5),
        mp.sin(40000) / 40000]
for k, v in enumerate(rows):
    v = mp.mpc(v)
    print(k, mp.nstr(v.real, 17), mp.nstr(v.imag, 17))
