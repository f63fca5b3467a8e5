#!/usr/bin/python3
"""Reference tables for the Butterworth cascade design, from scipy.signal.

Run once with Debian's /usr/bin/python3 (python3-scipy); the tables go to
tests/data/iirdesign/. fs = 1000 throughout.

butter_sos.txt, one design per line:
  type N fl fh nsec  then nsec rows of scipy's sos (b0 b1 b2 a0 a1 a2)
  type 0..3 = lowpass, highpass, bandpass, bandstop; fh is 0 for lowpass/highpass.
butter_freqz.txt, one design per line, in the same order:
  type N fl fh  then H(f_k) as re im for f_k = 20 k, k = 0..24 (scipy.signal.sosfreqz)
  (checks the tests' own response evaluation against scipy's).
butter_sosfilt.txt: the end-to-end case, one value per token:
  line 1: type N fl fh n;  line 2: x (n values);  line 3: sosfilt(butter(...), x)
"""
import os
import numpy as np
from scipy import signal

FS = 1000.0
out_dir = os.path.join(os.path.dirname(__file__), "..", "..", "data", "iirdesign")
BTYPE = ["lowpass", "highpass", "bandpass", "bandstop"]
# Cut-offs: mid band, low, and near Nyquist; band edges wide, narrow, and up to near fs/2.
LP_EDGES = [120.0, 30.0, 480.0]
BAND_EDGES = [(120.0, 260.0), (30.0, 45.0), (200.0, 490.0)]


def fmt(v):
    return repr(float(v))


def designs():
    for t in range(4):
        edges = [(f, 0.0) for f in LP_EDGES] if t < 2 else BAND_EDGES
        for fl, fh in edges:
            for n in range(1, 13):
                yield t, n, fl, fh


def butter(t, n, fl, fh, output):
    wn = fl if t < 2 else [fl, fh]
    return signal.butter(n, wn, BTYPE[t], fs=FS, output=output)


def main():
    os.makedirs(out_dir, exist_ok=True)
    freqs = 20.0 * np.arange(25)
    with open(os.path.join(out_dir, "butter_sos.txt"), "w") as fsos, \
            open(os.path.join(out_dir, "butter_freqz.txt"), "w") as fz:
        fsos.write("# type N fl fh nsec, then scipy.signal.butter(N, Wn, btype, fs=1000, output='sos')\n")
        fz.write("# type N fl fh, then sosfreqz at f = 20k Hz, k = 0..24, as re im\n")
        for t, n, fl, fh in designs():
            sos = butter(t, n, fl, fh, "sos")
            head = [t, n, fmt(fl), fmt(fh)]
            fsos.write(" ".join(map(str, head + [len(sos)] + [fmt(v) for v in sos.ravel()])) + "\n")
            _, h = signal.sosfreqz(sos, worN=freqs, fs=FS)
            fz.write(" ".join(map(str, head + [fmt(v) for z in h for v in (z.real, z.imag)])) + "\n")

    # End to end: a bandpass of order 5 (ten poles) on a chirp with noise-like terms.
    t, n, fl, fh, npts = 2, 5, 120.0, 260.0, 1500
    j = np.arange(npts)
    x = np.sin(2 * np.pi * (20.0 + 0.15 * j) * j / FS) + 0.5 * np.cos(2 * np.pi * 190.0 * j / FS) \
        + 0.25 * (((7 * j + 3) % 11) - 5) / 5.0
    y = signal.sosfilt(butter(t, n, fl, fh, "sos"), x)
    with open(os.path.join(out_dir, "butter_sosfilt.txt"), "w") as f:
        f.write("# type N fl fh n; x; sosfilt(butter(N, [fl, fh], 'bandpass', fs=1000, output='sos'), x)\n")
        f.write("%d %d %s %s %d\n" % (t, n, fmt(fl), fmt(fh), npts))
        f.write(" ".join(fmt(v) for v in x) + "\n")
        f.write(" ".join(fmt(v) for v in y) + "\n")


if __name__ == "__main__":
    main()
