#!/usr/bin/python3
"""Reference tables for the statistics tests (run with Debian's /usr/bin/python3).

Writes tests/data/statistics/*.txt. Every value is printed with repr, so the doubles
the tests read are exactly the ones the references were computed from.
Median, sorting, modes and histograms come from numpy; distributions from
scipy.stats; analysis of variance from numpy deviation-from-mean sums of squares
and scipy.stats.f.sf; contingency tables from scipy.stats.chi2_contingency without
continuity correction.
"""
import os
import numpy as np
from scipy import stats

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "data", "statistics")
rng = np.random.default_rng(20261226)
nan = float("nan")


def fmt(v):
    v = float(v)
    if np.isnan(v):
        return "nan"
    if np.isinf(v):
        return "inf" if v > 0 else "-inf"
    return repr(v)


def write(name, header, rows):
    with open(os.path.join(OUT, name), "w") as f:
        for h in header:
            f.write("# " + h + "\n")
        for r in rows:
            f.write(" ".join(fmt(v) for v in r) + "\n")


# --- median and sorting --------------------------------------------------------
def data_cases():
    cases = [
        [5.0], [3.0, 1.0, 2.0, 4.0], [2.0, 2.0, 2.0, 2.0], [7.0, 7.0, 7.0],
        [1.0, nan], [nan], [nan, 3.0, nan, 1.0], [nan, nan, nan],
        [-0.0, 0.0, -1.5, 1.5], [1e300, -1e300, 5.0], [4.0, 1.0, 4.0, 1.0, 4.0],
        [3.0, 3.0, 1.0, 1.0, 2.0, 2.0], [float("inf"), 1.0, float("-inf"), 2.0],
    ]
    for n in (2, 5, 8, 17, 64, 101):
        cases.append(list(rng.normal(0, 10, n)))
    for n in (9, 40):
        cases.append(list(rng.integers(0, 4, n).astype(float)))  # many ties
    v = list(rng.normal(0, 1, 20))
    for i in (0, 7, 19):
        v[i] = nan
    cases.append(v)
    return cases


def median_rows():
    rows = []
    for x in data_cases():
        rows.append([len(x)] + x + [np.median(np.array(x))])
    return rows


def sort_rows():
    rows = []
    for x in data_cases():
        a = np.array(x)
        nums = np.sort(a[~np.isnan(a)])  # numpy puts NaNs last; the library puts them first
        rows.append([len(x)] + x + [np.count_nonzero(np.isnan(a))] + list(nums))
    return rows


# --- modes -----------------------------------------------------------------------
def exact_modes(x):
    a = np.array(x)
    has_nan = np.isnan(a).any()
    a = a[~np.isnan(a)]
    if len(x) < 2 or len(a) == 0:
        return []
    vals, counts = np.unique(a, return_counts=True)
    if len(vals) == 1 and not has_nan:  # all equal (a NaN sorts first and spoils the comparison)
        return [vals[0]]
    best = counts.max()
    return list(vals[counts == best]) if best > 1 else []


def histogram_modes(x, m):
    a = np.array(x)
    a = a[~np.isnan(a)]
    if len(x) < 2 or len(a) == 0:
        return []
    lo, hi = a.min(), a.max()
    if lo == hi:
        return [hi]
    counts, edges = np.histogram(a, bins=m, range=(lo, hi))
    centres = (edges[:-1] + edges[1:]) / 2
    best = counts.max()
    return list(centres[counts == best]) if best > 1 else []


def mode_rows():
    # Dyadic data: bin edges and centres are exact, so numpy's edge decisions are
    # those of any correct implementation.
    cases = [
        ([1.0, 2.0, 2.0, 3.0, 3.0], 0), ([1.0, 2.0, 3.0], 0), ([4.0, 4.0], 0), ([7.0], 0),
        ([7.0], 3), ([2.5, 2.5, 2.5], 0), ([2.5, 2.5, 2.5], 4), ([nan, 5.0, 5.0], 0),
        ([nan, nan, 1.0], 0), ([nan, nan], 0), ([nan, 2.0, 2.0], 3), ([nan, 1.0], 2), ([0.0, 0.125, 0.25, 1.0], 2),
        ([0.0, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0], 4), ([0.0, 1.0, 2.0, 3.0], 4),
        ([0.0, 0.5, 0.75, 1.0, 6.0, 6.5, 8.0], 8), ([8.0, nan, 0.0, 0.25, 7.75, 7.5], 2),
        ([3.0, 1.0, 3.0, 1.0, 2.0], 0), ([-2.0, -2.0, -1.0, 5.0, 5.0, 5.0, 9.0], 0),
    ]
    for n in (12, 30, 60):
        cases.append((list(rng.integers(-8, 9, n) / 4.0), 0))
        cases.append((list(rng.integers(-8, 9, n) / 4.0), 4))
        cases.append((list(rng.integers(0, 64, n) / 8.0), 8))
    rows = []
    for x, m in cases:
        modes = exact_modes(x) if m < 1 else histogram_modes(x, m)
        rows.append([len(x), m] + x + [len(modes)] + modes)
    return rows


