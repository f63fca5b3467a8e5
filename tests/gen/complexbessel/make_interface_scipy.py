#!/usr/bin/python3
"""scipy.special values (complex path, z + 0j) at the points of interface.txt, as a
second reference. Rows where scipy gives no finite value are left out.
Usage: make_interface_scipy.py tests/data/complexbessel/interface.txt > tests/data/complexbessel/interface_scipy.txt"""
import sys

import numpy as np
import scipy.special as sc

PLAIN = [sc.jv, sc.yv, sc.iv, sc.kv, sc.hankel1, sc.hankel2]
SCALED = [sc.jve, sc.yve, sc.ive, sc.kve, sc.hankel1e, sc.hankel2e]


def spherical(tag, nu, z, scale):
    fac = np.sqrt(np.pi / 2) / np.sqrt(z + 0j) if not (z.real < 0 and z.imag == 0) else \
        np.sqrt(np.pi / 2) / (1j * np.sqrt(-z.real))
    f = (SCALED if scale else PLAIN)[{6: 0, 7: 1, 8: 4, 9: 5}[tag]]
    return fac * f(nu + 0.5, z)


def value(tag, nu, z, scale):
    if tag < 6:
        return (SCALED if scale else PLAIN)[tag](nu, z)
    if tag < 10:
        return spherical(tag, nu, z, scale)
    return (sc.airye if scale else sc.airy)(z)[tag - 10]


print('# tag nu zr zi scale re im (scipy ' + sc.__name__ + ' of scipy ' + __import__('scipy').__version__ + ')')
for line in open(sys.argv[1]):
    if line.startswith('#'):
        continue
    t = line.split()
    tag, nu, scale = int(t[0]), float(t[1]), int(t[4])
    z = complex(float(t[2]), float(t[3]))
    with np.errstate(all='ignore'):
        v = complex(value(tag, nu, z, scale))
    if np.isfinite(v.real) and np.isfinite(v.imag):
        print('%d %r %r %r %d %r %r' % (tag, nu, z.real, z.imag, scale, v.real, v.imag))
