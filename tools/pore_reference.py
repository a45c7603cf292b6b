#!/usr/bin/python3
"""Writes the reference values that the pore computations' tests compare with.

The BJH and Dollimore-Heal walks are written out here once more, step by step with plain sums
over the open pores (no running totals), on synthetic branches made from a known cylindrical
pore-size distribution with a Harkins-Jura film; the Horvath-Kawazoe widths are roots of the
pore functions found by scipy.optimize.brentq, and the Langmuir line comes from
scipy.stats.linregress (Debian's python3-numpy and python3-scipy). Run from the project folder:

    /usr/bin/python3 tools/pore_reference.py > reporttypes/mesopore/tests/PoreReferenceData.inc
"""
import math

import numpy as np
import scipy.interpolate
import scipy.optimize
import scipy.stats
from reference_header import array, scalar, integer, print_header

PI = 3.14159265
TWO_PI = 6.2831853
A_KELVIN = 9.53
FACTOR = 0.0015468


def thickness(x):
    """Harkins-Jura, as the conditions compute it."""
    if not (x >= 1e-10):
        return 0.0
    base = 13.99 / (0.034 - math.log10(x))
    if base < 0:
        return float("nan")
    return base ** 0.5


class Walks:
    def __init__(self, bjh, correction, fraction):
        self.bjh, self.correction, self.fraction = bjh, correction, fraction

    def r(self, x):
        if x < 1e-30:
            return 0.0
        v = -A_KELVIN / math.log(x)
        if self.bjh:
            v /= 1.0 + self.fraction
            if self.correction == 1:
                v += 3.0
        return v

    def p(self, d):
        if self.bjh and self.correction == 1:
            d -= 6.0
        m = 1.0 + self.fraction if self.bjh else 1.0
        if d * m < 1e-30:
            return 0.9998
        c = -2.0 * A_KELVIN / (d * m)
        return 99999.0 if c >= 11.51292 else math.exp(c)


def average_core(a, b):
    s = a * a + b * b
    return 0.0 if s < 1e-30 else 2 * a * b * (a + b) / s


def prepare(xs, ys, adsorption):
    x = [min(max(v, 1e-10), 0.9998) for v in xs]
    y = list(ys)
    if adsorption:
        x.reverse()
        y.reverse()
    kx, ky = [x[0]], [y[0]]
    for i in range(1, len(x)):
        if x[i] < x[i - 1] and y[i] < y[i - 1]:
            kx.append(x[i])
            ky.append(y[i])
    if kx[-1] != 0.0 and ky[-1] != 0.0:
        kx.append(0.0)
        ky.append(0.0)
    return kx, ky


def walk_a(w, x, y):
    n = len(x)
    D, P, Dm, L = [2 * (w.r(x[0]) + thickness(x[0]))], [x[0]], [], []
    s = 0
    while True:
        e = s + 1
        while True:
            if e == n - 1:
                return D, P, Dm, L
            S = sum(PI * ((Dm[l] / 2 - thickness(x[e])) ** 2 - (Dm[l] / 2 - thickness(x[s])) ** 2) * 1e-16 * L[l]
                    for l in range(len(Dm)))
            dV = (y[s] - y[e]) * FACTOR - S
            if dV < 0:
                e += 1
                continue
            break
        D.append(2 * (w.r(x[e]) + thickness(x[e])))
        P.append(x[e])
        d = average_core(w.r(x[s]), w.r(x[e]))
        Dm.append(d + 2 * thickness(w.p(d)))
        L.append(dV / (PI * (d / 2) ** 2 * 1e-16))
        s = e


