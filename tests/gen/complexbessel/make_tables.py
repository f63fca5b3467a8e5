#!/usr/bin/python3
"""Reference values of K and I of complex argument for the engine tests, from
mpmath at 30 digits, written to tests/data/complexbessel/.

besselk.txt   nu zr zi k  Kr Ki  Sr Si   K(nu + k, z) and exp(z) K(nu + k, z), k = 0 ... 4;
              Kr Ki are nan where K is below the double range.
kunder.txt    id nu zr zi k lnK Kr Ki    long runs with Re z > alim crossing the
              underflow limit; lnK = ln|K(nu + k, z)|.
besseli.txt   region nu zr zi k  Ir Ii  Sr Si  c   I(nu + k, z) and exp(-Re z) I, k = 0 ... 4;
              region 1 series, 2 Miller, 3 Wronskian, 4 large argument;
              c = (|I| + (2/pi)|K|)/|I| >= 1, the conditioning near the imaginary axis,
              where I is J rotated and |I| dips at the zeros of J while |J| + |Y| does not.
iedge.txt     nu zr zi k Ir Ii   I(nu + k, z) near the underflow limit of the series.
ratios.txt    nu zr zi k Rr Ri c   I(nu + k, z) / I(nu + k - 1, z), k = 1 ... 5, with c of
              the denominator.
"""
import os

import mpmath as mp

mp.mp.dps = 30
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "complexbessel")


def z_of(mod, arg):
    if arg == "+i":
        return mp.mpf(0), mp.mpf(mod)
    if arg == "-i":
        return mp.mpf(0), -mp.mpf(mod)
    z = mp.mpf(mod) * mp.expj(mp.mpf(arg))
    return mp.re(z), mp.im(z)


def f(x):
    return repr(float(x))


def c(x, lo=1e-300, hi=1e300):
    a = abs(x)
    if a != 0 and (a < lo or a > hi):
        return "nan nan"
    return f(mp.re(x)) + " " + f(mp.im(x))


def cond(nu, z, i_value):
    return (abs(i_value) + 2 / mp.pi * abs(mp.besselk(nu, z))) / abs(i_value)


def grid_points(mods, args):
    pts = []
    for m in mods:
        for a in args:
            zr, zi = z_of(m, a)
            pts.append((float(zr), float(zi)))
    return pts


def besselk_table():
    mods = ["1e-3", "0.1", "0.9", "1.999999999999", "2", "2.000000000001", "3.7", "10",
            "21.78", "28.6", "28.7", "50", "150", "1000"]
    args = ["-i", -mp.pi / 4, 0, mp.pi / 6, "+i"]
    nus = [0, 0.05, 0.099, 0.3, 0.5, 1, 1.5, 2.7, 10, 50]
    pts = [(zr, zi, nu) for zr, zi in grid_points(mods, args) for nu in nus]
    # Values near the top of the double range: the recurrence climbs through the
    # scales (order 145 at |z| = 1), and the series starts on the top scale
    # (order 20 at |z| = 7.6e-15, where 21 ln(2/|z|) > alim).
    pts += [(zr, zi, 145.0) for zr, zi in grid_points(["1"], [0, mp.pi / 3])]
    pts += [(zr, zi, 20.0) for zr, zi in grid_points(["7.6e-15"], [0, -mp.pi / 4])]
    # Random points where Temme's series errs most (|z| just below 2, 0.1 < |dnu| < 0.5):
    # the log-gamma behind 1/Gamma(1 + dnu) is only absolutely accurate.
    pts += [(1.8415843453722012, 0.6748670507990921, 0.8872947221450864),
            (1.7373933841423777, 0.5659288149456975, 0.10598939191072519),
            (1.9586202889296327, 0.4047302343161144, 0.1998527638884573)]
    lines = ["# nu zr zi k Kr Ki Sr Si"]
    for zr, zi, nu in pts:
        z = mp.mpc(zr, zi)
        for k in range(5):
            v = mp.besselk(mp.mpf(nu) + k, z)
            s = mp.exp(z) * v
            lines.append("%s %s %s %d %s %s" % (f(nu), f(zr), f(zi), k, c(v, hi=1.7e308), c(s, hi=1.7e308)))
    return lines


