# M(a, b, x) at random points, x in [-30, 30], a in [-5, 5], b in [-5, 8] away from
# the poles, by mpmath at 40 digits (Debian's /usr/bin/python3), run from the top of
# the repository; rows: x a b M.
import mpmath, random
mpmath.mp.dps = 40
random.seed(12)
rows = []
while len(rows) < 2000:
    x = random.uniform(-30, 30); a = random.uniform(-5, 5); b = random.uniform(-5, 8)
    if abs(b - round(b)) < 1e-3 and round(b) <= 0: continue
    v = mpmath.hyp1f1(a, b, x)
    if v == 0: continue
    rows.append((x, a, b, v))
with open('tests/data/specialfunc2/kummer_random.txt', 'w') as f:
    for x, a, b, v in rows:
        f.write(f"{x!r} {a!r} {b!r} {mpmath.nstr(v, 20)}\n")
