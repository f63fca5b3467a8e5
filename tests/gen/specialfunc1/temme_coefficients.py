#!/usr/bin/python3
# Taylor coefficients in eta of the first terms c_k(eta) of the uniform asymptotic
# expansion of the regularised incomplete gamma function for large shape a:
#   Q(a, x) = erfc(eta·sqrt(a/2))/2 + e^(-a·eta²/2)/sqrt(2πa) · Σ_k c_k(eta)/a^k,
# lambda = x/a = 1 + mu, eta²/2 = mu - ln(1 + mu), sign(eta) = sign(mu);
# c_0 = 1/mu - 1/eta and c_k = c_{k-1}'(eta)/eta + (-1)^k g_k/mu, with g_k the
# coefficients of the Stirling series of Γ*(a) = Γ(a)/(sqrt(2π/a)(a/e)^a).
# Power series are truncated at degree N and handled with exact rationals.
# Run as a script it prints the coefficient tables (lowest degree first) and checks
# Q against mpmath; make_tables.py imports it for shapes beyond mpmath's reach.
from fractions import Fraction as F
import mpmath as mp

N = 30
K = 5


def mul(a, b):
    out = [F(0)] * (N + 1)
    for i, x in enumerate(a):
        if x:
            for j in range(N + 1 - i):
                out[i + j] += x * b[j]
    return out


def inv(a):  # 1/a, a[0] != 0
    out = [F(0)] * (N + 1)
    out[0] = 1 / a[0]
    for n in range(1, N + 1):
        out[n] = -sum(a[k] * out[n - k] for k in range(1, n + 1)) / a[0]
    return out


def sqrt1(a):  # sqrt of a series with a[0] = 1, by Newton on s² = a
    s = [F(1)] + [F(0)] * N
    for _ in range(7):
        s = [(x + y) / 2 for x, y in zip(s, mul(a, inv(s)))]
    return s


def compose(f, g):  # f(g(eta)), g[0] = 0
    out = [F(0)] * (N + 1)
    p = [F(1)] + [F(0)] * N
    for c in f:
        out = [o + c * q for o, q in zip(out, p)]
        p = mul(p, g)
    return out


# eta = mu·h(mu), h = sqrt(2(mu - ln(1+mu))/mu²) = sqrt(1 - 2mu/3 + 2mu²/4 - ...)
inner = [F(2 * (-1) ** k, k + 2) for k in range(N + 1)]  # 2·Σ (-1)^k mu^k/(k+2)
h = sqrt1(inner)
# Reversion: mu = eta·m(eta) with m = 1/h(mu(eta)); iterate m <- 1/h(eta·m).
m = [F(1)] + [F(0)] * N
for _ in range(N + 2):
    mu = [F(0)] + m[:N]
    m = inv(compose(h, mu))
eta_over_mu = inv(m)  # eta/mu as a series in eta
# Stirling coefficients of Γ*(a): 1, 1/12, 1/288, -139/51840, -571/2488320, ...
g = [F(1), F(1, 12), F(1, 288), F(-139, 51840), F(-571, 2488320), F(163879, 209018880)]

c = []
# c0 = (1/eta)·(eta/mu - 1)
c0 = eta_over_mu[1:] + [F(0)]
c.append(c0)
for k in range(1, K):
    prev = c[-1]
    der = [(i + 1) * prev[i + 1] for i in range(N)] + [F(0)]
    bracket = [d + (-1) ** k * g[k] * e for d, e in zip(der, eta_over_mu)]
    assert bracket[0] == 0
    c.append(bracket[1:] + [F(0)])

mp.mp.dps = 50


def temme_pq(a, x, nk=K):
    """(P, Q) from the expansion with nk terms, each side computed directly."""
    a, x = mp.mpf(a), mp.mpf(x)
    mu = x / a - 1
    eta = mp.sign(mu) * mp.sqrt(2 * (mu - mp.log1p(mu)))
    s = sum(mp.polyval([mp.mpf(v.numerator) / v.denominator for v in reversed(c[k][:N - 4 * k])], eta) / a ** k
            for k in range(nk))
    r = mp.exp(-a * eta ** 2 / 2) / mp.sqrt(2 * mp.pi * a) * s
    y = eta * mp.sqrt(a / 2)
    return mp.erfc(-y) / 2 - r, mp.erfc(y) / 2 + r


def temme_q(a, x, nk):
    return temme_pq(a, x, nk)[1]


def main():
    for k, ck in enumerate(c):
        print("c%d:" % k, ", ".join(repr(float(v)) for v in ck[:N - 4 * k]))
    for a, x in ((1e4, 1e4), (1e4, 1.02e4), (1e4, 0.97e4), (1e5, 1.001e5)):
        ref = mp.gammainc(a, x, mp.inf, regularized=True)
        print(a, x, [mp.nstr((temme_q(a, x, nk) - ref) / ref, 3) for nk in range(1, K + 1)])


if __name__ == "__main__":
    main()