# --- histograms over the data's range ---------------------------------------------
def histogram_rows():
    cases = [
        ([0.0, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0], 4), ([2.0, 2.0, 2.0], 3), ([5.0], 2),
        ([0.0, 0.25, 1.0, 0.5, 0.75], 4), ([1.0, nan, 3.0, 2.0, nan], 2), ([-4.0, 4.0, 0.0, 2.0], 8),
        ([0.0, 1.0], 1),
    ]
    for n, m in ((20, 4), (50, 8), (33, 16)):
        cases.append((list(rng.integers(0, 129, n) / 16.0), m))
    rows = []
    for x, m in cases:
        a = np.array(x)
        lo, hi = a[~np.isnan(a)].min(), a[~np.isnan(a)].max()
        if lo == hi:
            counts = [0] * (m - 1) + [len(x)]
            centres = [lo] * m
        else:
            counts, edges = np.histogram(a[~np.isnan(a)], bins=m, range=(lo, hi))
            centres = (edges[:-1] + edges[1:]) / 2
        rows.append([len(x), m] + x + list(counts) + list(centres))
    return rows


# --- general histogram -------------------------------------------------------------
def inside(v, lo, hi, inc):
    if inc == 0:
        return (lo <= v) & (v < hi)
    if inc == 1:
        return (lo < v) & (v <= hi)
    if inc == 2:
        return (lo <= v) & (v <= hi)
    if inc == 3:
        return (lo < v) & (v < hi)
    return np.ones_like(v, dtype=bool)


def below(v, lo, inc):
    if inc in (0, 2):
        return lo > v
    if inc in (1, 3):
        return lo >= v
    return np.zeros_like(v, dtype=bool)


def general_rows():
    cases = [
        ([0.0, 0.5, 1.0, 1.5, -1.0, 5.0, 2.0, nan], [(0, 1, 0), (2, 3, 0)]),
        ([0.0, 1.0, 0.5], [(0, 1, 3)]),
        ([1.0, 0.0, 2.0, 3.0], [(0, 1, 2), (1, 2, 2)]),
        ([0.0, 1.0, 2.0, 3.0], [(0, 1, 1), (1, 2, 1), (2, 3, 1)]),
        ([-5.0, 0.0, 9.0, nan], [(0, 1, 7)]),
        ([0.5, 2.5, 4.5], [(2, 3, 0), (0, 1, 0), (4, 5, 0)]),  # unsorted bins
        ([0.5, 1.5], [(1, 2, 0), (0, 3, 2)]),
    ]
    x = list(rng.integers(-10, 50, 40) / 4.0) + [nan]
    cases.append((x, [(0, 2.5, 0), (2.5, 5, 1), (5, 7.5, 2), (7.5, 10, 3)]))
    rows = []
    for x, bins in cases:
        v = np.array(x)
        b0lo, _, b0inc = bins[0]
        below0 = below(v, b0lo, b0inc)
        counts, found = [], np.zeros(len(v), dtype=bool)
        for lo, hi, inc in bins:
            ins = inside(v, lo, hi, inc) & ~below0  # a value below the first bin is tried nowhere else
            counts.append(int(np.count_nonzero(ins)))
            found |= ins
        lastlo, _, lastinc = bins[-1]
        last_above = ~inside(v, *bins[-1]) & ~below(v, lastlo, lastinc)
        missed = ~found & ~below0
        total = int(np.count_nonzero(below0 | missed))
        above = int(np.count_nonzero(missed & last_above))
        flat = [c for b in bins for c in b]
        rows.append([len(x), len(bins)] + x + flat + counts + [total, int(np.count_nonzero(below0)), above])
    return rows


