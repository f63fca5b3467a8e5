#!/usr/bin/python3
"""Reference values for Airy Ai and the large-order uniform expansions, from
mpmath at 30 digits, written to tests/data/complexbessel/.

airy.txt      id zr zi  Ar Ai  Sr Si   Ai(z) (id 0) or Ai'(z) (id 1) and
              exp(zeta) times it, zeta = (2/3) z^(3/2); Ar Ai nan outside the
              double range.
uniform_i.txt nu zr zi k  Ir Ii  Sr Si  I(nu + k, z), exp(-|Re z|) I(nu + k, z),
              k = 0 ... 2, Re z >= 0.
uniform_k.txt nu zr zi k  Kr Ki  Sr Si  K(nu + k, z), exp(z) K(nu + k, z), k = 0 ... 2.
"""
import os

import mpmath as mp

mp.mp.dps = 30
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "complexbessel")


def f(x):
    return repr(float(x))


def c(x):
    a = abs(x)
    if a != 0 and (a < 1e-300 or a > 1e300):
        return "nan nan"
    return f(mp.re(x)) + " " + f(mp.im(x))


def polar(r, t):
    z = mp.mpf(r) * mp.expj(mp.mpf(t))
    return mp.mpc(float(mp.re(z)), float(mp.im(z)))


def airy_points():
    pts = []
    for t in [0, 0.4, 1.0, 1.6, 2.2, 2.8, -0.7, -2.5]:  # |z| = 1 and just either side
        for r in [1 - 1e-12, 1.0, 1 + 1e-12]:
            pts.append(polar(r, t))
    for x in [0.3, 0.9]:  # the power series inside the unit circle
        pts.append(mp.mpc(x, 0.2))
        pts.append(mp.mpc(-x, -0.3))
    for r in [1.5, 4, 12.5, 60, 300, 1000]:  # the negative real axis
        pts.append(mp.mpc(-r, 0))
    for r in [2, 7, 30, 150, 700, 1020]:  # left half-plane, both halves
        for t in [1.8, 2.4, 3.0, -2.0, -2.9]:
            pts.append(polar(r, t))
    for r in [1.3, 5, 25, 90, 400, 1020]:  # right half-plane
        for t in [0, 0.5, 1.2, -1.0, 1.5707963267948966]:
            pts.append(polar(r, t))
    for t in [1.0471975511965976, 0.2, 2.6, -1.0471975511965976]:  # |z| > 1024: reduced precision
        pts.append(polar(2000, t))
    return pts


def airy_table():
    rows = []
    for z in airy_points():
        zeta = mp.mpf(2) / 3 * z * mp.sqrt(z)
        for d in (0, 1):
            v = mp.airyai(z, derivative=d)
            rows.append("%d %s %s %s %s" % (d, f(z.real), f(z.imag), c(v), c(v * mp.exp(zeta))))
    return rows


def i_points():
    pts = []
    pts += [(90, mp.mpc(50, 30)), (200, polar(150, 0.5)), (1000, mp.mpc(800, 100)), (86, mp.mpc(3, 1)),
            (400, mp.mpc(900, -200)), (120, polar(140, 1.2)), (150, polar(140, -1.3)),
            (100, mp.mpc(0, 90)), (120, mp.mpc(0, 150)), (300, mp.mpc(0, -250)), (1000, mp.mpc(0, 1500))]
    # Both sides of the sector line |Im z| = 1.7321 |Re z| (1.73208 is Debye-type).
    for s in (1.73208, 1.7322):
        for r, nu in ((120, 100), (600, 500)):
            q = mp.mpf(r) / mp.sqrt(1 + s * s)
            pts.append((nu, mp.mpc(float(q), float(q * s))))
            pts.append((nu, mp.mpc(float(q), -float(q * s))))
    # Near the underflow and overflow limits of the plain value.
    for nu, t, target in ((300, 0.3, -690), (300, 1.3, -690), (200, 0.2, 690), (150, 1.25, 690)):
        r = mp.findroot(lambda r: mp.log(abs(mp.besseli(nu, polar(r, t)))) - target, 60 if target < 0 else 900, tol=1e-18)
        pts.append((nu, polar(float(r), t)))
    return pts


def k_points():
    pts = [(100, mp.mpc(30, 20)), (1000, mp.mpc(500, 900)), (90, mp.mpc(200, -40)), (100, mp.mpc(0, 120)),
           (200, mp.mpc(0, -260)), (150, polar(160, 1.3)),
           (100, mp.mpc(-40, 30)), (100, mp.mpc(-40, -30)), (120, mp.mpc(-80, 0)), (100, mp.mpc(-30, 100)),
           (110, mp.mpc(-35, -140)), (500, mp.mpc(-300, 200)), (90, mp.mpc(-3, 2)), (95, mp.mpc(-1, -4))]
    for s in (1.73208, 1.7322):
        q = mp.mpf(130) / mp.sqrt(1 + s * s)
        pts.append((110, mp.mpc(float(q), float(q * s))))
        pts.append((110, mp.mpc(-float(q), float(q * s))))
        pts.append((110, mp.mpc(-float(q), -float(q * s))))
    # Near the underflow limit of the plain K and the overflow limit.
    for nu, t, target in ((100, 0.3, -690), (100, 1.2, -690), (300, 0.4, 690), (200, 1.3, 690)):
        r = mp.findroot(lambda r: mp.log(abs(mp.besselk(nu, polar(r, t)))) - target, 700 if target < 0 else 20, tol=1e-18)
        pts.append((nu, polar(float(r), t)))
    return pts


def seq_table(points, fn, scale):
    rows = []
    for nu, z in points:
        for k in range(3):
            v = fn(nu + k, z)
            rows.append("%r %s %s %d %s %s" % (float(nu), f(z.real), f(z.imag), k, c(v), c(v * scale(z))))
    return rows


def write(name, header, rows):
    with open(os.path.join(OUT, name), "w") as fh:
        fh.write("# " + header + "\n")
        fh.write("\n".join(rows) + "\n")


def main():
    write("airy.txt", "id zr zi Ar Ai Sr Si: Ai or Ai' and exp(zeta) times it (mpmath 30 digits)", airy_table())
    write("uniform_i.txt", "nu zr zi k Ir Ii Sr Si: I(nu+k, z), exp(-|Re z|) I (mpmath 30 digits)",
          seq_table(i_points(), mp.besseli, lambda z: mp.exp(-abs(z.real))))
    write("uniform_k.txt", "nu zr zi k Kr Ki Sr Si: K(nu+k, z), exp(z) K (mpmath 30 digits)",
          seq_table(k_points(), mp.besselk, lambda z: mp.exp(z)))


if __name__ == "__main__":
    main()
