#!/usr/bin/python3
"""Writes the reference values that the Horvath-Kawazoe report's tests compare with.

Synthetic isotherms are built from known pore widths: a log-normal pore-volume distribution over
the effective widths, each width filled at the pressure its pore potential gives (nitrogen on
carbon in slits, argon on zeolite in cylinders and spheres). The widths are then found again from
the isotherm with scipy.optimize.brentq on the three potentials, with the Langmuir loading
correction on or off, the monolayer capacity from numpy.polyfit of x/q against x; each width is
bracketed by the roots at 0.999 and 1.001 times its pressure (Debian's python3-numpy and
python3-scipy). Run from the project folder:

    /usr/bin/python3 tools/hk_reference.py > reporttypes/micropore/tests/HKReferenceData.inc
"""
import math

import numpy as np
import scipy.optimize
import scipy.stats
from reference_header import array, scalar, integer, print_header

# The built-in materials (diameter, zero-energy distance, density, polarizability, susceptibility).
N2 = [3.0, 2.574, 6.71e14, 1.76e-24, 3.6e-29]
AR = [2.95, 2.53, 7.608e14, 1.63e-24, 3.22e-29]
CARBON = [3.4, 2.918, 3.845e15, 1.02e-24, 1.05e-29]  # Carbon-Graphite (Ross/Olivier)
ZEOLITE = [3.04, 2.609, 3.75e15, 8.5e-25, 1.94e-29]
FACTOR = 0.0015468


class Potential:
    def __init__(self, adsorbate, adsorbent, T, model):
        da, sa, Na, aa, xa = adsorbate
        db, sb, Nb, ab, xb = adsorbent
        self.A_ab = 4.9098e-6 * aa * ab / (aa / xa + ab / xb)
        self.A_aa = 1.22745e-6 * aa * xa
        self.C = (Na * self.A_aa + Nb * self.A_ab) * 1e32
        self.Dsum = da + db
        self.d0 = self.Dsum / 2
        self.sig = (sa + sb) / 2
        self.da, self.db, self.Na, self.Nb, self.T = da, db, Na, Nb, T
        self.K_slit = self.C * 6.02214129e23 / (T * 8.31441e7 * self.sig ** 4)
        self.K_cyl = self.C * 5.675734444177655e24 / (T * 3.325764e8 * self.d0 ** 4)
        self.B_ab = self.A_ab / (4 * self.d0 ** 6)
        self.B_aa = self.A_aa / (4 * da ** 6)
        self.f = {"slit": self.slit, "cylinder": self.cylinder, "sphere": self.sphere}[model]
        self.alpha, self.beta = [1.0], [1.0]
        for k in range(1, 50):
            self.alpha.append(((-4.5 - k) / k) ** 2 * self.alpha[-1])
            self.beta.append(((-1.5 - k) / k) ** 2 * self.beta[-1])

    def slit(self, L):
        s, d0 = self.sig, self.d0
        g = L - d0
        return (s ** 4 / (3 * g ** 3) - s ** 10 / (9 * g ** 9) - s ** 4 / (3 * d0 ** 3)
                + s ** 10 / (9 * d0 ** 9)) * self.K_slit / (L - self.Dsum)

    def cylinder(self, L):
        q = self.d0 / (L / 2)
        total = 0.0
        for k in range(50):
            term = (1 - q) ** (2 * k) * (self.alpha[k] * 21 / 32 * q ** 10 - self.beta[k] * q ** 4) / (k + 1)
            total += term
            if abs(term / total) < 1e-7:
                break
        return self.K_cyl * total

    def sphere(self, L):
        d0 = self.d0
        u = L - d0
        p, m, r = 1 + u / L, 1 - u / L, d0 / L
        E = ((p ** -8 - m ** -8) / 80 + (m ** -9 - p ** -9) / 90) * r ** 12 - ((p ** -2 - m ** -2) / 8
                                                                                + (m ** -3 - p ** -3) / 12) * r ** 6
        G = ((u ** 2 * 12.5663706 * self.Na * self.B_aa + L ** 2 * 12.5663706 * self.Nb * self.B_ab)
             * 3.613284774e56 * L ** 3 / (u ** 3 * self.T * 8.31441e7))
        return E * G