# --- distributions ---------------------------------------------------------------
def distribution_rows():
    rows = []
    dfs = (1, 2, 3, 5, 10, 30, 100, 1000)
    for n in dfs:
        for t in (-50.0, -6.0, -2.5, -1.0, -0.3, 0.0, 0.4, 1.3, 2.2, 4.0, 12.0):
            rows.append([0, t, n, 0, stats.t.cdf(t, n)])
    for n in (1, 2, 4, 7, 20, 120):
        for m in (1, 3, 6, 15, 60, 500):
            for f in (0.05, 0.4, 1.0, 2.5, 8.0, 40.0):
                rows.append([1, f, n, m, stats.f.cdf(f, n, m)])
    for n in (1, 2, 3, 6, 11, 40, 200, 5000):
        for q in (0.01, 0.3, 0.9, 1.0, 1.7, 3.0):
            x = q * n if n > 2 else q * 4
            rows.append([2, x, n, 0, stats.chi2.cdf(x, n)])
    for x in np.linspace(-6, 6, 49):
        rows.append([3, x, 0, 0, stats.norm.cdf(x)])
    return rows


def quantile_rows():
    rows = []
    ps = (0.001, 0.025, 0.1, 0.37, 0.5, 0.8, 0.95, 0.999)
    for n in (1, 2, 5, 12, 60, 400):
        for p in ps:
            q = stats.t.ppf(p, n)
            if abs(q) < 9999:
                rows.append([0, p, n, 0, q])
    for n, m in ((1, 1), (2, 5), (3, 12), (8, 8), (20, 3), (40, 200)):
        for p in ps:
            q = stats.f.ppf(p, n, m)
            if 1e-6 < q < 9999:
                rows.append([1, p, n, m, q])
    for n in (1, 3, 8, 30, 200, 4900, 6000, 12000):
        for p in ps:
            rows.append([2, p, n, 0, stats.chi2.ppf(p, n)])
    for p in (1e-9, 1e-4, 0.003, 0.05, 0.2, 0.4999, 0.5, 0.6, 0.9, 0.99, 0.9999):
        rows.append([3, p, 0, 0, stats.norm.ppf(p)])
    return rows


# --- analysis of variance ----------------------------------------------------------
def relabel(levels, count):
    """Arbitrary, non-contiguous label values for `count` levels."""
    pool = rng.choice(np.arange(-50, 200), size=count, replace=False)
    return pool[levels]


def centred(y, off):
    """y - off, exact for data within a factor of two of the offset (Sterbenz), so that
    the group means of offset data keep their digits; the sums of squares do not
    depend on the offset."""
    if abs(off) < 1e6:
        return y
    yc = y - off
    assert np.all(yc + off == y)
    return yc


def oneway_rows():
    rows = []
    specs = [
        (np.array([1, 2, 3, 4, 5, 6.0]), np.array([0, 0, 1, 1, 2, 2]), 3, [7, 9, 8], 0.0),
        (1e9 + np.array([1, 2, 3, 4, 5, 6.0]), np.array([0, 0, 1, 1, 2, 2]), 3, [7, 9, 8], 1e9),
    ]
    for k, sizes, off in ((2, (4, 6), 0.0), (3, (5, 5, 5), 100.0), (4, (3, 7, 2, 5), -3.0),
                          (5, (6, 6, 6, 6, 6), 1e8), (3, (2, 2, 2), 0.0)):
        lev = np.concatenate([np.full(s, j) for j, s in enumerate(sizes)])
        perm = rng.permutation(len(lev))
        lev = lev[perm]
        y = off + rng.normal(0, 2, len(lev)) + lev * 0.7
        specs.append((y, lev, k, None, off))
    for y, lev, k, names, off in specs:
        labels = np.array(names)[lev] if names else relabel(lev, k)
        n = len(y)
        yc = centred(y, off)
        groups = [yc[lev == j] for j in range(k)]
        grand = np.mean(yc)
        ssa = sum(len(g) * (np.mean(g) - grand) ** 2 for g in groups)
        sse = sum(np.sum((g - np.mean(g)) ** 2) for g in groups)
        tss = np.sum((yc - grand) ** 2)
        msa, mse = ssa / (k - 1), sse / (n - k)
        F = msa / mse
        rows.append([n, k] + list(y) + list(labels) + [ssa, msa, F, stats.f.sf(F, k - 1, n - k), sse, mse, tss])
    return rows


