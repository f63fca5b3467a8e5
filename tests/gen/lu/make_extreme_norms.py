#!/usr/bin/python3
# Matrix norms and condition numbers of square matrices whose elements lie near the
# ends of the double range (moduli about 1e+-200 and 1e+-300), where a modulus or a sum
# of squares taken plainly overflows or underflows although the norm is an ordinary
# double. Exact values by mpmath at 50 digits:
#   /usr/bin/python3 tests/gen/lu/make_extreme_norms.py tests/data/lu
# Line: n A norm(2) norm(1) norm(fro) norm(inf) cond(2) cond(1) cond(fro) cond(inf)
# (complex elements as re, im pairs).
import sys
import numpy as np
import mpmath as mp

mp.mp.dps = 50
out = sys.argv[1] if len(sys.argv) > 1 else "tests/data/lu"
rng = np.random.default_rng(20261228)


def norms(M, cx):
    n = M.rows
    absm = [[abs(M[i, j]) for j in range(n)] for i in range(n)]
    one = max(mp.fsum(absm[i][j] for i in range(n)) for j in range(n))
    inf = max(mp.fsum(absm[i][j] for j in range(n)) for i in range(n))
    fro = mp.sqrt(mp.fsum(absm[i][j] ** 2 for i in range(n) for j in range(n)))
    s = (mp.svd_c if cx else mp.svd_r)(M, compute_uv=False)
    sv = sorted([abs(s[i]) for i in range(n)], reverse=True)
    return sv, one, fro, inf


def flat(a, cx):
    if cx:
        return [v for z in a.ravel() for v in (z.real, z.imag)]
    return list(a.ravel())


for cx, name in ((False, "norms_extreme.txt"), (True, "cxnorms_extreme.txt")):
    rows = []
    for scale in (1e200, 1e-200, 1e300, 1e-300):
        for n in (1, 3):
            a = rng.standard_normal((n, n)) + (1j * rng.standard_normal((n, n)) if cx else 0)
            a = a * scale
            M = mp.matrix([[mp.mpc(complex(z)) if cx else mp.mpf(float(z)) for z in r] for r in a])
            sv, one, fro, inf = norms(M, cx)
            _, ione, ifro, iinf = norms(M ** -1, cx)
            vals = [sv[0], one, fro, inf, sv[0] / sv[-1], one * ione, fro * ifro, inf * iinf]
            rows.append(" ".join([str(n)] + [repr(float(v)) for v in flat(a, cx)] + [repr(float(v)) for v in vals]))
    with open(f"{out}/{name}", "w") as f:
        f.write("# n A norm(2) norm(1) norm(fro) norm(inf) cond(2) cond(1) cond(fro) cond(inf) (mpmath, 50 digits)\n")
        f.write("\n".join(rows) + "\n")
