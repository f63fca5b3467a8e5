#!/usr/bin/python3
# References for the pulse parameters.
# trapezoids.txt: a trapezoid with linear ramps between a start level s and a far
#   level f (f > s positive-going, f < s negative-going), whose extremes are the two
#   levels. The histogram's bin centres give the levels: base = the bin centre next
#   to s, top = the one next to f (the plateaus hold the most samples); the timing
#   then follows from the straight ramps. Row: n, x[0..n-1], then
#   top base amp delay width rise fall slew overshoot undershoot.
# histogram.txt: noisy two-level samples; base and top as the fullest bin centres of
#   numpy.histogram(x, bins=101) in bins 0..49 (lowest on ties) and 100..51 (highest
#   on ties, bin 50 only when strictly fuller). Row: n, x, top, base.
import numpy as np

rng = np.random.default_rng(32114)


def trapezoid(s, f, a, r, w, d, b):
    # a samples at s, ramp of r steps up to f, w more samples at f, ramp of d steps
    # back, b more samples at s.
    x = [s] * a
    x += [s + (f - s) * k / r for k in range(1, r + 1)]
    x += [f] * w
    x += [f + (s - f) * k / d for k in range(1, d + 1)]
    x += [s] * b
    return np.array(x)


with open("tests/data/pulsetrigger/trapezoids.txt", "w") as out:
    out.write("# made by tests/gen/pulsetrigger/pulse_references.py\n")
    for case in range(12):
        s = rng.uniform(-2, 2)
        f = s + rng.choice([-1, 1]) * rng.uniform(0.5, 5)
        a, w, b = (int(v) for v in rng.integers(3, 12, 3))
        r, d = (int(v) for v in rng.integers(1, 9, 2))
        w = max(w, r + d + 2)  # the plateaus outnumber every ramp bin
        x = trapezoid(s, f, a, r, w, d, b)
        lo, hi = min(s, f), max(s, f)
        h = (hi - lo) / 101
        lowc, highc = lo + h / 2, hi - h / 2
        if f > s:
            top, base = highc, lowc
        else:
            top, base = lowc, highc
        amp = top - base
        # Levels as fractions of the way from s to f: for a negative pulse base is the
        # upper level and amp < 0, so l10 is again the level crossed first.
        frac = lambda L: (L - s) / (f - s)
        l10, l50, l90 = base + 0.1 * amp, base + 0.5 * amp, base + 0.9 * amp
        up = lambda L: (a - 1) + r * frac(L)           # rising ramp from sample a-1
        down = lambda L: (a + r + w - 1) + d * (1 - frac(L))  # falling ramp from the last plateau sample
        delay = up(l50)
        width = down(l50) - delay
        rise = up(l90) - up(l10)
        fall = down(l10) - down(l90)
        slew = 0.8 * amp / rise
        # The shoots are taken from the histogram's own upper and lower levels.
        over = hi - highc
        under = lowc - lo
        vals = [len(x)] + list(x) + [top, base, amp, delay, width, rise, fall, slew, over, under]
        out.write(" ".join(repr(float(v)) for v in vals) + "\n")

with open("tests/data/pulsetrigger/histogram.txt", "w") as out:
    out.write("# made by tests/gen/pulsetrigger/pulse_references.py\n")
    for case in range(10):
        n = int(rng.integers(50, 400))
        lo, hi = rng.uniform(-3, 0), rng.uniform(0.5, 3)
        x = np.where(rng.random(n) < rng.uniform(0.3, 0.7), hi, lo) + rng.normal(0, 0.05 * (hi - lo), n)
        x[0] = lo  # a positive-going start
        counts, edges = np.histogram(x, bins=101)
        # Keep away from exact edges: no sample within 1e-9 of an inner bin edge.
        assert min(np.min(np.abs(x - e)) for e in edges[1:-1]) > 1e-9
        centres = (edges[:-1] + edges[1:]) / 2
        bb = 0
        for i in range(1, 50):
            if counts[i] > counts[bb]:
                bb = i
        tt = 100
        for i in range(99, 50, -1):
            if counts[i] > counts[tt]:
                tt = i
        if counts[50] > counts[tt]:
            tt = 50
        vals = [n] + list(x) + [centres[tt], centres[bb]]
        out.write(" ".join(repr(float(v)) for v in vals) + "\n")
