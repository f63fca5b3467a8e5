#!/usr/bin/python3
"""Reference values of the complex Bessel interface (J, Y, I, K, H1, H2, the spherical
j, y, h1, h2 and Ai, Ai', Bi, Bi'), both scales, at 30 digits with mpmath, on a grid of
moduli, arguments and orders that reaches every method of the engine. Im z = -0 on the
negative real axis is written with the upper-side value (the library's convention).
Points whose value leaves the double range are left out.
Usage: make_interface_tables.py > tests/data/complexbessel/interface.txt"""
import math
import sys
from multiprocessing import Pool

import mpmath as mp

mp.mp.dps = 30

MODULI = [1e-300, 1e-14, 0.5, 1.0, 2.0, 2.0 + 1e-12, 10.0, 21.7, 21.9, 28.6, 28.8, 100.0, 1000.0,
          32700.0, 32800.0]
AIRY_MODULI = [1e-300, 1e-14, 0.5, 1.0 - 1e-12, 1.0 + 1e-12, 2.0, 10.0, 21.9, 100.0, 1000.0, 1030.0]
SECTOR = math.atan(1.7321)
ARGS = [0.0, math.pi / 6, -math.pi / 6, SECTOR - 1e-6, SECTOR + 1e-6, -SECTOR + 1e-6, math.pi / 2,
        -math.pi / 2, 2 * math.pi / 3, -2 * math.pi / 3, 'pi+0', 'pi-0']
ORDERS = [0.0, 1e-17, 0.25, 1.0 / 3.0, 0.5, 1.0, 1.5, 10.0, 85.0, 86.0, 87.0, 200.0, 1000.0]
SPH_ORDERS = [-0.25, 0.0, 1.0, 2.5, 10.0, 100.0]


# Function tags as written in the table.
TAGS = ['J', 'Y', 'I', 'K', 'H1', 'H2', 'js', 'ys', 'hs1', 'hs2', 'Ai', 'Aip', 'Bi', 'Bip']


def point(r, a):
    if a == 'pi+0':
        return complex(-r, 0.0), 1.0
    if a == 'pi-0':
        return complex(-r, -0.0), -1.0
    return complex(r * math.cos(a), r * math.sin(a)), 0.0


def zeta(z):
    return mp.mpf(2) / 3 * z * mp.sqrt(z)


def scale_factor(f, z):
    if f in ('J', 'Y', 'js', 'ys'):
        return mp.exp(-abs(z.imag))
    if f == 'I':
        return mp.exp(-abs(z.real))
    if f == 'K':
        return mp.exp(z)
    if f in ('H1', 'hs1'):
        return mp.exp(-1j * z)
    if f in ('H2', 'hs2'):
        return mp.exp(1j * z)
    if f in ('Ai', 'Aip'):
        return mp.exp(zeta(z))
    return mp.exp(-abs(zeta(z).real))


def hankel(kind, nu, z):
    """J +- iY cancels to exp(-+Im z) of |J|: carry the lost digits. Beyond about 60 lost
        digits the connection with K (DLMF 10.27.8) is used instead."""
    grow = float(abs(z.imag)) * 0.87
    if grow < 60:
        with mp.workdps(40 + int(grow)):
            return +(mp.hankel1(nu, z) if kind == 1 else mp.hankel2(nu, z))
    s = 1 if kind == 1 else -1
    if (kind == 1 and z.imag < 0) or (kind == 2 and z.imag > 0):
        return mp.hankel1(nu, z) if kind == 1 else mp.hankel2(nu, z)
    return s * 2 / (mp.pi * 1j) * mp.exp(-s * 1j * mp.pi * nu / 2) * mp.besselk(nu, -s * 1j * z)