def kunder_table():
    elim = 2.303 * (1021 * 0.3010299956639812 - 3.0)
    lines = ["# id nu zr zi k lnK Kr Ki"]
    for ident, (zr, zi) in enumerate([(705.0, 0.0), (706.0, 90.0)]):
        z = mp.mpc(zr, zi)
        # first order whose K is six units of ln below the limit, then members
        # until six units above it
        nu = 0
        while mp.log(abs(mp.besselk(nu + 10, z))) < -elim - 6:
            nu += 10
        k, row = 0, []
        while True:
            v = mp.besselk(nu + k, z)
            lv = mp.log(abs(v))
            row.append("%d %s %s %s %d %s %s" % (ident, f(nu), f(zr), f(zi), k, f(lv),
                                                  c(v, lo=1e-320)))
            k += 1
            if lv > -elim + 6:
                break
        lines += row
    # Orders high enough that two consecutive members are back on scale within
    # the recurrence up to fnu: nothing is zeroed.
    for ident, (zr, zi, n) in enumerate([(705.0, 0.0, 4), (720.0, 200.0, 3)], start=2):
        z = mp.mpc(zr, zi)
        nu = 100
        while mp.log(abs(mp.besselk(nu, z))) < -elim + 8:
            nu += 10
        for k in range(n):
            v = mp.besselk(nu + k, z)
            lines.append("%d %s %s %s %d %s %s" % (ident, f(nu), f(zr), f(zi), k, f(mp.log(abs(v))),
                                                    c(v, lo=1e-320)))
    return lines


def besseli_table():
    regions = {
        1: (["1e-3", "0.1", "1", "2"], [-mp.pi / 2 + mp.mpf("1e-3"), -mp.pi / 3, 0, mp.pi / 4, "+i"],
            [0, 0.3, 1, 5.5, 20]),
        2: (["3", "8", "15", "21"], ["-i", -mp.pi / 5, 0, mp.pi / 3], [0, 0.4, 2, 7.5]),
        3: (["25", "40", "100"], ["-i", -mp.pi / 4, 0, mp.pi / 3], [10, 20, 60]),
        4: (["22", "50", "200", "690", "1000"], ["-i", -mp.pi / 3, 0, mp.pi / 7, "+i"], [0, 0.3, 1, 2.5]),
    }
    # Random points where Miller's normalisation (on and off the real axis) and the
    # Wronskian at high order err most.
    extra = {2: [(10.073542719424887, 8.440416870178126, -6.81290992497883),
                 (17.559428142536216, 21.08394915946093, 0.0),
                 (8.054599624600922, 5.010750171270233, 17.411531873876257)],
             3: [(81.59612565168875, 25.24627085816189, -72.23492195509338),
                 (70.7645477089145, 18.417045618068848, 60.46102553557527)]}
    lines = ["# region nu zr zi k Ir Ii Sr Si c"]
    for reg, (mods, args, nus) in regions.items():
        pts = [(nu, zr, zi) for zr, zi in grid_points(mods, args) for nu in nus] + extra.get(reg, [])
        for nu, zr, zi in pts:
            z = mp.mpc(zr, zi)
            for k in range(5):
                v = mp.besseli(mp.mpf(nu) + k, z)
                s = mp.exp(-abs(mp.re(z))) * v
                lines.append("%d %s %s %s %d %s %s %s" % (reg, f(nu), f(zr), f(zi), k, c(v), c(s),
                                                        f(cond(mp.mpf(nu) + k, z, v))))
    return lines


def ratio_table():
    lines = ["# nu zr zi k Rr Ri c"]
    for zr, zi in grid_points(["0.5", "5", "30", "120"], ["-i", -mp.pi / 6, 0, mp.pi / 3]):
        z = mp.mpc(zr, zi)
        for nu in [0, 0.7, 12, 40]:
            for k in range(1, 6):
                d = mp.besseli(nu + k - 1, z)
                r = mp.besseli(nu + k, z) / d
                lines.append("%s %s %s %d %s %s" % (f(nu), f(zr), f(zi), k, c(r), f(cond(nu + k - 1, z, d))))
    return lines


def iedge_table():
    lines = ["# nu zr zi k Ir Ii"]
    for k in range(5):
        v = mp.besseli(30 + k, mp.mpf("1e-8"))
        lines.append("30.0 1e-08 0.0 %d %s" % (k, c(v, lo=1e-320)))
    return lines


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, fn in [("besselk.txt", besselk_table), ("kunder.txt", kunder_table),
                     ("besseli.txt", besseli_table), ("iedge.txt", iedge_table), ("ratios.txt", ratio_table)]:
        with open(os.path.join(OUT, name), "w") as out:
            out.write("\n".join(fn()) + "\n")


if __name__ == "__main__":
    main()
