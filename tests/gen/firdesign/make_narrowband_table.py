#!/usr/bin/python3
"""Expected choices of the narrow-band (interpolated) FIR design, computed from the
method's own rules with numpy, independently of the library: the reduction to a
lowpass prototype, Kaiser's length estimate N = (-20 log10 sqrt(d1 d2) - 13) /
(14.6 df / fsr) (not scipy's kaiserord, which is a different estimate), the choice
of the interpolation factor L, and the 110 % start for lengths above 100.

Run once with Debian's /usr/bin/python3; writes tests/data/firdesign/narrowband.txt:

  fsr fp fs fc rp Ar type  outType L Mstart Istart

The tests check the realised response of each design themselves (pass band within
rp, stop band below 10^(-Ar/20) on a 65536-point DFT grid).
"""
import math
import os

out = os.path.join(os.path.dirname(__file__), "..", "..", "data", "firdesign", "narrowband.txt")


def kaiser(d12, df, fsr):
    return int((-20 * math.log10(math.sqrt(d12)) - 13) / (14.6 * df / fsr))


def lowpass_lengths(fsr, fp, fs, rp, rs):
    L = math.floor(0.5 + fsr / (fp + fs + math.sqrt((fs - fp) * fsr)))
    while L * fs >= fsr / 2:
        L -= 1
    it = 0 if L == 1 else kaiser(0.5 * rp * rs, fsr / L - fs - fp, fsr)
    mt = kaiser(0.5 * rp * rs, L * fs - L * fp, fsr)
    n1 = kaiser(rp * rs, fs - fp, fsr)
    if mt + it >= n1:
        return 1, n1, 0
    return L, mt, it


def model_freq(fsr, fc, fs, i):
    e = i * fc
    k = 0
    while e - k * fsr > fsr:
        k += 1
    fcm, num = e - k * fsr, 2 * k + 1
    if fcm > fsr / 2:
        fcm, num = fsr - fcm, num + 1
    if fcm + i * fs >= fsr / 2 or fcm - i * fs <= 0:
        return 0.0, 0
    return fcm, num


def band_lengths(fsr, fp, fs, fc, rp, rs):
    best = (1, kaiser(rp * rs, fs - fp, fsr), 0)
    for i in range(2, int(0.25 * fsr / fs) + 1):
        fcm, num = model_freq(fsr, fc, fs, i)
        if num == 0:
            continue
        mt = kaiser(0.5 * rp * rs, i * (fs - fp), fsr)
        if num == 1:
            cur = (fsr - 2 * fcm) / i - fs - fp
        elif num == i:
            cur = 2 * fcm / i - fs - fp if i % 2 else (fsr - 2 * fcm) / i - fs - fp
        else:
            cur = (fsr - 2 * fcm) / i - fs - fp if fcm > fsr / 4 else 2 * fcm / i - fs - fp
        it = kaiser(0.5 * rp * rs, cur, fsr)
        if mt + it < best[1] + best[2]:
            best = (i, mt, it)
    return best


def design(fsr, fp, fs, fc, rp, Ar, typ):
    rs = 10 ** (-Ar / 20)
    out = typ
    if typ == 0 and fp > fsr / 4:
        fp, fs, rp, rs, out = fsr / 2 - fs, fsr / 2 - fp, rs, rp, 4
    elif typ == 1:
        fp, fs = fsr / 2 - fp, fsr / 2 - fs
        if fp > fsr / 4:
            fp, fs, rp, rs, out = fsr / 2 - fs, fsr / 2 - fp, rs, rp, 5
    elif typ == 2:
        fp, fs = fp / 2, fs / 2
    elif typ == 3:
        fp, fs, rp, rs = fs / 2, fp / 2, rs, rp
    if typ < 2:
        L, mt, it = lowpass_lengths(fsr, fp, fs, rp, rs)
    else:
        L, mt, it = band_lengths(fsr, fp, fs, fc, rp, rs)
    grow = lambda n: int(1.1 * n) if n > 100 else n
    return out, L, grow(mt), grow(it)


cases = [
    # lowpass: wide, medium, narrow transitions, and one above fsr/4 (complement)
    (1000, 100, 200, 0, 0.01, 60, 0),
    (1000, 40, 50, 0, 0.01, 60, 0),
    (1000, 10, 12, 0, 0.02, 50, 0),
    (1000, 300, 320, 0, 0.01, 60, 0),
    # highpass (passband above fp, stopband below fs)
    (1000, 440, 360, 0, 0.01, 60, 1),
    (1000, 470, 455, 0, 0.01, 60, 1),
    (1000, 488, 485, 0, 0.02, 50, 1),
    (1000, 150, 100, 0, 0.01, 60, 1),
    # bandpass: passband and stopband widths around fc
    (1000, 60, 160, 200, 0.01, 60, 2),
    (1000, 20, 40, 200, 0.01, 60, 2),
    (1000, 8, 14, 130, 0.02, 50, 2),
    # bandstop
    (1000, 160, 60, 300, 0.01, 60, 3),
    (1000, 40, 20, 300, 0.01, 60, 3),
    (1000, 14, 8, 170, 0.02, 50, 3),
]

with open(out, "w") as f:
    f.write("# fsr fp fs fc rp Ar type outType L Mstart Istart\n")
    for c in cases:
        f.write(" ".join("%.17g" % v for v in list(c) + list(design(*c))) + "\n")
print("wrote", out)