def value(f, nu, z):
    if f == 'J':
        return mp.besselj(nu, z)
    if f == 'Y':
        return mp.bessely(nu, z)
    if f == 'I':
        return mp.besseli(nu, z)
    if f == 'K':
        return mp.besselk(nu, z)
    if f in ('H1', 'H2'):
        return hankel(1 if f == 'H1' else 2, nu, z)
    if f == 'Ai':
        return mp.airyai(z)
    if f == 'Aip':
        return mp.airyai(z, 1)
    if f == 'Bi':
        return mp.airybi(z)
    if f == 'Bip':
        return mp.airybi(z, 1)
    # spherical: sqrt(pi/2)/sqrt(z) keeps the cylinder function's branch on the negative axis
    fac = mp.sqrt(mp.pi / 2) / mp.sqrt(z)
    cyl = {'js': mp.besselj, 'ys': mp.bessely, 'hs1': lambda v, x: hankel(1, v, x),
           'hs2': lambda v, x: hankel(2, v, x)}[f]
    return fac * cyl(nu + mp.mpf(1) / 2, z)


def derivative(f, nu, z, v):
    """f'(z) from the order-lowering relations (DLMF 10.6.2, 10.29.2), Ai', Bi' directly."""
    if f in ('Ai', 'Bi'):
        return value(f + 'p', nu, z)
    if f in ('Aip', 'Bip'):
        return z * value(f[:2], nu, z)
    if f in ('js', 'ys', 'hs1', 'hs2'):
        cyl = {'js': 'J', 'ys': 'Y', 'hs1': 'H1', 'hs2': 'H2'}[f]
        fac = mp.sqrt(mp.pi / 2) / mp.sqrt(z)
        nu1 = nu + mp.mpf(1) / 2
        return -v / (2 * z) + fac * (value(cyl, nu1 - 1, z) - nu1 / z * value(cyl, nu1, z))
    if f == 'K':
        return -value('K', nu - 1, z) - nu / z * v
    return value(f, nu - 1, z) - nu / z * v


def task(args):
    f, nu, r, a = args
    zc, _ = point(r, a)
    z = mp.mpc(zc.real, abs(zc.imag) if a in ('pi+0', 'pi-0') else zc.imag)
    # near zeros of J and Y the error is measured against |J| + |Y|
    out = []
    try:
        v = value(f, nu, z)
        if f in ('J', 'Y', 'js', 'ys'):
            base = abs(value('J' if f in ('J', 'Y') else 'js', nu, z)) + abs(value('Y' if f in ('J', 'Y') else 'ys', nu, z))
        else:
            base = abs(v)
        d = abs(z * derivative(f, nu, z, v))
        for scale in (0, 1):
            w = v * scale_factor(f, z) if scale else v
            m = abs(w) * (base / abs(v) if abs(v) > 0 else 1)
            if not (1e-290 < abs(w) < 1e300) or not (1e-290 < m < 1e300):
                continue
            sd = d * abs(w / v) if abs(v) > 0 else d
            out.append('%d %r %r %r %d %s %s %s %s' % (TAGS.index(f), nu, zc.real, zc.imag, scale,
                                                     mp.nstr(w.real, 17), mp.nstr(w.imag, 17), mp.nstr(m, 6),
                                                     mp.nstr(sd, 6)))
    except Exception:
        pass
    return out


def tasks():
    for f in ('J', 'Y', 'I', 'K', 'H1', 'H2'):
        for nu in ORDERS:
            for r in MODULI:
                if nu >= 200 and r >= 32700.0:
                    continue
                for a in ARGS:
                    yield (f, nu, r, a)
    for f in ('js', 'ys', 'hs1', 'hs2'):
        for nu in SPH_ORDERS:
            for r in MODULI[:12]:
                for a in ARGS:
                    yield (f, nu, r, a)
    for f in ('Ai', 'Aip', 'Bi', 'Bip'):
        for r in AIRY_MODULI:
            for a in ARGS:
                yield (f, 0.0, r, a)


if __name__ == '__main__':
    print('# tag (J Y I K H1 H2 j y h1 h2 Ai Ai\' Bi Bi\' = 0 ... 13) nu zr zi scale re im magnitude (|f|, or |J|+|Y| for J, Y, j, y) |z f\'(z)|, both scaled alike')
    with Pool(6) as p:
        for rows in p.imap(task, list(tasks()), chunksize=4):
            for row in rows:
                print(row)
