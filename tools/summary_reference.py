#!/usr/bin/python3
"""Writes the reference values that the summary report's calculation tests compare with.

Single-point surface area (1 - p) n sigma N_A / 2.2414e22 at the chosen point, total pore
volumes by numpy.interp on each branch times the liquid-density factor, 4V/A and the
nanoparticle size 6 / (rho S), all with Debian's numpy. The branches are straight lines in the
pressure, so the report's spline and numpy's linear interpolation describe the same isotherm.
Run from the project folder:

    /usr/bin/python3 tools/summary_reference.py > reporttypes/summary/tests/SummaryReferenceData.inc
"""
import numpy as np
from reference_header import array, scalar, print_header

AVOGADRO = 6.02214129e23
SIGMA = 0.162  # nm2, nitrogen
DENSITY_FACTOR = 0.0015468  # cm3 liquid per cm3 STP

ads_x = np.array([0.05, 0.1, 0.2, 0.28, 0.32, 0.5, 0.7, 0.9, 0.98])
ads_q = 100.0 + 50.0 * ads_x
des_x = np.array([0.98, 0.9, 0.8, 0.6, 0.45])
des_q = 160.0 + 20.0 * des_x
array("kAdsX", ads_x)
array("kAdsQ", ads_q)
array("kDesX", des_x)
array("kDesQ", des_q)
scalar("kSigma", SIGMA)
scalar("kDensityFactor", DENSITY_FACTOR)


def single_point(p, n):
    return (1.0 - p) * n * SIGMA * AVOGADRO / 2.2414e22


# Automatic: the adsorption point nearest 0.3 inside the BET range 0.05 to 0.30 (fit 0.05 to 0.35).
window = (ads_x >= 0.05) & (ads_x <= 0.30)
nearest = np.argmin(np.where(window, np.abs(ads_x - 0.3), np.inf))
scalar("kAutomaticPressure", ads_x[nearest])
scalar("kAutomaticArea", single_point(ads_x[nearest], ads_q[nearest]))
# Fixed at 0.2: the whole 0 to 1 window.
fixed = np.argmin(np.abs(ads_x - 0.2))
scalar("kFixedArea", single_point(ads_x[fixed], ads_q[fixed]))
scalar("kSigmaFactor", SIGMA * AVOGADRO / 2.2414e22)

# Total pore volumes at 0.95 (adsorption, inside the branch) and 0.995 (desorption, above its
# highest point: that point).
scalar("kAdsVolume95", np.interp(0.95, ads_x, ads_q) * DENSITY_FACTOR)
order = np.argsort(des_x)
scalar("kDesVolume995", np.interp(0.995, des_x[order], des_q[order]) * DENSITY_FACTOR)
scalar("kDesVolume70", np.interp(0.70, des_x[order], des_q[order]) * DENSITY_FACTOR)

scalar("kWidth01Over100", 0.1 * 4.0 / 100.0 * 1e-6 * 1e10)
scalar("kParticle100Rho2", 6.0 / (100.0 * 2.0) * 1e4)

print_header("summary_reference.py", "sumref")