def walk_b(w, x, y):
    n = len(x)
    D, P, Dm, L = [2 * w.r(x[0])], [x[0]], [], []
    for k in range(n - 1):
        dt = thickness(x[k]) - thickness(x[k + 1])
        S = sum(PI * ((Dm[l] / 2 + dt) ** 2 - (Dm[l] / 2) ** 2) * 1e-16 * L[l] for l in range(len(Dm)))
        dV = (y[k] - y[k + 1]) * FACTOR
        c0 = len(Dm)
        if dV > S:
            if k < n - 2:
                D.append(2 * w.r(x[k + 1]))
                P.append(x[k + 1])
                d = average_core(w.r(x[k]), w.r(x[k + 1]))
                dt2 = thickness(w.p(d)) - thickness(x[k + 1])
                L.append((dV - S) / (PI * (d / 2 + dt2) ** 2 * 1e-16))
                Dm.append(d + 2 * dt2)
            m = 2 * dt
        else:
            area = sum(L[l] * Dm[l] * 3.14159265e-12 for l in range(c0))
            m = 2 * dt if area == 0 else 2 * (dV * 1e-6) / (area * 1e-10)
        for l in range(c0):
            Dm[l] += m
            D[l] += m
        D[c0] += m
    return D, P, Dm, L


def walk_c(w, x, y):
    n = len(x)
    D, P, Dm, L = [2 * (w.r(x[0]) + thickness(x[0]))], [x[0]], [], []
    V0, sumA, sumL = y[0] * FACTOR, 0.0, 0.0
    if n - 1 <= 1:
        return D, P, Dm, L
    for k in range(n - 2):
        P.append(x[k + 1])
        D.append(2 * (w.r(x[k + 1]) + thickness(x[k + 1])))
        Dm.append((D[k] + D[k + 1]) / 2)
        dt = thickness(P[k]) - thickness(P[k + 1])
        rK = (w.r(P[k]) + w.r(P[k + 1])) / 2
        rp = Dm[k] / 2
        tm = (rp - rK) * 1e-8
        R = (rp / (rK + dt)) ** 2
        dV = V0 - y[k + 1] * FACTOR
        V0 = y[k + 1] * FACTOR
        Vp = R * (dV - (sumA - TWO_PI * tm * sumL) * dt * 1e-8)
        if Vp <= 0:
            Vp = 0.0
        dA = 4 * Vp / (Dm[k] * 1e-8)
        sumA += dA
        L.append(dA / (PI * Dm[k] * 1e-8))
        sumL += L[k]
    return D, P, Dm, L


# A known distribution of cylindrical pores: log-normal in diameter about 60 Å, 0.5 cm³/g in all.
grid = np.exp(np.linspace(np.log(8.0), np.log(6000.0), 4000))
weights = np.exp(-0.5 * (np.log(grid / 60.0) / 0.25) ** 2)
pore_volume = 0.5 * weights / weights.sum()
TRUE_TOTAL = pore_volume.sum()


def kelvin_diameter(x):
    return 2 * (A_KELVIN / -math.log(x) + thickness(x))


def amount(x):
    """cm³ STP/g on the desorption branch: pores narrower than the Kelvin diameter full, the
    others holding a film of the Harkins-Jura thickness."""
    dk = kelvin_diameter(x)
    t = thickness(x)
    full = grid <= dk
    film = pore_volume * (1 - np.clip(1 - 2 * t / grid, 0, 1) ** 2)
    return (pore_volume[full].sum() + film[~full].sum()) / FACTOR


# The branch: 60 pressures whose Kelvin diameters run evenly in log from 2,000 to 15 Å.
targets = np.exp(np.linspace(np.log(2000.0), np.log(15.0), 60))
des_x = np.array([scipy.optimize.brentq(lambda v, d=d: kelvin_diameter(v) - d, 1e-6, 0.99999) for d in targets])
des_y = np.array([amount(v) for v in des_x])
array("kBranchX", des_x)
array("kBranchY", des_y)
scalar("kTrueTotalVolume", TRUE_TOTAL)
peak = grid[np.argmax(pore_volume)]
scalar("kTruePeakDiameter", peak)