def twoway_rows():
    rows = []
    specs = [(2, 3, 2, 0.0), (3, 4, 3, 10.0), (2, -3, 2, 0.0), (-3, 2, 2, 5.0), (-2, -4, 3, 0.0), (3, 3, 1, 0.0),
             (4, 2, 1, -7.0), (3, 2, 4, 1e9), (2, 2, 1, 1e8)]
    for a, b, n, off in specs:
        A, B = abs(a), abs(b)
        ia, ib = np.meshgrid(np.arange(A), np.arange(B), indexing="ij")
        ia = np.repeat(ia.ravel(), n)
        ib = np.repeat(ib.ravel(), n)
        y = off + rng.normal(0, 1.5, len(ia)) + 0.8 * ia - 0.5 * ib + 0.3 * ia * ib
        perm = rng.permutation(len(y))
        y, ia, ib = y[perm], ia[perm], ib[perm]
        N = len(y)
        yo, y = y, centred(y, off)
        cell = np.zeros((A, B))
        for i in range(A):
            for j in range(B):
                cell[i, j] = np.mean(y[(ia == i) & (ib == j)])
        g = np.mean(y)
        ra = np.array([np.mean(y[ia == i]) for i in range(A)])
        cb = np.array([np.mean(y[ib == j]) for j in range(B)])
        SSA = B * n * np.sum((ra - g) ** 2)
        SSB = A * n * np.sum((cb - g) ** 2)
        inter = n * np.sum((cell - ra[:, None] - cb[None, :] + g) ** 2)
        within = np.sum((y - cell[ia, ib]) ** 2)
        dfA, dfB, dfI = A - 1, B - 1, (A - 1) * (B - 1)
        if n > 1:
            SSAB, SSE, dfAB, dfE = inter, within, dfI, N - A * B
            MSAB = SSAB / dfI
        else:
            SSAB, SSE, dfAB, dfE, MSAB = 0.0, inter, 0, dfI, 0.0
        MSA, MSB, MSE = SSA / dfA, SSB / dfB, SSE / dfE
        FA = MSA / MSAB if b < 0 else MSA / MSE
        FB = MSB / MSAB if a < 0 else MSB / MSE
        FAB = MSAB / MSE if n > 1 else 0.0
        sA = stats.f.sf(FA, dfA, dfI if b < 0 else dfE)
        sB = stats.f.sf(FB, dfB, dfI if a < 0 else dfE)
        sAB = stats.f.sf(FAB, dfI, dfE) if n > 1 else 0.0
        table = [SSA, dfA, MSA, FA, SSB, dfB, MSB, FB, SSAB, dfAB, MSAB, FAB, SSE, dfE, MSE, 0.0]
        rows.append([a, b, n, N] + list(yo) + list(relabel(ia, A)) + list(relabel(ib, B)) + table + [sA, sB, sAB])
    return rows


# Denominator of A, B, C, AB, AC, BC by model code (4 A random + 2 B random + C random),
# from the expected mean squares of the mixed model; None: no exact F test.
DEN3 = {
    0: ["E", "E", "E", "E", "E", "E"],
    1: ["AC", "BC", "E", "ABC", "E", "E"],
    2: ["AB", "E", "BC", "E", "ABC", "E"],
    3: [None, "BC", "BC", "ABC", "ABC", "E"],
    4: ["E", "AB", "AC", "E", "E", "ABC"],
    5: ["AC", None, "AC", "ABC", "E", "ABC"],
    6: ["AB", "AB", None, "E", "ABC", "ABC"],
    7: [None, None, None, "ABC", "ABC", "ABC"],
}


