#!/usr/bin/python3
"""Writes the reference values that the alpha-s and f-plot report kinds' tests compare with.

A reference material's isotherm n_ref(p) (a BET-like curve with a little noise) gives the
alpha-s reference curve alpha = n_ref(p) / n_ref(0.4); the sample isotherm, at pressures of its
own, is a known multiple of the reference plus an offset (the micropores), with 0.5 % noise.
Alpha-s of each sample point comes from scipy.interpolate.PchipInterpolator over the reference
curve, the line from scipy.stats.linregress of n on alpha-s over 0.2 to 0.4, the area as
reference area * slope / q(0.4) with q(0.4) from numpy.interp of the sample, the pore volume as
intercept * density factor; f is the sample quantity over the PCHIP of the reference isotherm.
Run from the project folder (Debian's python3-numpy and python3-scipy):

    /usr/bin/python3 tools/alphas_fplot_reference.py > reporttypes/surface/tests/AlphaSFPlotReferenceData.inc
"""
import numpy as np
import scipy.interpolate
import scipy.stats
from reference_header import array, scalar, print_header

D = 0.0015468          # liquid nitrogen per gas volume at STP
REFERENCE_AREA = 12.5  # m2/g of the reference material
MULTIPLE = 7.5         # the sample's external surface over the reference's
OFFSET = 64.0          # cm3/g STP filled in micropores
FROM, TO = 0.2, 0.4
rng = np.random.default_rng(20261217)


def reference_isotherm(p):
    c = 2.0
    vm = 3.0
    return vm * c * p / ((1.0 - p) * (1.0 + (c - 1.0) * p))


ref_p = np.array([0.01, 0.02, 0.04, 0.06, 0.08, 0.1, 0.12, 0.15, 0.2, 0.25, 0.3, 0.35, 0.4,
                  0.45, 0.5, 0.55, 0.6, 0.65, 0.7, 0.75, 0.8])
ref_n = reference_isotherm(ref_p) * (1.0 + 0.002 * rng.standard_normal(ref_p.size))
ref_alpha = ref_n / ref_n[ref_p == 0.4][0]

sample_p = np.array([0.015, 0.03, 0.05, 0.07, 0.09, 0.11, 0.13, 0.145, 0.16, 0.17, 0.185, 0.22, 0.27, 0.32, 0.37, 0.42,
                     0.47, 0.52, 0.57, 0.62, 0.67, 0.72, 0.77])
exact = MULTIPLE * reference_isotherm(sample_p) + OFFSET
sample_n = exact * (1.0 + 0.005 * rng.standard_normal(sample_p.size))

alpha = scipy.interpolate.PchipInterpolator(ref_p, ref_alpha)(sample_p)
inside = (alpha >= FROM) & (alpha <= TO)
fit = scipy.stats.linregress(alpha[inside], sample_n[inside])
q04 = np.interp(0.4, sample_p, sample_n)
reference_at = scipy.interpolate.PchipInterpolator(ref_p, ref_n)(sample_p)

array("kReferencePressures", ref_p)
array("kReferenceAlphaS", ref_alpha)
array("kReferenceQuantities", ref_n)
array("kPressures", sample_p)
array("kQuantities", sample_n)
array("kAlphaS", alpha)
array("kInFit", inside.astype(float))
array("kF", sample_n / reference_at)
scalar("kDensity", D)
scalar("kReferenceArea", REFERENCE_AREA)
scalar("kSlope", fit.slope)
scalar("kIntercept", fit.intercept)
scalar("kSlopeError", fit.stderr)
scalar("kInterceptError", fit.intercept_stderr)
scalar("kCorrelation", fit.rvalue)
scalar("kArea", REFERENCE_AREA * fit.slope / q04)
scalar("kPoreVolume", fit.intercept * D)
print_header("alphas_fplot_reference.py", "alphasref")
