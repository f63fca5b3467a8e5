#!/usr/bin/python3
"""Times scipy.special on the points of bench/complexbessel_entry.cpp, vectorised
(the nine points repeated), and prints "name ns_per_element", best of several runs."""
import time

import numpy as np
import scipy.special as sc

c = np.sqrt(0.5)
mods = np.array([0.5, 5.0, 50.0])
nus = np.repeat([0.0, 2.5, 100.0], 3)
zs = np.tile(mods * (c + 1j * c), 3)
REP = 2000
nu = np.tile(nus, REP)
z = np.tile(zs, REP)
za = np.tile(mods * (c + 1j * c), 3 * REP)


def best(fn, n, reps=7):
    t = []
    for _ in range(reps):
        t0 = time.perf_counter()
        fn()
        t.append(time.perf_counter() - t0)
    return min(t) * 1e9 / n


fac = np.sqrt(np.pi / 2) / np.sqrt(z)
cases = {
    'JX_CxBesselJr': lambda: sc.jv(nu, z),
    'JX_CxBesselYr': lambda: sc.yv(nu, z),
    'JX_CxBesselIr': lambda: sc.iv(nu, z),
    'JX_CxBesselKr': lambda: sc.kv(nu, z),
    'JX_CxBesselHr': lambda: sc.hankel1(nu, z),
    'JX_CxBesselJs': lambda: fac * sc.jv(nu + 0.5, z),
    'JX_CxBesselYs': lambda: fac * sc.yv(nu + 0.5, z),
    'JX_CxBesselHs': lambda: fac * sc.hankel1(nu + 0.5, z),
    'JX_CxAiry': lambda: sc.airy(za)[0],
}
with np.errstate(all='ignore'):
    for name, fn in cases.items():
        print('%s %.3f' % (name, best(fn, z.size)))