# The walks: (walk, BJH flag, correction, fraction, adsorption order).
cases = [
    ("A", True, 0, 0.0, False),
    ("A", True, 1, 0.2, True),
    ("B", True, 2, 0.0, False),
    ("C", False, 0, 0.0, False),
    ("C", False, 0, 0.0, True),
]
for index, (walk, bjh, correction, fraction, adsorption) in enumerate(cases):
    xs, ys = (des_x[::-1], des_y[::-1]) if adsorption else (des_x, des_y)
    x, y = prepare(list(xs), list(ys), adsorption)
    w = Walks(bjh, correction, fraction)
    D, P, Dm, L = {"A": walk_a, "B": walk_b, "C": walk_c}[walk](w, x, y)
    c = len(Dm)
    area = [PI * L[i] * 0.01 * Dm[i] * 1e-10 for i in range(c)]
    volume = [PI * L[i] * (Dm[i] / 2) ** 2 * 1e-16 for i in range(c)]
    integer(f"kCase{index}Intervals", c)
    array(f"kCase{index}Boundaries", D[: c + 1])
    array(f"kCase{index}Pressures", P[: c + 1])
    array(f"kCase{index}Averages", Dm)
    array(f"kCase{index}Lengths", L)
    array(f"kCase{index}Areas", area)
    array(f"kCase{index}Volumes", volume)
    scalar(f"kCase{index}TotalArea", sum(area))
    scalar(f"kCase{index}TotalVolume", sum(volume))
    if index == 0:
        report = (np.array(D[: c + 1]), np.array(P[: c + 1]), np.array(Dm), np.array(area), np.array(volume))

# The BJH report's columns of case 0 (walk A on the desorption branch): running sums both ways,
# each interval's amount over its width and over its decades of size; and the same quantities
# at five fixed pore sizes, read along an Akima spline over log10 size, held at the ends.
D, P, Dm, area, volume = report
FIXED = np.array([1000.0, 300.0, 100.0, 50.0, 20.0])
array("kReportFixedSizes", FIXED)


def akima(x, y, at):
    order = np.argsort(np.log10(x))
    lx, ly = np.log10(x)[order], np.asarray(y)[order]
    return scipy.interpolate.Akima1DInterpolator(lx, ly)(np.clip(np.log10(at), lx[0], lx[-1]))


for name, inc in (("Volume", volume), ("Area", area)):
    per_log = inc / np.log10(D[:-1] / D[1:])
    array(f"kReport{name}Backward", np.cumsum(inc[::-1])[::-1])
    array(f"kReport{name}PerSize", inc / -np.diff(D))
    array(f"kReport{name}PerLogSize", per_log)
    cumulative = akima(D[1:], np.cumsum(inc), FIXED[1:])
    array(f"kReportFixed{name}Cumulative", cumulative)
    array(f"kReportFixed{name}Increments", np.concatenate(([cumulative[0]], np.diff(cumulative))))
    array(f"kReportFixed{name}PerLogSize", akima(Dm, per_log, (FIXED[:-1] + FIXED[1:]) / 2))
array("kReportFixedPressures", akima(D, P, FIXED[1:]))

# Horvath-Kawazoe: nitrogen at 77.35 K on the graphite of the pore-width literature.
ADSORBATE = [3.0, 2.574, 6.71e14, 1.76e-24, 3.6e-29]
ADSORBENT = [3.4, 2.918, 3.845e15, 1.02e-24, 1.35e-28]
T = 77.35
HK_FACTOR = 0.0015468
array("kHKAdsorbate", ADSORBATE)
array("kHKAdsorbent", ADSORBENT)
scalar("kHKTemperature", T)
scalar("kHKVolumeFactor", HK_FACTOR)

da, sa, Na, aa, xa = ADSORBATE
db, sb, Nb, ab, xb = ADSORBENT
A_ab = 4.9098e-6 * aa * ab / (aa / xa + ab / xb)
A_aa = 1.22745e-6 * aa * xa
C = (Na * A_aa + Nb * A_ab) * 1e32
Dsum = da + db
d0 = Dsum / 2
sig = (sa + sb) / 2
K_slit = C * 6.02214129e23 / (T * 8.31441e7 * sig ** 4)
K_cyl = C * 5.675734444177655e24 / (T * 3.325764e8 * d0 ** 4)
B_ab = A_ab / (4 * d0 ** 6)
B_aa = A_aa / (4 * da ** 6)
scalar("kHKInteraction", C / 1e32)
alpha, beta = [1.0], [1.0]
for k in range(1, 50):
    alpha.append(((-4.5 - k) / k) ** 2 * alpha[-1])
    beta.append(((-1.5 - k) / k) ** 2 * beta[-1])


