#!/usr/bin/python3
# Reference rows for 2F1 where c - a - b lies near an integer and 0.5 < x < 1, and
# where the running parameters of the series pass through zero, from mpmath at
# 40 digits. Run from the repository root:
#   /usr/bin/python3 tests/gen/specialfunc2/method_boundaries.py
import random
import mpmath as mp

mp.mp.dps = 40
rnd = random.Random(4401)
rows = []
# c - a - b = k + delta with small delta, x toward 1
while len(rows) < 120:
    a = rnd.uniform(-12, 12)
    b = rnd.uniform(-12, 12)
    k = rnd.randint(-4, 4)
    delta = rnd.choice([0.0, 1e-10, -1e-10, 2e-9, -2e-9, 3e-8, -3e-8, 1e-6, -1e-6, 2e-5, -2e-5, 1e-3, -1e-3, 2e-2])
    c = a + b + k + delta
    x = 1 - 10 ** rnd.uniform(-13, -0.35)
    v = mp.hyp2f1(a, b, c, x)
    if not mp.isfinite(v) or abs(v) > 1e290 or abs(v) < 1e-290:
        continue
    rows.append((a, b, c, x, v))
# large negative parameters, whose series terms dip where a running parameter
# nears 0 and grow again until the running c turns positive
while len(rows) < 160:
    a = rnd.uniform(-20, -8)
    b = rnd.uniform(-20, -8)
    c = a + b + rnd.uniform(-6, 6)
    x = rnd.uniform(0.3, 0.9)
    v = mp.hyp2f1(a, b, c, x)
    if not mp.isfinite(v) or abs(v) > 1e290 or abs(v) < 1e-290:
        continue
    rows.append((a, b, c, x, v))
# larger parameters near an integer excess, where a step of the continued
# equation would cancel through its binomial-like terms
for a, b, c, x in [(-18.455821978880998, -45.6794807044248, 57.886379296801934, 0.9950366182104866),
                   (30.090843207775578, -23.0521085974, 44.05831412587641, 0.9993146868169683),
                   (40.5, 38.25, 80.75 + 1e-6, 0.97), (-35.2, 20.1, -13.1 - 2e-3, 0.999)]:
    rows.append((a, b, c, x, mp.hyp2f1(a, b, c, x)))
with open('tests/data/specialfunc2/boundaries_gauss.txt', 'w') as f:
    f.write('# a b c x 2F1(a,b;c;x)\n')
    for r in rows:
        f.write(' '.join(repr(float(t)) for t in r[:4]) + ' ' + mp.nstr(r[4], 20, min_fixed=-1, max_fixed=-1) + '\n')

# Tricomi's U below DBL_EPSILON with c away from an integer: U tends to
# Γ(1 - c)/Γ(1 + a - c) (c < 1) or grows like x^(1 - c).
rows = []
while len(rows) < 40:
    a = rnd.uniform(-10, 10)
    c = rnd.uniform(-10, 10)
    if abs(c - round(c)) < 1e-3:
        continue
    x = 10 ** rnd.uniform(-300, -15.7)
    v = mp.re(mp.hyperu(a, c, x))
    if not mp.isfinite(v) or abs(v) > 1e290 or abs(v) < 1e-290:
        continue
    rows.append((a, c, x, v))
with open('tests/data/specialfunc2/boundaries_tricomi.txt', 'w') as f:
    f.write('# a c x U(a,c,x)\n')
    for r in rows:
        f.write(' '.join(repr(float(t)) for t in r[:3]) + ' ' + mp.nstr(r[3], 20, min_fixed=-1, max_fixed=-1) + '\n')
