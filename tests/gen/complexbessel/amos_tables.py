#!/usr/bin/python3
"""Writes the coefficient tables of the complex Bessel engine into
core/source/specialFunc/AmosCoefficientTables.h, each entry derived from its
definition with mpmath at 40 digits and rounded to the nearest double.

    amos_tables.py            rewrite the header in the source tree
    amos_tables.py --check    exit 1 unless the committed header matches
"""
import os
import sys
from fractions import Fraction as F

import mpmath as mp

mp.mp.dps = 40

HERE = os.path.dirname(os.path.abspath(__file__))
TARGET = os.path.join(HERE, "..", "..", "..", "core", "source", "specialFunc",
                      "AmosCoefficientTables.h")


def d(x):
    """The double nearest the 40-digit value, printed so that it reads back exactly."""
    return repr(float(mp.mpf(x)))


def ln_gamma_of_integers():
    # ln Gamma(k) = ln((k - 1)!), k = 1 ... 100
    return [mp.log(mp.factorial(k - 1)) for k in range(1, 101)]


def stirling_terms():
    # B_2k / (2k (2k - 1)), k = 1 ... 22: the coefficients of z^(1 - 2k) in
    # ln Gamma(z) - (z - 1/2) ln z + z - ln(2 pi)/2
    return [mp.bernoulli(2 * k) / (2 * k * (2 * k - 1)) for k in range(1, 23)]


def temme_g1_terms():
    # (1/Gamma(1 + x) - 1/Gamma(1 - x)) / (2x) = sum_k c_2k x^(2k - 2), where
    # 1/Gamma(z) = sum_k c_k z^k; the c_2k, k = 1 ... 8, from the Taylor series of
    # 1/Gamma at 0 taken with extra working digits.
    with mp.workdps(80):
        c = mp.taylor(mp.rgamma, 0, 17)
    return [c[2 * k] for k in range(1, 9)]


# ---------------------------------------------------------------------------
# Uniform asymptotic expansions for large order.
#
# Debye polynomials (DLMF 10.41.10): u_0 = 1,
#   u_{k+1}(t) = t^2 (1 - t^2) u_k'(t) / 2 + (1/8) int_0^t (1 - 5 s^2) u_k(s) ds,
# computed exactly in rationals. u_k(t) / t^k is a polynomial of degree k in t^2;
# the tables hold its k + 1 coefficients, highest power first.

def debye_polynomials(kmax):
    # Each u_k as {power of t: coefficient}.
    polys = [{0: F(1)}]
    for _ in range(kmax):
        u = polys[-1]
        nxt = {}
        for p, c in u.items():
            if p > 0:  # t^2 (1 - t^2) p c t^(p-1) / 2
                nxt[p + 1] = nxt.get(p + 1, 0) + F(p) * c / 2
                nxt[p + 3] = nxt.get(p + 3, 0) - F(p) * c / 2
            nxt[p + 1] = nxt.get(p + 1, 0) + c / 8 / (p + 1)
            nxt[p + 3] = nxt.get(p + 3, 0) - 5 * c / 8 / (p + 3)
        polys.append({p: c for p, c in nxt.items() if c != 0})
    return polys


def debye_coefficients(kmax):
    # u_k(t) / t^k = sum_m a_m (t^2)^m, m = 0 ... k; written for m = k down to 0.
    out = []
    for k, u in enumerate(debye_polynomials(kmax)):
        out += [u.get(k + 2 * m, F(0)) for m in range(k, -1, -1)]
    return out


def airy_u_v(kmax):
    # The coefficients of the Airy-function expansions (DLMF 9.7.2):
    # u_0 = v_0 = 1, u_k = (6k-5)(6k-3)(6k-1) / ((2k-1) 216 k) u_{k-1},
    # v_k = -(6k+1)/(6k-1) u_k.
    u, v = [F(1)], [F(1)]
    for k in range(1, kmax + 1):
        u.append(F((6 * k - 5) * (6 * k - 3) * (6 * k - 1), (2 * k - 1) * 216 * k) * u[-1])
        v.append(-F(6 * k + 1, 6 * k - 1) * u[-1])
    return u, v


# Power series in s = w^2 = 1 - (z/nu)^2, exact rationals, truncated at N terms.
NS = 60


def s_mul(a, b):
    c = [F(0)] * NS
    for i, x in enumerate(a):
        if x:
            for j in range(NS - i):
                c[i + j] += x * b[j]
    return c


def s_pow(q, a):
    # q^a for q(0) = 1: n f_n = sum_{k=1}^n (a k - (n - k)) q_k f_{n-k}.
    f = [F(1)] + [F(0)] * (NS - 1)
    for n in range(1, NS):
        f[n] = sum((a * k - (n - k)) * q[k] * f[n - k] for k in range(1, n + 1)) / n
    return f


