#!/usr/bin/python3
# Scaled K(nu, z) = exp(z) K(nu, z) for orders above the uniform-expansion
# threshold at |z| where the Airy argument of the expansion leaves Ai's range.
# Columns: nu, Re z, Im z, Re ref, Im ref.  Run with Debian's python3 + mpmath.
import mpmath as mp
mp.mp.dps = 40
pts = [
    (86.0, mp.mpf(8e8) * mp.cos(1.2), mp.mpf(8e8) * mp.sin(1.2)),
    (100.0, mp.mpf(1e9) * mp.cos(1.5708), mp.mpf(1e9) * mp.sin(1.5708)),
    (266.8, mp.mpf('124383.6'), mp.mpf('989111388.8')),
    (86.0, mp.mpf(5e8) * mp.cos(1.2), mp.mpf(5e8) * mp.sin(1.2)),
]
print("# nu re(z) im(z) re(exp(z)K) im(exp(z)K)")
for nu, x, y in pts:
    x, y = float(x), float(y)  # the test passes these doubles
    z = mp.mpc(x, y)
    v = mp.exp(z) * mp.besselk(nu, z)
    print("%.17g %.17g %.17g %.17g %.17g" % (nu, x, y, float(v.real), float(v.imag)))
