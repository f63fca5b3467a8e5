#!/usr/bin/python3
"""Reference tables for IIR filtering with caller-held state, from scipy.signal.

Run once with Debian's /usr/bin/python3 (python3-scipy); the tables go to
tests/data/filters/. Each case is a block of rows; every row starts with the number
of values it holds (complex values as re, im pairs, counted once):

  direct (iir_direct.txt, iir_cx_direct.txt, iir_resig_direct.txt):
    [5, n, na, nb, keep, 0]  a  b  x  x1  y1  y  x1_end  y1_end
  cascade (iir_cascade.txt):
    [5, stage_type, n, stages, keep, 0]  a  b  x  s  y  s_end

With keep = 1 the state rows hold the state left by a warm-up signal filtered by
scipy from rest, and y is scipy's output for the warm-up followed by x, cut to x's
part. With keep = 0 the state rows hold noise the filter must clear, and y is
scipy's output from rest. Direct-form states are histories (oldest first); a
cascade stage's state is its intermediate sequence w, most recent first, with w the
output of 1/A(z) for that stage's input (obtained with lfilter([1], A, .)).
"""
import os
import numpy as np
from scipy import signal

rng = np.random.default_rng(20261226)
out_dir = os.path.join(os.path.dirname(__file__), "..", "..", "data", "filters")


def fmt(v):
    return "%.17g" % v


def row(vals, cx=False):
    vals = np.asarray(vals)
    if cx:
        flat = []
        for z in vals.astype(complex):
            flat += [z.real, z.imag]
        return " ".join([str(len(vals))] + [fmt(v) for v in flat])
    return " ".join([str(len(vals))] + [fmt(v) for v in vals.astype(float)])


def stable_poly(order, radius, cx=False):
    """Monic polynomial with roots inside the given radius (conjugate pairs if real)."""
    if order == 0:
        return np.array([1.0 + 0j]) if cx else np.array([1.0])
    if cx:
        r = radius * np.sqrt(rng.uniform(0, 1, order)) * np.exp(2j * np.pi * rng.uniform(0, 1, order))
        return np.poly(r)
    roots = []
    while len(roots) < order:
        if order - len(roots) >= 2 and rng.uniform() < 0.7:
            z = radius * np.sqrt(rng.uniform()) * np.exp(1j * np.pi * rng.uniform())
            roots += [z, np.conj(z)]
        else:
            roots.append(radius * rng.uniform(-1, 1))
    return np.real(np.poly(roots))


def rand_vals(k, cx):
    v = rng.normal(size=k)
    if cx:
        v = v + 1j * rng.normal(size=k)
    return v


def direct_case(n, na, nb, keep, cx_coef, cx_sig, big_a_small=False):
    """One direct-form case; na = 0 is the FIR path (no a, no output history)."""
    b = rand_vals(nb, cx_coef)
    if na == 0:
        a = np.array([])
        aref = np.array([1.0])
    else:
        if big_a_small:
            mono = np.concatenate([[1.0], rng.uniform(-1, 1, na - 1) * (0.9 / (na - 1))])
        else:
            mono = stable_poly(na - 1, 0.92, cx_coef)
        a0 = rng.choice([-1, 1]) * rng.uniform(0.4, 3.0)
        if cx_coef:
            a0 = a0 * np.exp(1j * rng.uniform(0, 2 * np.pi))
        a = a0 * mono
        aref = a
    x = rand_vals(n, cx_sig)
    hx, hy = nb - 1, max(na - 1, 0)
    if keep:
        L = max(hx, hy) + int(rng.integers(1, 12))
        u = rand_vals(L, cx_sig)
        full = signal.lfilter(b, aref, np.concatenate([u, x]))
        x1 = u[L - hx:] if hx else np.array([])
        y1 = full[L - hy:L] if hy else np.array([])
        y = full[L:]
        xs = np.concatenate([u, x])
        ys = full
    else:
        x1 = rand_vals(hx, cx_sig)
        y1 = rand_vals(hy, cx_sig or cx_coef)
        y = signal.lfilter(b, aref, x)
        xs = np.concatenate([np.zeros(hx), x])
        ys = np.concatenate([np.zeros(hy), y])
    x1_end = xs[len(xs) - hx:] if hx else np.array([])
    y1_end = ys[len(ys) - hy:] if hy else np.array([])
    cy = cx_sig or cx_coef
    rows = ["5 %d %d %d %d 0" % (n, na, nb, keep), row(a, cx_coef), row(b, cx_coef), row(x, cx_sig),
            row(x1, cx_sig), row(y1, cy), row(y, cy), row(x1_end, cx_sig), row(y1_end, cy)]
    return "\n".join(rows)


def stage_w(a_stage, u, w0_recent_first):
    """w = u / A(z) for one stage, continuing from the given w history."""
    m = len(a_stage)
    A = np.concatenate([[1.0], a_stage])
    if np.any(w0_recent_first):
        zi = signal.lfiltic([1.0], A, y=w0_recent_first)
        w, _ = signal.lfilter([1.0], A, u, zi=zi)
    else:
        w = signal.lfilter([1.0], A, u)
    return w