def f_slit(L):
    g = L - d0
    return (sig ** 4 / (3 * g ** 3) - sig ** 10 / (9 * g ** 9) - sig ** 4 / (3 * d0 ** 3)
            + sig ** 10 / (9 * d0 ** 9)) * K_slit / (L - Dsum)


def f_cyl(L):
    q = d0 / (L / 2)
    total = 0.0
    for k in range(50):
        term = (1 - q) ** (2 * k) * (alpha[k] * 21 / 32 * q ** 10 - beta[k] * q ** 4) / (k + 1)
        total += term
        if abs(term / total) < 1e-7:
            break
    return K_cyl * total


def f_sph(L):
    u = L - d0
    p, m, r = 1 + u / L, 1 - u / L, d0 / L
    E = ((p ** -8 - m ** -8) / 80 + (m ** -9 - p ** -9) / 90) * r ** 12 - ((p ** -2 - m ** -2) / 8 + (m ** -3 - p ** -3) / 12) * r ** 6
    G = (u ** 2 * 12.5663706 * Na * B_aa + L ** 2 * 12.5663706 * Nb * B_ab) * 3.613284774e56 * L ** 3 / (u ** 3 * T * 8.31441e7)
    return E * G


# A Langmuir branch of capacity 180 cm³ STP/g; the reported points run from 1e-6 to 0.15.
Q, K = 180.0, 2000.0
hk_x = np.exp(np.linspace(np.log(1e-6), np.log(0.15), 24))
hk_y = Q * K * hk_x / (1 + K * hk_x)
fit_x = np.concatenate([hk_x, np.linspace(0.2, 0.9, 8)])
fit_y = Q * K * fit_x / (1 + K * fit_x)
array("kHKX", hk_x)
array("kHKY", hk_y)
array("kHKFitX", fit_x)
array("kHKFitY", fit_y)
sel = (fit_x >= 0.02) & (fit_x <= max(0.2, hk_x[-1]))
line = scipy.stats.linregress(fit_x[sel], fit_x[sel] / fit_y[sel])
scalar("kHKFitSlope", line.slope)
scalar("kHKFitCorrelation", line.rvalue)
capacity = 1 / line.slope

for name, f in (("Slit", f_slit), ("Cylinder", f_cyl), ("Sphere", f_sph)):
    Lmin = 1.001 * Dsum
    Pmin = math.exp(f(Lmin))
    for corrected in (False, True):
        low, root, high = [], [], []
        for x, y in zip(hk_x, hk_y):
            if x < Pmin:
                low.append(0.0), root.append(0.0), high.append(0.0)
                continue
            c = 0.0
            if corrected:
                th = y / capacity
                c = 1 - math.log(1 / (1 - th)) / th
            g = lambda L, target: f(L) - c - math.log(target)
            # The widths whose pressure lies within 0.1 % of the target, and the exact one.
            low.append(scipy.optimize.brentq(g, Lmin, 1e4, args=(x * 0.999,), xtol=1e-14, rtol=1e-15))
            root.append(scipy.optimize.brentq(g, Lmin, 1e4, args=(x,), xtol=1e-14, rtol=1e-15))
            high.append(scipy.optimize.brentq(g, Lmin, 1e4, args=(x * 1.001,), xtol=1e-14, rtol=1e-15))
        tag = name + ("Corrected" if corrected else "")
        array(f"kHK{tag}Low", low)
        array(f"kHK{tag}Root", root)
        array(f"kHK{tag}High", high)
    scalar(f"kHK{name}MinPressure", Pmin)

print_header("pore_reference.py", "poreref")
