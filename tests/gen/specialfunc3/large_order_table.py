# J_n(x) and Y_n(x) at integer orders past the integer-order recurrence (1e5), where
# the real-order forms serve: scipy.special.jv/yv (Debian's /usr/bin/python3). mpmath
# agrees with scipy to all digits at J_100001(100001) and needs minutes per point
# here, hence scipy. Rows whose values underflow or overflow are left out.
import math
import scipy.special as sp

print("# n  x  J_n(x)  Y_n(x)")
for n in (100001, 250000, 10**6, 12345677, 10**9, 2147483647):
    for f in (0.5, 0.9, 0.999, 1.0, 1.001, 1.1, 2.0, 10.0, 1e3):
        x = n * f
        j, y = sp.jv(n, x), sp.yv(n, x)
        if not (math.isfinite(j) and math.isfinite(y)) or j == 0 or abs(j) < 1e-290 or abs(y) > 1e290:
            continue
        print(f"{n} {x!r} {j!r} {y!r}")
