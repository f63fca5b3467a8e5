# 2F1(a, b; c; x) for x in (0.5, 0.9] with |a|, |b|, |c|, |c - a - b| <= 8 and
# c - a - b at least 0.05 from an integer, where the rounding of c - a, c - b or
# c - a - b matters: c - a (or c - b) near a non-positive integer with c and a of
# unlike size, so that the difference rounds; c and b (or a) both near poles;
# c - a - b just beyond 0.05 from an integer with large a and b. mpmath at 40
# digits on the exact doubles (Debian's /usr/bin/python3), run from the top of the
# repository; rows: x a b c F.
import math, mpmath, random
mpmath.mp.dps = 40
r = random.Random(20261226)

def pick_x():  # mostly beyond 0.72, where the 1 - x transformation can be cheaper
    u = r.random()
    if u < 0.05: return r.choice([math.nextafter(0.5, 1), 0.5 + 1e-9])
    if u < 0.3: return r.uniform(0.70, 0.76)
    if u < 0.4: return r.choice([0.9, math.nextafter(0.9, 0), r.uniform(0.88, 0.9)])
    return r.uniform(0.72, 0.9)

def pole_offset(lo, hi): return r.choice([-1, 1]) * 10 ** r.uniform(lo, hi)

def pick_params():
    kind = r.randrange(3)
    if kind == 0:    # c - a near a pole, |c| beyond 2|a| so that the difference rounds
        a = r.uniform(0.05, 2.5) * r.choice([-1, 1])
        c = a - r.randint(3, 8) + pole_offset(-6, -2)
        b = r.uniform(-8, 8)
    elif kind == 1:  # c and a near poles: c - a near one too
        a = -r.randint(0, 7) + pole_offset(-10, -4)
        c = -r.randint(0, 8) + pole_offset(-5, -2)
        b = r.uniform(-8, 8)
    else:            # c - a - b just beyond 0.05 from an integer, large a and b
        a, b = r.uniform(4, 8) * r.choice([-1, 1]), r.uniform(4, 8) * r.choice([-1, 1])
        c = a + b + r.randint(-6, 6) + r.uniform(0.05, 0.07) * r.choice([-1, 1])
    if r.random() < 0.5: a, b = b, a
    return a, b, c

def nonpositive_int(v): return v <= 0 and abs(v - round(v)) < 1e-10

rows = []
while len(rows) < 1500:
    x = pick_x(); a, b, c = pick_params()
    e = c - a - b
    if max(abs(a), abs(b), abs(c), abs(e)) > 8 or abs(e - round(e)) < 0.05: continue
    if any(nonpositive_int(v) for v in (a, b, c, c - a, c - b)): continue
    v = mpmath.hyp2f1(a, b, c, x)
    if v == 0 or not mpmath.isfinite(v): continue
    rows.append((x, a, b, c, v))
with open('tests/data/specialfunc2/gauss_derived_rounding.txt', 'w') as f:
    for x, a, b, c, v in rows:
        f.write(f"{x!r} {a!r} {b!r} {c!r} {mpmath.nstr(v, 20)}\n")
