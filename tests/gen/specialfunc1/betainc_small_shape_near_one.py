# I_x(a, b) for one large shape a in [100, 1e6] beside a small one b <= 1 (down to
# subnormal), at x = 1 - y with a·y in [0.01, 1.2]: where Temme's expansion in incomplete
# gammas takes Γ(b, z) at z = a·y below 1; then 24 rows with y from 3e-16 to 1/a, down
# to the side above the mean a/(a + b). Half the rows are swapped to I_y(b, a).
# mpmath (Debian's /usr/bin/python3): I_x(a, b) = 1 - I_y(b, a), the latter from
# y^b x^a / (b B(a, b)) · 2F1(a + b, 1; b + 1; y), positive terms that fall fast for
# a·y of order 1; the working precision grows with -log10 b to carry the subtraction.
# Rows: a b x I_x(a, b).
import math
import random

import mpmath
from mpmath import mpf


def lower(a, b, x, y):
    lp = a * mpmath.log(x) + b * mpmath.log(y) - mpmath.log(a) - mpmath.log(mpmath.beta(a, b))
    s = t = mpf(1)
    n = 0
    while True:
        t *= (a + b + n) * x / (a + 1 + n)
        s += t
        n += 1
        if t < s * mpf(10) ** -(mpmath.mp.dps - 5):
            return mpmath.exp(lp) * s


random.seed(20261227)
rows = 0
while rows < 72:
    a = 10 ** random.uniform(2, 6)
    b = random.choice([10 ** random.uniform(-318, -300), 10 ** random.uniform(-20, -1), random.uniform(0.01, 1),
                       1 - 10 ** random.uniform(-12, -1)])
    x = 1 - (random.uniform(0.01, 1.2) / a if rows < 48 else 10 ** random.uniform(-15.5, -math.log10(a)))
    if x == 1:
        continue
    mpmath.mp.dps = 40 + int(max(0, -mpmath.log10(b)))
    xm = mpf(x)
    v = 1 - lower(mpf(b), mpf(a), 1 - xm, xm)
    if v < mpf("1e-300"):
        continue
    mpmath.mp.dps = 30
    if rows % 2:  # 1 - x is exact for x above 1/2
        print(repr(b), repr(a), repr(1 - x), mpmath.nstr(1 - v, 20))
    else:
        print(repr(a), repr(b), repr(x), mpmath.nstr(v, 20))
    rows += 1