def case(tag, adsorbate, adsorbent, T, model, corrected, centre):
    pot = Potential(adsorbate, adsorbent, T, model)
    # Known effective widths (Å) from 0.8 to 3 times the centre, log-normal volumes (cm³/g).
    widths = np.exp(np.linspace(np.log(0.8 * centre), np.log(3.0 * centre), 30))
    share = np.exp(-0.5 * (np.log(widths / centre) / 0.25) ** 2)
    volumes = 0.3 * np.cumsum(share) / np.sum(share)
    x = np.array([math.exp(pot.f(w + pot.db)) for w in widths])
    q = volumes / FACTOR
    # The plateau above the micropores: the Langmuir fit's points, above the report's range
    # (the tests set the range's upper limit just above the last micropore point).
    plateau_x = np.linspace(max(1.05 * x[-1], 0.03), 0.9, 12)
    fit_x = np.concatenate([x, plateau_x])
    fit_q = np.concatenate([q, np.full(plateau_x.size, q[-1] * 1.002)])
    upper = max(0.2, x[-1])
    sel = (fit_x >= 0.02) & (fit_x <= upper)
    slope, _ = np.polyfit(fit_x[sel], fit_x[sel] / fit_q[sel], 1)
    correlation = scipy.stats.pearsonr(fit_x[sel], fit_x[sel] / fit_q[sel])[0]
    capacity = 1.0 / slope
    Lmin = 1.001 * pot.Dsum
    low, root, high = [], [], []
    for xi, qi in zip(x, q):
        c = 0.0
        if corrected:
            th = qi / capacity
            c = 1 - math.log(1 / (1 - th)) / th
        g = lambda L, target: pot.f(L) - c - math.log(target)
        for out, k in ((low, 0.999), (root, 1.0), (high, 1.001)):
            out.append(scipy.optimize.brentq(g, Lmin, 1e4, args=(xi * k,), xtol=1e-14, rtol=1e-15) - pot.db)
    cumulative = q * FACTOR

    def median(w):
        half = cumulative[-1] / 2
        i2 = int(np.argmax(cumulative >= half))
        if i2 == 0:
            return w[0]
        v1, v2, w1, w2 = cumulative[i2 - 1], cumulative[i2], w[i2 - 1], w[i2]
        return math.exp(math.log(w1) + (math.log(half) - math.log(v1)) / (math.log(v2) - math.log(v1))
                        * (math.log(w2) - math.log(w1)))

    array(f"k{tag}X", x)
    array(f"k{tag}Q", q)
    array(f"k{tag}FitX", fit_x)
    array(f"k{tag}FitQ", fit_q)
    array(f"k{tag}KnownWidth", widths)
    array(f"k{tag}Low", low)
    array(f"k{tag}Root", root)
    array(f"k{tag}High", high)
    array(f"k{tag}Cumulative", cumulative)
    scalar(f"k{tag}Capacity", capacity)
    scalar(f"k{tag}Correlation", correlation)
    scalar(f"k{tag}MedianLow", min(median(low), median(high)))
    scalar(f"k{tag}MedianHigh", max(median(low), median(high)))
    scalar(f"k{tag}Temperature", T)
    integer(f"k{tag}Count", len(x))


scalar("kFactor", FACTOR)
case("SlitN2", N2, CARBON, 77.35, "slit", False, 6.0)
case("SlitN2Corrected", N2, CARBON, 77.35, "slit", True, 6.0)
case("CylinderAr", AR, ZEOLITE, 87.3, "cylinder", False, 8.0)
case("SphereAr", AR, ZEOLITE, 87.3, "sphere", False, 8.0)
case("SphereArCorrected", AR, ZEOLITE, 87.3, "sphere", True, 8.0)
print_header("hk_reference.py", "hkref")