def airy_type_series():
    """Taylor coefficients in s = w^2 of zeta/w^2, A_1 ... A_6 and B_0 ... B_6.

    With w = sqrt(1 - z^2), (2/3) zeta^(3/2) = artanh(w) - w = w^3 h(s),
    h(s) = sum_m s^m / (2m + 3) (DLMF 10.20.2), so zeta = s (3h/2)^(2/3) and,
    writing q = 3h (q(0) = 1), zeta / s = 2^(-2/3) q^(2/3) and
    zeta^(-3j/2) = s^(-3j/2) (q/2)^(-j). The coefficient functions (DLMF 10.20.11)
      A_k = sum_{j=0}^{2k} (3/2)^j v_j zeta^(-3j/2) U_{2k-j}(1/w),
      B_k = -zeta^(-1/2) sum_{j=0}^{2k+1} (3/2)^j u_j zeta^(-3j/2) U_{2k-j+1}(1/w)
    then become Laurent series in s with integer powers; their negative powers
    cancel (A_k and B_k are analytic at zeta = 0) and what is left is exact in
    rationals, B_k carrying the factor 2^(1/3) of zeta^(-1/2).
    """
    q = [F(3, 2 * m + 3) for m in range(NS)]
    gama = s_pow(q, F(2, 3))                 # times 2^(-2/3)
    qinv = s_pow(q, F(-1))
    qm13 = s_pow(q, F(-1, 3))                # zeta^(-1/2) = 2^(1/3) s^(-1/2) q^(-1/3)
    u, v = airy_u_v(14)
    U = debye_polynomials(14)
    # (q/2)^(-j) (3/2)^j ... : (3/2)^j zeta^(-3j/2) = s^(-3j/2) (3/2)^j 2^j q^(-j) = s^(-3j/2) 3^j q^(-j)
    qpow = [[F(1)] + [F(0)] * (NS - 1)]
    for j in range(1, 15):
        qpow.append(s_mul(qpow[-1], qinv))

    def laurent_term(coef, j, n, extra_half):
        # coef 3^j q^-j s^(-3j/2) U_n(1/w) s^(-extra_half/2), U_n(1/w) = sum_p c_p w^(-p);
        # returns {power of s: series} as one Laurent series (dict power -> coefficient)
        out = {}
        for p, c in U[n].items():
            twice = -3 * j - p - extra_half      # power of s, doubled
            assert twice % 2 == 0
            sh = twice // 2
            for i, x in enumerate(qpow[j]):
                if x:
                    out[sh + i] = out.get(sh + i, 0) + coef * 3 ** j * c * x
        return out

    def add(acc, t):
        for p, c in t.items():
            acc[p] = acc.get(p, 0) + c

    def taylor(acc, what):
        for p, c in acc.items():
            assert p >= 0 or c == 0, (what, p)
        return [acc.get(m, F(0)) for m in range(30)]

    alfa = []
    for k in range(1, 7):
        acc = {}
        for j in range(0, 2 * k + 1):
            add(acc, laurent_term(v[j], j, 2 * k - j, 0))
        alfa.append(taylor(acc, "A%d" % k))
    beta = []
    for k in range(0, 7):
        acc = {}
        for j in range(0, 2 * k + 2):
            add(acc, laurent_term(u[j], j, 2 * k + 1 - j, 1))
        # times -q^(-1/3) (and 2^(1/3), applied in floating point)
        ser = [F(0)] * (NS + 40)
        lo = min(acc)
        for p, c in acc.items():
            for i, x in enumerate(qm13):
                if p + i < 30 and x:
                    ser[p + i - lo] += -c * x
        full = {p: ser[p - lo] for p in range(lo, 30)}
        beta.append(taylor(full, "B%d" % k))
    # Laurent terms of acc are only exact up to power NS - 1 + min power; check room.
    return gama[:30], alfa, beta


