#!/usr/bin/python3
# Vector p-norms of vectors whose elements lie near the ends of the double range,
# where the plain sums of |x|^p overflow or underflow although the norm itself is an
# ordinary double. Exact values by mpmath at 50 digits:
#   /usr/bin/python3 tests/gen/lu/make_extreme_vnorms.py tests/data/lu
# Line: n x p norm (complex elements as re, im pairs).
import sys
import numpy as np
import mpmath as mp

mp.mp.dps = 50
out = sys.argv[1] if len(sys.argv) > 1 else "tests/data/lu"
rng = np.random.default_rng(20261226)


def norm(x, p):
    mags = [mp.sqrt(mp.mpf(float(z.real)) ** 2 + mp.mpf(float(z.imag)) ** 2) for z in x]
    if p == np.inf:
        return max(mags)
    if p == -np.inf:
        return min(mags)
    return mp.fsum(m ** p for m in mags) ** (1 / mp.mpf(p))


def flat(x, cx):
    if cx:
        return [v for z in x for v in (z.real, z.imag)]
    return list(x.real)


for cx, name in ((False, "vnorms_extreme.txt"), (True, "cxvnorms_extreme.txt")):
    rows = []
    for scale in (1e200, 1e-200, 1e300, 1e-300):
        for n in (1, 3, 20):
            x = rng.standard_normal(n) + (1j * rng.standard_normal(n) if cx else 0)
            x = x * scale
            for p in (np.inf, -np.inf, 1.0, 2.0, 3.0, 0.5, -1.5):
                v = float(norm(x, p))
                rows.append(" ".join([str(n)] + [repr(float(v_)) for v_ in flat(x, cx)] + [repr(float(p)), repr(v)]))
    with open(f"{out}/{name}", "w") as f:
        f.write("# n x p p-norm of x (mpmath, 50 digits)\n")
        f.write("\n".join(rows) + "\n")
