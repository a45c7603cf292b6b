#!/usr/bin/python3
"""Writes the reference values that the t-plot report kind's tests compare with.

A synthetic nitrogen isotherm built on Harkins-Jura thicknesses with a known micropore volume
and external surface area plus 1 % noise; the line comes from scipy.stats.linregress of the
quantity on the thickness over 3.5 to 5 angstrom (Debian's python3-scipy), so the tests check
the report against an independent computation. Run from the project folder:

    /usr/bin/python3 tools/tplot_reference.py > reporttypes/surface/tests/TPlotReferenceData.inc
"""
import numpy as np
import scipy.stats
from reference_header import array, scalar, print_header

D = 0.0015468          # liquid nitrogen per gas volume at STP
F = 1.0
TOTAL_AREA = 300.0     # m2/g, entered
V_MICRO_TRUE = 0.12    # cm3/g liquid
S_EXT_TRUE = 45.0      # m2/g
T_MIN, T_MAX = 3.5, 5.0
rng = np.random.default_rng(20261216)


def harkins_jura(x):
    return (13.99 / (0.034 - np.log10(x))) ** 0.5


p = np.array([0.05, 0.08, 0.1, 0.15, 0.2, 0.25, 0.3, 0.35, 0.4, 0.45, 0.5, 0.55, 0.6, 0.65])
t = harkins_jura(p)
a_true = V_MICRO_TRUE / D
b_true = S_EXT_TRUE * F * 1e6 / (D * 1e10)
q = (a_true + b_true * t) * (1.0 + 0.01 * rng.standard_normal(p.size))
inside = (t >= T_MIN) & (t <= T_MAX)
fit = scipy.stats.linregress(t[inside], q[inside])

array("kPressures", p)
array("kQuantities", q)
array("kThicknesses", t)
scalar("kDensity", D)
scalar("kTotalArea", TOTAL_AREA)
scalar("kFitCount", np.count_nonzero(inside))
scalar("kSlope", fit.slope)
scalar("kIntercept", fit.intercept)
scalar("kSlopeError", fit.stderr)
scalar("kInterceptError", fit.intercept_stderr)
scalar("kCorrelation", fit.rvalue)
scalar("kMicroporeVolume", D * fit.intercept)
scalar("kExternalArea", D * fit.slope * 1e10 / (F * 1e6))
scalar("kMicroporeArea", TOTAL_AREA - D * fit.slope * 1e10 / (F * 1e6))
print_header("tplot_reference.py", "tplotref")
