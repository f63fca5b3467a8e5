# I_r(x) for real orders r > 0 at large arguments (x from about max(25, r^2) up to
# 700), where Hankel's expansion serves: mpmath at 30 digits (Debian's
# /usr/bin/python3), run from the top of the repository; rows: r x I.
import mpmath, random

mpmath.mp.dps = 30
random.seed(5)
with open("tests/data/specialfunc2/besseli_large.txt", "w") as f:
    f.write("# r x I_r(x)\n")
    for i in range(600):
        r = random.choice([random.uniform(0, 5), random.uniform(5, 17), 2.5, 0.3, 12.7])
        lo = max(25, r * r)
        x = random.uniform(lo * 0.7, lo * 1.6) if random.random() < 0.6 else random.uniform(lo, 700)
        f.write(f"{r!r} {x!r} {mpmath.nstr(mpmath.besseli(r, x), 20)}\n")