def threeway_rows():
    rows = []
    specs = [(2, 2, 2, 2, 0.0), (2, 3, 2, 3, 4.0), (3, 2, -2, 2, 0.0), (2, -3, 2, 2, 0.0), (2, -2, -3, 2, 1.0),
             (-2, 3, 2, 2, 0.0), (-3, 2, -2, 2, 0.0), (-2, -2, 3, 2, 0.0), (-2, -2, -2, 3, 0.0),
             (3, 2, 2, 2, 1e9)]
    for a, b, c, n, off in specs:
        A, B, C = abs(a), abs(b), abs(c)
        ia, ib, ic = np.meshgrid(np.arange(A), np.arange(B), np.arange(C), indexing="ij")
        ia, ib, ic = (np.repeat(v.ravel(), n) for v in (ia, ib, ic))
        y = off + rng.normal(0, 1.0, len(ia)) + 0.6 * ia - 0.4 * ib + 0.5 * ic + 0.3 * ia * ic
        perm = rng.permutation(len(y))
        y, ia, ib, ic = y[perm], ia[perm], ib[perm], ic[perm]
        N = len(y)
        yo, y = y, centred(y, off)
        g = np.mean(y)
        m = {}
        m["A"] = np.array([np.mean(y[ia == i]) for i in range(A)])
        m["B"] = np.array([np.mean(y[ib == j]) for j in range(B)])
        m["C"] = np.array([np.mean(y[ic == k]) for k in range(C)])
        mAB = np.array([[np.mean(y[(ia == i) & (ib == j)]) for j in range(B)] for i in range(A)])
        mAC = np.array([[np.mean(y[(ia == i) & (ic == k)]) for k in range(C)] for i in range(A)])
        mBC = np.array([[np.mean(y[(ib == j) & (ic == k)]) for k in range(C)] for j in range(B)])
        mABC = np.array([[[np.mean(y[(ia == i) & (ib == j) & (ic == k)]) for k in range(C)] for j in range(B)]
                         for i in range(A)])
        mA, mB, mC = m["A"], m["B"], m["C"]
        SS = {
            "A": B * C * n * np.sum((mA - g) ** 2),
            "B": A * C * n * np.sum((mB - g) ** 2),
            "C": A * B * n * np.sum((mC - g) ** 2),
            "AB": C * n * np.sum((mAB - mA[:, None] - mB[None, :] + g) ** 2),
            "AC": B * n * np.sum((mAC - mA[:, None] - mC[None, :] + g) ** 2),
            "BC": A * n * np.sum((mBC - mB[:, None] - mC[None, :] + g) ** 2),
            "ABC": n * np.sum((mABC - mAB[:, :, None] - mAC[:, None, :] - mBC[None, :, :] + mA[:, None, None]
                               + mB[None, :, None] + mC[None, None, :] - g) ** 2),
            "E": np.sum((y - mABC[ia, ib, ic]) ** 2),
        }
        DF = {"A": A - 1, "B": B - 1, "C": C - 1, "AB": (A - 1) * (B - 1), "AC": (A - 1) * (C - 1),
              "BC": (B - 1) * (C - 1), "ABC": (A - 1) * (B - 1) * (C - 1), "E": (n - 1) * A * B * C}
        MS = {k: SS[k] / DF[k] for k in SS}
        model = (4 if a < 0 else 0) + (2 if b < 0 else 0) + (1 if c < 0 else 0)
        order = ["A", "B", "C", "AB", "AC", "BC", "ABC", "E"]
        F, sig = {}, {}
        for eff, den in zip(order[:6], DEN3[model]):
            if den is None:
                F[eff], sig[eff] = -1.0, -1.0
            else:
                F[eff] = MS[eff] / MS[den]
                sig[eff] = stats.f.sf(F[eff], DF[eff], DF[den])
        F["ABC"] = MS["ABC"] / MS["E"]
        sig["ABC"] = stats.f.sf(F["ABC"], DF["ABC"], DF["E"])
        F["E"] = 0.0
        table = [v for eff in order for v in (SS[eff], DF[eff], MS[eff], F[eff])]
        rows.append([a, b, c, n, N] + list(yo) + list(relabel(ia, A)) + list(relabel(ib, B)) + list(relabel(ic, C))
                    + table + [sig[e] for e in order[:7]])
    return rows


def contingency_rows():
    tables = [np.array([[10, 20], [30, 40]]), np.array([[1, 2, 3], [2, 4, 6]]), np.array([[5, 0], [3, 9]]),
              np.array([[12, 7, 30, 2], [8, 15, 9, 11], [4, 4, 20, 6]]),
              np.array([[100, 200, 150], [90, 210, 160], [120, 180, 140], [95, 205, 155], [110, 190, 150]]),
              np.array([[1000000, 1], [1, 1000000]])]
    for s, k in ((2, 5), (6, 3), (4, 4)):
        tables.append(rng.integers(1, 60, (s, k)))
    rows = []
    for t in tables:
        stat, p, dof, _ = stats.chi2_contingency(t, correction=False)
        rows.append([t.shape[0], t.shape[1]] + list(t.ravel()) + [stat, p])
    return rows


