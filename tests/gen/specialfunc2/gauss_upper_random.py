# 2F1(a, b; c; x) at random points for x in [0.5, 0.95] (a few in [0.3, 0.5] and
# [0.95, 0.99]): small parameters, c - a - b near an integer, negative and large
# parameters; by mpmath at 50 digits (Debian's /usr/bin/python3), run from the top
# of the repository; rows: x a b c F.
import mpmath, random
mpmath.mp.dps = 50
random.seed(1226)
rows = []
def pick_x():
    u = random.random()
    if u < 0.1: return random.uniform(0.3, 0.5)
    if u < 0.2: return random.uniform(0.95, 0.99)
    return random.uniform(0.5, 0.95)
def pick_params():
    kind = random.randrange(5)
    if kind == 0:    # small, either sign
        a, b, c = (random.uniform(-5, 5) for _ in range(3))
    elif kind == 1:  # positive, the usual case
        a, b, c = (random.uniform(0, 6) for _ in range(3))
    elif kind == 2:  # c - a - b near an integer, on either side
        a, b = random.uniform(-5, 5), random.uniform(-5, 5)
        n = random.randint(-3, 4)
        c = a + b + n + random.choice((-1, 1)) * 10 ** random.uniform(-12, -1)
    elif kind == 3:  # large
        a, b, c = (random.uniform(-20, 20) for _ in range(3))
    else:            # c - a - b moderately near an integer, moderate parameters
        a, b = random.uniform(0, 10), random.uniform(0, 10)
        c = a + b + random.randint(-2, 3) + random.uniform(-0.2, 0.2)
    return a, b, c
while len(rows) < 1500:
    x = pick_x(); a, b, c = pick_params()
    if c <= 0 and abs(c - round(c)) < 1e-3: continue
    if any(v <= 0 and abs(v - round(v)) < 1e-3 for v in (a, b)): continue
    try:
        v = mpmath.hyp2f1(a, b, c, x)
    except Exception:
        continue
    if v == 0 or abs(v) > 1e250 or abs(v) < 1e-250: continue
    rows.append((x, a, b, c, v))
with open('tests/data/specialfunc2/gauss_upper_random.txt', 'w') as f:
    for x, a, b, c, v in rows:
        f.write(f"{x!r} {a!r} {b!r} {c!r} {mpmath.nstr(v, 20)}\n")
