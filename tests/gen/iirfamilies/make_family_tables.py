#!/usr/bin/python3
"""Reference tables for the Chebyshev, inverse Chebyshev, elliptic and Bessel cascade
designs (scipy.signal) and for the elliptic-function routines (mpmath).

Run once with Debian's /usr/bin/python3 (python3-scipy, python3-mpmath); the tables go
to tests/data/iirfamilies/. fs = 1000 throughout.

family_sos.txt, one design per line:
  family type N fl fh p1 p2 nsec  then nsec rows of scipy's sos (b0 b1 b2 a0 a1 a2)
  family 0 cheby1 (p1 = ripple dB), 1 cheby2 (p1 = attenuation dB),
  2 ellip (p1 = ripple, p2 = attenuation dB), 3 bessel(norm='mag');
  type 0..3 = lowpass, highpass, bandpass, bandstop; fh is 0 for lowpass/highpass.
ellipfun.txt, one case per line (m = 1 - kc^2, mpmath at 40 digits):
  0 kc K(m)                          (ellipk)
  1 kc u sn cn dn                    (ellipfun; u in [0, K])
  2 kc u F(atan(u) | m)              (ellipf: the argument whose sc is u)
  3 u k                              (the modulus whose nome is exp(-pi u): kfrom)
"""
import os
import numpy as np
import mpmath as mp
from scipy import signal

FS = 1000.0
out_dir = os.path.join(os.path.dirname(__file__), "..", "..", "data", "iirfamilies")
BTYPE = ["lowpass", "highpass", "bandpass", "bandstop"]
LP_EDGES = [120.0, 400.0]
BAND_EDGES = [(120.0, 260.0), (200.0, 470.0)]
# family: list of (p1, p2)
PARAMS = {0: [(0.5, 0.0), (3.0, 0.0)], 1: [(40.0, 0.0), (15.0, 0.0)], 2: [(0.5, 40.0), (1.0, 60.0)],
          3: [(0.0, 0.0)]}


def fmt(v):
    return repr(float(v))


def design(fam, t, n, fl, fh, p1, p2):
    wn = fl if t < 2 else [fl, fh]
    if fam == 0:
        return signal.cheby1(n, p1, wn, BTYPE[t], fs=FS, output="sos")
    if fam == 1:
        return signal.cheby2(n, p1, wn, BTYPE[t], fs=FS, output="sos")
    if fam == 2:
        return signal.ellip(n, p1, p2, wn, BTYPE[t], fs=FS, output="sos")
    return signal.bessel(n, wn, BTYPE[t], fs=FS, norm="mag", output="sos")


def sos_table():
    with open(os.path.join(out_dir, "family_sos.txt"), "w") as f:
        f.write("# family type N fl fh p1 p2 nsec, then scipy.signal sos rows (b0 b1 b2 a0 a1 a2), fs=1000\n")
        for fam in range(4):
            for p1, p2 in PARAMS[fam]:
                for t in range(4):
                    edges = [(e, 0.0) for e in LP_EDGES] if t < 2 else BAND_EDGES
                    for fl, fh in edges:
                        for n in range(1, 11):
                            sos = design(fam, t, n, fl, fh, p1, p2)
                            head = [fam, t, n, fmt(fl), fmt(fh), fmt(p1), fmt(p2), len(sos)]
                            f.write(" ".join(map(str, head + [fmt(v) for v in sos.ravel()])) + "\n")


def ellipfun_table():
    mp.mp.dps = 40
    kcs = [mp.mpf(10) ** e for e in np.linspace(-12, 0, 25)] + [mp.mpf("0.3"), mp.mpf("0.9"), mp.mpf("0.999")]
    with open(os.path.join(out_dir, "ellipfun.txt"), "w") as f:
        f.write("# ellipk, ellipfun, ellipf(atan u), kfrom at m = 1 - kc^2 (mpmath, 40 digits); see the script\n")
        for kc in kcs:
            kc = mp.mpf(float(kc))  # the double the test passes
            m = 1 - kc * kc
            K = mp.ellipk(m)
            f.write("0 %s %s\n" % (fmt(kc), mp.nstr(K, 20)))
            for frac in [0.0, 0.1, 0.37, 0.5, 0.8, 0.999]:
                u = mp.mpf(float(frac * K))
                sn, cn, dn = (mp.ellipfun(w, u, m=m) for w in ("sn", "cn", "dn"))
                f.write("1 %s %s %s %s %s\n" % (fmt(kc), fmt(u), mp.nstr(sn, 20), mp.nstr(cn, 20), mp.nstr(dn, 20)))
            for u in [1e-3, 0.2, 1.0, 3.0, 50.0, 1e4]:
                u = mp.mpf(u)
                f.write("2 %s %s %s\n" % (fmt(kc), fmt(u), mp.nstr(mp.ellipf(mp.atan(u), m), 20)))
        for u in [0.05, 0.1, 0.2, 0.35, 0.5, 0.8, 1.0, 1.5, 2.0, 3.0, 5.0, 8.0]:
            u = mp.mpf(u)
            f.write("3 %s %s\n" % (fmt(u), mp.nstr(mp.kfrom(q=mp.exp(-mp.pi * u)), 20)))


def main():
    os.makedirs(out_dir, exist_ok=True)
    sos_table()
    ellipfun_table()


if __name__ == "__main__":
    main()
