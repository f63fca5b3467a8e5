#!/usr/bin/python3
"""Generates the prime-length DFT kernels fft_N.cpp and r2hc_N.cpp.

Construction: Rader reindexing of 1..N-1 by the smallest primitive root g, pairs
{L, N-L} giving sums s_t (cosine half) and differences d_t (sine half) over the
index set T = [0, h) x [0, q_1) x ... (N-1 = 2^e q_1 q_2 ..., h = 2^(e-1)), every
dimension split into cyclotomic components whose residues are multiplied by
Karatsuba halving and 3-point Toom evaluation. Each product i carries one
multiplier u[i]; u solves, for all alpha, beta in T,
    sum_i A_i[beta] u_i A_i[alpha] = cos(2 pi g L(beta) L(alpha) / N) - 1   (cosine)
    sum_i A_i[beta] u_i A_i[alpha] = -sin(2 pi g L(beta) L(alpha) / N)      (sine)
where A_i is the tensor form of product i. Forms of different components are
orthogonal, so the normal equations are block diagonal: each component's block
is inverted exactly in rationals and then applied to right-hand sides evaluated
at high precision.

The lengths in DIFFERENCE_FORMS take their forms on differences instead: Karatsuba
halves combined as r_j - r_(j+m/2), and a 3-coefficient residue by its three
coefficients and their three pairwise differences (6 forms, no evaluation at 2).
The residues of a cyclotomic component are v_j - v_last, so a difference of two
residues cancels v_last: the forms keep small coefficients over the data, the
multipliers stay small and cancel less, and the kernel's rounding error falls to
that of a direct sum (the sum forms reach coefficients of 14 over the data at 29
and 43, for 5 to 20 times numpy.fft's error on random input). Fewer additions pay
for the extra products of the 6-form residues.

Usage: gen_prime_kernels.py [--out DIR] [--check]
  --check  regenerate in memory and compare with the files in DIR (exit 1 on a
           difference); also runs every self-check.
"""
import argparse
import itertools
import os
import sys
from fractions import Fraction

import mpmath as mp

mp.mp.dps = 60
PRIMES = [11, 13, 17, 19, 29, 31, 37, 41, 43]
DIFFERENCE_FORMS = {11, 13, 19, 29, 31, 37, 41, 43}
CHECK_ONLY = [7]   # generated for the checks only; its kernels are written by hand


# ---------------------------------------------------------------- number theory
def factor(n):
    f, p = {}, 2
    while p * p <= n:
        while n % p == 0:
            f[p] = f.get(p, 0) + 1
            n //= p
        p += 1
    if n > 1:
        f[n] = f.get(n, 0) + 1
    return f


