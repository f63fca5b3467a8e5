#!/usr/bin/python3
"""True roots of unity for the plan tables, from mpmath at 40 digits.

Kind 1, stage twiddles e^(-2 pi i j k / L) of sampled (column j, row k) of each stage
of several plans; the factor lists follow the plan builder (kernel radices taken
greedily from the largest, the rest split into primes, then sorted ascending):
    1 n stage L r j k re im
Kind 2, direct-prime tables cos(2 pi k / p), -sin(2 pi k / p):
    2 p k cos msin
Kind 3, the Rader kernel spectrum G[k] = sum_j e^(-2 pi i op[j+1] / p) e^(-2 pi i j k/(p-1)) / (p-1)
of a few primes at sampled k, with op[j+1] = g^j mod p, g the smallest primitive root:
    3 p k re im
Kind 4, the split roots e^(-2 pi i k / n), 0 < k < n/4, of the even-length real route:
    4 n k re im
Rows of kinds 1, 2 and 4 are checked to one unit in the last place, kind 3 to a few
roundings of the kernel's size.
"""
import mpmath as mp

mp.mp.dps = 40
RADICES = [10, 43, 41, 37, 32, 31, 29, 19, 18, 17, 16, 14, 13, 11, 9, 8, 7, 5, 4, 3, 2]


def factors(n):
    f = []
    for r in RADICES:
        while n % r == 0:
            f.append(r)
            n //= r
    k = 3
    while n > 1 and k * k <= n:
        while n % k == 0:
            f.append(k)
            n //= k
        k += 2
    if n > 1:
        f.append(n)
    return sorted(f)


def root(t, L):
    # cospi/sinpi are exact on the axes, where the plan's entries are exact too.
    a = mp.mpf(2 * (t % L)) / L
    return mp.cospi(a), -mp.sinpi(a)


def smallest_root(p):
    phi = p - 1
    qs = [q for q in range(2, phi + 1) if phi % q == 0 and all(q % d for d in range(2, int(q ** 0.5) + 1))]
    for g in range(2, p):
        if all(pow(g, phi // q, p) != 1 for q in qs):
            return g


def main():
    out = ["# 1 n stage L r j k re im | 2 p k cos msin | 3 p k ReG ImG | 4 n k re im"]
    for n in (1 << 20, 1000, 4096, 15015, 100000, 112404, 10006, 1048572):
        f = factors(n)
        L = n
        for stage in range(len(f) - 1):
            r = f[stage]
            if r > 43:
                break
            m = L // r
            js = sorted({1, 2, m // 3, m // 2, m - 1} | set(range(1, m, max(1, m // 12))))
            ks = sorted({1, r // 2, r - 1})
            for j in js:
                for k in ks:
                    re, im = root(j * k, L)
                    out.append("1 %d %d %d %d %d %d %s %s" % (n, stage, L, r, j, k, mp.nstr(re, 20), mp.nstr(im, 20)))
            L = m
    for p in (23, 47):
        for k in range(p):
            c, s = root(k, p)
            out.append("2 %d %d %s %s" % (p, k, mp.nstr(c, 20), mp.nstr(s, 20)))
    for p in (53, 1009, 65537):
        g = smallest_root(p)
        N = p - 1
        op = [pow(g, j, p) for j in range(N)]
        seq = [mp.expjpi(-2 * mp.mpf(o) / p) for o in op]
        ks = sorted({0, 1, 2, N // 2, N - 1} | set(range(0, N, max(1, N // 7))))
        if p == 65537:
            ks = [0, 1, N // 3, N - 1]
        for k in ks:
            G = mp.fsum(seq[j] * mp.expjpi(-2 * mp.mpf(j * k % N) / N) for j in range(N)) / N
            out.append("3 %d %d %s %s" % (p, k, mp.nstr(G.real, 20), mp.nstr(G.imag, 20)))
    # Split roots of the even-length real route, e^(-2 pi i k / n) for 0 < k < n/4.
    for n in (64, 1000, 1024, 10006, 100000, 112404, 1 << 20):
        q = (n // 2 - 1) // 2
        for k in sorted({1, 2, q // 3, q // 2, q - 1, q} | set(range(1, q + 1, max(1, q // 9)))):
            re, im = root(k, n)
            out.append("4 %d %d %s %s" % (n, k, mp.nstr(re, 20), mp.nstr(im, 20)))
    with open("tests/data/fftengine/roots.txt", "w") as fh:
        fh.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
