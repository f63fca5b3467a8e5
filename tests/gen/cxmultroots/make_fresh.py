#!/usr/bin/python3
# A second, independent set of complex root structures and GCD cases, drawn with its
# own seed: root scales from 1e-3 to 1e3, roots at zero, complex leading
# coefficients, the longer polynomial second and common powers of x.
# Products formed exactly with mpmath at 60 digits, then rounded to double.
import random
import mpmath as mp

mp.mp.dps = 60
rng = random.Random(20261226)


def poly_from_roots(roots, lead):
    c = [mp.mpc(lead)]  # descending
    for r in roots:
        nxt = c + [mp.mpc(0)]
        for i in range(1, len(nxt)):
            nxt[i] -= r * c[i - 1]
        c = nxt
    return list(reversed(c))  # ascending


def spread(count, mind):
    out = []
    while len(out) < count:
        z = complex(round(rng.uniform(-2, 2), 2), round(rng.uniform(-2, 2), 2))
        if abs(z) > 0.2 and all(abs(z - y) >= mind for y in out):
            out.append(z)
    return out


def fmt(vals):
    return " ".join(repr(float(v)) for v in vals)


def cxs(poly):
    return " ".join(repr(float(mp.re(c))) + " " + repr(float(mp.im(c))) for c in poly)


with open("tests/data/cxmultroots/fresh_structures.txt", "w") as f:
    f.write("# nd, nd x (re, im, mult), z (roots at 0), N, N ascending coefficients (re, im)\n")
    for case in range(40):
        while True:
            nd = rng.randint(1, 6)
            mult = [rng.randint(1, 4) for _ in range(nd)]
            if 3 <= sum(mult) <= 12:
                break
        scale = 10.0 ** rng.choice([-3, -2, -1, 0, 0, 0, 1, 2, 3])
        base = spread(nd, 0.4)
        roots = [complex(z.real * scale, z.imag * scale) for z in base]
        z = rng.choice([0, 0, 0, 1, 2])
        lead = complex(round(rng.uniform(0.5, 3), 2), round(rng.uniform(-2, 2), 2))
        full = []
        for r, m in zip(roots, mult):
            full += [mp.mpc(r.real, r.imag)] * m
        coef = [mp.mpc(0)] * z + poly_from_roots(full, lead)
        f.write("%d %s %d %d %s\n" % (nd, " ".join("%r %r %d" % (r.real, r.imag, m) for r, m in zip(roots, mult)),
                                       z, len(coef), cxs(coef)))


def monic_from_roots(roots):
    return poly_from_roots([mp.mpc(r.real, r.imag) for r in roots], 1)


with open("tests/data/cxmultroots/fresh_gcd.txt", "w") as f:
    f.write("# k, then u, v, w, p, q each as n and n ascending (re, im); u includes x^k\n")
    for case in range(30):
        du, dv, dw = rng.randint(1, 4), rng.randint(0, 5), rng.randint(0, 5)
        if dv == dw == 0:
            dv = 1
        roots = spread(du + dv + dw, 0.35)
        k = rng.choice([0, 0, 1, 2])
        u0 = monic_from_roots(roots[:du])
        v = monic_from_roots(roots[du:du + dv])
        w = monic_from_roots(roots[du + dv:])
        cp = mp.mpc(rng.uniform(0.5, 2), rng.uniform(-2, 2))
        cq = mp.mpc(rng.uniform(0.5, 2), rng.uniform(-2, 2))
        u = [mp.mpc(0)] * k + u0

        def mul(a, b):
            out = [mp.mpc(0)] * (len(a) + len(b) - 1)
            for i, x in enumerate(a):
                for j, y in enumerate(b):
                    out[i + j] += x * y
            return out

        p = [cp * c for c in mul(u, v)]
        q = [cq * c for c in mul(u, w)]
        f.write("%d %s\n" % (k, " ".join("%d %s" % (len(x), cxs(x)) for x in (u, v, w, p, q))))