def cascade_case(stage_type, n, K, keep, padded_first=False):
    m = 2 if stage_type == 0 else 4
    a_st, b_st = [], []
    for k in range(K):
        if padded_first and k == 0:
            order = m // 2 if m == 4 else 1
        else:
            order = m
        A = stable_poly(order, 0.93)
        B = rng.normal(size=order + 1)
        A = np.concatenate([A, np.zeros(m - order)])
        B = np.concatenate([B, np.zeros(m - order)])
        a_st.append(A[1:])
        b_st.append(B)
    x = rng.normal(size=n)

    def run(sig, w_init):
        """Chain of stages from w_init: output and the final w states."""
        v = sig
        w_end = []
        for k in range(K):
            w = stage_w(a_st[k], v, w_init[k])
            hist = np.concatenate([w_init[k][::-1], w])  # oldest first
            w_end.append(hist[::-1][:m])
            A = np.concatenate([[1.0], a_st[k]])
            # stage output by scipy's own filter, from the state equivalent to w_init
            zi = zi_from_w(a_st[k], b_st[k], w_init[k])
            v, zf = signal.lfilter(b_st[k], A, v, zi=zi)
            assert np.allclose(zf, zi_from_w(a_st[k], b_st[k], w_end[k]), rtol=1e-10, atol=1e-10)
        return v, w_end

    zero = [np.zeros(m) for _ in range(K)]
    if keep:
        L = int(rng.integers(1, 20))
        u = rng.normal(size=L)
        _, s0 = run(u, zero)
        y, s_end = run(x, s0)
        # second-order stages: the output also by sosfilt over warm-up and signal
        if m == 2:
            sos = np.array([np.concatenate([b_st[k], [1.0], a_st[k]]) for k in range(K)])
            ys = signal.sosfilt(sos, np.concatenate([u, x]))[L:]
            assert np.allclose(ys, y, rtol=1e-11, atol=1e-11 * np.max(np.abs(y)))
            y = ys
    else:
        s0 = [rng.normal(size=m) for _ in range(K)]
        y, s_end = run(x, zero)
        if m == 2:
            sos = np.array([np.concatenate([b_st[k], [1.0], a_st[k]]) for k in range(K)])
            y = signal.sosfilt(sos, x)
    rows = ["5 %d %d %d %d 0" % (stage_type, n, K, keep), row(np.concatenate(a_st)), row(np.concatenate(b_st)),
            row(x), row(np.concatenate(s0)), row(y), row(np.concatenate(s_end))]
    return "\n".join(rows)


def zi_from_w(a_stage, b, w):
    """Transposed-form state (scipy's zi) equal to the w history w[n-1], w[n-2], ..."""
    m = len(a_stage)
    A = np.concatenate([[1.0], a_stage])
    z = np.zeros(m)
    for k in range(m):
        for r in range(1, m + 1):
            c = 0.0
            for j in range(max(k + 1, r + k - m), min(m, r + k) + 1):
                c += b[j] * A[r + k - j] - A[j] * b[r + k - j]
            z[k] += c * w[r - 1]
    return z


def write(name, cases, header):
    with open(os.path.join(out_dir, name), "w") as f:
        f.write("# " + header + "\n# generated by tests/gen/filters/make_iir_tables.py (scipy %s)\n"
                % __import__("scipy").__version__)
        for c in cases:
            f.write(c + "\n")


def lengths():
    return int(rng.choice([1, 2, 3, 7, 40, 300, 1100]))


os.makedirs(out_dir, exist_ok=True)

# Real direct form: every (na, nb) in 0..6 x 1..9 once, random lengths and keep.
cases = []
for na in range(0, 7):
    for nb in range(1, 10):
        cases.append(direct_case(lengths(), na, nb, int(rng.integers(0, 2)), False, False))
# Long histories (past the block-wise path's limit).
cases.append(direct_case(600, 3, 200, 1, False, False))
cases.append(direct_case(500, 150, 4, 1, False, False, big_a_small=True))
cases.append(direct_case(50, 0, 260, 1, False, False))
write("iir_direct.txt", cases, "IIR_Filter against scipy.signal.lfilter")

# Complex coefficients on complex and on real signals.
cx, rs = [], []
for na in range(0, 5):
    for nb in (1, 2, 4, 7):
        cx.append(direct_case(lengths(), na, nb, int(rng.integers(0, 2)), True, True))
        rs.append(direct_case(lengths(), na, nb, int(rng.integers(0, 2)), True, False))
write("iir_cx_direct.txt", cx, "CxIIR_Filter_H against scipy.signal.lfilter (complex)")
write("iir_resig_direct.txt", rs, "CxIIRReSig_Filter_H against scipy.signal.lfilter (complex)")

# Cascades: second-order stages (sosfilt) and fourth-order stages (chained lfilter).
cc = []
for stage_type in (0, 1):
    for K in (1, 2, 3, 5, 8):
        for keep in (0, 1):
            cc.append(cascade_case(stage_type, lengths(), K, keep, padded_first=(K == 3)))
write("iir_cascade.txt", cc, "IIR_Filter2 against scipy.signal.sosfilt / chained lfilter")

# Output histories between the register-held ones (up to 8) and the per-sample path
# (beyond 128), with long and short numerators, and the longest register-held ones.
mid = [direct_case(700, 40, 30, 1, False, False, big_a_small=True),
       direct_case(300, 12, 3, 0, False, False, big_a_small=True),
       direct_case(260, 100, 129, 1, False, False, big_a_small=True),
       direct_case(400, 8, 5, 1, False, False), direct_case(400, 9, 9, 0, False, False),
       direct_case(300, 10, 2, 1, False, False)]
write("iir_direct_mid.txt", mid, "IIR_Filter against scipy.signal.lfilter, longer output histories")
