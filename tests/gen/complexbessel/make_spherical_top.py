#!/usr/bin/python3
"""Spherical y, h1, h2 at small |z| near the top of the double range (mpmath, 30
digits): the value itself, or 'inf' where its modulus exceeds the largest double.
Columns: tag (7 y, 8 h1, 9 h2) nu re im scale modulus re im (0 0 when beyond).
Usage: make_spherical_top.py > tests/data/complexbessel/spherical_top.txt"""
import mpmath as mp

mp.mp.dps = 30
BIG = mp.mpf(2) ** 1024 * (1 - mp.mpf(2) ** -53)
print('# tag nu re im scale modulus ref_re ref_im (modulus inf: beyond the double range)')
for nu in (13.0, 14.0):
    for re, im in ((1e-20, 1e-20), (-1e-20, 3e-21)):
        z = mp.mpc(re, im)
        fac = mp.sqrt(mp.pi / 2) / mp.sqrt(z)
        for tag, f, s in ((7, mp.bessely, None), (8, mp.hankel1, -1j), (9, mp.hankel2, 1j)):
            for scale in (0, 1):
                v = fac * f(nu + 0.5, z)
                if scale:
                    v *= mp.exp(s * z) if s is not None else mp.exp(-abs(z.imag))
                m = abs(v)
                if m > BIG or abs(v.real) > BIG or abs(v.imag) > BIG:
                    print(tag, nu, repr(re), repr(im), scale, 'inf 0 0')
                else:
                    print(tag, nu, repr(re), repr(im), scale, mp.nstr(m, 17), mp.nstr(v.real, 17), mp.nstr(v.imag, 17))
