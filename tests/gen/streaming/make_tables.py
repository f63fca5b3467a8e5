#!/usr/bin/python3
# Reference tables for deconvolution, moving sums, the modulator, integration,
# differences and unwrapping, made once with numpy/scipy (Debian's python3).
import os
import numpy as np
import scipy.signal
import scipy.integrate

out = os.path.join(os.path.dirname(__file__), '..', '..', 'data', 'streaming')
rng = np.random.default_rng(20)


def row(f, *parts):
    vals = []
    for p in parts:
        vals.extend(np.atleast_1d(np.asarray(p, dtype=float)).ravel().tolist())
    f.write(' '.join(repr(v) for v in vals) + '\n')


def stable_h(nh):
    # zeros well inside the unit circle: the quotient's recursion is stable
    r = 0.5 * np.sqrt(rng.random(nh - 1)) * np.exp(2j * np.pi * rng.random(nh - 1))
    # conjugate pairs keep the coefficients real
    half = (nh - 1) // 2
    roots = np.concatenate([r[:half], np.conj(r[:half]), np.real(r[2 * half:])])
    return np.real(np.poly(roots)) * (0.5 + rng.random())


# nh ny h y u, u = scipy.signal.deconvolve(y, h)[0] (u itself where h[0] = 0,
# which scipy cannot divide by; [0, 1, 1] has a leading zero and a null at N/2:
# the time-domain path with its shift)
with open(os.path.join(out, 'deconvolution.txt'), 'w') as f:
    f.write('# nh ny h[nh] y[ny] u[ny-nh+1]\n')
    cases = [(np.array([1.0, 0.5]), 15), (np.array([0.0, 0.0, 1.0]), 18), (np.array([1.0, 1.0]), 31),
             (np.array([1.0, 1.0]), 12), (np.array([0.0, 1.0, 1.0]), 14), (np.array([0.0, 0.0, 2.0, -2.0, 0.5]), 40), (stable_h(8), 93), (stable_h(33), 700), (stable_h(64), 4033)]
    for h, nu in cases:
        u = rng.standard_normal(nu)
        y = np.convolve(u, h)
        ref = u if h[0] == 0 else scipy.signal.deconvolve(y, h)[0]
        row(f, len(h), len(y), h, y, ref)
    h = rng.standard_normal(6)
    row(f, 6, 6, h, 2.5 * h, scipy.signal.deconvolve(2.5 * h, h)[0])

# stages N n x_re x_im out_re out_im: cascaded moving sums, numpy.convolve per stage
with open(os.path.join(out, 'cascaded.txt'), 'w') as f:
    f.write('# stages N n x_re[n] x_im[n] out_re[n] out_im[n]\n')
    for stages, N, n in [(1, 3, 20), (3, 4, 57), (2, 7, 40)]:
        x = rng.standard_normal(n) + 1j * rng.standard_normal(n)
        y = x.copy()
        for _ in range(stages):
            y = np.convolve(y, np.ones(N))[:n]
        row(f, stages, N, n, x.real, x.imag, y.real, y.imag)

# N n x_re x_im sums_re sums_im: block sums of N samples (complete blocks)
with open(os.path.join(out, 'decimated.txt'), 'w') as f:
    f.write('# N n x_re[n] x_im[n] sums_re[n//N] sums_im[n//N]\n')
    for N, n in [(5, 53), (2, 10), (8, 7)]:
        x = rng.standard_normal(n) + 1j * rng.standard_normal(n)
        s = x[:(n // N) * N].reshape(-1, N).sum(axis=1)
        row(f, N, n, x.real, x.imag, s.real, s.imag)

# fc fs phi n x_re x_im y_re y_im: y = x exp(1j(phi + 2 pi fc/fs t))
with open(os.path.join(out, 'modulator.txt'), 'w') as f:
    f.write('# fc fs phi n x_re[n] x_im[n] y_re[n] y_im[n]\n')
    for fc, fs, phi, n in [(3.7, 100.0, 0.3, 64), (-11.0, 48.0, 5.9, 129), (0.4, 1.0, -2.0, 33)]:
        x = rng.standard_normal(n) + 1j * rng.standard_normal(n)
        t = np.arange(n)
        y = x * np.exp(1j * (phi + 2 * np.pi * fc / fs * t))
        row(f, fc, fs, phi, n, x.real, x.imag, y.real, y.imag)

# trapezoid: init dt n x ref = cumulative_trapezoid(r_[init, x], dx=dt)
with open(os.path.join(out, 'trapezoid.txt'), 'w') as f:
    f.write('# init dt n x[n] ref[n]\n')
    for n, dt in [(1, 0.5), (25, 0.1), (200, 3.0)]:
        init = rng.standard_normal()
        x = rng.standard_normal(n)
        row(f, init, dt, n, x, scipy.integrate.cumulative_trapezoid(np.r_[init, x], dx=dt))

# central difference: dt n x ref = numpy.gradient(x, dt)[1:-1] (the interior)
with open(os.path.join(out, 'central.txt'), 'w') as f:
    f.write('# dt n x[n] ref[n-2]\n')
    for n, dt in [(3, 0.25), (40, 0.1), (300, 2.0)]:
        x = rng.standard_normal(n)
        row(f, dt, n, x, np.gradient(x, dt)[1:-1])

# unwrap: degrees n p ref = numpy.unwrap(p, period=...), steps kept away from ties
with open(os.path.join(out, 'unwrap.txt'), 'w') as f:
    f.write('# degrees n p[n] ref[n]\n')
    for deg, n in [(0, 50), (1, 50), (0, 400)]:
        period = 360.0 if deg else 2 * np.pi
        steps = rng.uniform(-0.45, 0.45, n) * period
        true = np.cumsum(steps)
        p = np.mod(true + period / 2, period) - period / 2 + period * rng.integers(-3, 4, n)
        row(f, deg, n, p, np.unwrap(p, period=period))