# --- histograms whose top values the rounded scale pushes to index m ----------------
def histogram_top_rows():
    """Ranges and bin counts for which (v - lo) * (m / (hi - lo)) rounds to m for the
    doubles just below hi. The other values sit at bin centres, far from any edge, so
    numpy's bin decisions are those of any correct implementation."""
    cases = [(0.0, 7.7, 6), (0.0, 0.2, 36), (0.0, 0.2, 42), (0.0, 7.7, 37), (-1.0, 0.1, 3)]
    rows = []
    for lo, hi, m in cases:
        below = [np.nextafter(hi, -np.inf)]
        below.append(np.nextafter(below[-1], -np.inf))
        assert np.floor((below[0] - lo) * (m / (hi - lo))) >= m  # the case the rows are about
        dx = (hi - lo) / m
        x = [hi, lo] + [lo + (b + 0.5) * dx for b in range(0, m, 2)] + below
        counts, _ = np.histogram(np.array(x), bins=m, range=(lo, hi))
        assert counts.sum() == len(x)
        rows.append([len(x), m] + x + list(counts))
    return rows


# --- distribution functions near the centre of t and the origin of F ----------------
def small_argument_rows():
    """t close to 0 (probabilities just off 1/2) and small F (tiny lower tails): the
    cases in which x = n / (t^2 + n) or m / (n f + m) rounds towards 1."""
    rows = []
    for n in (1, 3, 30, 1000, 20000):
        for t in (1e-12, -1e-8, 1e-5, -1e-3, 0.05):
            rows.append([0, t, n, 0, stats.t.cdf(t, n)])
    for n, m in ((1, 1), (2, 2), (4, 4), (5, 3), (30, 10), (1, 100), (12, 40)):
        for f in (1e-10, 1e-7, 1e-4, 1e-2):
            rows.append([1, f, n, m, stats.f.cdf(f, n, m)])
    return rows


# --- exact modes of data holding infinities ------------------------------------------
def mode_infinity_rows():
    inf = float("inf")
    cases = [[-inf, 1.0, 2.0, 5.0, 5.0], [-inf, -inf, 1.0], [5.0, inf, inf], [-inf, 3.0, 3.0, inf, inf],
             [-inf, 7.0], [-inf, -inf], [inf, inf, inf], [-inf, -inf, 2.0, 2.0, 2.0, inf], [nan, -inf, 4.0, 4.0]]
    rows = []
    for x in cases:
        modes = exact_modes(x)
        rows.append([len(x), 0] + x + [len(modes)] + modes)
    return rows


def main():
    os.makedirs(OUT, exist_ok=True)
    write("median.txt", ["n, x[n], numpy median"], median_rows())
    write("sort.txt", ["n, x[n], NaN count, the numbers in ascending order (numpy)"], sort_rows())
    write("mode.txt", ["n, intervals, x[n], mode count, modes (numpy unique / histogram)"], mode_rows())
    write("histogram.txt", ["n, m, x[n], counts[m], centres[m] (numpy histogram over the data's range)"],
          histogram_rows())
    write("general_histogram.txt",
          ["n, nbins, x[n], bins (lower upper inclusion)[nbins], counts[nbins], total below above (numpy masks)"],
          general_rows())
    write("distributions.txt", ["kind (0 t, 1 F, 2 chi-square, 3 normal), x, n, m, scipy.stats cdf"],
          distribution_rows())
    write("quantiles.txt", ["kind (0 t, 1 F, 2 chi-square, 3 normal), p, n, m, scipy.stats ppf"], quantile_rows())
    write("anova1.txt", ["n, k, y[n], labels[n], SSA MSA F sigA SSE MSE TSS"], oneway_rows())
    write("anova2.txt", ["a, b, cells, N, y[N], la[N], lb[N], table[16] (rows A B AB E: SS DF MS F), sigA sigB sigAB"],
          twoway_rows())
    write("anova3.txt", ["a, b, c, cells, N, y[N], la, lb, lc, table[32] (A B C AB AC BC ABC E), sigs[7]"],
          threeway_rows())
    write("contingency.txt", ["s, k, counts[s*k], statistic, p (chi2_contingency, correction=False)"],
          contingency_rows())
    write("histogram_top.txt", ["n, m, x[n] (x[0] the maximum, x[1] the minimum), counts[m] (numpy histogram)"],
          histogram_top_rows())
    write("mode_infinity.txt", ["n, intervals (0: exact), x[n], mode count, modes (numpy unique)"],
          mode_infinity_rows())
    write("distributions_small.txt", ["kind (0 t, 1 F), x, n, m, scipy.stats cdf"], small_argument_rows())


if __name__ == "__main__":
    main()