def verify_airy_type(gama, alfa, beta):
    """The truncated series against the closed forms of zeta, A_k and B_k at
    w^2 = 0.1 and 0.25 (60 digits; real points keep the branches of the closed
    forms unambiguous): a wrong derivation stops the generator."""
    u, v = airy_u_v(14)
    U = debye_polynomials(14)
    with mp.workdps(60):
        for s, rel in ((mp.mpf("0.1"), mp.mpf("1e-25")), (mp.mpf("0.25"), mp.mpf("1e-16"))):
            w = mp.sqrt(s)
            zeta = (mp.mpf(3) / 2 * (mp.atanh(w) - w)) ** (mp.mpf(2) / 3)
            t = 1 / w

            def up(n):
                return sum(mp.mpf(c.numerator) / c.denominator * t ** p for p, c in U[n].items())

            def ser(coeffs, scale=1):
                return scale * sum(mp.mpf(c.numerator) / c.denominator * s ** m for m, c in enumerate(coeffs))

            checks = [(zeta, ser(gama, mp.cbrt(2) ** -2) * s)]
            for k in range(1, 7):
                a = sum(mp.mpf(1.5) ** j * mp.mpf(v[j].numerator) / v[j].denominator * zeta ** (-1.5 * j)
                        * up(2 * k - j) for j in range(2 * k + 1))
                checks.append((a, ser(alfa[k - 1])))
            for k in range(0, 7):
                b = -zeta ** -0.5 * sum(mp.mpf(1.5) ** j * mp.mpf(u[j].numerator) / u[j].denominator
                                       * zeta ** (-1.5 * j) * up(2 * k - j + 1) for j in range(2 * k + 2))
                checks.append((b, ser(beta[k], mp.cbrt(2))))
            for exact, series in checks:
                assert abs(exact - series) <= rel * abs(exact), (s, exact, series)


def block(name, values, comment):
    lines = ["// " + comment, "static const double %s[%d] = {" % (name, len(values))]
    row = []
    for v in values:
        row.append(d(v) + ",")
        if len(row) == 3:
            lines.append("    " + " ".join(row))
            row = []
    if row:
        lines.append("    " + " ".join(row))
    lines.append("};")
    return "\n".join(lines) + "\n"


def render():
    out = [
        "// Generated by tests/gen/complexbessel/amos_tables.py from the definitions of the",
        "// coefficients (mpmath, 40 digits, rounded to the nearest double). Do not edit:",
        "// rerun the script.",
        "#pragma once",
        "",
        "namespace kx {",
        "namespace amos {",
        "",
        block("kLnGammaOfInteger", ln_gamma_of_integers(),
              "ln Gamma(k) = ln((k - 1)!), k = 1 ... 100"),
        block("kStirling", stirling_terms(),
              "Stirling series of ln Gamma: B_2k / (2k (2k - 1)), k = 1 ... 22"),
        block("kTemmeG1", temme_g1_terms(),
              "(1/Gamma(1 + x) - 1/Gamma(1 - x)) / (2x) in powers of x^2: c_2k of 1/Gamma(z) = sum c_k z^k"),
        uniform_blocks(),
        "}  // namespace amos",
        "}  // namespace kx",
        "",
    ]
    return "\n".join(out)


def uniform_blocks():
    two13 = mp.cbrt(2)
    u, v = airy_u_v(13)
    gama, alfa, beta = airy_type_series()
    verify_airy_type(gama, alfa, beta)
    return "".join([
        "// zunik_: the Debye polynomials u_0 ... u_14 (DLMF 10.41.10), each as the\n"
        "// coefficients in t^2 of u_k(t) / t^k, highest power first (k + 1 per polynomial).\n",
        "namespace zunik {\n",
        block("c__", [mp.mpf(c.numerator) / c.denominator for c in debye_coefficients(14)],
              "u_0 ... u_14"),
        "}  // namespace zunik\n\n",
        "// zunhj_: the Airy-type expansion.\n",
        "namespace zunhj {\n",
        block("c__", [mp.mpf(c.numerator) / c.denominator for c in debye_coefficients(13)],
              "The same polynomials u_0 ... u_13"),
        block("ar", [mp.mpf(1.5) ** k * c.numerator / c.denominator for k, c in enumerate(u)],
              "(3/2)^k u_k, k = 0 ... 13, u_k of the Airy-function expansions (DLMF 9.7.2)"),
        block("br", [mp.mpf(1.5) ** k * c.numerator / c.denominator for k, c in enumerate(v)],
              "(3/2)^k v_k, k = 0 ... 13"),
        block("gama", [c.numerator / mp.mpf(c.denominator) / two13 ** 2 for c in gama],
              "zeta / w^2 in powers of w^2 = 1 - (z/nu)^2, 30 terms (DLMF 10.20.2)"),
        block("alfa", [c.numerator / mp.mpf(c.denominator) for blk in alfa for c in blk],
              "A_1 ... A_6 of the Airy-type expansion (DLMF 10.20.10) in powers of w^2,\n"
              "// 30 terms each"),
        block("beta", [two13 * c.numerator / mp.mpf(c.denominator) for blk in beta for c in blk],
              "B_0 ... B_6 of the Airy-type expansion in powers of w^2, 30 terms each"),
        "}  // namespace zunhj\n",
    ])


def main():
    text = render()
    if "--check" in sys.argv[1:]:
        with open(TARGET) as f:
            if f.read() != text:
                print("AmosCoefficientTables.h differs from what the generator writes")
                return 1
        return 0
    with open(TARGET, "w") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