def primitive_root(n):
    ps = factor(n - 1)
    for g in range(2, n):
        if all(pow(g, (n - 1) // p, n) != 1 for p in ps):
            return g
    raise ValueError(n)


def legendre(a, n):
    return 1 if pow(a, (n - 1) // 2, n) == 1 else -1


def poly_mod(coeffs, mod):
    """Remainder of an integer polynomial (low order first) by a monic one."""
    c = list(coeffs)
    dm = len(mod) - 1
    for k in range(len(c) - 1, dm - 1, -1):
        q = c[k]
        if q:
            for j in range(dm + 1):
                c[k - dm + j] -= q * mod[j]
    return c[:dm] + [0] * max(0, dm - len(c))


def poly_div_exact(a, b):
    a = list(a)
    q = [0] * (len(a) - len(b) + 1)
    for k in range(len(q) - 1, -1, -1):
        q[k] = a[k + len(b) - 1] // b[-1]
        for j, y in enumerate(b):
            a[k + j] -= q[k] * y
    assert not any(a), "inexact division"
    return q


_cyclo = {}


def cyclotomic(d):
    if d not in _cyclo:
        p = [-1] + [0] * (d - 1) + [1]   # z^d - 1
        for e in range(1, d):
            if d % e == 0:
                p = poly_div_exact(p, cyclotomic(e))
        _cyclo[d] = p
    return _cyclo[d]


# ---------------------------------------------------------------- forms
def fast_forms(m, diff=False):
    """Fast forms of m residue coefficients, as integer rows over them (on
    differences when diff is set)."""
    if m == 1:
        return [[1]]
    if m == 2:
        return [[1, 0], [0, 1], [1, -1]] if diff else [[1, 0], [0, 1], [1, 1]]
    if m == 3:
        if diff:
            return [[1, 0, 0], [0, 1, 0], [0, 0, 1], [1, -1, 0], [1, 0, -1], [0, 1, -1]]
        return [[1, 0, 0], [1, 1, 1], [1, -1, 1], [1, 2, 4], [0, 0, 1]]
    assert m % 2 == 0
    h = m // 2
    sub = fast_forms(h, diff)
    rows = []
    for r in sub:
        rows.append(r + [0] * h)
    for r in sub:
        rows.append([0] * h + r)
    for r in sub:
        rows.append(r + ([-x for x in r] if diff else r))
    return rows


class Component:
    """Residue map (rows over the n values of a dimension) and fast forms."""

    def __init__(self, name, residues, diff):
        self.name = name
        self.R = residues                          # phi x n
        self.E = fast_forms(len(residues), diff)   # forms x phi
        n = len(residues[0])
        self.F = [[sum(e[j] * residues[j][c] for j in range(len(residues))) for c in range(n)] for e in self.E]


def cyclic(n, diff):
    comps = []
    for d in range(1, n + 1):
        if n % d:
            continue
        phi = cyclotomic(d)
        cols = [poly_mod([0] * j + [1], phi) for j in range(n)]   # z^j mod Phi_d
        res = [[cols[j][r] for j in range(n)] for r in range(len(phi) - 1)]
        comps.append(Component("Phi_%d" % d, res, diff))
    return comps


def negacyclic(h, diff):
    return [Component("nega_%d" % h, [[1 if r == c else 0 for c in range(h)] for r in range(h)], diff)]


# ---------------------------------------------------------------- construction
class Prime:
    def __init__(self, N):
        self.N = N
        self.M = (N - 1) // 2
        self.g = primitive_root(N)
        f = factor(N - 1)
        e = f.pop(2)
        self.moduli = [2 ** e] + [p ** k for p, k in sorted(f.items())]
        self.h = 2 ** (e - 1)
        self.lengths = [self.h] + self.moduli[1:]
        self.eps = []
        for j, mj in enumerate(self.moduli):
            for r in range(N - 1):
                if all(r % mk == (1 if k == j else 0) for k, mk in enumerate(self.moduli)):
                    self.eps.append(r)
                    break
        self.T = list(itertools.product(*[range(n) for n in self.lengths]))
        self.leader = {t: pow(self.g, sum(a * b for a, b in zip(self.eps, t)) % (N - 1), N) for t in self.T}
        assert sorted(set(self.leader.values()) | {N - v for v in self.leader.values()}) == list(range(1, N))
        diff = N in DIFFERENCE_FORMS
        self.dims = {"cos": [cyclic(self.h, diff)] + [cyclic(q, diff) for q in self.lengths[1:]],
                     "sin": [negacyclic(self.h, diff)] + [cyclic(q, diff) for q in self.lengths[1:]]}
        self.order_products()
        self.solve()

    def order_products(self):
        """Numbers the products: odd component tuples outermost (first odd dimension
        fastest), then dimension-0 forms (cosine half first), then the odd forms
        (first odd dimension slowest)."""
        odd = self.dims["cos"][1:]
        self.products = []   # (half, comps tuple, forms tuple)
        for ctup in itertools.product(*[range(len(c)) for c in reversed(odd)]):
            ctup = tuple(reversed(ctup))
            for half in ("cos", "sin"):
                d0 = self.dims[half][0]
                for c0, comp0 in enumerate(d0):
                    for f0 in range(len(comp0.F)):
                        ranges = [range(len(odd[j][ctup[j]].F)) for j in range(len(odd))]
                        for ftup in itertools.product(*ranges):
                            self.products.append((half, (c0,) + ctup, (f0,) + ftup))
        self.K = len(self.products)
        self.index = {p: i for i, p in enumerate(self.products)}

    def form(self, i):
        half, comps, forms = self.products[i]
        rows = [self.dims[half][d][comps[d]].F[forms[d]] for d in range(len(comps))]
        return [self._prod(rows, t) for t in self.T]

    @staticmethod
    def _prod(rows, t):
        v = 1
        for r, x in zip(rows, t):
            v *= r[x]
        return v

    def target(self, half, beta, alpha):
        a = 2 * mp.pi * ((self.g * self.leader[beta] * self.leader[alpha]) % self.N) / self.N
        return mp.cos(a) - 1 if half == "cos" else -mp.sin(a)

    def solve(self):
        A = [self.form(i) for i in range(self.K)]
        self.A = A
        blocks = {}
        for i, (half, comps, _) in enumerate(self.products):
            blocks.setdefault((half, comps), []).append(i)
        u = [None] * self.K
        tgt = {half: [[self.target(half, b, a) for a in self.T] for b in self.T] for half in ("cos", "sin")}
        for (half, _), idx in blocks.items():
            G = [[Fraction(sum(x * y for x, y in zip(A[i], A[j])) ** 2) for j in idx] for i in idx]
            Ginv = invert(G)
            rhs = []
            for i in idx:
                s = mp.mpf(0)
                for b, tb in enumerate(self.T):
                    if A[i][b]:
                        row = tgt[half][b]
                        s += A[i][b] * mp.fsum(A[i][a] * row[a] for a in range(len(self.T)) if A[i][a])
                rhs.append(s)
            for r, i in enumerate(idx):
                u[i] = mp.fsum(mp.mpf(Ginv[r][c].numerator) / Ginv[r][c].denominator * rhs[c] for c in range(len(idx)))
        self.u = u
        # The whole system, not only its normal equations, must hold.
        worst = mp.mpf(0)
        for half in ("cos", "sin"):
            ids = [i for i in range(self.K) if self.products[i][0] == half]
            for b in range(len(self.T)):
                for a in range(len(self.T)):
                    s = mp.fsum(A[i][b] * u[i] * A[i][a] for i in ids if A[i][b] and A[i][a])
                    worst = max(worst, abs(s - tgt[half][b][a]))
        assert worst < mp.mpf(10) ** -40, (self.N, worst)
        N = self.N
        assert abs(u[0] + mp.mpf(N) / (N - 1)) < mp.mpf(10) ** -40
        assert abs(u[1] - (-1 if N % 4 == 1 else 1) * mp.sqrt(N) / (N - 1)) < mp.mpf(10) ** -40
        # Product 1 is the quadratic-character sum over x_1 .. x_(N-1).
        sine = self.products[1][0] == "sin"
        for k, t in enumerate(self.T):
            L = self.leader[t]
            assert A[1][k] == legendre(L, N) and (-1 if sine else 1) * A[1][k] == legendre(N - L, N)


def invert(G):
    n = len(G)
    a = [row[:] + [Fraction(int(i == j)) for j in range(n)] for i, row in enumerate(G)]
    for c in range(n):
        p = next(r for r in range(c, n) if a[r][c] != 0)
        a[c], a[p] = a[p], a[c]
        inv = 1 / a[c][c]
        a[c] = [x * inv for x in a[c]]
        for r in range(n):
            if r != c and a[r][c] != 0:
                f = a[r][c]
                a[r] = [x - f * y for x, y in zip(a[r], a[c])]
    return [row[n:] for row in a]


# ---------------------------------------------------------------- straight-line networks
class Net:
    """Straight-line program over real values: temporaries, products, outputs."""

    def __init__(self):
        self.ops = []     # (name, kind, payload): kind 'lin' payload [(coef, var)], 'mul' payload (k, var)
        self.count = 0

    def tmp(self):
        self.count += 1
        return "t%d" % self.count

    def lin(self, terms):
        terms = [(c, v) for c, v in terms if c and v is not None]
        if not terms:
            return None
        if len(terms) == 1 and terms[0][0] == 1:
            return terms[0][1]
        name = self.tmp()
        self.ops.append((name, "lin", terms))
        return name

    def mul(self, k, v):
        if v is None:
            return None
        name = self.tmp()
        self.ops.append((name, "mul", (k, v)))
        return name


def stage(net, vec, M):
    """Rows of M applied to vec, sharing repeated pairs of terms: the pair that occurs
    in most rows (with the same relative sign and equal weights) becomes one
    temporary, until no pair repeats."""
    rows = [[(M[r][c], vec[c]) for c in range(len(vec)) if M[r][c] and vec[c] is not None] for r in range(len(M))]
    while True:
        count = {}
        for row in rows:
            for a in range(len(row)):
                for b in range(a + 1, len(row)):
                    (ca, va), (cb, vb) = row[a], row[b]
                    if abs(ca) == abs(cb):
                        key = (va, vb, 1 if ca == cb else -1)
                        count[key] = count.get(key, 0) + 1
        if not count:
            break
        key, n = max(sorted(count.items()), key=lambda kv: kv[1])
        if n < 2:
            break
        va, vb, sign = key
        t = net.lin([(1, va), (sign, vb)])
        for r, row in enumerate(rows):
            ia = next((i for i, (c, v) in enumerate(row) if v == va), None)
            ib = next((i for i, (c, v) in enumerate(row) if v == vb), None)
            if ia is None or ib is None:
                continue
            ca, cb = row[ia][0], row[ib][0]
            if abs(ca) == abs(cb) and (1 if ca == cb else -1) == sign:
                rows[r] = [tm for i, tm in enumerate(row) if i not in (ia, ib)] + [(ca, t)]
    return [net.lin(row) for row in rows]


def transpose(M):
    return [list(col) for col in zip(*M)]


def dim_maps(comps):
    """Residue stage (all components stacked) and block-diagonal form stage."""
    R = [row for c in comps for row in c.R]
    nres = len(R)
    E, off = [], 0
    labels = []
    for ci, c in enumerate(comps):
        for fi, e in enumerate(c.E):
            row = [0] * nres
            row[off:off + len(e)] = e
            E.append(row)
            labels.append((ci, fi))
        off += len(c.R)
    return R, E, labels


def apply_axis(net, tensor, shape, axis, mats):
    """Applies the matrices in turn along one axis of a dict-tensor."""
    for M in mats:
        new_shape = list(shape)
        new_shape[axis] = len(M)
        out = {}
        others = [range(n) if k != axis else [None] for k, n in enumerate(shape)]
        for fixed in itertools.product(*others):
            vec = [tensor[fixed[:axis] + (j,) + fixed[axis + 1:]] for j in range(shape[axis])]
            res = stage(net, vec, M)
            for r, v in enumerate(res):
                out[fixed[:axis] + (r,) + fixed[axis + 1:]] = v
        tensor, shape = out, new_shape
    return tensor, shape


def half_network(P, net, half, data, skip_first):
    """Forms, products and transposed forms of one half; returns (sum of the data
    when the first product belongs here, outputs C or W by index tuple)."""
    comps = P.dims[half]
    shape = list(P.lengths)
    maps = [dim_maps(c) for c in comps]
    tensor = dict(data)
    for ax, (R, E, _) in enumerate(maps):
        tensor, shape = apply_axis(net, tensor, shape, ax, [R, E])
    prods = {}
    total = None
    for key, v in sorted(tensor.items()):
        lab = [maps[d][2][key[d]] for d in range(len(key))]
        i = P.index[(half, tuple(l[0] for l in lab), tuple(l[1] for l in lab))]
        if i == 0:
            total = v
            if skip_first:
                prods[key] = None
                continue
        prods[key] = net.mul(i, v)
    tensor = prods
    for ax in reversed(range(len(maps))):
        R, E, _ = maps[ax]
        tensor, shape = apply_axis(net, tensor, shape, ax, [transpose(E), transpose(R)])
    return total, tensor


# ---------------------------------------------------------------- C++ emission
def fmt_u(x):
    return repr(float(x))


def expr(terms, sfx):
    out = ""
    for c, v in terms:
        a = abs(c)
        assert a in (1, 2, 4), c
        t = v + sfx
        # Integer weights by doubling, so that the multipliers are the only products.
        t = t if a == 1 else ("(%s + %s)" % (t, t) if a == 2 else "((%s + %s) + (%s + %s))" % (t, t, t, t))
        if not out:
            out = ("-" if c < 0 else "") + t
        else:
            out += (" - " if c < 0 else " + ") + t
    return out


def emit_ops(net, sfxs, ty="floatnum"):
    lines = []
    # One whole network per part keeps fewer values live than interleaving them.
    for s in sfxs:
        for name, kind, payload in net.ops:
            if kind == "lin":
                lines.append("    const %s %s%s = %s;" % (ty, name, s, expr(payload, s)))
            else:
                k, v = payload
                lines.append("    const %s %s%s = u[%d] * %s%s;" % (ty, name, s, k, v, s))
    return lines


def fmt_w(N):
    """-1 / (N - 1) as a literal the compiler rounds once."""
    return "(-1.0 / %d)" % (N - 1)


def u_table(P, per_line=4):
    vals = [fmt_u(x) for x in P.u]
    rows = []
    for i in range(0, len(vals), per_line):
        rows.append("        " + ", ".join(vals[i:i + per_line]) + ",")
    return "    static const floatnum u[%d] = {\n%s\n    };" % (P.K, "\n".join(rows))


def build(P):
    """The two half networks on symbolic sums/differences."""
    net = Net()
    s = {t: "s%d" % k for k, t in enumerate(P.T)}
    d = {t: "d%d" % k for k, t in enumerate(P.T)}
    total, C = half_network(P, net, "cos", s, True)
    _, W = half_network(P, net, "sin", d, False)
    return net, total, C, W


def header(P, kind):
    comps = ", ".join("%s" % P.lengths[j] for j in range(len(P.lengths)))
    return (
        "// Generated by core/source/yvfft/kernels/gen/gen_prime_kernels.py; do not edit.\n"
        "// %s DFT of prime length %d: Rader order by the primitive root %d, index set of\n"
        "// dimensions (%s), cosine half on the pair sums and sine half on the pair\n"
        "// differences split into cyclotomic components, %d multipliers%s.\n"
        % (kind, P.N, P.g, comps, P.K,
           ";\n// products on residue differences for accuracy" if P.N in DIFFERENCE_FORMS else ""))


def emit_complex(P):
    # One body for both part types: floatnum, and yvv2 for two transforms in lanes.
    N = P.N
    net, total, C, W = build(P)
    L = [header(P, "Complex"), '#include "yvfft/kernels/yvfft_cx.h"', ""]
    L.append("namespace {")
    L.append("template <class T>")
    L.append("inline void Fft%d(T* xRe, T* xIm, T* yRe, T* yIm, std::ptrdiff_t is, std::ptrdiff_t os)\n{" % N)
    L.append(u_table(P))
    for n in range(1, N):
        L.append("    const T x%dr = xRe[%d * is], x%di = xIm[%d * is];" % (n, n, n, n))
    for k, t in enumerate(P.T):
        a, b = P.leader[t], N - P.leader[t]
        for sfx in "ri":
            L.append("    const T s%d%s = x%d%s + x%d%s, d%d%s = x%d%s - x%d%s;"
                     % (k, sfx, a, sfx, b, sfx, k, sfx, a, sfx, b, sfx))
    L += emit_ops(net, "ri", "T")
    # h = x_0 - S / (N - 1), the part all Y_k (k > 0) share, formed from x_0 and not from
    # Y_0 + u[0] S: the latter cancels to rounding of N |x| where h is small (flat data).
    L.append("    const T x0r = xRe[0], x0i = xIm[0];")
    L.append("    yRe[0] = x0r + %sr;" % total)
    L.append("    yIm[0] = x0i + %si;" % total)
    L.append("    const T hr = x0r + %s * %sr, hi = x0i + %s * %si;" % (fmt_w(N), total, fmt_w(N), total))
    for k, t in enumerate(P.T):
        f = (P.g * P.leader[t]) % N
        c, w = C[t], W[t]
        cr = "hr + %sr" % c if c else "hr"
        ci = "hi + %si" % c if c else "hi"
        # Y_f = h + C + i W, Y_{N-f} = h + C - i W
        L.append("    yRe[%d * os] = %s - %si;" % (f, cr, w))
        L.append("    yIm[%d * os] = %s + %sr;" % (f, ci, w))
        L.append("    yRe[%d * os] = %s + %si;" % (N - f, cr, w))
        L.append("    yIm[%d * os] = %s - %sr;" % (N - f, ci, w))
    L.append("}")
    L.append("}  // namespace")
    L.append("")
    L.append("void fft_%d_w(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, std::ptrdiff_t is, "
             "std::ptrdiff_t os)\n{" % N)
    L.append("    Fft%d(xRe, xIm, yRe, yIm, is, os);\n}" % N)
    L.append("")
    L.append("void fft_%d_v2(yvv2* xRe, yvv2* xIm, yvv2* yRe, yvv2* yIm, std::ptrdiff_t is, std::ptrdiff_t os)\n{" % N)
    L.append("    Fft%d(xRe, xIm, yRe, yIm, is, os);\n}" % N)
    L.append("")
    L.append("void fft_%d(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride, sizenum ostride)"
             % N)
    L.append("{\n    fft_%d_w(xRe, xIm, yRe, yIm, istride, ostride);\n}" % N)
    return "\n".join(L) + "\n"


def emit_real(P):
    N = P.N
    net, total, C, W = build(P)
    L = [header(P, "Real"), '#include "yvfft/kernels/yvfft_rowloop.h"', ""]
    L.append("void r2hc_%d_single_w(floatnum* x, floatnum* y, std::ptrdiff_t is, std::ptrdiff_t os)\n{" % N)
    L.append(u_table(P))
    for n in range(1, N):
        L.append("    const floatnum x%d = x[%d * is];" % (n, n))
    for k, t in enumerate(P.T):
        a, b = P.leader[t], N - P.leader[t]
        L.append("    const floatnum s%d = x%d + x%d, d%d = x%d - x%d;" % (k, a, b, k, a, b))
    L += emit_ops(net, [""])
    L.append("    const floatnum x0 = x[0];")
    L.append("    y[0] = x0 + %s;" % total)
    L.append("    const floatnum h = x0 + %s * %s;" % (fmt_w(N), total))
    for k, t in enumerate(P.T):
        f = (P.g * P.leader[t]) % N
        m = min(f, N - f)
        c, w = C[t], W[t]
        L.append("    y[%d * os] = %s;" % (m, "h + %s" % c if c else "h"))
        L.append("    y[%d * os] = %s%s;" % (N - m, "" if f < N - f else "-", w))
    L.append("}")
    L.append("")
    L.append("void r2hc_%d_single(floatnum* x, floatnum* y, sizenum istride, sizenum ostride)" % N)
    L.append("{\n    r2hc_%d_single_w(x, y, istride, ostride);\n}" % N)
    L.append("")
    L.append("void r2hc_%d(floatnum* x, floatnum* y, sizenum istride, sizenum ostride, sizenum rows)" % N)
    L.append("{\n    yvfftRowLoop<%d, r2hc_%d_single_w>(x, y, istride, ostride, rows);\n}" % (N, N))
    return "\n".join(L) + "\n"


# ---------------------------------------------------------------- self-check of a network
def run_network(P, x):
    """Evaluates the emitted network in high precision on complex input x."""
    net, total, C, W = build(P)
    N = P.N
    env = {}
    for k, t in enumerate(P.T):
        a, b = P.leader[t], N - P.leader[t]
        env["s%d" % k] = x[a] + x[b]
        env["d%d" % k] = x[a] - x[b]
    for name, kind, payload in net.ops:
        if kind == "lin":
            env[name] = sum(c * env[v] for c, v in payload)
        else:
            env[name] = P.u[payload[0]] * env[payload[1]]
    y0 = x[0] + env[total]
    h = x[0] - env[total] / (N - 1)
    y = [None] * N
    y[0] = y0
    for t in P.T:
        f = (P.g * P.leader[t]) % N
        c = env[C[t]] if C[t] else 0
        w = env[W[t]] if W[t] else 0
        y[f] = h + c + 1j * w
        y[N - f] = h + c - 1j * w
    return y, net


def self_check(P):
    import random
    rnd = random.Random(P.N)
    x = [mp.mpc(rnd.uniform(-1, 1), rnd.uniform(-1, 1)) for _ in range(P.N)]
    y, net = run_network(P, x)
    for k in range(P.N):
        ref = mp.fsum(x[n] * mp.expjpi(-2 * mp.mpf(n * k % P.N) / P.N) for n in range(P.N))
        assert abs(y[k] - ref) < mp.mpf(10) ** -40, (P.N, k)
    muls = sum(1 for op in net.ops if op[1] == "mul") + 1   # u[0] + 1 = -1/(N-1) applied to the sum
    assert muls == P.K, (P.N, muls, P.K)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")))
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--print-u", type=int, default=0, help="print the multipliers of one length and exit")
    args = ap.parse_args()
    if args.print_u:
        P = Prime(args.print_u)
        for i, v in enumerate(P.u):
            print(i, mp.nstr(v, 25))
        return 0
    bad = 0
    for N in CHECK_ONLY + PRIMES:
        P = Prime(N)
        self_check(P)
        if N in CHECK_ONLY:
            continue
        for name, text in (("fft_%d.cpp" % N, emit_complex(P)), ("r2hc_%d.cpp" % N, emit_real(P))):
            path = os.path.join(args.out, name)
            if args.check:
                old = open(path).read() if os.path.exists(path) else None
                if old != text:
                    print("differs from regeneration:", path)
                    bad = 1
            else:
                with open(path, "w") as f:
                    f.write(text)
    return bad


if __name__ == "__main__":
    sys.exit(main())
