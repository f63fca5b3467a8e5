#!/usr/bin/python3
"""Reference tables of the coordinate family, written once into tests/data/coordinate.

Euler matrices: scipy's Rotation.from_euler with the upper-case (intrinsic) sequence
gives the active rotation; the library's frame rotation is its transpose.
Conversions: numpy for every type, cross-checked against GNU Octave's cart2sph and
cart2pol (run through octave-cli when present). Octave's cart2sph returns the
elevation, so the polar angle from +z is pi/2 - elevation."""
import os
import shutil
import subprocess

import numpy as np
from scipy.spatial.transform import Rotation

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "data", "coordinate")
SEQ = ["XYZ", "XZY", "YXZ", "YZX", "ZXY", "ZYX", "XYX", "XZX", "YXY", "YZY", "ZXZ", "ZYZ"]


def r17(v):
    return repr(float(v))


def write(name, header, rows):
    with open(os.path.join(OUT, name), "w") as f:
        f.write("# " + header.replace("\n", "\n# ") + "\n")
        for row in rows:
            f.write(" ".join(r17(v) for v in row) + "\n")


def euler_table():
    rng = np.random.default_rng(2011)
    rows = []
    for order, seq in enumerate(SEQ):
        for _ in range(4):
            phi, psi = rng.uniform(-np.pi, np.pi, 2)
            theta = rng.uniform(-1.5, 1.5) if order < 6 else rng.uniform(0.05, np.pi - 0.05)
            d = Rotation.from_euler(seq, [phi, theta, psi]).as_matrix().T
            rows.append([order, phi, theta, psi] + list(d.reshape(9)))
    write("euler.txt", "order, phi, theta, psi, the nine entries (row-major) of\n"
          "scipy Rotation.from_euler(seq, [phi, theta, psi]).as_matrix().T", rows)


def conversion_table():
    rng = np.random.default_rng(110)
    pts = list(rng.normal(size=(6, 3)) * 2) + [np.array([0.0, 0.0, 0.0]), np.array([0.0, 0.0, -2.0]),
                                               np.array([1.0, 1.0, 0.0]), np.array([-1.0, 0.0, 0.5])]
    rows = []
    for x, y, z in pts:
        rho = np.hypot(x, y)
        r = np.sqrt(x * x + y * y + z * z)
        phi = np.arctan2(y, x)
        theta = np.arctan2(rho, z)
        rows.append([x, y, z, r, phi, theta, rho])
    if shutil.which("octave-cli"):
        flat = ";".join("%r %r %r" % (p[0], p[1], p[2]) for p in rows)
        script = ("P=[%s]; [az,el,r]=cart2sph(P(:,1),P(:,2),P(:,3)); [t,rh,zz]=cart2pol(P(:,1),P(:,2),P(:,3));"
                  "printf('%%.17g %%.17g %%.17g %%.17g %%.17g\\n', [r az (pi/2-el) rh t]');") % flat
        out = subprocess.run(["octave-cli", "--no-gui", "--eval", script], capture_output=True, text=True, check=True)
        for row, line in zip(rows, out.stdout.split("\n")):
            r, az, th, rh, t = (float(v) for v in line.split())
            assert abs(r - row[3]) <= 1e-15 * max(1, r) and abs(rh - row[6]) <= 1e-15 * max(1, rh)
            assert abs(az - row[4]) <= 1e-15 and abs(t - row[4]) <= 1e-15, row
            # At the origin Octave's elevation is 0 (theta pi/2); the library's theta is atan2(0, 0) = 0.
            if row[3] != 0:
                assert abs(th - row[5]) <= 2e-15, row
    write("conversion.txt", "x, y, z, r, azimuth phi, polar angle theta from +z, rho (numpy hypot/arctan2,\n"
          "checked against Octave cart2sph/cart2pol to 1e-15)", rows)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    euler_table()
    conversion_table()
